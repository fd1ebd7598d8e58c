/*
 * Model and view signals only restart a single-shot timer, and its timeout runs Fit, so a burst of
 * changes is sized once. Resizes of the header that happen outside Fit mark a column as the
 * user's, and Fit leaves that column alone from then on.
 */
#include "trees/TreeColumns.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

TTreeColumns::TTreeColumns(QTreeView* view) : QObject(view), view_(view), pending_(new QTimer(this)) {
  // Many changes in a row (a tree file, a read) are sized once, when they are done.
  pending_->setSingleShot(true);
  // A zero interval fires once the events at hand are handled; each signal before then restarts
  // the same wait.
  pending_->setInterval(0);
  connect(pending_, &QTimer::timeout, this, &TTreeColumns::Fit);
  QAbstractItemModel* model = view->model();
  const auto later = [this] { pending_->start(); };
  connect(model, &QAbstractItemModel::modelReset, this, later);
  connect(model, &QAbstractItemModel::layoutChanged, this, later);
  connect(model, &QAbstractItemModel::rowsInserted, this, later);
  connect(model, &QAbstractItemModel::dataChanged, this, later);
  connect(model, &QAbstractItemModel::headerDataChanged, this, later);
  // Children become visible when their parent opens.
  connect(view, &QTreeView::expanded, this, later);
  connect(view->header(), &QHeaderView::sectionResized, this, [this](int column) {
    // fitting_ tells Fit's own resizes from the user's. The last column is never recorded, since
    // Fit never sizes it.
    if (!fitting_ && column != view_->header()->count() - 1) userSized_.insert(column);
  });
  pending_->start();
}

void TTreeColumns::Fit() {
  QHeaderView* header = view_->header();
  const int last = header->count() - 1;
  // For a 1000-pixel window, room is 400: cells wanting 600 with a 120-pixel caption get 400,
  // while a caption wider than 400 still wins.
  const int room = view_->window()->width() * 2 / 5;
  fitting_ = true;
  for (int column = 0; column < last; ++column) {
    if (userSized_.contains(column) || header->isSectionHidden(column)) continue;
    const int caption = header->sectionSizeHint(column);
    // The cast reaches the public base declaration; the virtual call still runs the tree view's
    // version.
    const int cells = static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(column);
    header->resizeSection(column, qMax(caption, qMin(cells, room)));
  }
  fitting_ = false;
}
