// The editor control as the program hosts it: choosing the editor, loading data, the OnHexData
// reports, language, floor text and colour, failures as results. The tests' variant of the library
// serves the type codes TST01 and TST02 with the tests' frame (two bytes of record plus a tail).
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <cstring>
#include <thread>
#include <vector>

#include "TestHost.h"
#include "UserInput.h"

namespace {
class EditorControlTest : public ::testing::Test {
 protected:
  QWidget* Frame1() { return host.Find(QStringLiteral("FrameTST011")); }
  QWidget* Frame2() { return host.Find(QStringLiteral("FrameTST021")); }
  // Activates both pages of the tests' frame once, so both frames exist, and then none.
  void BuildBothFrames() {
    ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
    ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
    ASSERT_EQ(host.Activate(QStringLiteral("XYZ99")), S_OK);
    ASSERT_NE(Frame1(), nullptr);
    ASSERT_NE(Frame2(), nullptr);
  }
  static QString Hex(QWidget* frame) { return frame->property("HexString").toString(); }
  static QVariantList LanguageCalls(QWidget* frame) { return frame->property("LanguageCalls").toList(); }
  QStringList Reported() const {
    QStringList result;
    for (const auto& e : host.HexEvents) result << e.HexStr;
    return result;
  }

  TTestHost host;
};

TEST_F(EditorControlTest, StartsWithAnEmptyFormAndHiddenPages) {
  EXPECT_EQ(host.ShownFrame(), nullptr);
  QWidget* pgc = host.Find(QStringLiteral("pgc"));
  ASSERT_NE(pgc, nullptr);
  EXPECT_TRUE(pgc->isHidden());
  EXPECT_TRUE(host.Find(QStringLiteral("tsTST01"))->isHidden());
  // A page's frame is built when the page is first activated.
  EXPECT_EQ(Frame1(), nullptr);
  ASSERT_NO_FATAL_FAILURE(BuildBothFrames());
  EXPECT_TRUE(host.HexEvents.empty());
  // Each frame's language setter ran once with 0 as the frame was built; ProgId stays empty.
  EXPECT_EQ(LanguageCalls(Frame1()), QVariantList({0}));
  EXPECT_EQ(LanguageCalls(Frame2()), QVariantList({0}));
  EXPECT_EQ(Frame1()->property("ProgId").toString(), QString());
  EXPECT_EQ(host.Control().get_LanguageId(), 0);
  EXPECT_EQ(host.Control().get_FloorTextVisible(), VARIANT_TRUE);
}

TEST_F(EditorControlTest, SupportedEditorsInPageOrder) {
  EXPECT_EQ(host.SupportedEditors(),
            QStringLiteral("KOP30;KOP31;KOP21;TAV12;KOP22;PYR01;PYR31;HEV66;KOW02;GUW02;KOP20;KOP50;KOP32;KOP33;PYR24;KOW03;GUW03;TAV14;SOF01;PYR45;DUV02;"
                           "TST01;TST02;TKB01"));
}

struct CodeCase {
  const char* code;
  const char* frame;  // the frame chosen, or "" for none
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }

class ActivateCodes : public EditorControlTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ActivateCodes, ChoosesThePageOfExactlyThatCode) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  ASSERT_EQ(host.Activate(QString::fromLatin1(GetParam().code)), S_OK);
  const QString expected = QString::fromLatin1(GetParam().frame);
  EXPECT_EQ(host.Supported(QString::fromLatin1(GetParam().code)), !expected.isEmpty());
  QWidget* shown = host.ShownFrame();
  if (expected.isEmpty()) {
    EXPECT_EQ(shown, nullptr);
    // Every frame is back on its sheet.
    EXPECT_EQ(Frame1()->parentWidget()->objectName(), QStringLiteral("tsTST01"));
    EXPECT_EQ(Frame2()->parentWidget()->objectName(), QStringLiteral("tsTST02"));
  } else {
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), expected);
    EXPECT_FALSE(shown->isHidden());
  }
  EXPECT_TRUE(host.HexEvents.empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, ActivateCodes,
                         ::testing::Values(CodeCase{"TST01", "FrameTST011"}, CodeCase{"tst01", "FrameTST011"},
                                           CodeCase{"tSt02", "FrameTST021"}, CodeCase{"TST0", ""},
                                           CodeCase{"TST011", ""}, CodeCase{"TST01 ", ""}, CodeCase{" TST01", ""},
                                           CodeCase{"", ""}, CodeCase{"KOP34", ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EditorControlTest, WithoutAPageTheDataCallsSucceedAndDoNothing) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.Activate(QStringLiteral("XYZ99")), S_OK);
  EXPECT_EQ(host.InitializeDataBin(QByteArray("\x01\x02", 2)), S_OK);
  EXPECT_EQ(host.InitializeData(QStringLiteral("0102")), S_OK);
  EXPECT_EQ(host.InitializeData(QStringLiteral("zz")), S_OK);  // nothing reads it
  EXPECT_EQ(host.InitializeDefaultData(), S_OK);
  host.Control().set_FloorText(QStringLiteral("5"));
  EXPECT_EQ(host.Control().get_FloorText(), QString());
  EXPECT_TRUE(host.HexEvents.empty());
  EXPECT_EQ(Hex(Frame1()), QString());
}

