// SPDX-License-Identifier: GPL-2.0-or-later
#include "CaptUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <optional>
#include <vector>

#include "BibleComboBox.h"
#include "CodePages.h"
#include "ComboBoxCCDisabled.h"
#include "DblButton.h"
#include "LargeListBox.h"
#include "MyCheckBox.h"
#include "MyIniFile.h"
#include "MyListBox.h"
#include "MyRadioGroup.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "QtText.h"
#include "Settings.h"
#include "TabSheet.h"

// Plain concatenation: the language name follows the program folder's text directly, with no
// separator added here.
std::string LanguageFolder(int language) {
  return ProgramDir() + std::string(LanguageName(language));
}

// The message list is loaded before the target applies the folder to the windows.
void LoadLanguage(int language, TLanguageTarget& target) {
  const std::string folder = LanguageFolder(language);
  LoadMessageList(folder);
  target.ApplyLanguage(folder);
}

QString FormTextName(const QString& formName) {
  // Stops one short of the end, so a trailing '_' is never tested, and the first '_' followed by a
  // digit decides. Example: "BibleForm1_2" meets '_' then '2' at index 10 and yields "BibleForm1".
  for (qsizetype i = 0; i + 1 < formName.size(); ++i) {
    if (formName[i] == QLatin1Char('_') && formName[i + 1].isDigit()) return formName.left(i);
  }
  return formName;
}

namespace {

// One form's text file, read through a read-only settings object.
class TFormTexts {
 public:
  // Captions are read from section form_ and hints from [Hints], both keyed by component name.
  TFormTexts(const std::string& fileName, std::string formSection)
      : ini_(fileName, /*writesDisabled=*/true), form_(std::move(formSection)) {}

  std::optional<QString> Caption(const std::string& name) const { return Value(form_, name); }
  std::optional<QString> Hint(const std::string& name) const { return Value("Hints", name); }
  // The key names of section [name], when that section exists.
  std::optional<QStringList> Items(const std::string& name) const {
    // An empty name or a missing section gives nothing, so the caller keeps its items; a section
    // with no keys gives an empty list, which replaces them.
    if (name.empty() || !ini_.SectionExists(name)) return std::nullopt;
    QStringList items;
    for (const std::string& key : ini_.ReadSection(name))
      items << ProgramText(key);
    return items;
  }

 private:
  std::optional<QString> Value(std::string_view section, const std::string& key) const {
    // A missing key gives nothing rather than empty text, so callers leave the current text alone;
    // an empty name never matches.
    if (key.empty() || !ini_.ValueExists(section, key)) return std::nullopt;
    return ProgramText(ini_.ReadString(section, key, ""));
  }

