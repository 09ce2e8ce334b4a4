// SPDX-License-Identifier: GPL-2.0-or-later
#include "HelpPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "TempDir.h"

namespace {

// A help folder holding exactly the pages given as "<language>/<topic>".
class THelpFolder {
 public:
  // Each page becomes an .html file under its language folder, and the folders are created first;
  // the content is only a doctype line.
  explicit THelpFolder(std::initializer_list<const char*> pages) {
    for (const char* page : pages) {
      const std::string file = dir_.File(std::string(page) + ".html");
      std::filesystem::create_directories(std::filesystem::path(file).parent_path());
      WriteFileBytes(file, "<!DOCTYPE html>");
    }
  }
  std::string Find(const char* language, const char* topic) const {
    const std::string page = FindHelpPage(dir_.Path(), language, topic);
    // Results are given relative to the folder, or as "(none)" when FindHelpPage returns an empty
    // path.
    return page.empty() ? "(none)" : page.substr(dir_.Path().size());
  }
  std::string Path() const { return dir_.Path(); }

 private:
  TTempDir dir_;
};

}  // namespace

TEST(HelpPagesTest, AMissingPageOrLanguageFallsBackToEnglishThenToMain) {
  const THelpFolder help({"Bulgarian/Main", "Bulgarian/Range", "English/Main", "English/Range",
                          "English/Options1", "Macedonian/Range"});
  struct Case {
    const char* Language;
    const char* Topic;
    const char* Page;
  };
  // The search order is the topic in the language, then the topic in English, then Main in the
  // language, then Main in English.
  const Case cases[] = {
      {"Bulgarian", "Range", "Bulgarian/Range.html"},
      {"Macedonian", "Range", "Macedonian/Range.html"},
      {"Bulgarian", "Options1", "English/Options1.html"},  // the page only in English
      {"Macedonian", "Options1", "English/Options1.html"},
      {"Bulgarian", "Options2", "Bulgarian/Main.html"},  // no such page at all
      {"Macedonian", "Options2", "English/Main.html"},   // nor a Macedonian "Main"
      {"Serbian", "Range", "English/Range.html"},        // a language without pages
      {"", "Range", "English/Range.html"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(help.Find(c.Language, c.Topic), c.Page) << c.Language << " " << c.Topic;
}

TEST(HelpPagesTest, AFolderWithoutPagesOpensNothing) {
  const THelpFolder empty({});
  EXPECT_EQ(empty.Find("English", "Main"), "(none)");
  // A path under which no pages exist also gives an empty result.
  EXPECT_EQ(FindHelpPage(empty.Path() + "ORVELLA22.HLP", "English", "Main"), "");
  // A folder named like a page is no page.
  std::filesystem::create_directories(empty.Path() + "English/Main.html");
  // The folder English/Main.html is not taken as the page, so the result is still none.
  EXPECT_EQ(empty.Find("English", "Main"), "(none)");
}

TEST(HelpPagesTest, TheTopicsAreTheProgramsOwnThenTheVersionsDescriptionPages) {
  // The whole list is checked, so both its names and their order are fixed.
  const std::vector<std::string_view> names = HelpTopicNames();
  const std::vector<std::string_view> expected = {
      "Main",           "Range",  "ListMessage", "Options1", "Options2",
      "EditLinkWindow", "Skylet", "Import",      "Synod",    "Veren",
      "bg38",           "bg14",   "Srb",         "Rus",      "Rom",
      "KJVSn",          "ASV",    "GrNt",        "Vulg"};
  EXPECT_EQ(names, expected);
  // The name of a single topic matches its entry in the list.
  EXPECT_EQ(HelpTopicName(THelpTopic::EditLinkWindow), "EditLinkWindow");
}
