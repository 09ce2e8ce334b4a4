// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinkOutline.h"

#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

#include <vector>

#include "AtomicFile.h"
#include "FileRoutines.h"
#include "LinkTreeFile.h"
#include "MessageBoxes.h"
#include "MessageList.h"
#include "PosixFile.h"
#include "QtText.h"
#include "ShellOpen.h"

namespace {

// A node keeps its name and link as the bytes of the file, so that a node nobody edits is
// written back exactly as it was read.
constexpr int NameRole = Qt::UserRole;
constexpr int LinkRole = Qt::UserRole + 1;

// Copies exactly s.size() bytes with no change of encoding, so a node's name and link round-trip
// byte for byte, zero bytes included.
QByteArray Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// One column with no header, at most one selected node, and a double click neither expands nor
// collapses a node.
TLinkOutline::TLinkOutline(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setExpandsOnDoubleClick(false);
}

// The raw bytes go into the two roles, which are what NodeName, NodeLink and SaveToFile read back.
// The shown text and tooltip are only the ProgramText conversion of those bytes.
void TLinkOutline::SetNode(QTreeWidgetItem* node, const std::string& name,
                           const std::string& link) {
  node->setData(0, NameRole, Bytes(name));
  node->setData(0, LinkRole, Bytes(link));
  node->setText(0, ProgramText(name));
  node->setToolTip(0, ProgramText(link));
}

QTreeWidgetItem* TLinkOutline::NewNode(const std::string& name, const std::string& link) const {
  auto* node = new QTreeWidgetItem;
  SetNode(node, name, link);
  return node;
}

// A null node gives an empty string, so SelectedText and SelectedLink give "" when nothing is
// selected.
std::string TLinkOutline::NodeName(const QTreeWidgetItem* node) {
  return node == nullptr ? std::string() : node->data(0, NameRole).toByteArray().toStdString();
}

std::string TLinkOutline::NodeLink(const QTreeWidgetItem* node) {
  return node == nullptr ? std::string() : node->data(0, LinkRole).toByteArray().toStdString();
}

// All state is reset first, so an absent, unreadable or oversized file leaves an empty, unmodified
// tree with no unread tail from an earlier file.
void TLinkOutline::LoadFromFile(const std::string& fileName) {
  clear();
  Modified = false;
  unread_.clear();
  leftAsItIs_.clear();
  if (!RegularFileExists(fileName)) return;
  // A file too large is not read at all (a sparse file of gigabytes reads in no time and fills the
  // memory), and no save replaces it.
  TPosixFile file;
  std::string text;
  const bool opened = file.Open(fileName, TOpenMode::Read, false);
  // A file that cannot be opened gets size -1, which is never above the limit, so it falls through
  // to the read error below.
  const int64_t size = opened ? file.Size() : -1;
  if (size > MaxLinkTreeFileSize) {
    leftAsItIs_ = fileName;
    ShowErrorBox(ProgramText(MessageText("LinkTreeTooLarge")) + u' ' + Utf8Text(fileName) + u'.');
    return;
  }
  if (size >= 0) {
    text.resize(static_cast<size_t>(size));
    // The second resize trims the text to the count ReadAt returns.
    text.resize(file.ReadAt(0, text.data(), text.size()));
  }
  if (size < 0) {
    ShowErrorBox(QStringLiteral("Unable to read %1").arg(Utf8Text(fileName)));
    return;
  }
  const TLinkTreeText tree = ReadLinkTree(text);
  std::vector<QTreeWidgetItem*> parents;  // the last node of each level
  for (const TLinkLine& line : tree.Lines) {
    QTreeWidgetItem* node = NewNode(line.Name, line.Link);
    // parents keeps the last node of each level above. For levels 1, 2, 2, 1: A goes on top and
    // parents is [A]; B's resize(1) keeps [A], B becomes A's child, parents [A,B]; C's resize(1)
    // gives [A], C becomes A's child; D's resize(0) puts it on top. Reading stops at a line more
    // than one level deeper than the one before, so this resize only trims.
    parents.resize(static_cast<size_t>(line.Level - 1));
    if (parents.empty())
      addTopLevelItem(node);
    else
      parents.back()->addChild(node);
    parents.push_back(node);
  }
  // The lines the reader stopped at are kept as bytes and appended by SaveToFile.
  unread_ = tree.Unread;
  if (!tree.Error.empty())
    ShowErrorBox(Utf8Text(tree.Error + " of " + fileName +
                          "; the lines from there on are kept in the file as they are."));
  // The first node is selected, so the editing commands have a node to work on.
  if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

void TLinkOutline::SaveToFile(const std::string& fileName) {
  // An unchanged tree is not written, and neither is the oversized file LoadFromFile refused to
  // read.
  if (!Modified || fileName == leftAsItIs_) return;
  std::vector<TLinkLine> lines;
  // The iterator walks in display (pre-order) order, so each line follows its parent. The level is
  // one more than the number of ancestors: a top node is 1, its child 2.
  for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
    int level = 1;
    for (const QTreeWidgetItem* p = (*it)->parent(); p != nullptr; p = p->parent())
      ++level;
    lines.push_back({level, NodeName(*it), NodeLink(*it)});
  }
  // The unread tail goes after the tree, so a failed load loses none of the file's lines.
  if (!WriteFileAtomically(fileName, WriteLinkTree(lines) + unread_))
    ShowErrorBox(QStringLiteral("Unable to write to %1").arg(Utf8Text(fileName)));
}

QTreeWidgetItem* TLinkOutline::Selected() const {
  const QList<QTreeWidgetItem*> items = selectedItems();
  return items.isEmpty() ? nullptr : items.front();
}

std::string TLinkOutline::SelectedText() const {
  return NodeName(Selected());
}

std::string TLinkOutline::SelectedLink() const {
  return NodeLink(Selected());
}

// Counts every node, those inside collapsed folders included. The const_cast is needed only
// because the iterator takes a non-const tree.
int TLinkOutline::NodeCount() const {
  int n = 0;
  for (QTreeWidgetItemIterator it(const_cast<TLinkOutline*>(this)); *it != nullptr; ++it)
    ++n;
  return n;
}

// Numbering starts at 1 in display order. An i of 0 or less, or above NodeCount, gives an empty
// link.
std::string TLinkOutline::LinkOf(int i) const {
  int n = 0;
  for (QTreeWidgetItemIterator it(const_cast<TLinkOutline*>(this)); *it != nullptr; ++it)
    if (++n == i) return NodeLink(*it);
  return {};
}

void TLinkOutline::InsertLink(const std::string& name, const std::string& link, int mode) {
  QTreeWidgetItem* node = NewNode(LinkNodeName(name), LinkNodeLink(link));
  QTreeWidgetItem* selected = Selected();
  if (selected == nullptr) {
    addTopLevelItem(node);
  } else if (mode == AddChild) {
    selected->addChild(node);
    selected->setExpanded(true);
  } else {
    QTreeWidgetItem* parent = selected->parent();
    // If the selected node is the 3rd of 5 siblings, at is 2 and count is 5. Insert puts the new
    // node at index 2, before the selected one; Add puts it at index 5, after the last sibling.
    const int at =
        parent != nullptr ? parent->indexOfChild(selected) : indexOfTopLevelItem(selected);
    const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
    const int index = mode == Insert ? at : count;
    if (parent != nullptr)
      parent->insertChild(index, node);
    else
      insertTopLevelItem(index, node);
  }
  setCurrentItem(node);
  scrollToItem(node);
  Modified = true;
}

void TLinkOutline::EditNode(const std::string& name, const std::string& link) {
  QTreeWidgetItem* node = Selected();
  if (node == nullptr) return;
  const std::string newName = LinkNodeName(name);
  const std::string newLink = LinkNodeLink(link);
  // Modified stays unset only when the name is unchanged and both the old and the new link are
  // empty. Every other edit sets it.
  if (!(newName == NodeName(node) && NodeLink(node).empty() && newLink.empty())) Modified = true;
  SetNode(node, newName, newLink);
}

void TLinkOutline::DeleteSelected() {
  QTreeWidgetItem* node = Selected();
  if (node == nullptr) return;
  // Deleting the item removes it from the tree together with all its children.
  delete node;
  Modified = true;
}

void TLinkOutline::OpenLink() {
  const QTreeWidgetItem* node = Selected();
  // A node with children acts as a folder and opens nothing.
  if (node == nullptr || node->childCount() > 0) return;
  const std::string link = NodeLink(node);
  if (link.empty()) return;
  // OpenReference returns true when it has taken the link, and then the desktop is not asked.
  if (OpenReference && OpenReference(link)) return;
  // A link the desktop cannot open is not reported.
  ShellOpen(ProgramText(link));
}

void TLinkOutline::keyPressEvent(QKeyEvent* event) {
  // Enter is not passed to the tree, so it triggers only EnterPressed.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit EnterPressed();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TLinkOutline::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are skipped, so holding Delete emits only once, on the final release.
  if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) emit DeleteKeyReleased();
  QTreeWidget::keyReleaseEvent(event);
}
