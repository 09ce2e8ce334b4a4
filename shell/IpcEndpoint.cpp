// SPDX-License-Identifier: GPL-2.0-or-later
#include "IpcEndpoint.h"

#include <QString>

#include "Dde.h"
#include "DdeServer.h"

namespace {

// Builds the IPC server from one table that pairs each item name with a TIpcItems method. The
// constructor adds the items in table order, binds each poke to its method through a member
// pointer, keeps the "SetVerse" item so that ShowVerse can set its text, and registers the server
// last.
struct TItemEntry {
  const char* Name;
  void (TIpcItems::*Poke)(const std::string& data);
};

// Every item of the server, in the order they are listed to other programs.
constexpr TItemEntry Items[] = {
    {"SetVerse", &TIpcItems::SetVersePoked},     {"SetBook", &TIpcItems::SetBookPoked},
    {"SetChapter", &TIpcItems::SetChapterPoked}, {"CloseOnTop", &TIpcItems::CloseOnTopPoked},
    {"Explane", &TIpcItems::ExplanePoked},       {"Concordance", &TIpcItems::ConcordancePoked},
};

}  // namespace

TIpcEndpoint::TIpcEndpoint(QObject& owner, TIpcItems& items)
    : server_(new TDdeServerConv(ProgramDdeService(), QStringLiteral("DdeServerConv1"),
                                 TCodePage::Windows1251, &owner)) {
  server_->setObjectName(QStringLiteral("DdeServerConv1"));
  for (const TItemEntry& entry : Items) {
    TDdeServerItem* item = server_->AddItem(QString::fromLatin1(entry.Name));
    item->OnPokeData = [&items, poke = entry.Poke](const std::string& data) {
      (items.*poke)(data);
    };
    // Found by method, not by name; ShowVerse needs this non-null, which holds while SetVersePoked
    // stays in the table.
    if (entry.Poke == &TIpcItems::SetVersePoked) setVerse_ = item;
  }
  server_->Register();
}

TIpcEndpoint::~TIpcEndpoint() {
  delete server_;
}

void TIpcEndpoint::ShowVerse(const std::string& text, TCodePage codePage) {
  setVerse_->SetText(text, codePage);
}
