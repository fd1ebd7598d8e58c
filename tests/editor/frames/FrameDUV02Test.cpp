// The DUV02 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks, choices and keys go to the controls found by objectName,
// and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "FrameHostTest.h"
#include "UserInput.h"

namespace {
// A 23-byte record as hex text: the default record (every port "keine Funktion") with the bytes
// and ports given.
struct Byte {
  // Offset into the 23-byte record; the cases here use 0 to 6 and 22.
  int index;
  int value;
};
// One port's three bytes: port (0 to 4) picks the slot, code is the byte chosen through the
// cb<port> combo, and b1 and b2 are its two parameter bytes, zero unless given.
struct Port {
  int port;
  int code;
  int b1 = 0;
  int b2 = 0;
};
// Starts from the default record, then overwrites single bytes, then whole port slots, so a port
// given here replaces any byte of its slot set through bytes. Port p's slot is bytes 7+3p to 9+3p:
// port 0 at 7–9, port 4 at 19–21, which leaves byte 22 after the last port. For example Duv({},
// {{1, 0x13, 0x05}}) writes 13 05 00 into bytes 10–12.
QString Duv(std::initializer_list<Byte> bytes, std::initializer_list<Port> ports = {}) {
  QByteArray record = QByteArray::fromHex("00000000000000FF0000FF0000FF0000FF0000FF000000");
  for (const Byte& b : bytes) record[b.index] = static_cast<char>(b.value);
  for (const Port& p : ports) {
    record[7 + 3 * p.port] = static_cast<char>(p.code);
    // b1 and b2 are always written, so a port given with only a code has both parameter bytes
    // zero, not the default record's bytes for that slot.
    record[8 + 3 * p.port] = static_cast<char>(p.b1);
    record[9 + 3 * p.port] = static_cast<char>(p.b2);
  }
  // Upper-case hex, the form the reports are compared against with case-sensitive string equality.
  return QString::fromLatin1(record.toHex().toUpper());
}

// The unchanged default record; the cases use it both as a load and as the expected report when an
// edit brings everything back to the default.
const QString kDefault = Duv({});

// Fixture shared by the table and the single tests: it starts the host with the DUV02 editor and
// adds lookups by port and by combo name.
class Duv02Host : public TFrameHostTest {
 protected:
  // The control as the program creates it, with the DUV02 editor chosen.
  void Start() { TFrameHostTest::Start("DUV02", "FrameDUV021"); }
  // An empty list means the port shows no parameter controls, as it does for "keine Funktion" and
  // for an unknown code.
  QStringList PanelControls(int port) const { return TFrameHostTest::PanelControls(QStringLiteral("pnl%1").arg(port)); }
  // Gives -1 when no item is current, which the editor shows for a value beyond its items and
  // after a refused record.
  int Index(const char* combo) const { return Find<QComboBox>(combo)->currentIndex(); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Duv02Edits : public Duv02Host, public ::testing::WithParamInterface<TEditCase> {};

// Each row loads its record, performs its actions in order and checks the last report and the
// number of reports, the load's own report included.
TEST_P(Duv02Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// Rows are name, record loaded, actions, expected last report and report count; a row with no
// actions expects 1, and its last report is the load as the editor rewrites it.
// UnusedBitsAndBytesAreDropped keeps 0x07 of byte 4 (FF to 07), zeroes bytes 5 and 6 and keeps
// 0x0F of byte 22 (FB to 0B). In FloorBeyondTwice floor 5 shows, the first load of 0x40 (64) turns
// to item 0 and reports the default, and the second finds item 0 showing and writes 1, hence three
// reports.
const TEditCase kEditCases[] = {
    // The record (the frame contract: below).
    {"EveryField", Duv({{0, 0x3F}, {1, 0x02}, {2, 0x07}, {3, 0xDF}, {4, 0x07}, {22, 0x0F}}), {},
     Duv({{0, 0x3F}, {1, 0x02}, {2, 0x07}, {3, 0xDF}, {4, 0x07}, {22, 0x0F}}), 1},
    {"UnusedBitsAndBytesAreDropped", Duv({{4, 0xFF}, {5, 0x12}, {6, 0x34}, {22, 0xFB}}), {}, Duv({{4, 0x07}, {22, 0x0B}}), 1},
    {"OnwardArrowsNeedPyr", Duv({{3, 0x08}}), {}, kDefault, 1},
    {"CallButtonsBeyondTheItemsKeepTheirBits", Duv({{3, 0xFF}}), {}, Duv({{3, 0xFF}}), 1},
    {"FireAlarmFlagOnly", Duv({{22, 0x08}}), {}, Duv({{22, 0x08}}), 1},
    {"DoorBeyondTheItems", Duv({{1, 0x03}}), {}, Duv({{1, 0x01}}), 1},
    {"BusBeyondTheItems", Duv({{2, 0xFF}}), {}, Duv({{2, 0x01}}), 1},
    // The floor beyond 63 follows what the list showed: item 0 after an item above 0, else item 1.
    {"FloorBeyondAfterFloor5", Duv({{0, 0x05}}), {Load("40000000000000FF0000FF0000FF0000FF0000FF000000")}, kDefault, 2},
    {"FloorBeyondTwice", Duv({{0, 0x05}}),
     {Load("40000000000000FF0000FF0000FF0000FF0000FF000000"), Load("40000000000000FF0000FF0000FF0000FF0000FF000000")},
     Duv({{0, 0x01}}), 3},
    // The ports.
    {"PortsWithTheirParameters", Duv({}, {{0, 0x00, 0xC5}, {1, 0x32, 0x85, 0x02}, {2, 0x0C, 0x05, 0x78}, {4, 0x22, 0x03, 0xD9}}),
     {}, Duv({}, {{0, 0x00, 0xC5}, {1, 0x32, 0x85, 0x02}, {2, 0x0C, 0x05, 0x78}, {4, 0x22, 0x03, 0xD9}}), 1},
    {"UnknownCodeBecomesNoFunction", Duv({}, {{3, 0x50, 0x12, 0x34}}), {}, kDefault, 1},
    {"B2WithoutB2ControlsIsWrittenZero", Duv({}, {{1, 0x13, 0x05, 0x77}}), {}, Duv({}, {{1, 0x13, 0x05}}), 1},
    {"ValuesBeyondTheItemsStay", Duv({}, {{0, 0x36, 0x7F}, {1, 0x15, 60, 0x40}, {2, 0x32, 0xC0, 0x07}}), {},
     Duv({}, {{0, 0x36, 0x7F}, {1, 0x15, 60, 0x40}, {2, 0x32, 0xC0, 0x07}}), 1},
    // Choosing functions.
    {"ChoosingNoFunction", Duv({}, {{2, 0x13, 0x05}}), {Choose("cb2", 73)}, kDefault, 2},
    {"ChoosingTheLandingCall", kDefault, {Choose("cb0", 0)}, Duv({}, {{0, 0x00}}), 2},
    {"ChoosingTheCarChimeStartsWithUp", kDefault, {Choose("cb4", 0x2C)}, Duv({}, {{4, 0x2C, 0x00, 0x01}}), 2},
    {"ChoosingTheSameFunctionAgainStartsFromZero", Duv({}, {{1, 0x13, 0x85}}), {Choose("cb1", 0x13)}, Duv({}, {{1, 0x13}}), 2},
    {"TypedTextKeepsThePortsFunction", Duv({}, {{2, 0x13, 0x05}}), {Type("cb2", "xyz")}, Duv({}, {{2, 0x13, 0x05}}), 1},
    // The parameter controls.
    {"FloorUp", Duv({}, {{0, 0x00, 0x05}}), {Key("pnl0/Input_UpDwn_00_1", Qt::Key_Up)}, Duv({}, {{0, 0x00, 0x06}}), 2},
    {"QpxSelective", Duv({}, {{3, 0x0C}}), {Click("pnl3/Input_Chb_33_2")}, Duv({}, {{3, 0x0C, 0x00, 0x08}}), 2},
    {"RettungClearsPhase1AndReportsTwice", Duv({}, {{1, 0x0C, 0x00, 0x20}}), {Click("pnl1/Input_Chb_14_2")},
     Duv({}, {{1, 0x0C, 0x00, 0x10}}), 3},
    {"RettungThenQpxSelective", Duv({}, {{1, 0x0C}}), {Click("pnl1/Input_Chb_14_2"), Click("pnl1/Input_Chb_13_2")},
     Duv({}, {{1, 0x0C, 0x00, 0x18}}), 3},
    {"DoorOpenButtonBoxes", Duv({}, {{4, 0x11}}), {Click("pnl4/Input_Chb_41_2"), Click("pnl4/Input_Chb_40_2")},
     Duv({}, {{4, 0x11, 0x00, 0x03}}), 3},
    {"ChimeDirection", Duv({}, {{2, 0x2D, 0x00, 0x01}}), {Choose("pnl2/Input_Cb_22_0", 2)}, Duv({}, {{2, 0x2D, 0x00, 0x03}}), 2},
    {"LandingPriorityLettersAreASet", Duv({}, {{0, 0x08, 0x00, 0x01}}), {Toggle("pnl0/Input_00_1", 2), Toggle("pnl0/Input_00_1", 0)},
     Duv({}, {{0, 0x08, 0x00, 0x04}}), 3},
    // The header.
    {"Floor", kDefault, {Choose("ComboBox1", 17)}, Duv({{0, 17}}), 2},
    {"DoorSide", kDefault, {Choose("ComboBox2", 2)}, Duv({{1, 2}}), 2},
    {"Bus", kDefault, {Choose("ComboBox4", 6)}, Duv({{2, 6}}), 2},
    {"CallButtons", kDefault, {Choose("ComboBox3", 2)}, Duv({{3, 0x40}}), 2},
    {"OptionBoxes", kDefault, {Click("cbBehindert"), Click("cbSelektiv")}, Duv({{3, 0x03}}), 3},
    {"OccupiedAndShaftReset", kDefault, {Choose("ComboBox7", 1), Choose("ComboBox8", 1)}, Duv({{3, 0x90}}), 3},
    {"ArrowOptions", kDefault, {Click("cbPfeilOption3"), Click("cbPfeilOption1")}, Duv({{4, 0x05}}), 3},
    {"NotAFireMainPanel", Duv({{22, 0x02}}), {Click("CheckBox1")}, Duv({{22, 0x0A}}), 2},
    {"ArrowsDrivenByPyrShowTheOnwardDirection", kDefault, {Choose("ComboBox5", 1), Choose("ComboBox6", 1)}, Duv({{3, 0x0C}}), 3},
    {"ArrowsBackToTheLiftControl", Duv({{3, 0x0C}}), {Choose("ComboBox5", 0)}, kDefault, 2},
    {"TypedTextKeepsTheFloor", Duv({{0, 0x09}}), {Type("ComboBox1", "x"), Click("cbBehindert")}, Duv({{0, 0x09}, {3, 0x01}}), 2},
    {"CallButtonsWithoutItemThenAnotherBit", Duv({{3, 0x60}}), {Click("cbSelektiv")}, Duv({{3, 0x62}}), 2},
    // Single choice: a click on an item's check box leaves exactly that item checked. This needs the
    // shared check list to make the clicked item the selected and current one before it reports the
    // click; until it does, the platform's list leaves the selection where it was and these cases
    // fail.
    {"Letter", kDefault, {Toggle("clbQpx", 5)}, Duv({{22, 0x05}}), 2},
    {"LetterClickedWhenCheckedStays", Duv({{22, 0x02}}), {Toggle("clbQpx", 2)}, Duv({{22, 0x02}}), 1},
    {"DoorB", Duv({}, {{0, 0x00}}), {Toggle("pnl0/Input_06_1", 1)}, Duv({}, {{0, 0x00, 0x40}}), 2},
    // A language change reports nothing; later edits work in the new language.
    {"EnglishKeepsTheData", Duv({{0, 0x07}, {3, 0xFF}}, {{0, 0x13, 0x05}}), {Language(1)},
     Duv({{0, 0x07}, {3, 0xFF}}, {{0, 0x13, 0x05}}), 1},
    {"EnglishThenAnEdit", Duv({{0, 0x07}, {1, 0x02}}, {{0, 0x13, 0x05}}), {Language(1), Click("cbSelektiv")},
     Duv({{0, 0x07}, {1, 0x02}, {3, 0x02}}, {{0, 0x13, 0x05}}), 2},
    {"AnotherIdKeepsTheFloor", Duv({{0, 0x07}}), {Language(2), Click("cbSelektiv")}, Duv({{0, 0x07}, {3, 0x02}}), 2},
};

// Test names come from each row's name field, so the names in kEditCases must be unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, Duv02Edits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The same parameterised test runs the shared contract rows built from these options: the Exact
// length rule, a sample record with floor 5, the short text "0500", the default record and the
// tail "00".
INSTANTIATE_TEST_SUITE_P(Contract, Duv02Edits,
                         ::testing::ValuesIn(FrameContractCases({.Rule = TLengthRule::Exact, .Record = Duv({{0, 0x05}}),
                                                                 .Short = "0500", .Default = kDefault, .Tail = "00"})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(Duv02Host, DefaultShowsFivePortsWithoutAFunction) {
  // ASSERT_NO_FATAL_FAILURE ends the test when Start fails, so the lookups below never run on a
  // page that was not created.
  ASSERT_NO_FATAL_FAILURE(Start());
  // A record with a floor and a port function is loaded first, so the checks below prove that
  // InitializeDefaultData replaces it rather than only showing an untouched page.
  ASSERT_EQ(host->InitializeData(Duv({{0, 0x05}}, {{2, 0x13, 0x05}})), S_OK);
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  // All five ports, 0 to 4, must show "keine Funktion", the pin label "-" and an empty panel; the
  // port number goes into each failure message.
  for (int port = 0; port < 5; ++port) {
    const QString n = QString::number(port);
    EXPECT_EQ(Find<QComboBox>("cb" + n)->currentText(), QStringLiteral("keine Funktion")) << port;
    EXPECT_EQ(Find<QLabel>("lbPin" + n)->text(), QStringLiteral("-")) << port;
    EXPECT_TRUE(PanelControls(port).isEmpty()) << port;
  }
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("0"));
  EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Tür A"));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
  // ComboBox6 stays disabled whenever byte 3 lacks the 0x04 that ComboBox5's item 1 writes, as in
  // the default record.
  EXPECT_FALSE(Find<QComboBox>("ComboBox6")->isEnabled());
}

TEST_F(Duv02Host, APortShowsTheLoadedValues) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Duv({}, {{0, 0x00, 0xC5}, {1, 0x32, 0x85, 0x02}, {2, 0x0C, 0x00, 0x38}, {3, 0x2C}})), S_OK);
  // lbPin<n> shows the direction that goes with the port's code: 0x00 bi-directional, 0x32 output,
  // 0x0C input.
  EXPECT_EQ(Find<QLabel>("lbPin0")->text(), QStringLiteral("bi-directional"));
  EXPECT_EQ(PanelControls(0), QStringList({"Input_06_1", "Input_07_1", "Input_UpDwn_00_1"}));
  // Both 0xC5 here and 0x85 on port 1 show 5 in the edit, so the bits above 0x3F do not reach it;
  // on port 0 they show instead as B and Ab in the two lists.
  EXPECT_EQ(Find<QLineEdit>("pnl0/Input_Edit_00_1")->text(), QStringLiteral("5"));
  EXPECT_EQ(Checked("pnl0/Input_06_1"), QStringList({"B"}));
  EXPECT_EQ(Checked("pnl0/Input_07_1"), QStringList({"Ab"}));
  EXPECT_EQ(Find<QLabel>("lbPin1")->text(), QStringLiteral("output"));
  EXPECT_EQ(Find<QLineEdit>("pnl1/Input_Edit_10_1")->text(), QStringLiteral("5"));
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_11_1")->currentText(), QStringLiteral("von oberhalb kommend"));
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_10_1")->currentText(), QStringLiteral("nur für Parkfahrt"));
  // A text wider than its combo shows its start.
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_10_1")->lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(Find<QComboBox>("cb1")->lineEdit()->cursorPosition(), 0);
  // The fire alarm with its fourth box; a load does not apply the EN81-76 rule.
  EXPECT_EQ(Find<QLabel>("lbPin2")->text(), QStringLiteral("input"));
  // Port 2's b2 0x38 holds 0x08 (QPX-selektiv, the bit QpxSelective writes on port 3), 0x10 and
  // 0x20; a click on the 0x10 box clears 0x20 and locks its box, but after a load both stay set
  // and Input_Chb_25_2 stays checked and enabled.
  auto* qpx = Find<QCheckBox>("pnl2/Input_Chb_23_2");
  ASSERT_NE(qpx, nullptr);
  EXPECT_EQ(qpx->text(), QStringLiteral("QPX-selektiv"));
  EXPECT_EQ(qpx->y(), 160);
  EXPECT_TRUE(qpx->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("pnl2/Input_Chb_25_2")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("pnl2/Input_Chb_25_2")->isEnabled());
  // Port 3 has code 0x2C loaded with b2 zero, not the 0x01 that choosing 0x2C starts with, and
  // Input_Cb_32_0 then shows no current item.
  EXPECT_EQ(Find<QComboBox>("pnl3/Input_Cb_32_0")->currentIndex(), -1);
  // Every control lies within its panel.
  for (int port = 0; port < 4; ++port)
    for (const QWidget* w : Find(QStringLiteral("pnl%1").arg(port))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(Find(QStringLiteral("pnl%1").arg(port))->rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST_F(Duv02Host, AnUnknownCodeShowsNoFunction) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The first load gives port 3 a panel, so the second proves that an unknown code removes it
  // rather than only starting empty.
  ASSERT_EQ(host->InitializeData(Duv({}, {{3, 0x13, 0x05}})), S_OK);
  ASSERT_EQ(host->InitializeData(Duv({}, {{3, 0x50, 0x12, 0x34}})), S_OK);
  // Item 73 is the no-function entry of the cb lists: ChoosingNoFunction chooses it and the
  // English test reads its text.
  EXPECT_EQ(Find<QComboBox>("cb3")->currentIndex(), 73);
  EXPECT_EQ(Find<QLabel>("lbPin3")->text(), QStringLiteral("-"));
  EXPECT_TRUE(PanelControls(3).isEmpty());
}

TEST_F(Duv02Host, ChosenFunctionsShowTheirDirectionAndAFreshPanel) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Choosing the code the port already has still resets the panel: b1 0x05 and b2 0x78 are dropped
  // and the report holds 0x0C with zero parameters.
  ASSERT_EQ(host->InitializeData(Duv({}, {{1, 0x0C, 0x05, 0x78}})), S_OK);
  Do(Choose("cb1", 0x0C));
  EXPECT_EQ(Find<QLabel>("lbPin1")->text(), QStringLiteral("Input"));
  EXPECT_EQ(PanelControls(1), QStringList({"Input_16_1", "Input_Chb_13_2", "Input_Chb_14_2", "Input_Chb_15_2",
                                           "Input_Chb_16_2", "Input_UpDwn_10_1"}));
  EXPECT_FALSE(Find<QCheckBox>("pnl1/Input_Chb_13_2")->isChecked());
  EXPECT_EQ(Last(), Duv({}, {{1, 0x0C}}));
  // Code 0x00's panel starts with Auf checked in Input_17_1 and A in Input_16_1; the English test
  // reads the same first box as "up".
  Do(Choose("cb1", 0x00));
  EXPECT_EQ(Checked("pnl1/Input_17_1"), QStringList({"Auf"}));
  EXPECT_EQ(Checked("pnl1/Input_16_1"), QStringList({"A"}));
  // Item 73 clears both the pin label and the panel.
  Do(Choose("cb1", 73));
  EXPECT_EQ(Find<QLabel>("lbPin1")->text(), QStringLiteral("-"));
  EXPECT_TRUE(PanelControls(1).isEmpty());
  // Typed text: the label reads "-", the panel stays.
  Do(Choose("cb1", 0x07));
  Do(Type("cb1", "?"));
  EXPECT_EQ(Find<QLabel>("lbPin1")->text(), QStringLiteral("-"));
  EXPECT_EQ(PanelControls(1), QStringList({"Input_10_1", "Input_Chb_17_1"}));
}

TEST_F(Duv02Host, RettungLocksPhase1UntilItIsOffAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // b2 0x30 loads with both the 0x10 and the 0x20 box checked, which a load allows; the first
  // click turns 0x10 off so that the second turns it on and triggers the lock.
  ASSERT_EQ(host->InitializeData(Duv({}, {{4, 0x0C, 0x00, 0x30}})), S_OK);
  auto* phase1 = Find<QCheckBox>("pnl4/Input_Chb_45_2");
  Do(Click("pnl4/Input_Chb_44_2"));  // off
  Do(Click("pnl4/Input_Chb_44_2"));  // on: Phase 1 unchecked and locked
  EXPECT_FALSE(phase1->isChecked());
  EXPECT_FALSE(phase1->isEnabled());
  // The report holds 0x10 alone: the 0x30 loaded, less the 0x20 the lock cleared.
  EXPECT_EQ(Last(), Duv({}, {{4, 0x0C, 0x00, 0x10}}));
  // Turning 0x10 off frees the box but leaves it unchecked; checking it then reports 0x20 alone.
  Do(Click("pnl4/Input_Chb_44_2"));
  EXPECT_TRUE(phase1->isEnabled());
  Do(Click("pnl4/Input_Chb_45_2"));
  EXPECT_EQ(Last(), Duv({}, {{4, 0x0C, 0x00, 0x20}}));
}

TEST_F(Duv02Host, TheArrowMeaningFollowsTheArrowControl) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 3 0x08 without ComboBox5's 0x04 shows ComboBox6 disabled at item 0, and the load's report
  // (OnwardArrowsNeedPyr) drops the 0x08.
  ASSERT_EQ(host->InitializeData(Duv({{3, 0x08}})), S_OK);
  auto* meaning = Find<QComboBox>("ComboBox6");
  EXPECT_FALSE(meaning->isEnabled());
  EXPECT_EQ(meaning->currentIndex(), 0);
  Do(Choose("ComboBox5", 1));
  EXPECT_TRUE(meaning->isEnabled());
  Do(Choose("ComboBox6", 1));
  EXPECT_EQ(Last(), Duv({{3, 0x0C}}));
  // ComboBox5 back at item 0 both disables ComboBox6 and returns it to item 0, so the report
  // clears 0x08 together with 0x04 (ArrowsBackToTheLiftControl).
  Do(Choose("ComboBox5", 0));
  EXPECT_FALSE(meaning->isEnabled());
  EXPECT_EQ(meaning->currentIndex(), 0);
  // A load of 0x0C sets both bits at once, which enables ComboBox6 again with item 1.
  ASSERT_EQ(host->InitializeData(Duv({{3, 0x0C}})), S_OK);
  EXPECT_TRUE(meaning->isEnabled());
  EXPECT_EQ(meaning->currentIndex(), 1);
}

TEST_F(Duv02Host, CallButtonsBeyondTheItemsShowNoChoice) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // ComboBox3's value sits in the bits 0x60: item 1 writes 0x20 and item 2 writes 0x40, so 0x60 is
  // a value with no item; the combo shows none and empty text, while
  // CallButtonsBeyondTheItemsKeepTheirBits shows the load's report keeps it.
  ASSERT_EQ(host->InitializeData(Duv({{3, 0x60}})), S_OK);
  EXPECT_EQ(Index("ComboBox3"), -1);
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), QString());
  // Choosing item 1 replaces both bits, so 0x60 becomes 0x20, not 0x60 with 0x20 added.
  Do(Choose("ComboBox3", 1));
  EXPECT_EQ(Last(), Duv({{3, 0x20}}));
}

