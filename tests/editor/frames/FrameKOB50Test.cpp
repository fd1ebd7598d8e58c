// The KOP50 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks and keys go to the controls found by objectName, and the
// reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

#include "FrameHostTest.h"

namespace {
// The record is 23 bytes, so each hex string passed to Load here is 46 digits, and every Rec
// result has that length before any tail.
constexpr int kRecordLength = 23;

// A 23-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  // Only the bytes listed are set: for example, Rec({{5, 0x01}}) is 46 zero digits except the pair
  // at byte 5, which is 01.
  return RecordHex(kRecordLength, bytes, tail);
}

// The default records of a KOB-3 and a KOB-M module.
const QString kDefault = Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}});
// kDefaultM differs from kDefault only by byte 1 = 0x04, and KobMShowsOnEveryLoadAndLocksPins7And0
// shows that loading it switches LabelHardware to "KOB-M".
const QString kDefaultM = Rec({{1, 0x04}, {4, 0x08}, {5, 0x01}, {8, 0x15}});

// Positions in the lists: the input lists hold the codes 0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13;
// pin 7's output list 0, 1, 3, 10, 11, 12, 6; pin 0's 10, 11, 12, 1, 2, 6, 4.
constexpr int kInFireSelective = 4;
// Position 8 of the input lists holds code 10, the value TolvanOnPin12PresetsNothing expects in
// byte 6 (0x0A); likewise kInFireSelective at position 4 holds code 5.
constexpr int kInSoftSwitch = 8;
// Position 2 in pin 7's list holds code 3; in Pin7OtherThanTheGongDropsRichtungsgong byte 8 goes
// from 0x15 to 0x35 when pin 7 moves from the gong (position 1, code 1) to this item.
constexpr int kPin7SoftOutput = 2;
// Position 3 in pin 0's list holds code 1, the value the Pin0 cases show in byte 11.
constexpr int kPin0LiftHere = 3;
// Position 0 in pin 0's list holds code 10, which Pin0PenthouseCall expects as 0x0A in byte 11.
constexpr int kPin0Attika = 0;
// An item index in clbOptionsB5_2, not a code; in the cases, checking it sets bit 0x10 of byte 4
// (0x08 becomes 0x18).
constexpr int kRichtungsgong = 1;

