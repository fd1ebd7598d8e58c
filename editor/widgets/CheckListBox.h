#pragma once
// The editors' check list: a list of checkable items, each with a text, a stored number (its code)
// and its own enabled state, laid out in columns that are filled from top to bottom.
//
// Setting checks, texts or the selection from code raises nothing; the signals come only from
// the user: clickCheck when the user toggles an item's check (mouse or space key), itemClick when
// the user clicks an item.
#include <QListWidget>

class TCheckListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TCheckListBox(QWidget* parent = nullptr);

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

 signals:
  void clickCheck(int index);
  void itemClick(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateColumns();
  int userAction_ = 0;  // > 0 while the list handles a user's mouse or key input
  int columns_ = 0;
};
