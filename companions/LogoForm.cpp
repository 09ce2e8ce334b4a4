// SPDX-License-Identifier: GPL-2.0-or-later
#include "LogoForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

#include "Application.h"
#include "MediaPlayer.h"
#include "MyCaptionForm.h"
#include "MyCheckBox.h"
#include "Named.h"
#include "OptionsForm.h"
#include "Settings.h"
#include "SplashAudio.h"

namespace {

constexpr int BorderWidth = 5;
constexpr int LetterHeight = 32;  // the corner letters

// Each corner letter is a label in Tahoma at LetterHeight, aligned into its corner of the grid
// cell.
QLabel* Letter(QWidget* parent, const char* name, char16_t letter, Qt::Alignment alignment) {
  auto* label = Named(new QLabel(QString(QChar(letter)), parent), name);
  label->setFont(DesignedFont(QStringLiteral("Tahoma"), LetterHeight));
  label->setAlignment(alignment);
  return label;
}

}  // namespace

// A frameless, always-on-top window of fixed size. Its palette gives yellow text on a blue
// background, and autofill is needed for that background to be painted.
TLogoForm1::TLogoForm1(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("LogoForm1"));
  setWindowTitle(QStringLiteral("Орвела"));
  setFixedSize(380, 250);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0, 0, 255));
  colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
  colours.setColor(QPalette::ButtonText, QColor(255, 255, 0));
  setPalette(colours);
  setAutoFillBackground(true);

  Label1 = Named(new QLabel(QStringLiteral("Орвела"), this), "Label1");
  QFont name = DesignedFont(QStringLiteral("Verdana"), 52);
  name.setBold(true);
  Label1->setFont(name);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = Named(new QLabel(QStringLiteral("версия"), this), "Label2");
  Label100 = Named(new QLabel(VersionText(), this), "Label100");
  for (QLabel* label : {Label2, Label100})
    label->setFont(DesignedFont(QStringLiteral("Verdana"), 16));
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label100->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label3 = Letter(this, "Label3", u'\u0391', Qt::AlignLeft | Qt::AlignTop);
  Label4 = Letter(this, "Label4", u'\u03A9', Qt::AlignRight | Qt::AlignTop);
  Label5 = Letter(this, "Label5", u'\u05EA', Qt::AlignLeft | Qt::AlignBottom);
  Label6 = Letter(this, "Label6", u'\u05D0', Qt::AlignRight | Qt::AlignBottom);
  MyCheckBox1 = Named(new TMyCheckBox(QStringLiteral("Скрий при старт"), this), "MyCheckBox1");
  // The check box's label gets the same palette, so its text is yellow on blue like the rest.
  MyCheckBox1->Label()->setPalette(colours);
  connect(MyCheckBox1, &TMyCheckBox::clicked, this, &TLogoForm1::MyCheckBox1Click);

  // Row 0 holds the top letters in columns 0 and 3. The name spans row 1, the version pair sits in
  // the middle columns of row 2, the bottom letters are in row 3 and the check box in row 4.
  // Stretching columns 1 and 2 and row 1 pushes the letters into the corners.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(BorderWidth + 6, BorderWidth, BorderWidth + 6, BorderWidth);
  layout->addWidget(Label3, 0, 0);
  layout->addWidget(Label4, 0, 3);
  layout->addWidget(Label1, 1, 0, 1, 4);
  layout->addWidget(Label2, 2, 1);
  layout->addWidget(Label100, 2, 2);
  layout->addWidget(Label5, 3, 0);
  layout->addWidget(Label6, 3, 3);
  layout->addWidget(MyCheckBox1, 4, 0, 1, 4, Qt::AlignHCenter);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(1, 1);

  MediaPlayer1 = new TQtMediaPlayer(this);
  MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
  Timer1 = Named(new QTimer(this), "Timer1");
  // Single-shot at 5 ms. It is only set up here and is not started by this class.
  Timer1->setInterval(5);
  Timer1->setSingleShot(true);
}

// The notify handler captures this, so it is cleared before the window goes away.
TLogoForm1::~TLogoForm1() {
  MediaPlayer1->OnNotify = nullptr;
}

TMediaPlayer& TLogoForm1::Player() const {
  return *MediaPlayer1;
}

// A show caused by the window system, such as restoring from minimised, does not replay the sound.
void TLogoForm1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TLogoForm1::FormShow() {
  CentreOnScreen(this);
  if (options_ != nullptr) {
    const QSignalBlocker blocker(MyCheckBox1);
    // The box means "hide at start", so it shows the opposite of OptShowAbout. The blocker keeps
    // its signals quiet while it is set.
    MyCheckBox1->setChecked(!options_->GetOption(OptShowAbout));
  }
  // The audio Bible may be playing: its recording goes on.
  if (MediaPlayer1->Mode() == TPlayerMode::Playing) return;
  // If the sound cannot be opened, the window stays up silently until a key or a click closes it.
  if (!MediaPlayer1->Open(ProgramDir() + "Beg1.wav")) return;
  // While the speech button is down, the end of the sound is handed to the audio Bible instead of
  // closing this window.
  if (audio_ != nullptr && audio_->SpeechButtonDown())
    MediaPlayer1->OnNotify = [this] { audio_->PlaybackEnded(); };
  else
    MediaPlayer1->OnNotify = [this] { MediaPlayer1Notify(); };
  MediaPlayer1->Play(0, std::nullopt);
}

void TLogoForm1::MediaPlayer1Notify() {
  // Stop and Close run only on a player that has something open.
  if (MediaPlayer1->Mode() != TPlayerMode::NotOpen) {
    MediaPlayer1->Stop();
    MediaPlayer1->Close();
  }
  close();
}

// Every key is accepted here and ends the sound and the window.
void TLogoForm1::keyPressEvent(QKeyEvent* event) {
  event->accept();
  MediaPlayer1Notify();
}

// A click closes the window but leaves the player as it is.
void TLogoForm1::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  close();
}

void TLogoForm1::MyCheckBox1Click() {
  // A checked box means hide, so the option is stored inverted.
  if (options_ != nullptr) options_->SetOption(OptShowAbout, !MyCheckBox1->isChecked());
}
