// The KOB50 frame on its own, without the control, as the user acts on it: it fits the program's editor area on a small
// screen, every shown check list shows all its items whole, and the combos show their texts; a
// load sets the enabled state of the controls it shows afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <functional>

#include "UserInput.h"
#include "frames/FrameKOB50.h"
#include "widgets/CheckListBox.h"

namespace {
// The program's editor area: the screen's width less the frames of its tab pages, the height left
// by a 1024 x 700 window.
constexpr int kEditorAreaWidth = 1020;
constexpr int kEditorAreaHeight = 520;

struct LayoutCase {
  const char* name;
  int language;
  QByteArray record;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Records that between them show every parameter group and every option panel, on a double unit.
QByteArray Rec(std::initializer_list<std::pair<int, int>> bytes) {
  QByteArray record(TRecordKOB50::kLength, '\0');
  record[3] = 0x10;
  record[5] = 0x01;
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  return record;
}
// Pins 7 penthouse, 14 bank, 0 selective, 21 floor selection, 19 programmable; inputs: fire
// selective, selective priority with letters, soft switch.
const QByteArray kFirst = Rec({{4, 0xC0}, {8, 0xAB}, {11, 0x4C}, {6, 0x05}, {7, 0x09}, {21, 0x0A}});
// Pins 7 programmable, 14 penthouse, 0 bank, 21 selective; inputs: soft switch, fire, priority.
const QByteArray kSecond = Rec({{8, 0x6A}, {11, 0xCB}, {6, 0x0A}, {7, 0x02}, {21, 0x0D}});
// Pins 7 bank, 14 selective, 0 floor selection, 21 programmable; pin 0 programmable next.
const QByteArray kThird = Rec({{8, 0xBC}, {11, 0x64}, {6, 0x06}, {7, 0x0C}, {21, 0x03}});
const QByteArray kFourth = Rec({{8, 0xC6}, {11, 0xA6}});

class Kob50Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Kob50Layout, FitsTheEditorAreaAndShowsEveryListWhole) {
  TFrameKOB50 frame;
  frame.SetLanguageId(GetParam().language);
  const QByteArray& record = GetParam().record;
  frame.InitializeDataBin(reinterpret_cast<const std::uint8_t*>(record.constData()), static_cast<int>(record.size()));
  frame.resize(kEditorAreaWidth, kEditorAreaHeight);
  frame.show();
  QApplication::processEvents();

  // No horizontal scrolling; the page may scroll vertically.
  QScrollArea* area = frame.sbKOB50;
  EXPECT_LE(area->widget()->minimumSizeHint().width() + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
            kEditorAreaWidth);
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);

  int lists = 0;
  for (const TCheckListBox* list : frame.findChildren<TCheckListBox*>()) {
    if (!list->isVisibleTo(&frame)) continue;
    ++lists;
    const std::string name = list->objectName().toStdString();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << name;
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0) << name;
    for (int i = 0; i < list->count(); ++i) {
      const QRect item = list->visualItemRect(list->item(i));
      EXPECT_TRUE(list->viewport()->rect().contains(item)) << name << " item " << i;
      EXPECT_GE(item.width(), list->sizeHintForIndex(list->model()->index(i, 0)).width()) << name << " item " << i;
    }
  }
  EXPECT_GT(lists, 20);

  for (const QComboBox* combo : frame.findChildren<QComboBox*>())
    if (combo->isVisibleTo(&frame)) {
      EXPECT_EQ(CutOffItems(combo), QStringList()) << combo->objectName().toStdString();
    }
}

