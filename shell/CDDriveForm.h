// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The drive selection dialog: asks for the volume that holds the data sets when a version's files
// are not beside the program. The machine's drives are its mounted volumes.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "Volumes.h"

class QComboBox;
class QLabel;
class QPushButton;

class TCDDriveForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TCDDriveForm1(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

  // Lists `volumes` in the drive box and selects the one that holds `preset` (the folder used
  // last), else the first.
  void FillDrives(const std::vector<TVolume>& volumes, const std::string& preset);
  // The mount point chosen in the box (UTF-8), empty when the box is empty.
  std::string ChosenDrive() const;

  // Shows the dialog modally over the mounted volumes. The chosen mount point, or nothing when the
  // user cancels or there is nothing to choose.
  std::optional<std::string> SelectDrive(const std::string& preset);

 protected:
  void showEvent(QShowEvent* event) override;
};
