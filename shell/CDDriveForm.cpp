// SPDX-License-Identifier: GPL-2.0-or-later
#include "CDDriveForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Application.h"
#include "MyCaptionForm.h"
#include "QtText.h"

// A modal dialog of fixed size; OK accepts it and Cancel rejects it.
TCDDriveForm1::TCDDriveForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CDDriveForm1"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  Label1 = new QLabel(
      QStringLiteral("Компакт дискът с необходимите файлове не се намира в дисковото "
                     "устройство. Сложете го или посочете друго устройство, където се намира."),
      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(DriveComboBox1);
  layout->addLayout(buttons);
  setFixedSize(418, 120);
}

void TCDDriveForm1::FillDrives(const std::vector<TVolume>& volumes, const std::string& preset) {
  DriveComboBox1->clear();
  for (const TVolume& volume : volumes) {
    // The root alone is listed when the name is empty or the same as the root; otherwise the entry
    // reads "root  (name)", such as "/media/cdrom  (BIBLE)". The item's data holds the root, which
    // is what ChosenDrive returns.
    const QString text =
        volume.Name.isEmpty() || volume.Name == volume.RootPath
            ? volume.RootPath
            : volume.RootPath + QStringLiteral("  (") + volume.Name + QLatin1Char(')');
    DriveComboBox1->addItem(text, volume.RootPath);
  }
  // An empty preset skips the match. When no volume holds the preset, the first is selected; an
  // empty list gives -1, so ChosenDrive returns empty.
  const int holding = preset.empty() ? -1 : VolumeHolding(volumes, Utf8Text(preset));
  DriveComboBox1->setCurrentIndex(holding >= 0 ? holding : (volumes.empty() ? -1 : 0));
}

std::string TCDDriveForm1::ChosenDrive() const {
  if (DriveComboBox1->currentIndex() < 0) return {};
  return Utf8String(DriveComboBox1->currentData().toString());
}

std::optional<std::string> TCDDriveForm1::SelectDrive(const std::string& preset) {
  // The volumes are read anew on each call. An accepted dialog with an empty box gives nothing,
  // just as cancelling does.
  FillDrives(MountedVolumes(), preset);
  if (exec() != QDialog::Accepted) return std::nullopt;
  std::string chosen = ChosenDrive();
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

void TCDDriveForm1::showEvent(QShowEvent* event) {
  // The title and the centring are set each time the dialog shows, before the base show handling.
  setWindowTitle(ApplicationTitle());
  CentreOnScreen(this);
  QDialog::showEvent(event);
}
