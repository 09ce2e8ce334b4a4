// SPDX-License-Identifier: GPL-2.0-or-later
// The Open menu's "Import a Bible…": the import dialog (ImportForm.h) over the main window, which
// frees a version before its folder is replaced and opens the imported one.

#include <QListWidget>
#include <QMenu>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "ImportForm.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "MainForm.h"
#include "MainFormHosts.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "WordPanel.h"

void TOrvella2Form1::CreateImportCommand() {
  ImportBible1 = new QAction(QStringLiteral("Import a Bible…"), File1);
  ImportBible1->setObjectName(QStringLiteral("ImportBible1"));
  File1->insertAction(N3, ImportBible1);
  // An import replaces a data set in the user's data folder: not behind the back of the program
  // that holds the user's files.
  ImportBible1->setEnabled(!UserFilesInUse());
  connect(ImportBible1, &QAction::triggered, this, &TOrvella2Form1::ImportBible1Click);
}

void TOrvella2Form1::ImportBible1Click() {
  if (ImportForm1 == nullptr) {
    ImportForm1 = new TImportForm1(this);
    // orvella-cli lies beside Orvella's own program file and reads the program folder Orvella
    // reads (an installed one finds the shared folder by itself).
    ImportForm1->CliProgram = Utf8Text(ProgramFileDir()) + QStringLiteral("orvella-cli");
    if (!RunningInstalled() && ProgramDir() != ProgramFileDir())
      ImportForm1->CliArguments = {QStringLiteral("--program-dir"), Utf8Text(ProgramDir())};
    ImportForm1->FreeVersion = [this](int versionNo) { return FreeVersion(versionNo); };
    ImportForm1->OpenVersion = [this](int versionNo) { AOVer0Execute(versionNo); };
  }
  bibleHost_->ApplyFormTexts(ImportForm1);
  ImportForm1->ShowImportDialog();
}

bool TOrvella2Form1::FreeVersion(int versionNo) {
  TBible* bible = OpenedVersions().Find(versionNo);
  if (bible == nullptr) return true;
  if (bible == ::ActiveBible) {
    // The histories move into the new folder with the import.
    if (!RunningFromCd()) SaveHistories(*bible);
    // The word box and the found verses read the version's lists.
    LargeListBox1->SetList(nullptr);
    wordList_.reset();
    wordPanel_->VersionChanged();
  }
  for (TBibleForm1* form : BibleWindows())
    if (form->Bible == bible) form->close();
  for (const TBibleForm1* form : BibleWindows())
    if (form->Bible == bible) return false;
  OpenedVersions().Close(versionNo);
  return true;
}
