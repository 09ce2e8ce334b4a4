// SPDX-License-Identifier: GPL-2.0-or-later
#include "AudioNames.h"

#include <array>
#include <cstdio>

namespace {

// Name builds the folder and the first file name, WebName the web file name.
struct TAudioBookName {
  const char* Name;
  const char* WebName;
};

// By position 1 to 66 (element 0 unused).
constexpr std::array<TAudioBookName, AudioBookCount + 1> AudioBooks = {{
    {"", ""},
    {"Bitie", "genesis"},
    {"Izhod", "exodus"},
    {"Levit", "leviticus"},
    {"Chisla", "numbers"},
    {"Vtorozakonie", "deuteronomy"},
    {"Isus Naviev", "joshua"},
    {"Sadii", "judges"},
    {"Rut", "ruth"},
    {"1Tzare", "1samuel"},
    {"2Tzare", "2samuel"},
    {"3Tzare", "1kings"},
    {"4Tzare", "2kings"},
    {"1Letopisi", "1chronicles"},
    {"2Letopisi", "2chronicles"},
    {"Ezdra", "ezra"},
    {"Neemia", "nehemiah"},
    {"Estir", "esther"},
    {"Yov", "job"},
    {"Psalmi", "psalms"},
    {"Pritchi", "proverbs"},
    {"Eklisiast", "ecclesiastes"},
    {"Pesen na Pesnite", "songofsolomon"},
    {"Isaia", "isaiah"},
    {"Eremia", "jeremiah"},
    {"Plachat na Eremia", "lamentations"},
    {"Ezekiil", "ezekiel"},
    {"Daniil", "daniel"},
    {"Osia", "hosea"},
    {"Yoil", "joel"},
    {"Amos", "amos"},
    {"Avdii", "obadiah"},
    {"Yona", "jonah"},
    {"Mihei", "micah"},
    {"Naum", "nahum"},
    {"Avakum", "habakkuk"},
    {"Sofonia", "zephaniah"},
    {"Agei", "haggai"},
    {"Zaharia", "zechariah"},
    {"Malahia", "malachi"},
    {"Matei", "matthew"},
    {"Marko", "mark"},
    {"Luka", "luke"},
    {"Yoan", "john"},
    {"Deiania", "acts"},
    {"Yakov", "james"},
    {"1Petrovo", "1peter"},
    {"2Petrovo", "2peter"},
    {"1Yoan", "1john"},
    {"2Yoan", "2john"},
    {"3Yoan", "3john"},
    {"Yuda", "jude"},
    {"Rimliani", "romans"},
    {"1Korintiani", "1corinthians"},
    {"2Korintiani", "2corinthians"},
    {"Galatiani", "galatians"},
    {"Efesiani", "ephesians"},
    {"Filipiani", "philippians"},
    {"Kolosiani", "colossians"},
    {"1Soluntzi", "1thessalonians"},
    {"2Soluntzi", "2thessalonians"},
    {"1Timotei", "1timothy"},
    {"2Timotei", "2timothy"},
    {"Tit", "titus"},
    {"Filimon", "philemon"},
    {"Evrei", "hebrews"},
    {"Otkrovenie", "revelation"},
}};

// The two positions whose file names do not follow the usual book-and-chapter pattern.
constexpr int PsalmsPosition = 19;
constexpr int ObadiahPosition = 31;

// Pads to at least `digits` digits: Padded(7, 2) is "07" and Padded(119, 3) is "119"; a wider
// value keeps all its digits, since "%0*d" sets only a minimum width.
std::string Padded(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, value);
  return text;
}

}  // namespace

std::optional<TAudioFileNames> AudioFileNames(int position, int chapter) {
  // There is no upper limit on the chapter, so any chapter from 1 up gets names.
  if (position < 1 || position > AudioBookCount || chapter < 1) return std::nullopt;
  const TAudioBookName& book = AudioBooks[static_cast<size_t>(position)];
  TAudioFileNames names;
  // Example: position 1, chapter 5 gives "01 - Bitie", "Bitie 05.mp3" and "genesis5.mp3".
  names.Folder = Padded(position, 2) + " - " + book.Name;
  // The Obadiah name leaves out the chapter number altogether.
  if (position == PsalmsPosition)
    names.File = "Psalom " + Padded(chapter, 3) + ".mp3";
  else if (position == ObadiahPosition)
    names.File = std::string(book.Name) + ".mp3";
  else
    names.File = std::string(book.Name) + " " + Padded(chapter, 2) + ".mp3";
  // The web name uses the chapter number without padding, so chapter 119 of the Psalms is
  // "psalms119.mp3".
  names.WebFile = book.WebName + std::to_string(chapter) + ".mp3";
  return names;
}
