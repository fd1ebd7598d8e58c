// The KOW03 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks, choices and keys go to the controls found by objectName,
// and the reports are read from OnHexData. Each test has a program folder of its own with the
// template files (and, where it says so, a settings file).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <QSpinBox>
#include <algorithm>
#include <memory>
#include <vector>

#include "win/CodePage1252.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "FrameHostTest.h"
#include "UserInput.h"

namespace {
constexpr int kRecordLength = 49;

// A 49-byte record as hex text: every pin code 0x00 with P and X 0 but those given, byte 48, then
// the tail.
struct Pin {
  int index;
  int code;
  int p = 0;
  int x = 0;
};
QString Kow(std::initializer_list<Pin> pins, int byte48 = 0, const char* tail = "") {
  QByteArray record(kRecordLength, '\0');
  for (const Pin& pin : pins) {
    record[pin.index] = static_cast<char>(pin.x);
    record[16 + 2 * pin.index] = static_cast<char>(pin.code);
    record[17 + 2 * pin.index] = static_cast<char>(pin.p);
  }
  record[48] = static_cast<char>(byte48);
  return QString::fromLatin1(record.toHex().toUpper()) + QString::fromLatin1(tail);
}

const QString kDefault = Kow({{1, 0x05}, {2, 0x07}, {3, 0x08}, {4, 0x0A}, {5, 0x0B}, {6, 0x0D}, {7, 0x0F}, {8, 0x10},
                              {9, 0x11}, {10, 0x12}, {11, 0x13}, {12, 0x1C}, {13, 0x1D}, {14, 0x1E}, {15, 0x1F}});

// The tests' own templates: car calls on floors 0 to 15 (its byte 48 reads 07), a line too short,
// a line with a pair that is no hex, and a name without a data line.
QString CarCallsTemplate() {
  QString line;
  for (int i = 0; i < 16; ++i) line += QStringLiteral("00 ");
  for (int i = 0; i < 16; ++i) line += QStringLiteral("13 %1 ").arg(i, 2, 16, QLatin1Char('0'));
  return line + QStringLiteral("07");
}
QString CarCallsRecord(int byte48, const char* tail = "") {
  return Kow({{0, 0x13, 0},  {1, 0x13, 1},  {2, 0x13, 2},   {3, 0x13, 3},   {4, 0x13, 4},   {5, 0x13, 5},
              {6, 0x13, 6},  {7, 0x13, 7},  {8, 0x13, 8},   {9, 0x13, 9},   {10, 0x13, 10}, {11, 0x13, 11},
              {12, 0x13, 12}, {13, 0x13, 13}, {14, 0x13, 14}, {15, 0x13, 15}},
             byte48, tail);
}
const QStringList kGermanNames = {"Innenrufe für alle Etagen", "Kurze Zeile", "Keine Hex-Ziffern", "Ohne Daten"};
const QStringList kEnglishNames = {"Car calls for all floors", "Short line", "No hex digits", "Without data"};
QStringList TemplateData() {
  return {CarCallsTemplate(), QStringLiteral("00 01 02"), QString(CarCallsTemplate()).replace(3, 2, QStringLiteral("ZZ"))};
}

QByteArray AnsiLines(const QStringList& lines) { return ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

class Kow03Host : public TFrameHostTest {
 protected:
  void SetUp() override {
    folder.write(QStringLiteral("KOBF_Schablonen.txt"), AnsiLines(kGermanNames));
    folder.write(QStringLiteral("KOBF_SchablonenEN.txt"), AnsiLines(kEnglishNames));
    folder.write(QStringLiteral("KOBF_SchablonenBytes.txt"), AnsiLines(TemplateData()));
    saved = qgetenv("TELVAR_PROGRAM_FOLDER");
    qputenv("TELVAR_PROGRAM_FOLDER", QFile::encodeName(folder.path() + '/'));
  }
  void TearDown() override {
    TFrameHostTest::TearDown();
    qputenv("TELVAR_PROGRAM_FOLDER", saved);
  }
  void Settings(const char* language) {
    folder.write(QStringLiteral("progfiles/TelvarCenter.ini"), QByteArray("[DEFAULT]\r\nLANGUAGE=") + language + "\r\n");
  }
  // The control as the program creates it, with the KOW03 editor chosen.
  void Start() { TFrameHostTest::Start("KOW03", "FrameKOW031"); }
  QStringList PanelControls(int pin) const { return TFrameHostTest::PanelControls(QStringLiteral("pnl%1").arg(pin)); }

  TempDir folder;
  QByteArray saved;
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
using EditCase = TEditCase;
class Kow03Edits : public Kow03Host, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Kow03Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

const QString kZero = Kow({});

const EditCase kEditCases[] = {
    // The record.
    {"ZeroRecord", kZero, {}, kZero, 1},
    {"LetterHAndFlag", Kow({}, 0x0F), {}, Kow({}, 0x0F), 1},
    {"UnusedBitsOfByte48Dropped", Kow({}, 0xF3), {}, Kow({}, 0x03), 1},
    {"XWithoutXControlsIsWrittenZero", Kow({{3, 0x00, 0x05, 0x77}}), {}, Kow({{3, 0x00, 0x05}}), 1},
    {"LandingCallFloorDoorDirection", Kow({{0, 0x00, 0xC5}}), {}, Kow({{0, 0x00, 0xC5}}), 1},
    {"TargetFloorArrival", Kow({{5, 0x32, 0x83, 0x02}}), {}, Kow({{5, 0x32, 0x83, 0x02}}), 1},
    {"CarPriorityKeepsTheDoorOnly", Kow({{2, 0x1B, 0x7F}}), {}, Kow({{2, 0x1B, 0x40}}), 1},
    {"DoorOpeningWithoutAttika", Kow({{2, 0x31, 0xFF}}), {}, Kow({{2, 0x31, 0x7F}}), 1},
    {"ChimeWithoutDirection", Kow({{1, 0x2C, 0x00, 0x00}}), {}, Kow({{1, 0x2C}}), 1},
    {"ValuesBeyondTheItemsStay", Kow({{1, 0x36, 0x7F}, {2, 0x15, 60, 0x40}, {3, 0x22, 0x00, 0xBF}}), {},
     Kow({{1, 0x36, 0x7F}, {2, 0x15, 60, 0x40}, {3, 0x22, 0x00, 0xBF}}), 1},
    {"UnknownCodeKeptWhole", Kow({{7, 0x50, 0x12, 0x34}}), {}, Kow({{7, 0x50, 0x12, 0x34}}), 1},
    {"UnknownCodeKeptThroughEdits", Kow({{7, 0xA0, 0xFF, 0xFF}}), {Click("CheckBox1")}, Kow({{7, 0xA0, 0xFF, 0xFF}}, 0x08), 2},
    // Choosing functions.
    {"ChoosingNoFunction", kZero, {Choose("cb3", 73)}, Kow({{3, 0xFF}}), 2},
    {"ChoosingCarChimeStartsWithUp", kZero, {Choose("cb0", 0x2C)}, Kow({{0, 0x2C, 0x00, 0x01}}), 2},
    {"ChoosingTargetFloorArrival", Kow({{9, 0x32, 0x83, 0x02}}), {Choose("cb9", 0x32)}, Kow({{9, 0x32}}), 2},
    {"ChoosingAFunctionAgainStartsFromZero", Kow({{4, 0x13, 0x85}}), {Choose("cb4", 0x13)}, Kow({{4, 0x13}}), 2},
    {"ChoosingAFunctionOverAnUnknownCode", Kow({{7, 0x50, 0x12, 0x34}}), {Choose("cb7", 0x0D)}, Kow({{7, 0x0D}}), 2},
    {"TypedTextKeepsTheFunction", Kow({{2, 0x13, 0x05}}), {Type("cb2", "xyz")}, Kow({{2, 0x13, 0x05}}), 1},
    {"TypedTextThenAValue", Kow({{2, 0x13, 0x05}}), {Type("cb2", "x"), Key("pnl2/Input_UpDwn_20_1", Qt::Key_Up)},
     Kow({{2, 0x13, 0x06}}), 2},
    {"SoftSwitchChosenAndSet", kZero,
     {Choose("cb1", 0x22), Choose("pnl1/Input_Cb_10_2", 25), Click("pnl1/Input_Chb_17_2")}, Kow({{1, 0x22, 0x00, 0x99}}), 4},
    // The parameter controls.
    {"FloorUp", Kow({{0, 0x00, 0x05}}), {Key("pnl0/Input_UpDwn_00_1", Qt::Key_Up)}, Kow({{0, 0x00, 0x06}}), 2},
    {"FloorStopsAt63", Kow({{0, 0x00, 0x3F}}), {Key("pnl0/Input_UpDwn_00_1", Qt::Key_Up)}, Kow({{0, 0x00, 0x3F}}), 1},
    {"UserGroupUp", Kow({{6, 0x21, 0x00, 0x1E}}), {Key("pnl6/Input_UpDwn_60_2", Qt::Key_Up)}, Kow({{6, 0x21, 0x00, 0x1F}}), 2},
    // Single choice: a click on an item's check box leaves exactly that item checked. This needs the
    // shared check list to make the clicked item the selected and current one before it reports the
    // click; until it does, the platform's list leaves the selection where it was and these cases
    // (and the letter cases below) fail.
    {"DoorB", kZero, {Toggle("pnl0/Input_06_1", 1)}, Kow({{0, 0x00, 0x40}}), 2},
    {"DirectionClickedWhenCheckedStays", Kow({{0, 0x00, 0x80}}), {Toggle("pnl0/Input_07_1", 1)}, Kow({{0, 0x00, 0x80}}), 1},
    {"DirectionBackToUp", Kow({{0, 0x00, 0x80}}), {Toggle("pnl0/Input_07_1", 0)}, kZero, 2},
    {"LiftOffLetter", Kow({{2, 0x07, 0x80}}), {Toggle("pnl2/Input_20_1", 6)}, Kow({{2, 0x07, 0x86}}), 2},
    {"BusNumber", Kow({{11, 0x25}}), {Toggle("pnl11/Input_110_7", 5)}, Kow({{11, 0x25, 0x00, 0x05}}), 2},
    {"LandingPriorityLettersAreASet", Kow({{3, 0x08, 0x00, 0x01}}), {Toggle("pnl3/Input_30_1", 2), Toggle("pnl3/Input_30_1", 0)},
     Kow({{3, 0x08, 0x00, 0x04}}), 3},
    {"ProgrammableOutputChosen", Kow({{6, 0x15}}), {Choose("pnl6/Input_Cb_60_1", 10)}, Kow({{6, 0x15, 10}}), 2},
    {"ChimeDirection", Kow({{1, 0x2D, 0x00, 0x01}}), {Choose("pnl1/Input_Cb_12_0", 2)}, Kow({{1, 0x2D, 0x00, 0x03}}), 2},
    {"TargetFloorBitCoding", Kow({{12, 0x2F, 0x03}}), {Choose("pnl12/Input_Cb_121_1", 3)}, Kow({{12, 0x2F, 0xC3}}), 2},
    {"FlagBox", Kow({{13, 0x13}}), {Click("pnl13/Input_Chb_137_1")}, Kow({{13, 0x13, 0x80}}), 2},
    {"XBoxes", Kow({{14, 0x11}}), {Click("pnl14/Input_Chb_141_2"), Click("pnl14/Input_Chb_140_2")},
     Kow({{14, 0x11, 0x00, 0x03}}), 3},
    // EN81-76 Rettung over Brandfall Phase 1.
    {"RettungClearsPhase1AndReportsTwice", Kow({{4, 0x0C, 0x00, 0x20}}), {Click("pnl4/Input_Chb_44_2")},
     Kow({{4, 0x0C, 0x00, 0x10}}), 3},
    {"RettungWithoutPhase1", Kow({{4, 0x0C}}), {Click("pnl4/Input_Chb_44_2")}, Kow({{4, 0x0C, 0x00, 0x10}}), 2},
    {"RettungOffAgain", Kow({{4, 0x0C}}), {Click("pnl4/Input_Chb_44_2"), Click("pnl4/Input_Chb_44_2")}, Kow({{4, 0x0C}}), 3},
    {"RettungOnPin12", Kow({{12, 0x0C, 0x00, 0x60}}), {Click("pnl12/Input_Chb_124_2")}, Kow({{12, 0x0C, 0x00, 0x50}}), 3},
    {"LoadedRettungAndPhase1Stay", Kow({{4, 0x0C, 0x00, 0x30}}), {}, Kow({{4, 0x0C, 0x00, 0x30}}), 1},
    // The letter (single choice, as above), the flag, the templates and "Alles auf 0".
    {"Letter", kZero, {Toggle("clbQpx", 5)}, Kow({}, 0x05), 2},
    {"LetterClickedWhenCheckedStays", Kow({}, 0x02), {Toggle("clbQpx", 2)}, Kow({}, 0x02), 1},
    {"NotAFireMainPanel", Kow({}, 0x02), {Click("CheckBox1")}, Kow({}, 0x0A), 2},
    {"TemplateKeepsByte48AndTail", Kow({{0, 0x0C, 0x00, 0x20}}, 0x0A, "CC"), {Choose("cBFnktSchablonen", 0)},
     CarCallsRecord(0x0A, "CC"), 2},
    {"TemplateAfterLetterAndFlag", kZero, {Toggle("clbQpx", 2), Click("CheckBox1"), Choose("cBFnktSchablonen", 0)},
     CarCallsRecord(0x0A), 4},
    {"ShortTemplateRefused", kZero, {Choose("cBFnktSchablonen", 1)}, kZero, 1},
    {"TemplateWithoutHexRefused", kZero, {Choose("cBFnktSchablonen", 2)}, kZero, 1},
    {"TemplateWithoutDataLineRefused", kZero, {Choose("cBFnktSchablonen", 3)}, kZero, 1},
    {"AllesAufNull", Kow({{0, 0x13, 0x05}, {9, 0x0C, 0x00, 0x70}}, 0x0D, "AB"), {Click("btnSetOnNull")}, Kow({}, 0, "AB"), 2},
    {"AllesAufNullOnZeroReportsNothing", kZero, {Click("btnSetOnNull")}, kZero, 1},
    // A language change reports nothing; later edits work in the new language.
    {"EnglishKeepsTheData", Kow({{2, 0x13, 0x05}}, 0x01), {Language(1)}, Kow({{2, 0x13, 0x05}}, 0x01), 1},
    {"EnglishThenAChoice", kZero, {Language(1), Choose("cb0", 0x2C)}, Kow({{0, 0x2C, 0x00, 0x01}}), 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Kow03Edits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Contract, Kow03Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Kow({{2, 0x13, 0x05}}, 0x01),
                                                                 .Short = "00000000000000000000000000000000" "1305",
                                                                 .Zero = kZero, .Default = kDefault, .Tail = "ABCDEF"})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(Kow03Host, ZeroRecordShowsLandingCallsOnEveryPin) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(kZero), S_OK);
  for (int pin = 0; pin < 16; ++pin) {
    const QString n = QString::number(pin);
    EXPECT_EQ(Find<QComboBox>("cb" + n)->currentText(), QStringLiteral("Außenruf")) << pin;
    EXPECT_EQ(Find<QLabel>("lbPin" + n)->text(), QStringLiteral("bi-directional")) << pin;
    EXPECT_EQ(PanelControls(pin), QStringList({"Input_" + n + "6_1", "Input_" + n + "7_1", "Input_UpDwn_" + n + "0_1"}));
    EXPECT_EQ(Find<QLineEdit>("pnl" + n + "/Input_Edit_" + n + "0_1")->text(), QStringLiteral("0"));
  }
  EXPECT_EQ(Checked("pnl15/Input_156_1"), QStringList({"A"}));
  EXPECT_EQ(Checked("pnl15/Input_157_1"), QStringList({"Auf"}));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
}

TEST_F(Kow03Host, DefaultRecordShowsItsFunctions) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Find<QComboBox>("cb2")->currentText(), QStringLiteral("Fernabschaltung"));
  EXPECT_EQ(Find<QLabel>("lbPin2")->text(), QStringLiteral("input"));
  EXPECT_EQ(PanelControls(2), QStringList({"Input_20_1", "Input_Chb_27_1"}));
  EXPECT_EQ(Checked("pnl2/Input_20_1"), QStringList({"A"}));
  EXPECT_EQ(Find<QComboBox>("cb15")->currentText(), QStringLiteral("Vorraumüberwachung"));
  EXPECT_EQ(Find<QLabel>("lbPin13")->text(), QStringLiteral("output"));
}

