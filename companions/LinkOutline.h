// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The link tree of the main window's link page: named nodes, leaves with a link (a document, a
// program, a web address, or a verse reference), nodes with children acting as folders. Loaded
// from and saved to "LinkTree.txt" (LinkTreeFile.h); saved only when changed, by writing a new
// file and renaming it over the old one.

#include <QTreeWidget>

#include <functional>
#include <string>

// The file of the link tree in the user's data folder (UserFile).
inline constexpr const char* LinkTreeFileName = "LinkTree.txt";

class TLinkOutline : public QTreeWidget {
  Q_OBJECT

 public:
  enum TInsertMode { Insert = 0, Add = 1, AddChild = 2 };

  explicit TLinkOutline(QWidget* parent = nullptr);

  // Set by every change of the tree; SaveToFile writes only when it is set.
  bool Modified = false;

  // Clears the tree and Modified, then reads the file when it exists. A line deeper than one level
  // below the line before it stops the reading: the error box tells so, and the lines from there
  // on are kept for the next SaveToFile. A file that cannot be read is reported the same way. A
  // file larger than MaxLinkTreeFileSize is reported and not read, and SaveToFile never replaces
  // it.
  void LoadFromFile(const std::string& fileName);
  // When Modified, replaces the file with the tree (and any lines a failed load could not read).
  // A failure is reported; Modified is left as it is.
  void SaveToFile(const std::string& fileName);

  // A new node named `name` with `link` (empty: none): before the selected node at its level
  // (Insert), as the selected node's last sibling (Add) or last child (AddChild); at the top level
  // when nothing is selected. The new node is selected and shown.
  void InsertLink(const std::string& name, const std::string& link, int mode);
  // The selected node takes `name` and `link`.
  void EditNode(const std::string& name, const std::string& link);
  // Deletes the selected node with its subtree.
  void DeleteSelected();
  // A selected node without children and with a link: the link is handed to OpenReference (when
  // set), which takes it when it names a verse; else to the desktop's "open".
  void OpenLink();
  std::function<bool(const std::string& link)> OpenReference;

  // Texts are Windows-1251. Nodes are numbered from 1 in display order.
  QTreeWidgetItem* Selected() const;
  std::string SelectedText() const;
  std::string SelectedLink() const;
  std::string LinkOf(int i) const;
  int NodeCount() const;
  static std::string NodeName(const QTreeWidgetItem* node);
  static std::string NodeLink(const QTreeWidgetItem* node);

 signals:
  // The Delete key was released, Enter pressed in the tree.
  void DeleteKeyReleased();
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  QTreeWidgetItem* NewNode(const std::string& name, const std::string& link) const;
  static void SetNode(QTreeWidgetItem* node, const std::string& name, const std::string& link);
  std::string unread_;
  std::string leftAsItIs_;  // a file too large to read, which SaveToFile must not replace
};
