// SPDX-License-Identifier: GPL-2.0-or-later
#include "AudioBar.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MySpin.h"
#include "Named.h"
#include "ProductInfo.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "ToolButtons.h"

// The position field and the progress label start hidden; SetAuthoringMode shows the field.
// Changes to the field reach the audio Bible only while one exists.
TAudioBar::TAudioBar(TOrvella2Form1& window, QWidget* strip, QAction* speakAction)
    : window_(window),
      ToolButton20(ToolButton(strip, "ToolButton20", "listen", true)),
      MySpinEdit1(Named(new TMySpinEdit(strip), "MySpinEdit1")),
      Label2(Named(new QLabel(strip), "Label2")),
      SpeakAction(speakAction) {
  MySpinEdit1->setToolTip(QStringLiteral("Позиция в звуковия запис"));
  MySpinEdit1->SetMinValue(0);
  MySpinEdit1->SetMaxValue(100000000);
  MySpinEdit1->SetIncrement(200);
  MySpinEdit1->setMinimumWidth(90);
  MySpinEdit1->setVisible(false);
  Label2->setVisible(false);

  connect(ToolButton20, &QToolButton::clicked, this, &TAudioBar::ToolButton20Click);
  connect(SpeakAction, &QAction::triggered, this, &TAudioBar::SpeakActionExecute);
  // The filter lets the field's keys reach eventFilter before the field handles them.
  MySpinEdit1->installEventFilter(this);
  connect(MySpinEdit1, &TMySpinEdit::OnChange, this, [this] {
    if (bible_) bible_->PositionFieldChanged(MySpinEdit1->Value());
  });
}

TAudioBar::~TAudioBar() = default;

QWidget* TAudioBar::SpeechButton() const {
  return ToolButton20;
}

QWidget* TAudioBar::PositionField() const {
  return MySpinEdit1;
}

QWidget* TAudioBar::ProgressLabel() const {
  return Label2;
}

// The old splash window is first detached from the audio Bible. The current audio Bible is
// stopped, and its AudioPath is kept in audioPath_, so the next audio Bible (or AudioPath() while
// none exists) carries it over. A null splash leaves no audio Bible. A new audio Bible takes the
// kept path, the authoring mode and the site address from the settings, with AudioSiteAddress() as
// the default.
void TAudioBar::SetSplash(TLogoForm1* splash) {
  if (splash_ != nullptr) {
    splash_->SetAudioBible(nullptr);
    splash_->SetOptions(nullptr);
  }
  if (bible_) {
    bible_->StopPlayback();
    audioPath_ = bible_->AudioPath;
    bible_.reset();
  }
  splash_ = splash;
  if (splash == nullptr) return;
  bible_ = std::make_unique<TAudioBible>(static_cast<TAudioHost&>(*this), *splash);
  bible_->AudioPath = audioPath_;
  bible_->AuthoringMode = authoringMode_;
  bible_->SiteAddress = Settings().ReadString(MainSection, "AudioSite", AudioSiteAddress());
  splash->SetAudioBible(bible_.get());
}

bool TAudioBar::SpeechOn() const {
  return ToolButton20->isChecked();
}

void TAudioBar::SetSpeechOn(bool on) {
  ToolButton20->setChecked(on);
}

// While an audio Bible exists, its AudioPath is the current one.
std::string TAudioBar::AudioPath() const {
  return bible_ ? bible_->AudioPath : audioPath_;
}

void TAudioBar::SetAudioPath(const std::string& path) {
  audioPath_ = path;
}

void TAudioBar::SetAuthoringMode(bool on) {
  authoringMode_ = on;
  MySpinEdit1->setVisible(on);
  if (bible_) bible_->AuthoringMode = on;
}

void TAudioBar::SetAvailable(bool available) {
  ToolButton20->setEnabled(available);
}

void TAudioBar::StopPlayback() {
  if (bible_) bible_->StopPlayback();
}

void TAudioBar::PlayCurrentVerse() {
  if (bible_) bible_->PlayCurrentVerse();
}

void TAudioBar::FocusPosition() {
  if (MySpinEdit1->isVisible()) MySpinEdit1->setFocus(Qt::OtherFocusReason);
}

void TAudioBar::SaveModifiedMarks() {
  if (bible_) bible_->SaveModifiedMarks();
}

// Returns true, and so swallows the key, only when the audio Bible handles it; any other key
// reaches the field as usual.
bool TAudioBar::eventFilter(QObject* watched, QEvent* event) {
  // The position field's keys step through the marks while recordings are being marked.
  return watched == MySpinEdit1 && event->type() == QEvent::KeyPress && bible_ &&
         bible_->PositionFieldKey(static_cast<QKeyEvent*>(event)->key());
}

// clicked comes after the toggle, so isChecked is already the new state. Playback always stops
// first. Then a button that is down plays the current verse, and a button that is up tells the
// audio Bible it was released.
void TAudioBar::ToolButton20Click() {
  if (!bible_) return;
  bible_->StopPlayback();
  if (ToolButton20->isChecked())
    bible_->PlayCurrentVerse();
  else
    bible_->SpeechReleased();
}

// toggle() does not emit clicked, so the action runs the click handler itself. A disabled button
// ignores the action.
void TAudioBar::SpeakActionExecute() {
  if (!ToolButton20->isEnabled()) return;
  ToolButton20->toggle();
  ToolButton20Click();
}

bool TAudioBar::SpeechButtonDown() const {
  return ToolButton20->isChecked();
}

void TAudioBar::SetSpeechButton(bool down) {
  // The blocker keeps the button from emitting signals, such as toggled, for a state the audio
  // Bible set itself.
  const QSignalBlocker blocker(ToolButton20);
  ToolButton20->setChecked(down);
}

void TAudioBar::ShowProgress(const QString& text) {
  Label2->setText(text);
  Label2->setVisible(true);
}

void TAudioBar::HideProgress() {
  Label2->setVisible(false);
}

void TAudioBar::ShowPosition(int64_t position) {
  // The position is narrowed to int for the field.
  MySpinEdit1->FixValue(static_cast<int>(position));
}

void TAudioBar::SetPositionLime(bool lime) {
  QPalette colours = MySpinEdit1->palette();
  // Lime is pure green. Otherwise the application palette's base colour returns. The field's other
  // palette colours are left as they are.
  colours.setColor(QPalette::Base,
                   lime ? QColor(0, 255, 0) : QApplication::palette().color(QPalette::Base));
  MySpinEdit1->setPalette(colours);
}

// Empty when no Bible window is active, as ActiveVerseCount gives 0.
std::vector<int> TAudioBar::ActiveVerseEnds() const {
  const TBibleForm1* form = window_.ActiveBibleForm();
  return form != nullptr ? form->VerseEnds : std::vector<int>();
}

int TAudioBar::ActiveVerseCount() const {
  const TBible* bible = window_.ActiveBible();
  return bible != nullptr ? bible->VerseCount : 0;
}

void TAudioBar::GoToGlobalIndex(int standardIndex) {
  window_.GoToGlobalIndex(standardIndex);
}

std::optional<std::string> TAudioBar::ChooseRecording(const std::string& suggestedName,
                                                      const std::string& folder) {
  QFileDialog dialog(&window_);
  // A name typed that no file has yet is fetched under that name.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(QStringLiteral("Audio files (*.mp3)"));
  dialog.setDirectory(Utf8Text(folder));
  dialog.selectFile(Utf8Text(suggestedName));
  // Cancelling, or accepting with no selection, gives nothing; otherwise the first selected path
  // is returned as UTF-8.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}
