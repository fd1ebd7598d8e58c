// The pin panel builder on a bare panel, without an editor frame: the controls it creates from the
// table, their values, and the EN81-76 rule.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>

#include "pins/PinPanel.h"
#include "widgets/CheckListBox.h"
#include "widgets/UpDown.h"

namespace {
// Each test builds its panel on the bare QWidget `panel`, so every findChild lookup by objectName
// sees only what TPinPanel put there.
class PinPanel : public ::testing::Test {
 protected:
  QWidget panel;
  // The two option lists that Show takes, built from indices 0 and 1; the tests pass `english`
  // wherever they check English item texts such as "down".
  TPinOptionLists german = TPinOptionLists::Build(0);
  TPinOptionLists english = TPinOptionLists::Build(1);
};

TEST_F(PinPanel, EveryFunctionShowsAndReadsBackItsValues) {
  TPinPanel pins(&panel, 12, TPinProfile::Kow03());
  // Bytes that every field can hold.
  const TPinBytes samples[] = {{0, 0xC5, 0x00}, {0, 0x3A, 0x00}};
  // Every function position is shown in turn on the same panel, so each Show has to replace the
  // controls of the one before; the Input_ count below checks that.
  for (int position = 0; position < kPinFunctionCount; ++position) {
    for (const TPinBytes& sample : samples) {
      // Only the sample's P byte varies; the function code comes from the position, and the third
      // byte stays 0x01.
      const TPinBytes bytes{PinCodeOfPosition(position), sample.P, 0x01};
      const TPinState state = DecodePin(TPinProfile::Kow03(), bytes);
      pins.Show(state, true, german);
      // Read must give back exactly the decoded state, and Encode must give what EncodePin makes
      // of it, so the panel neither loses nor adds a field value.
      EXPECT_EQ(pins.Read(), state) << "position " << position;
      EXPECT_EQ(pins.Encode(), EncodePin(TPinProfile::Kow03(), state)) << "position " << position;
      // One named control per field, and nothing of the functions before.
      EXPECT_EQ(panel.findChildren<QWidget*>(QRegularExpression("^Input_"), Qt::FindDirectChildrenOnly).size(),
                qsizetype(TPinProfile::Kow03().Fields(position).size()));
    }
  }
}

TEST_F(PinPanel, ControlsStandWhereTheTablePutsThem) {
  TPinPanel pins(&panel, 3, TPinProfile::Kow03());
  // Panel number 3; the checks below tie this decoded state to the layout: positions and ranges
  // come from the profile, and values such as 5 and 17 come from the bytes.
  pins.Show(DecodePin(TPinProfile::Kow03(), {0x21, 0xC5, 0x11}), false, english);
  auto* floor = panel.findChild<TUpDown*>(QStringLiteral("Input_UpDwn_30_1"));
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->geometry().topLeft(), QPoint(5, 20));
  EXPECT_EQ(floor->findChild<QLineEdit*>(QStringLiteral("Input_Edit_30_1"))->text(), QStringLiteral("5"));
  EXPECT_EQ(floor->Max(), 63);
  auto* group = panel.findChild<TUpDown*>(QStringLiteral("Input_UpDwn_30_2"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->geometry().topLeft(), QPoint(75, 20));
  EXPECT_EQ(group->Max(), 31);
  EXPECT_EQ(group->Position(), 17);
  auto* direction = panel.findChild<TCheckListBox*>(QStringLiteral("Input_37_1"));
  ASSERT_NE(direction, nullptr);
  // The whole rect of the check list is fixed, width 140 and height 25 included, and its items are
  // laid out in two columns.
  EXPECT_EQ(direction->geometry(), QRect(5, 100, 140, 25));
  EXPECT_EQ(direction->Columns(), 2);
  EXPECT_EQ(direction->ItemText(1), QStringLiteral("down"));
  EXPECT_TRUE(direction->Checked(1));
  // Captions stand 15 above their controls.
  QStringList captions;
  // Only direct children are taken, so labels inside other controls are not counted; each entry is
  // text@y, e.g. the direction list at y 100 gives Direction@85 and the floor at y 20 gives
  // Floor@5.
  for (const QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    captions << QStringLiteral("%1@%2").arg(label->text()).arg(label->y());
  // Sorted so the comparison does not depend on the order in which the labels were created.
  captions.sort();
  EXPECT_EQ(captions, QStringList({"Direction@85", "Door:@45", "Floor:@5", "UserGr.:@5"}));
}

TEST_F(PinPanel, SettingControlsFromCodeRaisesNothing) {
  TPinPanel pins(&panel, 0, TPinProfile::Kow03());
  // The spies cover the panel's three click signals; Show sets every control from code, and any
  // emission here would be taken for a user's click.
  QSignalSpy checks(&pins, &TPinPanel::CheckClicked);
  QSignalSpy combos(&pins, &TPinPanel::ComboClicked);
  QSignalSpy upDowns(&pins, &TPinPanel::UpDownClicked);
  // Four function codes with all-ones data bytes are shown one after another on panel 0, so
  // controls are also replaced while the spies listen.
  for (std::uint8_t code : {0x0C, 0x22, 0x32, 0x08})
    pins.Show(DecodePin(TPinProfile::Kow03(), {code, 0xFF, 0xFF}), true, german);
  EXPECT_EQ(checks.count() + combos.count() + upDowns.count(), 0);
}

TEST_F(PinPanel, RettungLocksPhase1) {
  TPinPanel pins(&panel, 12, TPinProfile::Kow03());
  pins.Show(DecodePin(TPinProfile::Kow03(), {0x0C, 0x00, 0x20}), true, german);
  auto* rettung = panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_124_2"));
  auto* phase1 = panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_125_2"));
  auto* inverted = panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_126_2"));
  // All three boxes must exist before the rule is exercised.
  ASSERT_TRUE(rettung && phase1 && inverted);
  EXPECT_EQ(pins.ApplyEn8176Rule(rettung), nullptr);  // unchecked: Phase 1 free
  EXPECT_TRUE(phase1->isEnabled());
  // Checked from code, then the rule is applied explicitly; the box it returns is the one whose
  // state it changed, and null means it changed nothing.
  rettung->setChecked(true);
  EXPECT_EQ(pins.ApplyEn8176Rule(rettung), phase1);  // it was checked: cleared, a click on it
  EXPECT_FALSE(phase1->isChecked());
  EXPECT_FALSE(phase1->isEnabled());
  EXPECT_EQ(pins.ApplyEn8176Rule(rettung), nullptr);  // already clear: no click
  EXPECT_EQ(pins.ApplyEn8176Rule(inverted), nullptr);
  EXPECT_FALSE(phase1->isEnabled());
  rettung->setChecked(false);
  pins.ApplyEn8176Rule(rettung);
  EXPECT_TRUE(phase1->isEnabled());
  // After Rettung is cleared again, Phase 1 stays unchecked, so the third byte, which held 0x20 at
  // load, now encodes as 0x00.
  EXPECT_EQ(pins.Encode(), (TPinBytes{0x0C, 0x00, 0x00}));
}

TEST_F(PinPanel, TheRuleNeedsTheEn8176Caption) {
  // A box 4_2 of another caption (the editor's own layout) does not lock Phase 1.
  static const TPinFieldChange kChanges[] = {{0x0C, PinCheckBox('4', '2', TPinByte::X, 4, {"Rettung", nullptr}, 140)}};
  const TPinProfile profile(kChanges, TUnknownPinCode::KeepRaw);
  TPinPanel pins(&panel, 1, profile);
  pins.Show(DecodePin(profile, {0x0C, 0x00, 0x30}), true, german);
  // Named from panel 1 and the field's '4','2', giving Input_Chb_14_2, just as panel 12 gives
  // Input_Chb_124_2 in the test above.
  auto* box = panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_14_2"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(pins.ApplyEn8176Rule(box), nullptr);
  // Phase 1 (5_2 on panel 1), loaded checked, stays checked because the rule returned null and
  // changed nothing.
  EXPECT_TRUE(panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_15_2"))->isChecked());
}

TEST_F(PinPanel, AnEditorsFurtherBoxIsBuiltAndRead) {
  static const TPinFieldChange kChanges[] = {
      {0x0C, PinCheckBox('3', '2', TPinByte::X, 3, {"QPX-selektiv", "QPX selective"}, 160)}};
  const TPinProfile profile(kChanges, TUnknownPinCode::NoFunction);
  TPinPanel pins(&panel, 2, profile);
  pins.Show(DecodePin(profile, {0x0C, 0x00, 0x18}), true, english);
  auto* box = panel.findChild<QCheckBox*>(QStringLiteral("Input_Chb_23_2"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("QPX selective"));
  EXPECT_EQ(box->y(), 160);
  EXPECT_TRUE(box->isChecked());
  box->setChecked(false);
  // The expected bytes differ from the loaded ones only by 0x08 in the third byte, the part that
  // the unchecked box held.
  EXPECT_EQ(pins.Encode(), (TPinBytes{0x0C, 0x00, 0x10}));
  // Under TUnknownPinCode::NoFunction, code 0x77 is expected to encode as 0xFF with zero data
  // bytes and to leave the panel with no child widgets at all.
  pins.Show(DecodePin(profile, {0x77, 0x01, 0x02}), true, english);
  EXPECT_EQ(pins.Encode(), (TPinBytes{0xFF, 0x00, 0x00}));
  EXPECT_TRUE(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(PinPanel, TypedComboTextKeepsTheLoadedBits) {
  TPinPanel pins(&panel, 0, TPinProfile::Kow03());
  pins.Show(DecodePin(TPinProfile::Kow03(), {0x15, 0x07, 0x00}), true, german);
  auto* combo = panel.findChild<QComboBox*>(QStringLiteral("Input_Cb_00_1"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QStringLiteral("Außer Betrieb"));
  // The editable combo gets text that matches none of its items; Encode must still give the loaded
  // bytes, so the typed text does not replace the chosen item's bits.
  combo->setEditText(QStringLiteral("Überlast?"));
  EXPECT_EQ(pins.Encode(), (TPinBytes{0x15, 0x07, 0x00}));
}
}  // namespace
