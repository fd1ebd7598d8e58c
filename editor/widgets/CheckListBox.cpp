// The editors' check list.
#include "widgets/CheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {
constexpr int kCodeRole = Qt::UserRole;

// Counts a user's input for the time of one event.
class TUserAction {
 public:
  explicit TUserAction(int& counter) : counter_(counter) { ++counter_; }
  ~TUserAction() { --counter_; }

 private:
  int& counter_;
};
}  // namespace

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  // A check change is reported only when the user made it. The platform's view toggles a check
  // box under the mouse, or the current item on the space key, without selecting it; the item the
  // user toggled becomes the selected and current one before anyone hears of the click, so a
  // single-choice list keeps exactly that item checked.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (userAction_ <= 0) return;
    const int index = row(item);
    if (ItemIndex() != index || currentRow() != index) SetItemIndex(index);
    emit clickCheck(index);
  });
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (userAction_ > 0) emit itemClick(row(item));
  });
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model(), signal, this, [this] { ItemsChanged(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { ItemsChanged(); });
  SetColumns(0);
}

TCheckListBox::~TCheckListBox() {
  // The list view removes its items as it is torn down; the sizes need not follow any more.
  model()->disconnect(this);
}

int TCheckListBox::AddItem(const QString& text, int code) {
  const QSignalBlocker blocker(this);
  auto* item = new QListWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  item->setData(kCodeRole, code);
  addItem(item);
  return count() - 1;
}

void TCheckListBox::Clear() {
  const QSignalBlocker blocker(this);
  clear();
}

QString TCheckListBox::ItemText(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

void TCheckListBox::SetItemText(int index, const QString& text) {
  if (QListWidgetItem* it = item(index)) {
    {
      const QSignalBlocker blocker(this);
      it->setText(text);
    }
    ItemsChanged();
  }
}

int TCheckListBox::ItemCode(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->data(kCodeRole).toInt() : 0;
}

void TCheckListBox::SetItemCode(int index, int code) {
  if (QListWidgetItem* it = item(index)) {
    const QSignalBlocker blocker(this);
    it->setData(kCodeRole, code);
  }
}

bool TCheckListBox::Checked(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  if (QListWidgetItem* it = item(index)) {
    const QSignalBlocker blocker(this);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

bool TCheckListBox::ItemEnabled(int index) const {
  const QListWidgetItem* it = item(index);
  return it && (it->flags() & Qt::ItemIsEnabled);
}

void TCheckListBox::SetItemEnabled(int index, bool enabled) {
  if (QListWidgetItem* it = item(index)) {
    const QSignalBlocker blocker(this);
    it->setFlags(enabled ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
  }
}

int TCheckListBox::ItemIndex() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void TCheckListBox::SetItemIndex(int index) {
  const QSignalBlocker blocker(this);
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
}

void TCheckListBox::SetColumns(int columns) {
  columns_ = columns < 0 ? 0 : columns;
  setFlow(QListView::TopToBottom);
  const bool several = columns_ > 1;
  // Several columns: the items run down a column and wrap into the next one after as many rows as
  // the list has, and the list is as high as its rows, so nothing scrolls.
  setWrapping(several);
  setResizeMode(several ? QListView::Adjust : QListView::Fixed);
  setHorizontalScrollBarPolicy(several ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(several ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Preferred, several ? QSizePolicy::Fixed : QSizePolicy::Preferred);
  UpdateColumns();
  updateGeometry();
}

void TCheckListBox::UpdateColumns() {
  if (columns_ <= 1) {
    setGridSize(QSize());
    return;
  }
  // Each column takes an equal share of the width, never less than the widest item.
  const QSize grid(qMax(ItemWidth(), viewport()->width() / columns_), RowHeight());
  if (gridSize() != grid) setGridSize(grid);
}

void TCheckListBox::ItemsChanged() {
  UpdateColumns();
  updateGeometry();
}

int TCheckListBox::RowHeight() const {
  const int row = count() > 0 ? sizeHintForRow(0) : -1;
  return row > 0 ? row : fontMetrics().height() + 4;
}

int TCheckListBox::ItemWidth() const {
  int width = 0;
  for (int i = 0; i < count(); ++i) width = qMax(width, sizeHintForIndex(model()->index(i, 0)).width());
  return qMax(width, fontMetrics().averageCharWidth());
}

int TCheckListBox::Rows() const {
  const int columns = qMax(1, columns_);
  return qMax(1, (count() + columns - 1) / columns);
}

QSize TCheckListBox::sizeHint() const {
  const int frame = 2 * frameWidth();
  // The view starts a new column when an item would reach the bottom edge: one pixel more keeps
  // the last row in its column.
  if (columns_ > 1) return {columns_ * ItemWidth() + frame, Rows() * RowHeight() + frame + 1};
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {ItemWidth() + scrollBar + frame, Rows() * RowHeight() + frame};
}

void TCheckListBox::SetShowAllRows(bool all) {
  showAllRows_ = all;
  updateGeometry();
}

QSize TCheckListBox::minimumSizeHint() const {
  if (columns_ > 1 || showAllRows_) return sizeHint();
  constexpr int kFewRows = 3;
  const int frame = 2 * frameWidth();
  return {sizeHint().width(), qMin(Rows(), kFewRows) * RowHeight() + frame};
}

void TCheckListBox::mousePressEvent(QMouseEvent* event) {
  const TUserAction action(userAction_);
  QListWidget::mousePressEvent(event);
}

void TCheckListBox::mouseReleaseEvent(QMouseEvent* event) {
  const TUserAction action(userAction_);
  QListWidget::mouseReleaseEvent(event);
}

void TCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const TUserAction action(userAction_);
  QListWidget::mouseDoubleClickEvent(event);
}

void TCheckListBox::keyPressEvent(QKeyEvent* event) {
  const TUserAction action(userAction_);
  QListWidget::keyPressEvent(event);
}

void TCheckListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  if (columns_ > 1) UpdateColumns();
}

void TCheckListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ItemsChanged();
}
