// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program's application object. It keeps the title that every message box carries as its
// caption and the help file, and it is the standard error box: an error that escapes an event
// handler is shown and the program goes on with the next event.

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The running application object; null when none exists or it is a plain QApplication.
  static TApplication* Instance();

  // Kept apart from QGuiApplication::applicationDisplayName, which the window system would append
  // to every window caption.
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // The help set the help commands open: a folder of HTML pages (engine/HelpPages.h).
  const QString& HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& helpFile) { helpFile_ = helpFile; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QString title_;
  QString helpFile_;
};

// The title of the running application, "" without a TApplication.
QString ApplicationTitle();

// Brings the program to the front: `window` is shown normally when minimised and raised, then
// the dialog the user was answering there (the active modal window), if any, is restored or made
// the active window. A desktop that refuses to hand the focus over may only mark the window.
void BringToFront(QWidget* window);

// The help file name before the program folder is known, and the rule applied at the main
// window's first showing: ORVELLA22.HLP in the program folder when it exists, else ORVELLA22sh.HLP
// there (not checked further).
inline constexpr const char* DefaultHelpFile = "ORVELLA22.HLP";
QString ChooseHelpFile(const QString& programDir);

// The program's version for people: the build's four-part file version ("4.0.0.0") cut by
// CutVersionText to "4.0.0"; "X.X.X" when the build has none.
QString VersionText();
// Deletes the 4th and 5th characters of a file version, so that "4.3.0.0" reads "4.3.0" and
// "2.0.0.13" reads "2.0.13". A text shorter than four characters stays as it is.
QString CutVersionText(const QString& fileVersion);