TEST_F(EditorControlTest, OnHexDataArrivesBeforeTheLoadReturns) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeDataBin(QByteArray("\x00\x07\x00", 3)), S_OK);  // zero bytes included
  EXPECT_EQ(host.Log, QStringList({"begin Editor_Activate", "end Editor_Activate", "begin Editor_InitializeDataBin",
                                   "OnHexData 000700", "end Editor_InitializeDataBin"}));
  ASSERT_EQ(host.HexEvents.size(), 1u);
  EXPECT_EQ(host.HexEvents[0].During, QStringLiteral("Editor_InitializeDataBin"));
}

TEST_F(EditorControlTest, HostMayFreeTheBufferInItsHandler) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  char* buffer = new char[5]{'\x12', '\x34', '\x56', '\x78', '\x9A'};
  host.OnHexData = [&](const QString&) {
    std::memset(buffer, 0xEE, 5);
    delete[] buffer;  // the program may reallocate the node's buffer here
    buffer = nullptr;
  };
  ASSERT_EQ(host.InitializeDataBin(buffer, 5), S_OK);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(Reported(), QStringList({"123456789A"}));
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("123456789A"));
}

TEST_F(EditorControlTest, ActivatingTwiceRaisesNothingAndKeepsTheData) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("0102 FF")), S_OK);
  host.HexEvents.clear();
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_TRUE(host.HexEvents.empty());
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("0102FF"));
  // Another editor in between: the first keeps its data and shows it again.
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("0304")), S_OK);
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("0102FF"));
  EXPECT_EQ(Frame1()->findChild<QSpinBox*>(QStringLiteral("udTest"))->value(), 2);
  EXPECT_EQ(Reported(), QStringList({"0304"}));
}

TEST_F(EditorControlTest, SameDataReportsOnceDefaultDataAlways) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeDataBin(QByteArray("\x01\x05", 2)), S_OK);
  ASSERT_EQ(host.InitializeDataBin(QByteArray("\x01\x05", 2)), S_OK);
  ASSERT_EQ(host.InitializeDefaultData(), S_OK);  // equal to the data shown, reported all the same
  ASSERT_EQ(host.InitializeDefaultData(), S_OK);
  EXPECT_EQ(Reported(), QStringList({"0105", "0105", "0105"}));
  EXPECT_EQ(host.HexEvents.back().During, QStringLiteral("Editor_InitializeDefaultData"));
}

