// SPDX-License-Identifier: GPL-2.0-or-later
// The help pages that ship in data/ORVELLA22.HLP: every topic the program can open has its page in
// every interface language, and every page is well-formed UTF-8 HTML whose links all lead to files
// of the help folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HelpPages.h"
#include "OptionValues.h"

namespace fs = std::filesystem;

namespace {

const fs::path HelpDir = fs::path(ORVELLA_SOURCE_DIR) / "data" / "ORVELLA22.HLP";

// What a test needs to know of one page.
struct TPage {
  std::string Error;     // empty when the page reads as well-formed UTF-8 markup
  std::string Language;  // the lang attribute of <html>
  std::string Title;
  bool Utf8Meta = false;           // <meta charset="utf-8">
  std::vector<std::string> Links;  // href and src values, in order
};

TPage ReadPage(const fs::path& file) {
  TPage page;
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) {
    page.Error = "cannot be read";
    return page;
  }
  const QByteArray bytes = in.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    page.Error = "is not UTF-8";
    return page;
  }
  if (!text.startsWith(QStringLiteral("<!DOCTYPE html>"))) page.Error = "lacks <!DOCTYPE html>";
  // The pages are written so that an XML reader reads them too (void elements closed, no named
  // entities but XML's own), which lets this test check their nesting.
  QXmlStreamReader reader(text);
  bool inTitle = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const auto name = reader.name();
      const auto attributes = reader.attributes();
      if (name == QStringLiteral("html"))
        page.Language = attributes.value(QStringLiteral("lang")).toString().toStdString();
      if (name == QStringLiteral("meta") &&
          attributes.value(QStringLiteral("charset"))
                  .compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0)
        page.Utf8Meta = true;
      inTitle = name == QStringLiteral("title");
      for (const char* link : {"href", "src"})
        if (attributes.hasAttribute(QLatin1String(link)))
          page.Links.push_back(attributes.value(QLatin1String(link)).toString().toStdString());
    } else if (reader.isCharacters() && inTitle) {
      page.Title += reader.text().toString().trimmed().toStdString();
    } else if (reader.isEndElement()) {
      inTitle = false;
    }
  }
  if (reader.hasError() && page.Error.empty())
    page.Error =
        "line " + std::to_string(reader.lineNumber()) + ": " + reader.errorString().toStdString();
  return page;
}

// The pages of one language folder, by file name.
std::set<std::string> PageNames(const std::string& language) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(HelpDir / language))
    if (entry.path().extension() == ".html") names.insert(entry.path().filename().string());
  return names;
}

const std::map<std::string, std::string> LanguageCodes = {
    {"Bulgarian", "bg"}, {"English", "en"}, {"Macedonian", "mk"}};

}  // namespace

TEST(HelpPagesTest, EveryTopicTheProgramCanOpenHasAPageInEachLanguage) {
  const std::vector<std::string_view> topics = HelpTopicNames();
  ASSERT_FALSE(topics.empty());
  for (const char* language : LanguageNames)
    for (std::string_view topic : topics) {
      const std::string page = std::string(topic) + ".html";
      EXPECT_TRUE(fs::is_regular_file(HelpDir / language / page)) << language << "/" << page;
      // The program asks for exactly this name: a page that differs in case is not found.
      EXPECT_EQ(FindHelpPage(HelpDir.string(), language, topic),
                (HelpDir / language / page).string());
    }
}

TEST(HelpPagesTest, TheLanguagesHaveTheSamePages) {
  const std::set<std::string> english = PageNames("English");
  for (const char* language : LanguageNames)
    EXPECT_EQ(PageNames(language), english) << language;
}

TEST(HelpPagesTest, EveryPageIsWellFormedHtmlInItsLanguageAndItsLinksLeadToFiles) {
  for (const char* language : LanguageNames) {
    for (const std::string& name : PageNames(language)) {
      const fs::path file = HelpDir / language / name;
      SCOPED_TRACE(std::string(language) + "/" + name);
      const TPage page = ReadPage(file);
      EXPECT_EQ(page.Error, "");
      EXPECT_EQ(page.Language, LanguageCodes.at(language));
      EXPECT_TRUE(page.Utf8Meta);
      EXPECT_FALSE(page.Title.empty());
      EXPECT_NE(std::find(page.Links.begin(), page.Links.end(), "../orvella.css"),
                page.Links.end());
      for (std::string link : page.Links) {
        if (link.rfind("https://", 0) == 0 || link.rfind("mailto:", 0) == 0) continue;
        if (link.find(':') != std::string::npos) {
          ADD_FAILURE() << "a link outside the help folder: " << link;
          continue;
        }
        link = link.substr(0, link.find('#'));
        if (link.empty()) continue;  // a place on the page itself
        EXPECT_TRUE(fs::is_regular_file(file.parent_path() / link)) << "a broken link: " << link;
      }
    }
  }
}

TEST(HelpPagesTest, EveryPageCanBeReachedFromTheMainPage) {
  for (const char* language : LanguageNames) {
    std::set<std::string> reached = {"Main.html"};
    std::vector<std::string> next = {"Main.html"};
    while (!next.empty()) {
      const std::string name = next.back();
      next.pop_back();
      for (std::string link : ReadPage(HelpDir / language / name).Links) {
        link = link.substr(0, link.find('#'));
        if (link.find('/') != std::string::npos || link.size() < 6 ||
            link.substr(link.size() - 5) != ".html")
          continue;  // another language's page, the style, a picture or an address
        if (reached.insert(link).second) next.push_back(link);
      }
    }
    EXPECT_EQ(reached, PageNames(language)) << language;
  }
}
