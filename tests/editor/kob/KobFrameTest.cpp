// The KOB header controls and the input-pin controls in a frame (the tests' KOB frame): what a load
// shows, what the handlers write, the presets and the rules between the pins.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/CheckListBox.h"
#include "FrameKobTest.h"
#include "kob/KobInputPins.h"
#include "widgets/UpDown.h"
#include "UserInput.h"

namespace {
// Drives one KOB frame directly and records every hex record it reports, so each test can check
// both the bytes and how many reports a step produces.
class KobFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.SetLanguageId(0);  // as the control's form does after creating its frames
    // The frame reports the whole record after a change; the list keeps every report in order.
    frame.OnDataChange = [this](const QString& hex) { reports << hex; };
  }
  template <typename T = QWidget>
  T* Find(const char* name) {
    T* w = frame.findChild<T*>(QString::fromLatin1(name));
    // A missing control adds a failure naming it.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TCheckListBox* List(const char* name) { return Find<TCheckListBox>(name); }
  // Returns the texts of the checked items in list order, which for single-choice lists is at most
  // one text.
  QStringList CheckedTexts(const char* name) {
    QStringList texts;
    TCheckListBox* list = List(name);
    for (int i = 0; i < list->Count(); ++i)
      if (list->Checked(i)) texts << list->ItemText(i);
    return texts;
  }
  // The user clicks an item's check box.
  void UserToggles(const char* listName, int index) { ClickCheckBox(List(listName), index); }
  // The user picks an item of a combo box in its open list.
  void UserChooses(const char* comboName, int index) { ChooseItem(Find<QComboBox>(comboName), index); }
  // With no report yet this is empty, and LastByte then reads 0.
  QString Last() const { return reports.isEmpty() ? QString() : reports.last(); }
  // Byte `index` of the last report.
  int LastByte(int index) const { return Last().mid(index * 2, 2).toInt(nullptr, 16); }

  TFrameKobTest frame;
  QStringList reports;
};

// ---------------------------------------------------------------------------------------------
// The header
TEST_F(KobFrame, HeaderLoadShowsEveryValueAndEncodesBack) {
  // Record 05 11 06 30: floor 5, door 1 (B), mode bits 0x10 (20E), bus 6, letter 0 (A) and right
  // letter 3 (D) on a double unit. The load reports exactly once, with the bytes unchanged.
  frame.InitializeData(QStringLiteral("0511063000000000"));
  ASSERT_EQ(reports, QStringList({"0511063000000000"}));
  EXPECT_EQ(Find<TUpDown>("udEtageNr")->Position(), 5);
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("5"));
  EXPECT_EQ(CheckedTexts("clbDoor"), QStringList({"B"}));
  EXPECT_EQ(Find<QComboBox>("cbb20eMode")->currentText(), QStringLiteral("20E"));
  EXPECT_EQ(CheckedTexts("clbBus"), QStringList({"6"}));
  EXPECT_EQ(CheckedTexts("clbQpx"), QStringList({"A"}));
  EXPECT_TRUE(Find<QCheckBox>("cbIsDouble")->isChecked());
  EXPECT_EQ(CheckedTexts("clbQpxRight"), QStringList({"D"}));
  // Item A of the right list is disabled while the list itself stays enabled.
  EXPECT_FALSE(List("clbQpxRight")->ItemEnabled(0));
  EXPECT_TRUE(List("clbQpxRight")->isEnabled());
  // The double-unit controls stay hidden.
  EXPECT_TRUE(Find<QCheckBox>("cbIsDouble")->isHidden());
  EXPECT_TRUE(List("clbQpxRight")->isHidden());
  EXPECT_TRUE(Find<QLabel>("kob_lblDouble_Left")->isHidden());
}