// A host load whose normalised data differ from the bytes it was given is reported even when they
// equal the last report, so the host's node holds what the editor shows; any other load reports
// only a change. The tests' frame normalises a record shorter than two bytes to two bytes.
struct HostLoadStep {
  enum Kind { Text, Binary, Default } kind;
  const char* data;  // hex text; for Binary the bytes it spells
};
struct HostLoadCase {
  const char* name;
  std::vector<HostLoadStep> steps;
  QStringList reports;
  QStringList during;  // the call that raised each report
};
void PrintTo(const HostLoadCase& c, std::ostream* os) { *os << c.name; }

class HostLoadReports : public EditorControlTest, public ::testing::WithParamInterface<HostLoadCase> {};

TEST_P(HostLoadReports, NormalisedDataReachTheHost) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  for (const HostLoadStep& step : GetParam().steps) {
    const QString data = QString::fromLatin1(step.data);
    switch (step.kind) {
      case HostLoadStep::Text: ASSERT_EQ(host.InitializeData(data), S_OK); break;
      case HostLoadStep::Binary:
        ASSERT_EQ(host.InitializeDataBin(QByteArray::fromHex(step.data)), S_OK);
        break;
      case HostLoadStep::Default: ASSERT_EQ(host.InitializeDefaultData(), S_OK); break;
    }
  }
  EXPECT_EQ(Reported(), GetParam().reports);
  QStringList during;
  for (const auto& e : host.HexEvents) during << e.During;
  EXPECT_EQ(during, GetParam().during);
}

const QString kText = QStringLiteral("Editor_InitializeData");
const QString kBin = QStringLiteral("Editor_InitializeDataBin");
const QString kDefaultCall = QStringLiteral("Editor_InitializeDefaultData");

INSTANTIATE_TEST_SUITE_P(
    Sequences, HostLoadReports,
    ::testing::Values(
        HostLoadCase{"short_text_after_its_normal_form",
                     {{HostLoadStep::Text, "0100"}, {HostLoadStep::Text, "01"}},
                     {"0100", "0100"},
                     {kText, kText}},
        HostLoadCase{"short_bytes_after_its_normal_form",
                     {{HostLoadStep::Binary, "0100"}, {HostLoadStep::Binary, "01"}},
                     {"0100", "0100"},
                     {kBin, kBin}},
        HostLoadCase{"empty_after_zeros", {{HostLoadStep::Binary, "0000"}, {HostLoadStep::Binary, ""}}, {"0000", "0000"},
                     {kBin, kBin}},
        HostLoadCase{"short_bytes_after_a_default_load",
                     {{HostLoadStep::Default, ""}, {HostLoadStep::Binary, "01"}, {HostLoadStep::Binary, "0100"}},
                     {"0105", "0100"},
                     {kDefaultCall, kBin}},
        HostLoadCase{"same_bytes_twice",
                     {{HostLoadStep::Binary, "0105"}, {HostLoadStep::Binary, "0105"}},
                     {"0105"},
                     {kBin}},
        HostLoadCase{"lower_case_and_blanks_spell_the_same_bytes",
                     {{HostLoadStep::Text, "0A00"}, {HostLoadStep::Text, "0a 00"}},
                     {"0A00"},
                     {kText}},
        HostLoadCase{"default_bytes_from_the_host_after_a_default_load",
                     {{HostLoadStep::Default, ""}, {HostLoadStep::Text, "0105"}},
                     {"0105"},
                     {kDefaultCall}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorControlTest, HostLoadsReplaceTheTailDefaultDataKeepsIt) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("0000 ABCD")), S_OK);
  ASSERT_EQ(host.InitializeDefaultData(), S_OK);
  ASSERT_EQ(host.InitializeDataBin(QByteArray("\x00\x00", 2)), S_OK);  // another module, no tail
  EXPECT_EQ(Reported(), QStringList({"0000ABCD", "0105ABCD", "0000"}));
}

