#include "trees/TreeEditDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "trees/ModuleTree.h"

namespace {
constexpr int kMultiLineBytes = 30;
// How much of a data cell's text its size hint measures.
constexpr int kMeasuredChars = 300;
}

QWidget* TTreeEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  const auto* model = qobject_cast<const TModuleTreeModel*>(index.model());
  const TTreeNode* node = model ? model->NodeOf(index) : nullptr;
  if (!node || index.column() != model->DataColumn() || node->Record.DataLen() <= kMultiLineBytes)
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName("TreeMultiLineEdit");
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->installEventFilter(const_cast<TTreeEditDelegate*>(this));
  multiLine_ = index;
  emit const_cast<TTreeEditDelegate*>(this)->sizeHintChanged(index);
  return edit;
}

void TTreeEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  QStyledItemDelegate::destroyEditor(editor, index);
  if (multiLine_.isValid()) {
    const QModelIndex was = multiLine_;
    multiLine_ = QPersistentModelIndex();
    emit const_cast<TTreeEditDelegate*>(this)->sizeHintChanged(was);
  }
}

void TTreeEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(editor)) {
    edit->setPlainText(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void TTreeEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(editor)) {
    model->setData(index, edit->toPlainText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

QSize TTreeEditDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const TModuleTreeModel*>(index.model());
  QSize size;
  if (model && index.column() == model->DataColumn()) {
    // A data cell holds up to 32768 bytes as hex text on one line. Laying that text out whole
    // takes a large part of a second, and a view measures a row whenever its node changes; the
    // row's height is that of one line, so a bounded part of the text gives the same answer.
    QStyleOptionViewItem measured = option;
    initStyleOption(&measured, index);
    if (measured.text.size() > kMeasuredChars) measured.text.truncate(kMeasuredChars);
    const QWidget* widget = measured.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    size = style->sizeFromContents(QStyle::CT_ItemViewItem, &measured, QSize(), widget);
  } else {
    size = QStyledItemDelegate::sizeHint(option, index);
  }
  if (multiLine_.isValid() && index.row() == multiLine_.row() && index.parent() == multiLine_.parent())
    size.setHeight(size.height() * (model ? model->MultiLineFactor() : 1));
  return size;
}

void TTreeEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  if (qobject_cast<QPlainTextEdit*>(editor)) {
    editor->setGeometry(option.rect);
    return;
  }
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

bool TTreeEditDelegate::eventFilter(QObject* object, QEvent* event) {
  // Return ends a multi-line edit as it ends a one-line edit; the text is hex, not lines.
  auto* edit = qobject_cast<QPlainTextEdit*>(object);
  if (edit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      emit commitData(edit);
      emit closeEditor(edit, QAbstractItemDelegate::SubmitModelCache);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      emit closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
