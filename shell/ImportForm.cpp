// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "BibleUnit.h"
#include "Help.h"
#include "HelpPages.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "Named.h"
#include "ProgramFolders.h"
#include "QtText.h"
#include "VersionTable.h"

namespace {

// orvella-cli's exit code of a cancelled import.
constexpr int ExitCancelled = 3;
// How long a cancelled import may take to remove its new folder when the dialog goes.
constexpr int CancelWait = 30000;

// Runs the import dialog around two child processes of the command-line program CliProgram: one
// lists the installed modules (import --list) and one imports the chosen module into a version's
// folder. ShowImportDialog starts the listing; ListFinished fills the tree and selects the first
// module, whose suggested version then picks the version box entry. Button1Click frees the version
// if it is open and starts the import, whose standard error is split into lines that move the
// progress bar or become notes. ImportFinished reads the exit code, reports it, reopens the
// version and closes the dialog when a close was waiting on the cancel. UpdateButtons follows
// every change of state, so no second listing or import starts while one runs.
QString VersionCaption(int versionNo) {
  // The version's name comes from the message list, keyed by its Directory; e.g. the name "Nova"
  // with folder "BG" gives "Nova (BG)", and an empty name gives just "BG".
  QString name = ProgramText(MessageText(VersionInfo(versionNo).Directory));
  const QString folder = QString::fromStdString(VersionFolder(versionNo));
  return name.isEmpty() ? folder : name + QStringLiteral(" (") + folder + QLatin1Char(')');
}

QString Message(const char* key) {
  return ProgramText(MessageText(key));
}

}  // namespace

// A non-empty path from FindInDataFolders means the version's BibleTitles.txt exists somewhere;
// SuggestedVersion uses this, and so does the question before a data set is replaced.
bool VersionHasDataSet(int versionNo) {
  return !FindInDataFolders(VersionFolder(versionNo) + "/BibleTitles.txt").empty();
}

// Both processes are children of the dialog and go with it, but the destructor stops them first.
TImportForm1::TImportForm1(QWidget* parent)
    : QDialog(parent), list_(new QProcess(this)), import_(new QProcess(this)) {
  FormCreate();
}

TImportForm1::~TImportForm1() {
  // No signal may reach a dialog half gone.
  list_->disconnect(this);
  import_->disconnect(this);
  // Terminate lets the import remove its new folder; kill follows only when it has not ended
  // within CancelWait (30 s).
  if (Importing()) {
    import_->terminate();
    if (!import_->waitForFinished(CancelWait)) import_->kill();
  }
  // The listing leaves nothing behind, so it is killed at once.
  if (Listing()) list_->kill();
}

void TImportForm1::FormCreate() {
  setObjectName(QStringLiteral("ImportForm1"));
  setWindowTitle(QStringLiteral("Import a Bible"));
  // The main window stays painted and responsive, but no version can be opened meanwhile.
  setModal(true);
  resize(640, 440);

  Label1 = Named(new QLabel(QStringLiteral("Installed SWORD modules:"), this), "Label1");
  ListView1 = Named(new QTreeWidget(this), "ListView1");
  ListView1->setRootIsDecorated(false);
  ListView1->setColumnCount(4);
  ListView1->header()->setStretchLastSection(true);
  Label1->setBuddy(ListView1);
  Label2 = Named(new QLabel(QStringLiteral("&Version:"), this), "Label2");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // Each item carries its version number as data, which ChosenVersion reads and findData looks up,
  // so captions can be rewritten without losing the mapping.
  for (int v = 0; v < VersionCount; ++v)
    ComboBox1->addItem(VersionCaption(v), v);
  Label2->setBuddy(ComboBox1);
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  Label3 = Named(new QLabel(this), "Label3");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  // Caps the notes at 2000 blocks, so a long import log does not grow without limit.
  Memo1->setMaximumBlockCount(2000);
  Button1 = Named(new QPushButton(QStringLiteral("&Import"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Button2");
  Button3 = Named(new QPushButton(QStringLiteral("C&lose"), this), "Button3");
  Button4 = Named(new QPushButton(QStringLiteral("&Help"), this), "Button4");
  Button1->setDefault(true);

  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(Label2);
  versionRow->addWidget(ComboBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {Button1, Button2, Button3, Button4})
    buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ListView1, 3);
  layout->addLayout(versionRow);
  layout->addWidget(ProgressBar1);
  layout->addWidget(Label3);
  layout->addWidget(Memo1, 2);
  layout->addLayout(buttons);

  connect(ListView1, &QTreeWidget::currentItemChanged, this, &TImportForm1::ModuleSelected);
  connect(Button1, &QPushButton::clicked, this, &TImportForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TImportForm1::Button2Click);
  // Close goes through closeEvent, which cancels a running import first.
  connect(Button3, &QPushButton::clicked, this, &TImportForm1::close);
  connect(Button4, &QPushButton::clicked, this, [] { ShowHelpTopic(THelpTopic::Import); });
  connect(list_, &QProcess::finished, this, &TImportForm1::ListFinished);
  // A process that fails to start emits no finished signal, so this path runs ListFinished itself
  // with empty output, which then notes that no modules were found.
  connect(list_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ListFinished();
  });
  // Standard output holds the summary, read once at the end; standard error carries progress and
  // notes, read as they arrive.
  import_->setProcessChannelMode(QProcess::SeparateChannels);
  connect(import_, &QProcess::readyReadStandardError, this, &TImportForm1::ImportOutput);
  connect(import_, &QProcess::finished, this, &TImportForm1::ImportFinished);
  connect(import_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // An exit code of -1 with CrashExit sends ImportFinished into its failure branch, and
    // ImportEnded reports -1.
    if (error == QProcess::FailedToStart) ImportFinished(-1, QProcess::CrashExit);
  });
  UpdateButtons();
}

