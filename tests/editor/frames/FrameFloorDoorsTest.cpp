// The KOW02, GUW02 and GUW03 editors through the control, as the program hosts them: module data
// goes in through the control's data calls, the user's clicks on the door lists and the standard
// button, and the arrow keys on the floor up-downs, go to the controls found by objectName; the
// reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "FrameHostTest.h"

namespace {
struct Byte {
  int index;
  int value;
};
// A record of `entries` bytes as hex text: all zero but the bytes given.
QString Rec(int entries, std::initializer_list<Byte> bytes = {}) {
  // Zero-filled, so only the bytes given differ; each index must be below entries.
  QByteArray record(entries, '\0');
  for (const Byte& b : bytes) record[b.index] = static_cast<char>(b.value);
  return QString::fromLatin1(record.toHex().toUpper());
}
// One byte per entry: KOW02 records hold 14 entries, GUW02 and GUW03 records 16.
QString Kow(std::initializer_list<Byte> bytes = {}) { return Rec(14, bytes); }
QString Guw(std::initializer_list<Byte> bytes = {}) { return Rec(16, bytes); }
// The record the standard button produces in GUW02 and GUW03, as upper-case hex.
const QString kStandard = QStringLiteral("00010203040506074041424344454647");

// The type code and the frame's object name that Start hands to the host.
struct Editor {
  const char* code;
  const char* frame;
};
const Editor kKow02 = {"KOW02", "FrameKOW021"};
const Editor kGuw02 = {"GUW02", "FrameGUW021"};
const Editor kGuw03 = {"GUW03", "FrameGUW031"};

struct TypedCase {
  Editor editor;
  TEditCase c;
};
// Prints the editor code with the row name, so a failure tells which editor's row failed.
void PrintTo(const TypedCase& t, std::ostream* os) { *os << t.editor.code << "_" << t.c.name; }

class FloorDoorsHost : public TFrameHostTest {
 protected:
  void Start(const Editor& e) { TFrameHostTest::Start(e.code, e.frame); }
  // Entries are numbered from 1 in the object names, so udEtageNr<n> and clbDoor<n> belong to byte
  // n-1; udEtageNr14 edits byte 13 in FloorUp.
  int Floor(int entry) const { return Find<QSpinBox>(QStringLiteral("udEtageNr%1").arg(entry))->value(); }
  // The list holds the texts of the checked items: one at most for the single-choice door lists,
  // none for a refused record.
  QStringList Doors(int entry) const { return Checked(QStringLiteral("clbDoor%1").arg(entry).toLatin1().constData()); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class FloorDoorsEdits : public FloorDoorsHost, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(FloorDoorsEdits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam().editor));
  Run(GetParam().c);
}

// Rows as for DUV02: name, load, actions, last report, count. GUW03 reads door C as B, so a load
// of 0x87 is reported as 0x47, and in NormalisedLoadEqualToTheLastReport the second load becomes
// 0x47 again and is still reported. In DoorForAnEntryWithoutDoor 0xC2 is reported as 0x02, and
// choosing A, written as no door bits, leaves 0x02, so nothing more is reported.
// StandardThenAnEdit counts the button's report and the toggle's, whose C on entry 8 turns byte 7
// from 07 to 87.
const TypedCase kEditCases[] = {
    // The record (the frame contract: below); blanks between the digits are skipped.
    {kKow02, {"SameDataTwiceReportsOnce", Kow({{3, 0x45}}), {Load("00000045000000000000000000 00")}, Kow({{3, 0x45}}), 1}},
    // The door bits.
    {kKow02, {"FloorAndDoorB", Kow({{0, 0x45}}), {}, Kow({{0, 0x45}}), 1}},
    {kKow02, {"BothDoorBitsReadAsNoDoorAndAreWrittenA", Kow({{0, 0xC5}}), {}, Kow({{0, 0x05}}), 1}},
    {kKow02, {"EveryEntryHasItsByte", Kow({{0, 0x3F}, {6, 0x81}, {7, 0x42}, {13, 0x8A}}), {},
              Kow({{0, 0x3F}, {6, 0x81}, {7, 0x42}, {13, 0x8A}}), 1}},
    {kGuw02, {"DoorC", Guw({{0, 0x87}, {15, 0x80}}), {}, Guw({{0, 0x87}, {15, 0x80}}), 1}},
    {kGuw02, {"BothDoorBitsReadAsNoDoor", Guw({{8, 0xFF}}), {}, Guw({{8, 0x3F}}), 1}},
    {kGuw03, {"DoorCReadsAsB", Guw({{0, 0x87}}), {}, Guw({{0, 0x47}}), 1}},
    {kGuw03, {"BothDoorBitsReadAsB", Guw({{15, 0xC3}}), {}, Guw({{15, 0x43}}), 1}},
    // A normalised load is reported even when it equals the last report: the node holds what the
    // editor shows.
    {kGuw03, {"NormalisedLoadEqualToTheLastReport", Guw({{0, 0x47}}), {Load("87000000000000000000000000000000")},
              Guw({{0, 0x47}}), 2}},
    // The user's doors: single choice, C written as such by every editor.
    {kKow02, {"DoorC", Kow(), {Toggle("clbDoor3", 2)}, Kow({{2, 0x80}}), 2}},
    {kKow02, {"DoorBInsteadOfC", Kow({{9, 0x81}}), {Toggle("clbDoor10", 1)}, Kow({{9, 0x41}}), 2}},
    {kKow02, {"CheckedDoorClickedAgainStays", Kow({{4, 0x43}}), {Toggle("clbDoor5", 1)}, Kow({{4, 0x43}}), 1}},
    {kKow02, {"DoorForAnEntryWithoutDoor", Kow({{1, 0xC2}}), {Toggle("clbDoor2", 0)}, Kow({{1, 0x02}}), 1}},
    {kGuw02, {"DoorsOfBothBoxes", Guw(), {Toggle("clbDoor1", 1), Toggle("clbDoor16", 2)}, Guw({{0, 0x40}, {15, 0x80}}), 3}},
    {kGuw03, {"DoorCIsWrittenAndReadsAsBAgain", Guw(), {Toggle("clbDoor9", 2), Load("00000000000000008000000000000000")},
              Guw({{8, 0x40}}), 3}},
    // The floors.
    {kKow02, {"FloorUp", Kow({{13, 0x85}}), {Key("udEtageNr14", Qt::Key_Up)}, Kow({{13, 0x86}}), 2}},
    {kGuw02, {"FloorDownKeepsTheDoor", Guw({{8, 0x47}}), {Key("udEtageNr9", Qt::Key_Down), Key("udEtageNr9", Qt::Key_Down)},
              Guw({{8, 0x45}}), 3}},
    {kGuw03, {"FloorStopsAt63", Guw({{1, 0x7F}}), {Key("udEtageNr2", Qt::Key_Up)}, Guw({{1, 0x7F}}), 1}},
    {kKow02, {"FloorStopsAt0", Kow(), {Key("udEtageNr1", Qt::Key_Down)}, Kow(), 1}},
    // The standard assignment: loaded without forcing a report.
    {kGuw02, {"Standard", Guw({{0, 0x87}}), {Click("ButtonStandard")}, kStandard, 2}},
    {kGuw02, {"StandardTwiceReportsOnce", Guw(), {Click("ButtonStandard"), Click("ButtonStandard")}, kStandard, 2}},
    {kGuw03, {"StandardTwiceReportsOnce", Guw(), {Click("ButtonStandard"), Click("ButtonStandard")}, kStandard, 2}},
    {kGuw03, {"StandardWhenShownReportsNothing", kStandard, {Click("ButtonStandard")}, kStandard, 1}},
    {kGuw02, {"StandardThenAnEdit", QString(), {Click("ButtonStandard"), Toggle("clbDoor8", 2)},
              QStringLiteral("00010203040506874041424344454647"), 2}},
    // A language change reports nothing; later edits work as before.
    {kKow02, {"EnglishKeepsTheData", Kow({{0, 0x45}}), {Language(1)}, Kow({{0, 0x45}}), 1}},
    {kGuw02, {"EnglishThenAnEdit", Guw({{0, 0x45}}), {Language(1), Toggle("clbDoor1", 2)}, Guw({{0, 0x85}}), 2}},
};

// Several row names occur for more than one editor, DoorC for KOW02 and GUW02 for one, so the
// editor code is prefixed to keep the test names unique.
std::string CaseName(const ::testing::TestParamInfo<TypedCase>& info) {
  return std::string(info.param.editor.code) + "_" + info.param.c.name;
}
INSTANTIATE_TEST_SUITE_P(Cases, FloorDoorsEdits, ::testing::ValuesIn(kEditCases), CaseName);

// The frame contract of an editor: its record, a record of it and its default.
std::vector<TypedCase> Contract(const Editor& editor, const QString& record, const QString& defaults) {
  // Each shared contract row is paired with the editor, so it runs through that editor's Start.
  std::vector<TypedCase> cases;
  for (const TEditCase& c : FrameContractCases(
           {.Rule = TLengthRule::Exact, .Record = record, .Short = "0506", .Default = defaults, .Tail = "00"}))
    cases.push_back({editor, c});
  return cases;
}
// Each sample record sets byte 0 to a value its editor keeps unchanged: 05 for KOW02, 85 with door
// C for GUW02, 41 with door B for GUW03.
INSTANTIATE_TEST_SUITE_P(Kow02Contract, FloorDoorsEdits, ::testing::ValuesIn(Contract(kKow02, Kow({{0, 0x05}}), Kow())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Guw02Contract, FloorDoorsEdits, ::testing::ValuesIn(Contract(kGuw02, Guw({{0, 0x85}}), Guw())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Guw03Contract, FloorDoorsEdits, ::testing::ValuesIn(Contract(kGuw03, Guw({{0, 0x41}}), Guw())),
                         CaseName);

// ---------------------------------------------------------------------------------------------
// What the frames show
class FloorDoorsFrame : public FloorDoorsHost, public ::testing::WithParamInterface<Editor> {};

TEST_P(FloorDoorsFrame, ALoadShowsEveryEntry) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  // KOW02 has 14 entries, the two GUW editors 16.
  const int entries = QString::fromLatin1(GetParam().code) == "KOW02" ? 14 : 16;
  QByteArray record(entries, '\0');
  // Byte i holds floor i+10 and door i%3 in its top two bits: entry 3 (byte 2) is 0x80|12 = 0x8C,
  // floor 12 with door C. The hex is left in lower case here.
  for (int i = 0; i < entries; ++i) record[i] = static_cast<char>(((i % 3) << 6) | (i + 10));
  ASSERT_EQ(host->InitializeData(QString::fromLatin1(record.toHex())), S_OK);
  const bool guw03 = QString::fromLatin1(GetParam().code) == "GUW03";
  // GUW03 shows door C as B, so its third text is B.
  const QStringList doorTexts = {"A", "B", guw03 ? "B" : "C"};
  for (int entry = 1; entry <= entries; ++entry) {
    EXPECT_EQ(Floor(entry), entry + 9) << entry;
    EXPECT_EQ(Doors(entry), QStringList{doorTexts[(entry - 1) % 3]}) << entry;
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("edEtageNr%1").arg(entry))->text(), QString::number(entry + 9));
  }
  // 63 is the largest floor the six floor bits hold.
  EXPECT_EQ(Find<QSpinBox>("udEtageNr1")->maximum(), 63);
}

