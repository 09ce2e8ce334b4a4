// SPDX-License-Identifier: GPL-2.0-or-later
#include "CaptUtils.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "BibleComboBox.h"
#include "CapturePrompts.h"
#include "ComboBoxCCDisabled.h"
#include "DblButton.h"
#include "LargeListBox.h"
#include "MyCheckBox.h"
#include "MyListBox.h"
#include "MyRadioGroup.h"
#include "MySpin.h"
#include "Named.h"
#include "ODComboBox.h"
#include "TabSheet.h"
#include "TempDir.h"
#include "TestProgram.h"

// A button class of its own: texts match components by their exact class, so this one is left
// alone although it is a push button.
class TDerivedButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;
};

namespace {

// Each test gets a fresh temporary folder for its form files. TearDown frees the message list so
// messages loaded by one test do not carry into the next.
class CaptUtilsTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeMessageList(); }
  TTempDir folder;
};

// "Да" as the form files (Windows-1251) give it and as the button shows it.
const QString kYesText = QString::fromUtf8("Да");

// LoadLanguage(1, target) is expected to pass the program's "English" folder to ApplyLanguage. The
// target reads MessageText("Options") inside that call, so getting the file's value shows the
// message list was loaded before ApplyLanguage ran. LanguageFolder(7) gives the "Bulgarian" path
// even though no such folder was created.
TEST_F(CaptUtilsTest, LoadLanguageLoadsTheChosenFolderThenHasItApplied) {
  TTestProgram program;
  TCapturePrompts prompts;
  // Records what ApplyLanguage receives, and the message text visible at that moment, for the
  // expectations below.
  struct TTarget : TLanguageTarget {
    void ApplyLanguage(const std::string& folder) override {
      Folder = folder;
      Text = MessageText("Options");
    }
    std::string Folder, Text;
  } target;
  std::filesystem::create_directories(program.Dir() + "English");
  WriteFileBytes(program.Dir() + "English/Messages.txt", "Options=Options\r\n");

  LoadLanguage(1, target);
  EXPECT_EQ(target.Folder, program.Dir() + "English");
  EXPECT_EQ(target.Text, "Options");  // the list was loaded before the windows were captioned
  EXPECT_EQ(LanguageFolder(7), program.Dir() + "Bulgarian");
}

// FormTextName drops a final "_" only when digits follow it, so "BibleForm1_2" and "BibleForm1_12"
// both give "BibleForm1". An underscore followed by anything else stays, as in "Dic_Form1" and
// "Form_". "Dic_Form1_1" loses only its last suffix.
TEST(FormTextNameTest, ASecondInstanceReadsTheFileOfTheFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"BibleForm1_2", "BibleForm1"},
      {"BibleForm1_12", "BibleForm1"},
      {"Dic_Form1", "Dic_Form1"},
      {"Dic_Form1_1", "Dic_Form1"},
      {"Form_", "Form_"},
      {"Options", "Options"},
  };
  for (auto [name, expected] : cases)
    EXPECT_EQ(FormTextName(QLatin1String(name)), QLatin1String(expected)) << name;
}

