// SPDX-License-Identifier: GPL-2.0-or-later
#include "OptionsForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

#include "BibleUnit.h"
#include "Help.h"
#include "Languages.h"
#include "MyCheckBox.h"
#include "MyRadioGroup.h"
#include "Named.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "TabSheet.h"

namespace {

// Returns the box through Named, so the caller gets it back already named; the box belongs to
// `parent` through Qt's parent ownership.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QCheckBox(caption, parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QPushButton(caption, parent), name);
}

// Auto-fill paints the background from the palette's Window role, which is what SetPanelColor
// changes. Without it a new colour would never show. The minimum size keeps an empty panel visible
// in its grid row.
QFrame* ColorPanel(QWidget* parent, const char* name) {
  auto* panel = Named(new QFrame(parent), name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAutoFillBackground(true);
  panel->setMinimumSize(40, 20);
  return panel;
}

// The panel itself keeps the chosen colour in its palette; PanelColor reads the same Window role
// back when the dialog is accepted.
void SetPanelColor(QFrame* panel, const QColor& color) {
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, color);
  panel->setPalette(palette);
}

// Tab bar that lets the style draw only the tab shapes and paints the captions itself. It adds a
// highlight bar across the bottom edge of the current tab.
class TOptionsTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab option;
      initStyleOption(&option, i);
      // The text is cleared so the style draws the shape alone; the caption is drawn below with
      // the window text colour, whatever the tab's state.
      option.text.clear();
      painter.drawControl(QStyle::CE_TabBarTabShape, option);
      const QRect tab = tabRect(i);
      // The bar runs from 2 px inside each side of the tab, from 4 px above its bottom edge to 4
      // px below it.
      if (i == currentIndex())
        painter.fillRect(QRect(QPoint(tab.left() + 2, tab.bottom() - 4),
                               QPoint(tab.right() - 2, tab.bottom() + 4)),
                         palette().brush(QPalette::Highlight));
      painter.setPen(palette().color(QPalette::WindowText));
      // The text starts at the tab's left edge with its baseline 2 px plus the ascent below the
      // top. Horizontal spacing comes only from the spaces padding the captions in CreatePages.
      painter.drawText(QPoint(tab.left(), tab.top() + 2 + metrics.ascent()), tabText(i));
    }
  }
};

// The chosen face, size and style; the character set and colour stay the caller's.
void TakeFont(const QFont& font, TFontSpec& spec) {
  spec.Name = Utf8String(font.family());
  // pointSize() is -1 for a font sized in pixels; the old size is then kept.
  spec.Size = font.pointSize() > 0 ? font.pointSize() : spec.Size;
  // Each style flag is set from the matching font attribute, and the result replaces the old
  // style. A bold italic font gives fsBold | fsItalic.
  spec.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
               (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}

}  // namespace