class Kob50Host : public TFrameHostTest {
 protected:
  // Every test must call this before Find or host can be used; the tests wrap it in
  // ASSERT_NO_FATAL_FAILURE so that a failed start stops the test.
  void Start() { TFrameHostTest::Start("KOP50", "FrameKOB501"); }
  // Before any load this reads "-"; after a load it names the variant that the data gives.
  QString Hardware() const { return Find<QLabel>("LabelHardware")->text(); }
  bool Hidden(const char* name) const { return Find(name)->isHidden(); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Kob50Edits : public Kob50Host, public ::testing::WithParamInterface<TEditCase> {};

// Run applies the row's load and actions in order, then checks the last report and the count of
// reports.
TEST_P(Kob50Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// Whatever the user did, the last report loaded again shows the same and reports nothing.
TEST_P(Kob50Edits, LastReportLoadsAgainUnreported) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Run(GetParam()));
  const QString last = Last();
  const int reports = Reports();
  ASSERT_EQ(host->InitializeData(last), S_OK);
  EXPECT_EQ(Reports(), reports);
  EXPECT_EQ(Last(), last);
}

// Each row holds a name, the first load (an empty QString means no load), the actions, the
// expected last report, and the expected number of reports. The count includes the load's report:
// DoubleUnit is 1 load plus 1 click, giving 2, and FloorUp is 1 load plus 7 steps, giving 8, with
// byte 0 = 0x07. A click that changes nothing adds no report, as in DoorIsSingleChoice.
const TEditCase kCases[] = {
    // The default data by the variant of the last load (the frame contract: below).
    {"DefaultAfterAKobMLoad", Rec({{1, 0x04}, {5, 0x01}}), {Default()}, kDefaultM, 2},
    // Loads: what no control holds is written as 0, door 3 stays "no door".
    {"NoDoor", QString(), {Load("0003000000010000000000000000000000000000000000")}, Rec({{1, 0x03}, {5, 0x01}}), 1},
    {"UnknownCodesLoadAsNone", QString(), {Load("0000000000010E01250000000000000000000000000000")},
     Rec({{5, 0x01}, {8, 0x05}}), 1},
    {"Pin18FunctionSetsByte5Bit5", QString(), {Load("0000000000000000000000000000000000000000000400")},
     Rec({{5, 0x21}, {21, 0x04}}), 1},
    // Single choices and the lists that allow none.
    {"Pin0CheckedItemClickedAgain", Rec({{5, 0x01}, {8, 0x15}, {11, 0x01}}), {Toggle("clbFuncPin0", kPin0LiftHere)},
     Rec({{5, 0x01}, {8, 0x15}}), 2},
    {"BlinkingCheckedItemClickedAgain", Rec({{4, 0x02}, {5, 0x01}}), {Toggle("clbOptionsB5_1", 1)}, Rec({{5, 0x01}}), 2},
    // A click on the checked door keeps it checked: nothing new to report.
    {"DoorIsSingleChoice", kDefault, {Toggle("clbDoor", 2), Toggle("clbDoor", 2)},
     Rec({{1, 0x02}, {4, 0x08}, {5, 0x01}, {8, 0x15}}), 2},
    {"DoubleUnit", kDefault, {Click("cbIsDouble")}, Rec({{3, 0x10}, {4, 0x08}, {5, 0x01}, {8, 0x15}}), 2},
    {"DoubleUnitOnAndOff", kDefault, {Click("cbIsDouble"), Click("cbIsDouble")}, kDefault, 3},
    {"FloorUp", kDefault, {KeyUp("udEtageNr", 7)}, Rec({{0, 0x07}, {4, 0x08}, {5, 0x01}, {8, 0x15}}), 8},
    // Input pins: presets by function, the side, Phase 1 and Rettung, the security option.
    {"FireSelectiveRightWithPhase1", kDefault,
     {Toggle("clbFuncPin12", kInFireSelective), Toggle("clbFuncPin12_Selectiv", 1), Click("cbFuncPin12_Phase1")},
     Rec({{4, 0x08}, {5, 0x01}, {6, 0x55}, {8, 0x15}, {9, 0x81}}), 4},
    {"RettungWinsOverPhase1", Rec({{5, 0x01}, {7, 0x52}, {10, 0x80}}), {Click("cbFuncPin13_Rettung")},
     Rec({{5, 0x01}, {7, 0x52}, {10, 0x10}}), 2},
    {"SecurityOptionUnchecked", Rec({{5, 0x01}, {6, 0x23}}), {Click("cbFuncPin12_Secure")},
     Rec({{5, 0x01}, {6, 0x03}}), 2},
    {"TolvanOnPin13", kDefault, {Toggle("clbFuncPin13", kInSoftSwitch), Choose("cbFuncPin13_Special", 4)},
     Rec({{4, 0x08}, {5, 0x01}, {7, 0x5A}, {8, 0x15}, {10, 0x04}}), 3},
    {"TolvanOnPin12PresetsNothing", kDefault, {Toggle("clbFuncPin12", kInSoftSwitch), Choose("cbFuncPin12_Special", 4)},
     Rec({{4, 0x08}, {5, 0x01}, {6, 0x0A}, {8, 0x15}, {9, 0x04}}), 3},
    {"DebounceOnPin18", kDefault,
     {Toggle("clbFuncPin18", kInSoftSwitch), Choose("cbFuncPin18_Special", 7), Click("cbFuncPin18_Entprellung3s")},
     Rec({{4, 0x08}, {5, 0x21}, {8, 0x15}, {21, 0x2A}, {22, 0x07}}), 4},
    {"TypedSoftSwitchWritesZero", Rec({{5, 0x01}, {6, 0x0A}, {9, 0x07}}), {Type("cbFuncPin12_Special", "x")},
     Rec({{5, 0x01}, {6, 0x0A}}), 2},
    // The encoder's rules on pin 7, "Richtungsgong", pins 0 and 21.
    {"Pin7OtherThanTheGongDropsRichtungsgong", Rec({{4, 0x18}, {5, 0x01}, {8, 0x15}}),
     {Toggle("clbFuncPin7", kPin7SoftOutput)}, Rec({{4, 0x08}, {5, 0x01}, {8, 0x35}}), 2},
    {"RichtungsgongClearsPin0", Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x01}}),
     {Toggle("clbOptionsB5_2", kRichtungsgong)}, Rec({{4, 0x18}, {5, 0x01}, {8, 0x15}}), 2},
    {"RichtungsgongClearsPin21OnADoubleUnit", Rec({{3, 0x10}, {4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x51}}),
     {Toggle("clbOptionsB5_2", kRichtungsgong)}, Rec({{3, 0x10}, {4, 0x18}, {5, 0x01}, {8, 0x15}}), 2},
    {"RichtungsgongKeepsPin21OnASingleUnit", Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x51}}),
     {Toggle("clbOptionsB5_2", kRichtungsgong)}, Rec({{4, 0x18}, {5, 0x01}, {8, 0x15}, {11, 0x50}}), 2},
    // A rule that clears an output list clears its parameters with it: the report loads unchanged.
    {"ClearedPin0DropsItsPenthouseCall", Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x0A}, {12, 0x45}}),
     {Toggle("clbOptionsB5_2", kRichtungsgong), Load("0000000018010000150000000000000000000000000000")},
     Rec({{4, 0x18}, {5, 0x01}, {8, 0x15}}), 2},
    // Pin 0 can be chosen again once "Richtungsgong" is unchecked.
    {"Pin0BackAfterRichtungsgong", kDefault,
     {Toggle("clbOptionsB5_2", kRichtungsgong), Toggle("clbOptionsB5_2", kRichtungsgong), Toggle("clbFuncPin0", kPin0LiftHere)},
     Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x01}}), 4},
    // Output parameters: penthouse floor and door, programmable outputs.
    {"Pin0PenthouseCall", kDefault, {Toggle("clbFuncPin0", kPin0Attika), KeyUp("udPin0AttikaFloor", 2), Toggle("clbPin0AttikaDoor", 2)},
     Rec({{4, 0x08}, {5, 0x01}, {8, 0x15}, {11, 0x0A}, {12, 0x82}}), 5},
    {"ProgrammableOutputBeyondTheList", Rec({{3, 0x10}, {5, 0x01}, {11, 0x06}, {16, 0xA5}}), {},
     Rec({{3, 0x10}, {5, 0x01}, {11, 0x06}, {16, 0x80}}), 1},
    {"ProgrammableOutputSideOnASingleUnitIsLeft", Rec({{5, 0x01}, {11, 0x06}, {16, 0x85}}), {},
     Rec({{5, 0x01}, {11, 0x06}, {16, 0x05}}), 1},
    {"ProgrammableOutputChosen", Rec({{4, 0xC0}, {5, 0x01}}), {Choose("cbbPin19Output4", 12)},
     Rec({{4, 0xC0}, {5, 0x01}, {19, 0x0C}}), 2},
    // After a language change an edit writes function 0 for a shown programmable output.
    {"EnglishThenAnEdit", Rec({{4, 0xC0}, {5, 0x01}, {19, 0x05}}), {Language(1), Toggle("clbDoor", 1)},
     Rec({{1, 0x01}, {5, 0x01}}), 2},
};
// The test names come from each row's name field, so the gtest filters and output name the row.
INSTANTIATE_TEST_SUITE_P(Edits, Kob50Edits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The shared contract cases are built from this frame's own records: a record with door 2, a
// too-short "0A", the all-zero form (which still keeps byte 5 = 0x01), the default, and a tail to
// carry.
INSTANTIATE_TEST_SUITE_P(Contract, Kob50Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Rec({{1, 0x02}, {4, 0x08}, {5, 0x01}, {8, 0x15}}),
                                                                 .Short = "0A", .Zero = Rec({{5, 0x01}}),
                                                                 .Default = kDefault, .Tail = "1234"})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The hardware variant and the rules' enabled states