TEST_F(Kow03Host, LoadedAndChosenFunctionsShowTheirDirection) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Kow({{3, 0x07}, {4, 0x03}})), S_OK);
  EXPECT_EQ(Find<QLabel>("lbPin3")->text(), QStringLiteral("input"));
  EXPECT_EQ(Find<QLabel>("lbPin4")->text(), QStringLiteral("output"));
  Do(Choose("cb3", 0x07));
  Do(Choose("cb4", 0x03));
  EXPECT_EQ(Find<QLabel>("lbPin3")->text(), QStringLiteral("Input"));
  EXPECT_EQ(Find<QLabel>("lbPin4")->text(), QStringLiteral("Output"));
  Do(Choose("cb4", 73));
  EXPECT_EQ(Find<QLabel>("lbPin4")->text(), QStringLiteral("-"));
  EXPECT_TRUE(PanelControls(4).isEmpty());
  // Typed text: the label reads "-", the panel stays.
  Do(Type("cb3", "?"));
  EXPECT_EQ(Find<QLabel>("lbPin3")->text(), QStringLiteral("-"));
  EXPECT_EQ(PanelControls(3), QStringList({"Input_30_1", "Input_Chb_37_1"}));
}

TEST_F(Kow03Host, APanelShowsTheLoadedValues) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Kow({{0, 0x00, 0xC5}, {1, 0x32, 0x83, 0x02}, {2, 0x08, 0x01, 0x81}, {3, 0x2C}})), S_OK);
  EXPECT_EQ(Find<QLineEdit>("pnl0/Input_Edit_00_1")->text(), QStringLiteral("5"));
  EXPECT_EQ(Checked("pnl0/Input_06_1"), QStringList({"B"}));
  EXPECT_EQ(Checked("pnl0/Input_07_1"), QStringList({"Ab"}));
  EXPECT_EQ(Find<QLineEdit>("pnl1/Input_Edit_10_1")->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_11_1")->currentText(), QStringLiteral("von oberhalb kommend"));
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_10_1")->currentText(), QStringLiteral("nur für Parkfahrt"));
  EXPECT_EQ(Checked("pnl2/Input_20_1"), QStringList({"A", "H"}));
  EXPECT_EQ(Find<QComboBox>("pnl3/Input_Cb_32_0")->currentIndex(), -1);
}

