#include "QtPrompts.h"

#include "CDDriveForm.h"
#include "MessageBoxes.h"
#include "QtText.h"

TQtPrompts::TQtPrompts() : previous_(SetUserPrompts(this)) {}

TQtPrompts::~TQtPrompts() {
  SetUserPrompts(previous_);
}

void TQtPrompts::ShowMessage(const std::string& text) {
  ShowMessageBox(Utf8Text(text));
}

std::optional<std::string> TQtPrompts::SelectDrive(const std::string& preset) {
  if (driveForm_ == nullptr) return std::nullopt;
  return driveForm_->SelectDrive(preset);
}
