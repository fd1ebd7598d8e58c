// The SOF01 and PYR45 editors through the control, as the program hosts them: module data goes in
// through the control's data calls, the user's choices and typed text go to the option combos
// found by objectName; the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "FrameHostTest.h"

namespace {
// A 30-byte record as hex text: the option bytes given, then 0xFF.
QString Rec(const char* options) {
  const QString hex = QString::fromLatin1(options);
  return hex + QString(60 - hex.size(), QLatin1Char('F'));
}
const QString kDefault = Rec("");
const QString kItems0 = Rec("0100000201010000");

struct Editor {
  const char* code;
  const char* frame;
  int options;
};
const Editor kSof01 = {"SOF01", "FrameSOF011", 8};
const Editor kPyr45 = {"PYR45", "FramePYR451", 7};

struct TypedCase {
  Editor editor;
  TEditCase c;
};
void PrintTo(const TypedCase& t, std::ostream* os) { *os << t.editor.code << "_" << t.c.name; }

class OptionBytesHost : public TFrameHostTest {
 protected:
  void Start(const Editor& e) { TFrameHostTest::Start(e.code, e.frame); }
  QComboBox* Combo(int n) const { return Find<QComboBox>(QStringLiteral("ComboBox%1").arg(n)); }
  std::vector<int> Chosen(const Editor& e) const {
    std::vector<int> chosen;
    for (int n = 1; n <= e.options; ++n) chosen.push_back(Combo(n)->currentIndex());
    return chosen;
  }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class OptionBytesEdits : public OptionBytesHost, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(OptionBytesEdits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam().editor));
  Run(GetParam().c);
}

