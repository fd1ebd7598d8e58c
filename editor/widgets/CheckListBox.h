#pragma once
// The editors' check list: a list of checkable items, each with a text, a stored number (its code)
// and its own enabled state, laid out in columns that are filled from top to bottom.
//
// Setting checks, texts or the selection from code raises nothing; the signals come only from
// the user: clickCheck when the user toggles an item's check (mouse or space key), itemClick when
// the user clicks an item. When clickCheck is raised, the toggled item is the selected and the
// current item.
#include <QListWidget>

class TCheckListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TCheckListBox(QWidget* parent = nullptr);
  ~TCheckListBox() override;

  int Count() const { return count(); }
  // Appends an item (unchecked, enabled) and returns its index.
  int AddItem(const QString& text, int code = 0);
  void Clear();
  QString ItemText(int index) const;
  void SetItemText(int index, const QString& text);
  int ItemCode(int index) const;
  void SetItemCode(int index, int code);
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  // The selected item, -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Number of columns (0 or 1: one column); the items fill each column from top to bottom.
  int Columns() const { return columns_; }
  void SetColumns(int columns);

  // A list of several columns is exactly as high as its rows and at least as wide as its columns
  // of the widest item: it never scrolls. A list of one column is at least as wide as its widest
  // item next to a vertical scroll bar, wants the height of all its items and may scroll
  // vertically down to a few rows; it never needs a horizontal scroll bar.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // A list of one column on a page that scrolls as a whole: it keeps the height of all its items.
  void SetShowAllRows(bool all);

 signals:
  void clickCheck(int index);
  void itemClick(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateColumns();
  // The items or their texts changed: the sizes follow.
  void ItemsChanged();
  int RowHeight() const;
  int ItemWidth() const;
  int Rows() const;
  int userAction_ = 0;  // > 0 while the list handles a user's mouse or key input
  int columns_ = 0;
  bool showAllRows_ = false;
};