TEST_F(Kow03Host, AnUnknownCodeShowsNoFunction) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Kow({{7, 0x13, 0x05}})), S_OK);
  ASSERT_EQ(host->InitializeData(Kow({{7, 0x5A, 0x12, 0x34}})), S_OK);
  EXPECT_EQ(Find<QComboBox>("cb7")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>("cb7")->currentText(), QStringLiteral("0x5A"));
  EXPECT_EQ(Find<QLabel>("lbPin7")->text(), QStringLiteral("-"));
  EXPECT_TRUE(PanelControls(7).isEmpty());
}

TEST_F(Kow03Host, RettungLocksPhase1UntilItIsOffAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Kow({{4, 0x0C, 0x00, 0x30}})), S_OK);
  auto* phase1 = Find<QCheckBox>("pnl4/Input_Chb_45_2");
  EXPECT_TRUE(phase1->isChecked());  // a load does not apply the rule
  EXPECT_TRUE(phase1->isEnabled());
  Do(Click("pnl4/Input_Chb_44_2"));  // off
  Do(Click("pnl4/Input_Chb_44_2"));  // on: Phase 1 unchecked and locked
  EXPECT_FALSE(phase1->isChecked());
  EXPECT_FALSE(phase1->isEnabled());
  EXPECT_EQ(Last(), Kow({{4, 0x0C, 0x00, 0x10}}));
  Do(Click("pnl4/Input_Chb_44_2"));
  EXPECT_TRUE(phase1->isEnabled());
  EXPECT_FALSE(phase1->isChecked());
  Do(Click("pnl4/Input_Chb_45_2"));
  EXPECT_EQ(Last(), Kow({{4, 0x0C, 0x00, 0x20}}));
}

