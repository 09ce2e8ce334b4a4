// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The help commands: a topic's page, in the interface language, opened in the user's browser.
// Where the pages lie and which page stands in for a missing one: engine/HelpPages.h.

#include "HelpPages.h"

// Opens the page of `topic` from the application's help folder (TApplication::HelpFile) in the
// language of the "Language" option; false when the folder has no page to show for it.
bool ShowHelpTopic(THelpTopic topic);

// Opens the description page of version `versionNo` (the version table's help topic); false when
// the version has none or the folder has no page to show for it.
bool ShowVersionHelp(int versionNo);