// A form with one component of every kind the language files know.
struct TTestForm {
  // The form is named "TestForm1_2", so ApplyFormTexts must read TestForm1.txt and its [TestForm1]
  // section. Every text starts as "Old", which lets each expectation tell whether the file changed
  // it. All components are children of the form and are destroyed with it.
  TTestForm() {
    form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("TestForm1_2"));
    form->setWindowTitle(QStringLiteral("Designed"));
    button = Named(new QPushButton(QStringLiteral("Old"), form.get()), "Button1");
    derived = Named(new TDerivedButton(QStringLiteral("Old"), form.get()), "Button2");
    label = Named(new QLabel(QStringLiteral("Old"), form.get()), "Label1");
    check = Named(new QCheckBox(QStringLiteral("Old"), form.get()), "CheckBox1");
    // TMyCheckBox gets its caption through SetCaption, and the test reads it back through
    // Caption().
    myCheck = Named(new TMyCheckBox(form.get()), "MyCheckBox1");
    myCheck->SetCaption(QStringLiteral("Old"));
    group = Named(new QGroupBox(QStringLiteral("Old"), form.get()), "GroupBox1");
    pages = Named(new QTabWidget(form.get()), "PageControl1");
    sheet1 = Named(new TTabSheet(pages), "TabSheet1");
    sheet2 = Named(new TTabSheet(pages), "TabSheet2");
    pages->addTab(sheet1, QStringLiteral("Old"));
    pages->addTab(sheet2, QStringLiteral("Old"));
    // Two items with the second chosen, so the tests can see the file replace the items, and see
    // them and the index kept when there is no file.
    radio = Named(new TMyRadioGroup(form.get()), "RadioGroup1");
    radio->SetItems({QStringLiteral("x"), QStringLiteral("y")});
    radio->SetItemIndex(1);
    tool = Named(new QToolButton(form.get()), "ToolButton1");
    tool->setText(QStringLiteral("Old"));
    // Three items with index 1. The file also lists three, and the expectations check that the
    // texts change while the count and the chosen index stay.
    combo = Named(new QComboBox(form.get()), "ComboBox1");
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setCurrentIndex(1);
    list = Named(new QListWidget(form.get()), "ListBox1");
    // Only this list is designed with a hint. Together with ListBox1 it shows that a plain list
    // takes a hint from the file only if it was designed with one.
    hintedList = Named(new QListWidget(form.get()), "ListBox2");
    hintedList->setToolTip(QStringLiteral("Old"));
    dbl = Named(new TDblButton(form.get()), "DblButton1");
    menuBar = new QMenuBar(form.get());
    menu = Named(new QMenu(QStringLiteral("Old"), menuBar), "File1");
    menu->menuAction()->setObjectName(QStringLiteral("File1"));
    menuBar->addMenu(menu);
    exitItem = Named(menu->addAction(QStringLiteral("Old")), "Exit1");
    // This action gets no object name, so no entry can match it and it keeps "Old".
    unnamedItem = menu->addAction(QStringLiteral("Old"));
    action = Named(new QAction(QStringLiteral("Old"), form.get()), "EditCopy1");
    // A dialog inside the form with its own "Button1": the file's Button1 entry must not reach it.
    inner = Named(new QDialog(form.get()), "Inner1");
    innerButton = Named(new QPushButton(QStringLiteral("Old"), inner), "Button1");
  }

  std::unique_ptr<QWidget> form;
  QPushButton* button;
  TDerivedButton* derived;
  QLabel* label;
  QCheckBox* check;
  TMyCheckBox* myCheck;
  QGroupBox* group;
  QTabWidget* pages;
  TTabSheet *sheet1, *sheet2;
  TMyRadioGroup* radio;
  QToolButton* tool;
  QComboBox* combo;
  QListWidget *list, *hintedList;
  TDblButton* dbl;
  QMenuBar* menuBar;
  QMenu* menu;
  QAction *exitItem, *unnamedItem, *action;
  QDialog* inner;
  QPushButton* innerButton;
};

