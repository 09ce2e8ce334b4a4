// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinkPage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include "BibleUnit.h"
#include "LinkForm.h"
#include "LinkOutline.h"
#include "MainForm.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MyRadioGroup.h"
#include "Named.h"
#include "ProgramFolders.h"
#include "QtText.h"
#include "ToolButtons.h"

// Builds and drives the link page: a vertical tool bar and a pop-up menu whose actions share the
// same slots, over a link tree that loads from and saves to a file. New and edit go through the
// shared link dialog and delete asks first. Opening is done by the tree, which first asks
// OpenVerseLink whether a link names a verse of the active version. After each change the edit and
// open buttons follow the tree's node count and selection, and the pop-up menu fits its items to
// the selected node before it shows.
TLinkPage::TLinkPage(TOrvella2Form1& window, QWidget* sheet)
    : window_(window),
      ToolBar2(Named(new QToolBar(sheet), "ToolBar2")),
      ToolButton14(ToolButton(ToolBar2, "ToolButton14", "link-new")),
      ToolButton17(ToolButton(ToolBar2, "ToolButton17", "link-edit")),
      ToolButton16(ToolButton(ToolBar2, "ToolButton16", "link-delete")),
      ToolButton18(ToolButton(ToolBar2, "ToolButton18", "link-open")),
      LinkOutline1(Named(new TLinkOutline(sheet), "LinkOutline1")),
      PopupMenu7(Named(new QMenu(&window), "PopupMenu7")) {
  // The tool bar beside the link tree.
  auto* layout = new QHBoxLayout(sheet);
  layout->setContentsMargins(2, 2, 2, 2);
  ToolBar2->setOrientation(Qt::Vertical);
  ToolBar2->setIconSize(QSize(16, 16));
  for (QToolButton* b : {ToolButton14, ToolButton17, ToolButton16, ToolButton18})
    ToolBar2->addWidget(b);
  layout->addWidget(ToolBar2);
  layout->addWidget(LinkOutline1, 1);

  LinkOutline1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto item = [this](const char* name, const QString& caption) {
    return Named(PopupMenu7->addAction(caption), name);
  };
  Newlink1 = item("Newlink1", QStringLiteral("Нова връзка"));
  Editlink1 = item("Editlink1", QStringLiteral("Редактиране"));
  Deletelink1 = item("Deletelink1", QStringLiteral("Изтриване"));
  Openlink1 = item("Openlink1", QStringLiteral("Отваряне"));
  Expand1 = item("Expand1", QStringLiteral("Разгъване"));
  Collapse1 = item("Collapse1", QStringLiteral("Свиване"));

  ToolButton14->setToolTip(QStringLiteral("Нова връзка"));
  ToolButton17->setToolTip(QStringLiteral("Редактиране на връзка"));
  ToolButton16->setToolTip(QStringLiteral("Изтриване на връзка"));
  ToolButton18->setToolTip(QStringLiteral("Отваряне на връзка"));
  connect(ToolButton14, &QToolButton::clicked, this, &TLinkPage::ToolButton14Click);
  connect(Newlink1, &QAction::triggered, this, &TLinkPage::ToolButton14Click);
  connect(ToolButton17, &QToolButton::clicked, this, &TLinkPage::ToolButton17Click);
  connect(Editlink1, &QAction::triggered, this, &TLinkPage::ToolButton17Click);
  connect(ToolButton16, &QToolButton::clicked, this, &TLinkPage::ToolButton16Click);
  connect(Deletelink1, &QAction::triggered, this, &TLinkPage::ToolButton16Click);
  // Releasing Delete in the tree asks to delete, just like the button.
  connect(LinkOutline1, &TLinkOutline::DeleteKeyReleased, this, &TLinkPage::ToolButton16Click);
  TLinkOutline* tree = LinkOutline1;
  connect(Openlink1, &QAction::triggered, tree, &TLinkOutline::OpenLink);
  connect(ToolButton18, &QToolButton::clicked, tree, &TLinkOutline::OpenLink);
  // Enter, a double click, the menu item and the button all open the selected link through the
  // tree.
  connect(tree, &TLinkOutline::EnterPressed, tree, &TLinkOutline::OpenLink);
  connect(tree, &QTreeWidget::itemDoubleClicked, tree, &TLinkOutline::OpenLink);
  connect(Expand1, &QAction::triggered, this, [tree] {
    if (QTreeWidgetItem* node = tree->Selected()) node->setExpanded(true);
  });
  connect(Collapse1, &QAction::triggered, this, [tree] {
    if (QTreeWidgetItem* node = tree->Selected()) node->setExpanded(false);
  });
  connect(tree, &QTreeWidget::itemSelectionChanged, this, &TLinkPage::UpdateOpenLinkButton);
  connect(tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu is fitted to the current node before it opens; the point is mapped from the
    // viewport, in whose coordinates the tree reports it.
    PopupMenu7Popup();
    PopupMenu7->exec(LinkOutline1->viewport()->mapToGlobal(at));
  });
  tree->OpenReference = [this](const std::string& link) { return OpenVerseLink(link); };
}

void TLinkPage::Load(const std::string& path) {
  LinkOutline1->LoadFromFile(path);
  // Loading replaces the whole tree, so both buttons are updated.
  UpdateEditButton();
  UpdateOpenLinkButton();
}

void TLinkPage::Save(const std::string& path) {
  LinkOutline1->SaveToFile(path);
}

