// SPDX-License-Identifier: GPL-2.0-or-later
#include "IStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CaseFunctions.h"
#include "IndexFixture.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Windows-1251 words.
const std::string Ad = "\xE0\xE4";                  // ад
const std::string Bog = "\xE1\xEE\xE3";             // бог
const std::string Vyara = "\xE2\xFF\xF0\xE0";       // вяра
const std::string Ba = "\xE1\xE0";                  // ба
const std::string Ya = "\xFF";                      // я
const std::string A = "\xE0";                       // а
const std::string Boga = Bog + A;                   // бога
const std::string CapitalBog = "\xC1\xEE\xE3";      // Бог
// A small first letter with capitals after it; FindKey finds it, which shows that only the first
// byte is tested before lower-casing.
const std::string MixedVyara = "\xE2\xFF\xD0\xC0";  // вяРА

const std::string SmallLetters = ByteRange(0xE0, 0xFF);    // а-я
const std::string CapitalLetters = ByteRange(0xC0, 0xDF);  // А-Я

class IStreamTest : public ::testing::Test {
 protected:
  // Opens the dictionary's index, pointer and data files, read-only by default and with no extra
  // letters.
  std::unique_ptr<TIStream> Open(TOpenMode mode = TOpenMode::Read,
                                 const TLetterSet& extra = TLetterSet()) {
    return std::make_unique<TIStream>(files.Index, mode, extra, files.Pointers, files.Data);
  }
  // A data file holding `bytes` after the head, with no records; keys at the given offsets.
  void WriteKeys(std::string_view letters, const std::string& bytes,
                 const std::vector<int32_t>& offsets) {
    // The Le32(-1) takes the first four bytes, so the first of `bytes` sits at data offset 4, the
    // offset the key tests start from.
    TPairFiles(files.Base).Write("", Le32(-1) + bytes);
    // The index is the 32-byte letter set followed by one 4-byte offset per key, as the size tests
    // below rely on.
    WriteFileBytes(files.Index, IndexFileBytes(letters, offsets));
  }

  TTempDir dir;
  TDictionaryFiles files{dir.File("dic")};
};

TLetterSet Letters(std::string_view bytes) {
  TLetterSet set;
  for (char c : bytes)
    set.set(static_cast<unsigned char>(c));
  return set;
}

}  // namespace

TEST_F(IStreamTest, FindKeyReportsTheKeyOrTheFirstGreaterKey) {
  files.Write(SmallLetters, {Ad + ", n.", Bog + " n.", Vyara + "\r\n"});
  auto stream = Open();
  ASSERT_EQ(stream->KeyCount(), 3);
  // With the keys ад, бог and вяра: ба lies before бог, so 1; я lies after all three, so 3, the
  // key count; бога lies between бог and вяра, so 2; the empty word reports found at 0.
  struct {
    std::string Word;
    bool Found;
    int Position;
  } cases[] = {
      {Bog, true, 1},   {Ba, false, 1},   {Ya, false, 3},        {A, false, 0}, {Ad, true, 0},
      {Vyara, true, 2}, {Boga, false, 2}, {MixedVyara, true, 2}, {"", true, 0},
  };
  for (const auto& c : cases) {
    // Preset to a value FindKey can never give, so each case proves the position was written.
    int position = -7;
    EXPECT_EQ(stream->FindKey(c.Word, position), c.Found) << c.Word;
    EXPECT_EQ(position, c.Position) << c.Word;
  }
}

TEST_F(IStreamTest, FindKeyAgreesWithALowerBoundForEveryListLength) {
  // Keys "b", "d", "f", ... and probes before, on and between each of them.
  for (int count = 1; count <= 9; ++count) {
    std::vector<std::string> keys;
    for (int k = 0; k < count; ++k)
      keys.push_back(std::string(1, static_cast<char>('b' + 2 * k)) + "x");
    // Every probe starts with a letter from the set, so only the comparison decides.
    files.Write(ByteRange('a', 'z'), keys);
    auto stream = Open();
    ASSERT_EQ(stream->KeyCount(), count);
    for (char first = 'a'; first <= 'b' + 2 * count; ++first) {
      for (const std::string& probe : {std::string(1, first), std::string(1, first) + "x"}) {
        // For the two keys bx and dx, probe c gives 1 and not found, dx gives 1 and found, and ex
        // gives 2.
        const auto at = std::lower_bound(keys.begin(), keys.end(), probe);
        int position = -1;
        const bool found = stream->FindKey(probe, position);
        EXPECT_EQ(position, at - keys.begin()) << count << ' ' << probe;
        EXPECT_EQ(found, at != keys.end() && *at == probe) << count << ' ' << probe;
      }
    }
  }
}

