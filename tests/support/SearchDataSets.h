// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Small Bulgarian (Windows-1251) data sets for the word search, with their word lists and
// concordances built from the verse texts (ConcordanceBuilder.h).

#include "DataSetWriter.h"

// Words алфа, бета, гама, делта standing in different orders, across punctuation and Strong's
// markup. Битие 1:1-8 are verses 1-8, Матей 1:1-3 verses 9-11:
//   1 алфа бета гама               5 делта алфа; бета           9 алфа бета
//   2 гама, бета и алфа            6 алфата бета алфа          10 гама
//   3 Алфа <1234> (5678) бета делта 7 гама делта алфа бета     11 бета гама и алфа
//   4 бета делта                   8 алфа гама бета
TDataSet AlphaBetaSet();

// Sets `set`'s word list and concordance from its verses.
void AddConcordance(TDataSet& set);