TEST_F(Kob50Host, KobMShowsOnEveryLoadAndLocksPins7And0) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // With nothing loaded, no variant is known yet.
  EXPECT_EQ(Hardware(), QStringLiteral("-"));
  ASSERT_EQ(host->InitializeData(kDefaultM), S_OK);
  EXPECT_EQ(Hardware(), QStringLiteral("KOB-M"));
  // A KOB-M load disables both output lists for pins 7 and 0, and the report still equals the
  // loaded data.
  EXPECT_FALSE(Find("clbFuncPin7")->isEnabled());
  EXPECT_FALSE(Find("clbFuncPin0")->isEnabled());
  EXPECT_EQ(Last(), kDefaultM);
  // Loading a KOB-3 record afterwards turns both lists back on, so the lock is set afresh on each
  // load.
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  EXPECT_EQ(Hardware(), QStringLiteral("KOB-3"));
  EXPECT_TRUE(Find("clbFuncPin7")->isEnabled());
  EXPECT_TRUE(Find("clbFuncPin0")->isEnabled());
}

TEST_F(Kob50Host, RichtungsgongFollowsPin7AndLocksPin0UntilUnchecked) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  // Pin 7 holds the gong in kDefault (0x15 in byte 8), so the Richtungsgong item can be chosen.
  EXPECT_TRUE(ItemEnabled("clbOptionsB5_2", kRichtungsgong));
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbOptionsB5_2", kRichtungsgong)));
  EXPECT_FALSE(Find("clbFuncPin0")->isEnabled());
  // Checking Richtungsgong both disables pin 0 and empties its choice, which matches the byte 11
  // clearing in RichtungsgongClearsPin0.
  EXPECT_TRUE(Checked("clbFuncPin0").isEmpty());
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbOptionsB5_2", kRichtungsgong)));
  EXPECT_TRUE(Find("clbFuncPin0")->isEnabled());
  // A load sets the enabled state afresh.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbOptionsB5_2", kRichtungsgong)));
  // This record has bit 0x10 of byte 4 clear, so pin 0 comes back enabled even though the user's
  // last click had checked Richtungsgong.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x01}, {8, 0x15}})), S_OK);
  EXPECT_TRUE(Find("clbFuncPin0")->isEnabled());
  // Pin 7 other than the gong: "Richtungsgong" cannot be chosen.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin7", kPin7SoftOutput)));
  // The item is disabled and also unchecked, so no stale Richtungsgong bit can survive into the
  // report.
  EXPECT_FALSE(ItemEnabled("clbOptionsB5_2", kRichtungsgong));
  EXPECT_FALSE(Checked("clbOptionsB5_2").contains(QStringLiteral("Richtungsgong")));
}

