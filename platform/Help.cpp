// SPDX-License-Identifier: GPL-2.0-or-later
#include "Help.h"

#include "Application.h"
#include "OptionValues.h"
#include "QtText.h"
#include "ShellOpen.h"
#include "VersionTable.h"

namespace {

// False without an application instance or with an empty topic. An empty page name from
// FindHelpPage means there is nothing to open.
bool ShowHelpPage(std::string_view topic) {
  TApplication* app = TApplication::Instance();
  if (app == nullptr || topic.empty()) return false;
  const std::string page =
      FindHelpPage(Utf8String(app->HelpFile()), LanguageName(ProgramOptions.Language), topic);
  return !page.empty() && ShellOpen(Utf8Text(page));
}

}  // namespace

bool ShowHelpTopic(THelpTopic topic) {
  return ShowHelpPage(HelpTopicName(topic));
}

bool ShowVersionHelp(int versionNo) {
  // An index outside the version table opens nothing.
  if (versionNo < 0 || versionNo >= VersionCount) return false;
  return ShowHelpPage(VersionInfo(versionNo).HelpTopic);
}