TEST_F(Duv02Host, TheLetterAndTheFlagOfByte22) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 22 splits into CheckBox1's 0x08 and the letter in the low three bits: 0x0F shows H,
  // letter 7, and 0x08 alone shows A, letter 0, with CheckBox1 checked in both.
  ASSERT_EQ(host->InitializeData(Duv({{22, 0x0F}})), S_OK);
  EXPECT_EQ(Checked("clbQpx"), QStringList({"H"}));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
  ASSERT_EQ(host->InitializeData(Duv({{22, 0x08}})), S_OK);
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
}

// A record of another length is refused: nothing is reported, the page shows nothing of the module
// before and takes no edits until a record arrives.
TEST_F(Duv02Host, RefusedDataShowsNothingOfTheModuleBefore) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The first load fills the floor, byte 3, byte 22 and port 1, so each control found empty below
  // proves the refusal wiped it.
  ASSERT_EQ(host->InitializeData(Duv({{0, 0x05}, {3, 0x03}, {22, 0x0A}}, {{1, 0x13, 0x05}})), S_OK);
  ASSERT_EQ(Reports(), 1);
  // Five bytes instead of 23: refused with no report, although InitializeData still returns S_OK.
  ASSERT_EQ(host->InitializeData(QStringLiteral("0500000000")), S_OK);
  EXPECT_EQ(Reports(), 1);
  // The combos show no current item and empty text, not the old values and not item 0.
  for (const char* combo : {"ComboBox1", "ComboBox3", "cb1"}) {
    EXPECT_EQ(Index(combo), -1) << combo;
    EXPECT_EQ(Find<QComboBox>(combo)->currentText(), QString()) << combo;
  }
  EXPECT_FALSE(Find<QCheckBox>("cbBehindert")->isChecked());
  EXPECT_TRUE(Checked("clbQpx").isEmpty());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_TRUE(PanelControls(1).isEmpty());
  EXPECT_EQ(Find<QLabel>("lbPin1")->text(), QStringLiteral("-"));
  // The controls are also disabled, so the user cannot edit the page while it is empty.
  EXPECT_FALSE(Find<QCheckBox>("cbBehindert")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("cb1")->isEnabled());
  // A language switch keeps the page empty.
  Do(Language(1));
  EXPECT_EQ(Index("ComboBox2"), -1);
  EXPECT_EQ(Reports(), 1);
  // A record fills and frees the page again.
  ASSERT_EQ(host->InitializeData(Duv({{1, 0x02}})), S_OK);
  // The next valid record is reported although it only sets byte 1, and the page takes edits
  // again: cbBehindert adds 0x01 to byte 3.
  EXPECT_EQ(Last(), Duv({{1, 0x02}}));
  EXPECT_TRUE(Find<QCheckBox>("cbBehindert")->isEnabled());
  Do(Click("cbBehindert"));
  EXPECT_EQ(Last(), Duv({{1, 0x02}, {3, 0x01}}));
}

