// SPDX-License-Identifier: GPL-2.0-or-later
#include "Skylet.h"

#include <iostream>

#include "Application.h"
#include "OnTopForm.h"
#include "QtText.h"
#include "Settings.h"
#include "Termination.h"

// Reads the arguments left to right and stops at the first error; a repeated --program-dir keeps
// the last folder given.
TSkyletArguments ParseSkyletArguments(const std::vector<std::string>& arguments) {
  TSkyletArguments parsed;
  const std::string option = "--program-dir";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      parsed.Help = true;
    } else if (a == "--minimized") {
      parsed.Minimized = true;
    } else if (a == option || a == option + "=") {
      if (a == option + "=" || i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.Error = option + " needs a folder";
        return parsed;
      }
      // The folder is the next argument, which is then skipped; an empty one is an error.
      parsed.ProgramDir = arguments[++i];
    } else if (a.rfind(option + "=", 0) == 0) {
      // The prefix "--program-dir=" has 14 characters, so "--program-dir=/x" gives "/x".
      parsed.ProgramDir = a.substr(option.size() + 1);
    } else {
      parsed.Error = "unknown argument: " + a;
      return parsed;
    }
  }
  return parsed;
}

std::string SkyletUsage() {
  return "usage: Skylet [--program-dir DIR] [--minimized]\n"
         "  --program-dir DIR  the folder of Skylet.ini and the help file; default\n"
         "                     $ORVELLA_PROGRAM_DIR, else the folder of the program\n"
         "  --minimized        wait minimised for a client's conversation (Orvella starts it so)\n";
}

int RunSkylet(TApplication& app, const std::vector<std::string>& arguments) {
  const TSkyletArguments parsed = ParseSkyletArguments(arguments);
  // Help is answered before the settings exist, so nothing is created or written.
  if (parsed.Help) {
    std::cout << SkyletUsage();
    return 0;
  }
  if (!parsed.Error.empty()) {
    std::cerr << "Skylet: " << parsed.Error << '\n' << SkyletUsage();
    return 2;
  }

  TSettingsOptions settings;
  settings.ProgramName = "Skylet";
  settings.ProgramDir = parsed.ProgramDir;
  // Skylet writes nothing but its placement, and a failure to write it is ignored.
  settings.RunningFromCd = false;
  // The settings come before the window, whose constructor reads its placement from them.
  CreateSettings(settings);
  app.SetTitle(QStringLiteral("Skylet"));
  app.SetHelpFile(ChooseHelpFile(Utf8Text(ProgramDir())));

  int status = 0;
  {
    // The window lives in this block, so it is destroyed before DestroySettings runs.
    TForm1 Form1;
    if (!Form1.RegisterServer()) {
      std::cerr << "Skylet: no other program can reach this one (no session bus, or another "
                   "Skylet serves there)\n";
      // Without the bus name a minimised start ends with 1; a normal start still shows the window,
      // without a server, and returns 0.
      if (parsed.Minimized) status = 1;
    }
    if (status == 0) {
      TTerminationWatcher watcher;
      QObject::connect(&watcher, &TTerminationWatcher::TerminationRequested, &Form1, [&Form1](int) {
        Form1.close();
        // A hidden window's close leaves the message loop running.
        QCoreApplication::quit();
      });
      // Queued, so the loop quits after the close handler that emits Terminate has returned.
      QObject::connect(&Form1, &TForm1::Terminate, &app, &QCoreApplication::quit,
                       Qt::QueuedConnection);
      if (parsed.Minimized)
        Form1.showMinimized();
      else
        Form1.show();
      app.exec();
      // Written after the loop, while the window and the settings still exist.
      Form1.WritePlacement();
    }
  }
  DestroySettings();
  return status;
}
