// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The chapter and verse numbers other programs poke into Orvella's server items "SetChapter" and
// "SetVerse" (docs/platform.md, "IPC"). Plain code: the data come from outside.

#include <string>
#include <string_view>

// The digits of a poked number, blanks (space, tab, CR, LF) around them allowed: at most nine
// digits, so that the number fits the boxes. Anything else raises EOrvellaError (the poke fails
// and moves nothing); the message quotes at most 64 bytes of the data.
std::string PokedNumber(std::string_view data);
