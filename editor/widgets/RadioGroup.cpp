/*
 * The group keeps its buttons in a list in the order they are added, and a button's place in that
 * list is its item index. Each button's click is passed on as the group's click. SetItemIndex sets
 * the checks directly and does not raise click.
 */
#include "widgets/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  // The layout belongs to the group; AddItem stacks the buttons in it from top to bottom.
  new QVBoxLayout(this);
}

int TRadioGroup::AddItem(const QString& text) {
  auto* button = new QRadioButton(text, this);
  // The size before the append is the new button's index.
  const int index = int(buttons_.size());
  buttons_.append(button);
  layout()->addWidget(button);
  // QAbstractButton::clicked comes from the user (setChecked raises no click).
  connect(button, &QRadioButton::clicked, this, [this] { emit click(); });
  return index;
}

QString TRadioGroup::ItemText(int index) const {
  const QRadioButton* b = Button(index);
  return b ? b->text() : QString();
}

void TRadioGroup::SetItemText(int index, const QString& text) {
  if (QRadioButton* b = Button(index)) b->setText(text);
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  for (int i = 0; i < buttons_.size(); ++i) {
    // Unchecking needs the exclusivity off for a moment, or the last checked button stays checked.
    buttons_[i]->setAutoExclusive(false);
    // An index of -1, or any index outside the list, leaves every button unchecked.
    buttons_[i]->setChecked(i == index);
    buttons_[i]->setAutoExclusive(true);
  }
}

QRadioButton* TRadioGroup::Button(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}
