#pragma once
// A combo box that may be narrower than its items and still lets every item be read whole: its
// drop-down list is at least as wide as its longest item, and the closed box shows the whole text
// it holds as its tool tip (taken when the tool tip is asked for, so it follows every change of
// the choice, whether the user made it or a load set it with the box's signals blocked).
#include <QComboBox>

class TFullTextComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TFullTextComboBox(QWidget* parent = nullptr);

  void showPopup() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The width the drop-down list needs to show every item whole: its longest item, the list's
  // frame and, when not every item fits at once, its scroll bar.
  int ListWidthForItems();
};
