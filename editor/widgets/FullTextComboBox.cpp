// The combo box whose items are read whole.
#include "widgets/FullTextComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QStyle>

TFullTextComboBox::TFullTextComboBox(QWidget* parent) : QComboBox(parent) {}

int TFullTextComboBox::ListWidthForItems() {
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  return width;
}

void TFullTextComboBox::showPopup() {
  // The items may have changed since the last opening (another language, other items).
  view()->setMinimumWidth(ListWidthForItems());
  QComboBox::showPopup();
}

bool TFullTextComboBox::event(QEvent* event) {
  // Also asked for over an editable box's edit, which has no tool tip of its own and passes the
  // request on.
  if (event->type() == QEvent::ToolTip) setToolTip(currentText());
  return QComboBox::event(event);
}