// Captions are keyed by component name in the form's section. [Hints] gives tooltips, with the
// form's own under its name and the double button's two halves under "Up" and "Dn" suffixes.
// Sections named after a radio group or combo box list new items as keys with empty values.
// TabSheet2 has no entry.
constexpr char kFormFile[] =
    "[TestForm1]\r\n"
    "Caption=New form\r\n"
    "Button1=\xC4\xE0\r\n"
    "Button2=New\r\n"
    "label1=New\r\n"  // names compare without regard to case
    "CheckBox1=New\r\n"
    "MyCheckBox1=New\r\n"
    "GroupBox1=New\r\n"
    "TabSheet1=Words\r\n"
    "RadioGroup1=New\r\n"
    "ToolButton1=New\r\n"
    "ComboBox1=New\r\n"
    "File1=&File\r\n"
    "Exit1=E&xit\r\n"
    "EditCopy1=&Copy\r\n"
    "[Hints]\r\n"
    "TestForm1=Form hint\r\n"
    "Button1=Button hint\r\n"
    "ToolButton1=Tool hint\r\n"
    "ComboBox1=Combo hint\r\n"
    "ListBox1=List hint\r\n"
    "ListBox2=Other list hint\r\n"
    "DblButton1Up=Next\r\n"
    "DblButton1Dn=Previous\r\n"
    "EditCopy1=Copy hint\r\n"
    "[RadioGroup1]\r\n"
    "c=\r\n"
    "a=\r\n"
    "b=\r\n"
    "[ComboBox1]\r\n"
    "one=\r\n"
    "two=\r\n"
    "three=\r\n";

// The derived button keeps "Old", though it is a push button, because entries go by exact class.
TEST_F(CaptUtilsTest, AFormFileSetsCaptionsHintsAndItemsByTheComponentsExactClass) {
  TTestForm f;
  WriteFileBytes(folder.File("TestForm1.txt"), kFormFile);
  ApplyFormTexts(f.form.get(), folder.Path());

  EXPECT_EQ(f.form->windowTitle(), QStringLiteral("New form"));
  EXPECT_EQ(f.form->toolTip(), QStringLiteral("Form hint"));
  EXPECT_EQ(f.button->text(), kYesText);
  EXPECT_EQ(f.button->toolTip(), QStringLiteral("Button hint"));
  EXPECT_EQ(f.derived->text(), QStringLiteral("Old"));
  EXPECT_EQ(f.label->text(), QStringLiteral("New"));
  EXPECT_EQ(f.check->text(), QStringLiteral("New"));
  EXPECT_EQ(f.myCheck->Caption(), QStringLiteral("New"));
  EXPECT_EQ(f.group->title(), QStringLiteral("New"));
  // A tab caption comes back padded with three spaces on each side, and the tab without an entry
  // keeps its text.
  EXPECT_EQ(f.pages->tabText(0), QStringLiteral("   Words   "));
  EXPECT_EQ(f.pages->tabText(1), QStringLiteral("Old"));
  EXPECT_EQ(f.radio->Caption(), QStringLiteral("New"));
  // Items follow the order of the keys in the file's section, not sorted order.
  EXPECT_EQ(f.radio->Items(), QStringList({"c", "a", "b"}));
  EXPECT_EQ(f.tool->text(), QStringLiteral("Old"));  // tool buttons take hints only
  EXPECT_EQ(f.tool->toolTip(), QStringLiteral("Tool hint"));
  EXPECT_EQ(f.combo->toolTip(), QStringLiteral("Combo hint"));
  EXPECT_EQ(f.combo->count(), 3);
  EXPECT_EQ(f.combo->itemText(2), QStringLiteral("three"));
  // The combo's texts are replaced in place: still three items, still the second chosen.
  EXPECT_EQ(f.combo->currentIndex(), 1);
  EXPECT_EQ(f.list->toolTip(), QString());  // designed without a hint: keeps none
  EXPECT_EQ(f.hintedList->toolTip(), QStringLiteral("Other list hint"));
  EXPECT_EQ(f.dbl->HintUp(), QStringLiteral("Next"));
  EXPECT_EQ(f.dbl->HintDn(), QStringLiteral("Previous"));
  EXPECT_EQ(f.menu->title(), QStringLiteral("&File"));
  EXPECT_EQ(f.exitItem->text(), QStringLiteral("E&xit"));
  EXPECT_EQ(f.unnamedItem->text(), QStringLiteral("Old"));
  EXPECT_EQ(f.action->text(), QStringLiteral("&Copy"));
  EXPECT_EQ(f.action->toolTip(), QStringLiteral("Copy hint"));
  EXPECT_EQ(f.innerButton->text(), QStringLiteral("Old"));  // another form's component
}

