// The mouse wheel over the editors: a turn over a combo box or up-down that the user has not put
// the focus on scrolls the page and changes nothing; with the focus on it, the control takes the
// wheel. Every editor of the control, with the run-time controls of its pin panels.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>

#include "TestHost.h"
#include "UserInput.h"

namespace {
// What a guarded control holds.
QString ValueOf(const QWidget* control) {
  if (!control) return QStringLiteral("(destroyed)");
  if (const auto* combo = qobject_cast<const QComboBox*>(control))
    return QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
  return static_cast<const QAbstractSpinBox*>(control)->text();
}

// The scroll area whose viewport holds the widget; null when none does.
QAbstractScrollArea* AreaAround(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w) return area;
  }
  return nullptr;
}

// An editor and the module data it shows (its default data when empty).
struct WheelCase {
  const char* name;
  const char* typeCode;
  QString data;
  bool noControls = false;  // the editor has no combo box or up-down
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

const WheelCase kCases[] = {
    {"KOP30", "KOP30", {}},
    {"KOP31", "KOP31", {}},
    {"KOP21", "KOP21", {}},
    {"TAV12", "TAV12", {}, true},
    {"KOP22", "KOP22", {}},
    {"PYR01", "PYR01", {}},
    {"PYR31", "PYR31", {}, true},
    {"HEV66", "HEV66", {}},
    {"KOW02", "KOW02", {}},
    {"GUW02", "GUW02", {}},
    {"KOP20", "KOP20", {}},
    {"KOP50", "KOP50", {}},
    {"KOP32", "KOP32", {}},
    {"KOP33", "KOP33", {}},
    {"PYR24", "PYR24", {}},
    {"KOW03", "KOW03", {}},
    {"GUW03", "GUW03", {}},
    {"TAV14", "TAV14", {}, true},
    {"SOF01", "SOF01", {}},
    {"PYR45", "PYR45", {}},
    {"DUV02", "DUV02", {}},
    // Pin panels with combo boxes and up-downs, built at run time: "Funktion:" (17), pick-up floor
    // (8), user group (20), "Spezial:" (18).
    {"PYR24Panels", "PYR24", RecordHex(26, {{6, 0x11}, {8, 0x08}, {10, 0x14}, {12, 0x12}})},
    // Floor, "Funktion:", travel type and approach, soft-switch function.
    {"KOW03Panels", "KOW03", RecordHex(49, {{16, 0x00}, {18, 0x15}, {20, 0x32}, {22, 0x22}, {24, 0x36}})},
    {"DUV02Panels", "DUV02", RecordHex(23, {{7, 0x00}, {10, 0x15}, {13, 0x32}, {16, 0x22}, {19, 0x36}})},
};

class FrameWheel : public ::testing::TestWithParam<WheelCase> {
 protected:
  void TearDown() override { host.reset(); }
  std::unique_ptr<TTestHost> host;
};

TEST_P(FrameWheel, TheWheelOverAControlWithoutFocusScrollsThePageAndChangesNothing) {
  const WheelCase& c = GetParam();
  host = std::make_unique<TTestHost>(TTestHost::ProductionLibrary());
  ASSERT_EQ(host->Activate(QString::fromLatin1(c.typeCode)), S_OK);
  // A small screen: the larger editors scroll.
  host->Window()->resize(1000, 360);
  host->Window()->show();
  ASSERT_EQ(c.data.isEmpty() ? host->InitializeDefaultData() : host->InitializeData(c.data), S_OK);
  QApplication::processEvents();
  QWidget* frame = host->ShownFrame();
  ASSERT_NE(frame, nullptr);

  // A control that a change rebuilds (a pin's panel) shows as destroyed.
  QList<QPointer<QWidget>> controls;
  QStringList names;
  for (QWidget* w : frame->findChildren<QWidget*>())
    if ((qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && w->isVisible() && w->isEnabled()) {
      controls << w;
      names << w->objectName();
    }
  ASSERT_EQ(controls.isEmpty(), c.noControls);
  if (c.noControls) return;
  const auto values = [&controls, &names] {
    QStringList all;
    for (int i = 0; i < controls.size(); ++i) all << names[i] + QLatin1Char('=') + ValueOf(controls[i]);
    return all;
  };
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  const QStringList before = values();
  const std::size_t reports = host->HexEvents.size();

  int scrolled = 0;
  for (int i = 0; i < controls.size(); ++i) {
    QWidget* control = controls[i];
    if (!control) continue;
    const std::string name = names[i].toStdString();
    QScrollBar* bar = AreaAround(control) ? AreaAround(control)->verticalScrollBar() : nullptr;
    const bool canScroll = bar && bar->maximum() > 0;
    if (canScroll) bar->setValue(0);
    TurnWheel(control, -120);
    if (controls[i]) TurnWheel(control, -120);
    if (canScroll) {
      EXPECT_GT(bar->value(), 0) << name << ": the page did not scroll";
      ++scrolled;
    }
    if (controls[i]) TurnWheel(control, 120);
    if (controls[i]) EXPECT_FALSE(control->hasFocus()) << name << " took the focus";
  }
  EXPECT_EQ(values(), before);
  EXPECT_EQ(host->HexEvents.size(), reports);
  RecordProperty("scrolled", scrolled);

  // With the focus on it, a control takes the wheel.
  QWidget* focused = controls.first();
  ASSERT_NE(focused, nullptr);
  focused->setFocus();
  ASSERT_TRUE(focused->hasFocus());
  const QString was = ValueOf(focused);
  TurnWheel(focused, -120);
  if (ValueOf(focused) == was) TurnWheel(focused, 120);
  EXPECT_NE(ValueOf(focused), was) << focused->objectName().toStdString() << " did not take the wheel";
}

INSTANTIATE_TEST_SUITE_P(Editors, FrameWheel, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table holds every editor the control serves.
TEST(FrameWheelTable, CoversEverySupportedEditor) {
  TTestHost host(TTestHost::ProductionLibrary());
  QStringList table;
  for (const WheelCase& c : kCases) table << QString::fromLatin1(c.typeCode);
  const QStringList supported = host.SupportedEditors().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  ASSERT_FALSE(supported.isEmpty());
  for (const QString& code : supported) EXPECT_TRUE(table.contains(code.trimmed())) << code.toStdString();
}
}  // namespace