void TLinkPage::FitToolBar() {
  // 20 pixels of button width plus the tool bar's left and right margins; e.g. margins of 1 and 1
  // give 22.
  ToolBar2->setFixedWidth(20 + ToolBar2->contentsMargins().left() +
                          ToolBar2->contentsMargins().right());
}

void TLinkPage::UpdateEditButton() {
  // Edit is enabled whenever the tree has any node; ToolButton17Click still returns when nothing
  // is selected.
  ToolButton17->setEnabled(LinkOutline1->NodeCount() > 0);
}

void TLinkPage::UpdateOpenLinkButton() {
  const QTreeWidgetItem* node = LinkOutline1->Selected();
  // Only a leaf with a non-empty link can be opened.
  ToolButton18->setEnabled(node != nullptr && node->childCount() == 0 &&
                           !TLinkOutline::NodeLink(node).empty());
}

void TLinkPage::ToolButton14Click() {
  TLinkForm1* dialog = dialog_;
  if (dialog == nullptr) return;
  // Editing disables these controls in the shared dialog, so a new link enables them again.
  dialog->RadioGroup1->setEnabled(true);
  dialog->Edit2->setEnabled(true);
  dialog->Button1->setEnabled(true);
  dialog->Edit2->clear();
  // Texts are stored as Windows-1251 bytes; a radio group with no choice (-1) inserts as 0.
  if (dialog->exec() == QDialog::Accepted)
    LinkOutline1->InsertLink(FromQString(dialog->Edit1->text(), TCodePage::Windows1251),
                             FromQString(dialog->Edit2->text(), TCodePage::Windows1251),
                             std::max(dialog->RadioGroup1->ItemIndex(), 0));
  UpdateEditButton();
  UpdateOpenLinkButton();
}

void TLinkPage::ToolButton17Click() {
  TLinkForm1* dialog = dialog_;
  const QTreeWidgetItem* node = LinkOutline1->Selected();
  if (dialog == nullptr || node == nullptr) return;
  // Editing takes no radio choice: EditNode gets only the two texts.
  dialog->RadioGroup1->setEnabled(false);
  dialog->Edit1->setText(ProgramText(LinkOutline1->SelectedText()));
  // A folder opens nothing: its link stays empty.
  const bool folder = node->childCount() > 0;
  dialog->Edit2->setText(folder ? QString() : ProgramText(LinkOutline1->SelectedLink()));
  dialog->Edit2->setEnabled(!folder);
  dialog->Button1->setEnabled(!folder);
  if (dialog->exec() == QDialog::Accepted)
    LinkOutline1->EditNode(FromQString(dialog->Edit1->text(), TCodePage::Windows1251),
                           FromQString(dialog->Edit2->text(), TCodePage::Windows1251));
  // An edit does not change the node count, so only the open button is updated.
  UpdateOpenLinkButton();
}

void TLinkPage::ToolButton16Click() {
  if (LinkOutline1->Selected() == nullptr) return;
  // E.g. a node named Psalms asks the ComfIdel message followed by a space and "Psalms" in quotes,
  // then a question mark.
  const std::string question =
      MessageText("ComfIdel") + " \"" + LinkOutline1->SelectedText() + "\"?";
  if (!AskYesNo(question, 1)) return;
  LinkOutline1->DeleteSelected();
  UpdateEditButton();
  UpdateOpenLinkButton();
}

void TLinkPage::PopupMenu7Popup() {
  const QTreeWidgetItem* node = LinkOutline1->Selected();
  const bool selected = node != nullptr;
  const bool children = selected && node->childCount() > 0;
  // Expand shows only on a collapsed node with children and Collapse only on an expanded one, so
  // at most one of them is visible.
  Expand1->setVisible(children && !node->isExpanded());
  Collapse1->setVisible(children && node->isExpanded());
  Openlink1->setVisible(selected && !children);
  // A leaf without a link shows Open but disabled; the && keeps NodeLink from seeing a null node.
  Openlink1->setEnabled(selected && !TLinkOutline::NodeLink(node).empty());
  Editlink1->setVisible(selected);
  Deletelink1->setVisible(selected);
}

bool TLinkPage::OpenVerseLink(const std::string& link) {
  // With no active Bible window, no link counts as a verse, and false is returned.
  TBible* bible = window_.ActiveBible();
  if (bible == nullptr) return false;
  const QString text = ProgramText(link).trimmed();
  // "https:", "mailto:", "file:" are the desktop's; a drive letter is no scheme.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(text).hasMatch() || QFileInfo::exists(text)) return false;
  const TParsedReference reference =
      bible->ParseReference(FromQString(text, bible->Language.CodePage()), 0);
  // Position is 1-based into BookOrder, which maps it to an index into Books.
  if (!reference.Found || reference.Position < 1 || reference.Position > bible->BookCount)
    return false;
  const int book = bible->BookOrder[static_cast<size_t>(reference.Position)];
  const std::vector<uint8_t>& chapters = bible->Books[static_cast<size_t>(book)].ChapterSizes;
  // Chapter and verse are checked against the book's ChapterSizes; e.g. a chapter of 31 verses
  // refuses verse 32.
  if (reference.Chapter < 1 || reference.Chapter > static_cast<int>(chapters.size()) ||
      reference.Verse < 1 || reference.Verse > chapters[static_cast<size_t>(reference.Chapter - 1)])
    return false;
  // GoToGlobalIndex takes the verse's standard index; a value below 1 is refused.
  const int standard = bible->ToStandardIndex(book, reference.Chapter, reference.Verse);
  if (standard < 1) return false;
  window_.GoToGlobalIndex(standard);
  return true;
}
