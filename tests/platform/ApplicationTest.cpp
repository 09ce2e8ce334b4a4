// SPDX-License-Identifier: GPL-2.0-or-later
#include "Application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <stdexcept>
#include <utility>

#include "MessageBoxes.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "TempDir.h"

namespace {

// An object whose handler of one event type fails the way a command's handler can.
class TFailingObject : public QObject {
 public:
  // Three event types in a row after QEvent::User, one for each way event reacts.
  enum : int { Fail = QEvent::User + 1, FailOddly, Count };
  int Handled = 0;

  // Throws a std::runtime_error for Fail and an int for FailOddly, and counts each Count event it
  // receives.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Type(Fail))
      throw std::runtime_error("Unable to write to /x/Orvella.ini");
    if (e->type() == QEvent::Type(FailOddly)) throw 42;
    if (e->type() == QEvent::Type(Count)) {
      ++Handled;
      return true;
    }
    return QObject::event(e);
  }
};

}  // namespace

TEST(ApplicationTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  TRecordingBoxes boxes;
  TFailingObject object;
  QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(TFailingObject::Fail)));
  QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(TFailingObject::FailOddly)));
  QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(TFailingObject::Count)));
  // Delivers the three posted events in order; both throws must be caught during dispatch and
  // shown as errors, the exception's text for the first and a fixed text for the int, or the Count
  // event would never be handled.
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.Errors.size(), 2u);
  EXPECT_EQ(boxes.Errors[0], QStringLiteral("Unable to write to /x/Orvella.ini"));
  EXPECT_EQ(boxes.Errors[1], QStringLiteral("An unknown error occurred."));
  EXPECT_EQ(object.Handled, 1);
  EXPECT_TRUE(boxes.Messages.empty());
}

TEST(ApplicationTest, AFatalStartShowsItsMessageAndGivesTheFailureStatus) {
  TRecordingBoxes boxes;
  // The fatal text is shown as a message, not an error, and the result is the nonzero
  // FatalExitCode.
  EXPECT_EQ(ExitAfterFatalMessage(QStringLiteral("File not found: /p/BibleStructure.txt")),
            FatalExitCode);
  EXPECT_NE(FatalExitCode, 0);
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0], QStringLiteral("File not found: /p/BibleStructure.txt"));
}

TEST(ApplicationTest, TheHelpFileIsTheFullOneWhenPresentElseTheShortOne) {
  TTempDir dir;
  const QString program = Utf8Text(dir.Path());
  // The program path is joined to the file name without a separator, so it ends with one.
  EXPECT_EQ(ChooseHelpFile(program), program + QStringLiteral("ORVELLA22sh.HLP"));
  // A folder at the full file's path is enough for it to be chosen.
  QDir().mkpath(program + QStringLiteral("ORVELLA22.HLP"));
  EXPECT_EQ(ChooseHelpFile(program), program + QStringLiteral("ORVELLA22.HLP"));
}

TEST(ApplicationTest, TheVersionTextIsTheBuildsFileVersionWithoutItsThirdPart) {
  EXPECT_EQ(QStringLiteral(ORVELLA_VERSION), QStringLiteral("4.0.0.0"));
  // The third of the four dot-separated parts is dropped; "4.0.1" loses its third part and gives
  // "4.0", while two parts or an empty text stay as they are.
  EXPECT_EQ(VersionText(), QStringLiteral("4.0.0"));
  const std::pair<const char*, const char*> cases[] = {
      {"2.0.0.13", "2.0.13"}, {"4.3.0.0", "4.3.0"}, {"4.0", "4.0"}, {"4.0.1", "4.0"}, {"", ""}};
  for (const auto& [version, text] : cases)
    EXPECT_EQ(CutVersionText(QLatin1String(version)), QLatin1String(text)) << version;
}

TEST(ApplicationTest, BringingToTheFrontRestoresTheWindowAndTheDialogAnsweredThere) {
  QWidget window;
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  // A minimized window is restored and shown.
  BringToFront(&window);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());

  QWidget dialog(&window, Qt::Dialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  dialog.showMinimized();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  // With an application-modal dialog active, bringing the window to the front restores that dialog
  // too.
  BringToFront(&window);
  EXPECT_FALSE(dialog.isMinimized());
}
