// SPDX-License-Identifier: GPL-2.0-or-later
#include "SearchDataSets.h"

#include "ConcordanceBuilder.h"
#include "Languages.h"

void AddConcordance(TDataSet& set) {
  // Words is computed once from the verses as they stand, with Bulgarian language rules in the
  // set's code page. Verses changed after this call leave the word list and concordance stale, so
  // call it again.
  set.Words = ConcordanceOf(set.Verses, set.CodePage, TLanguage(LangBulgarian));
}

TDataSet AlphaBetaSet() {
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {8}}, {51, "Матей", "Матей", "Мт", {3}}};
  set.Verses = {
      "алфа бета гама",
      "гама, бета и алфа",
      "Алфа <1234> (5678) бета делта",
      "бета делта",
      "делта алфа; бета",
      "алфата бета алфа",
      "гама делта алфа бета",
      "алфа гама бета",
      "алфа бета",
      "гама",
      "бета гама и алфа",
  };
  AddConcordance(set);
  return set;
}
