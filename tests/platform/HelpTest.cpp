// SPDX-License-Identifier: GPL-2.0-or-later
#include "Help.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "OptionValues.h"
#include "QtText.h"
#include "TempDir.h"

namespace {

// Stands in for the user's browser: records the pages the desktop is asked to open.
class TBrowser : public QObject {
  Q_OBJECT

 public:
  TBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<std::string> Opened;

 public slots:
  void Open(const QUrl& url) { Opened.push_back(Utf8String(url.toLocalFile())); }
};

// The application's help folder and interface language for one test, put back afterwards.
class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    app_ = TApplication::Instance();
    ASSERT_NE(app_, nullptr);
    oldHelpFile_ = app_->HelpFile();
    oldOptions_ = ProgramOptions;
    help_ = dir_.File("ORVELLA22.HLP/");
    app_->SetHelpFile(Utf8Text(dir_.File("ORVELLA22.HLP")));
  }
  void TearDown() override {
    app_->SetHelpFile(oldHelpFile_);
    ProgramOptions = oldOptions_;
  }
  void AddPage(const std::string& page) {
    std::filesystem::create_directories(std::filesystem::path(help_ + page).parent_path());
    WriteFileBytes(help_ + page, "<!DOCTYPE html>");
  }

  TTempDir dir_;
  std::string help_;
  TBrowser browser_;

 private:
  TApplication* app_ = nullptr;
  QString oldHelpFile_;
  TOptionValues oldOptions_;
};

}  // namespace

TEST_F(HelpTest, ACommandOpensThePageInTheInterfaceLanguageOrItsStandIn) {
  for (const char* page :
       {"Bulgarian/Range.html", "English/Range.html", "English/Main.html", "Bulgarian/KJVSn.html"})
    AddPage(page);
  ProgramOptions.Language = 0;
  EXPECT_TRUE(ShowHelpTopic(THelpTopic::Range));
  EXPECT_TRUE(ShowVersionHelp(8));
  EXPECT_TRUE(ShowHelpTopic(THelpTopic::Options2));  // no such page: the English "Main"
  ProgramOptions.Language = 2;                       // Macedonian, which has no pages here
  EXPECT_TRUE(ShowHelpTopic(THelpTopic::Range));
  const std::vector<std::string> expected = {
      help_ + "Bulgarian/Range.html", help_ + "Bulgarian/KJVSn.html", help_ + "English/Main.html",
      help_ + "English/Range.html"};
  EXPECT_EQ(browser_.Opened, expected);
}

TEST_F(HelpTest, NothingOpensWithoutAPageOrForAVersionWithoutADescription) {
  EXPECT_FALSE(ShowHelpTopic(THelpTopic::Main));  // the folder does not exist
  AddPage("English/Main.html");
  EXPECT_FALSE(ShowVersionHelp(1));  // "bgnew\" has no description page
  EXPECT_FALSE(ShowVersionHelp(12));
  EXPECT_FALSE(ShowVersionHelp(-1));
  EXPECT_TRUE(browser_.Opened.empty());
}

#include "HelpTest.moc"