  TMyIniFile ini_;
  std::string form_;
};

std::string NameOf(const QObject* component) {
  return component->objectName().toStdString();
}

void SetHint(QWidget* widget, const TFormTexts& texts) {
  if (auto hint = texts.Hint(NameOf(widget))) widget->setToolTip(*hint);
}

// Menu items and actions: a menu item belongs to a menu or the menu bar (a submenu's own entry
// is its menu action), an action to the form's action list.
void ApplyToAction(QAction* action, const TFormTexts& texts) {
  const std::string name = NameOf(action);
  // The hint serves both as tooltip and as status-bar tip.
  if (auto caption = texts.Caption(name)) action->setText(*caption);
  if (auto hint = texts.Hint(name)) {
    action->setToolTip(*hint);
    action->setStatusTip(*hint);
  }
}

// Components whose caption is one text: `setCaption` is the member that shows it.
template <class TComponent>
void ApplyCaptionAndHint(TComponent* component, const TFormTexts& texts,
                         void (TComponent::*setCaption)(const QString&)) {
  if (auto caption = texts.Caption(NameOf(component))) (component->*setCaption)(*caption);
  SetHint(component, texts);
}

void ApplyToTabSheet(TTabSheet* sheet, const TFormTexts& texts) {
  QTabWidget* owner = TabSheetOwner(sheet);
  const std::string name = NameOf(sheet);
  // The tab text is padded with three spaces on each side and is set only when the sheet's tab
  // widget is found.
  if (auto caption = texts.Caption(name); caption && owner != nullptr)
    owner->setTabText(TabSheetIndex(sheet),
                      QStringLiteral("   ") + *caption + QStringLiteral("   "));
  if (auto hint = texts.Hint(name)) {
    sheet->setToolTip(*hint);
    // The hint goes both on the sheet and on its tab.
    if (owner != nullptr) owner->setTabToolTip(TabSheetIndex(sheet), *hint);
  }
}

void ApplyToRadioGroup(TMyRadioGroup* group, const TFormTexts& texts) {
  ApplyCaptionAndHint(group, texts, &TMyRadioGroup::SetCaption);
  // The radio group's items come from the section named after the group.
  if (auto items = texts.Items(NameOf(group))) group->SetItems(*items);
}

void ApplyToComboBox(QComboBox* box, const TFormTexts& texts) {
  const std::string name = NameOf(box);
  // Unnamed combo boxes get neither hint nor items.
  if (name.empty()) return;
  SetHint(box, texts);
  if (auto items = texts.Items(name)) {
    // Signals are blocked so that clearing and refilling emit no index changes; the old index is
    // restored when still in range, else -1. Example: index 4 with three new items gives -1.
    const QSignalBlocker blocker(box);
    const int index = box->currentIndex();
    box->clear();
    box->addItems(*items);
    box->setCurrentIndex(index < box->count() ? index : -1);
  }
}

// Components that take a hint whenever they have a name.
void ApplyHintWhenNamed(QWidget* widget, const TFormTexts& texts) {
  if (!NameOf(widget).empty()) SetHint(widget, texts);
}

// List boxes, spin edits, large list boxes and copy-proof combo boxes get a hint only when they
// were designed with one.
void ApplyHintWhenDesigned(QWidget* widget, const TFormTexts& texts) {
  // A widget designed without a tooltip keeps none, even when the file has a hint for it.
  if (NameOf(widget).empty() || widget->toolTip().isEmpty()) return;
  SetHint(widget, texts);
}

void ApplyToDblButton(TDblButton* button, const TFormTexts& texts) {
  const std::string name = NameOf(button);
  if (name.empty()) return;
  // The two halves take separate hints, under keys "<name>Up" and "<name>Dn".
  if (auto hint = texts.Hint(name + "Up")) button->SetHintUp(*hint);
  if (auto hint = texts.Hint(name + "Dn")) button->SetHintDn(*hint);
}

// Applies the texts by the component's exact class: a class derived from one of these is a
// different component and is left alone unless it has a row of its own.
void ApplyToComponent(QObject* component, const TFormTexts& texts) {
  // Compared by exact meta-object, so a subclass matches none of these rows unless listed itself.
  const QMetaObject* cls = component->metaObject();
  if (cls == &QAction::staticMetaObject) {
    auto* action = static_cast<QAction*>(component);
    const bool menuItem = qobject_cast<QMenu*>(action->parent()) != nullptr ||
                          qobject_cast<QMenuBar*>(action->parent()) != nullptr;
    // Unnamed menu items are skipped; an unnamed action outside a menu finds no key either, since
    // an empty name never matches.
    if (!menuItem || !action->objectName().isEmpty()) ApplyToAction(action, texts);
  } else if (cls == &QPushButton::staticMetaObject || cls == &QCheckBox::staticMetaObject) {
    // Push buttons and check boxes both take their caption through QAbstractButton::setText.
    ApplyCaptionAndHint(static_cast<QAbstractButton*>(component), texts, &QAbstractButton::setText);
  } else if (cls == &QLabel::staticMetaObject) {
    ApplyCaptionAndHint(static_cast<QLabel*>(component), texts, &QLabel::setText);
  } else if (cls == &TMyCheckBox::staticMetaObject) {
    ApplyCaptionAndHint(static_cast<TMyCheckBox*>(component), texts, &TMyCheckBox::SetCaption);
  } else if (cls == &QGroupBox::staticMetaObject) {
    ApplyCaptionAndHint(static_cast<QGroupBox*>(component), texts, &QGroupBox::setTitle);
  } else if (cls == &TTabSheet::staticMetaObject) {
    ApplyToTabSheet(static_cast<TTabSheet*>(component), texts);
  } else if (cls == &TMyRadioGroup::staticMetaObject) {
    ApplyToRadioGroup(static_cast<TMyRadioGroup*>(component), texts);
  } else if (cls == &QToolButton::staticMetaObject) {
    // Tool buttons take only a hint.
    SetHint(static_cast<QWidget*>(component), texts);
  } else if (cls == &QComboBox::staticMetaObject) {
    ApplyToComboBox(static_cast<QComboBox*>(component), texts);
  } else if (cls == &TODComboBox::staticMetaObject || cls == &TBibleComboBox::staticMetaObject ||
             cls == &TMyListBox::staticMetaObject) {
    ApplyHintWhenNamed(static_cast<QWidget*>(component), texts);
  } else if (cls == &QListWidget::staticMetaObject || cls == &TMySpinEdit::staticMetaObject ||
             cls == &TLargeListBox::staticMetaObject ||
             cls == &TComboBoxCCDisabled::staticMetaObject) {
    ApplyHintWhenDesigned(static_cast<QWidget*>(component), texts);
  } else if (cls == &TDblButton::staticMetaObject) {
    ApplyToDblButton(static_cast<TDblButton*>(component), texts);
  }
}

// Other forms parented to this one (Bible windows inside the main window, dialogs) own their
// own components.
bool IsForm(const QObject* object) {
  return qobject_cast<const QMdiSubWindow*>(object) != nullptr ||
         qobject_cast<const QDialog*>(object) != nullptr ||
         qobject_cast<const QMainWindow*>(object) != nullptr;
}

void CollectComponents(const QObject* owner, std::vector<QObject*>& components) {
  for (QObject* child : owner->children()) {
    // A nested form and everything below it are skipped; other children are added before their own
    // children, depth first.
    if (IsForm(child)) continue;
    components.push_back(child);
    CollectComponents(child, components);
  }
}

}  // namespace

void ApplyFormTexts(QWidget* form, const std::string& folder) {
  const QString formName = FormTextName(form->objectName());
  const std::string section = formName.toStdString();
  // The form text name serves both as the file name and as the section holding the captions.
  const TFormTexts texts(folder + "/" + section + ".txt", section);

  // The title is always set, and emptied when the file has no "Caption" key.
  form->setWindowTitle(texts.Caption("Caption").value_or(QString()));
  if (auto hint = texts.Hint(section)) form->setToolTip(*hint);

  std::vector<QObject*> components;
  // All components are gathered first and then changed, so the walk does not run over children
  // that are being changed.
  CollectComponents(form, components);
  for (QObject* component : components)
    ApplyToComponent(component, texts);
}
