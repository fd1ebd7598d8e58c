// The TAV12 and TAV14 editors through the control as the program hosts them, with the user
// choosing the type.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>

#include "FrameHostTest.h"

namespace {
// Per-editor names shared by all TAV tests: the type code, the frame and radio group objectNames,
// the signal panel that the type shows or hides, and the default record as hex.
struct Twin {
  const char* code;
  const char* frame;
  const char* group;
  const char* signalBase;
  const char* defaults;
};
// The two default records differ only in their last byte.
const Twin kTav12 = {"TAV12", "FrameTAV121", "rg_Tav12Type", "pnl_TAV12SignalBase", "000008100100"};
const Twin kTav14 = {"TAV14", "FrameTAV141", "rg_TAV14Type", "pnl_TAV14SignalBase", "000008100164"};
// Prints the type code, so output shows which twin failed.
void PrintTo(const Twin& t, std::ostream* os) { *os << t.code; }

// The cases name the radio group "rg"; each twin runs them with its own group's name.
TEditCase ForTwin(TEditCase c, const Twin& twin) {
  // The case is taken by value, so the shared table entry is left unchanged. Only ClickRadio
  // actions are redirected to the twin's group.
  for (TUserAction& a : c.actions)
    if (a.kind == TUserAction::ClickRadio) a.name = twin.group;
  return c;
}

class TavHost : public TFrameHostTest {
 protected:
  // The control as the program creates it, with the twin's editor chosen.
  void Start(const Twin& twin) { TFrameHostTest::Start(twin.code, twin.frame); }
  // The radio buttons of the type's group: item 0 normal, item 1 ASV.
  QList<QRadioButton*> Types(const Twin& twin) const {
    // A missing group yields an empty list, which makes ChosenType return -1.
    QWidget* group = Find(twin.group);
    return group ? group->findChildren<QRadioButton*>() : QList<QRadioButton*>();
  }
  // Returns the index of the first checked radio button, or -1 when none is checked or the group
  // is missing.
  int ChosenType(const Twin& twin) const {
    const QList<QRadioButton*> types = Types(twin);
    for (int i = 0; i < types.size(); ++i)
      if (types[i]->isChecked()) return i;
    return -1;
  }
  // The button texts in findChildren order, compared against the expected order normal then ASV.
  QStringList TypeTexts(const Twin& twin) const {
    QStringList texts;
    for (const QRadioButton* b : Types(twin)) texts << b->text();
    return texts;
  }
};

// Each parameter pairs a twin with one case, so one table serves both editors.
class TavEdits : public TavHost, public ::testing::WithParamInterface<std::tuple<Twin, TEditCase>> {};

TEST_P(TavEdits, LastReport) {
  const auto& [twin, c] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(twin));
  // The table's "rg" group name is replaced by the twin's group before the case runs.
  Run(ForTwin(c, twin));
}

// ToAsvAndBackRestoresTheConstants gives 3 reports, one for the load and one per click. In
// EnglishKeepsTheType, the click on normal after the language change is still reported (2 in all).
// That shows the ASV choice survived the change; had the change reset the type, the click would
// report nothing and leave the count at 1.
const TEditCase kTavCases[] = {
    {"NormalKeepsBytes0And5", "123456789ABC", {}, "1200081001BC", 1},
    {"AsvKeepsBytes0And5", "1234567800BC", {}, "1200001000BC", 1},
    {"EightBytesReportSix", "123456789ABCDEF0", {}, "1200081001BC", 1},
    {"ToAsvAndBackRestoresTheConstants", "123456789ABC", {ClickRadio("rg", 1), ClickRadio("rg", 0)}, "1200081001BC", 3},
    {"ToAsv", "AB0008100163", {ClickRadio("rg", 1)}, "AB0000100063", 2},
    {"ChosenTypeClickedAgainReportsNothing", "AB0008100163", {ClickRadio("rg", 0)}, "AB0008100163", 1},
    {"EnglishKeepsTheType", "AB0000100063", {Language(1), ClickRadio("rg", 0)}, "AB0008100163", 2},
    {"OtherLanguageKeepsTheType", "AB0000100063", {Language(7), ClickRadio("rg", 0)}, "AB0008100163", 2},
};

// Joins the twin's code and the case name, for example "TAV12_ToAsv", so the same case name stays
// unique per twin.
std::string TwinCaseName(const ::testing::TestParamInfo<std::tuple<Twin, TEditCase>>& info) {
  return std::string(std::get<0>(info.param).code) + "_" + std::get<1>(info.param).name;
}
// Runs every case against both twins.
INSTANTIATE_TEST_SUITE_P(Cases, TavEdits, ::testing::Combine(::testing::Values(kTav12, kTav14), ::testing::ValuesIn(kTavCases)),
                         TwinCaseName);

