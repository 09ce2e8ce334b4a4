// SPDX-License-Identifier: GPL-2.0-or-later
#include "LargeStringList.h"

#include "BibleUnit.h"
#include "RecordFormat.h"

int TConcList::Count() {
  return bible_.WordCount();
}

std::string TConcList::Item(int index) {
  if (index < 0 || index >= Count()) return {};  // the concordance is not read
  // Example: a word at index 3 that occurs in 12 verses gives the word followed by " 12", and that
  // count is read from the concordance files.
  return bible_.WordAt(index) + " " + std::to_string(bible_.ConcordanceCount(index));
}

int TConcList::Find(std::string_view s) {
  return bible_.FindWord(s);
}

std::string TConcList::ItemText(int index) {
  return bible_.WordAt(index);
}

TDicList::TDicList(const std::string& fileName)
    : stream_(std::make_unique<TIStream>(ChangeFileExt(fileName, IndexFormat::IndexFileExt),
                                         TOpenMode::Read, TLetterSet(),
                                         ChangeFileExt(fileName, RecordFormat::PointerFileExt),
                                         ChangeFileExt(fileName, RecordFormat::DataFileExt))) {}

int TDicList::Count() {
  return stream_->KeyCount();
}

std::string TDicList::Item(int index) {
  return stream_->KeyAt(index);
}

int TDicList::Find(std::string_view s) {
  // Starts at 0, so that if FindKey leaves the position untouched the list box still gets a usable
  // first index; the found flag is dropped because Find answers only where s stands.
  int position = 0;
  stream_->FindKey(s, position);
  return position;
}

bool TDicList::FindKey(std::string_view s, int& position) {
  // Unlike Find, this also tells the caller whether s is itself a key.
  return stream_->FindKey(s, position);
}

TLetterSet TDicList::LetterSet() const {
  return stream_->LetterSet();
}

std::string TDicList::ReadArticle(int n) {
  return stream_->ReadRecordText(n);
}
