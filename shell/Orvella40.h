// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program: from the command line to the end of the message loop.

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class TApplication;
class TCDDriveForm1;
class TDic_Form1;
class TLinkForm1;
class TListMessageForm1;
class TLogoForm1;
class TMsgForm1;
class TNoteForm1;
class TOptions;
class TOrvella2Form1;
class TPBJustOne;
class TPictureForm1;
class TQtDialogs;
class TQtPrompts;
class TRangeForm1;

struct TStartOptions {
  // The program folder (`--program-dir DIR`); when absent, $ORVELLA_PROGRAM_DIR, else that of an
  // installed program or of the binary (docs/platform-values.md).
  std::optional<std::string> ProgramDir;
  // Tests: the folder of the program file (a made-up installation's <prefix>/bin); when absent,
  // the running binary's.
  std::optional<std::string> ProgramFileDir;
  // Tests: the read-only-media answer, and whether the program installs its own prompts (message
  // boxes, the drive dialog and the message dialogs) or keeps those a test installed.
  std::optional<bool> RunningFromCd;
  bool InstallPrompts = true;
};

struct TParsedArguments {
  TStartOptions Options;
  bool Help = false;
  std::string Error;  // not empty: the command line is wrong
};

// The arguments after the program's name (Qt has taken its own out): `--program-dir DIR`,
// `--program-dir=DIR`, `--help`.
TParsedArguments ParseStartArguments(const std::vector<std::string>& arguments);
std::string StartUsage();

// The generator of the random-verse command, seeded from the clock at program start.
std::mt19937& RandomGenerator();

// The program's windows, created in a fixed order; the first is the main window. Destroyed in the
// reverse order, the main window last (it frees the opened versions), then the settings.
class TOrvellaProgram {
 public:
  // Creates the settings, fills ProductInfo, seeds the random generator, sets the application's
  // title and help file and creates the windows; none is shown yet. Throws EFatalFileNotFound when
  // BibleStructure.txt is missing, and whatever else the main window's creation raises.
  explicit TOrvellaProgram(const TStartOptions& options);
  ~TOrvellaProgram();
  TOrvellaProgram(const TOrvellaProgram&) = delete;
  TOrvellaProgram& operator=(const TOrvellaProgram&) = delete;

  TOrvella2Form1* Orvella2Form1() const { return orvella2Form1_.get(); }
  TCDDriveForm1* CDDriveForm1() const { return cdDriveForm1_.get(); }
  TOptions* Options() const { return options_.get(); }
  TListMessageForm1* ListMessageForm1() const { return listMessageForm1_.get(); }
  TDic_Form1* Dic_Form1() const { return dicForm1_.get(); }
  TPictureForm1* PictureForm1() const { return pictureForm1_.get(); }
  TMsgForm1* MsgForm1() const { return msgForm1_.get(); }
  TRangeForm1* RangeForm1() const { return rangeForm1_.get(); }

 private:
  std::unique_ptr<TQtPrompts> prompts_;
  std::unique_ptr<TOrvella2Form1> orvella2Form1_;
  std::unique_ptr<TOptions> options_;
  std::unique_ptr<TLogoForm1> logoForm1_;
  std::unique_ptr<TRangeForm1> rangeForm1_;
  std::unique_ptr<TListMessageForm1> listMessageForm1_;
  std::unique_ptr<TDic_Form1> dicForm1_;
  std::unique_ptr<TPictureForm1> pictureForm1_;
  std::unique_ptr<TNoteForm1> noteForm1_;
  std::unique_ptr<TLinkForm1> linkForm1_;
  std::unique_ptr<TCDDriveForm1> cdDriveForm1_;
  std::unique_ptr<TMsgForm1> msgForm1_;
  std::unique_ptr<TQtDialogs> dialogs_;
};

// The running program's answer to a later start: the main window comes to the front. The
// single-instance name goes when the main window has closed.
void AnswerLaterStarts(TPBJustOne& justOne, TOrvella2Form1& mainForm);

// Parses the arguments, starts the program and runs it until the main window closes; SIGTERM,
// SIGINT, SIGHUP and the end of the desktop session close the main window as the Exit command
// does. When Orvella runs already in this desktop session, it is brought to the front and this
// start returns 0 at once. A start that cannot go on (BibleStructure.txt missing) shows its
// message and returns FatalExitCode; a wrong command line prints the usage and returns 2.
int RunOrvella(TApplication& app, const std::vector<std::string>& arguments);
