#pragma once

// Texts of the interface language.

#include <string>
#include <string_view>

// The text of a message key in the current interface language (Windows-1251). Until a language
// has been loaded there is no message list and the key itself is the text.
std::string MessageText(std::string_view key);
