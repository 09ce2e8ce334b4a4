// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// OSIS references ("Gen.1.1", "Gen.1.1-Gen.1.5", "Ps.23", "KJV:John.3.16!b", several separated by
// blanks) resolved to the version indexes of a data set, read in the version's own numbering.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataSetFiles.h"

// A range longer than this many verses is refused as a reference (whole books are no cross
// references).
inline constexpr int MaxReferenceVerses = 1000;

// The verses the reference names, ascending. Empty, with `problem` saying why, when a book is
// not an OSIS book of the version, a chapter or verse lies outside its structure, the text is
// malformed or the range runs backwards or past MaxReferenceVerses.
std::vector<uint16_t> ResolveOsisRef(std::string_view ref, const TDataSetShape& shape,
                                     std::string& problem);