TEST_F(Duv02Host, LoadingRaisesNoReportOfAHandler) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The first record sets many fields, so a widget handler that reported while a load fills it
  // would add an event; two loads must give exactly two events, each raised while
  // Editor_InitializeData runs.
  ASSERT_EQ(host->InitializeData(Duv({{0, 0x3F}, {3, 0xFF}, {4, 0x07}, {22, 0x0F}}, {{0, 0x0C, 0x3F, 0x78}, {1, 0x22, 0xFF, 0xFF}})),
            S_OK);
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  ASSERT_EQ(host->HexEvents.size(), 2u);
  for (const auto& event : host->HexEvents) EXPECT_EQ(event.During, QStringLiteral("Editor_InitializeData"));
}

// ---------------------------------------------------------------------------------------------
// Language
TEST_F(Duv02Host, EnglishTextsAndTheDataKept) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 3 0x9C is 0x80 (ComboBox8 item 1), 0x10 (ComboBox7 item 1) and 0x0C (both arrow combos at
  // item 1), which is why ComboBox6 shows its departure text below.
  ASSERT_EQ(host->InitializeData(Duv({{0, 0x07}, {1, 0x01}, {3, 0x9C}}, {{0, 0x13, 0x05}})), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("KOB floor:"));
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("shaft pit reset:"));
  EXPECT_EQ(Find<QCheckBox>("cbPfeilOption3")->text(), QStringLiteral("departure arrows flash while landing priority"));
  EXPECT_EQ(Find<QComboBox>("ComboBox8")->itemText(0), QStringLiteral("via landing call button (\"Morse code\")"));
  EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("door B"));
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("7"));
  EXPECT_EQ(Find<QComboBox>("ComboBox6")->currentText(), QStringLiteral("arrows show departure direction"));
  EXPECT_EQ(Find<QComboBox>("cb0")->currentText(), QStringLiteral("Car call"));
  EXPECT_EQ(Find<QComboBox>("cb1")->itemText(73), QStringLiteral("no Function"));
  EXPECT_EQ(Find<QLabel>("Label13")->text(), QStringLiteral("QPX-ID:"));
  // Still one report, the load's: the language switch itself reports nothing.
  EXPECT_EQ(Reports(), 1);
  // An edit after the switch builds its panel with the English texts.
  Do(Choose("cb1", 0));
  EXPECT_EQ(Checked("pnl1/Input_17_1"), QStringList({"up"}));
  // Switching back to 0 restores the German texts of the header and the check box.
  Do(Language(0));
  EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Tür B"));
  EXPECT_EQ(Find<QCheckBox>("CheckBox1")->text(),
            QStringLiteral("Modul ist kein Feuerwehr-Haupttableau nach EN81-72:2015 5.8.9.1/2"));
}

