// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The help pages: the topics the program opens and where each topic's page is found.
//
// The help "file" (ORVELLA22.HLP in the program folder) is a folder of HTML pages with one
// sub-folder per interface language, named like the language folders ("Bulgarian", "English",
// "Macedonian"), each holding one "<topic>.html" per topic. A topic is opened through a
// THelpTopic or a version's description page (the version table's help topic), so that the list
// of every topic the program can open (HelpTopicNames) is the code's own and a test can check that
// each has its pages.

#include <string>
#include <string_view>
#include <vector>

enum class THelpTopic {
  Main,
  Range,
  ListMessage,
  Options1,
  Options2,
  EditLinkWindow,
  Skylet,
  Import
};

// "Main", "Range", ...: the page's name without ".html".
std::string_view HelpTopicName(THelpTopic topic);

// Every topic the program opens: those of THelpTopic, then the description pages of the versions
// that have one, in version order.
std::vector<std::string_view> HelpTopicNames();

// The language whose pages stand in for a page or a language the help folder lacks.
inline constexpr std::string_view HelpFallbackLanguage = "English";

// The page that shows `topic` to a reader of interface language `language` (a language folder
// name), the first of these that is a regular file: <helpFolder>/<language>/<topic>.html, the
// same page in English, then the language's "Main" page, then the English one. "" when there is
// none, so that a help folder that is missing or empty opens nothing.
std::string FindHelpPage(std::string_view helpFolder, std::string_view language,
                         std::string_view topic);
