#include "NoteForm.h"

TNoteForm1::TNoteForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("NoteForm1"));
}