// The KOB-M lock on pin 0 outlasts unchecking Richtungsgong: the unlock path must not override the
// hardware variant.
TEST_F(Kob50Host, KobMKeepsPin0LockedAfterRichtungsgong) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(kDefaultM), S_OK);
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbOptionsB5_2", kRichtungsgong)));
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbOptionsB5_2", kRichtungsgong)));
  EXPECT_FALSE(Find("clbFuncPin0")->isEnabled());
}

TEST_F(Kob50Host, RettungLocksPhase1) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 9 = 0x80 loads pin 12's Phase 1 as checked, as byte 10 = 0x80 does for pin 13 in
  // RettungWinsOverPhase1.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x01}, {6, 0x52}, {9, 0x80}})), S_OK);
  auto* phase1 = Find<QCheckBox>("cbFuncPin12_Phase1");
  EXPECT_TRUE(phase1->isChecked());
  ASSERT_NO_FATAL_FAILURE(Do(Click("cbFuncPin12_Rettung")));
  EXPECT_FALSE(phase1->isChecked());
  EXPECT_FALSE(phase1->isEnabled());
  // Unchecking Rettung only re-enables Phase 1 and does not restore it, so the report drops bit
  // 0x80 from byte 9.
  ASSERT_NO_FATAL_FAILURE(Do(Click("cbFuncPin12_Rettung")));
  EXPECT_TRUE(phase1->isEnabled());
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {6, 0x52}}));
}