TEST_P(FloorDoorsFrame, ARefusedLoadShowsNothingOfTheModuleBeforeUntilARecordArrives) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  const int entries = QString::fromLatin1(GetParam().code) == "KOW02" ? 14 : 16;
  // Bytes at both ends, so the checks below cover wiping the first and the last entry.
  const QString record = Rec(entries, {{0, 0x45}, {entries - 1, 0x0C}});
  ASSERT_EQ(host->InitializeData(record), S_OK);
  const QString panel = QStringLiteral("pnl_") + QLatin1String(GetParam().code);
  EXPECT_TRUE(Find(panel)->isEnabled());

  // One byte short is refused: the panel and the lists are disabled, every floor reads 0, no door
  // is checked and nothing is reported.
  ASSERT_EQ(host->InitializeData(Rec(entries - 1, {{0, 0x45}})), S_OK);
  EXPECT_FALSE(Find(panel)->isEnabled());
  EXPECT_FALSE(Find("clbDoor1")->isEnabled());
  for (int entry = 1; entry <= entries; ++entry) {
    EXPECT_EQ(Floor(entry), 0) << entry;
    EXPECT_EQ(Doors(entry), QStringList()) << entry;
  }
  EXPECT_EQ(Reports(), 1);

  // A full record enables the panel again and is reported; 0x43 shows floor 3 on entry 2.
  ASSERT_EQ(host->InitializeData(Rec(entries, {{1, 0x43}})), S_OK);
  EXPECT_TRUE(Find(panel)->isEnabled());
  EXPECT_EQ(Floor(2), 3);
  EXPECT_EQ(Doors(1), QStringList{"A"});
  EXPECT_EQ(Reports(), 2);
  // Byte 0 was zero, door A; choosing B writes 0x40 while byte 1 keeps its 0x43.
  Do(Toggle("clbDoor1", 1));
  EXPECT_EQ(Last(), Rec(entries, {{0, 0x40}, {1, 0x43}}));
}