// The low byte is red, the next green, the third blue, and the top byte is ignored. For example,
// 0x563412 gives red 0x12, green 0x34, blue 0x56.
QColor ColorFromBgr(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// The inverse of ColorFromBgr; alpha is dropped. QColor(0x12, 0x34, 0x56) gives 0x563412.
uint32_t BgrFromColor(const QColor& color) {
  return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
         (static_cast<uint32_t>(color.blue()) << 16);
}

QColor PanelColor(const QFrame* panel) {
  return panel->palette().color(QPalette::Window);
}

TOptionsPageControl::TOptionsPageControl(QWidget* parent) : QTabWidget(parent) {
  // The custom bar is installed before any tab exists; CreatePages adds the tabs afterwards.
  setTabBar(new TOptionsTabBar(this));
}

TOptions::TOptions(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("Options"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  // The pages come first: every connection below refers to their widgets.
  CreatePages();

  Button2 = Button(this, "Button2", QStringLiteral("ДА"));
  // The default button: Enter accepts the dialog.
  Button2->setDefault(true);
  Button1 = Button(this, "Button1", QStringLiteral("Отказ"));
  Button3 = Button(this, "Button3", QStringLiteral("&Помощ"));
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TOptions::Button3Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  // The program-wide options follow every change first, so that whatever the handlers below set
  // off reads the new state.
  for (int n = 0; n < OptionCount; ++n)
    if (QCheckBox* box = OptionBox(n))
      connect(box, &QCheckBox::toggled, this, &TOptions::StoreOptions);
  connect(RadioGroup1, &TMyRadioGroup::OnClick, this, &TOptions::StoreOptions);
  connect(RadioGroup2, &TMyRadioGroup::OnClick, this, &TOptions::StoreOptions);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TOptions::StoreOptions);

  // The handlers that run whenever the state changes, also when the program sets it, as the
  // mirrors of the options on the main window expect. CheckBox12's is attached by LoadOptions,
  // CheckBox7's only while the dialog is open.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox10})
    connect(box, &QCheckBox::toggled, this, &TOptions::CheckBox3Click);
  connect(CheckBox5, &QCheckBox::toggled, this, &TOptions::CheckBox5Click);
  for (QCheckBox* box : {CheckBox11, static_cast<QCheckBox*>(MyCheckBox1)})
    connect(box, &QCheckBox::toggled, this, &TOptions::CheckBox11Click);
  connect(RadioGroup1, &TMyRadioGroup::OnClick, this, &TOptions::RadioGroup1Click);
  connect(RadioGroup2, &TMyRadioGroup::OnClick, this, &TOptions::RadioGroup2Click);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TOptions::RadioGroup3Click);
  connect(Button4, &QPushButton::clicked, this, &TOptions::Button4Click);
  connect(Button5, &QPushButton::clicked, this, [this] { ChooseColor(Panel1); });
  connect(Button6, &QPushButton::clicked, this, [this] { ChooseColor(Panel2); });
  connect(Button7, &QPushButton::clicked, this, [this] { ChooseColor(Panel3); });

  // The defaults are set with all handlers attached. A box whose state changes fires StoreOptions
  // and its handler, but CheckBox3Click returns while the dialog is hidden.
  const TOptionValues defaults = DefaultOptionValues();
  for (int n = 0; n < OptionCount; ++n)
    if (QCheckBox* box = OptionBox(n)) box->setChecked(defaults.Options[static_cast<size_t>(n)]);
  RadioGroup1->SetItemIndex(defaults.PanelAlign);
  RadioGroup2->SetItemIndex(0);
  ComboBox1->setCurrentIndex(0);
  // Stored explicitly because a box already at its default fires nothing, and setting a radio
  // group's item raises no click.
  StoreOptions();
}

void TOptions::CreatePages() {
  PageControl1 = Named(new TOptionsPageControl(this), "PageControl1");
  TabSheet1 = Named(new TTabSheet(PageControl1), "TabSheet1");
  TabSheet2 = Named(new TTabSheet(PageControl1), "TabSheet2");
  // Tab index 0 is the display page and 1 the behaviour page; Button3Click picks the help topic by
  // this index.
  PageControl1->addTab(TabSheet1, QStringLiteral("   Изглед   "));
  PageControl1->addTab(TabSheet2, QStringLiteral("   Поведение   "));
  CreateDisplayPage();
  CreateBehaviourPage();
}