TEST_F(EditorControlTest, FailingInitializeDataIsAFailedCallAndLeavesTheFrame) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("0102")), S_OK);
  host.HexEvents.clear();
  EXPECT_EQ(host.InitializeData(QStringLiteral("01 0Z")), E_UNEXPECTED);
  EXPECT_EQ(TakeErrorDescription(), QStringLiteral("'$0Z' ist kein gültiger Integerwert"));
  EXPECT_TRUE(host.HexEvents.empty());
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("0102"));
  // Through the wrapper the failure is an exception of the host carrying the text.
  try {
    host.Control().Editor_InitializeData(QStringLiteral("0102\t1"));
    FAIL() << "no exception";
  } catch (const AF_TRXEdit_TLB::EOleException& e) {
    EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    EXPECT_EQ(e.Message, QStringLiteral("'$\t1' ist kein gültiger Integerwert"));
  }
}

TEST_F(EditorControlTest, FailingDecoderIsAFailedCallThatReportsNothing) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_EQ(host.InitializeDataBin(QByteArray("\x01\xEE", 2)), E_UNEXPECTED);
  EXPECT_EQ(TakeErrorDescription(), QStringLiteral("Testfehler beim Dekodieren"));
  EXPECT_TRUE(host.HexEvents.empty());
  // The loading flag is clear again: a user's edit is reported.
  auto* upDown = Frame1()->findChild<QSpinBox*>(QStringLiteral("udTest"));
  upDown->stepBy(1);
  EXPECT_EQ(Reported(), QStringList({"0101"}));
}

TEST_F(EditorControlTest, BadDataPointerOrLengthIsAFailedCall) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_EQ(host.InitializeDataBin(nullptr, 4), E_POINTER);
  EXPECT_FALSE(TakeErrorDescription().isEmpty());
  char byte = 1;
  EXPECT_EQ(host.InitializeDataBin(&byte, -1), E_INVALIDARG);
  EXPECT_FALSE(TakeErrorDescription().isEmpty());
  EXPECT_EQ(host.InitializeDataBin(nullptr, 0), S_OK);  // no bytes: the decoder runs with none
  EXPECT_EQ(Reported(), QStringList({"0000"}));
}

TEST_F(EditorControlTest, UsersEditIsReportedOnlyByTheCurrentFrame) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("0000")), S_OK);
  host.HexEvents.clear();
  host.Window()->show();
  auto* list = Frame1()->findChild<QListWidget*>(QStringLiteral("clbTest"));
  ASSERT_NE(list, nullptr);
  ClickCheckBox(list, 3);  // "F"
  EXPECT_EQ(Reported(), QStringList({"2000"}));
  EXPECT_TRUE(host.HexEvents[0].During.isEmpty());  // from the window's message handling
  // A frame that is no longer current stores its edits but reports nothing.
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  Frame1()->findChild<QSpinBox*>(QStringLiteral("udTest"))->stepBy(1);
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("2001"));
  EXPECT_EQ(host.HexEvents.size(), 1u);
}

TEST_F(EditorControlTest, LanguageIdGoesToEveryFrameAsAnUnsignedByte) {
  ASSERT_NO_FATAL_FAILURE(BuildBothFrames());
  host.Control().set_LanguageId(5);
  EXPECT_EQ(host.Control().get_LanguageId(), 5);
  EXPECT_EQ(LanguageCalls(Frame1()), QVariantList({0, 5}));
  EXPECT_EQ(LanguageCalls(Frame2()), QVariantList({0, 5}));
  host.Control().set_LanguageId(1);
  EXPECT_EQ(Frame2()->findChild<QLabel*>(QStringLiteral("lbTest"))->text(), QStringLiteral("Count"));
  host.Control().set_LanguageId(1);  // also when unchanged
  EXPECT_EQ(LanguageCalls(Frame1()), QVariantList({0, 5, 1, 1}));
  host.Control().set_LanguageId(-1);
  EXPECT_EQ(host.Control().get_LanguageId(), -1);
  EXPECT_EQ(LanguageCalls(Frame1()).last().toInt(), 255);
  EXPECT_TRUE(host.HexEvents.empty());
}