TEST_P(FloorDoorsFrame, HeadingsFollowTheLanguage) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  // Each row: the label's name, its German text and its English text.
  const char* headings[][3] = {{"lblFloor1", "Etage", "Floor"},
                               {"lblFloor2", "Etage", "Floor"},
                               {"lblDoor1", "Tür", "Door"},
                               {"lblDoor2", "Tür", "Door"}};
  for (const auto& h : headings) EXPECT_EQ(Find<QLabel>(h[0])->text(), QString::fromUtf8(h[1])) << h[0];
  Do(Language(1));
  for (const auto& h : headings) EXPECT_EQ(Find<QLabel>(h[0])->text(), QString::fromUtf8(h[2])) << h[0];
  Do(Language(2));  // no texts for other languages
  for (const auto& h : headings) EXPECT_EQ(Find<QLabel>(h[0])->text(), QString::fromUtf8(h[2])) << h[0];
  Do(Language(0));
  for (const auto& h : headings) EXPECT_EQ(Find<QLabel>(h[0])->text(), QString::fromUtf8(h[1])) << h[0];
  // No report at all: no record was loaded and the switches report nothing.
  EXPECT_EQ(Reports(), 0);
}

INSTANTIATE_TEST_SUITE_P(Editors, FloorDoorsFrame, ::testing::Values(kKow02, kGuw02, kGuw03),
                         [](const auto& info) { return std::string(info.param.code); });