// In both languages the letters of the QPX-ID list show in full, the ports keep their designed
// width (161) inside the frame's 917 pixels and the panels' combo boxes theirs, and every combo box
// of the page, its list opened, shows each of its items whole.
TEST_F(Duv02Host, DesignedWidthsAndEveryItemWholeInItsList) {
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const int language : {0, 1}) {
    Do(Language(language));
    // Travel type and approach, output function, soft-switch function, fault, bit number and coding.
    ASSERT_EQ(host->InitializeData(Duv({}, {{0, 0x32}, {1, 0x15}, {2, 0x22}, {3, 0x36}, {4, 0x2F}})), S_OK);
    // Lets pending layout and resize events run before any width is measured.
    QApplication::processEvents();
    ExpectLettersWholeAndDesignedPanels(5, 161, 7, language);
    ExpectEveryComboListShowsItsItemsWhole(language);
  }
  // Checked once both languages have run, so neither language leaves the frame larger than its
  // designed size.
  EXPECT_EQ(Find("pnl_DUV02")->size(), QSize(917, 661));
}

// The closed combo box shows the whole text of its choice as its tool tip: after a load and after
// the user's choice.
TEST_F(Duv02Host, TheToolTipShowsTheWholeChoice) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  // In English, byte 3 0x20 selects ComboBox3's item 1, port 2 gets code 0x15 with b1 11 and port
  // 4 code 0x40; each tool tip expected below is the full English text of that value.
  ASSERT_EQ(host->InitializeData(Duv({{3, 0x20}}, {{2, 0x15, 11}, {4, 0x40}})), S_OK);
  auto* output = Find<QComboBox>("pnl2/Input_Cb_20_1");
  ASSERT_NE(output, nullptr);
  // Some texts of this combo must be cut off, or the tool tip check would pass for a combo wide
  // enough to show them anyway.
  EXPECT_FALSE(CutOffItems(output).isEmpty());  // the panel's combo is narrower than its texts
  EXPECT_EQ(HoverToolTip(output), QStringLiteral("occupied (out of order or loading)"));
  EXPECT_EQ(HoverToolTip(Find("cb4")), QStringLiteral("Aux. Landing Call Confirmation"));
  EXPECT_EQ(HoverToolTip(Find("ComboBox3")), QStringLiteral("via soft-output 0"));

  ASSERT_NO_FATAL_FAILURE(Do(Choose("pnl2/Input_Cb_20_1", 2)));
  EXPECT_EQ(HoverToolTip(output), QStringLiteral("fire recall or fireman service"));
  ASSERT_NO_FATAL_FAILURE(Do(Choose("cb4", 0x41)));
  EXPECT_EQ(HoverToolTip(Find("cb4")), QStringLiteral("Aux. Car Call Confirmation"));
  ASSERT_NO_FATAL_FAILURE(Do(Choose("ComboBox8", 1)));
  EXPECT_EQ(HoverToolTip(Find("ComboBox8")), QStringLiteral("via key-switch on pin X6.21"));
  // The last report combines all three choices: byte 3 0x20 plus ComboBox8's 0x80 gives 0xA0, port
  // 2's b1 goes from 11 to item 2's value 2, and port 4's code becomes 0x41.
  EXPECT_EQ(Last(), Duv({{3, 0xA0}}, {{2, 0x15, 2}, {4, 0x41}}));
}