TEST_F(EditorControlTest, FloorTextVisibleTrueAfterCreationChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(BuildBothFrames());
  auto* edit = Frame1()->findChild<QLineEdit*>(QStringLiteral("edEtageText"));
  auto* label = Frame2()->findChild<QLabel*>(QStringLiteral("lbEtageText"));
  host.Control().set_FloorTextVisible(VARIANT_TRUE);
  EXPECT_TRUE(edit->isHidden());
  host.Control().set_FloorTextVisible(VARIANT_FALSE);
  EXPECT_EQ(host.Control().get_FloorTextVisible(), VARIANT_FALSE);
  EXPECT_TRUE(edit->isHidden());
  host.Control().set_FloorTextVisible(VARIANT_TRUE);
  EXPECT_FALSE(edit->isHidden());
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(host.Control().get_FloorTextVisible(), VARIANT_TRUE);  // True is -1
}

TEST_F(EditorControlTest, FloorTextReadsAndWritesTheCurrentFrameWithoutReport) {
  ASSERT_NO_FATAL_FAILURE(BuildBothFrames());
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  EXPECT_EQ(host.Control().get_FloorText(), QStringLiteral("EG"));
  host.Control().set_FloorText(QStringLiteral("12"));
  EXPECT_EQ(Frame2()->findChild<QLineEdit*>(QStringLiteral("edEtageText"))->text(), QStringLiteral("12"));
  EXPECT_EQ(Frame1()->findChild<QLineEdit*>(QStringLiteral("edEtageText"))->text(), QStringLiteral("EG"));
  EXPECT_EQ(host.Control().get_FloorText(), QStringLiteral("12"));
  EXPECT_TRUE(host.HexEvents.empty());
}

TEST_F(EditorControlTest, ColourReachesTheCurrentEditorOnly) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  host.Control().set_Color(0x00336699);  // blue 0x33, green 0x66, red 0x99
  EXPECT_EQ(host.Control().get_Color(), 0x00336699u);
  EXPECT_EQ(Frame1()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
  // A frame that was never activated does not exist yet: nothing else takes the colour.
  EXPECT_EQ(Frame2(), nullptr);
  // Once activated, the other frame takes the form's colour too.
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  EXPECT_EQ(Frame2()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
}

// A frame is built on its page's first activation. Built after the host set the language, changed
// the floor-text visibility and the colour, and loaded data into another frame, it shows what a
// frame built with the control would show: the language, the floor text, the colour, no data of
// the other frame, and then the data it is given.
TEST_F(EditorControlTest, FrameBuiltOnFirstActivationTakesTheControlsSettings) {
  host.Window()->show();
  host.Control().set_LanguageId(1);
  host.Control().set_FloorTextVisible(VARIANT_FALSE);
  host.Control().set_FloorTextVisible(VARIANT_TRUE);
  host.Control().set_Color(0x00336699);
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  ASSERT_EQ(host.InitializeData(QStringLiteral("1003AA")), S_OK);
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  ASSERT_NE(Frame2(), nullptr);
  ASSERT_EQ(host.ShownFrame(), Frame2());
  EXPECT_EQ(Frame2()->findChild<QLabel*>(QStringLiteral("lbTest"))->text(), QStringLiteral("Count"));
  EXPECT_EQ(LanguageCalls(Frame2()), QVariantList({0, 1}));
  EXPECT_FALSE(Frame2()->findChild<QLineEdit*>(QStringLiteral("edEtageText"))->isHidden());
  EXPECT_FALSE(Frame2()->findChild<QLabel*>(QStringLiteral("lbEtageText"))->isHidden());
  EXPECT_EQ(Frame2()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(Hex(Frame2()), QString());
  EXPECT_EQ(Frame2()->findChild<QSpinBox*>(QStringLiteral("udTest"))->value(), 0);
  // Its data is its own: the load reaches the host and the frame shows it.
  ASSERT_EQ(host.InitializeData(QStringLiteral("4007")), S_OK);
  EXPECT_EQ(Reported(), QStringList({"1003AA", "4007"}));
  EXPECT_EQ(Frame2()->findChild<QSpinBox*>(QStringLiteral("udTest"))->value(), 7);
  auto* letters = Frame2()->findChild<QListWidget*>(QStringLiteral("clbTest"));
  QStringList checked;
  for (int i = 0; i < letters->count(); ++i)
    if (letters->item(i)->checkState() == Qt::Checked) checked << letters->item(i)->text();
  EXPECT_EQ(checked, QStringList({"G"}));
  // The frame loaded first kept its data and shows it again.
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("1003AA"));
  EXPECT_EQ(Frame1()->findChild<QSpinBox*>(QStringLiteral("udTest"))->value(), 3);
  EXPECT_EQ(Reported(), QStringList({"1003AA", "4007"}));
}

// A language the host sets after other settings is the one the late frame shows, whatever came
// before it; a value other than 0 and 1 reaches it too.
TEST_F(EditorControlTest, FrameBuiltLateGetsEveryLanguagePut) {
  host.Control().set_LanguageId(1);
  host.Control().set_LanguageId(1);
  host.Control().set_LanguageId(5);
  host.Control().set_LanguageId(0);
  ASSERT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);
  EXPECT_EQ(Frame2()->findChild<QLabel*>(QStringLiteral("lbTest"))->text(), QStringLiteral("Anzahl"));
  EXPECT_EQ(LanguageCalls(Frame2()), QVariantList({0, 1, 5, 0}));
  EXPECT_EQ(host.Control().get_LanguageId(), 0);
}