TEST_F(Kow03Host, ChosenAndLoadedPanelsDifferInAFewCaptions) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  ASSERT_EQ(host->InitializeData(Kow({{0, 0x13}, {1, 0x36}})), S_OK);
  EXPECT_EQ(Find<QCheckBox>("pnl0/Input_Chb_07_1")->text(), QStringLiteral("umgeht IRUF-Sperre"));
  Do(Choose("cb0", 0x13));
  EXPECT_EQ(Find<QCheckBox>("pnl0/Input_Chb_07_1")->text(), QStringLiteral("overrides car call locking"));
  EXPECT_EQ(Find<QComboBox>("pnl1/Input_Cb_10_1")->itemText(81), QStringLiteral("#81: USV-Fehler (HEV-9Z)"));
}

// Everything a pin panel's controls show, one line per control in creation order: the control's
// name and kind, whether it is enabled and shown, where it stands, its text, and its value (the
// checks, selection and current item of a list, the choice, text and cursor of a combo box).
QStringList PanelLooks(const QWidget* panel) {
  QStringList lines;
  for (const QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QString line = QStringLiteral("%1 %2 %3%4 %5,%6 %7x%8")
                       .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                       .arg(w->isEnabled() ? 'E' : '-')
                       .arg(w->isVisibleTo(panel) ? 'V' : '-')
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height());
    if (const auto* label = qobject_cast<const QLabel*>(w)) line += " '" + label->text() + "'";
    if (const auto* box = qobject_cast<const QCheckBox*>(w))
      line += " '" + box->text() + "' " + (box->isChecked() ? "on" : "off");
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
      line += " checks";
      for (int i = 0; i < list->count(); ++i) line += list->item(i)->checkState() == Qt::Checked ? '1' : '0';
      line += QStringLiteral(" selected %1 current %2").arg(list->selectedItems().size()).arg(list->currentRow());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
      line += QStringLiteral(" choice %1 '%2' cursor %3")
                  .arg(combo->currentIndex())
                  .arg(combo->currentText())
                  .arg(combo->lineEdit()->cursorPosition());
    if (const auto* upDown = qobject_cast<const QSpinBox*>(w)) line += QStringLiteral(" value %1").arg(upDown->value());
    lines << line;
  }
  return lines;
}