// Scrolling the page with the mouse wheel over a combo box or up-down changes nothing: only a
// control with the focus takes the wheel.
TEST_F(Duv02Host, TheWheelScrollsThePageOverControlsWithoutFocus) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // A 700 by 400 window is smaller than the 917 by 661 page, so the scroll area gets a vertical
  // range to scroll.
  host->Window()->resize(700, 400);
  ASSERT_EQ(host->InitializeData(Duv({{0, 0x05}}, {{0, 0x00, 0x05}})), S_OK);
  QApplication::processEvents();
  QScrollBar* scroll = Find<QScrollArea>("sbDUV02")->verticalScrollBar();
  // Builds an event at the widget's centre with an angle delta of delta (120 is one notch) and no
  // pixel delta, and sends it straight to that widget.
  const auto turn = [](QWidget* w, int delta) {
    const QPointF at = w->rect().center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
  };
  // A header combo, a port's function combo and a parameter up-down, none with focus, must pass
  // the wheel to the page: a turn down (-120) raises the scroll value, and a turn back up restores
  // the position for the next control.
  for (const char* name : {"ComboBox1", "cb0", "pnl0/Input_UpDwn_00_1"}) {
    const int before = scroll->value();
    turn(Find(name), -120);
    EXPECT_GT(scroll->value(), before) << name;
    turn(Find(name), 120);
  }
  // Item 5 and a single report prove that none of the turns changed a value.
  EXPECT_EQ(Index("ComboBox1"), 5);
  EXPECT_EQ(Reports(), 1);
  // With focus the same turn goes to the combo and moves it from item 5 to item 6.
  Find("ComboBox1")->setFocus();
  turn(Find("ComboBox1"), -120);
  EXPECT_EQ(Index("ComboBox1"), 6);
}

TEST_F(Duv02Host, TheServedTypeCode) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Supported answers for the type code, and SupportedEditors lists it among its ';'-separated
  // codes.
  EXPECT_TRUE(host->Supported(QStringLiteral("DUV02")));
  EXPECT_TRUE(host->SupportedEditors().split(';').contains(QStringLiteral("DUV02")));
}
}  // namespace
