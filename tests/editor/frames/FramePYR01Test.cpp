// The PYR01 editor through the control as the program hosts it, with the user's clicks
// and keys.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FrameHostTest.h"

namespace {
constexpr const char* kCode = "PYR01";
constexpr const char* kFrame = "FramePYR011";
// Positions of the letters in clbQpx, whose columns read A B C D and E F G H.
constexpr int kC = 4;
constexpr int kF = 3;
constexpr int kH = 7;

class Pyr01Edits : public TFrameHostTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(Pyr01Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  Run(GetParam());
}

const TEditCase kPyr01Cases[] = {
    // Loads: the normalised record, then the tail from byte 8 (the frame contract: below).
    {"LetterDoorFloorAndAllBits", "0201050F", {}, "0201050F00010000", 1},
    {"NoLetterNoDoor", "09050500", {}, "0000050000010000", 1},
    {"TenBytes", "0201050FAABBCCDDEEFF", {}, "0201050F00010000EEFF", 1},
    // The letter, the door and the floor.
    {"LetterH", "0201050F", {Toggle("clbQpx", kH)}, "0701050F00010000", 2},
    {"CheckedLetterClickedStaysChecked", "0201050F", {Toggle("clbQpx", kC)}, "0201050F00010000", 1},
    {"LetterWhereNoneWasChecked", "09050500", {Toggle("clbQpx", kF)}, "0500050000010000", 2},
    {"DoorC", "0201050F", {Toggle("clbDoor", 2)}, "0202050F00010000", 2},
    {"FloorUp", "0201050F", {KeyUp("udEtageNr", 2)}, "0201070F00010000", 3},
    {"FloorDownStopsAt0", "0201010F", {KeyDown("udEtageNr", 3)}, "0201000F00010000", 2},
    {"FloorUpStopsAt63", "02013E0F", {KeyUp("udEtageNr", 3)}, "02013F0F00010000", 2},
    // The display bits of byte 3.
    {"ModeToggledAlone", "0201050F", {Toggle("clbModi", 0)}, "0201050D00010000", 2},
    {"BothModesOn", "02010500", {Toggle("clbModi", 1), Toggle("clbModi", 0)}, "0201050300010000", 3},
    {"QpxArrowsKeepTheDirection", "0201050F", {Toggle("clbPfeile", 0)}, "0201050B00010000", 2},
    {"PyrArrowsThenDirection", "02010500", {Toggle("clbPfeile", 1), Toggle("clbPfeilePYR", 0)}, "0201050C00010000", 3},
    {"DepartureSingleChoice", "0201050C", {Toggle("clbPfeilePYR", 1)}, "0201050400010000", 2},
    {"TailSurvivesEdits", "0201050F0000000099", {Toggle("clbModi", 1)}, "0201050E0001000099", 2},
    // Languages: the three display lists are refilled and lose their checks.
    {"EnglishUnchecksTheDisplayLists", "0201050F", {Language(1), Toggle("clbDoor", 2)}, "0202050000010000", 2},
    {"OtherLanguageKeepsTheLists", "0201050F", {Language(9), Toggle("clbModi", 0)}, "0201050D00010000", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pyr01Edits, ::testing::ValuesIn(kPyr01Cases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Contract, Pyr01Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = "0201050F00010000", .Short = "0201",
                                                                 .Zero = "0000000000010000",
                                                                 .Default = "0000000000010000", .Tail = "EEFF"})),
                         [](const auto& info) { return std::string(info.param.name); });

class Pyr01Host : public TFrameHostTest {};

TEST_F(Pyr01Host, ShowsTheRecord) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  ASSERT_EQ(host->InitializeData(QStringLiteral("0201050F")), S_OK);
  EXPECT_EQ(Checked("clbQpx"), QStringList({"C"}));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"B"}));
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("5"));
  EXPECT_EQ(Checked("clbModi"), QStringList({"EWG Modus", "Außenanzeiger"}));
  EXPECT_EQ(Checked("clbPfeile"), QStringList({"Pfeile PYR-gesteuert"}));
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Richtung"}));
  EXPECT_TRUE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_TRUE(Find("lbPYRArrows")->isEnabled());

  // The defaults: letter A, door A, floor 0, no mode, arrows by the lift control, departure
  // checked and disabled.
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"A"}));
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("0"));
  EXPECT_TRUE(Checked("clbModi").isEmpty());
  EXPECT_EQ(Checked("clbPfeile"), QStringList({"Pfeile QPX-gesteuert"}));
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Weiterfahrt"}));
  EXPECT_FALSE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_FALSE(Find("lbPYRArrows")->isEnabled());
}

