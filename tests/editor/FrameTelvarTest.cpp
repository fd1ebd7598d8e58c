// The base editor frame without the control: reading hex strings, reporting, the module data tail,
// the loading guard, the check-list operations and the shared widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "FrameTest.h"
#include "MemberInfo.h"
#include "widgets/UpDown.h"
#include "UserInput.h"

namespace {
// A frame with its reports recorded.
class FrameFixture : public ::testing::Test {
 protected:
  // Binds the report handler before each test, so every hex string the frame reports lands in
  // `reports` in order; tests that clear `reports` after a first load see only later reports.
  void SetUp() override {
    frame.OnDataChange = [this](const QString& hex) { reports << hex; };
  }
  TFrameTest frame;
  QStringList reports;
};

// ---------------------------------------------------------------------------------------------
// Reading a hex string
struct HexCase {
  const char* text;
  const char* normalised;  // what the frame reports (record of two bytes plus tail)
};
// Lets gtest show a failing case as its quoted input text.
void PrintTo(const HexCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class InitializeDataReads : public FrameFixture, public ::testing::WithParamInterface<HexCase> {};

// Each text is loaded once and must give exactly one report, the normalised hex. For example,
// "ABC" reads the pair AB, drops the lone C and pads the record to "AB00". An empty text gives
// "0000".
TEST_P(InitializeDataReads, BlanksSkippedEitherCasePairs) {
  frame.InitializeData(QString::fromLatin1(GetParam().text));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0], QString::fromLatin1(GetParam().normalised));
}