TEST_F(IStreamTest, TheFirstCharacterIsTestedAgainstTheLetterSetBeforeLowerCasing) {
  files.Write(SmallLetters, {Ad, Bog, Vyara});
  int position = -1;
  // Б is outside the set of small letters, so the search stops at once with position 0, as it does
  // for a leading digit.
  EXPECT_FALSE(Open()->FindKey(CapitalBog, position));
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(Open()->FindKey("1" + Bog, position));
  EXPECT_EQ(position, 0);

  // Capitals given at creation join the file's letters, and the word is then compared in small
  // letters.
  auto stream = Open(TOpenMode::Read, Letters(CapitalLetters));
  EXPECT_TRUE(stream->LetterSet().test(0xC1));
  EXPECT_TRUE(stream->LetterSet().test(0xE1));
  // With the capitals added, Бог is lowered to бог and found at 1.
  EXPECT_TRUE(stream->FindKey(CapitalBog, position));
  EXPECT_EQ(position, 1);
}

TEST_F(IStreamTest, KeysAreTheLeadingLetterRunOfAtMost32Bytes) {
  const std::string longWord = ByteRange(0xE0, 0xFF) + ByteRange(0xE0, 0xE7);  // 40 letters
  const std::string data = Ad + ", " + longWord + " " + Bog;  // the file ends after бог
  const int32_t at = 4;
  // Ад takes offsets 4 and 5 and ", " takes 6 and 7, so the long word starts at 8 (at + 4), the
  // space sits at 48 and бог at 49 to 51; the file is 52 bytes, so at + 48 is just past the end.
  WriteKeys(SmallLetters, data, {at, at + 4, at + 45, at + 46, at + 48, -5, at + 100});
  auto stream = Open();
  ASSERT_EQ(stream->KeyCount(), 7);
  EXPECT_EQ(stream->KeyAt(0), Ad);                      // cut at the comma
  EXPECT_EQ(stream->KeyAt(1), longWord.substr(0, 32));  // cut at 32 letters
  EXPECT_EQ(stream->KeyAt(2), Bog);                     // cut by the end of the file
  EXPECT_EQ(stream->KeyAt(3), Bog.substr(1));
  EXPECT_EQ(stream->KeyAt(4), "");  // just past the end
  EXPECT_EQ(stream->KeyAt(5), "");  // negative
  EXPECT_EQ(stream->KeyAt(6), "");  // far past the end
  EXPECT_EQ(stream->KeyAt(-1), "");
  // Key numbers outside 0 to KeyCount - 1 also give an empty key.
  EXPECT_EQ(stream->KeyAt(7), "");
}

TEST_F(IStreamTest, ACommaInTheLetterSetBelongsToTheKey) {
  WriteKeys(SmallLetters + ",", Ad + ", " + Bog, {4});
  // The space after the comma still ends the key.
  EXPECT_EQ(Open()->KeyAt(0), Ad + ",");
}

TEST_F(IStreamTest, AnIndexOfExactly32BytesHasNoKeysButItsLetters) {
  files.Write(SmallLetters, {Ad, Bog});
  // The index is overwritten with only the letter set.
  WriteFileBytes(files.Index, LetterSetBytes(SmallLetters));
  auto stream = Open();
  EXPECT_FALSE(stream->KeysUnavailable());
  EXPECT_EQ(stream->KeyCount(), 0);
  EXPECT_EQ(stream->LetterSet(), Letters(SmallLetters));
  int position = -1;
  EXPECT_FALSE(stream->FindKey(Ad, position));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(stream->ReadRecordText(1), Bog);  // the articles are still there
}

