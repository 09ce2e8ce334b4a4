// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The keyboard layout the user types on, as the layout identifiers of the language table
// (TLanguage::LayoutId, Windows-style: 0x04020402 for Bulgarian).

#include <cstdint>

// The layout of the platform's current input language (QInputMethod's locale): one of the nine
// languages' identifiers, and the US English one (0x04090409) for any other language, a Latin
// keyboard being what typed ASCII letters come from.
uint32_t ActiveKeyboardLayout();