QWidget* TOptions::CreateDisplayPage() {
  QWidget* page = TabSheet1;
  GroupBox2 = Named(new QGroupBox(QStringLiteral("Всеки стих започва с"), page), "GroupBox2");
  CheckBox1 = CheckBox(GroupBox2, "CheckBox1", QStringLiteral("Заглавието на книгата"));
  CheckBox2 = CheckBox(GroupBox2, "CheckBox2", QStringLiteral("в съкращение"));
  CheckBox3 = CheckBox(GroupBox2, "CheckBox3", QStringLiteral("Номерът на главата"));
  CheckBox4 = CheckBox(GroupBox2, "CheckBox4", QStringLiteral("Номерът на стиха"));
  auto* verseLines = new QGridLayout(GroupBox2);
  verseLines->addWidget(CheckBox1, 0, 0);
  verseLines->addWidget(CheckBox2, 0, 1);
  verseLines->addWidget(CheckBox3, 1, 0);
  verseLines->addWidget(CheckBox4, 2, 0);

  CheckBox10 = CheckBox(page, "CheckBox10", QStringLiteral("Бележките под линия"));
  CheckBox12 = CheckBox(page, "CheckBox12", QStringLiteral("Откъси от стиховете"));
  CheckBox5 = CheckBox(page, "CheckBox5", QStringLiteral("Подсказващи надписи"));

  Label1 = Named(new QLabel(QStringLiteral("Език на програмата"), page), "Label1");
  ComboBox1 = Named(new QComboBox(page), "ComboBox1");
  // Items follow LanguageNames in order, so the current index is the language number that
  // Language() returns and LoadOptions restores.
  for (const char* name : LanguageNames)
    ComboBox1->addItem(QLatin1String(name));
  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(Label1);
  languageRow->addWidget(ComboBox1, 1);

  GroupBox3 = Named(new QGroupBox(QStringLiteral("Шрифт"), page), "GroupBox3");
  Label2 = Named(new QLabel(GroupBox3), "Label2");
  Button4 = Button(GroupBox3, "Button4", QStringLiteral("Смени"));
  // CheckBox7 and CheckBox13 have no option number in OptionBox. ShowOptionsDialog moves them to
  // and from DifferentFonts and AllowChaset.
  CheckBox7 = CheckBox(GroupBox3, "CheckBox7", QStringLiteral("За всички прозорци"));
  CheckBox13 = CheckBox(GroupBox3, "CheckBox13", QStringLiteral("Allow charset"));
  auto* fontLayout = new QGridLayout(GroupBox3);
  fontLayout->addWidget(Label2, 0, 0);
  fontLayout->addWidget(Button4, 0, 1);
  fontLayout->addWidget(CheckBox7, 1, 0, 1, 2);
  fontLayout->addWidget(CheckBox13, 2, 0, 1, 2);

  GroupBox4 = Named(new QGroupBox(QStringLiteral("Цветове"), page), "GroupBox4");
  Button5 = Button(GroupBox4, "Button5", QStringLiteral("Активен стих"));
  Panel1 = ColorPanel(GroupBox4, "Panel1");
  Button6 = Button(GroupBox4, "Button6", QStringLiteral("Търсена дума"));
  Panel2 = ColorPanel(GroupBox4, "Panel2");
  Button7 = Button(GroupBox4, "Button7", QStringLiteral("Забележки"));
  Panel3 = ColorPanel(GroupBox4, "Panel3");
  auto* colours = new QGridLayout(GroupBox4);
  int row = 0;
  // One row per colour: the button in column 0, its panel in column 1.
  for (auto [button, panel] : {std::pair{Button5, Panel1}, {Button6, Panel2}, {Button7, Panel3}}) {
    colours->addWidget(button, row, 0);
    colours->addWidget(panel, row, 1);
    ++row;
  }

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(GroupBox2);
  layout->addWidget(CheckBox10);
  layout->addWidget(CheckBox12);
  layout->addWidget(CheckBox5);
  layout->addLayout(languageRow);
  layout->addWidget(GroupBox3);
  layout->addWidget(GroupBox4);
  layout->addStretch();
  return page;
}