// The connectors as the modules label them, and the halves of the table in their boxes.
struct LayoutCase {
  // secondBox names the group box holding the second half of the entries; standard tells whether
  // the frame has a ButtonStandard.
  Editor editor;
  const char* secondBox;
  int entries;
  std::vector<std::pair<const char*, const char*>> labels;
  bool standard;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.editor.code; }

class FloorDoorsLayout : public FloorDoorsHost, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FloorDoorsLayout, LabelsBoxesAndButton) {
  const LayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.editor));
  for (const auto& [name, text] : c.labels) EXPECT_EQ(Find<QLabel>(name)->text(), QString::fromLatin1(text)) << name;
  auto* first = Find<QGroupBox>("GroupBox1");
  auto* second = Find<QGroupBox>(c.secondBox);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->title(), QString());
  EXPECT_EQ(second->title(), QString());
  for (int entry = 1; entry <= c.entries; ++entry) {
    // The first half, entries 1 to entries/2 (7 for KOW02, 8 for the GUW editors), sits in
    // GroupBox1, the rest in secondBox.
    QWidget* box = entry <= c.entries / 2 ? first : second;
    EXPECT_EQ(Find(QStringLiteral("udEtageNr%1").arg(entry))->parentWidget(), box) << entry;
    EXPECT_EQ(Find(QStringLiteral("clbDoor%1").arg(entry))->parentWidget(), box) << entry;
  }
  // No up-down exists past the last entry.
  EXPECT_EQ(host->ShownFrame()->findChild<QWidget*>(QStringLiteral("udEtageNr%1").arg(c.entries + 1)), nullptr);
  auto* button = host->ShownFrame()->findChild<QPushButton*>("ButtonStandard");
  EXPECT_EQ(button != nullptr, c.standard);
  // The button's text stays German after the switch to English.
  if (button) {
    EXPECT_EQ(button->text(), QStringLiteral("Standard-Einstellung"));
    Do(Language(1));
    EXPECT_EQ(button->text(), QStringLiteral("Standard-Einstellung"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, FloorDoorsLayout,
    ::testing::Values(LayoutCase{kKow02, "KOW02_gb1", 14,
                                 {{"lblConnectors1", "KOB.XF"}, {"lblTerminals2", "KOB.XK"}, {"lblConnector1", "X1"},
                                  {"lblTerminal1", "X1.27/28"}, {"lblConnector14", "X14"}, {"lblTerminal14", "X1.53/54"}},
                                 false},
                      LayoutCase{kGuw02, "GUW02_gb1", 16,
                                 {{"lblConnector1", "X1.2"}, {"lblConnector8", "X1.9"}, {"lblConnector9", "X2.2"},
                                  {"lblConnector16", "X2.9"}},
                                 true},
                      LayoutCase{kGuw03, "GUW03_gb1", 16,
                                 {{"lblConnector1", "S1.3"}, {"lblConnector8", "S1.10"}, {"lblConnector9", "S2.3"},
                                  {"lblConnector16", "S2.10"}},
                                 true}),
    [](const auto& info) { return std::string(info.param.editor.code); });
}  // namespace
