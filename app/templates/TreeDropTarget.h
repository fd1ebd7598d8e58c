#pragma once
// Drops on a tree of the main window. The filter takes the drag events of the tree's viewport: a
// drag from another tree of the program is let in, every move asks whether a drop at the mouse
// would be accepted, and an accepted drop is carried out once the platform's drag has ended, so
// that what it does (a question to the user, a write) runs outside the drag. Nodes that are gone
// by then are not used.
#include <QObject>
#include <QPersistentModelIndex>
#include <functional>

class QMimeData;
class QTreeView;

class TTreeDropTarget : public QObject {
 public:
  // The program's tree a drag came from, or none for a drag from anywhere else.
  using SourceOf = std::function<QTreeView*(const QMimeData*)>;
  // Whether a drag from source may enter the tree at all.
  using Enters = std::function<bool(QTreeView* source)>;
  // Whether a drop would be accepted: the dragged node (the source's focused node) and the node
  // under the mouse (invalid over no node).
  using Accepts = std::function<bool(QTreeView* source, const QModelIndex& dragged, const QModelIndex& target)>;
  // Carries out an accepted drop; called with the nodes that are still there.
  using Drop = std::function<void(QTreeView* source, const QModelIndex& dragged, const QModelIndex& target)>;

  TTreeDropTarget(QTreeView* tree, SourceOf sourceOf, Enters enters, Accepts accepts, Drop drop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CarryOut(QTreeView* source, const QPersistentModelIndex& dragged, const QPersistentModelIndex& target);

  QTreeView* tree_;
  SourceOf sourceOf_;
  Enters enters_;
  Accepts accepts_;
  Drop drop_;
};