QWidget* TOptions::CreateBehaviourPage() {
  QWidget* page = TabSheet2;
  CheckBox6 = CheckBox(page, "CheckBox6", QStringLiteral("Следене за стих в Clipboard"));

  GroupBox1 = Named(new QGroupBox(QStringLiteral("Клавиатура"), page), "GroupBox1");
  CheckBox9 = CheckBox(GroupBox1, "CheckBox9", QStringLiteral("Самонастройване според езика"));
  RadioGroup2 = Named(new TMyRadioGroup(GroupBox1), "RadioGroup2");
  RadioGroup2->SetCaption(QStringLiteral("Българската подредба е: "));
  RadioGroup2->SetColumns(2);
  // Index 1, the phonetic layout, is what GetOption(OptFoneticCyr) reports as true.
  RadioGroup2->SetItems({QStringLiteral("според БДС"), QStringLiteral("фонетична")});
  RadioGroup2->setMinimumHeight(48);
  auto* keyboard = new QVBoxLayout(GroupBox1);
  keyboard->addWidget(CheckBox9);
  keyboard->addWidget(RadioGroup2);

  RadioGroup1 = Named(new TMyRadioGroup(page), "RadioGroup1");
  RadioGroup1->SetCaption(QStringLiteral("Панелът за управление"));
  RadioGroup1->SetColumns(2);
  RadioGroup1->SetItems({QStringLiteral("вдясно"), QStringLiteral("вляво")});
  RadioGroup1->setMinimumHeight(48);

  CheckBox8 = CheckBox(page, "CheckBox8", QStringLiteral("Музикален сигнал"));
  CheckBox11 = CheckBox(page, "CheckBox11", QStringLiteral("Автоматично минимизиране"));
  MyCheckBox1 = Named(new TMyCheckBox(page), "MyCheckBox1");
  MyCheckBox1->SetCaption(QStringLiteral("MyCheckBox1"));
  MyCheckBox1->setMinimumWidth(280);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(CheckBox6);
  layout->addWidget(GroupBox1);
  layout->addWidget(RadioGroup1);
  layout->addWidget(CheckBox8);
  layout->addWidget(CheckBox11);
  layout->addWidget(MyCheckBox1);
  layout->addStretch();
  return page;
}

// Maps an option number to its check box. Numbers without one, such as OptFoneticCyr (a radio
// group), give null, and the loops over 0..OptionCount skip them.
QCheckBox* TOptions::OptionBox(int n) const {
  switch (n) {
    case OptCheckClipboard:
      return CheckBox6;
    case OptAutoKeybd:
      return CheckBox9;
    case OptViewBN:
      return CheckBox1;
    case OptViewCN:
      return CheckBox3;
    case OptViewVN:
      return CheckBox4;
    case OptAbrev:
      return CheckBox2;
    case OptShowHint:
      return CheckBox5;
    case OptShowAbout:
      return CheckBox8;
    case OptShowFootnotes:
      return CheckBox10;
    case OptAutoMin:
      return CheckBox11;
    case OptTextFromVerse:
      return CheckBox12;
    case OptNewVCheck:
      return MyCheckBox1;
    default:
      return nullptr;
  }
}

bool TOptions::GetOption(int n) const {
  // The phonetic option lives in RadioGroup2, not in a box; an option without a box reads as
  // false.
  if (n == OptFoneticCyr) return RadioGroup2->ItemIndex() == 1;
  const QCheckBox* box = OptionBox(n);
  return box != nullptr && box->isChecked();
}

// The phonetic branch applies and stores the value itself, since setting the radio item raises no
// click that would do so.
void TOptions::SetOption(int n, bool value) {
  if (n == OptFoneticCyr) {
    RadioGroup2->SetItemIndex(value ? 1 : 0);
    TLanguage::SetFoneticCyr(value);
    StoreOptions();
    return;
  }
  QCheckBox* box = OptionBox(n);
  if (box == nullptr) return;
  // setChecked fires toggled, and with it StoreOptions and the box's handlers, only when the state
  // actually changes.
  box->setChecked(value);
  // Set explicitly because CheckBox11Click runs only on a change. A value equal to the box's state
  // would otherwise leave the main window's button as it was.
  if (n == OptAutoMin && host_ != nullptr) host_->SetAutoMinButton(value);
}