TEST_F(KobFrame, ValuesWithoutAnItemLoadUncheckedAndWriteTheFixedValues) {
  // Nothing in 3F 33 09 C8 matches an item except the floor and the double flag; the single report
  // holds the fixed values 3F 03 00 00, while the double box stays checked.
  frame.InitializeData(QStringLiteral("3F3309C800000000"));
  ASSERT_EQ(reports, QStringList({"3F03000000000000"}));
  EXPECT_TRUE(CheckedTexts("clbDoor").isEmpty());
  EXPECT_TRUE(CheckedTexts("clbBus").isEmpty());
  EXPECT_TRUE(CheckedTexts("clbQpx").isEmpty());
  EXPECT_TRUE(CheckedTexts("clbQpxRight").isEmpty());
  EXPECT_TRUE(Find<QCheckBox>("cbIsDouble")->isChecked());
  EXPECT_EQ(Find<QComboBox>("cbb20eMode")->currentText(), QStringLiteral("Standard"));
}

// Both lists lay out their items in two columns, so the item position differs from the value.
TEST_F(KobFrame, BusAndLetterListsShowTheirColumnOrder) {
  QStringList bus;
  QStringList letters;
  for (int i = 0; i < 8; ++i) {
    bus << List("clbBus")->ItemText(i);
    letters << List("clbQpx")->ItemText(i);
  }
  EXPECT_EQ(bus, QStringList({"0", "4", "1", "5", "2", "6", "3", "7"}));
  EXPECT_EQ(letters, QStringList({"A", "E", "B", "F", "C", "G", "D", "H"}));
  // Bus 5 and letter "F" sit at position 3 of their lists and are stored by their text.
  frame.InitializeData(QStringLiteral("0000000000000000"));
  UserToggles("clbBus", 3);
  UserToggles("clbQpx", 3);
  // Byte 2 holds bus 5 and byte 3 letter F, the sixth letter, whose value is also 5.
  EXPECT_EQ(Last().left(8), QStringLiteral("00000505"));
}

// The door list acts as single choice: a click on the checked item checks it again and reports
// nothing, and a click on another item moves the check and reports door 2.
TEST_F(KobFrame, ClickOnTheCheckedDoorKeepsItAndReportsNothing) {
  frame.InitializeData(QStringLiteral("0001000000000000"));
  reports.clear();
  UserToggles("clbDoor", 1);  // unchecks it; the handler checks it again
  EXPECT_EQ(CheckedTexts("clbDoor"), QStringList({"B"}));
  EXPECT_TRUE(reports.isEmpty());
  UserToggles("clbDoor", 2);
  EXPECT_EQ(CheckedTexts("clbDoor"), QStringList({"C"}));
  EXPECT_EQ(reports, QStringList({"0002000000000000"}));
}

TEST_F(KobFrame, Mode20E3WithDoorC) {
  frame.InitializeData(QStringLiteral("0002000000000000"));
  UserChooses("cbb20eMode", 3);
  // Door C is 2; mode 3 adds 0x50 and mode 2 adds 0x20, and the door bits stay.
  EXPECT_EQ(LastByte(1), 0x52);
  UserChooses("cbb20eMode", 2);
  EXPECT_EQ(LastByte(1), 0x22);
}

TEST_F(KobFrame, TypedModeTextCountsAsStandard) {
  frame.InitializeData(QStringLiteral("0011000000000000"));
  auto* combo = Find<QComboBox>("cbb20eMode");
  combo->lineEdit()->setText(QStringLiteral("20E9"));
  emit combo->lineEdit()->textEdited(QStringLiteral("20E9"));
  // The typed text matches no item, so the mode bits are 0 and only door 1 remains.
  EXPECT_EQ(LastByte(1), 0x01);
}

TEST_F(KobFrame, NoDoorCheckedWritesDoor3) {
  frame.InitializeData(QStringLiteral("0000000000000000"));
  // Unchecking from code reports nothing; the floor handler call then writes the record, with door
  // 3 because no door is checked.
  List("clbDoor")->SetChecked(0, false);
  frame.udEtageNrClick();
  EXPECT_EQ(LastByte(1), 0x03);
}

