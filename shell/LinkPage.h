// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The link page of the main window's control panel (TabSheet2): the link tree (LinkOutline1) with
// its tool bar (ToolBar2: new, edit, delete and open) and pop-up menu (PopupMenu7), and the link
// dialog that creates and edits its nodes. A link that names a verse of the active version moves
// the windows there; any other link the desktop opens.

#include <QObject>

#include <string>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TLinkForm1;
class TLinkOutline;
class TOrvella2Form1;

class TLinkPage : public QObject {
  Q_OBJECT

 public:
  // The page's controls are made in `sheet`; `window` is the main window, which parents the
  // pop-up menu and moves to a verse link.
  TLinkPage(TOrvella2Form1& window, QWidget* sheet);

  // The link dialog, handed over by the program start (null: none).
  void SetDialog(TLinkForm1* dialog) { dialog_ = dialog; }
  // The tree from the user's link tree file, and back into it.
  void Load(const std::string& path);
  void Save(const std::string& path);
  // The tool bar as narrow as its buttons, once the window is laid out.
  void FitToolBar();

 private:
  void ToolButton14Click();
  void ToolButton17Click();
  void ToolButton16Click();
  void PopupMenu7Popup();
  // The open-link button follows the selected node: a leaf with a link.
  void UpdateOpenLinkButton();
  // The edit button shows while the tree has nodes.
  void UpdateEditButton();
  // A link that names a verse of the active version (and no file, and has no scheme) moves there.
  bool OpenVerseLink(const std::string& link);

  TOrvella2Form1& window_;
  TLinkForm1* dialog_ = nullptr;
  QToolBar* ToolBar2;
  QToolButton* ToolButton14;  // new link
  QToolButton* ToolButton17;  // edit link
  QToolButton* ToolButton16;  // delete link
  QToolButton* ToolButton18;  // open link
  TLinkOutline* LinkOutline1;
  QMenu* PopupMenu7;
  QAction* Newlink1;
  QAction* Editlink1;
  QAction* Deletelink1;
  QAction* Openlink1;
  QAction* Expand1;
  QAction* Collapse1;
};
