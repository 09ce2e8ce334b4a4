// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QDir>

#include "QtText.h"
#include "ShellOpen.h"
#include "TempDir.h"
#include "Volumes.h"

TEST(ShellOpenTest, AddressesKeepTheirSchemeAndEverythingElseIsAFile) {
  const QString here = QDir::currentPath();
  const struct {
    const char* Target;
    QString Url;
  } cases[] = {
      {"https://orvella.example.org/download/",
       QStringLiteral("https://orvella.example.org/download/")},
      {"mailto:orvella@example.org", QStringLiteral("mailto:orvella@example.org")},
      {"www.example.org/a", QStringLiteral("http://www.example.org/a")},
      {"/tmp/Бележки 1.txt", QUrl::fromLocalFile(QStringLiteral("/tmp/Бележки 1.txt")).toString()},
      {"docs/page.html", QUrl::fromLocalFile(here + QStringLiteral("/docs/page.html")).toString()},
      {"  ", QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShellOpenUrl(QString::fromUtf8(c.Target)).toString(), c.Url) << c.Target;
  // With no target there is nothing to open, and ShellOpen returns false.
  EXPECT_FALSE(ShellOpen(QString()));
}

TEST(VolumesTest, TheVolumeHoldingAFolderIsTheLongestMountAboveIt) {
  // The answer is the index of the mount in this list, or -1 when no mount holds the folder.
  const std::vector<TVolume> volumes = {{QStringLiteral("/"), QString(), false},
                                        {QStringLiteral("/media/cd"), QString(), true},
                                        {QStringLiteral("/media/cdrom2/"), QString(), true}};
  const struct {
    const char* Folder;
    int Volume;
  } cases[] = {
      {"/media/cd/ORT/", 1},
      {"/media/cd", 1},
      {"/media/cdrom2", 2},
      {"/media/cdx", 0},
      {"/home/user", 0},
      {"relative", -1},
      {"", -1},
  };
  // Traced: "/media/cd/ORT/" and "/media/cd" fall on mount 1, and "/media/cdrom2" matches the
  // mount listed with a trailing slash. "/media/cdx" shares the text "/media/cd" but not a whole
  // folder, so only "/" holds it. Relative and empty paths give -1.
  for (const auto& c : cases)
    EXPECT_EQ(VolumeHolding(volumes, QString::fromUtf8(c.Folder)), c.Volume) << c.Folder;
}

TEST(VolumesTest, ATemporaryFolderLiesOnAListedVolume) {
  TTempDir dir;
  const std::vector<TVolume> volumes = MountedVolumes();
  ASSERT_FALSE(volumes.empty());
  // MountedVolumes must list volumes in strictly ascending order of RootPath, so no two alike.
  for (size_t i = 1; i < volumes.size(); ++i)
    EXPECT_LT(volumes[i - 1].RootPath, volumes[i].RootPath);
  EXPECT_GE(VolumeHolding(volumes, Utf8Text(dir.Path())), 0);
}

TEST(QtTextTest, CodePageTextRoundTripsThroughQString) {
  const std::string bitie = "\xC1\xE8\xF2\xE8\xE5";  // Битие in Windows-1251
  EXPECT_EQ(ToQString(bitie, TCodePage::Windows1251), QStringLiteral("Битие"));
  EXPECT_EQ(ProgramText(bitie), QStringLiteral("Битие"));
  EXPECT_EQ(FromQString(QStringLiteral("Битие"), TCodePage::Windows1251), bitie);
  // Windows-1252 has neither Greek nor Cyrillic, so each of these letters becomes '?' while the
  // space stays.
  EXPECT_EQ(FromQString(QStringLiteral("αβ Битие"), TCodePage::Windows1252), "?? ?????");
  EXPECT_EQ(ToQString("\xE1\xE2", TCodePage::Windows1253), QStringLiteral("αβ"));
}

// Every byte of every code page, NUL and the undefined ones included, gives the character that
// the code page's UTF-8 text gives; an empty text stays what that conversion makes of it.
TEST(QtTextTest, CodePageTextMatchesItsUtf8Text) {
  // All 256 byte values in order, NUL first.
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  for (const TCodePage page : {TCodePage::Windows1250, TCodePage::Windows1251,
                               TCodePage::Windows1252, TCodePage::Windows1253}) {
    EXPECT_EQ(ToQString(all, page), Utf8Text(CodePageToUtf8(all, page))) << static_cast<int>(page);
    // Every byte gives exactly one character, undefined bytes included.
    EXPECT_EQ(ToQString(all, page).size(), 256);
    // Both conversions of empty text must agree on whether the QString is null, not only on its
    // being empty.
    EXPECT_EQ(ToQString("", page).isNull(), Utf8Text(CodePageToUtf8("", page)).isNull());
  }
}
