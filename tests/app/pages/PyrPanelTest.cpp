// The PYR30 page: the record as a plain value with the repairs of the node, then the page's wiring
// by object name and the default floor texts from the settings file.
#include <gtest/gtest.h>

#include <cctype>

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "UserInput.h"
#include "widgets/CheckListBox.h"
#include "win/HexConversions.h"
#include "pages/PyrPanel.h"
#include "TempDir.h"

namespace {
// The hex literal must be well-formed, since the parse result is dereferenced without a check.
QByteArray Bytes(const char* hex) { return *HexStringToByteString(QString::fromLatin1(hex)); }
// Spaced hex so failing byte comparisons print readable bytes.
std::string Hex(const QByteArray& bytes) { return StringToHex(bytes, true).toStdString(); }

// A valid record: floor texts, mode 1 ("Gray"), the nine function codes, the option bit.
QByteArray SampleRecord() {
  // The layout the tests index into: two text bytes per floor, then the mode byte, nine function
  // bytes at 129 to 137, then the option byte.
  QByteArray data;
  // arg(i, 2) right-aligns in width 2, so floor 3 is " 3" and floor 12 is "12".
  for (int i = 0; i < kPyr30FloorCount; ++i) data += QStringLiteral("%1").arg(i, 2).toLatin1();
  data += char(1);
  // Every code lies within the range the repair keeps, since the repair cases leave 13 alone and
  // clear 14.
  for (int code : {0, 1, 2, 3, 9, 10, 11, 12, 13}) data += char(code);
  data += char(1);
  return data;
}

struct FloorTextCase {
  QString text;  // the grid's cell
  const char* bytes;
};
void PrintTo(const FloorTextCase& c, std::ostream* os) { *os << c.bytes; }

class Pyr30FloorText : public ::testing::TestWithParam<FloorTextCase> {};

TEST_P(Pyr30FloorText, IsWrittenAsTwoSingleByteCharacters) {
  for (int floor : {0, 63}) {
    // Starts from an all-blank record so only the changed cell differs.
    TPyr30Values values = DecodePyr30(QByteArray(kPyr30RecordLen, ' '));
    values.FloorTexts[floor] = GetParam().text;
    // Each cell is encoded as Windows-1252, padded with a blank, cut to two characters, and any
    // character the code page lacks becomes '?' (0x3F).
    const QByteArray record = EncodePyr30(values);
    ASSERT_EQ(record.size(), kPyr30RecordLen);
    EXPECT_EQ(Hex(record.mid(2 * floor, 2)), GetParam().bytes) << "floor " << floor;
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, Pyr30FloorText,
                         ::testing::Values(FloorTextCase{"E", "45 20"},        // filled up with a blank
                                           FloorTextCase{"", "20 20"},         // empty cell
                                           FloorTextCase{"EG", "45 47"},
                                           FloorTextCase{"ABC", "41 42"},      // the first two characters
                                           FloorTextCase{"Ü1", "DC 31"},       // Windows-1252
                                           FloorTextCase{"€", "80 20"},
                                           FloorTextCase{QString::fromUtf8("中"), "3F 20"},  // not in the code page
                                           FloorTextCase{QString(2, QChar(0)), "00 00"}),
    [](const auto& info) {
      std::string name;
      // The spaces in the expected bytes become '_', as in "i0_45_20".
      for (const char ch : std::string(info.param.bytes)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return "i" + std::to_string(info.index) + "_" + name;
    });

TEST(Pyr30Record, FloorTextsAreTheCharactersOfTheirBytes) {
  QByteArray data = SampleRecord();
  // Bytes DC 31 become "Ü1"; 45 00 keeps its NUL as a character, so decoding does no trimming.
  data.replace(0, 4, Bytes("DC 31 45 00"));
  const TPyr30Values values = DecodePyr30(data);
  EXPECT_EQ(values.FloorTexts[0], "Ü1");
  EXPECT_EQ(values.FloorTexts[1], QString("E") + QChar(0));
  EXPECT_EQ(values.FloorTexts[10], "10");
  // Because nothing is trimmed or padded on decode, encoding gives the input back byte for byte.
  EXPECT_EQ(EncodePyr30(values), data);
}

TEST(Pyr30Record, ValidRecordRoundTrips) {
  const QByteArray data = SampleRecord();
  const TPyr30Values values = DecodePyr30(data);
  EXPECT_EQ(values.InputMode, 1);
  EXPECT_EQ(values.Functions, (std::array<int, 9>{0, 1, 2, 3, 9, 10, 11, 12, 13}));
  EXPECT_TRUE(values.MoreOptions[0]);
  EXPECT_EQ(Hex(EncodePyr30(values)), Hex(data));
}

TEST(Pyr30Record, ListsWithoutACheckWriteZeroAndOnlyBitZeroOfTheOptionsIsKept) {
  QByteArray data = SampleRecord();
  // Bit 0 clear, all other bits set: only bit 0 decides the option and the rest are dropped on
  // encode.
  data[kPyr30OptionByte] = char(0xFE);
  TPyr30Values values = DecodePyr30(data);
  EXPECT_FALSE(values.MoreOptions[0]);
  // -1 means no item checked; such a list writes 0 to its byte.
  values.InputMode = -1;
  values.Functions[8] = -1;
  const QByteArray record = EncodePyr30(values);
  EXPECT_EQ(record.size(), kPyr30RecordLen);
  EXPECT_EQ(record[kPyr30ModeByte], 0);
  // Byte 137 is function slot 8, the one set to -1 above.
  EXPECT_EQ(record[137], 0);
  EXPECT_EQ(record[kPyr30OptionByte], 0);
}

struct RepairCase {
  int length;  // of the node's data
  int index;   // the byte set to value
  int value;
  // Whether RepairPyr30 should report a change.
  bool repaired;
  // The item the decode checks, 0 for a value out of range.
  int shown;  // the checked item of the byte's list
};
void PrintTo(const RepairCase& c, std::ostream* os) { *os << "byte " << c.index << " = " << c.value << " of " << c.length; }

class Pyr30Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Pyr30Repair, OutOfRangeModeAndFunctionBytesBecomeZeroInTheNode) {
  const RepairCase& c = GetParam();
  // Pads with zeros or, with truncate true, cuts the sample to the node's length.
  QByteArray data = SampleRecord().leftJustified(c.length, '\0', true);
  data[c.index] = char(c.value);
  const QByteArray before = data;
  // RepairPyr30 changes the array in place and returns whether it cleared any byte.
  EXPECT_EQ(RepairPyr30(data), c.repaired);
  ASSERT_EQ(data.size(), c.length);  // nothing is written past the node's bytes
  QByteArray expected = before;
  if (c.repaired) expected[c.index] = 0;
  EXPECT_EQ(Hex(data), Hex(expected));
  // The decode of the unrepaired bytes must already show item 0, so the page and the repaired node
  // agree.
  const TPyr30Values values = DecodePyr30(before);
  // Function byte index minus kPyr30FunctionByte gives the slot, e.g. byte 129 is slot 0.
  const int shown = c.index == kPyr30ModeByte ? values.InputMode : values.Functions[c.index - kPyr30FunctionByte];
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Pyr30Repair,
    ::testing::Values(RepairCase{kPyr30RecordLen, kPyr30ModeByte, 7, true, 0},  // shows "Hex", 0 from then on
                      RepairCase{kPyr30RecordLen, kPyr30ModeByte, 3, true, 0},
                      RepairCase{kPyr30RecordLen, kPyr30ModeByte, 2, false, 2},
                      RepairCase{kPyr30RecordLen, 129, 14, true, 0},
                      RepairCase{kPyr30RecordLen, 133, 13, false, 13},
                      RepairCase{kPyr30RecordLen, 137, 0xFF, true, 0},
                      RepairCase{130, kPyr30ModeByte, 9, true, 0},  // a short node: only the bytes it holds
                      RepairCase{145, 135, 20, true, 0}),
    [](const auto& info) {
      // Builds names like "byte129_is_14_of_" followed by the length, unique because no two cases
      // share all three numbers.
      return "byte" + std::to_string(info.param.index) + "_is_" + std::to_string(info.param.value) + "_of_" +
             std::to_string(info.param.length);
    });           // a longer one

TEST(Pyr30Record, ShortNodeReadsMissingBytesAsZeroAndIsNotGrownByTheRepair) {
  QByteArray data = Bytes("45 47 31");
  // Three bytes reach neither the mode byte nor any function byte, so nothing is out of range.
  EXPECT_FALSE(RepairPyr30(data));
  EXPECT_EQ(data.size(), 3);
  const TPyr30Values values = DecodePyr30(data);
  EXPECT_EQ(values.FloorTexts[0], "EG");
  // Floor 1 has only its first byte; the missing second reads as NUL, not as a blank.
  EXPECT_EQ(values.FloorTexts[1], QString("1") + QChar(0));
  EXPECT_EQ(values.FloorTexts[2], QString(2, QChar(0)));
  EXPECT_EQ(values.InputMode, 0);
  EXPECT_EQ(values.Functions, (std::array<int, 9>{}));
  const QByteArray record = EncodePyr30(values);
  EXPECT_EQ(record.size(), kPyr30RecordLen);
  // Encoding pads to the full record with zeros, not with the blanks an empty cell would give.
  EXPECT_EQ(Hex(record.left(4)), "45 47 31 00");
  EXPECT_EQ(record.mid(4), QByteArray(kPyr30RecordLen - 4, '\0'));
}

// --- The page ---------------------------------------------------------------------------------

class PyrPage : public ::testing::Test {
 protected:
  PyrPage() : page(new QWidget(&window)), outside(new QLineEdit(&window)) {
    // Built in the body after dir exists, since dir is declared before the pointers; the panel
    // gets a settings path inside the temporary directory.
    panel = new TPyrPanel(page, dir.path("progfiles/TelvarCenter.ini"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(outside);
  }
  template <typename T>
  T* Find(const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  QStringList Items(const QString& name) {
    QStringList out;
    // A missing list yields an empty result; Find has already recorded the failure.
    if (auto* list = Find<QListWidget>(name))
      for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  QList<int> Checked(QListWidget* list) {
    // Indices of every checked item, so a single-choice list shows as a one-element list.
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) out << i;
    return out;
  }
  bool Activate() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }
  // BuildPyrData returns hex text; parsing it back allows byte indexing and comparison.
  QByteArray Built() { return *HexStringToByteString(panel->BuildPyrData()); }

  // Declared first so it exists before the panel takes its path and is destroyed only after the
  // window.
  TempDir dir;
  QWidget window;
  QWidget* page;
  QLineEdit* outside;
  TPyrPanel* panel = nullptr;
};

TEST_F(PyrPage, ControlsCarryTheirNamesAndItems) {
  EXPECT_EQ(panel->objectName(), "pnl_PYR");
  auto* grid = Find<QTableWidget>("sgEtagen");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columnCount(), 64);
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(panel->Cells(63, 0), "63");
  // Row 0 shows the floor numbers and cannot be edited; row 1 holds the editable floor texts.
  EXPECT_FALSE(grid->item(0, 5)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(grid->item(1, 5)->flags() & Qt::ItemIsEditable);
  // Two characters per cell, matching the two bytes per floor.
  EXPECT_EQ(TPyrPanel::sgEtagenGetEditMask(3, 1), "cc");
  EXPECT_EQ(Find<QPushButton>("btnEtagenSetDefault")->text(), "Setze Default-Etagentexte");
  EXPECT_EQ(Items("clbIPMode"), QStringList({"Hex", "Gray", "1 aus N"}));
  EXPECT_EQ(Items("clbMoreOptions"), QStringList({"Weiterfahrtspfeile"}));

  const QStringList functions = {"OFF",        "",         "Sonderfahrt",   "Brandfall", "Feuerwehr",
                                 "wartung",    "Evakuierung", "Überlast",   "Voll-Last", "In Fahrt",
                                 "Außer Betrieb", "Beladung", "Custom",     "Gong-Trigger"};
  // FunctionLists follow this order, not pin numbers: list f sets function byte 129 + f, so
  // clbPin08 is byte 135. Only item 1's text differs between lists.
  const std::pair<const char*, const char*> lists[] = {
      {"clbPin16", ""}, {"clbPin17", ""}, {"clbPin19", ""}, {"clbPin18", ""}, {"clbPin14", ""},
      {"clbPin07", ""}, {"clbPin08", "PYR  (FLR 3)"}, {"clbPin04", "PYR  (FLR 4)"}, {"clbPin06", "PYR  (FLR 5)"}};
  for (std::size_t f = 0; f < std::size(lists); ++f) {
    QStringList expected = functions;
    expected[1] = lists[f].second;
    EXPECT_EQ(Items(lists[f].first), expected) << lists[f].first;
    EXPECT_EQ(panel->FunctionLists[f], Find<QListWidget>(lists[f].first));
  }
  // These three lists are disabled with item 1 always checked; they map to no record byte.
  const std::pair<const char*, const char*> fixed[] = {
      {"clbPin02", "PYR  (FLR0)"}, {"clbPin03", "PYR  (FLR1)"}, {"clbPin09", "PYR  (FLR 2)"}};
  for (const auto& [name, text] : fixed) {
    EXPECT_EQ(Items(name), QStringList({"", text})) << name;
    EXPECT_FALSE(Find<QListWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(Checked(Find<QListWidget>(name)), QList<int>({1})) << name;
  }
}

TEST_F(PyrPage, FillShowsTheRecordAndBuildGivesItBack) {
  QByteArray data = SampleRecord();
  data[0] = 'E';  // floor 0: "E" and a blank
  data[1] = ' ';
  // False means the node needed no repair.
  EXPECT_FALSE(panel->FillPyrPanel(data));
  EXPECT_EQ(panel->Cells(0, 1), "E ");
  EXPECT_EQ(panel->Cells(12, 1), "12");
  EXPECT_EQ(Checked(panel->clbIPMode), QList<int>({1}));
  EXPECT_EQ(panel->clbIPMode->currentRow(), 1);
  // clbPin06 is list 8, shown from byte 137, which holds 13 in the sample; the current row follows
  // the check.
  EXPECT_EQ(Checked(Find<QListWidget>("clbPin06")), QList<int>({13}));
  EXPECT_EQ(Find<QListWidget>("clbPin06")->currentRow(), 13);
  EXPECT_EQ(Checked(panel->clbMoreOptions), QList<int>({0}));
  EXPECT_EQ(Hex(Built()), Hex(data));
}

TEST_F(PyrPage, FillRepairsTheNodeAndShowsItemZero) {
  QByteArray data = SampleRecord();
  data[kPyr30ModeByte] = 7;
  data[135] = 40;  // PIN 08
  // Fill repairs the caller's array in place and reports it, so the node's data changes too.
  EXPECT_TRUE(panel->FillPyrPanel(data));
  EXPECT_EQ(data[kPyr30ModeByte], 0);
  EXPECT_EQ(data[135], 0);
  EXPECT_EQ(Checked(panel->clbIPMode), QList<int>({0}));
  EXPECT_EQ(Checked(Find<QListWidget>("clbPin08")), QList<int>({0}));
  EXPECT_EQ(Hex(Built()), Hex(data));
}

TEST_F(PyrPage, NodeWithoutDataShowsTheClearedPage) {
  QByteArray data = SampleRecord();
  panel->FillPyrPanel(data);
  QByteArray none;
  // The empty array stays empty after the fill; the page still shows a cleared record.
  panel->FillPyrPanel(none);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(Hex(Built()), Hex(QByteArray(kPyr30RecordLen, '\0')));
}

TEST_F(PyrPage, AClickOnAFunctionListLeavesExactlyThatItemCheckedAndApplies) {
  QByteArray data = SampleRecord();
  panel->FillPyrPanel(data);
  QSignalSpy apply(panel, &TPyrPanel::ApplyRequested);
  QListWidget* pin16 = Find<QListWidget>("clbPin16");
  // The lists act as a single choice: a click checks that item, unchecks the others and asks for
  // an apply even when nothing changes.
  ClickCheckBox(pin16, 5);
  EXPECT_EQ(Checked(pin16), QList<int>({5}));
  EXPECT_EQ(apply.count(), 1);
  // clbPin16 is list 0, so it writes byte 129.
  EXPECT_EQ(Built()[129], 5);
  ClickCheckBox(pin16, 5);  // a second click on the checked item keeps it
  EXPECT_EQ(Checked(pin16), QList<int>({5}));
  EXPECT_EQ(apply.count(), 2);

  ClickCheckBox(panel->clbIPMode, 2);
  EXPECT_EQ(Checked(panel->clbIPMode), QList<int>({2}));
  EXPECT_EQ(apply.count(), 3);
  EXPECT_EQ(Built()[kPyr30ModeByte], 2);

  // The sample has the option set, so this click clears it and the option byte becomes 0.
  ClickCheckBox(panel->clbMoreOptions, 0);
  EXPECT_EQ(apply.count(), 4);
  EXPECT_EQ(Built()[kPyr30OptionByte], 0);
}

TEST_F(PyrPage, FillRaisesNothing) {
  QSignalSpy apply(panel, &TPyrPanel::ApplyRequested);
  QByteArray data = SampleRecord();
  panel->FillPyrPanel(data);
  QByteArray none;
  panel->FillPyrPanel(none);
  // Filling changes the controls without asking for an apply, even when a repair happened.
  EXPECT_EQ(apply.count(), 0);
}

TEST_F(PyrPage, TypedFloorTextReachesTheCellAndLeavingTheGridApplies) {
  QSignalSpy apply(panel, &TPyrPanel::ApplyRequested);
  ASSERT_TRUE(Activate());
  QTableWidget* grid = panel->sgEtagen;
  grid->setFocus();
  // Moving to an editable cell opens the editor, which then holds focus.
  grid->setCurrentCell(1, 3);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->maxLength(), 2);
  editor->selectAll();
  QTest::keyClicks(editor, "UGX");
  // The editor keeps two characters and updates the cell while typing, before the editor closes.
  EXPECT_EQ(panel->Cells(3, 1), "UG");  // before the editor closes
  EXPECT_EQ(apply.count(), 0);
  outside->setFocus();
  EXPECT_EQ(apply.count(), 1);
  // Floor 3 takes bytes 6-7; "UG" is 0x55 0x47.
  EXPECT_EQ(Hex(Built().mid(6, 2)), "55 47");
}

struct DefaultTextsCase {
  const char* name;
  // Written under a [PYR30] section; empty means that section is left out.
  QByteArray iniLine;  // the line under [PYR30], empty for none
  QStringList first;   // cells of floors 0 to 5
  QString floor63;
  const char* bytes0to11;
};
void PrintTo(const DefaultTextsCase& c, std::ostream* os) { *os << c.name; }

class PyrDefaultTexts : public PyrPage, public ::testing::WithParamInterface<DefaultTextsCase> {};

TEST_P(PyrDefaultTexts, ButtonFillsTheCellsAndApplies) {
  const DefaultTextsCase& c = GetParam();
  QByteArray ini = "[DEFAULT]\r\nQPX=3\r\n";
  if (!c.iniLine.isEmpty()) ini += "[PYR30]\r\n" + c.iniLine + "\r\n";
  // Written after the panel was built, so the settings file is read at the click, not at
  // construction.
  dir.write("progfiles/TelvarCenter.ini", ini);
  QSignalSpy apply(panel, &TPyrPanel::ApplyRequested);
  panel->btnEtagenSetDefault->click();
  EXPECT_EQ(apply.count(), 1);
  QStringList first;
  for (int i = 0; i < 6; ++i) first << panel->Cells(i, 1);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(panel->Cells(63, 1), c.floor63);
  EXPECT_EQ(Hex(Built().left(12)), c.bytes0to11);
}

// 6 characters for three floors, 18 for " 1" to " 9", and 52 for 10 to 61: 64 floors, so floor 63
// gets "61". The quotes are stripped.
const QByteArray kFullTexts =
    "DEFFLTXT=\"U2U1EG 1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "505152535455565758596061\"";

INSTANTIATE_TEST_SUITE_P(
    Settings, PyrDefaultTexts,
    ::testing::Values(
        DefaultTextsCase{"Full", kFullTexts, {"U2", "U1", "EG", " 1", " 2", " 3"}, "61",
                         "55 32 55 31 45 47 20 31 20 32 20 33"},
        // Ten characters fill floors 0 to 4; the rest are emptied and written as blanks.
        DefaultTextsCase{"Partial", "DEFFLTXT=AABBCCDDEE", {"AA", "BB", "CC", "DD", "EE", ""}, "",
                         "41 41 42 42 43 43 44 44 45 45 20 20"},
        DefaultTextsCase{"OddLength", "DEFFLTXT=\"K1K2K\"", {"K1", "K2", "K", "", "", ""}, "",
                         "4B 31 4B 32 4B 20 20 20 20 20 20 20"},
        DefaultTextsCase{"Empty", "DEFFLTXT=", {"0", "1", "2", "3", "4", "5"}, "63",
                         "30 20 31 20 32 20 33 20 34 20 35 20"},
        DefaultTextsCase{"Missing", "", {"0", "1", "2", "3", "4", "5"}, "63",
                         "30 20 31 20 32 20 33 20 34 20 35 20"},
        DefaultTextsCase{"Ansi", "DEFFLTXT=\xC4\xD6\xDC", {"ÄÖ", "Ü", "", "", "", ""}, "",
                         "C4 D6 DC 20 20 20 20 20 20 20 20 20"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
