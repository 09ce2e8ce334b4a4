// SPDX-License-Identifier: GPL-2.0-or-later
#include "OnTopForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "Application.h"
#include "DdeServer.h"
#include "FontSpec.h"
#include "Help.h"
#include "MyCaptionForm.h"
#include "MyIniFile.h"
#include "QtText.h"
#include "Settings.h"

namespace {

constexpr const char* MainSection = "MainWindow";

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Read-only, yet with a caret that the keys move, as in any text the user reads.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The selection that "Restore" makes is meant to be seen while another program has the focus.
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  setPalette(colours);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelpTopic(HelpTopic);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  // Shown by a client's conversation while the user works in the client.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(360, 240);

  Memo1 = new TMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setPlainText(QStringLiteral("Memo1"));
  memoText_.SetText("Memo1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);

  // Orvella's texts (the caption, font names) arrive in the program's code page; the text of
  // the box in the code page of its font's character set (SetFontCharSet).
  DdeServerConv1 = new TDdeServerConv(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"),
                                      TCodePage::Windows1251, this);
  DdeServerConv1->setObjectName(QStringLiteral("DdeServerConv1"));
  const auto item = [this](const char* name, void (TForm1::*handler)(const std::string&)) {
    TDdeServerItem* added = DdeServerConv1->AddItem(QLatin1String(name));
    added->OnPokeData = [this, handler](const std::string& data) { (this->*handler)(data); };
    return added;
  };
  SetCaption = item("SetCaption", &TForm1::SetCaptionChange);
  SetFont = item("SetFont", &TForm1::SetFontChange);
  SetFontSize = item("SetFontSize", &TForm1::SetFontSizeChange);
  SetFontCharSet = item("SetFontCharSet", &TForm1::SetFontCharSetChange);
  SetText = item("SetText", &TForm1::SetTextChange);
  GoToPos = item("GoToPos", &TForm1::GoToPosChange);
  SetCaption->SetText(FromQString(QStringLiteral("Издание 1938 г."), TCodePage::Windows1251),
                      TCodePage::Windows1251);
  SetText->SetPokeCodePage(textCodePage_);
  DdeServerConv1->OnExecuteMacro = [this](const std::string& command) {
    DdeServerConv1ExecuteMacro(command);
  };
  connect(DdeServerConv1, &TDdeServerConv::Opened, this, &TForm1::DdeServerConv1Open);
  connect(DdeServerConv1, &TDdeServerConv::Closed, this, &TForm1::DdeServerConv1Close);

  ReadPlacement();
}

TForm1::~TForm1() {
  // No call may reach a window half gone.
  delete DdeServerConv1;
}

bool TForm1::RegisterServer(QDBusConnection connection) {
  return DdeServerConv1->Register(connection);
}

void TForm1::ReadPlacement() {
  // Without a stored place the window system chooses one.
  ReadFormPlacement(this, MainSection, {.CentreWithoutPlace = false});
}

void TForm1::WritePlacement() {
  try {
    WriteFormPlacement(this, MainSection);
  } catch (const std::exception&) {
    // The program is ending; there is nobody left to tell.
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  // Closing the window ends the program like any main window's close; the placement is written
  // after the message loop.
}

// --- The conversation ---

void TForm1::DdeServerConv1Open() {
  ReadPlacement();
  RestoreApplication();
}

void TForm1::DdeServerConv1Close() {
  // Orvella is the one client; a further one (a script's) never ends the viewer under it.
  if (DdeServerConv1->Conversations().isEmpty()) emit Terminate();
}

void TForm1::DdeServerConv1ExecuteMacro(const std::string& command) {
  for (int n = RestoreLineCount(command); n > 0; --n)
    Restore();
}

void TForm1::RestoreApplication() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
}

void TForm1::Restore() {
  RestoreApplication();
  const int start = memoText_.BoxPosition(LastPos);
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(std::min(start + 1, static_cast<int>(memoText_.BoxText().size())),
                     QTextCursor::KeepAnchor);
  Memo1->setTextCursor(cursor);
}

// --- Items ---

void TForm1::SetCaptionChange(const std::string& data) {
  setWindowTitle(ToQString(data, DdeServerConv1->CodePage()));
}

void TForm1::SetFontChange(const std::string& data) {
  QFont font = Memo1->font();
  font.setFamily(ToQString(data, DdeServerConv1->CodePage()));
  Memo1->setFont(font);
}

void TForm1::SetFontSizeChange(const std::string& data) {
  int size = 0;
  if (!ParseDecimal(data, size) || size < MinFontSize || size > MaxFontSize) return;
  QFont font = Memo1->font();
  font.setPointSize(size);
  Memo1->setFont(font);
}

void TForm1::SetFontCharSetChange(const std::string& data) {
  int charset = 0;
  if (!ParseDecimal(data, charset)) return;
  // Qt's fonts draw every script; the character set says how the letters of the next text read.
  textCodePage_ = CharsetCodePage(charset);
  SetText->SetPokeCodePage(textCodePage_);
}

void TForm1::SetTextChange(const std::string& data) {
  memoText_.SetText(data);
  Memo1->setPlainText(ToQString(memoText_.BoxText(), SetText->TextCodePage()));
}

void TForm1::GoToPosChange(const std::string& data) {
  int offset = 0;
  if (!ParseDecimal(data, offset)) return;
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(memoText_.BoxPosition(offset));
  Memo1->setTextCursor(cursor);
  LastPos = memoText_.Offset(Memo1->textCursor().position());
}