void TOptions::StoreOptions() {
  // ProgramOptions is replaced whole by a fresh snapshot of every box, both radio groups and the
  // language.
  ProgramOptions = Values();
}

int TOptions::PanelAlign() const {
  // Any other index, including -1 for no selection, counts as left.
  return RadioGroup1->ItemIndex() == PanelAlignRight ? PanelAlignRight : PanelAlignLeft;
}

int TOptions::Language() const {
  // No selection (-1) reads as language 0.
  return ComboBox1->currentIndex() > 0 ? ComboBox1->currentIndex() : 0;
}

TOptionValues TOptions::Values() const {
  TOptionValues values;
  for (int n = 0; n < OptionCount; ++n)
    values.Options[static_cast<size_t>(n)] = GetOption(n);
  values.PanelAlign = PanelAlign();
  values.Language = Language();
  return values;
}

void TOptions::LoadOptions() {
  const TOptionValues values = ReadOptionValues(Settings());
  for (const TOptionKey& key : OptionKeys) {
    // OptionKeys drives the order; each option is set through SetOption, so the boxes' handlers
    // run for the ones that change.
    SetOption(key.Number, values.Options[static_cast<size_t>(key.Number)]);
    if (host_ == nullptr) continue;
    // The main window's clipboard and footnotes buttons are set from the boxes even when a value
    // did not change.
    if (key.Number == OptCheckClipboard) host_->SetClipboardButton(GetOption(OptCheckClipboard));
    if (key.Number == OptShowFootnotes) host_->SetFootnotesButton(GetOption(OptShowFootnotes));
  }
  // Setting the item raises no click: the main window mirrors itself for it when it is shown.
  RadioGroup1->SetItemIndex(values.PanelAlign);
  {
    // Selecting the item is not choosing a language; the language is loaded just below.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(values.Language);
  }
  // Needed because the blocked combo box and the radio group raised nothing that would store the
  // options.
  StoreOptions();
  if (host_ != nullptr) LoadLanguage(Language(), *host_);
  // Attached only after the first load, so loading the saved value does not call
  // ShowFoundVersesAgain. The kept connection stops a second call from attaching it twice.
  if (!checkBox12Handler_)
    checkBox12Handler_ = connect(CheckBox12, &QCheckBox::toggled, this, &TOptions::CheckBox12Click);
}

void TOptions::SaveOptions() {
  // The writes go through a batch that is committed as a whole.
  TMyIniFile::TBatch batch(Settings());
  WriteOptionValues(Settings(), Values());
  batch.Commit();
}

void TOptions::ShowOptionsDialog() {
  {
    // Blocked so that loading the box's state does not run CheckBox7Click before its handler is
    // even attached.
    const QSignalBlocker blocker(CheckBox7);
    CheckBox7->setChecked(!DifferentFonts);
  }
  // CheckBox7's handler lives only while the dialog runs; it is disconnected after exec whatever
  // the outcome.
  checkBox7Handler_ = connect(CheckBox7, &QCheckBox::toggled, this, &TOptions::CheckBox7Click);
  // Without an active Bible the font chosen last stays in the label.
  if (const TBible* bible = host_ != nullptr ? host_->ActiveBible() : nullptr)
    chosenFont_ = bible->Font;
  ShowFontName();
  SetPanelColor(Panel1, ColorFromBgr(CurrentVerseColor));
  SetPanelColor(Panel2, ColorFromBgr(FoundWordColor));
  SetPanelColor(Panel3, ColorFromBgr(FootntColor));
  CheckBox13->setChecked(AllowChaset);

  // Only the colours and CheckBox13 wait for acceptance. The other options were already stored as
  // they changed and stay so after a cancel.
  if (exec() == QDialog::Accepted) {
    const uint32_t current = BgrFromColor(PanelColor(Panel1));
    const uint32_t found = BgrFromColor(PanelColor(Panel2));
    const uint32_t footnote = BgrFromColor(PanelColor(Panel3));
    // The comparison is made before the globals are overwritten; otherwise it would always be
    // false.
    const bool changed =
        current != CurrentVerseColor || found != FoundWordColor || footnote != FootntColor;
    CurrentVerseColor = current;
    FoundWordColor = found;
    FootntColor = footnote;
    AllowChaset = CheckBox13->isChecked();
    // The text was redrawn when the colour was chosen, before the colour counted.
    if (changed && host_ != nullptr) host_->RedisplayText();
  }
  disconnect(checkBox7Handler_);
}

