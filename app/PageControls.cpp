#include "PageControls.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>

QListWidget* NewCheckList(QWidget* parent, const QString& name, const QStringList& items) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

bool IsChecked(const QListWidget* list, int index) {
  const QListWidgetItem* item = list->item(index);
  return item && item->checkState() == Qt::Checked;
}

void SetChecked(QListWidget* list, int index, bool checked) {
  QListWidgetItem* item = list->item(index);
  if (!item) return;
  const QSignalBlocker block(list);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void UncheckAll(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) SetChecked(list, i, false);
}

int CheckedIndex(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (IsChecked(list, i)) return i;
  return -1;
}

void CheckOnly(QListWidget* list, int index) {
  UncheckAll(list);
  if (index < 0 || index >= list->count()) return;
  SetChecked(list, index, true);
  const QSignalBlocker block(list);
  list->setCurrentRow(index);
}

void KeepCurrentChecked(QListWidget* list) {
  const int current = list->currentRow();
  for (int i = 0; i < list->count(); ++i) SetChecked(list, i, i == current);
}

void OnClickCheck(QListWidget* list, std::function<void(int)> handler) {
  // Code changes its checks only with the list's signals blocked, so what arrives here is the user's.
  QObject::connect(list, &QListWidget::itemChanged, list, [list, handler = std::move(handler)](QListWidgetItem* item) {
    handler(list->row(item));
  });
}

namespace {
// Inside the control: the control itself or a widget below it, across window borders (a combo
// box's pop-up is a window of its own whose parent is the combo box).
bool Inside(const QWidget* control, const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (widget == control) return true;
  return false;
}
}  // namespace

void OnExit(QWidget* control, std::function<void()> handler) {
  QObject::connect(qApp, &QApplication::focusChanged, control,
                   [control, handler = std::move(handler)](QWidget* old, QWidget* now) {
                     if (Inside(control, old) && !Inside(control, now)) handler();
                   });
}
