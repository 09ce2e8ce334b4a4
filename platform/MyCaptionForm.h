#pragma once

// The base of the program's own dialogs and companion windows. The window system draws the
// caption here; the form keeps whether it was last shown active, as the windows derived from it
// expect.

#include <QDialog>
#include <QFont>

class TMyCaptionForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TMyCaptionForm1(QWidget* parent = nullptr);

  // Whether the caption was last drawn as active.
  bool CaptionActive = false;

 protected:
  void changeEvent(QEvent* event) override;
};

// A font of a form's design: family and height in pixels. Faces the system lacks ("Tahoma",
// "Verdana") fall back to its sans-serif face.
QFont DesignedFont(const QString& family, int pixelSize);

// Centres a top-level window on the screen it is on (the primary screen before it is shown).
void CentreOnScreen(QWidget* window);
