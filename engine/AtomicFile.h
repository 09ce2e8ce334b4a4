#pragma once

// Writing a whole file so that a crash or a failed write at any instant leaves the old file or the
// new one, never a part: the bytes go to a new file beside it, which is flushed to the disk and
// renamed over the old one.

#include <string>
#include <string_view>

// Replaces (or creates) `fileName` with `bytes`. False when any step fails; the old file is then
// left as it was and no temporary file stays behind.
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);
