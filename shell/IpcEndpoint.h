// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The main window's IPC server (docs/platform.md, "IPC"): service the program file's base name,
// topic "DdeServerConv1", on the bus from the window's creation to its end. Every item that other
// programs poke or request is in one table (IpcEndpoint.cpp); what an item does is a method of
// TIpcItems, which the main window implements. Pokes arrive in the program's own code page,
// Windows-1251.

#include <string>

#include "CodePages.h"

class QObject;
class TDdeServerConv;
class TDdeServerItem;

class TIpcItems {
 public:
  virtual ~TIpcItems() = default;
  // "SetBook": a reference, as typed into the book box and entered.
  virtual void SetBookPoked(const std::string& data) = 0;
  // "SetChapter", "SetVerse": a number, as typed into the chapter or verse box.
  virtual void SetChapterPoked(const std::string& data) = 0;
  virtual void SetVersePoked(const std::string& data) = 0;
  // "CloseOnTop": Skylet closed itself; the main window comes back (the data say nothing).
  virtual void CloseOnTopPoked(const std::string& data) = 0;
  // "Explane": the dictionary explains the word.
  virtual void ExplanePoked(const std::string& word) = 0;
  // "Concordance": the word panel searches the text and goes to the first verse found.
  virtual void ConcordancePoked(const std::string& text) = 0;
};

class TIpcEndpoint {
 public:
  // The server, a child of `owner` named "DdeServerConv1", with every item, registered on the
  // session bus. Without a session bus, or with the name held by another program, the program
  // works on without its server.
  TIpcEndpoint(QObject& owner, TIpcItems& items);
  // The server goes first: no call from another program may reach a window half gone.
  ~TIpcEndpoint();
  TIpcEndpoint(const TIpcEndpoint&) = delete;
  TIpcEndpoint& operator=(const TIpcEndpoint&) = delete;

  // The text that a request of "SetVerse" answers: the current verse as the active Bible window
  // shows it.
  void ShowVerse(const std::string& text, TCodePage codePage);

 private:
  TDdeServerConv* server_;
  TDdeServerItem* setVerse_ = nullptr;
};