TEST_F(Pyr01Host, QpxArrowsDisableTheDirectionListAndKeepItsChecks) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  ASSERT_EQ(host->InitializeData(QStringLiteral("02010504")), S_OK);
  Do(Toggle("clbPfeile", 0));
  EXPECT_FALSE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_FALSE(Find("lbPYRArrows")->isEnabled());
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Weiterfahrt"}));
  Do(Toggle("clbPfeile", 1));
  EXPECT_TRUE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_EQ(Last(), QStringLiteral("0201050400010000"));
}

TEST_F(Pyr01Host, Languages) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  ASSERT_EQ(host->InitializeData(QStringLiteral("0201050F")), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QLabel>("lblFloor")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("lblDoor")->text(), QStringLiteral("Door:"));
  EXPECT_EQ(Find<QGroupBox>("pyr01_gb2")->title(), QStringLiteral("Display:"));
  EXPECT_EQ(Find<QLabel>("lbArrows")->text(), QStringLiteral("Arrows:"));
  EXPECT_EQ(Find<QLabel>("lbPYRArrows")->text(), QStringLiteral("PYR-contr. arrows displays:"));
  EXPECT_EQ(Find<QLabel>("lbModi")->text(), QStringLiteral("Modes:"));
  EXPECT_EQ(Items("clbPfeile"), QStringList({"Arrows QPX-controlled", "Arrows PYR-controlled"}));
  EXPECT_EQ(Items("clbPfeilePYR"), QStringList({"Direction", "Departure"}));
  EXPECT_EQ(Items("clbModi"), QStringList({"EWG Mode", "Landing Display"}));
  for (const char* list : {"clbModi", "clbPfeile", "clbPfeilePYR"}) EXPECT_TRUE(Checked(list).isEmpty()) << list;
  // Letter, door and floor stay; so do the texts that both languages share.
  EXPECT_EQ(Checked("clbQpx"), QStringList({"C"}));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"B"}));
  EXPECT_EQ(Find<QGroupBox>("pyr01_gb1")->title(), QStringLiteral("Id :"));
  EXPECT_EQ(Find<QLabel>("lblQPX")->text(), QStringLiteral("QPX:"));
  EXPECT_EQ(Find<QLabel>("lbEtageText")->text(), QStringLiteral("Text:"));
  EXPECT_EQ(Reports(), 1);  // a language change reports nothing
  Do(Language(0));
  EXPECT_EQ(Find<QGroupBox>("pyr01_gb2")->title(), QStringLiteral("Anzeige:"));
  EXPECT_EQ(Items("clbModi"), QStringList({"EWG Modus", "Außenanzeiger"}));
  EXPECT_EQ(Find<QLabel>("lblDoor")->text(), QStringLiteral("Tür:"));
}

// The floor text belongs to the control's floor-text feature, not to the module data.
TEST_F(Pyr01Host, FloorText) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  auto* edit = Find<QLineEdit>("edEtageText");
  auto* label = Find<QLabel>("lbEtageText");
  EXPECT_TRUE(edit->isHidden());
  EXPECT_TRUE(label->isHidden());
  EXPECT_EQ(host->Control().get_FloorText(), QStringLiteral("EG"));
  // True right after creation changes nothing; False then True shows edit and label.
  host->Control().set_FloorTextVisible(VARIANT_TRUE);
  EXPECT_TRUE(edit->isHidden());
  host->Control().set_FloorTextVisible(VARIANT_FALSE);
  EXPECT_TRUE(edit->isHidden());
  host->Control().set_FloorTextVisible(VARIANT_TRUE);
  EXPECT_FALSE(edit->isHidden());
  EXPECT_FALSE(label->isHidden());
  // The user's text is what the host reads; setting it reports nothing and loads keep it.
  ASSERT_EQ(host->InitializeData(QStringLiteral("0201050F")), S_OK);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("3"));
  EXPECT_EQ(host->Control().get_FloorText(), QStringLiteral("3"));
  host->Control().set_FloorText(QStringLiteral("UG"));
  EXPECT_EQ(edit->text(), QStringLiteral("UG"));
  ASSERT_EQ(host->InitializeData(QStringLiteral("0301050F")), S_OK);
  EXPECT_EQ(host->Control().get_FloorText(), QStringLiteral("UG"));
  EXPECT_EQ(Reports(), 2);
}
}  // namespace