const LayoutCase kLayouts[] = {
    {"GermanFirst", 0, kFirst},   {"GermanSecond", 0, kSecond}, {"GermanThird", 0, kThird},
    {"GermanFourth", 0, kFourth}, {"EnglishFirst", 1, kFirst},  {"EnglishSecond", 1, kSecond},
    {"EnglishThird", 1, kThird},  {"EnglishFourth", 1, kFourth},
};
INSTANTIATE_TEST_SUITE_P(Records, Kob50Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A control that a preset or a rule disabled is enabled by the next load that makes it usable, and
// the load's report is its input.
struct EnableCase {
  const char* name;
  const char* first;                           // the first load (hex)
  std::function<void(TFrameKOB50&)> action;    // what the user does then; null: nothing
  std::function<bool(TFrameKOB50&)> enabled;   // the control's enabled state
  bool enabledBefore;                          // after the first load and the action
  const char* second;                          // the next load (hex), reported unchanged
  bool enabledAfter;
};
void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

class Kob50LoadEnables : public ::testing::TestWithParam<EnableCase> {};

TEST_P(Kob50LoadEnables, ControlsTheLoadShows) {
  const EnableCase& c = GetParam();
  TFrameKOB50 frame;
  frame.SetLanguageId(0);
  QStringList reports;
  frame.OnDataChange = [&reports](const QString& hex) { reports << hex; };
  frame.InitializeData(QString::fromLatin1(c.first));
  if (c.action) c.action(frame);
  EXPECT_EQ(c.enabled(frame), c.enabledBefore);
  frame.InitializeData(QString::fromLatin1(c.second));
  EXPECT_EQ(c.enabled(frame), c.enabledAfter);
  EXPECT_EQ(reports.value(reports.size() - 1), QString::fromLatin1(c.second));
}

QCheckBox* Box(TFrameKOB50& frame, const char* name) { return frame.findChild<QCheckBox*>(QString::fromLatin1(name)); }
TCheckListBox* List(TFrameKOB50& frame, const char* name) {
  return frame.findChild<TCheckListBox*>(QString::fromLatin1(name));
}

const EnableCase kEnables[] = {
    // Choosing "Brandfall Selektiv" locks auto repeat on; a load of that pin frees the box.
    {"AutoRepeatAfterItsPreset", "0000000008010000150000000000000000000000000000",
     [](TFrameKOB50& f) { ClickCheckBox(List(f, "clbFuncPin13"), 4); },
     [](TFrameKOB50& f) { return Box(f, "cbFuncPin13_AutoRepeat")->isEnabled(); }, false,
     "0000000008010005150000000000000000000000000000", true},
    {"Phase1AfterRettung", "0000000000015200001000000000000000000000000000", nullptr,
     [](TFrameKOB50& f) { return Box(f, "cbFuncPin12_Phase1")->isEnabled(); }, false,
     "0000000000015200008000000000000000000000000000", true},
    {"Pin21AfterRichtungsgongOnADoubleUnit", "0000001018010000150000000000000000000000000000", nullptr,
     [](TFrameKOB50& f) { return List(f, "clbFuncPin21")->isEnabled(); }, false,
     "0000001008010000150000100000000000000000000000", true},
    {"RichtungsgongAfterAnotherPin7Function", "0000000000010000300000000000000000000000000000", nullptr,
     [](TFrameKOB50& f) { return List(f, "clbOptionsB5_2")->ItemEnabled(1); }, false,
     "0000000018010000150000000000000000000000000000", true},
    // The right side of a programmable output is offered on a double unit only.
    {"RightSideOnlyOnADoubleUnit", "00000010C0010000000000000000000000000000000000", nullptr,
     [](TFrameKOB50& f) { return List(f, "clbPin19Output4")->ItemEnabled(1); }, true,
     "00000000C0010000000000000000000000000000000000", false},
};
INSTANTIATE_TEST_SUITE_P(Loads, Kob50LoadEnables, ::testing::ValuesIn(kEnables),
                         [](const auto& info) { return std::string(info.param.name); });

// A single unit stores no "QPX Rechts": a stored bit does not come back checked with a double unit.
TEST(FrameKOB50, QpxRightOfASingleUnitStaysUncheckedWithADoubleUnit) {
  TFrameKOB50 frame;
  frame.SetLanguageId(0);
  QStringList reports;
  frame.OnDataChange = [&reports](const QString& hex) { reports << hex; };
  // Pin 13: soft switch "4 = Tolvan" with the right-hand bit.
  frame.InitializeData(QStringLiteral("00000000000100" "8A" "0000" "04" "000000000000000000000000"));
  EXPECT_EQ(reports.value(0), QStringLiteral("00000000000100" "0A" "0000" "04" "000000000000000000000000"));
  QCheckBox* right = Box(frame, "cbFuncPin13_SW_QPXRechts");
  EXPECT_TRUE(right->isHidden());
  ClickButton(frame.Identity.cbIsDouble);
  EXPECT_FALSE(right->isHidden());
  EXPECT_FALSE(right->isChecked());
  EXPECT_EQ(reports.value(reports.size() - 1), QStringLiteral("00000010000100" "0A" "0000" "04" "000000000000000000000000"));
}

// Any module data: the frame reports the record's bytes with the rules applied, and that report
// loaded again is not reported.
TEST(FrameKOB50, ReportsTheRecordAndItsReportLoadsAgainUnreported) {
  TFrameKOB50 frame;
  frame.SetLanguageId(0);
  QStringList reports;
  frame.OnDataChange = [&reports](const QString& hex) { reports << hex; };
  QRandomGenerator random(2750);
  for (int n = 0; n < 400; ++n) {
    QByteArray bytes(TRecordKOB50::kLength, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    TRecordKOB50 record = TRecordKOB50::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    record.ApplyRules();
    const QString expected = BytesToHexString(record.Encode());
    frame.LoadHostData(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    ASSERT_EQ(frame.HexString(), expected) << QString::fromLatin1(bytes.toHex()).toStdString();
    const qsizetype count = reports.size();
    frame.InitializeData(expected);
    ASSERT_EQ(reports.size(), count) << expected.toStdString();
  }
}

TEST(FrameKOB50, CreateWithLanguageSetsTheTypeCode) {
  TFrameKOB50 frame(1, nullptr);
  EXPECT_EQ(frame.ProgId(), QStringLiteral("KOP50"));
  EXPECT_EQ(frame.LanguageId(), 1);
  EXPECT_EQ(frame.KOB50_gb1->title(), QStringLiteral("Display :"));
  TFrameKOB50 formFrame;
  EXPECT_EQ(formFrame.ProgId(), QString());
  EXPECT_EQ(formFrame.LabelHardware->text(), QStringLiteral("-"));
}
}  // namespace
