// SPDX-License-Identifier: GPL-2.0-or-later
#include "DicState.h"

#include <algorithm>
#include <utility>

#include "CaseFunctions.h"
#include "FileRoutines.h"
#include "LargeStringList.h"
#include "ProgramFolders.h"
#include "RegValues.h"

std::vector<std::string> DictionarySearchFolders() {
  std::vector<std::string> folders = DataFolders();
  // The value has no trailing separator; an empty one names no folder (not the root).
  const std::string setupPath = RegReadString("SetupPath");
  // The setup folder comes last, after the data folders, and "/" is added so every folder ends in
  // a separator.
  if (!setupPath.empty()) folders.push_back(setupPath + "/");
  return folders;
}

bool LettersCover(const TLetterSet& letters, std::string_view word) {
  // Each character is tested alone with InLetterSet; an empty word passes, since all_of is true
  // over nothing.
  return std::all_of(word.begin(), word.end(),
                     [&](char c) { return IndexFormat::InLetterSet(letters, c); });
}

TDicState::TDicState(std::function<std::vector<std::string>()> folders)
    : folders_(std::move(folders)) {}

TDicState::~TDicState() = default;

bool TDicState::BuildDictionaryList() {
  // A list that is already built is never rescanned, and false is returned.
  if (!dictionaries_.empty()) return false;
  dictionaries_ = ScanDictionaries(folders_());
  return true;
}

std::string TDicState::Title(int i) const {
  if (i < 0 || i >= static_cast<int>(dictionaries_.size())) return {};
  return dictionaries_[static_cast<size_t>(i)].Title;
}

TLetterSet TDicState::CurrentLetterSet() const {
  // Without a word list, a default-constructed letter set is used.
  return wordList_ ? wordList_->LetterSet() : TLetterSet();
}

bool TDicState::FindWordInDictionaries(std::string_view word) {
  if (word.empty()) return false;
  // candidate_ is not reset here, so when no dictionary holds or covers the word, it keeps its
  // earlier value.
  for (int i = 0; i < static_cast<int>(dictionaries_.size()); ++i) {
    int position = 0;
    bool found = false;
    // The current dictionary is searched through its open list and is not tested for letter cover;
    // each other dictionary is opened just for this search.
    if (i == current_ && wordList_) {
      found = wordList_->FindKey(word, position);
    } else {
      TDicList list(dictionaries_[static_cast<size_t>(i)].IndexFile);
      found = list.FindKey(word, position);
      if (LettersCover(list.LetterSet(), word)) candidate_ = i;
    }
    if (found) {
      candidate_ = i;
      return true;
    }
  }
  return false;
}

int TDicState::ChooseDictionary(std::string_view word) {
  if (FindWordInDictionaries(word)) return candidate_;
  // -1 keeps the current dictionary, whose letters can spell the word even though it lacks it.
  if (current_ >= 0 && LettersCover(CurrentLetterSet(), word)) return -1;
  return candidate_;
}

void TDicState::SelectDictionary(int i) {
  if (i < 0 || i >= static_cast<int>(dictionaries_.size())) return;
  // The previous list is freed before the next one is opened, so both are never held at once.
  wordList_.reset();
  wordList_ = std::make_unique<TDicList>(dictionaries_[static_cast<size_t>(i)].IndexFile);
  current_ = i;
}

void TDicState::ReadWordEntry(int itemIndex) {
  wordEntry_.reset();
  // The entry is left empty when there is no current dictionary or the index is negative.
  if (current_ < 0 || itemIndex < 0) return;
  wordEntry_ = ::ReadWordEntry(dictionaries_[static_cast<size_t>(current_)].IndexFile, itemIndex);
}

int TDicState::ExplanationCount() const {
  return wordEntry_ ? static_cast<int>(wordEntry_->size()) : 0;
}

void TDicState::TakeExplanationNo(int stored) {
  // Example: with 3 explanations, stored 5 gives 1 and stored 2 gives 2; without an entry the
  // count is 0, so any value gives 1.
  ExplanationNo = stored < 1 || stored > ExplanationCount() ? 1 : stored;
}

std::string TDicState::Explanation() {
  if (!wordEntry_ || !wordList_ || ExplanationNo < 1 || ExplanationNo > ExplanationCount())
    return {};
  // ExplanationNo counts from 1, so explanation n is element n - 1 of the entry.
  return wordList_->ReadArticle((*wordEntry_)[static_cast<size_t>(ExplanationNo - 1)]);
}

void TDicState::StepExplanation(bool forward) {
  if (forward) {
    if (ExplanationNo < ExplanationCount()) ++ExplanationNo;
  } else if (ExplanationNo >= 2) {
    --ExplanationNo;
  }
}

void TDicState::LoadPictureList() {
  pictures_ = TPictureList();
  pictureFolder_.clear();
  for (const std::string& folder : folders_()) {
    const std::string fileName = folder + std::string(PictureListName);
    // The picture folder is set before the file is tested, so after a failed search it names the
    // last folder tried; it is the list's path up to and including its last '/'.
    pictureFolder_ = fileName.substr(0, fileName.rfind('/') + 1);
    if (RegularFileExists(fileName) && pictures_.LoadFromFile(fileName)) return;
  }
}

void TDicState::SetPictureList(std::string_view text, std::string folder) {
  pictures_.SetText(text);
  pictureFolder_ = std::move(folder);
}

void TDicState::NextPictureOf(std::string_view word) {
  // The word's first line is found before stepping and is the fallback.
  const int first = pictures_.IndexOfName(word);
  // Example: lines a, b, b, c and word "b": from 1 the step reaches 2, still "b", and is kept;
  // from 2 it reaches "c" and falls back to 1; with no "b" line it becomes -1.
  ++PictureIndex;
  // The word's own spelling may differ in case from the list's (a word at the start of a
  // sentence): the lines of a word are told by their names without regard to case, as `first` is.
  if (PictureIndex < 0 || PictureIndex >= pictures_.Count() ||
      ToLower1251(pictures_.Line(PictureIndex).Name) != ToLower1251(word))
    PictureIndex = first;
}

std::string TDicState::PictureFile() const {
  return PictureFileName(pictureFolder_, pictures_.Line(PictureIndex).Value);
}