// A module read again brings the same functions: the pins keep their controls, which then show
// the new values exactly as a first load of the data does, whatever the user did with them before
// (a Phase-1 box locked, text typed into a combo box, an item picked, a step of an up-down). A
// function with other captions (another language) gets new controls.
TEST_F(Kow03Host, ALoadOfTheSameFunctionsKeepsThePinControlsAndShowsWhatAFirstLoadShows) {
  // Pins 1 and 3 keep their choices (pin 3: none): only the text typed into their combo boxes is to
  // go.
  const QString first =
      Kow({{0, 0x00, 0xC5}, {1, 0x32, 0x83, 0x02}, {2, 0x08, 0x01, 0x81}, {3, 0x2C}, {4, 0x0C, 0x00, 0x30}});
  const QString again =
      Kow({{0, 0x00, 0x23}, {1, 0x32, 0x83, 0x01}, {2, 0x08, 0x06, 0x00}, {3, 0x2C}, {4, 0x0C, 0x00, 0x30}});
  constexpr int kPins = 5;
  const auto looks = [this] {
    QStringList all;
    for (int pin = 0; pin < kPins; ++pin) all << PanelLooks(Find(QStringLiteral("pnl%1").arg(pin)));
    return all;
  };
  // As a first load of the data shows them, in German and in English.
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(again), S_OK);
  const QStringList germanLooks = looks();
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  ASSERT_EQ(host->InitializeData(first), S_OK);
  const QStringList englishLooks = looks();

  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(first), S_OK);
  std::vector<QPointer<QWidget>> controls;
  for (int pin = 0; pin < kPins; ++pin)
    for (QWidget* w : Find(QStringLiteral("pnl%1").arg(pin))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      controls.emplace_back(w);
  ASSERT_NO_FATAL_FAILURE(Do(Click("pnl4/Input_Chb_44_2")));
  ASSERT_NO_FATAL_FAILURE(Do(Click("pnl4/Input_Chb_44_2")));
  ASSERT_FALSE(Find("pnl4/Input_Chb_45_2")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Do(Type("pnl1/Input_Cb_11_1", "?")));
  ASSERT_NO_FATAL_FAILURE(Do(Type("pnl3/Input_Cb_32_0", "7")));
  ASSERT_EQ(Find<QComboBox>("pnl3/Input_Cb_32_0")->currentText(), QStringLiteral("7"));
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("pnl2/Input_20_1", 3)));
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("pnl0/Input_06_1", 1)));
  ASSERT_NO_FATAL_FAILURE(Do(KeyUp("pnl0/Input_UpDwn_00_1")));

  ASSERT_EQ(host->InitializeData(again), S_OK);
  EXPECT_EQ(looks(), germanLooks);
  QStringList kept;
  for (int pin = 0; pin < kPins; ++pin)
    for (QWidget* w : Find(QStringLiteral("pnl%1").arg(pin))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      kept << (std::find(controls.begin(), controls.end(), w) != controls.end() ? "kept" : "new");
  EXPECT_EQ(kept, QStringList(controls.size(), QStringLiteral("kept")));
  EXPECT_EQ(Last(), again);

  Do(Language(1));
  ASSERT_EQ(host->InitializeData(first), S_OK);
  EXPECT_EQ(looks(), englishLooks);
}