TEST_F(KobFrame, FloorStepReports) {
  // 0x3E is floor 62, so one step reaches 63 and reports 3F.
  frame.InitializeData(QStringLiteral("3E00000000000000"));
  Find<TUpDown>("udEtageNr")->stepBy(1);
  EXPECT_EQ(Last(), QStringLiteral("3F00000000000000"));
  Find<TUpDown>("udEtageNr")->stepBy(1);  // 63 is the top
  // At 63 the step changes nothing and adds no report.
  EXPECT_EQ(reports.size(), 2);
}

TEST_F(KobFrame, ChangedDoubleStateOnLoadReportsOnce) {
  frame.InitializeData(QStringLiteral("0000000000000000"));
  reports.clear();
  // Each load reports once: 0x21 is letter 1 and right letter 2 on a double unit, and the next
  // load, without the double, reports again and disables the right list.
  frame.InitializeData(QStringLiteral("0000002100000000"));
  EXPECT_EQ(reports, QStringList({"0000002100000000"}));
  frame.InitializeData(QStringLiteral("0000000100000000"));
  EXPECT_EQ(reports, QStringList({"0000002100000000", "0000000100000000"}));
  EXPECT_FALSE(List("clbQpxRight")->isEnabled());
}

TEST_F(KobFrame, DoubleBoxChecksTheRightLetterB) {
  // Byte 3 0x02 is letter C with no double unit.
  frame.InitializeData(QStringLiteral("0000000200000000"));
  Find<QCheckBox>("cbIsDouble")->setChecked(true);
  frame.cbIsDoubleClick();
  EXPECT_EQ(CheckedTexts("clbQpxRight"), QStringList({"B"}));
  EXPECT_TRUE(List("clbQpxRight")->isEnabled());
  EXPECT_TRUE(Find<QLabel>("kob_lblDouble_Right")->isEnabled());
  // Checking double picks right letter B, 1 in the high nibble: 0x12; unchecking writes 0x02
  // again.
  EXPECT_EQ(LastByte(3), 0x12);
  Find<QCheckBox>("cbIsDouble")->setChecked(false);
  frame.cbIsDoubleClick();
  EXPECT_EQ(LastByte(3), 0x02);
  EXPECT_FALSE(List("clbQpxRight")->isEnabled());
}

TEST_F(KobFrame, HeaderCaptionsByLanguage) {
  frame.InitializeData(QStringLiteral("0511063000000000"));
  frame.SetLanguageId(1);
  EXPECT_EQ(Find<QLabel>("kob_lblFloor")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("kob_lblDoor")->text(), QStringLiteral("Door:"));
  EXPECT_EQ(Find<QLabel>("kob_lblDouble_Left")->text(), QStringLiteral("(Left)"));
  EXPECT_EQ(Find<QLabel>("kob_lblDouble_Right")->text(), QStringLiteral("(Right,Double)"));
  // The mode caption reads "Modus:" in English too.
  EXPECT_EQ(Find<QLabel>("Label6")->text(), QStringLiteral("Modus:"));
  EXPECT_EQ(CheckedTexts("clbBus"), QStringList({"6"}));  // the header keeps its selections
  // Language 2 has no captions of its own and shows the English ones, while LanguageId still
  // returns 2.
  frame.SetLanguageId(2);
  EXPECT_EQ(frame.LanguageId(), 2);
  EXPECT_EQ(Find<QLabel>("kob_lblFloor")->text(), QStringLiteral("Floor:"));
  frame.SetLanguageId(0);
  EXPECT_EQ(Find<QLabel>("kob_lblFloor")->text(), QStringLiteral("Etage:"));
  EXPECT_EQ(Find<QLabel>("kob_lblDoor")->text(), QStringLiteral("Tür:"));
  EXPECT_EQ(Find<QLabel>("kob_lblDouble_Right")->text(), QStringLiteral("(Rechts,Double)"));
}

