// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The "Import a Bible…" dialog of the Open menu: the installed SWORD Bible modules with the
// version each suits, the version to import into (changeable), and the import itself, run as a
// separate orvella-cli process so that the program stays responsive: a progress bar, a Cancel
// that leaves the version's folder as it was, the verification's result, and the new version
// opened at the end (docs/import.md). The plain part is in ImportModules.h.

#include <QDialog>
#include <QProcess>

#include <functional>
#include <string>
#include <vector>

#include "ImportModules.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class TImportForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TImportForm1(QWidget* parent = nullptr);
  // A running import is cancelled and awaited: its new folder goes with it.
  ~TImportForm1() override;

  // The orvella-cli program file (the main window names the one beside its own) and the
  // arguments that come before the command ("--program-dir DIR" when needed).
  QString CliProgram;
  QStringList CliArguments;
  // The SWORD folder to read; empty for libsword's usual places (the user's and the system's).
  QString SwordPath;
  // Frees the version before its folder is replaced: closes its windows and frees its data.
  // False refuses the import. Not set: versions are never open.
  std::function<bool(int versionNo)> FreeVersion;
  // Opens a window of the version (the imported one, or one freed for an import that did not
  // happen).
  std::function<void(int versionNo)> OpenVersion;

  // Lists the installed modules anew (import --list) and shows the dialog.
  void ShowImportDialog();
  bool Listing() const { return list_->state() != QProcess::NotRunning; }
  bool Importing() const { return import_->state() != QProcess::NotRunning; }
  const std::vector<TSwordModule>& Modules() const { return modules_; }
  // The version of the version box.
  int ChosenVersion() const;
  // The running import's process id (0 when none).
  qint64 ImportProcessId() const { return import_->processId(); }

  // Components.
  QLabel* Label1;  // above the module list
  QTreeWidget* ListView1;
  QLabel* Label2;  // beside the version box
  QComboBox* ComboBox1;
  QProgressBar* ProgressBar1;
  QLabel* Label3;         // the import's current step
  QPlainTextEdit* Memo1;  // notes and the result
  QPushButton* Button1;   // import
  QPushButton* Button2;   // cancel the import
  QPushButton* Button3;   // close
  QPushButton* Button4;   // help

 signals:
  // The module list has been read (or could not be).
  void Listed();
  // The import reports a step.
  void Progress(int percent, const QString& what);
  // An import has ended: orvella-cli's exit code (0 done, 3 cancelled; -1 when it crashed or
  // could not start).
  void ImportEnded(int exitCode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void FormCreate();
  void ListFinished();
  void ModuleSelected();
  void Button1Click();
  void Button2Click();
  void ImportOutput();
  void ImportFinished(int exitCode, QProcess::ExitStatus status);
  void ImportLine(const std::string& line);
  void UpdateButtons();
  void Note(const QString& text);

  QProcess* list_;
  QProcess* import_;
  std::vector<TSwordModule> modules_;
  std::string errorText_;  // the import's standard error not yet split into lines
  int versionNo_ = -1;     // the version being imported
  bool versionFreed_ = false;
  bool closeWhenEnded_ = false;
};

// A version's folder in one of the data folders holds a data set.
bool VersionHasDataSet(int versionNo);