// Scrolling the frame with the mouse wheel over a combo box or up-down changes nothing: only a
// control with the focus takes the wheel.
TEST_F(Kow03Host, TheWheelScrollsTheFrameOverControlsWithoutFocus) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host->Window()->resize(900, 400);
  ASSERT_EQ(host->InitializeData(Kow({{0, 0x00, 0x05}, {11, 0x2F}})), S_OK);
  QApplication::processEvents();
  QScrollBar* scroll = Find<QScrollArea>("sbPYR31")->verticalScrollBar();
  const auto turn = [](QWidget* w, int delta) {
    const QPointF at = w->rect().center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
  };
  for (const char* name : {"cb11", "pnl0/Input_UpDwn_00_1", "pnl11/Input_Cb_110_1", "cBFnktSchablonen"}) {
    const int before = scroll->value();
    turn(Find(name), -120);
    EXPECT_GT(scroll->value(), before) << name;
    turn(Find(name), 120);
  }
  EXPECT_EQ(Find<QComboBox>("cb11")->currentIndex(), 0x2F);
  EXPECT_EQ(Reports(), 1);
  // With the focus, the control takes the wheel.
  Find("cb11")->setFocus();
  turn(Find("cb11"), -120);
  EXPECT_EQ(Find<QComboBox>("cb11")->currentIndex(), 0x30);
  EXPECT_EQ(Last(), Kow({{0, 0x00, 0x05}, {11, 0x30}}));
}

// ---------------------------------------------------------------------------------------------
// Widths
// In both languages the letters "A" to "H" of the QPX-ID list show in full, the pins keep their
// designed width (158) and the panels' combo boxes theirs, and every combo box of the page, its
// list opened, shows each of its items whole.
TEST_F(Kow03Host, DesignedWidthsAndEveryItemWholeInItsList) {
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const int language : {0, 1}) {
    Do(Language(language));
    // Functions with combo boxes: bit number, output function, soft-switch function, bit number and
    // coding, travel type and approach, fault, gong direction.
    ASSERT_EQ(host->InitializeData(Kow({{0, 0x0A}, {1, 0x15}, {2, 0x22}, {3, 0x2F}, {4, 0x32}, {5, 0x36}, {6, 0x2C}})),
              S_OK);
    QApplication::processEvents();
    ExpectLettersWholeAndDesignedPanels(16, 158, 9, language);
    ExpectEveryComboListShowsItsItemsWhole(language);
  }
  EXPECT_EQ(Find("sbPYR31Contents")->size(), QSize(1342, 604));
}

// The closed combo box shows the whole text of its choice as its tool tip: after a load, after the
// user's choice, and in the new language after a switch.
TEST_F(Kow03Host, TheToolTipShowsTheWholeChoice) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(0));
  ASSERT_EQ(host->InitializeData(Kow({{0, 0x36, 42}, {1, 0x3F}})), S_OK);
  auto* fault = Find<QComboBox>("pnl0/Input_Cb_00_1");
  ASSERT_NE(fault, nullptr);
  EXPECT_FALSE(CutOffItems(fault).isEmpty());  // the panel's combo is narrower than its texts
  EXPECT_EQ(HoverToolTip(fault), QString::fromUtf8("#42: serielle Reglerverbindung schlecht"));
  EXPECT_EQ(HoverToolTip(Find("cb1")), QString::fromUtf8("Türzu-Taster Tür-C (behindert)"));

  ASSERT_NO_FATAL_FAILURE(Do(Choose("pnl0/Input_Cb_00_1", 58)));
  EXPECT_EQ(HoverToolTip(fault), QString::fromUtf8("#58: Seildehnung zu groß (E/A-Port)"));
  ASSERT_NO_FATAL_FAILURE(Do(Choose("cb1", 0x3E)));
  EXPECT_EQ(HoverToolTip(Find("cb1")), QString::fromUtf8("Türauf-Taster Tür-C (behindert)"));
  EXPECT_EQ(Last(), Kow({{0, 0x36, 58}, {1, 0x3E}}));

  Do(Language(1));
  EXPECT_EQ(HoverToolTip(Find("cb1")), QString::fromUtf8("DOB Door-C (Handicapped)"));
}

// ---------------------------------------------------------------------------------------------
// Templates
TEST_F(Kow03Host, TemplateNamesAndTheChoiceShown) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* names = Find<QComboBox>("cBFnktSchablonen");
  auto* data = Find<QComboBox>("cBFnktSchablonenBytes");
  ASSERT_EQ(names->count(), 4);
  EXPECT_EQ(names->itemText(0), QStringLiteral("Innenrufe für alle Etagen"));
  EXPECT_EQ(names->currentIndex(), -1);
  EXPECT_EQ(data->count(), 3);
  EXPECT_TRUE(data->isHidden());
  EXPECT_FALSE(data->isEnabled());
  ASSERT_EQ(host->InitializeData(kZero), S_OK);
  Do(Choose("cBFnktSchablonen", 0));
  EXPECT_EQ(data->currentIndex(), 0);
  // A refused template leaves the one applied last shown.
  Do(Choose("cBFnktSchablonen", 1));
  EXPECT_EQ(names->currentIndex(), 0);
  // The name stays when the host loads other data; the button clears it.
  ASSERT_EQ(host->InitializeData(kZero), S_OK);
  EXPECT_EQ(names->currentIndex(), 0);
  Do(Click("btnSetOnNull"));
  EXPECT_EQ(names->currentIndex(), -1);
}