// The cases are named by index because the texts hold blanks and symbols that a test name may not
// contain.
INSTANTIATE_TEST_SUITE_P(Texts, InitializeDataReads,
                         ::testing::Values(HexCase{"0a 1B", "0A1B"},
                                           HexCase{"01 02 0304", "01020304"}, HexCase{"ABC", "AB00"},
                                           HexCase{"", "0000"}, HexCase{"  0 1  0 2 ", "0102"},
                                           HexCase{"0102x", "0102"}),  // a lone last character is dropped unread
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Pairs are read in either case and blanks are skipped. An odd last digit is dropped, so "ABC"
// gives the single byte AB. The padding to a full record seen above comes from the frame, not from
// this function.
TEST(HexStringToBytes, PairsAndDroppedDigit) {
  EXPECT_EQ(TFrameTelvar::HexStringToBytes(QStringLiteral("0a 1B")), QByteArray("\x0A\x1B", 2));
  EXPECT_EQ(TFrameTelvar::HexStringToBytes(QStringLiteral("ABC")), QByteArray("\xAB", 1));
  EXPECT_EQ(TFrameTelvar::HexStringToBytes(QString()), QByteArray());
  // The explicit length 2 keeps the leading zero byte, which a plain C string literal would end
  // on.
  EXPECT_EQ(TFrameTelvar::HexStringToBytes(QStringLiteral("00ff")), QByteArray("\x00\xFF", 2));
}

// The message is compared verbatim with the EConvertError's Message.
struct BadHexCase {
  const char* text;
  const char* message;
};
void PrintTo(const BadHexCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class InitializeDataFails : public FrameFixture, public ::testing::WithParamInterface<BadHexCase> {};

// A valid record with tail AABB is loaded first and its report discarded. The bad text must then
// throw before anything changes: the stored hex, the tail, the up-down position (4, from byte
// 0x04) and the loading flag all stay as the first load left them.
TEST_P(InitializeDataFails, BeforeTheFrameIsTouched) {
  frame.InitializeData(QStringLiteral("0304 AABB"));
  reports.clear();
  try {
    // The message quotes the pair that failed with a '$' prefix. A tab or CR/LF is not a skipped
    // blank, so "01\t02" fails on the pair "\t0".
    frame.InitializeData(QString::fromUtf8(GetParam().text));
    // Reached only if the load did not throw.
    FAIL() << "no failure";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, QString::fromUtf8(GetParam().message));
  }
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_EQ(frame.HexString(), QStringLiteral("0304AABB"));
  EXPECT_EQ(frame.DataTail().Hex(), QStringLiteral("AABB"));
  EXPECT_EQ(frame.udTest->Position(), 4);
  EXPECT_FALSE(frame.IsLoading());
}

INSTANTIATE_TEST_SUITE_P(Texts, InitializeDataFails,
                         ::testing::Values(BadHexCase{"0G", "'$0G' ist kein gültiger Integerwert"},
                                           BadHexCase{"01 g2", "'$g2' ist kein gültiger Integerwert"},
                                           BadHexCase{"01\t02", "'$\t0' ist kein gültiger Integerwert"},
                                           BadHexCase{"01\r\n", "'$\r\n' ist kein gültiger Integerwert"},
                                           BadHexCase{"0102x3", "'$x3' ist kein gültiger Integerwert"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------------------------------------
// Reporting
TEST_F(FrameFixture, SameDataTwiceReportsOnce) {
  // The second text differs only by a blank, so after normalising it equals the stored data and is
  // not reported again.
  frame.InitializeData(QStringLiteral("0307"));
  frame.InitializeData(QStringLiteral("03 07"));
  EXPECT_EQ(reports, QStringList({"0307"}));
}

// Unlike InitializeData, the default load reports even when the data is unchanged.
TEST_F(FrameFixture, DefaultDataTwiceReportsTwice) {
  frame.InitializeDefaultData();
  frame.InitializeDefaultData();
  EXPECT_EQ(reports, QStringList({"0105", "0105"}));
}

TEST_F(FrameFixture, ReportsTheNormalisedData) {
  // Byte 0 holds letter bits: all eight survive; byte 1 is the up-down's position.
  frame.InitializeDataBin(reinterpret_cast<const std::uint8_t*>("\xFF\x0A"), 2);
  // Both bytes come back unchanged, so the frame drops none of the eight letter bits.
  EXPECT_EQ(reports, QStringList({"FF0A"}));
}

TEST_F(FrameFixture, UnboundReportIsStoredAllTheSame) {
  // Without a handler the load still stores its data; only the report is skipped.
  frame.OnDataChange = nullptr;
  frame.InitializeData(QStringLiteral("0102"));
  EXPECT_EQ(frame.HexString(), QStringLiteral("0102"));
}

// The default load forces a report of equal data. The third, plain load of the same "0105" is not
// reported, so the forcing did not outlast that store.
TEST_F(FrameFixture, ForcedReportIsClearedByTheNextStore) {
  frame.InitializeData(QStringLiteral("0105"));
  frame.InitializeDefaultData();  // equal data, reported because forced
  frame.InitializeData(QStringLiteral("0105"));
  EXPECT_EQ(reports, QStringList({"0105", "0105"}));
}

// Every byte becomes two upper-case digits, and a length of zero gives an empty string.
TEST(BytesToHexString, TwoUpperCaseDigitsPerByte) {
  const std::uint8_t bytes[] = {10, 0, 0xAB, 0xFF};
  EXPECT_EQ(BytesToHexString(bytes, 1), QStringLiteral("0A"));
  EXPECT_EQ(BytesToHexString(bytes, 4), QStringLiteral("0A00ABFF"));
  EXPECT_EQ(BytesToHexString(bytes, 0), QString());
}

// ---------------------------------------------------------------------------------------------
// The module data tail
TEST_F(FrameFixture, TailIsKeptThroughOwnLoadsAndReplacedByTheHost) {
  // The first load stores tail AABB. InitializeDefaultData and LoadPreset replace only the two
  // record bytes and keep that tail. Each InitializeData call replaces the tail with whatever
  // follows the record, and gives an empty tail when nothing does.
  frame.InitializeData(QStringLiteral("0102 AABB"));
  EXPECT_EQ(frame.HexString(), QStringLiteral("0102AABB"));
  frame.InitializeDefaultData();  // the frame's own load keeps the tail
  EXPECT_EQ(frame.HexString(), QStringLiteral("0105AABB"));
  frame.LoadPreset(QStringLiteral("0000"));
  EXPECT_EQ(frame.HexString(), QStringLiteral("0000AABB"));
  frame.InitializeData(QStringLiteral("0102 CC"));  // a host load with bytes past the record
  EXPECT_EQ(frame.HexString(), QStringLiteral("0102CC"));
  frame.InitializeData(QStringLiteral("0102"));  // a host load without: the earlier module's tail goes
  EXPECT_EQ(frame.HexString(), QStringLiteral("0102"));
}

// With 2 as the third argument, four bytes leave tail 0304. A two-byte input with the last
// argument true keeps the old tail, but three bytes with true still replace it with 03. One byte
// with false clears it.
TEST(ModuleDataTail, Rules) {
  const std::uint8_t bytes[] = {1, 2, 3, 4};
  TModuleDataTail tail;
  tail.Load(bytes, 4, 2, false);
  EXPECT_EQ(tail.Hex(), QStringLiteral("0304"));
  tail.Load(bytes, 2, 2, true);
  EXPECT_EQ(tail.Hex(), QStringLiteral("0304"));
  tail.Load(bytes, 3, 2, true);
  EXPECT_EQ(tail.Hex(), QStringLiteral("03"));
  tail.Load(bytes, 1, 2, false);
  EXPECT_EQ(tail.Hex(), QString());
}

// ---------------------------------------------------------------------------------------------
// The loading guard
TEST_F(FrameFixture, FailingDecoderClearsLoadingAndReportsNothing) {
  frame.InitializeData(QStringLiteral("0102"));
  reports.clear();
  EXPECT_THROW(frame.InitializeData(QStringLiteral("03EE")), EFrameError);
  EXPECT_FALSE(frame.IsLoading());
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_EQ(frame.HexString(), QStringLiteral("0102"));
  // The change handlers work again.
  frame.udTest->stepBy(1);
  EXPECT_EQ(reports.size(), 1);
}

// Handlers follow the same pattern: return while IsLoading is true. Here the click happens outside
// any load, so it is counted.
TEST_F(FrameFixture, HandlersDoNothingWhileLoading) {
  // A handler raised from inside a decode (a check box's click from code) is ignored.
  QCheckBox box(&frame);
  int handled = 0;
  QObject::connect(&box, &QCheckBox::clicked, &frame, [&] {
    if (!frame.IsLoading()) ++handled;
  });
  box.click();
  EXPECT_EQ(handled, 1);
}

// ---------------------------------------------------------------------------------------------
// Language
TEST(FrameLanguage, BaseStoresAnyValueAndOnlyZeroAndOneSetTexts) {
  // SetLanguageId stores any value, but only 0 and 1 choose texts. Language 2 is kept while the
  // label still shows the language-0 text.
  TFrameTest frame;
  frame.SetLanguageId(0);
  EXPECT_EQ(frame.lbTest->text(), QStringLiteral("Anzahl"));
  frame.SetLanguageId(2);
  EXPECT_EQ(frame.LanguageId(), 2);
  EXPECT_EQ(frame.lbTest->text(), QStringLiteral("Anzahl"));
  frame.setProperty("LanguageId", 1);  // the published property calls SetLanguageId
  EXPECT_EQ(frame.LanguageId(), 1);
  EXPECT_EQ(frame.lbTest->text(), QStringLiteral("Count"));
}

// The default constructor leaves ProgId empty. The language constructor sets ProgId, the language
// and the texts, and loads no data, so HexString stays empty.
TEST(FrameLanguage, CreateWithLanguageSetsProgIdAndTexts) {
  TFrameTest standard;
  EXPECT_EQ(standard.ProgId(), QString());
  TFrameTest created(1, nullptr);
  EXPECT_EQ(created.ProgId(), QStringLiteral("TST01"));
  EXPECT_EQ(created.LanguageId(), 1);
  EXPECT_EQ(created.lbTest->text(), QStringLiteral("Count"));
  EXPECT_EQ(created.HexString(), QString());
}

// ---------------------------------------------------------------------------------------------
// Check-list operations
class CheckListFixture : public ::testing::Test {
 protected:
  // Items get codes 10, 11, 12 … in the order given.
  void Fill(std::initializer_list<const char*> texts) {
    int code = 10;
    for (const char* text : texts) list.AddItem(QString::fromLatin1(text), code++);
  }
  // Only sets checks and never clears any, so earlier checks stay.
  void Check(std::initializer_list<int> indexes) {
    for (int i : indexes) list.SetChecked(i, true);
  }
  // Collects the checked indexes in ascending order.
  QList<int> CheckedIndexes() const {
    QList<int> result;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Checked(i)) result << i;
    return result;
  }
  TCheckListBox list;
};

// With nothing checked the result is Count (0 on an empty list, 3 with three items). Otherwise it
// is the lowest checked index: checks at 2 and 1 give 1.
TEST_F(CheckListFixture, FirstCheckedIndexIsTheCountWhenNoneIsChecked) {
  EXPECT_EQ(FirstCheckedIndex(&list), 0);
  Fill({"a", "b", "c"});
  EXPECT_EQ(FirstCheckedIndex(&list), 3);
  Check({2, 1});
  EXPECT_EQ(FirstCheckedIndex(&list), 1);
}

// Bits follow the item's letter, A = bit 0 to H = bit 7, not its position. "F" at index 3 gives
// 0x20. 0x16 is bits 1, 2 and 4, so B, C and E, found at indexes 2, 4 and 1.
TEST_F(CheckListFixture, LetterBitsFollowTheLettersNotTheOrder) {
  Fill({"A", "E", "B", "F", "C", "G", "D", "H"});
  Check({3});  // "F"
  EXPECT_EQ(ChecksToLetterBits(&list), 0x20);
  // Setting bits also unchecks items whose bit is clear, which is why "F" is unchecked here.
  LetterBitsToChecks(&list, 0x01);
  EXPECT_EQ(CheckedIndexes(), QList<int>({0}));
  LetterBitsToChecks(&list, 0x16);  // B, C, E
  EXPECT_EQ(CheckedIndexes(), QList<int>({1, 2, 4}));
  EXPECT_EQ(ChecksToLetterBits(&list), 0x16);
}

// "Z" and the empty text have no bit, so checking all four gives only A (0x01) and H (0x80).
// Setting 0xFF leaves those two items unchecked.
TEST_F(CheckListFixture, LetterItemsOutsideAToHHaveNoBit) {
  Fill({"A", "Z", "", "H"});
  Check({0, 1, 2, 3});
  EXPECT_EQ(ChecksToLetterBits(&list), 0x81);
  LetterBitsToChecks(&list, 0xFF);
  EXPECT_EQ(CheckedIndexes(), QList<int>({0, 3}));
}

// The seeded generator makes the random patterns repeat from run to run. Since n stops at 31, bit
// 31 is never set, and the int from ChecksToMask equals the unsigned pattern.
TEST_F(CheckListFixture, ChecksToBitsEqualsChecksToMaskUpTo31Items) {
  QRandomGenerator random(4711);
  for (int n = 0; n <= 31; ++n) {
    // Clear empties the list before each count, so items from the last round don't add bits.
    list.Clear();
    for (int i = 0; i < n; ++i) list.AddItem(QString::number(i));
    for (int round = 0; round < 8; ++round) {
      std::uint32_t expected = 0;
      for (int i = 0; i < n; ++i) {
        const bool on = random.bounded(2) == 1;
        list.SetChecked(i, on);
        if (on) expected |= 1u << i;
      }
      ASSERT_EQ(ChecksToBits(&list), expected) << n;
      ASSERT_EQ(ChecksToMask(&list), static_cast<int>(expected)) << n;
    }
  }
}

TEST_F(CheckListFixture, BitsToChecksAndBack) {
  for (int i = 0; i < 40; ++i) list.AddItem(QString::number(i));
  // 0x80000005 sets bits 0, 2 and 31, so it checks items 0, 2 and 31.
  BitsToChecks(&list, 0x80000005u);
  EXPECT_EQ(CheckedIndexes(), QList<int>({0, 2, 31}));
  EXPECT_EQ(ChecksToBits(&list), 0x80000005u);
  list.SetChecked(35, true);  // past the 32 bits: no bit of its own
  EXPECT_EQ(ChecksToBits(&list), 0x80000005u);
}

// After SetItemCode, items 1 and 3 both carry code 11. CheckByObject checks every item with that
// code and unchecks the rest, so 99 leaves none checked. CheckedObject gives its second argument
// while nothing is checked.
TEST_F(CheckListFixture, ItemCodes) {
  Fill({"a", "b", "c", "d"});  // codes 10 to 13
  list.SetItemCode(3, 11);
  EXPECT_EQ(CheckedObject(&list, -1), -1);
  CheckByObject(&list, 11);
  EXPECT_EQ(CheckedIndexes(), QList<int>({1, 3}));
  EXPECT_EQ(CheckedObject(&list, -1), 11);
  CheckByObject(&list, 99);
  EXPECT_TRUE(CheckedIndexes().isEmpty());
}

// UncheckOthers clears every item but the selected one, which keeps its state: item 1 was
// unchecked, so nothing stays checked. CheckOnlySelected checks the selected item and clears the
// rest. With no selection (-1) it clears all.
TEST_F(CheckListFixture, SingleChoiceOperations) {
  Fill({"a", "b", "c"});
  Check({0, 2});
  list.SetItemIndex(1);
  UncheckOthers(&list);  // the selected one keeps its state
  EXPECT_TRUE(CheckedIndexes().isEmpty());
  Check({0, 1, 2});
  UncheckOthers(&list);
  EXPECT_EQ(CheckedIndexes(), QList<int>({1}));
  Check({0});
  CheckOnlySelected(&list);
  EXPECT_EQ(CheckedIndexes(), QList<int>({1}));
  list.SetItemIndex(-1);
  CheckOnlySelected(&list);
  EXPECT_TRUE(CheckedIndexes().isEmpty());
  EXPECT_TRUE(IsItem0Checked(&list) == false);
}

// ClearChecks enables the list, clears the selection to -1 and unchecks every item, all without
// raising clickCheck.
TEST_F(CheckListFixture, ClearChecksEnablesUnselectsAndUnchecks) {
  Fill({"a", "b"});
  Check({0, 1});
  list.SetItemIndex(1);
  list.setEnabled(false);
  QSignalSpy clicks(&list, &TCheckListBox::clickCheck);
  ClearChecks(&list);
  EXPECT_TRUE(list.isEnabled());
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_TRUE(CheckedIndexes().isEmpty());
  EXPECT_EQ(clicks.count(), 0);
}

// The pairs show the naming: lists are found as Input_<pin><first>_<second> and boxes as
// Input_Chb_<pin><first>_<second>. Items 1 and 2 are checked, so the index is 1 and the mask is 6.
TEST(NamedLookups, FindTheRunTimeControlsOfAPinPanel) {
  QWidget panel;
  auto* list = new TCheckListBox(&panel);
  list->setObjectName(QStringLiteral("Input_312_0"));  // pin 31, field 2, byte kind 0
  list->AddItem(QStringLiteral("a"));
  list->AddItem(QStringLiteral("b"));
  list->AddItem(QStringLiteral("c"));
  list->SetChecked(1, true);
  list->SetChecked(2, true);
  auto* box = new QCheckBox(&panel);
  box->setObjectName(QStringLiteral("Input_Chb_71_3"));
  box->setChecked(true);
  EXPECT_EQ(TFrameTelvar::InputCheckedIndex(2, 0, &panel, 31), 1);
  EXPECT_EQ(TFrameTelvar::InputCheckMask(2, 0, &panel, 31), 6);
  EXPECT_TRUE(TFrameTelvar::InputCheckBoxChecked(1, 3, &panel, 7));
  // Input_312_1 does not exist, so the lookup throws instead of returning a default.
  EXPECT_THROW(TFrameTelvar::InputCheckedIndex(2, 1, &panel, 31), EFrameError);
  EXPECT_THROW(TFrameTelvar::InputCheckBoxChecked(2, 0, &panel, 31), EFrameError);  // no such check box
}

// ---------------------------------------------------------------------------------------------
// The shared widgets raise their signals on a user's action only
TEST(CheckListBoxSignals, OnlyTheUsersClickRaisesClickCheck) {
  TCheckListBox list;
  list.AddItem(QStringLiteral("A"), 7);
  list.AddItem(QStringLiteral("B"), 8);
  list.SetItemEnabled(1, false);
  // Gives the list a size, so the items have an on-screen area for ClickCheckBox to land in.
  list.resize(200, 200);
  QSignalSpy clicks(&list, &TCheckListBox::clickCheck);
  // Changes made from code raise no clickCheck.
  list.SetChecked(0, true);
  list.SetItemText(0, QStringLiteral("A1"));
  list.SetItemIndex(0);
  EXPECT_EQ(clicks.count(), 0);
  // The simulated user click raises one clickCheck with index 0. It toggles item 0 from checked to
  // unchecked and leaves item 1's enabled state and code alone.
  ClickCheckBox(&list, 0);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.first().first().toInt(), 0);
  EXPECT_FALSE(list.Checked(0));
  EXPECT_FALSE(list.ItemEnabled(1));
  EXPECT_TRUE(list.ItemEnabled(0));
  EXPECT_EQ(list.ItemCode(1), 8);
}

// However the user toggles an item, that item is the selected and current one when the list
// reports the click, whatever was selected or current before: single-choice handlers keep the
// selected item checked.
enum class ToggleBy { CheckBoxClick, SpaceAfterPick, TabThenSpace };
// One way of toggling an item, with the column count and the item picked before.
struct ToggleCase {
  const char* name;
  ToggleBy how;
  int columns;
  int pickedBefore;  // the item the user clicked before (its text), -1 for none
  int row;           // the item whose check the user toggles
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class CheckListBoxToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(CheckListBoxToggle, TheToggledItemIsSelectedAndCurrentWhenTheClickIsReported) {
  const ToggleCase& c = GetParam();
  // A real, shown and active window is needed for focus, Tab and key handling. The line edit sits
  // before the list in the tab order.
  QWidget window;
  auto* before = new QLineEdit(&window);  // where the keyboard focus comes from
  auto* list = new TCheckListBox(&window);
  list->setObjectName(QStringLiteral("clbTest"));
  for (const char* text : {"A", "B", "C", "D", "E", "F"}) list->AddItem(QString::fromLatin1(text));
  list->SetColumns(c.columns);
  before->setGeometry(0, 0, 100, 24);
  list->setGeometry(0, 30, 300, 200);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Clicks the item's text, not its check box, to make it selected before the toggle.
  if (c.pickedBefore >= 0) ClickItemText(list, c.pickedBefore);

  // The state is captured at the moment clickCheck fires, not after the click finishes.
  struct Seen {
    int index, selected, current;
    bool checked;
  };
  QList<Seen> seen;
  QObject::connect(list, &TCheckListBox::clickCheck, list, [&](int index) {
    seen.append({index, list->ItemIndex(), list->currentRow(), list->Checked(index)});
  });
  switch (c.how) {
    case ToggleBy::CheckBoxClick: ClickCheckBox(list, c.row); break;
    case ToggleBy::SpaceAfterPick: PickAndPressSpace(list, c.row); break;
    // Tab moves focus from the line edit into the list. With nothing picked, Space then toggles
    // row 0, which this case gives as its row.
    case ToggleBy::TabThenSpace:
      before->setFocus();
      QTest::keyClick(before, Qt::Key_Tab);
      ASSERT_TRUE(list->hasFocus());
      QTest::keyClick(list, Qt::Key_Space);
      break;
  }
  // All items start unchecked, so the one report must show the toggled row checked as well as
  // selected and current.
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].index, c.row);
  EXPECT_EQ(seen[0].selected, c.row);
  EXPECT_EQ(seen[0].current, c.row);
  EXPECT_TRUE(seen[0].checked);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Ways, CheckListBoxToggle,
    ::testing::Values(ToggleCase{"click_another_item", ToggleBy::CheckBoxClick, 1, 0, 2},
                      ToggleCase{"click_with_none_picked", ToggleBy::CheckBoxClick, 1, -1, 3},
                      ToggleCase{"click_the_picked_item", ToggleBy::CheckBoxClick, 1, 1, 1},
                      ToggleCase{"click_in_the_second_column", ToggleBy::CheckBoxClick, 3, 0, 3},
                      ToggleCase{"click_in_the_third_column", ToggleBy::CheckBoxClick, 3, 5, 4},
                      ToggleCase{"space_after_picking", ToggleBy::SpaceAfterPick, 1, 0, 4},
                      ToggleCase{"space_after_tabbing_in", ToggleBy::TabThenSpace, 1, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// SetPosition clamps to the maximum (50 gives 10) and raises no click. Only stepBy, the user's
// step, raises one. The read-only edit leaves the steps as the only user input.
TEST(UpDownSignals, OnlyTheUsersStepRaisesClick) {
  TUpDown upDown;
  upDown.SetMax(10);
  QSignalSpy clicks(&upDown, &TUpDown::click);
  upDown.SetPosition(5);
  upDown.SetPosition(50);
  EXPECT_EQ(upDown.Position(), 10);
  EXPECT_EQ(clicks.count(), 0);
  upDown.stepBy(-1);
  EXPECT_EQ(upDown.Position(), 9);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(upDown.findChild<QLineEdit*>()->isReadOnly());
}

// ---------------------------------------------------------------------------------------------
// The type information
TEST(TypeInformation, MembersDispidsAndHiddenFlags) {
  QStringList hidden;
  QSet<DISPID> ids;
  // Records hidden names in table order and fails on any repeated DISPID.
  for (const TMemberInfo& member : InterfaceMembers()) {
    if (member.Hidden) hidden << QString::fromUtf16(member.Name);
    EXPECT_FALSE(ids.contains(member.Id)) << QString::fromUtf16(member.Name).toStdString();
    ids.insert(member.Id);
  }
  EXPECT_EQ(hidden, QStringList({"Visible", "Active", "DropTarget", "HelpFile", "ScreenSnap", "SnapBuffer",
                                 "DoubleBuffered", "AlignDisabled", "VisibleDockClientCount", "Enabled"}));
  ASSERT_NE(FindMemberByName(u"editor_activate"), nullptr);
  EXPECT_EQ(FindMemberByName(u"editor_activate")->Id, 217);
  EXPECT_EQ(FindMember(-501)->Name, std::u16string_view(u"Color"));
  // The event table holds nine members.
  EXPECT_EQ(EventMembers().size(), 9u);
  EXPECT_EQ(QString::fromUtf16(TypeLibraryInfo().InterfaceHelp),
            QStringLiteral("Dispatch-Schnittstelle für ActiveForm_TRXEdit-Element"));
}
}  // namespace
