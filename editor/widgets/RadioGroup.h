#pragma once
// A radio group: a framed caption with one radio button per item and a chosen item (ItemIndex,
// -1 for none). Choosing an item from code raises nothing; click comes only from the user.
#include <QGroupBox>
#include <QList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

  // Appends an item and returns its index.
  int AddItem(const QString& text);
  int Count() const { return int(buttons_.size()); }
  QString ItemText(int index) const;
  // Replaces an item's text in place; the choice stays.
  void SetItemText(int index, const QString& text);
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The button of an item, for the tests and for layouts; null outside the list.
  QRadioButton* Button(int index) const;

 signals:
  void click();

 private:
  QList<QRadioButton*> buttons_;
};