int TImportForm1::ChosenVersion() const {
  return ComboBox1->currentData().toInt();
}

void TImportForm1::Note(const QString& text) {
  Memo1->appendPlainText(text);
}

// Import needs an idle dialog and a selected module, Cancel is enabled only while importing, and
// the list and version box are locked while either process runs.
void TImportForm1::UpdateButtons() {
  const bool busy = Listing() || Importing();
  Button1->setEnabled(!busy && ListView1->currentItem() != nullptr);
  Button2->setEnabled(Importing());
  ListView1->setEnabled(!busy);
  ComboBox1->setEnabled(!busy);
}

// --- The module list ---

void TImportForm1::ShowImportDialog() {
  // Captions and column headers are rebuilt from the message texts on each showing; findData finds
  // each item by its version number.
  for (int v = 0; v < VersionCount; ++v)
    ComboBox1->setItemText(ComboBox1->findData(v), VersionCaption(v));
  ListView1->setHeaderLabels({Message("ModuleName"), Message("ModuleLanguage"),
                              Message("ModuleVersion"), Message("ModuleDescription")});
  show();
  raise();
  activateWindow();
  // A running process keeps its results; the dialog is only brought forward.
  if (Listing() || Importing()) return;
  ListView1->clear();
  modules_.clear();
  Memo1->clear();
  ProgressBar1->setValue(0);
  Label3->clear();
  const QFileInfo cli(CliProgram);
  // Without the program nothing is listed, but Listed is still emitted, just as after a finished
  // listing.
  if (!cli.isFile() || !cli.isExecutable()) {
    Note(Message("CliNotFound"));
    UpdateButtons();
    emit Listed();
    return;
  }
  QStringList arguments =
      CliArguments + QStringList{QStringLiteral("import"), QStringLiteral("--list")};
  // An empty SwordPath leaves the module search to the library's usual places.
  if (!SwordPath.isEmpty()) arguments << QStringLiteral("--sword-path") << SwordPath;
  list_->start(CliProgram, arguments);
  UpdateButtons();
}

void TImportForm1::ListFinished() {
  const QByteArray out = list_->readAllStandardOutput();
  const QByteArray err = list_->readAllStandardError();
  // modules_ keeps the same order as the tree rows, which ModuleSelected and Button1Click rely on
  // when they index by row.
  modules_ = ParseModuleList(out.toStdString());
  for (const TSwordModule& module : modules_) {
    // A negative suggestion leaves the version column empty.
    const int suggested = SuggestedVersion(module, VersionHasDataSet);
    auto* item = new QTreeWidgetItem(
        ListView1, {Utf8Text(module.Name), Utf8Text(module.Language),
                    suggested < 0 ? QString() : QString::fromStdString(VersionFolder(suggested)),
                    Utf8Text(module.Description)});
    item->setToolTip(3, item->text(3));
  }
  // Only the first three columns are fitted; the description stretches into the last one.
  for (int column = 0; column < 3; ++column)
    ListView1->resizeColumnToContents(column);
  if (modules_.empty()) {
    Note(Message("NoSwordModules"));
    // Standard error is shown only when no module was parsed.
    if (!err.trimmed().isEmpty()) Note(QString::fromUtf8(err.trimmed()));
  } else {
    // Setting the current item fires ModuleSelected, which picks that module's suggested version.
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
  }
  UpdateButtons();
  emit Listed();
}

void TImportForm1::ModuleSelected() {
  const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
  // The row is checked against modules_ because the current item may be null after a clear, which
  // gives row -1.
  if (row >= 0 && static_cast<size_t>(row) < modules_.size()) {
    const int suggested = SuggestedVersion(modules_[static_cast<size_t>(row)], VersionHasDataSet);
    // With no suggestion, the user's choice in the box stays.
    if (suggested >= 0) ComboBox1->setCurrentIndex(ComboBox1->findData(suggested));
  }
  UpdateButtons();
}

// --- The import ---

