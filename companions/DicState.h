// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the dictionary window knows, as plain values that tests run without a screen: the list of
// dictionaries and the automatic choice among them, the word list of the dictionary shown, the
// selected word's explanations and the one shown, and the picture list with the picture shown.
// TDic_Form1 shows it. Text is Windows-1251.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DicFiles.h"
#include "IndexFormat.h"

class TDicList;

// The folders that hold the "Dictionaries" and "Pictures" folders, in the order they are searched:
// the data folders (the user's, then an installed program's shared one; outside an installation
// the program folder), then the installation folder named by the per-user value "SetupPath" when
// it is set. Each ends in '/'.
std::vector<std::string> DictionarySearchFolders();

// Whether every character of `word` is in `letters` (true for an empty word).
bool LettersCover(const TLetterSet& letters, std::string_view word);

class TDicState {
 public:
  // `folders` gives the folders to scan whenever the list is built (DictionarySearchFolders in
  // the program), asked anew each time since "SetupPath" may change while the program runs.
  explicit TDicState(std::function<std::vector<std::string>()> folders);
  ~TDicState();
  TDicState(const TDicState&) = delete;
  TDicState& operator=(const TDicState&) = delete;

  // --- The dictionaries ---

  const std::vector<TDictionaryInfo>& DictionaryList() const { return dictionaries_; }
  // Scans the folders when the list is empty (a disc inserted since the last scan is found);
  // returns whether it scanned.
  bool BuildDictionaryList();
  // The title of dictionary i as stored (empty outside the list).
  std::string Title(int i) const;

  int CurrentDictionary() const { return current_; }
  int CandidateDictionary() const { return candidate_; }
  // The current dictionary's word list; null while none is selected.
  TDicList* WordList() const { return wordList_.get(); }
  TLetterSet CurrentLetterSet() const;

  // True when some dictionary holds `word`: each dictionary in list order is searched (the
  // current one through its open list, the others opened for the search) until one holds it,
  // which then becomes the candidate. A dictionary passed over whose letters cover the word
  // becomes the candidate on the way, so that the last such one stays when none holds it. An
  // empty word is found nowhere.
  bool FindWordInDictionaries(std::string_view word);
  // The dictionary a look-up of `word` shows: the one that holds it (even the current one, which
  // is then opened again); else nothing when the current one's letters cover the word; else the
  // candidate. Returns the index to select, or -1 to keep the current dictionary.
  int ChooseDictionary(std::string_view word);
  // Opens dictionary i's word list (freeing the previous one) and makes it current. An index
  // outside the list changes nothing.
  void SelectDictionary(int i);

  // --- The selected word and its explanations ---

  // Reads entry `itemIndex` of the current dictionary's word entries; none for -1, without a
  // current dictionary, or when the entry cannot be read.
  void ReadWordEntry(int itemIndex);
  void ClearWordEntry() { wordEntry_.reset(); }
  const std::optional<std::vector<uint16_t>>& WordEntry() const { return wordEntry_; }
  int ExplanationCount() const;

  // 1-based number of the explanation shown.
  int ExplanationNo = 1;
  // ExplanationNo := `stored` (the number kept with the word's history entry, or 1 without one);
  // 1 when it is below 1 or exceeds the entry's count.
  void TakeExplanationNo(int stored);
  // The text of explanation ExplanationNo of the held entry from the current dictionary's
  // articles; empty without an entry or when the number lies outside it.
  std::string Explanation();
  bool HasNextExplanation() const { return wordEntry_ && ExplanationCount() > ExplanationNo; }
  bool HasPreviousExplanation() const { return ExplanationNo >= 2; }
  // One step forward (while below the count) or back (while 2 or more).
  void StepExplanation(bool forward);

  // The word-list text last looked up.
  std::string LastWordText;

  // --- Pictures ---

  // Loads "Pictures/DicPictures.txt" from the first folder that has it; the picture folder is the
  // last folder tried. No list anywhere: no pictures.
  void LoadPictureList();
  const TPictureList& PictureList() const { return pictures_; }
  // The folder of the picture list, ending in '/'.
  const std::string& PictureFolder() const { return pictureFolder_; }
  void SetPictureList(std::string_view text, std::string folder);
  bool HasPicture(std::string_view word) const { return pictures_.IndexOfName(word) >= 0; }

  // The line of the picture list shown, kept between runs; may lie outside the list.
  int PictureIndex = 0;
  // Steps to the next picture of `word`, or back to its first one after its last picture or
  // from a line of another word; -1 when the list has no picture of the word.
  void NextPictureOf(std::string_view word);
  bool PictureIndexValid() const { return PictureIndex >= 0 && PictureIndex < pictures_.Count(); }
  bool CanStepPictureBack() const { return PictureIndex > 0; }
  bool CanStepPictureForward() const { return PictureIndex < pictures_.Count() - 1; }
  // The file of line PictureIndex (valid index only).
  std::string PictureFile() const;

 private:
  std::function<std::vector<std::string>()> folders_;
  std::vector<TDictionaryInfo> dictionaries_;
  int current_ = -1;
  int candidate_ = -1;
  std::unique_ptr<TDicList> wordList_;
  std::optional<std::vector<uint16_t>> wordEntry_;
  TPictureList pictures_;
  std::string pictureFolder_;
};
