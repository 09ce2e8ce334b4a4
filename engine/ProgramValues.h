#pragma once

// Program-wide values that the engine reads and the main window owns: it sets them from its
// settings when it is shown and writes them back when it closes.

// False: every version shows in the main window's font. True: each version has a font of its own
// (the settings section of its folder name followed by "Font").
inline bool DifferentFonts = false;