void TOptions::showEvent(QShowEvent* event) {
  FormShow();
  TMyCaptionForm1::showEvent(event);
}

void TOptions::FormShow() {
  // The title is set again at every show, so it follows the current interface language.
  setWindowTitle(ProgramText(MessageText("Options")));
}

void TOptions::ShowFontName() {
  // The face name and point size, for example "Arial 12".
  Label2->setText(Utf8Text(chosenFont_.Name) + QLatin1Char(' ') +
                  QString::number(chosenFont_.Size));
}

// Shared by the display boxes. While the dialog is hidden (construction, LoadOptions) it does
// nothing, so loading options does not redraw the text.
void TOptions::CheckBox3Click() {
  if (!isVisible() || host_ == nullptr) return;
  host_->RedisplayText();
  host_->SetFootnotesButton(GetOption(OptShowFootnotes));
}

void TOptions::CheckBox5Click() {
  if (host_ != nullptr) host_->ShowHints(GetOption(OptShowHint));
}

void TOptions::CheckBox7Click() {
  // The box means one font for all windows, so DifferentFonts holds its opposite.
  DifferentFonts = !CheckBox7->isChecked();
  if (host_ != nullptr) host_->FontsChanged();
}

void TOptions::CheckBox11Click() {
  if (host_ != nullptr) host_->SetAutoMinButton(CheckBox11->isChecked());
}

void TOptions::CheckBox12Click() {
  if (host_ != nullptr) host_->ShowFoundVersesAgain();
}

void TOptions::RadioGroup1Click() {
  if (host_ != nullptr) host_->SetPanelMirrored(PanelAlign() == PanelAlignRight);
}

void TOptions::RadioGroup2Click() {
  TLanguage::SetFoneticCyr(GetOption(OptFoneticCyr));
}

void TOptions::RadioGroup3Click() {
  // Until the message list is loaded, changing the language does nothing.
  if (!MessageListLoaded() || host_ == nullptr) return;
  LoadLanguage(Language(), *host_);
  ShowFontName();
}

void TOptions::Button3Click() {
  ShowHelpTopic(PageControl1->currentIndex() == 0 ? THelpTopic::Options1 : THelpTopic::Options2);
}

void TOptions::Button4Click() {
  // The dialog starts from chosenFont_ and TakeFont keeps its charset and colour; the charset is
  // then replaced by that of the active Bible's language.
  QFontDialog dialog(QFontFromSpec(chosenFont_), this);
  if (dialog.exec() != QDialog::Accepted) return;
  TakeFont(dialog.selectedFont(), chosenFont_);
  TBible* bible = host_ != nullptr ? host_->ActiveBible() : nullptr;
  if (bible != nullptr) {
    chosenFont_.Charset = bible->Language.Charset();
    bible->Font = chosenFont_;
  }
  // The font is written to the settings even when there is no active Bible to take it.
  Settings().WriteFont("MainWindow", chosenFont_);
  if (host_ != nullptr) host_->FontsChanged();
  ShowFontName();
}

void TOptions::ChooseColor(QFrame* panel) {
  QColorDialog dialog(PanelColor(panel), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QColor chosen = dialog.selectedColor();
  // A cancelled, invalid or unchanged choice returns before anything is redrawn.
  if (!chosen.isValid() || chosen == PanelColor(panel)) return;
  if (host_ != nullptr) host_->RedisplayText();
  SetPanelColor(panel, chosen);
}
