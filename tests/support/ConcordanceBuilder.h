// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Builds the word list and concordance of a set of verse texts the way a data set's are made:
// the words are the runs of the language's letters (markup and digits separate them), listed
// once each in lower case (ToLower1251) and sorted by the language's Compare; each word's verses
// ascending.

#include <string>
#include <vector>

#include "CodePages.h"
#include "Languages.h"
#include "WordListFixture.h"

// `verses`: the texts by version index - 1, in UTF-8 like TDataSet::Verses. The words come back
// in UTF-8 too.
std::vector<TWordEntry> ConcordanceOf(const std::vector<std::string>& verses, TCodePage codePage,
                                      const TLanguage& language);
