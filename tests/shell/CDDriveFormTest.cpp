// SPDX-License-Identifier: GPL-2.0-or-later
#include "CDDriveForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Application.h"
#include "QtPrompts.h"
#include "RecordingBoxes.h"

namespace {

// Three volumes in this order. Only the second has true in its third field, and only the last has
// an empty label.
const std::vector<TVolume> Volumes = {
    {QStringLiteral("/"), QStringLiteral("root"), false},
    {QStringLiteral("/media/cdrom"), QStringLiteral("BIBLE"), true},
    {QStringLiteral("/mnt/stick"), QString(), false}};

// Answers the next modal dialog with the given button once its event loop runs.
void AnswerWith(TCDDriveForm1& form, QPushButton* TCDDriveForm1::*button, int pick = -1) {
  // A zero-delay single shot fires only once an event loop runs. Here that is the modal loop
  // started by SelectDrive, so the click lands on the shown dialog. A negative pick keeps the
  // preset drive.
  QTimer::singleShot(0, &form, [&form, button, pick] {
    if (pick >= 0) form.DriveComboBox1->setCurrentIndex(pick);
    (form.*button)->click();
  });
}

}  // namespace

TEST(CDDriveFormTest, TheDriveBoxPresetsTheVolumeLastUsed) {
  TCDDriveForm1 form;
  form.FillDrives(Volumes, "/media/cdrom");
  EXPECT_EQ(form.DriveComboBox1->count(), 3);
  EXPECT_EQ(form.ChosenDrive(), "/media/cdrom");
  // The path lies under both "/" and "/mnt/stick", and the preset must pick "/mnt/stick".
  form.FillDrives(Volumes, "/mnt/stick/Bibles");
  EXPECT_EQ(form.ChosenDrive(), "/mnt/stick");
  // An empty last path falls back to the first volume, and an empty volume list leaves no choice
  // at all.
  form.FillDrives(Volumes, "");
  EXPECT_EQ(form.ChosenDrive(), "/");
  form.FillDrives({}, "/media/cdrom");
  EXPECT_EQ(form.ChosenDrive(), "");
}

TEST(CDDriveFormTest, TheDialogHasItsDesignedSizeAndText) {
  TCDDriveForm1 form;
  EXPECT_EQ(form.objectName(), QStringLiteral("CDDriveForm1"));
  EXPECT_EQ(form.size(), QSize(418, 120));
  EXPECT_TRUE(form.Label1->wordWrap());
  EXPECT_TRUE(form.Label1->text().startsWith(QStringLiteral("Компакт дискът")));
}

TEST(CDDriveFormTest, OkGivesTheChosenVolumeAndCancelGivesNothing) {
  TCDDriveForm1 form;
  TApplication::Instance()->SetTitle(QStringLiteral("Orvella 4.0"));
  // Button1 acts as OK. SelectDrive returns a non-empty path, and the dialog takes the
  // application's title as its window title.
  AnswerWith(form, &TCDDriveForm1::Button1);
  const std::optional<std::string> chosen = form.SelectDrive("");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_FALSE(chosen->empty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvella 4.0"));
  // Button2 acts as Cancel, so SelectDrive yields no value.
  AnswerWith(form, &TCDDriveForm1::Button2);
  EXPECT_FALSE(form.SelectDrive("").has_value());
}

TEST(CDDriveFormTest, TheProgramsPromptsUseTheMessageBoxAndTheDriveDialog) {
  TRecordingBoxes boxes;
  TCDDriveForm1 form;
  TQtPrompts prompts;
  // Constructing TQtPrompts makes it the object that UserPrompts() returns.
  EXPECT_EQ(&UserPrompts(), &prompts);
  EXPECT_FALSE(UserPrompts().SelectDrive("").has_value());  // no dialog handed over yet
  prompts.SetDriveForm(&form);
  AnswerWith(form, &TCDDriveForm1::Button1);
  EXPECT_TRUE(UserPrompts().SelectDrive("/").has_value());
  // The message reaches the recording boxes unchanged, non-ASCII path included.
  UserPrompts().ShowMessage("File not found: /opt/Орвела/Abrevs.txt");
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0], QStringLiteral("File not found: /opt/Орвела/Abrevs.txt"));
}
