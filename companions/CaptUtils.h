// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Texts of the interface language. A language folder ("Bulgarian", "English", "Macedonian" in the
// program folder) holds the message list "Messages.txt", for texts the code builds, and one text
// file per form, "<form name>.txt", for the captions, hints and item lists of its components.
// Both are Windows-1251. The message list itself (MessageText) lives in engine/MessageList, where
// every layer reaches it; this unit applies the texts to Qt windows.

#include <QString>

#include <string>
#include <string_view>

#include "MessageList.h"
#include "OptionValues.h"

class QWidget;

// The folder of interface language `language` in the program folder (without a trailing
// separator); a number out of range means the first language.
std::string LanguageFolder(int language);

// Whoever applies a language to the program's windows (the main window).
class TLanguageTarget {
 public:
  virtual ~TLanguageTarget() = default;
  virtual void ApplyLanguage(const std::string& folder) = 0;
};

// Loads the message list of interface language `language`, then has `target` apply that
// language's folder to the windows.
void LoadLanguage(int language, TLanguageTarget& target);

// The name a form's text file is named after: the form's name up to a "_" that is followed
// directly by a digit, so that a second Bible window "BibleForm1_2" reads "BibleForm1.txt" while
// "Dic_Form1" keeps its name.
QString FormTextName(const QString& formName);

// Applies "<folder>/<form text name>.txt" to `form` and the components it owns: the form's caption
// (emptied when the file has none), its hint, and by each component's exact class its caption,
// hint and items. Keys the file lacks leave the texts as they are.
void ApplyFormTexts(QWidget* form, const std::string& folder);
