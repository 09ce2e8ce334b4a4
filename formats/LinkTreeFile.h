// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The text of the link tree file "LinkTree.txt": one line per node in display order, each node
// followed by its subtree. A line is (level - 1) tabs, the node's name, a vertical bar and the
// node's link (empty: none; it may hold further bars); Windows-1251, lines ended by CR LF.
// Plain code (docs/formats/link-tree.md).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TLinkLine {
  int Level = 1;  // 1 for a top-level node
  std::string Name;
  std::string Link;
  bool operator==(const TLinkLine&) const = default;
};

struct TLinkTreeText {
  std::vector<TLinkLine> Lines;  // those read before an error
  // Empty when the whole text was read; else why the reading stopped, and the text from the line
  // that stopped it to the end, which a rewrite of the file keeps so that no line is lost.
  std::string Error;
  std::string Unread;
};

// Deeper nodes stop the reading as a jump does: nobody nests folders this deep, and a damaged file
// must not build a tree whose depth exhausts the stack.
inline constexpr int MaxLinkLevel = 100;
// A line longer than this (after its indentation, with the bar a rewrite adds to a line without
// one) stops the reading the same way: a name and a link of 64 KiB hold any link a user keeps, and
// a damaged file must not become one node of gigabytes.
inline constexpr size_t MaxLinkLineLength = 64 << 10;
// A file larger than this is not read at all, and is never replaced (TLinkOutline).
inline constexpr int64_t MaxLinkTreeFileSize = 16 << 20;

// Each leading tab or blank counts as one level; a line may be at most one level deeper than the
// line before it (the first line: level 1). Empty lines are skipped. A line without a bar is a name
// without a link. Lines end with CR LF, LF or CR.
TLinkTreeText ReadLinkTree(std::string_view text);

// The file's text of `lines`: names lose bars, line breaks and leading blanks and tabs, which would
// change the tree when it is read again; links lose line breaks.
std::string WriteLinkTree(const std::vector<TLinkLine>& lines);

// What a name or link keeps of a typed text (the rules of WriteLinkTree).
std::string LinkNodeName(std::string_view name);
std::string LinkNodeLink(std::string_view link);
