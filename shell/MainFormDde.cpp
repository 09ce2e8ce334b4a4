// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's IPC: other programs move Orvella to a verse and read it through the items of
// DdeServerConv1 (docs/platform.md, "IPC"), and Orvella feeds Skylet, the on-top viewer, through
// its client (docs/skylet.md).

#include "BibleForm.h"
#include "Dde.h"
#include "MainForm.h"
#include "MySpin.h"
#include "QtText.h"
#include "Settings.h"
#include "SkyletClient.h"

void TOrvella2Form1::CreateDdeServer() {
  CreatePokedMove();
  ipc_ = std::make_unique<TIpcEndpoint>(*this, static_cast<TIpcItems&>(*this));
}

void TOrvella2Form1::CreateSkyletClient() {
  Skylet = new TSkyletClient(this);
  Skylet->setObjectName(QStringLiteral("Skylet"));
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

void TOrvella2Form1::CloseOnTopPoked(const std::string&) {
  Skylet->Close();
}