TEST_F(IStreamTest, AMissingShortOrPartialIndexGivesWholeKeysOnly) {
  files.Write(SmallLetters, {Ad, Bog});
  const std::string index = ReadFileBytes(files.Index);
  const TLetterSet extra = Letters("-");

  // At 31 bytes even the letter set is incomplete, so only the extra letters count, and there are
  // no keys without the keys being unavailable.
  WriteFileBytes(files.Index, index.substr(0, 31));
  auto shortIndex = Open(TOpenMode::Read, extra);
  EXPECT_FALSE(shortIndex->KeysUnavailable());
  EXPECT_EQ(shortIndex->KeyCount(), 0);
  EXPECT_EQ(shortIndex->LetterSet(), extra);

  // Only whole offsets become keys; the three trailing bytes are ignored.
  WriteFileBytes(files.Index, index.substr(0, 32 + 4 + 3));  // a partial second offset
  auto partial = Open();
  ASSERT_EQ(partial->KeyCount(), 1);
  EXPECT_EQ(partial->KeyAt(0), Ad);

  std::filesystem::remove(files.Index);
  // Opening for writing still treats the missing index as no keys, with only the extra letters.
  auto missing = Open(TOpenMode::ReadWrite, extra);
  EXPECT_FALSE(missing->KeysUnavailable());
  EXPECT_EQ(missing->KeyCount(), 0);
  EXPECT_EQ(missing->LetterSet(), extra);
  EXPECT_FALSE(FileExists(files.Index));  // opening never creates an index
}

TEST_F(IStreamTest, AnIndexOfMoreKeysThanTheArticlesHaveBytesIsDamageAndGivesNoKeys) {
  files.Write(SmallLetters, {Ad, Bog});
  const int64_t dataSize = static_cast<int64_t>(std::filesystem::file_size(files.Data));
  // Padded past what the articles can hold: never read through, whatever its size.
  std::filesystem::resize_file(files.Index, 32 + 4 * (dataSize + 1));
  // One slot more than the data has bytes gives no keys at all.
  EXPECT_EQ(Open()->KeyCount(), 0);
  std::filesystem::resize_file(files.Index, 32 + 4 * dataSize);  // a damaged but bounded index
  // Exactly as many slots as data bytes is still accepted, so the count equals the data size.
  EXPECT_EQ(Open()->KeyCount(), dataSize);
  std::filesystem::resize_file(files.Index, int64_t{1} << 31);  // sparse: costs no disk space
  EXPECT_EQ(Open()->KeyCount(), 0);
}

TEST_F(IStreamTest, APairThatCannotBeOpenedLeavesTheKeysUnavailable) {
  files.Write(SmallLetters, {Ad, Bog});
  std::filesystem::remove(files.Data);
  const TLetterSet extra = Letters("-");
  auto stream = Open(TOpenMode::Read, extra);
  // With the data file gone nothing is read: no index name, only the extra letters, no keys and no
  // articles, and FindKey gives not found at 0.
  EXPECT_TRUE(stream->OpenFailed());
  EXPECT_TRUE(stream->KeysUnavailable());
  EXPECT_EQ(stream->IndexFileName(), "");
  EXPECT_EQ(stream->KeyCount(), 0);  // the index is not read at all
  EXPECT_EQ(stream->KeyAt(0), "");
  EXPECT_EQ(stream->LetterSet(), extra);
  EXPECT_EQ(stream->ReadRecordText(0), "");
  int position = -1;
  EXPECT_FALSE(stream->FindKey(Ad, position));
  EXPECT_EQ(position, 0);
}

TEST_F(IStreamTest, ReadingKeysAndArticlesInTurnGivesEachItsOwnBytes) {
  files.Write(SmallLetters, {Ad + " first", Bog + " second", Vyara + " third"});
  auto stream = Open();
  // Key reads and article reads interleave in any order, and each returns its own bytes.
  EXPECT_EQ(stream->ReadRecordText(2), Vyara + " third");
  EXPECT_EQ(stream->KeyAt(0), Ad);
  EXPECT_EQ(stream->ReadRecordText(1), Bog + " second");
  EXPECT_EQ(stream->KeyAt(2), Vyara);
  // RecordCount counts the articles, three here, apart from the keys of the index.
  EXPECT_EQ(stream->RecordCount(), 3);
}
