// A fixture for the editor frames through the control.
#include "FrameHost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "UserInput.h"

// The host window is shown before any test body runs, so the frame's controls are visible when
// they are clicked.
void TFrameHost::SetUp() { host.Window()->show(); }

void TFrameHost::Activate(const char* code) {
  // A failing ASSERT_ ends only this method; Run wraps the call in ASSERT_NO_FATAL_FAILURE so that
  // the test stops too.
  ASSERT_EQ(host.Activate(QString::fromLatin1(code)), S_OK);
  ASSERT_NE(host.ShownFrame(), nullptr);
}

QStringList TFrameHost::Checked(const char* list) const {
  QStringList texts;
  const auto* l = Find<QListWidget>(list);
  // The l && guard turns a missing list, already reported as a failure by Find, into an empty
  // result instead of a crash.
  for (int i = 0; l && i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) texts << l->item(i)->text();
  return texts;
}

QString TFrameHost::ItemText(const char* list, int index) const {
  const auto* l = Find<QListWidget>(list);
  // QListWidget::item returns null for an index out of range, which gives a null QString here.
  return l && l->item(index) ? l->item(index)->text() : QString();
}

bool TFrameHost::ItemEnabled(const char* list, int index) const {
  const auto* l = Find<QListWidget>(list);
  return l && l->item(index) && (l->item(index)->flags() & Qt::ItemIsEnabled);
}

QStringList TFrameHost::ShownOnPanel(const char* panel) const {
  QStringList names;
  const QWidget* p = Find<QWidget>(panel);
  // Hidden and unnamed direct children are left out, and sorting makes the result independent of
  // creation order.
  for (const QWidget* w : p ? p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>())
    if (!w->isHidden() && !w->objectName().isEmpty()) names << w->objectName();
  names.sort();
  return names;
}

void TFrameHost::Do(const Action& a) {
  switch (a.kind) {
    case Action::Check:
      ClickCheckBox(Find<QListWidget>(a.name), a.index);
      break;
    case Action::Space:
      PickAndPressSpace(Find<QListWidget>(a.name), a.index);
      break;
    case Action::Choose:
      UserInput::ChooseComboItem(Find<QComboBox>(a.name), a.index);
      break;
    case Action::Click:
      UserInput::ClickButton(Find<QAbstractButton>(a.name));
      break;
    case Action::Type: {
      QWidget* w = Find<QWidget>(a.name);
      ASSERT_NE(w, nullptr);
      // A combo takes text through its line edit; a non-editable combo has none, and the next
      // assertion reports that.
      if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
      ASSERT_NE(w, nullptr) << a.name << " takes no text";
      UserInput::TypeText(w, QString::fromUtf8(a.text));
      break;
    }
    case Action::Language:
      // The index carries the language id, narrowed to the signed char that set_LanguageId takes.
      host.Control().set_LanguageId(static_cast<signed char>(a.index));
      break;
  }
}

void TFrameHost::Run(const char* code, const EditCase& c) {
  ASSERT_NO_FATAL_FAILURE(Activate(code));
  ASSERT_EQ(host.InitializeData(c.input), S_OK);
  for (const Action& a : c.actions) ASSERT_NO_FATAL_FAILURE(Do(a)) << c.name;
  EXPECT_EQ(Last(), c.expected);
  // A negative reports value skips the count; otherwise every entry in HexEvents is counted.
  if (c.reports >= 0) {
    EXPECT_EQ(static_cast<int>(host.HexEvents.size()), c.reports);
  }
}

QStringList TFrameHost::Reported() const {
  QStringList reports;
  for (const auto& e : host.HexEvents) reports << e.HexStr;
  return reports;
}
