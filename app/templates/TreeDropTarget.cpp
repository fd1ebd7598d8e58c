#include "templates/TreeDropTarget.h"

#include <QDropEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

TTreeDropTarget::TTreeDropTarget(QTreeView* tree, SourceOf sourceOf, Enters enters, Accepts accepts, Drop drop)
    : QObject(tree),
      tree_(tree),
      sourceOf_(std::move(sourceOf)),
      enters_(std::move(enters)),
      accepts_(std::move(accepts)),
      drop_(std::move(drop)) {
  tree->setAcceptDrops(true);
  tree->viewport()->setAcceptDrops(true);
  tree->viewport()->installEventFilter(this);
}

bool TTreeDropTarget::eventFilter(QObject* watched, QEvent* event) {
  // Only drag events are looked at: others reach the filter while the tree is being destroyed too.
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  if (watched != tree_->viewport()) return false;

  auto* drag = static_cast<QDropEvent*>(event);
  QTreeView* source = sourceOf_(drag->mimeData());
  bool accepted = false;
  QModelIndex dragged, target;
  if (source && enters_(source)) {
    // A drag that enters is let in wherever it enters, so that the moves after it are seen.
    accepted = type == QEvent::DragEnter;
    if (!accepted) {
      dragged = source->currentIndex();
      target = tree_->indexAt(drag->position().toPoint());
      accepted = dragged.isValid() && accepts_(source, dragged, target);
    }
  }
  if (!accepted) {
    drag->ignore();
    return true;
  }
  // Always a copy: the tree the drag came from keeps its node.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (type == QEvent::Drop) {
    const QPersistentModelIndex keptDragged(dragged), keptTarget(target);
    QTimer::singleShot(0, this, [this, src = QPointer<QTreeView>(source), keptDragged, keptTarget] {
      if (src) CarryOut(src, keptDragged, keptTarget);
    });
  }
  return true;
}

void TTreeDropTarget::CarryOut(QTreeView* source, const QPersistentModelIndex& dragged,
                               const QPersistentModelIndex& target) {
  // The nodes may have changed while the drag ended: the drop must still be one that is accepted.
  if (!dragged.isValid() || !accepts_(source, dragged, target)) return;
  drop_(source, dragged, target);
}
