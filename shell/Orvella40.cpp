// SPDX-License-Identifier: GPL-2.0-or-later
#include "Orvella40.h"

#include <QIcon>

#include <chrono>
#include <iostream>

#include "Application.h"
#include "CDDriveForm.h"
#include "CaptUtils.h"
#include "Dde.h"
#include "Dic_Form.h"
#include "LinkForm.h"
#include "ListMessageForm.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "MsgForm.h"
#include "NoteForm.h"
#include "OptionsForm.h"
#include "PBJustOne.h"
#include "PictureForm.h"
#include "ProductInfo.h"
#include "ProgramFolders.h"
#include "QtPrompts.h"
#include "QtText.h"
#include "RangeForm.h"
#include "Settings.h"
#include "Termination.h"

TParsedArguments ParseStartArguments(const std::vector<std::string>& arguments) {
  TParsedArguments parsed;
  const std::string option = "--program-dir";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      parsed.Help = true;
    } else if (a == option) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.Error = option + " needs a folder";
        return parsed;
      }
      parsed.Options.ProgramDir = arguments[++i];
    } else if (a.rfind(option + "=", 0) == 0) {
      if (a.size() == option.size() + 1) {
        parsed.Error = option + " needs a folder";
        return parsed;
      }
      parsed.Options.ProgramDir = a.substr(option.size() + 1);
    } else {
      parsed.Error = "unknown argument: " + a;
      return parsed;
    }
  }
  return parsed;
}

std::string StartUsage() {
  return "usage: Orvella [--program-dir DIR]\n"
         "  --program-dir DIR  the program folder (data sets, BibleStructure.txt, Orvella.ini);\n"
         "                     default $ORVELLA_PROGRAM_DIR, else the folder of the program;\n"
         "                     installed: <prefix>/share/orvella, the user's files in\n"
         "                     ~/.config/orvella and ~/.local/share/orvella\n";
}

std::mt19937& RandomGenerator() {
  static std::mt19937 generator;
  return generator;
}

TOrvellaProgram::TOrvellaProgram(const TStartOptions& options) {
  TSettingsOptions settings;
  settings.ProgramName = "Orvella";
  settings.ProgramDir = options.ProgramDir;
  settings.ProgramFileDir = options.ProgramFileDir;
  settings.RunningFromCd = options.RunningFromCd;
  // A second Orvella on the same user's files (another display or session bus) writes nothing.
  settings.LockUserFiles = true;
  CreateSettings(settings);
  ClearStaleTemporaryFiles();

  FillProductInfo();
  RandomGenerator().seed(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));

  if (TApplication* app = TApplication::Instance()) {
    app->SetTitle(QStringLiteral("Orvella 4.0"));
    app->SetHelpFile(QLatin1String(DefaultHelpFile));
    // Every window shows the program's icon, also where no desktop entry is installed.
    app->setWindowIcon(QIcon(QStringLiteral(":/org.kelvane.Orvella.svg")));
  }
  if (options.InstallPrompts) prompts_ = std::make_unique<TQtPrompts>();

  orvella2Form1_ = std::make_unique<TOrvella2Form1>();
  options_ = std::make_unique<TOptions>();
  logoForm1_ = std::make_unique<TLogoForm1>();
  rangeForm1_ = std::make_unique<TRangeForm1>();
  listMessageForm1_ = std::make_unique<TListMessageForm1>();
  dicForm1_ = std::make_unique<TDic_Form1>();
  pictureForm1_ = std::make_unique<TPictureForm1>();
  pictureForm1_->SetAutoSize(true);
  noteForm1_ = std::make_unique<TNoteForm1>();
  linkForm1_ = std::make_unique<TLinkForm1>();
  cdDriveForm1_ = std::make_unique<TCDDriveForm1>();
  msgForm1_ = std::make_unique<TMsgForm1>();

  if (prompts_) {
    prompts_->SetDriveForm(cdDriveForm1_.get());
    dialogs_ = std::make_unique<TQtDialogs>(*msgForm1_, *listMessageForm1_);
  }
  TCompanionWindows companions;
  companions.Options = options_.get();
  companions.LogoForm1 = logoForm1_.get();
  companions.RangeForm1 = rangeForm1_.get();
  companions.ListMessageForm1 = listMessageForm1_.get();
  companions.Dic_Form1 = dicForm1_.get();
  companions.PictureForm1 = pictureForm1_.get();
  companions.NoteForm1 = noteForm1_.get();
  companions.LinkForm1 = linkForm1_.get();
  companions.CDDriveForm1 = cdDriveForm1_.get();
  companions.MsgForm1 = msgForm1_.get();
  orvella2Form1_->SetCompanions(companions);
}

