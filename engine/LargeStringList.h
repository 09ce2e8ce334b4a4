// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A large string list: a sorted, read-only sequence of strings that lives in files and is read
// item by item, so that a list box can scroll through tens of thousands of entries by asking only
// for the ones on screen. Items are 8-bit text in the list's code page.

#include <memory>
#include <string>
#include <string_view>

#include "IStream.h"

class TBible;

class TLargeStringList {
 public:
  virtual ~TLargeStringList() = default;

  virtual int Count() = 0;
  // The item's display text; empty for an index outside 0 .. Count - 1.
  virtual std::string Item(int index) = 0;
  // Where s stands in the sorted list or would be inserted.
  virtual int Find(std::string_view s) = 0;
  // What a list box puts into its edit field when the item is chosen.
  virtual std::string ItemText(int index) { return Item(index); }
};

// The word list of a Bible version: item i is word i, a blank and the number of verses it occurs
// in; Find is the version's FindWord, -1 for a word before the first. The version is not owned
// and must outlive the list. Item reads the concordance, so it throws EFileOpenError when the
// version has a word list but no concordance files, as every concordance read does.
class TConcList : public TLargeStringList {
 public:
  explicit TConcList(const TBible& bible) : bible_(bible) {}

  int Count() override;
  std::string Item(int index) override;
  int Find(std::string_view s) override;
  // Word i alone.
  std::string ItemText(int index) override;

 private:
  const TBible& bible_;
};

// The headwords of a dictionary: FILE.ind over the articles in FILE.ibp / FILE.ibf, opened
// read-only. Items are the keys; Find is the key search's position, found or not.
class TDicList : public TLargeStringList {
 public:
  // Any extension of `fileName` is replaced by ".ind", ".ibp" and ".ibf". Never throws: missing
  // files give an empty list and empty articles.
  explicit TDicList(const std::string& fileName);

  int Count() override;
  std::string Item(int index) override;
  int Find(std::string_view s) override;

  bool FindKey(std::string_view s, int& position);
  TLetterSet LetterSet() const;
  // Record n of the article pair; empty when it is absent.
  std::string ReadArticle(int n);

  const TIStream& Stream() const { return *stream_; }

 private:
  std::unique_ptr<TIStream> stream_;
};
