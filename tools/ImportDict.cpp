// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportDict.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <ostream>

#include <unicode/uchar.h>

#include "CaseFunctions.h"
#include "CodePages.h"
#include "DataSetFiles.h"
#include "EngineErrors.h"
#include "OsisMarks.h"
#include "RFileStream.h"
#include "SwordSource.h"
#include "TeiText.h"
#include "TextApprox.h"

namespace {

constexpr size_t MaxKeyLength = 32;
constexpr size_t MaxNotes = 25;

enum class TStrongs { None, Hebrew, Greek };

TStrongs StrongsKind(const TSwordLexicon& lexicon) {
  for (const std::string& feature : lexicon.Features) {
    if (feature == "HebrewDef") return TStrongs::Hebrew;
    if (feature == "GreekDef") return TStrongs::Greek;
  }
  return TStrongs::None;
}

bool IsAllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Bytes that may stand in a headword: letters and digits of Windows-1251, and the hyphen and
// apostrophe inside names. A blank ends a headword: the text view selects words by these bytes.
bool IsKeyByte(char c) {
  if (c == '-' || c == '\'') return true;
  const char32_t u = CodePageChar(static_cast<unsigned char>(c), TCodePage::Windows1251);
  return u != 0xFFFD && (u_isalpha(static_cast<UChar32>(u)) || (u >= U'0' && u <= U'9'));
}

struct TArticle {
  std::string Key;   // as stored, Windows-1251
  std::string Text;  // the whole record
};

}  // namespace

TDictImportSummary ImportDictionary(const TDictImportOptions& options, std::ostream& progress) {
  progress << "import-dict: reading " << options.Module << '\n';
  const TSwordLexicon lexicon = ReadSwordLexicon(options.Module, options.SwordPath);
  const TStrongs strongs = StrongsKind(lexicon);
  TCodePageText converter(TCodePage::Windows1251);
  TDictImportSummary summary;
  summary.StrongsNumbers = strongs != TStrongs::None;
  auto note = [&](const std::string& text) {
    if (summary.Notes.size() < MaxNotes) summary.Notes.push_back(text);
  };

  std::vector<TArticle> articles;
  std::bitset<256> letters;
  for (const TSwordEntry& entry : lexicon.Entries) {
    std::string headword = converter.Convert(entry.Key);
    std::string key;
    if (strongs != TStrongs::None) {
      if (!IsAllDigits(headword)) {
        note("'" + entry.Key + "' is no Strong's number; left out");
        continue;
      }
      key = StrongNumberText(headword, strongs == TStrongs::Hebrew);
    } else {
      // The key is what the program will read back: the run of key bytes, at most 32, without
      // a hyphen or apostrophe at its end.
      for (char c : headword) {
        if (!IsKeyByte(c) || key.size() == MaxKeyLength) break;
        key += c;
      }
      while (!key.empty() && (key.back() == '-' || key.back() == '\''))
        key.pop_back();
      if (key.empty()) {
        note("'" + entry.Key + "' has no letters to serve as a headword; left out");
        continue;
      }
    }
    for (char c : key)
      letters.set(static_cast<uint8_t>(c));
    std::string body = converter.Convert(TeiToPlainText(entry.Text));
    std::string text = key + "\r\n";
    // The full headword stays readable when the key had to be cut from it.
    if (strongs == TStrongs::None && headword != key) text += headword + "\r\n";
    text += body;
    if (text.size() > 65535) {
      note(entry.Key + ": article longer than 65535 bytes; cut");
      text.resize(65535);
    }
    articles.push_back({key, std::move(text)});
  }
  // Any number can be typed into a Strong's dictionary.
  if (strongs != TStrongs::None)
    for (char c = '0'; c <= '9'; ++c)
      letters.set(static_cast<uint8_t>(c));
  // Typed words are looked up in either case: every letter's partner is a key letter too.
  for (int c = 0; c < 256; ++c) {
    if (!letters[static_cast<size_t>(c)]) continue;
    letters.set(static_cast<uint8_t>(ToLower1251(static_cast<char>(c))));
    letters.set(static_cast<uint8_t>(ToUpper1251(static_cast<char>(c))));
  }
  // Keys are sorted as the program's search compares them: Windows-1251 lower case, bytewise.
  std::stable_sort(articles.begin(), articles.end(), [](const TArticle& a, const TArticle& b) {
    return ToLower1251(a.Key) < ToLower1251(b.Key);
  });

  const std::string indexFile = options.IndexFile;
  const std::string entryBase = ChangeFileExt(indexFile, "C.ibp");
  for (const std::string& name :
       {indexFile, ChangeFileExt(indexFile, ".ibf"), ChangeFileExt(indexFile, ".ibp"),
        ChangeFileExt(entryBase, ".ibf"), ChangeFileExt(entryBase, ".ibp")}) {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
  }
  const std::filesystem::path parent = std::filesystem::path(indexFile).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);

  // New pairs that a failed import builds again: no flushing per record.
  auto articlePair =
      TRFileStream::CreateFromBase(indexFile, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  auto entryPair =
      TRFileStream::CreateFromBase(entryBase, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  if (articlePair->OpenFailed()) throw EWriteError(ChangeFileExt(indexFile, ".ibf"));
  if (entryPair->OpenFailed()) throw EWriteError(ChangeFileExt(entryBase, ".ibf"));

  summary.Title =
      converter.Convert(lexicon.Description.empty() ? lexicon.Name : lexicon.Description);
  articlePair->WriteRecord(0, summary.Title);
  std::string index(32, '\0');
  for (int c = 0; c < 256; ++c)
    if (letters[static_cast<size_t>(c)])
      index[static_cast<size_t>(c / 8)] |= static_cast<char>(1 << (c % 8));

  int record = 1;
  int position = 0;
  for (size_t k = 0; k < articles.size();) {
    // Articles whose keys the search cannot tell apart share one entry.
    size_t end = k + 1;
    while (end < articles.size() && ToLower1251(articles[end].Key) == ToLower1251(articles[k].Key))
      ++end;
    if (end - k > 1) {
      std::string text = "'";  // appended: g++ 12 warns falsely (-Wrestrict) on "'" + string
      text += CodePageToUtf8(articles[k].Key, TCodePage::Windows1251);
      text += "': " + std::to_string(end - k) + " articles under one headword";
      note(text);
    }
    std::string entry;
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(end - k, 65535));
    entry += static_cast<char>(count & 0xFF);
    entry += static_cast<char>(count >> 8);
    for (size_t j = k; j < end && j < k + count; ++j) {
      if (record > 65535) throw ERangeError(options.Module + ": more than 65535 articles");
      articlePair->WriteRecord(record, articles[j].Text);
      if (j == k) {
        const int32_t at = articlePair->Pointers()->ReadSlot(record) + 2;
        for (int shift = 0; shift < 32; shift += 8)
          index += static_cast<char>((static_cast<uint32_t>(at) >> shift) & 0xFF);
      }
      entry += static_cast<char>(record & 0xFF);
      entry += static_cast<char>((record >> 8) & 0xFF);
      ++record;
    }
    entryPair->WriteRecord(position++, entry);
    k = end;
  }
  WriteWholeFile(indexFile, index);
  summary.Keys = position;
  summary.Articles = record - 1;
  summary.Approximated = converter.Approximated();
  summary.Unknown = converter.Unknown();
  if (summary.Unknown > 0) summary.Notes.push_back("written as '?': " + converter.UnknownSummary());
  progress << "import-dict: " << summary.Keys << " headwords\n";
  return summary;
}