TEST_F(Kow03Host, TheStagedTemplatesAreWholeRecords) {
  QStringList names;
  QStringList english;
  QStringList data;
  const QString staged = QString::fromLocal8Bit(saved);
  ASSERT_FALSE(staged.isEmpty());
  for (auto [file, lines] : {std::pair<const char*, QStringList*>{"KOBF_Schablonen.txt", &names},
                             {"KOBF_SchablonenEN.txt", &english},
                             {"KOBF_SchablonenBytes.txt", &data}}) {
    QFile f(staged + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << file;
    *lines = FromCp1252(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  EXPECT_GT(names.size(), 0);
  EXPECT_EQ(english.size(), names.size());
  EXPECT_EQ(data.size(), names.size());
  for (const QString& line : data) {
    const QString digits = QString(line).remove(' ');
    EXPECT_EQ(digits.size(), 2 * kRecordLength) << line.toStdString();
    bool ok = false;
    for (int i = 0; i < digits.size(); i += 2) {
      digits.mid(i, 2).toInt(&ok, 16);
      if (!ok) break;
    }
    EXPECT_TRUE(ok) << line.toStdString();
  }
}

// ---------------------------------------------------------------------------------------------
// Language
TEST_F(Kow03Host, SettingEnSwitchesTheFrameCreatedWithGerman) {
  Settings("EN");
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(host->ShownFrame()->property("LanguageId").toInt(), 1);
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("Clear all to \"0\""));
  EXPECT_EQ(Find<QLabel>("Label12")->text(), QStringLiteral("Function Templates: load a pre-defined template:"));
  EXPECT_EQ(Find<QCheckBox>("CheckBox1")->text(),
            QStringLiteral("Module is not used for a Fire-fighting Switch Panel (EN81-72:2015 5.8.9.1/2)"));
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(0), QStringLiteral("Landing call"));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Car calls for all floors"));
  ASSERT_EQ(host->InitializeData(kZero), S_OK);
  EXPECT_EQ(Checked("pnl0/Input_07_1"), QStringList({"up"}));
  EXPECT_EQ(host->Control().get_LanguageId(), 0);  // the control's own value stays
}

TEST_F(Kow03Host, SettingDeKeepsGerman) {
  Settings("DE");
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(host->ShownFrame()->property("LanguageId").toInt(), 0);
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("Alles auf \"0\""));
  EXPECT_EQ(Find<QLabel>("Label12")->text(),
            QStringLiteral("Funktions-Schablonen (Wählen Sie ggf. eine vordefinierte Schablone aus):"));
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(0), QStringLiteral("Außenruf"));
}

TEST_F(Kow03Host, HostSetsEnglishWithoutASettingsFile) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Kow({{0, 0x13}}, 0x02)), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("Clear all to \"0\""));
  for (int pin = 0; pin < 16; ++pin) {
    auto* combo = Find<QComboBox>(QStringLiteral("cb%1").arg(pin));
    EXPECT_EQ(combo->count(), 74);
    EXPECT_EQ(combo->itemText(73), QStringLiteral("no Function"));
  }
  // The chosen function stays; the panel keeps its German texts until it is rebuilt.
  EXPECT_EQ(Find<QComboBox>("cb0")->currentText(), QStringLiteral("Car call"));
  EXPECT_EQ(Find<QComboBox>("cb1")->currentText(), QStringLiteral("Landing call"));
  EXPECT_EQ(Checked("pnl1/Input_17_1"), QStringList({"Auf"}));
  Do(Choose("cb1", 0));
  EXPECT_EQ(Checked("pnl1/Input_17_1"), QStringList({"up"}));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"C"}));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(3), QStringLiteral("Without data"));
}

TEST_F(Kow03Host, EachLanguageIsBuiltOnceAndTheTemplateNamesFollowTheId) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  Do(Language(0));
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("Clear all to \"0\""));
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(0), QStringLiteral("Landing call"));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Innenrufe für alle Etagen"));
  Do(Language(2));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Car calls for all floors"));
  EXPECT_EQ(host->ShownFrame()->property("LanguageId").toInt(), 2);
  EXPECT_EQ(Reports(), 0);
}

TEST_F(Kow03Host, AnotherIdOnlyChangesTheTemplateNames) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(2));
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("Alles auf \"0\""));
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(0), QStringLiteral("Außenruf"));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Car calls for all floors"));
}

TEST_F(Kow03Host, WithoutTheEnglishNamesTheGermanOnesAreShown) {
  ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("KOBF_SchablonenEN.txt"))));
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Innenrufe für alle Etagen"));
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(0), QStringLiteral("Landing call"));
}