// The program's own box classes differ in whether a [Hints] entry reaches them. TODComboBox,
// TBibleComboBox and a named TMyListBox take one even when designed without a hint. TMySpinEdit
// and TLargeListBox take one only when designed with a hint. An unnamed box gets no entry at all.
TEST_F(CaptUtilsTest, TheProgramsOwnBoxesTakeHintsByName) {
  QWidget form;
  form.setObjectName(QStringLiteral("Boxes"));
  const struct {
    QWidget* Box;
    const char* Name;  // "": unnamed
    bool Designed;     // designed with a hint
    bool Takes;
  } cases[] = {
      {new TODComboBox(&form), "BookBox", false, true},
      {new TBibleComboBox(&form), "HistoryBox", false, true},
      {new TMyListBox(&form), "ListBox1", false, true},
      {new TMyListBox(&form), "", false, false},
      {new TMySpinEdit(&form), "SpinEdit1", false, false},
      {new TMySpinEdit(&form), "SpinEdit2", true, true},
      {new TLargeListBox(&form), "LargeListBox1", true, true},
      {new TLargeListBox(&form), "LargeListBox2", false, false},
      {new TComboBoxCCDisabled(&form), "ComboBox1", true, true},
  };
  // The form's section is empty and [Hints] gets one "New" line for each named box.
  std::string file = "[Boxes]\r\n[Hints]\r\n";
  for (const auto& c : cases) {
    c.Box->setObjectName(QLatin1String(c.Name));
    if (c.Designed) c.Box->setToolTip(QStringLiteral("Old"));
    if (*c.Name != '\0') file += std::string(c.Name) + "=New\r\n";
  }
  WriteFileBytes(folder.File("Boxes.txt"), file);
  ApplyFormTexts(&form, folder.Path());
  // The expected tooltip is "New" where the box takes the entry, otherwise the designed "Old",
  // otherwise empty.
  for (const auto& c : cases)
    EXPECT_EQ(c.Box->toolTip(), QLatin1String(c.Takes      ? "New"
                                              : c.Designed ? "Old"
                                                           : ""))
        << c.Box->metaObject()->className() << " " << c.Name;
}

// With no TestForm1.txt in the folder, the window title is cleared. The button text and tooltip,
// the radio items and index, and the tab text all stay as designed.
TEST_F(CaptUtilsTest, WithoutItsFileAFormLosesItsCaptionButKeepsEveryOtherText) {
  TTestForm f;
  f.button->setToolTip(QStringLiteral("Old hint"));
  ApplyFormTexts(f.form.get(), folder.Path());
  EXPECT_EQ(f.form->windowTitle(), QString());
  EXPECT_EQ(f.button->text(), QStringLiteral("Old"));
  EXPECT_EQ(f.button->toolTip(), QStringLiteral("Old hint"));
  EXPECT_EQ(f.radio->Items(), QStringList({"x", "y"}));
  EXPECT_EQ(f.radio->ItemIndex(), 1);
  EXPECT_EQ(f.pages->tabText(0), QStringLiteral("Old"));
}

// The form named "Dic_Form1" must read Dic_Form1.txt: the decoy Dic.txt would set "Wrong".
TEST_F(CaptUtilsTest, AFormNameWithAnUnderscoreNotBeforeADigitIsTheFileName) {
  QWidget form;
  form.setObjectName(QStringLiteral("Dic_Form1"));
  WriteFileBytes(folder.File("Dic_Form1.txt"), "[Dic_Form1]\r\nCaption=Dictionary\r\n");
  WriteFileBytes(folder.File("Dic.txt"), "[Dic]\r\nCaption=Wrong\r\n");
  ApplyFormTexts(&form, folder.Path());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dictionary"));
}

}  // namespace

#include "CaptUtilsTest.moc"