void TImportForm1::Button1Click() {
  const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
  if (row < 0 || static_cast<size_t>(row) >= modules_.size() || Importing()) return;
  const TSwordModule& module = modules_[static_cast<size_t>(row)];
  const int v = ChosenVersion();
  // An existing data set is replaced only after the user agrees.
  if (VersionHasDataSet(v) && !AskYesNo(MessageText("ReplaceDataSet"), 1)) return;
  // The version's open data would change under it: its windows go and its data is freed first
  // (which also writes its histories, so that they move into the new folder).
  versionFreed_ = false;
  if (OpenedVersions().Find(v) != nullptr) {
    // The import is refused when FreeVersion is not set, when it returns false, or when the
    // version is still open after it.
    if (!FreeVersion || !FreeVersion(v) || OpenedVersions().Find(v) != nullptr) {
      ShowMessageText(MessageText("VersionInUse"));
      return;
    }
    // Kept so that ImportFinished reopens the version even when the import fails or is cancelled.
    versionFreed_ = true;
  }
  versionNo_ = v;
  errorText_.clear();
  Memo1->clear();
  ProgressBar1->setValue(0);
  Label3->clear();
  // E.g. module KJV into version folder F runs CliArguments, then import --module KJV --version F
  // --out followed by UserDataDir() joined directly to F.
  QStringList arguments = CliArguments + QStringList{QStringLiteral("import"),
                                                     QStringLiteral("--module"),
                                                     Utf8Text(module.Name),
                                                     QStringLiteral("--version"),
                                                     QString::fromStdString(VersionFolder(v)),
                                                     QStringLiteral("--out"),
                                                     Utf8Text(UserDataDir() + VersionFolder(v))};
  if (!SwordPath.isEmpty()) arguments << QStringLiteral("--sword-path") << SwordPath;
  import_->start(CliProgram, arguments);
  UpdateButtons();
}

void TImportForm1::Button2Click() {
  if (!Importing()) return;
  // orvella-cli stops at its next step and removes its new folder.
  import_->terminate();
  // Cancel is disabled at once so a second terminate is not sent; UpdateButtons sets it again when
  // the import ends.
  Button2->setEnabled(false);
}

void TImportForm1::ImportOutput() {
  // Output arrives in pieces: only complete lines are handled, and a partial last line waits in
  // errorText_; e.g. "a\nb" handles "a" and keeps "b".
  errorText_ += import_->readAllStandardError().toStdString();
  size_t end;
  while ((end = errorText_.find('\n')) != std::string::npos) {
    ImportLine(errorText_.substr(0, end));
    errorText_.erase(0, end + 1);
  }
}

void TImportForm1::ImportLine(const std::string& line) {
  int percent = 0;
  std::string what;
  // A progress line moves the bar and the step label and is not added to the notes.
  if (ParseProgressLine(line, percent, what)) {
    ProgressBar1->setValue(percent);
    Label3->setText(Utf8Text(what));
    emit Progress(percent, Label3->text());
    return;
  }
  // Empty lines are dropped.
  if (!line.empty()) Note(Utf8Text(line));
}

void TImportForm1::ImportFinished(int exitCode, QProcess::ExitStatus status) {
  // Takes error output not yet delivered, then handles a last line that ended without a newline.
  ImportOutput();
  if (!errorText_.empty()) ImportLine(errorText_);
  errorText_.clear();
  // A crash counts as -1 whatever exit code is reported, so it falls into the failure branch.
  const int code = status == QProcess::NormalExit ? exitCode : -1;
  const QString out = QString::fromUtf8(import_->readAllStandardOutput()).trimmed();
  const int v = versionNo_;
  if (code == 0) {
    Note(Message("ImportDone"));
    ProgressBar1->setValue(100);
  } else if (code == ExitCancelled) {
    Note(Message("ImportCancelled"));
    ProgressBar1->setValue(0);
    Label3->clear();
  } else {
    Note(Message("ImportFailed"));
  }
  // The summary and the verification's result, also of a data set that did not verify.
  if (!out.isEmpty()) Note(out);
  UpdateButtons();
  // The new version, or the one freed for an import that did not happen, opens again.
  if ((code == 0 || versionFreed_) && OpenVersion) OpenVersion(v);
  // Reset so that the next import starts with no freed version.
  versionFreed_ = false;
  emit ImportEnded(code);
  // Set when a close or Escape came during the import; it is cleared before close() so that a
  // later import does not close the dialog.
  if (closeWhenEnded_) {
    closeWhenEnded_ = false;
    close();
  }
}

// --- Closing ---

void TImportForm1::closeEvent(QCloseEvent* event) {
  // A running import is cancelled first; the dialog closes once it has ended.
  if (Importing()) {
    // The event is ignored, so the dialog stays open until ImportFinished closes it after the
    // cancel.
    closeWhenEnded_ = true;
    Button2Click();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape follows the same rule as closing: a running import is cancelled and the dialog closes
// when it ends.
void TImportForm1::reject() {
  if (Importing()) {
    closeWhenEnded_ = true;
    Button2Click();
    return;
  }
  QDialog::reject();
}
