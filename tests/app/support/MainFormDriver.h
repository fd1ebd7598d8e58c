#pragma once
// How the tests reach the main window: its controls by object name, as the user finds them on the
// screen, and user input at them (a click on a node, a toolbar button or a menu item, keys into an
// edit). Nothing here writes the window's state or calls its handlers: what a test wants done, it
// does as the user or the kernel does it. For its checks the driver also reads what the window
// keeps without showing it (the settings it read, the port in use, the kernel's state, the last
// identified module, ...).
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QString>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeView>

#include "MainForm.h"

class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
struct TTreeNode;
namespace AF_TRXEdit_TLB {
class TActiveForm_TRXEdit;
}

class TMainFormDriver {
 public:
  explicit TMainFormDriver(TMainForm& form) : form_(form) {}

  TMainForm& Window() const { return form_; }

  // A control, action or dialog of the window by its object name; null when there is none (a page's
  // controls before the page was first needed, a dialog before it was first shown).
  template <typename T = QWidget>
  T* Control(const QString& name) const {
    return form_.findChild<T*>(name);
  }
  // The same, failing the running test when it is missing.
  template <typename T = QWidget>
  T* Need(const QString& name) const {
    T* found = Control<T>(name);
    if (!found) ADD_FAILURE() << "the main window has no " << name.toStdString();
    return found;
  }
  QAction* Action(const QString& name) const { return Need<QAction>(name); }
  // Every control or dialog of a class the window holds, whatever its name.
  template <typename T>
  QList<T*> ControlsOf() const {
    return form_.findChildren<T*>();
  }
  // The window's menu bar and status bar.
  QMenuBar* MenuBar() const { return form_.menuBar(); }
  QStatusBar* StatusBar() const { return form_.statusBar(); }

  // The controls every test meets.
  QTreeView* ModuleTree() const { return Need<QTreeView>("VTModule"); }
  QTreeView* TemplateTree() const { return Need<QTreeView>("VTVorlage"); }
  QTabWidget* EditorPages() const;                          // "pgcEditor"
  QWidget* EditorPage(const QString& name) const;           // "tsTAV", "tsPYR", "tsNEF", "tsKOW", "tsEditorFrame"
  // Whether an editor page shows its tab.
  bool PageShown(const QWidget* page) const;
  bool PageShown(const QString& name) const { return PageShown(EditorPage(name)); }
  QProgressBar* Progress() const;                           // "RWProgress"
  QLineEdit* Edit(const QString& name) const;               // "TBXAuftrag", "TBXLogFileBasePath", ...
  QString StatusText(int panel) const;                      // the text of a status bar panel

  // The node a tree shows focused (its current row); null when none.
  TTreeNode* FocusedNode(const QTreeView* tree) const;
  // The tree whose focused node the editors show: the tree the user last went into; null before.
  QTreeView* ActiveTree() const;

  // A left click on a node's row (at the cell of the column), scrolled into view first: the tree
  // becomes the active one and the node its focused node.
  void ClickNode(QTreeView* tree, const TTreeNode* node, int column = 0);
  // A click on the empty part of a tree, below its rows: the tree becomes the active one and keeps
  // its focused node.
  void ClickTree(QTreeView* tree);
  // Picks an action as the user does: a click on its toolbar button when it has a visible one,
  // otherwise on its item in the menu bar's menu that holds it. Fails the running test when neither
  // exists or the action is disabled (a disabled button or item takes no click).
  void Trigger(const QString& actionName);
  // A right click on a node's row opens the tree's popup menu; the item of the action is clicked.
  void ContextMenu(QTreeView* tree, const TTreeNode* node, const QString& actionName);
  // Keys into an edit of the window (it gets the focus first); with Enter when `enter`.
  void Type(const QString& editName, const QString& text, bool enter = true);
  // A click into the edit, Ctrl+A, the new text and then, when `enter`, the Enter key.
  void Replace(const QString& editName, const QString& text, bool enter = true);
  // A key pressed on a tree: the tree gets the focus first.
  void PressKey(QTreeView* tree, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

  // What the window keeps without showing it, for checks only.
  const TStartupSettings& Settings() const { return form_.Settings; }
  bool KernelOpened() const { return form_.KernelOpened; }
  int ComPortInUse() const { return form_.ComPortInUse; }
  int ComPortSetting() const { return form_.ComPortSetting; }
  int KernelAddress() const { return form_.KernelAddress; }
  QString GlobalLogFileName() const { return form_.GlobalLogFileName; }
  QString TemplateGroupWord() const { return form_.TemplateGroupWord; }
  QString DialogFolder() const { return form_.DialogFolder; }
  QString LastProgramId() const { return form_.LastProgramId; }
  QByteArray LastNeuronId() const { return form_.LastNeuronId; }
  QString OrderLogFile() const { return form_.OrderLog.FileName; }
  QString ProgressCaption() const { return form_.ProgressCaption; }
  // The type code the editor control's current editor was activated for; empty before the first.
  QString EditorControlType() const { return form_.EditorControlType; }
  // Status panel 1's picture: 0 the port works, 1 it does not, -1 none yet.
  int PortPicture() const { return form_.StatusPanel1ImageIndex; }
  // Whether the label printer has no print running.
  bool PrinterIdle() const;
  // The embedded editor control (or the stand-in the test gave the window in its place).
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* EditorControl() const { return form_.TREdit.get(); }
  // The caption the program-template root gets in the window's language.
  QString TemplateRootWord() const { return form_.TemplateRootWord; }
  // How many pictures the trees' image list holds: two of its own, then four per catalogue entry.
  int TreePictureCount() const { return form_.imgListVT.Count(); }

  // A left click on the expander left of a node's row, scrolled into view first: the node opens, or
  // closes when it is open. The tree's focused node stays as it was.
  void ClickExpander(QTreeView* tree, const TTreeNode* node);

  // The item of a fixed port (1 to 6) in the COM port menu at status panel 1: the one the menu shows
  // as "COM<port>". Null, failing the running test, when there is none.
  QAction* ComPortItem(int port) const;
  // The user chooses an item of the COM port menu (a ComPortItem or "popupCOMAuto"): a left click on
  // status panel 1 opens the menu, then a click on the item. Fails the running test when the menu
  // does not open or does not show the item.
  void ChooseComPort(QAction* item);
  // The same for the item of that object name ("popupCOMAuto", "popupCOM1", "popupCom2", ...).
  void ChooseComPort(const QString& itemName);

  // The user opens the editor of a node's cell: a click on the cell focuses the node, a second click
  // on it opens the editor once the double-click time has passed. Returns the editor, which then has
  // the focus; null, failing the running test, when none opens. The window must be on the screen.
  QWidget* OpenCellEditor(QTreeView* tree, const TTreeNode* node, int column);

 private:
  TMainForm& form_;
};
