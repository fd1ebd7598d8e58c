// The editors' check list.
#include "widgets/CheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Each item's code is kept under this role; ItemCode reads it back and gives 0 for an index that
// has no item.
constexpr int kCodeRole = Qt::UserRole;

// Counts a user's input for the time of one event.
class TUserAction {
 public:
  // A counter rather than a flag: a handler that runs inside another user event keeps the count
  // above 0 until the outermost event ends.
  explicit TUserAction(int& counter) : counter_(counter) { ++counter_; }
  ~TUserAction() { --counter_; }

 private:
  int& counter_;
};
}  // namespace

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  // A check change is reported only when the user made it.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Items carry no editable flag, and every setter blocks signals, so an item change during user
    // input is the user's check toggle.
    if (userAction_ > 0) emit clickCheck(row(item));
  });
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (userAction_ > 0) emit itemClick(row(item));
  });
}

int TCheckListBox::AddItem(const QString& text, int code) {
  // Blocked so that setting up the new item and appending it raise no itemChanged.
  const QSignalBlocker blocker(this);
  auto* item = new QListWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  item->setData(kCodeRole, code);
  addItem(item);
  // addItem appends, so the new item is the last one.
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
    const QSignalBlocker blocker(this);
    it->setText(text);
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
  // Single-selection mode leaves at most one selected item; none gives -1.
  return selected.isEmpty() ? -1 : row(selected.first());
}

void TCheckListBox::SetItemIndex(int index) {
  const QSignalBlocker blocker(this);
  // An index outside the list clears both the selection and the current row, so ItemIndex then
  // gives -1.
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
}

void TCheckListBox::SetColumns(int columns) {
  // A negative count is kept as 0, which lays the items out like 1: one column.
  columns_ = columns < 0 ? 0 : columns;
  UpdateColumns();
}

void TCheckListBox::UpdateColumns() {
  // One column needs no grid: an empty size turns the grid off.
  if (columns_ <= 1) {
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
    return;
  }
  // Items run down a column and wrap into the next one; each column takes an equal share.
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  // Each column gets an equal share of the viewport, e.g. 300 px over 3 columns gives cells 100 px
  // wide; qMax keeps the width at least 1 when the viewport is narrower than the count. The height
  // is row 0's hint, or the font height plus 4 for an empty list.
  const int width = qMax(1, viewport()->width() / columns_);
  setGridSize(QSize(width, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4));
}

void TCheckListBox::mousePressEvent(QMouseEvent* event) {
  // The count stays up for the whole base handler, so itemChanged and itemClicked raised inside it
  // count as the user's.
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
  // The cell width follows the viewport width, so it is worked out again on each resize; a single
  // column has no grid to update.
  if (columns_ > 1) UpdateColumns();
}
