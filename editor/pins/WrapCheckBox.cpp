// A check box whose text wraps.
#include "pins/WrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

// The text's area is the box's rectangle minus the indicator width and the label spacing at its
// left, so the wrapped lines start where the style puts a one-line label.
TWrapCheckBox::TWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect TWrapCheckBox::TextRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
  const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  return rect().adjusted(indicator + spacing, 0, 0, 0);
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();  // the indicator alone; the text is drawn wrapped below
  painter.drawControl(QStyle::CE_CheckBox, option);
  // The text is drawn by hand, so its colour comes from the palette here: the disabled group greys
  // the text of a disabled box.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

// Any point inside the box toggles it, the wrapped lines of text included, not only the indicator
// and a one-line label area.
bool TWrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
