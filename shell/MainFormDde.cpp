// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's IPC: other programs move Orvella to a verse and read it through the items of
// DdeServerConv1 (docs/platform.md, "IPC"), and Orvella feeds Skylet, the on-top viewer, through
// its client (docs/skylet.md).

#include "BibleForm.h"
#include "Dde.h"
#include "DdeServer.h"
#include "MainForm.h"
#include "MySpin.h"
#include "QtText.h"
#include "Settings.h"
#include "SkyletClient.h"

void TOrvella2Form1::CreateDdeServer() {
  // Text from other programs arrives in the program's own code page.
  DdeServerConv1 = new TDdeServerConv(ProgramDdeService(), QStringLiteral("DdeServerConv1"),
                                      TCodePage::Windows1251, this);
  DdeServerConv1->setObjectName(QStringLiteral("DdeServerConv1"));
  AddNavigationItems();
  DdeServerConv1->AddItem(QStringLiteral("CloseOnTop"))->OnPokeData = [this](const std::string&) {
    CloseOnTopPokeData();
  };
  // Without a session bus, or with the name held by another program, Orvella works on without
  // its server.
  DdeServerConv1->Register();
}

void TOrvella2Form1::CreateSkyletClient() {
  Skylet = new TSkyletClient(this);
  // Skylet lies beside Orvella's own program file, whatever folder the data come from.
  Skylet->ServiceApplication = Utf8Text(ProgramFileDir()) + QStringLiteral("Skylet");
  // It keeps its settings beside Orvella's: a program folder given to Orvella is given to it
  // (an installed Skylet finds the user's folders by itself).
  if (!RunningInstalled() && ProgramDir() != ProgramFileDir())
    Skylet->ServiceArguments = {QStringLiteral("--program-dir"), Utf8Text(ProgramDir())};
  connect(Skylet, &TSkyletClient::Opened, this, &TOrvella2Form1::SkyletOpened);
}

void TOrvella2Form1::ViewWindow1Click() {
  Skylet->Open();
}

void TOrvella2Form1::SkyletOpened() {
  // The active Bible window sends its chapter and the place of the verse in the verse box.
  TBibleForm1* form = ActiveBibleForm();
  if (form == nullptr) return;
  form->SendTextToSkylet();
  form->SendPositionToSkylet(SpinEdit2->Value());
}

void TOrvella2Form1::CloseOnTopPokeData() {
  Skylet->Close();
}
