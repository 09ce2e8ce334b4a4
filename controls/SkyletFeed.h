// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What a Bible window sends to the on-top viewer Skylet while its conversation is open: the
// chapter as the window shows it, and two places in that text that bring the current verse into
// the viewer's view. The shell's client carries them over; a Bible window reaches it through its
// host (docs/skylet.md).

#include <QString>

#include <string_view>
#include <vector>

struct TSkyletChapter {
  QString Letters;  // the letters of the version's language
  QString Caption;  // the window's caption
  QString FontName;
  int FontSize = 0;  // points
  int Charset = 0;   // the font character set the text is drawn in
  QString Text;      // the chapter's text as shown, lines ended by CR LF
};

class TSkyletFeed {
 public:
  virtual ~TSkyletFeed() = default;
  // The conversation with Skylet is open: only then is anything sent.
  virtual bool IsSkylet() const = 0;
  virtual void SendText(const TSkyletChapter& chapter) = 0;
  // Moves Skylet's caret to `first`, then to `second`, where it stays (offsets into the text
  // sent, a line break counted as two characters).
  virtual void SendPosition(int first, int second) = 0;
};

struct TSkyletPositions {
  int First = 0;
  int Second = 0;
  bool operator==(const TSkyletPositions&) const = default;
};

// Where Skylet's caret goes for verse `verse` of the chapter whose text is `viewText` (the view's
// text, CR LF kept) and whose verse ends are `verseEnds` (view positions: [0] before verse 1, [k]
// after verse k; the positions count neither CR nor LF). Skylet counts each CR and LF, so both
// places are offsets into `viewText`: first just after the verse's last character, then at its
// first character (the head's). The caret brings each into view in turn, so a verse that fits
// the viewer shows whole, a longer one from its beginning, and the caret stays where the verse
// begins. A verse outside the chapter counts as the nearest one; without verses both are 0.
TSkyletPositions SkyletPositions(std::string_view viewText, const std::vector<int>& verseEnds,
                                 int verse);