// ---------------------------------------------------------------------------------------------
// The double unit
TEST_F(Kob50Host, DoubleUnitOffersTheRightSide) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 6 = 0x0A puts the soft switch (code 10) on pin 12, which is what gives it a QPX Rechts
  // box.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0xC0}, {5, 0x01}, {6, 0x0A}})), S_OK);
  // On a single unit the right-letter list is disabled and the right-side boxes are hidden.
  EXPECT_FALSE(Find("clbQpxRight")->isEnabled());
  EXPECT_TRUE(Hidden("cbFuncPin12_SW_QPXRechts"));

  ASSERT_NO_FATAL_FAILURE(Do(Click("cbIsDouble")));
  EXPECT_TRUE(Find("clbQpxRight")->isEnabled());
  // Switching to a double unit checks "B" as the right letter when none was set before.
  EXPECT_EQ(Checked("clbQpxRight"), QStringList({"B"}));
  for (const char* box : {"cbFuncPin12_SW_QPXRechts", "cbFuncPin13_SW_QPXRechts", "cbFuncPin18_SW_QPXRechts"}) {
    EXPECT_FALSE(Hidden(box)) << box;
    EXPECT_EQ(Find<QCheckBox>(box)->text(), QStringLiteral("QPX Rechts (QPX: B)")) << box;
  }
  // Item 1 of each side list is the right side, which can be picked only on a double unit.
  for (const char* side : {"clbPin0Output1", "clbPin7Output2", "clbPin14Output3", "clbPin19Output4", "clbPin21Output5"})
    EXPECT_TRUE(ItemEnabled(side, 1)) << side;
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbPin19Output4", 1)));
  ASSERT_NO_FATAL_FAILURE(Do(Click("cbFuncPin12_SW_QPXRechts")));
  // The right side on pin 19 sets byte 19 = 0x80, QPX Rechts on pin 12 adds 0x80 to byte 6 (0x0A
  // becomes 0x8A), and the double unit sets byte 3 = 0x10.
  EXPECT_EQ(Last(), Rec({{3, 0x10}, {4, 0xC0}, {5, 0x01}, {6, 0x8A}, {19, 0x80}}));

  // Another right letter changes the captions.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbQpxRight", 3)));
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin13_SW_QPXRechts")->text(), QStringLiteral("QPX Rechts (QPX: F)"));

  // Leaving the double unit undoes every right-side choice, so the report returns exactly to the
  // loaded record.
  ASSERT_NO_FATAL_FAILURE(Do(Click("cbIsDouble")));
  EXPECT_TRUE(Hidden("cbFuncPin12_SW_QPXRechts"));
  EXPECT_FALSE(Find<QCheckBox>("cbFuncPin12_SW_QPXRechts")->isChecked());
  EXPECT_EQ(Checked("clbPin19Output4"), QStringList({"Links"}));
  EXPECT_FALSE(ItemEnabled("clbPin19Output4", 1));
  EXPECT_EQ(Last(), Rec({{4, 0xC0}, {5, 0x01}, {6, 0x0A}}));
}

// ---------------------------------------------------------------------------------------------
// Floor text, panels and texts
TEST_F(Kob50Host, FloorTextFollowsTheFloor) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  // From floor 0, seven steps give "07", and five more give "12": the text is the floor number in
  // decimal, padded to two digits.
  ASSERT_NO_FATAL_FAILURE(Do(KeyUp("udEtageNr", 7)));
  EXPECT_EQ(Find<QLineEdit>("edEtageText")->text(), QStringLiteral("07"));
  ASSERT_NO_FATAL_FAILURE(Do(KeyUp("udEtageNr", 5)));
  EXPECT_EQ(Find<QLineEdit>("edEtageText")->text(), QStringLiteral("12"));
}

