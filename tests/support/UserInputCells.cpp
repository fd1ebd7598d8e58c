// What a user does to the cells of a table: a click at a cell, keys into the cell's editor.
// (The check-list parts of UserInput.h are in UserInput.cpp.)
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QTest>

QRect CellRect(const QAbstractItemView* view, int row, int column) {
  const QAbstractItemModel* model = view->model();
  // Without a model there is no cell, and the rectangle is empty.
  return model ? view->visualRect(model->index(row, column)) : QRect();
}

void ClickCell(QAbstractItemView* view, int row, int column) {
  ASSERT_NE(view, nullptr);
  const std::string name = view->objectName().toStdString();
  // Fails when the view has no model or the row and column lie outside it.
  ASSERT_TRUE(view->model() && view->model()->index(row, column).isValid()) << name << " has no cell " << row << "/" << column;
  if (!view->window()->isVisible()) view->window()->show();
  for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(view, 0, 0);
  // The view scrolls to the cell after the scroll areas around it have scrolled, and events run
  // before visibility and the cell's rectangle are read.
  view->scrollTo(view->model()->index(row, column));
  QApplication::processEvents();
  ASSERT_TRUE(view->isVisible()) << name << " is not on the screen";
  ASSERT_TRUE(view->isEnabled()) << name << " is disabled";
  const QRect cell = CellRect(view, row, column);
  // Only the cell's centre, the point clicked, must be on the screen, unlike a check box, which
  // must show whole.
  ASSERT_TRUE(view->viewport()->rect().contains(cell.center())) << name << ": cell " << row << "/" << column << " is not on the screen";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void TypeIntoFocus(QWidget* window, const QString& keys) {
  for (const QChar c : keys) {
    // The focus widget is looked up before each key, since one key, such as the first, may open an
    // editor that takes the focus.
    QWidget* target = window->focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    switch (c.unicode()) {
      case '\r': QTest::keyClick(target, Qt::Key_Return); break;
      case '\t': QTest::keyClick(target, Qt::Key_Tab); break;
      case '\b': QTest::keyClick(target, Qt::Key_Backspace); break;
      default:
        // The character as the keyboard's text, also where it is no Latin-1 letter.
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        break;
    }
  }
}

void TypeIntoCell(QAbstractItemView* view, int row, int column, const QString& keys) {
  ASSERT_NO_FATAL_FAILURE(ClickCell(view, row, column));
  // ClickCell must succeed first, since typing after a failed click would reach whatever widget
  // holds the focus.
  ASSERT_NO_FATAL_FAILURE(TypeIntoFocus(view->window(), keys));
}
