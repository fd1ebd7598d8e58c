#pragma once
// Dragging between the main window's trees as the platform does it: the tree a drag starts at hands
// over its own drag data (only when its focused node may be dragged), and the drag enters the other
// tree's viewport, moves to a point there and is dropped. The drop is carried out once the drag has
// ended, so the events are handled before the result is looked at.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

// Focuses and selects a node of a tree as the user does: a click on its row.
inline void ClickRow(QTreeView* tree, const QModelIndex& index) {
  tree->scrollTo(index);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// The data a drag that starts at the tree's selected row carries, as the view builds it from the
// selected rows that may be dragged; none when no drag starts there.
inline std::unique_ptr<QMimeData> DragDataOf(const QTreeView* tree) {
  QModelIndexList draggable;
  for (const QModelIndex& index : tree->selectionModel()->selectedIndexes())
    if (tree->model()->flags(index) & Qt::ItemIsDragEnabled) draggable << index;
  if (draggable.isEmpty() || !tree->dragEnabled()) return nullptr;
  return std::unique_ptr<QMimeData>(tree->model()->mimeData(draggable));
}

// The centre of a row in the tree's viewport.
inline QPoint RowPoint(QTreeView* tree, const QModelIndex& index) {
  tree->scrollTo(index);
  return tree->visualRect(index).center();
}

// A point of the tree's viewport below its last visible row, where no node is; a null point when
// the rows fill the viewport.
inline QPoint BelowRows(QTreeView* tree) {
  int bottom = 0;
  for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid(); index = tree->indexBelow(index))
    bottom = std::max(bottom, tree->visualRect(index).bottom());
  const QPoint point(20, bottom + 8);
  return point.y() < tree->viewport()->height() && !tree->indexAt(point).isValid() ? point : QPoint();
}

struct TDragOutcome {
  bool Entered = false;  // the tree let the drag in
  bool Accepted = false;  // a drop at the point would be taken (the last move)
  bool Dropped = false;   // the drop was taken
  Qt::DropAction Action = Qt::IgnoreAction;
};

// Enters the target tree's viewport at the point, moves there and, when drop is set, drops there;
// then lets the drop be carried out.
inline TDragOutcome DragInto(QTreeView* target, const QPoint& point, const QMimeData* data, bool drop = true) {
  TDragOutcome outcome;
  QWidget* viewport = target->viewport();
  const QPointF at(point);
  QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  outcome.Entered = enter.isAccepted();
  if (!outcome.Entered) return outcome;
  QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  outcome.Accepted = move.isAccepted();
  outcome.Action = move.dropAction();
  if (drop) {
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    outcome.Dropped = dropped.isAccepted();
    QApplication::processEvents();
  }
  return outcome;
}