// Scrolling the page with the mouse wheel over a combo box or up-down changes nothing: only a
// control with the focus takes the wheel.
TEST_F(Kob50Host, TheWheelScrollsThePageOverControlsWithoutFocus) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The window is made short so that the scroll area has room to scroll.
  host->Window()->resize(1024, 300);
  const QString demo = QStringLiteral("04310202C927520" "91A800364050046000000000C082A07");
  ASSERT_EQ(host->InitializeData(demo), S_OK);
  // Layout runs through the event loop, and without this the scroll bar's range could still be 0.
  QApplication::processEvents();
  QScrollBar* scroll = Find<QScrollArea>("sbKOB50")->verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  // This sends one wheel event at the widget's centre; -120 is one notch down and 120 one notch
  // up.
  const auto turn = [](QWidget* w, int delta) {
    const QPointF at = w->rect().center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
  };
  // None of these controls has the focus, so each wheel turn must move the page instead of the
  // control's value.
  for (const char* name : {"cbb20eMode", "udEtageNr", "cbbPin19Output4", "udPin14AttikaFloor", "cbFuncPin18_Special"}) {
    scroll->setValue(0);
    turn(Find(name), -120);
    EXPECT_GT(scroll->value(), 0) << name;
  }
  // The only report is the load's, and it still equals the loaded data, so no wheel turn changed a
  // value.
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(Last(), demo);
  auto* floor = Find<QSpinBox>("udEtageNr");
  floor->setFocus();
  // Once it has the focus, the spin box takes the wheel itself.
  turn(floor, 120);
  EXPECT_EQ(floor->value(), 5);
}

TEST_F(Kob50Host, OptionPanelsByFunction) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  // With no function on pin 13, its option panel is hidden.
  EXPECT_TRUE(Hidden("KOB50_pnlPin13Func"));
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin13", kInFireSelective)));
  EXPECT_FALSE(Hidden("KOB50_pnlPin13Func"));
  for (const char* shown : {"pnlFuncPin13_Selectiv", "pnlFuncPin13_Inverted", "pnlFuncPin13_AutoRepeat", "pnlFuncPin13_Phase1"})
    EXPECT_FALSE(Hidden(shown)) << shown;
  for (const char* hidden : {"pnlFuncPin13_Secure", "pnlFuncPin13_QPX", "pnlFuncPin13_Special", "pnlFuncPin13_SoftSwitch"})
    EXPECT_TRUE(Hidden(hidden)) << hidden;
  // The auto-repeat panel is shown but its box stays disabled for this function.
  EXPECT_FALSE(Find("cbFuncPin13_AutoRepeat")->isEnabled());
  // Only the clicked pin changes.
  EXPECT_TRUE(Hidden("KOB50_pnlPin12Func"));
  // Item 0 is "Keine Funktion", and choosing it hides the panel again.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin13", 0)));
  EXPECT_TRUE(Hidden("KOB50_pnlPin13Func"));
}

TEST_F(Kob50Host, TextsInBothLanguages) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Without a Language action the texts are German.
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"PYR-5", "Gong (links, aufwärts)", "Soft-Output 0 invertiert", "Attika-Ruf 2",
                                               "Banken-Ruf 2", "Selektiv-Ruf 2", "Progr. Ausgang 2"}));
  EXPECT_EQ(Items("clbFuncPin18").value(0), QStringLiteral("Keine Eingangs-Funktion"));
  EXPECT_EQ(Items("clbFuncPin13").value(0), QStringLiteral("Keine Funktion"));
  EXPECT_EQ(Find<QComboBox>("cbbPin0Output1")->itemText(27), QStringLiteral("Brandfall Phase-1"));
  ASSERT_NO_FATAL_FAILURE(Do(Language(1)));
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"PYR-5", "Gong (left, upward)", "Soft-Output 0 inverted", "Attika-Call 2",
                                               "Bank-Call2", "Selective-Call 2", "Progr. Output 2"}));
  // Pin 18's first item stays in German after the switch to English.
  EXPECT_EQ(Items("clbFuncPin18").value(0), QStringLiteral("Keine Eingangs-Funktion"));
  EXPECT_EQ(Items("clbFuncPin12").value(11), QStringLiteral("Prio Landing Super Selective"));
  EXPECT_EQ(Items("clbFuncPin12_Selectiv"), QStringList({"Qpx Left", "Qpx Right"}));
  EXPECT_EQ(Find<QComboBox>("cbbPin21Output5")->itemText(8), QStringLiteral("Out-Of-Order"));
  EXPECT_EQ(Find<QLabel>("kob_lblFloor")->text(), QStringLiteral("Floor:"));
  // Another language empties the lists.
  ASSERT_NO_FATAL_FAILURE(Do(Language(3)));
  EXPECT_TRUE(Items("clbFuncPin7").isEmpty());
  EXPECT_TRUE(Items("clbFuncPin18").isEmpty());
}
}  // namespace