TEST_F(KobFrame, TailFollowsTheRecordAndDefaultsAlwaysReport) {
  // Bytes after the eight record bytes are carried along unchanged.
  frame.InitializeData(QStringLiteral("0000000000000000ABCD"));
  EXPECT_EQ(Last(), QStringLiteral("0000000000000000ABCD"));
  frame.InitializeDefaultData();
  // Each call to InitializeDefaultData reports the current record, tail included, even when
  // nothing changed.
  frame.InitializeDefaultData();
  EXPECT_EQ(reports, QStringList({"0000000000000000ABCD", "0000000000000000ABCD", "0000000000000000ABCD"}));
}

TEST_F(KobFrame, FloorTextEditHoldsEG) {
  EXPECT_EQ(Find<QLineEdit>("edEtageText")->text(), QStringLiteral("EG"));
  EXPECT_EQ(Find<QLabel>("lbEtageText")->text(), QStringLiteral("Text:"));
}

// ---------------------------------------------------------------------------------------------
// The input pins (bytes 4, 5: pin bytes of pins 8 and 9; bytes 6, 7: their parameter bytes)
TEST_F(KobFrame, FunctionListsInBothLanguages) {
  // The function lists hold 11 items and the soft-switch combo 26; an unknown language id (3)
  // empties both.
  ASSERT_EQ(List("clbFuncPin8")->Count(), 11);
  ASSERT_EQ(List("clbFuncPin9")->Count(), 11);
  EXPECT_EQ(List("clbFuncPin9")->ItemText(6), QStringLiteral("Aussen-Prio Super"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin9_Special")->count(), 26);
  frame.SetLanguageId(1);
  EXPECT_EQ(List("clbFuncPin9")->ItemText(7), QStringLiteral("Lift Off"));
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin8_Inverted")->text(), QStringLiteral("Inverted (normally closed)"));
  EXPECT_EQ(Find<QLabel>("pnl_funcPIN9_Headline")->text(), QStringLiteral("PIN-9 Options"));
  frame.SetLanguageId(3);
  EXPECT_EQ(List("clbFuncPin8")->Count(), 0);
  EXPECT_EQ(Find<QComboBox>("cbFuncPin8_Special")->count(), 0);
}

TEST_F(KobFrame, AussenPrioSelektivLosesAutoRepeatOnTheNextClick) {
  // Byte 4 0x19 is pin 8 with id 9 and auto repeat (0x10). The load keeps it and disables item 5
  // on pin 9, because the function is already on pin 8.
  frame.InitializeData(QStringLiteral("0000000019000000"));
  EXPECT_EQ(reports, QStringList({"0000000019000000"}));
  EXPECT_FALSE(List("clbFuncPin9")->ItemEnabled(5));
  UserToggles("clbFuncPin9", 0);  // "Keine Funktion" on the other pin
  // The click on pin 9 runs the presets for pin 8 too, which drop auto repeat: 0x19 becomes 0x09.
  EXPECT_EQ(Last(), QStringLiteral("0000000009000000"));
}

TEST_F(KobFrame, BrandfallPresetsOnTheNextClick) {
  // Pin 8 holds 0x02 and pin 9 holds 0x45.
  frame.InitializeData(QStringLiteral("0000000002450000"));
  EXPECT_EQ(reports, QStringList({"0000000002450000"}));
  UserToggles("clbFuncPin9", 2);  // the checked "Brandfall Selektiv": stays checked
  // The click re-runs the presets of both pins: pin 8 gains 0x50 (0x52) and locks its auto-repeat
  // box, and pin 9 drops 0x40 and gains 0x10 (0x15).
  EXPECT_EQ(Last(), QStringLiteral("0000000052150000"));
  EXPECT_FALSE(Find<QCheckBox>("cbFuncPin8_AutoRepeat")->isEnabled());
}

TEST_F(KobFrame, OptionPanelsStackedInTheirOrder) {
  frame.InitializeData(QStringLiteral("0000000002430000"));
  // Pin(0) holds the controls of pin 8.
  const TKobInputPinControls& pin8 = frame.Pins->Pin(0);
  EXPECT_FALSE(Find("tst_pnlPin8Func")->isHidden());
  QStringList shown;
  for (int i = 0; i < pin8.pnlFuncLayout->count(); ++i) {
    QWidget* w = pin8.pnlFuncLayout->itemAt(i)->widget();
    if (w && !w->isHidden()) shown << w->objectName();
  }
  // Pin 8 with id 2 shows its visible option panels in layout order; pin 9 with id 3 shows the
  // letters but no Phase 1.
  EXPECT_EQ(shown, QStringList({"pnl_funcPIN8_Headline", "pnlFuncPin8_Inverted", "pnlFuncPin8_AutoRepeat",
                                "pnlFuncPin8_Phase1", "pnlFuncPin8_Rettung"}));
  EXPECT_FALSE(Find("pnlFuncPin9_QPX")->isHidden());
  EXPECT_TRUE(Find("pnlFuncPin9_Phase1")->isHidden());
  frame.InitializeData(QStringLiteral("0000000000000000"));
  // With no function on pin 8 its whole function area is hidden.
  EXPECT_TRUE(Find("tst_pnlPin8Func")->isHidden());
}

TEST_F(KobFrame, AussenPrioChecksAndLocksAllLetters) {
  frame.InitializeData(QStringLiteral("0000000000000000"));
  // Position 4 is Aussen-Prio (id 3): byte 6 gets all letters (0xFF) and the letter list is
  // locked.
  UserToggles("clbFuncPin8", 4);
  EXPECT_EQ(Last(), QStringLiteral("000000000300FF00"));
  EXPECT_FALSE(List("clbFuncPin8_QPX")->isEnabled());
  EXPECT_EQ(CheckedTexts("clbFuncPin8_QPX").size(), 8);
  UserToggles("clbFuncPin8", 5);  // "Aussen-Prio Selektiv": the letters are freed and cleared
  EXPECT_EQ(Last(), QStringLiteral("0000000009000000"));
  EXPECT_TRUE(List("clbFuncPin8_QPX")->isEnabled());
  UserToggles("clbFuncPin8_QPX", 1);  // "E"
  UserToggles("clbFuncPin8_QPX", 2);  // "B"
  // Letters are stored by their text, not their position: E is bit 4 and B is bit 1, so 0x10 |
  // 0x02 = 0x12.
  EXPECT_EQ(Last(), QStringLiteral("0000000009001200"));
}

TEST_F(KobFrame, AussenPrioSelektivOnOnePinOnly) {
  frame.InitializeData(QStringLiteral("0000000000000000"));
  // Position 5 (Aussen-Prio Selektiv) on pin 8 disables the item on pin 9, and position 1 frees it
  // again.
  UserToggles("clbFuncPin8", 5);
  EXPECT_FALSE(List("clbFuncPin9")->ItemEnabled(5));
  EXPECT_TRUE(List("clbFuncPin8")->ItemEnabled(5));
  UserToggles("clbFuncPin8", 1);
  EXPECT_TRUE(List("clbFuncPin9")->ItemEnabled(5));
  // Stored on both pins: both checked and disabled.
  frame.InitializeData(QStringLiteral("0000000009090000"));
  EXPECT_FALSE(List("clbFuncPin8")->ItemEnabled(5));
  EXPECT_FALSE(List("clbFuncPin9")->ItemEnabled(5));
  EXPECT_TRUE(List("clbFuncPin8")->Checked(5));
  EXPECT_TRUE(List("clbFuncPin9")->Checked(5));
}

TEST_F(KobFrame, RettungWinsOverPhase1) {
  // Parameter 0x90 loads with Rettung winning, so the single report already holds 0x10 and Phase 1
  // is unchecked and locked.
  frame.InitializeData(QStringLiteral("0000000002009000"));
  EXPECT_EQ(reports, QStringList({"0000000002001000"}));
  auto* phase1 = Find<QCheckBox>("cbFuncPin8_Phase1");
  EXPECT_FALSE(phase1->isChecked());
  EXPECT_FALSE(phase1->isEnabled());
  Find<QCheckBox>("chbRettungPin8")->click();  // the user unchecks Rettung
  EXPECT_TRUE(phase1->isEnabled());
  // Unchecking Rettung writes 0 and unlocks Phase 1; checking Phase 1 then writes 0x80.
  EXPECT_EQ(Last(), QStringLiteral("0000000002000000"));
  phase1->click();
  EXPECT_EQ(Last(), QStringLiteral("0000000002008000"));
}

TEST_F(KobFrame, TolvanOnPin9PresetsAndLocks) {
  frame.InitializeData(QStringLiteral("00000000000A0000"));
  // Item 4 is Tolvan: on pin 9 the pin byte 0x0A gains 0x50 (0x5A) and byte 7 holds 4.
  UserChooses("cbFuncPin9_Special", 4);
  EXPECT_EQ(Last(), QStringLiteral("00000000005A0004"));
  EXPECT_FALSE(Find<QCheckBox>("cbFuncPin9_AutoRepeat")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("cbFuncPin9_Inverted")->isChecked());
}

TEST_F(KobFrame, TolvanOnPin8PresetsNothing) {
  frame.InitializeData(QStringLiteral("000000000A000000"));
  // On pin 8 the same item changes only byte 6 to 4; the box stays unlocked.
  UserChooses("cbFuncPin8_Special", 4);
  EXPECT_EQ(Last(), QStringLiteral("000000000A000400"));
  EXPECT_TRUE(Find<QCheckBox>("cbFuncPin8_AutoRepeat")->isEnabled());
}

TEST_F(KobFrame, SoftSwitchNumberAbove25AndTypedTextWriteZero) {
  // 0x19 is 25, the last item, and loads unchanged; 0x1A (26) selects nothing (index -1) and is
  // written as 0, as is typed text.
  frame.InitializeData(QStringLiteral("000000001A001900"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin8_Special")->currentText(), QStringLiteral("25= Reserve 3"));
  EXPECT_EQ(reports, QStringList({"000000001A001900"}));
  frame.InitializeData(QStringLiteral("000000001A001A00"));
  EXPECT_EQ(Last(), QStringLiteral("000000001A000000"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin8_Special")->currentIndex(), -1);
  frame.InitializeData(QStringLiteral("000000001A000300"));
  auto* combo = Find<QComboBox>("cbFuncPin8_Special");
  combo->lineEdit()->setText(QStringLiteral("7"));
  emit combo->lineEdit()->textEdited(QStringLiteral("7"));
  EXPECT_EQ(Last(), QStringLiteral("000000001A000000"));
}

TEST_F(KobFrame, GetIOFunctionIDSelectsTheFirstCheckedItem) {
  // GetIOFunctionID returns the id of the first checked item (position 6, id 12), ignores position
  // 9 and moves the list's current item to it.
  TCheckListBox* list = List("clbFuncPin8");
  EXPECT_EQ(TKobInputPins::GetIOFunctionID(list), 0);
  list->SetChecked(6, true);
  list->SetChecked(9, true);
  EXPECT_EQ(TKobInputPins::GetIOFunctionID(list), 12);
  EXPECT_EQ(list->ItemIndex(), 6);
  EXPECT_EQ(TKobInputPins::GetIOFunctionIDIndex(12), 6);
  // Id 13 has no item in this list, so its index is 0.
  EXPECT_EQ(TKobInputPins::GetIOFunctionIDIndex(13), 0);
}

TEST_F(KobFrame, HandlersDoNothingWhileLoading) {
  // A decode sets the boxes from code; nothing it sets reports before the decode's own report.
  frame.OnDataChange = [this](const QString& hex) {
    reports << hex;
    EXPECT_FALSE(frame.IsLoading());
  };
  // This record sets many pin options at once, so many boxes change during the decode; exactly one
  // report must result.
  frame.InitializeData(QStringLiteral("0511063052439080"));
  EXPECT_EQ(reports.size(), 1);
}
}  // namespace