const TypedCase kEditCases[] = {
    // The record (the frame contract: below); blanks between the digits are skipped.
    {kSof01, {"KnownCodesAreReportedUnchanged", kItems0, {}, kItems0, 1}},
    {kSof01, {"SameDataTwiceReportsOnce", kItems0, {Load("01 00 00 02 01 01 00 00 FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}, kItems0, 1}},
    {kPyr45, {"Byte7IsNoOption", kItems0, {}, Rec("01000002010100"), 1}},
    {kSof01, {"BytesPastTheOptionsAreWrittenFF", Rec("FF0100FFFFFF0000123456"), {}, Rec("FF0100FFFFFF0000"), 1}},
    // Another value moves the choice away from the one shown; every option starts on item 0.
    {kSof01, {"UnknownValueMovesFromItem0", Rec("05"), {}, kDefault, 1}},
    {kSof01, {"UnknownValueTwiceMovesBack", Rec("05"), {Load("05FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")},
              Rec("01"), 2}},
    {kPyr45, {"UnknownValueMovesFromItem1", kDefault, {Load("00FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}, Rec("01"), 2}},
    {kSof01, {"UnknownValueMovesByte1FromItem2To1", Rec("FF02"),
              {Load("FF03FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}, Rec("FF01"), 2}},
    {kSof01, {"UnknownValueMovesByte1FromItem3To0", kDefault,
              {Load("FF80FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}, Rec("FF00"), 2}},
    {kPyr45, {"EveryOptionMovesOnItsOwn", Rec("0505050505050505"), {}, Rec("FF01"), 1}},
    // After a refused load no option has a choice to move away from.
    {kSof01, {"UnknownValueAfterARefusedLoad", Rec("").left(58),
              {Load("050000000000000000000000000000000000000000000000000000000000")}, Rec("FF0000FFFFFF0000"), 1}},
    // The user's choices.
    {kSof01, {"ChooseByte1Item2", kDefault, {Choose("ComboBox2", 2)}, Rec("FF02"), 2}},
    {kSof01, {"ChooseEveryItem0", kDefault,
              {Choose("ComboBox1", 0), Choose("ComboBox2", 0), Choose("ComboBox3", 0), Choose("ComboBox4", 0),
               Choose("ComboBox5", 0), Choose("ComboBox6", 0), Choose("ComboBox7", 0), Choose("ComboBox8", 0)},
              kItems0, 9}},
    {kPyr45, {"ChooseTheShownItemReportsNothing", kItems0, {Choose("ComboBox4", 0)}, Rec("01000002010100"), 1}},
    // Typed text is no choice: the option is written 0xFF, the record stays 30 bytes.
    {kSof01, {"TypedTextIsWrittenFF", kItems0, {Type("ComboBox3", "x")}, Rec("0100FF0201010000"), 2}},
    {kPyr45, {"SeveralKeystrokesReportOnce", kItems0, {Type("ComboBox7", "ab")}, Rec("010000020101FF"), 2}},
    {kSof01, {"TypedTextThenAChoice", kItems0, {Type("ComboBox1", "x"), Choose("ComboBox1", 0)}, kItems0, 3}},
    {kSof01, {"TypedTextStaysForAnUnknownValue", kItems0, {Type("ComboBox1", "x"), Load(
              "0500000201010000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}, Rec("FF00000201010000"), 3}},
    // A language switch chooses item 0 everywhere and reports nothing; the next change encodes it.
    {kSof01, {"LanguageReportsNothing", kDefault, {Language(1)}, kDefault, 1}},
    {kSof01, {"LanguageThenAChange", kDefault, {Language(1), Choose("ComboBox8", 1)}, Rec("01000002010100FF"), 2}},
    {kPyr45, {"OtherLanguageKeepsTheChoices", kDefault, {Language(2), Choose("ComboBox2", 2)}, Rec("FF02"), 2}},
};

std::string CaseName(const ::testing::TestParamInfo<TypedCase>& info) {
  return std::string(info.param.editor.code) + "_" + info.param.c.name;
}
INSTANTIATE_TEST_SUITE_P(Cases, OptionBytesEdits, ::testing::ValuesIn(kEditCases), CaseName);

// The frame contract of an editor: a record as it reports it.
std::vector<TypedCase> Contract(const Editor& editor, const QString& record) {
  std::vector<TypedCase> cases;
  for (const TEditCase& c : FrameContractCases(
           {.Rule = TLengthRule::Exact, .Record = record, .Short = "0100", .Default = kDefault, .Tail = "01"}))
    cases.push_back({editor, c});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Sof01Contract, OptionBytesEdits, ::testing::ValuesIn(Contract(kSof01, kItems0)), CaseName);
INSTANTIATE_TEST_SUITE_P(Pyr45Contract, OptionBytesEdits, ::testing::ValuesIn(Contract(kPyr45, Rec("01000002010100"))),
                         CaseName);

// ---------------------------------------------------------------------------------------------
// What the frames show
class OptionBytesFrame : public OptionBytesHost, public ::testing::WithParamInterface<Editor> {};

TEST_P(OptionBytesFrame, ItemsFollowTheBytes) {
  const Editor& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(e));
  // After creation every option shows item 0.
  EXPECT_EQ(Chosen(e), std::vector<int>(e.options, 0));
  ASSERT_EQ(host->InitializeData(Rec("FF0200FF01FF0000")), S_OK);
  const std::vector<int> shown = {1, 2, 0, 1, 0, 1, 0, 0};
  EXPECT_EQ(Chosen(e), std::vector<int>(shown.begin(), shown.begin() + e.options));
  EXPECT_EQ(Combo(2)->currentText(), QStringLiteral("anzeigen in Kabine, Abhol- und Zieletage"));
  EXPECT_EQ(Combo(1)->currentText(), QStringLiteral("nach Variante 2 ausgeben (bis zu 4 Sondertexte)"));
  EXPECT_TRUE(Combo(1)->isEditable());
  EXPECT_EQ(host->ShownFrame()->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(e.options + 1)), nullptr);
}

TEST_P(OptionBytesFrame, ALanguageSwitchRefillsTheCombosWithItem0) {
  const Editor& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(e));
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  EXPECT_EQ(Find<QLabel>("Label2")->text(), QStringLiteral("Attika-Fahrt:"));
  Do(Language(1));
  EXPECT_EQ(Chosen(e), std::vector<int>(e.options, 0));
  EXPECT_EQ(Find<QLabel>("Label2")->text(), QStringLiteral("Penthouse-Drive:"));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("Special Status Texts:"));
  QStringList items;
  for (int i = 0; i < Combo(2)->count(); ++i) items << Combo(2)->itemText(i);
  EXPECT_EQ(items, QStringList({"not shown anywhere", "shown in cabin and target floor", "shown in cabin, collect + target floor",
                                "shown in cabin an all landing indicators"}));
  EXPECT_EQ(Combo(3)->itemText(1), QStringLiteral("Kessmar VMR3-CAN / VMR7-CAN"));
  Do(Language(0));
  EXPECT_EQ(Combo(5)->currentText(), QStringLiteral("selektiv"));
  EXPECT_EQ(Find<QLabel>("Label7")->text(), QStringLiteral("zus. Ruflöschung:"));
  EXPECT_EQ(Reports(), 1);
}

TEST_P(OptionBytesFrame, ARefusedLoadShowsNothingOfTheModuleBeforeUntilARecordArrives) {
  const Editor& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(e));
  ASSERT_EQ(host->InitializeData(kItems0), S_OK);
  const QString panel = QStringLiteral("pnl_") + QLatin1String(e.code);
  EXPECT_TRUE(Find(panel)->isEnabled());
  ASSERT_EQ(host->InitializeData(kItems0.left(58)), S_OK);
  EXPECT_FALSE(Find(panel)->isEnabled());
  EXPECT_EQ(Chosen(e), std::vector<int>(e.options, -1));
  EXPECT_EQ(Combo(1)->currentText(), QString());
  // A language switch shows no choice of the module before either.
  Do(Language(1));
  EXPECT_EQ(Chosen(e), std::vector<int>(e.options, -1));
  EXPECT_EQ(Reports(), 1);
  ASSERT_EQ(host->InitializeData(kDefault), S_OK);
  EXPECT_TRUE(Find(panel)->isEnabled());
  EXPECT_EQ(Combo(3)->currentText(), QStringLiteral("Kessmar VMR3-CAN / VMR7-CAN"));
  EXPECT_EQ(Reports(), 2);
}

INSTANTIATE_TEST_SUITE_P(Editors, OptionBytesFrame, ::testing::Values(kSof01, kPyr45),
                         [](const auto& info) { return std::string(info.param.code); });
}  // namespace
