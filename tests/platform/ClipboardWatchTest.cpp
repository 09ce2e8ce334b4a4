// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the clipboard's text under the size rules, and the watch that tells the program's own
// writes from the others.

#include "ClipboardWatch.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <memory>

#include "ProgramValues.h"

namespace {

std::string Read(const QMimeData& data) {
  return ReadClipboardText(ClipboardContentOf(&data));
}

QMimeData* TextData(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

}  // namespace

TEST(ClipboardWatchTest, TextIsReadWithinTheSizeRulesAndAnythingElseGivesNothing) {
  QMimeData empty;
  EXPECT_EQ(Read(empty), "");
  EXPECT_EQ(ReadClipboardText(ClipboardContentOf(nullptr)), "");

  // 49 code units and the terminating zero fill a block of 100 bytes; one more is too long.
  std::unique_ptr<QMimeData> text(TextData(QString(49, QLatin1Char('a'))));
  EXPECT_EQ(Read(*text), std::string(49, 'a'));
  text.reset(TextData(QString(50, QLatin1Char('a'))));
  EXPECT_EQ(Read(*text), "");
  text.reset(TextData(QString(1 << 20, QLatin1Char('1'))));  // a megabyte of text
  EXPECT_EQ(ClipboardContentOf(text.get()).WideText->size(), 64u);
  EXPECT_EQ(Read(*text), "");

  text.reset(TextData(QStringLiteral("Йоан 3:16")));
  EXPECT_EQ(Read(*text), "\xC9\xEE\xE0\xED 3:16");
  // A lone surrogate (no valid UTF-16) becomes "?" like any unit outside the table.
  text.reset(TextData(QString(QChar(0xD800)) + QStringLiteral("1:1")));
  EXPECT_EQ(Read(*text), "?1:1");

  QMimeData image;
  image.setImageData(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_EQ(Read(image), "");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
  EXPECT_EQ(Read(files), "") << "a list of files is no text the program reads";
}

TEST(ClipboardWatchTest, OwnWritesWhilePausedAreNotHeardAndPausesNest) {
  int heard = 0;
  TClipboardWatch watch([&] { ++heard; });
  QClipboard* clipboard = QGuiApplication::clipboard();
  {
    const TClipboardWatchPause outer;
    PauseClipboardWatch();
    ResumeClipboardWatch();
    EXPECT_FALSE(AcceptClipboardChange);  // the outer pause still holds
    clipboard->setMimeData(TextData(QStringLiteral("Битие 1:1")));
  }
  EXPECT_TRUE(AcceptClipboardChange);
  EXPECT_EQ(heard, 0);
  ResumeClipboardWatch();  // one resume too many changes nothing
  EXPECT_TRUE(AcceptClipboardChange);

  // A write that is not paused is heard as long as the clipboard is not this program's (the
  // offscreen platform never says it is).
  clipboard->setMimeData(TextData(QStringLiteral("Изход 2:2")));
  EXPECT_EQ(heard, clipboard->ownsClipboard() ? 0 : 1);
  EXPECT_EQ(ReadClipboardText(), "\xC8\xE7\xF5\xEE\xE4 2:2");
}
