// SPDX-License-Identifier: GPL-2.0-or-later
#include "HelpPages.h"

#include <array>

#include "FileRoutines.h"
#include "VersionTable.h"

namespace {

// The order must match the THelpTopic enumerators, because HelpTopicName indexes this array by the
// enumerator's value.
constexpr std::array<std::string_view, 8> kTopicNames = {
    "Main", "Range", "ListMessage", "Options1", "Options2", "EditLinkWindow", "Skylet", "Import"};

std::string PagePath(std::string_view helpFolder, std::string_view language,
                     std::string_view topic) {
  std::string path(helpFolder);
  // A slash is added only when missing; an empty help folder gives a relative path such as
  // "English/Main.html".
  if (!path.empty() && path.back() != '/') path += '/';
  path.append(language).append("/").append(topic).append(".html");
  return path;
}

}  // namespace

std::string_view HelpTopicName(THelpTopic topic) {
  // at() throws std::out_of_range for a value outside the eight topics.
  return kTopicNames.at(static_cast<size_t>(topic));
}

std::vector<std::string_view> HelpTopicNames() {
  std::vector<std::string_view> names(kTopicNames.begin(), kTopicNames.end());
  for (int no = 0; no < VersionCount; ++no) {
    std::string_view topic = VersionInfo(no).HelpTopic;
    if (!topic.empty()) names.push_back(topic);
  }
  return names;
}

std::string FindHelpPage(std::string_view helpFolder, std::string_view language,
                         std::string_view topic) {
  const std::string_view main = HelpTopicName(THelpTopic::Main);
  // The tries run topic in the language, topic in English, Main in the language, Main in English;
  // an empty language is skipped, and when the language is English each page is checked twice.
  for (std::string_view name : {topic, main}) {
    for (std::string_view folder : {language, HelpFallbackLanguage}) {
      if (folder.empty()) continue;
      std::string page = PagePath(helpFolder, folder, name);
      if (RegularFileExists(page)) return page;
    }
  }
  return {};
}
