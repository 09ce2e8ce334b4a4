#pragma once

// The program's answer to the engine's questions: messages in a message box, the drive question
// in the drive selection dialog. Installed for the program's lifetime by the program start.

#include "UserPrompts.h"

class TCDDriveForm1;

class TQtPrompts : public TUserPrompts {
 public:
  TQtPrompts();
  ~TQtPrompts() override;
  TQtPrompts(const TQtPrompts&) = delete;
  TQtPrompts& operator=(const TQtPrompts&) = delete;

  // `text` is UTF-8.
  void ShowMessage(const std::string& text) override;
  // Cancelled while no drive dialog has been handed over.
  std::optional<std::string> SelectDrive(const std::string& preset) override;

  void SetDriveForm(TCDDriveForm1* form) { driveForm_ = form; }

 private:
  TUserPrompts* previous_;
  TCDDriveForm1* driveForm_ = nullptr;
};