TEST_F(EditorControlTest, FailingHandlerOfTheHostIsIgnored) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  host.OnHexData = [](const QString&) { throw std::runtime_error("the host's handler fails"); };
  EXPECT_EQ(host.InitializeData(QStringLiteral("0102")), S_OK);
  EXPECT_EQ(host.HexEvents.size(), 1u);
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("0102"));
}

TEST_F(EditorControlTest, HandlerMayReenterTheControl) {
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  host.OnHexData = [&](const QString&) {
    host.OnHexData = nullptr;
    EXPECT_EQ(host.Activate(QStringLiteral("TST02")), S_OK);  // unbinds the reporting frame
  };
  EXPECT_EQ(host.InitializeData(QStringLiteral("0102")), S_OK);
  EXPECT_EQ(host.ShownFrame(), Frame2());
  EXPECT_EQ(Hex(Frame1()), QStringLiteral("0102"));
}

TEST(EditorControlWithoutSink, EventsAreDroppedAndMembersWork) {
  TTestHost host(TTestHost::TestPagesLibrary(), false);
  ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
  EXPECT_EQ(host.InitializeData(QStringLiteral("0102")), S_OK);
  EXPECT_EQ(host.Find(QStringLiteral("FrameTST011"))->property("HexString").toString(), QStringLiteral("0102"));
  EXPECT_TRUE(host.HexEvents.empty());
}

TEST(ProductionControl, ServesExactlyTheCodesWithAFrame) {
  TTestHost host(TTestHost::ProductionLibrary());
  EXPECT_EQ(host.SupportedEditors(),
            QStringLiteral("KOP30;KOP31;KOP21;TAV12;KOP22;PYR01;PYR31;HEV66;KOW02;GUW02;KOP20;KOP50;KOP32;KOP33;PYR24;KOW03;GUW03;TAV14;SOF01;PYR45;DUV02"));
  for (const char* code : {"KOP30", "KOP31", "kop32", "kop33", "KOP21", "kop20", "KOP50", "KOP22", "TAV12", "tav14", "PYR01", "pyr31",
                           "HEV66", "kow02", "GUW02", "GUW03", "PYR24", "KOW03", "SOF01", "pyr45", "duv02"})
    EXPECT_TRUE(host.Supported(QString::fromLatin1(code))) << code;
  // A code without a frame has no page: it is not supported and the data calls do nothing.
  for (const char* code : {"KOP34", "TST01", ""}) EXPECT_FALSE(host.Supported(QString::fromLatin1(code))) << code;
  EXPECT_EQ(host.Activate(QStringLiteral("KOP34")), S_OK);
  EXPECT_EQ(host.InitializeDataBin(QByteArray("\x01", 1)), S_OK);
  EXPECT_EQ(host.InitializeDefaultData(), S_OK);
  EXPECT_TRUE(host.HexEvents.empty());
  EXPECT_EQ(host.ShownFrame(), nullptr);
  // The served codes show their editors.
  EXPECT_EQ(host.Activate(QStringLiteral("KOP33")), S_OK);
  ASSERT_NE(host.ShownFrame(), nullptr);
  EXPECT_EQ(host.ShownFrame()->objectName(), QStringLiteral("FrameKOB312"));
  EXPECT_EQ(host.InitializeDefaultData(), S_OK);
  ASSERT_EQ(host.HexEvents.size(), 1u);
  EXPECT_EQ(host.HexEvents[0].HexStr, QStringLiteral("000000000001000000000000000000000000"));
}
}  // namespace

