#include "pages/PageControls.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/CheckListBox.h"
#include "widgets/WheelGuard.h"

TCheckListBox* NewCheckList(QWidget* parent, const QString& name, const QStringList& items) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(name);
  for (const QString& text : items) list->AddItem(text);
  return list;
}

void OnClickCheck(TCheckListBox* list, std::function<void(int)> handler) {
  QObject::connect(list, &TCheckListBox::clickCheck, list, std::move(handler));
}

namespace {
// Inside the control: the control itself or a widget below it, across window borders (a combo
// box's pop-up is a window of its own whose parent is the combo box).
bool Inside(const QWidget* control, const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (widget == control) return true;
  return false;
}
}  // namespace

void OnExit(QWidget* control, std::function<void()> handler) {
  QObject::connect(qApp, &QApplication::focusChanged, control,
                   [control, handler = std::move(handler)](QWidget* old, QWidget* now) {
                     if (Inside(control, old) && !Inside(control, now)) handler();
                   });
}

void EmbedPanel(QWidget* panel, QWidget* page) {
  auto* pageLayout = page->layout() ? page->layout() : new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(panel);
  pageLayout->addWidget(scroll);
  // Turning the wheel to move through the page changes no value the user has only passed over.
  TWheelGuard::Protect(panel);
}
