// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The verse text view as assistive technology sees it: a read-only multi-line text whose
// characters are the view's text in Unicode, each CR LF one line feed. Its cursor stands at the
// start of the current verse and its one selection is the view's selection, so a screen reader
// reads the chapter, says where the current verse is and speaks what the user selected.

#include <QString>

#include <vector>

class TBibleRichText;

// The accessible text and how its offsets meet the view's positions and ViewText offsets.
struct TAccessibleTextMap {
  QString Text;
  std::vector<int> OffsetOfPosition;  // [0..CharCount]: accessible offset of each view position
  std::vector<int> PositionOfOffset;  // [0..Text.size()]: view position at each offset
  std::vector<int> OffsetOfView;      // [0..ViewText.size()]: accessible offset of each offset
};

TAccessibleTextMap BuildAccessibleTextMap(const TBibleRichText& text);

// Registers the interface for every TBibleRichEdit1; repeated calls do nothing.
void InstallBibleRichEditAccessibility();
