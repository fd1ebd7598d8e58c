#pragma once
// Cell editing in the trees: a one-line edit, or, for a data cell of more than 30 bytes, a
// multi-line edit in a node that grows to a multiple of the default height while it is edited.
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class TTreeEditDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The index whose node is multi-line now; invalid when none.
  QModelIndex MultiLineIndex() const { return multiLine_; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  mutable QPersistentModelIndex multiLine_;
};
