// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's audio controls (the speech button, its action F2, the position field and the
// progress label), the splash and new-version commands of the Help menu, and what the audio Bible
// asks of the main window.

#include "MainFormAudio.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MySpin.h"
#include "NewVersion.h"
#include "ProductInfo.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"

// The audio host is made first: SetSplash builds every audio Bible on it, so a splash handed over
// before this call would find none. Adding SpeakAction to the window lets its shortcut work
// anywhere in the main window.
void TOrvella2Form1::CreateAudioAndUpdateCheck() {
  audioHost_ = std::make_unique<TMainFormAudio>(*this);
  versionChecker_ = std::make_unique<TCheckForNewVersion>(ProductInfo().DownloadFileAddress);

  connect(ToolButton20, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton20Click);
  addAction(SpeakAction);
  connect(SpeakAction, &QAction::triggered, this, &TOrvella2Form1::SpeakActionExecute);
  MySpinEdit1->installEventFilter(this);
  connect(MySpinEdit1, &TMySpinEdit::OnChange, this,
          [this] { MySpinEdit1Change(MySpinEdit1->Value()); });
  connect(Logo1, &QAction::triggered, this, &TOrvella2Form1::Logo1Click);
  connect(CheckNew1, &QAction::triggered, this, &TOrvella2Form1::CheckNew1Click);
}

// Detaches the old splash before the audio Bible is dropped, so it never keeps a pointer to a
// freed player. The path of the outgoing audio Bible is kept in AudioPath and given to the next
// one. A null splash leaves no audio Bible.
void TOrvella2Form1::SetSplash(TLogoForm1* splash) {
  if (companions_.LogoForm1 != nullptr) {
    companions_.LogoForm1->SetAudioBible(nullptr);
    companions_.LogoForm1->SetOptions(nullptr);
  }
  if (audioBible_) {
    audioBible_->StopPlayback();
    AudioPath = audioBible_->AudioPath;
    audioBible_.reset();
  }
  if (splash == nullptr) return;
  audioBible_ = std::make_unique<TAudioBible>(*audioHost_, *splash);
  audioBible_->AudioPath = AudioPath;
  audioBible_->AuthoringMode = AudioFix;
  audioBible_->SiteAddress = Settings().ReadString(MainSection, "AudioSite", AudioSiteAddress());
  splash->SetAudioBible(audioBible_.get());
}

void TOrvella2Form1::ToolButton20Click() {
  if (!audioBible_) return;
  // Any playback stops first, so pressing the button again restarts at the current verse rather
  // than playing over the old sound.
  audioBible_->StopPlayback();
  if (ToolButton20->isChecked())
    audioBible_->PlayCurrentVerse();
  else
    audioBible_->SpeechReleased();
}

// QAbstractButton::toggle emits toggled but not clicked, so the click handler is called by hand
// after it. A disabled button makes F2 do nothing.
void TOrvella2Form1::SpeakActionExecute() {
  if (!ToolButton20->isEnabled()) return;
  ToolButton20->toggle();
  ToolButton20Click();
}

void TOrvella2Form1::MySpinEdit1Change(int value) {
  if (audioBible_) audioBible_->PositionFieldChanged(value);
}

void TOrvella2Form1::Logo1Click() {
  if (companions_.LogoForm1 != nullptr) companions_.LogoForm1->exec();
}

void TOrvella2Form1::CheckNew1Click() {
  ::CheckNew1Click(*versionChecker_, ProductInfo().DownloadPageAddress);
}

bool TMainFormAudio::SpeechButtonDown() const {
  return form_.ToolButton20->isChecked();
}

void TMainFormAudio::SetSpeechButton(bool down) {
  // The blocker keeps the state the audio Bible sets from emitting the button's signals.
  const QSignalBlocker blocker(form_.ToolButton20);
  form_.ToolButton20->setChecked(down);
}

void TMainFormAudio::ShowProgress(const QString& text) {
  form_.Label2->setText(text);
  form_.Label2->setVisible(true);
}

void TMainFormAudio::HideProgress() {
  form_.Label2->setVisible(false);
}

void TMainFormAudio::ShowPosition(int64_t position) {
  form_.MySpinEdit1->FixValue(static_cast<int>(position));
}

// True paints the field's background pure green; false restores the application palette's base
// colour instead of the one last set.
void TMainFormAudio::SetPositionLime(bool lime) {
  QPalette colours = form_.MySpinEdit1->palette();
  colours.setColor(QPalette::Base,
                   lime ? QColor(0, 255, 0) : QApplication::palette().color(QPalette::Base));
  form_.MySpinEdit1->setPalette(colours);
}

std::vector<int> TMainFormAudio::ActiveVerseEnds() const {
  const TBibleForm1* form = form_.ActiveBibleForm();
  // With no Bible window open, the audio Bible gets an empty list.
  return form != nullptr ? form->VerseEnds : std::vector<int>();
}

int TMainFormAudio::ActiveVerseCount() const {
  const TBible* bible = form_.ActiveBible();
  // Zero when no Bible window is open.
  return bible != nullptr ? bible->VerseCount : 0;
}

void TMainFormAudio::GoToGlobalIndex(int standardIndex) {
  form_.GoToGlobalIndex(standardIndex);
}

std::optional<std::string> TMainFormAudio::ChooseRecording(const std::string& suggestedName,
                                                           const std::string& folder) {
  QFileDialog dialog(&form_);
  // A name typed that no file has yet is fetched under that name.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(QStringLiteral("Audio files (*.mp3)"));
  dialog.setDirectory(Utf8Text(folder));
  dialog.selectFile(Utf8Text(suggestedName));
  // A cancelled dialog, or one accepted with no file chosen, gives nullopt; otherwise the first
  // selected path, converted with QString::toStdString (UTF-8).
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}