// The frame contract of each twin, with its default record.
std::vector<TEditCase> TwinContract(const Twin& twin) {
  // The contract cases share the sample, short and zero records, and take the default record from
  // the twin.
  return FrameContractCases({.Rule = TLengthRule::Drop, .Record = "AB0008100163", .Short = "12", .Zero = "000000100000",
                             .Default = QString::fromLatin1(twin.defaults)});
}
// Each twin has its own instantiation because the contract's default record differs between the
// twins.
INSTANTIATE_TEST_SUITE_P(Tav12Contract, TavEdits,
                         ::testing::Combine(::testing::Values(kTav12), ::testing::ValuesIn(TwinContract(kTav12))),
                         TwinCaseName);
INSTANTIATE_TEST_SUITE_P(Tav14Contract, TavEdits,
                         ::testing::Combine(::testing::Values(kTav14), ::testing::ValuesIn(TwinContract(kTav14))),
                         TwinCaseName);

class TavFrame : public TavHost, public ::testing::WithParamInterface<Twin> {};

TEST_P(TavFrame, DefaultDataSelectsNormalAndIsReportedEveryTime) {
  const Twin& twin = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(twin));
  // Loading the default record first makes the next default load equal to the last report.
  ASSERT_EQ(host->InitializeData(QString::fromLatin1(twin.defaults)), S_OK);
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  // Each default load is reported even when it equals the previous report, so the count is 1 + 2 =
  // 3.
  ASSERT_EQ(Reports(), 3);
  EXPECT_EQ(Last(), QString::fromLatin1(twin.defaults));
  EXPECT_EQ(ChosenType(twin), 0);
  // With the normal type chosen, the signal panel is shown.
  EXPECT_FALSE(Find(twin.signalBase)->isHidden());
}

TEST_P(TavFrame, BeforeTheFirstLoadBytes0And5AreZeroAndTheTypeNormal) {
  const Twin& twin = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(twin));  // shows the twin's own frame
  // Without any load, the normal type is already chosen.
  EXPECT_EQ(ChosenType(twin), 0);
  Do(ClickRadio(twin.group, 1));
  // Choosing ASV before any load reports bytes 0 and 5 as zero.
  EXPECT_EQ(Last(), QStringLiteral("000000100000"));
  Do(ClickRadio(twin.group, 0));
  EXPECT_EQ(Last(), QStringLiteral("000008100100"));
  // No load was made, so only the two clicks were reported.
  EXPECT_EQ(Reports(), 2);
}

TEST_P(TavFrame, TheSignalPanelFollowsTheType) {
  const Twin& twin = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(twin));
  // A record whose byte 4 is zero loads as ASV and hides the panel.
  ASSERT_EQ(host->InitializeData(QStringLiteral("000000100000")), S_OK);
  EXPECT_TRUE(Find(twin.signalBase)->isHidden());
  Do(ClickRadio(twin.group, 0));
  EXPECT_FALSE(Find(twin.signalBase)->isHidden());
  Do(ClickRadio(twin.group, 1));
  EXPECT_TRUE(Find(twin.signalBase)->isHidden());
  // A load also updates the panel, not only a click.
  ASSERT_EQ(host->InitializeData(QStringLiteral("000008100100")), S_OK);
  EXPECT_FALSE(Find(twin.signalBase)->isHidden());
}

TEST_P(TavFrame, LanguagesChangeTheTextsOnly) {
  const Twin& twin = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(twin));
  ASSERT_EQ(host->InitializeData(QStringLiteral("000000100000")), S_OK);
  auto* group = Find<QGroupBox>(twin.group);
  // The group starts with the German title and is drawn in a bold font.
  EXPECT_EQ(group->title(), QStringLiteral("TAV-Typ : "));
  EXPECT_EQ(TypeTexts(twin), QStringList({"TAV Normal", "TAV ASV (Aufsetzvorrichtung)"}));
  EXPECT_TRUE(group->font().bold());
  Do(Language(1));
  EXPECT_EQ(group->title(), QStringLiteral("TAV-Type : "));
  EXPECT_EQ(TypeTexts(twin), QStringList({"TAV Normal", "TAV ASV (pawl-control)"}));
  // The language change keeps ASV chosen and the panel hidden.
  EXPECT_EQ(ChosenType(twin), 1);
  EXPECT_TRUE(Find(twin.signalBase)->isHidden());
  Do(Language(2));  // no texts for other languages
  // Language 2 leaves the English title that language 1 set.
  EXPECT_EQ(group->title(), QStringLiteral("TAV-Type : "));
  Do(Language(0));
  EXPECT_EQ(TypeTexts(twin), QStringList({"TAV Normal", "TAV ASV (Aufsetzvorrichtung)"}));
  // Language changes are not reported; the single report is the load's.
  EXPECT_EQ(Reports(), 1);
}

TEST_P(TavFrame, HasNoFloorText) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  // These editors have no floor text. The getter stays empty even after a set.
  EXPECT_EQ(host->Control().get_FloorText(), QString());
  host->Control().set_FloorText(QStringLiteral("12"));
  EXPECT_EQ(host->Control().get_FloorText(), QString());
}

// Each twin gets a test name from its type code.
INSTANTIATE_TEST_SUITE_P(Twins, TavFrame, ::testing::Values(kTav12, kTav14),
                         [](const auto& info) { return std::string(info.param.code); });
}  // namespace