TOrvellaProgram::~TOrvellaProgram() {
  dialogs_.reset();
  if (prompts_) prompts_->SetDriveForm(nullptr);
  if (orvella2Form1_) orvella2Form1_->SetCompanions({});
  msgForm1_.reset();
  cdDriveForm1_.reset();
  linkForm1_.reset();
  noteForm1_.reset();
  pictureForm1_.reset();
  dicForm1_.reset();
  listMessageForm1_.reset();
  rangeForm1_.reset();
  logoForm1_.reset();
  options_.reset();
  orvella2Form1_.reset();
  prompts_.reset();
  // The texts of this run's language go with it.
  FreeMessageList();
  DestroySettings();
}

void AnswerLaterStarts(TPBJustOne& justOne, TOrvella2Form1& mainForm) {
  QObject::connect(&justOne, &TPBJustOne::ActivationRequested, &mainForm,
                   [&mainForm] { BringToFront(&mainForm); });
  // A start right after the close is a first one, though this program still frees its windows.
  QObject::connect(&mainForm, &TOrvella2Form1::Closed, &justOne, &TPBJustOne::Release);
}

int RunOrvella(TApplication& app, const std::vector<std::string>& arguments) {
  // Desktops match the windows to the installed desktop entry (its name and icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvane.Orvella"));
  const TParsedArguments parsed = ParseStartArguments(arguments);
  if (parsed.Help) {
    std::cout << StartUsage();
    return 0;
  }
  if (!parsed.Error.empty()) {
    std::cerr << "Orvella: " << parsed.Error << '\n' << StartUsage();
    return 2;
  }

  // One Orvella per desktop session: a second start brings the first to the front and ends.
  TPBJustOne PBJustOne1(ProgramDdeService());
  if (PBJustOne1.Outcome() == TPBJustOne::TOutcome::Second) {
    std::cerr << "Orvella: already running in this session; it was asked to come to the front\n";
    return 0;
  }

  // Watching from the first moment: a request to end that comes while a question of the start is
  // open must end the question and then the program.
  TTerminationWatcher watcher;
  bool ending = false;
  TOrvella2Form1* mainForm = nullptr;
  QObject::connect(&watcher, &TTerminationWatcher::TerminationRequested, &watcher, [&](int) {
    ending = true;
    watcher.EndModalDialogs();
    if (mainForm != nullptr) mainForm->close();
  });

  std::unique_ptr<TOrvellaProgram> program;
  try {
    program = std::make_unique<TOrvellaProgram>(parsed.Options);
  } catch (...) {
    // The message box needs the title, which the failed start may not have set yet.
    app.SetTitle(QStringLiteral("Orvella 4.0"));
    const int status = ExitAfterFatalMessage(ErrorText(std::current_exception()));
    DestroySettings();
    return status;
  }
  if (ending) return 0;

  mainForm = program->Orvella2Form1();
  AnswerLaterStarts(PBJustOne1, *mainForm);
  // exit, not quit: quit asks every window to close first, which a modal dialog may refuse.
  QObject::connect(
      mainForm, &TOrvella2Form1::Closed, &app, [] { QCoreApplication::exit(0); },
      Qt::QueuedConnection);
  mainForm->show();
  // Closed during its first showing (told to end while the start asked something): the loop
  // would never be told to stop, since nothing was running to hear it.
  const int status = mainForm->IsClosed() ? 0 : app.exec();
  program.reset();
  return status;
}