namespace {
// A raw event sink of a host: records the DISPID of every event; OnKeyPress answers with its
// own key.
class RecordingSink final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (id != DISPID_OnPaint) events.push_back(id);
    if (id == DISPID_OnKeyPress && params && params->cArgs == 1 && params->rgvarg[0].vt == (VT_I2 | VT_BYREF)) {
      keys.push_back(*params->rgvarg[0].piVal);
      *params->rgvarg[0].piVal = replacement;
    }
    return E_FAIL;  // a failing handler: the control carries on
  }
  ULONG refs = 1;
  std::vector<DISPID> events;
  std::vector<SHORT> keys;
  SHORT replacement = 'x';
};

TEST(EditorControlEvents, FormEventsReachTheHostsSink) {
  RecordingSink sink;
  {
    TTestHost host(TTestHost::TestPagesLibrary(), false);
    IConnectionPointContainer* points = nullptr;
    ASSERT_EQ(host.Intf()->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)), S_OK);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(points->FindConnectionPoint(DIID_IActiveForm_TRXEditEvents, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    point->Release();
    points->Release();

    QWidget* form = host.Form();
    host.Window()->show();
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.events, std::vector<DISPID>({DISPID_OnClick, DISPID_OnDblClick}));
    sink.events.clear();

    // The character that comes back replaces the typed one; with key preview the form sees the
    // keys of its controls first.
    ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK);
    host.Control().set_FloorTextVisible(VARIANT_FALSE);
    host.Control().set_FloorTextVisible(VARIANT_TRUE);
    auto* edit = host.Find(QStringLiteral("FrameTST011"))->findChild<QLineEdit*>(QStringLiteral("edEtageText"));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    ASSERT_EQ(host.PutProperty(DISPID_KeyPreview, on), S_OK);
    QTest::keyClick(edit, Qt::Key_A, {}, -1);
    EXPECT_EQ(sink.keys, std::vector<SHORT>({'a'}));
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
    sink.replacement = 0;  // swallows the key
    QTest::keyClick(edit, Qt::Key_B, {}, -1);
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
    sink.events.clear();
  }
  // Destroying the control raises OnDestroy and lets the sink go.
  EXPECT_EQ(sink.events, std::vector<DISPID>({DISPID_OnDestroy}));
  EXPECT_EQ(sink.refs, 1u);
}
}  // namespace

namespace {
TEST(EditorControlThreads, MembersRefuseOtherThreads) {
  TTestHost host;
  IActiveForm_TRXEdit* control = host.Intf();
  HRESULT result = S_OK;
  QString description;
  std::thread worker([&] {
    BSTR code = BstrFromQString(QStringLiteral("TST01"));
    result = control->Editor_Activate(code);
    SysFreeString(code);
    description = TakeErrorDescription();
  });
  worker.join();
  EXPECT_EQ(result, E_UNEXPECTED);
  EXPECT_FALSE(description.isEmpty());
  EXPECT_EQ(host.ShownFrame(), nullptr);
}
}  // namespace
