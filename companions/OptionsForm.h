// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The options dialog: the user's display and behaviour choices. Its controls show the options and
// keep the program-wide ProgramOptions (OptionValues.h) up to date, where the rest of the program
// reads option n by number (GetOption). Most choices take effect at once, while the dialog is
// open; the colours and "Allow charset" only on OK.

#include <QColor>
#include <QTabWidget>

#include <array>

#include "CaptUtils.h"
#include "FontSpec.h"
#include "MyCaptionForm.h"
#include "OptionValues.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TBible;
class TMyCheckBox;
class TMyRadioGroup;
class TTabSheet;

// What the options act on: the main window. It outlives the dialog.
class TOptionsHost : public TLanguageTarget {
 public:
  // The toolbar buttons that mirror options 0 (clipboard watching), 10 (footnotes) and 11
  // (automatic minimising).
  virtual void SetClipboardButton(bool down) = 0;
  virtual void SetFootnotesButton(bool down) = 0;
  virtual void SetAutoMinButton(bool down) = 0;
  // The control panel at the right edge (the window mirrored) or at the left edge.
  virtual void SetPanelMirrored(bool mirrored) = 0;
  // The Bible windows show their text again (verse line options, colours).
  virtual void RedisplayText() = 0;
  // The found verses are listed again (excerpts on or off).
  virtual void ShowFoundVersesAgain() = 0;
  // Hints of the main, dictionary and notebook windows on or off.
  virtual void ShowHints(bool show) = 0;
  // The fonts changed: DifferentFonts, or the font chosen in the dialog (ChosenFont).
  virtual void FontsChanged() = 0;
  // The version of the active Bible window; null when none is open.
  virtual TBible* ActiveBible() const = 0;
};

// The tab bar of the dialog's pages: each caption at its tab's left edge, the active tab marked
// by a band along its bottom edge.
class TOptionsPageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit TOptionsPageControl(QWidget* parent = nullptr);
};

class TOptions : public TMyCaptionForm1 {
  Q_OBJECT

 public:
  explicit TOptions(QWidget* parent = nullptr);

  // The window the options act on; must be set before LoadOptions. Not owned.
  void SetHost(TOptionsHost* host) { host_ = host; }

  // Option n as the dialog's controls hold it; any other n is false.
  bool GetOption(int n) const;
  // Sets the control of option n; option 2 also switches the Bulgarian keyboard layout and
  // option 11 the main window's automatic-minimising button.
  void SetOption(int n, bool value);
  // 0: the control panel at the right edge, 1 at the left edge.
  int PanelAlign() const;
  int Language() const;
  TOptionValues Values() const;

  // Reads the options from the settings, then loads the chosen interface language.
  void LoadOptions();
  // Writes every option key except "CheckClipboard".
  void SaveOptions();
  // The dialog, modal.
  void ShowOptionsDialog();

  // The font last chosen in the font dialog (or shown from the active version).
  const TFontSpec& ChosenFont() const { return chosenFont_; }

  // Components.
  TOptionsPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  QGroupBox* GroupBox2 = nullptr;   // what verse lines begin with
  QCheckBox* CheckBox1 = nullptr;   // book name
  QCheckBox* CheckBox2 = nullptr;   // abbreviated
  QCheckBox* CheckBox3 = nullptr;   // chapter number
  QCheckBox* CheckBox4 = nullptr;   // verse number
  QCheckBox* CheckBox10 = nullptr;  // footnotes
  QCheckBox* CheckBox12 = nullptr;  // excerpts of found verses
  QCheckBox* CheckBox5 = nullptr;   // hints
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;   // interface language
  QGroupBox* GroupBox3 = nullptr;   // font
  QLabel* Label2 = nullptr;         // font name and size
  QPushButton* Button4 = nullptr;   // change font
  QCheckBox* CheckBox7 = nullptr;   // one font for all windows
  QCheckBox* CheckBox13 = nullptr;  // "Allow charset"
  QGroupBox* GroupBox4 = nullptr;   // colours
  QPushButton* Button5 = nullptr;
  QFrame* Panel1 = nullptr;  // current verse
  QPushButton* Button6 = nullptr;
  QFrame* Panel2 = nullptr;  // found word
  QPushButton* Button7 = nullptr;
  QFrame* Panel3 = nullptr;              // footnotes
  QCheckBox* CheckBox6 = nullptr;        // clipboard watching
  QGroupBox* GroupBox1 = nullptr;        // keyboard
  QCheckBox* CheckBox9 = nullptr;        // automatic keyboard
  TMyRadioGroup* RadioGroup2 = nullptr;  // Bulgarian layout
  TMyRadioGroup* RadioGroup1 = nullptr;  // control panel side
  QCheckBox* CheckBox8 = nullptr;        // splash window with its sound
  QCheckBox* CheckBox11 = nullptr;       // automatic minimising
  TMyCheckBox* MyCheckBox1 = nullptr;    // update check at start
  QPushButton* Button2 = nullptr;        // OK
  QPushButton* Button1 = nullptr;        // Cancel
  QPushButton* Button3 = nullptr;        // Help

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreatePages();
  QWidget* CreateDisplayPage();
  QWidget* CreateBehaviourPage();
  // The control holding option n; null for option 8 and numbers out of range.
  QCheckBox* OptionBox(int n) const;

  // Handlers.
  void FormShow();
  void CheckBox3Click();
  void CheckBox5Click();
  void CheckBox7Click();
  void CheckBox11Click();
  void CheckBox12Click();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioGroup3Click();
  void Button3Click();
  void Button4Click();
  void ChooseColor(QFrame* panel);

  void ShowFontName();
  // ProgramOptions := the controls' state.
  void StoreOptions();

  TOptionsHost* host_ = nullptr;
  TFontSpec chosenFont_;
  QMetaObject::Connection checkBox12Handler_;
  QMetaObject::Connection checkBox7Handler_;
};

// A colour 0x00BBGGRR as Qt's colour and back.
QColor ColorFromBgr(uint32_t bgr);
uint32_t BgrFromColor(const QColor& color);
// A panel's colour.
QColor PanelColor(const QFrame* panel);