// ---------------------------------------------------------------------------------------------
// The control cannot be created without the template names and data
struct MissingCase {
  const char* name;
  std::vector<const char*> removed;
  std::vector<const char*> named;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class Kow03Missing : public Kow03Host, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(Kow03Missing, CreationFailsAndNamesTheFile) {
  const MissingCase& c = GetParam();
  for (const char* file : c.removed) ASSERT_TRUE(QFile::remove(folder.path(QString::fromLatin1(file))));
  try {
    Start();
    FAIL() << "the control was created";
  } catch (const AF_TRXEdit_TLB::EOleException& e) {
    EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    for (const char* file : c.named)
      EXPECT_TRUE(e.Message.contains(folder.path(QString::fromLatin1(file)))) << e.Message.toStdString();
    EXPECT_EQ(e.Message.count(QStringLiteral("kann nicht geöffnet werden")), int(c.named.size())) << e.Message.toStdString();
  }
  // With the files back, a new control is created.
  folder.write(QStringLiteral("KOBF_Schablonen.txt"), AnsiLines(kGermanNames));
  folder.write(QStringLiteral("KOBF_SchablonenBytes.txt"), AnsiLines(TemplateData()));
  ASSERT_NO_FATAL_FAILURE(Start());
}

INSTANTIATE_TEST_SUITE_P(
    Files, Kow03Missing,
    ::testing::Values(MissingCase{"Names", {"KOBF_Schablonen.txt"}, {"KOBF_Schablonen.txt"}},
                      MissingCase{"Data", {"KOBF_SchablonenBytes.txt"}, {"KOBF_SchablonenBytes.txt"}},
                      MissingCase{"Both",
                                  {"KOBF_Schablonen.txt", "KOBF_SchablonenBytes.txt"},
                                  {"KOBF_Schablonen.txt", "KOBF_SchablonenBytes.txt"}},
                      MissingCase{"EnglishNamesAreNotNeeded", {"KOBF_SchablonenEN.txt", "KOBF_Schablonen.txt"}, {"KOBF_Schablonen.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A template file that is no regular file is refused as a missing one is, without waiting for a
// FIFO's writer or reading a device without end.
struct UnreadableCase {
  const char* name;
  const char* file;
  enum Kind { Fifo, LinkToDevZero, Folder } kind;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class Kow03Unreadable : public Kow03Host, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(Kow03Unreadable, CreationFailsAndNamesTheFile) {
  const UnreadableCase& c = GetParam();
  const QString path = folder.path(QString::fromLatin1(c.file));
  ASSERT_TRUE(QFile::remove(path));
  std::unique_ptr<TStuckFifo> fifo;
  switch (c.kind) {
    case UnreadableCase::Fifo: fifo = std::make_unique<TStuckFifo>(path); break;
    case UnreadableCase::LinkToDevZero: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case UnreadableCase::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
  }
  try {
    Start();
    ADD_FAILURE() << "the control was created";
  } catch (const AF_TRXEdit_TLB::EOleException& e) {
    EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    EXPECT_EQ(e.Message, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(path));
  }
  if (fifo) {
    EXPECT_FALSE(fifo->Fired()) << "the start waited for the FIFO's writer";
  }
  EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "it is still there as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Files, Kow03Unreadable,
    ::testing::Values(UnreadableCase{"NamesFifo", "KOBF_Schablonen.txt", UnreadableCase::Fifo},
                      UnreadableCase{"DataFifo", "KOBF_SchablonenBytes.txt", UnreadableCase::Fifo},
                      UnreadableCase{"NamesLinkToDevZero", "KOBF_Schablonen.txt", UnreadableCase::LinkToDevZero},
                      UnreadableCase{"DataLinkToDevZero", "KOBF_SchablonenBytes.txt", UnreadableCase::LinkToDevZero},
                      UnreadableCase{"DataFolder", "KOBF_SchablonenBytes.txt", UnreadableCase::Folder}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor is built when it is first shown; until then a language put that its setter would
// fail on fails all the same, and names the file.
TEST_F(Kow03Host, LanguagePutFailsWithoutTheNamesBeforeTheEditorIsShown) {
  host = std::make_unique<TTestHost>();
  ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("KOBF_Schablonen.txt"))));
  try {
    host->Control().set_LanguageId(0);
    FAIL() << "the put succeeded";
  } catch (const AF_TRXEdit_TLB::EOleException& e) {
    EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    EXPECT_TRUE(e.Message.contains(folder.path(QStringLiteral("KOBF_Schablonen.txt")))) << e.Message.toStdString();
  }
  // Shown now, the editor cannot be built either: the call fails and no editor is shown.
  EXPECT_EQ(host->Activate(QStringLiteral("KOW03")), E_UNEXPECTED);
  EXPECT_EQ(host->ShownFrame(), nullptr);
  folder.write(QStringLiteral("KOBF_Schablonen.txt"), AnsiLines(kGermanNames));
  ASSERT_EQ(host->Activate(QStringLiteral("KOW03")), S_OK);
  EXPECT_EQ(Find<QComboBox>("cBFnktSchablonen")->itemText(0), QStringLiteral("Innenrufe für alle Etagen"));
}

TEST_F(Kow03Host, TheServedTypeCodes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(host->Supported(QStringLiteral("KOW03")));
  EXPECT_TRUE(host->Supported(QStringLiteral("kow03")));
  EXPECT_TRUE(host->SupportedEditors().split(';').contains(QStringLiteral("KOW03")));
}
}  // namespace
