// The KOW01 page: the record as a plain value, then the page's wiring by object name.
#include <gtest/gtest.h>

#include <cctype>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "widgets/CheckListBox.h"
#include "win/HexConversions.h"
#include "pages/KowPanel.h"

namespace {
// The parse result is dereferenced without a check, so every literal passed here must be
// well-formed hex such as "87 35".
QByteArray Bytes(const char* hex) { return *HexStringToByteString(QString::fromLatin1(hex)); }
// Spaced hex output, as in "00 30", so a failing comparison prints readable byte lists instead of
// raw binary.
std::string Hex(const QByteArray& bytes) { return StringToHex(bytes, true).toStdString(); }

// One pin pair: its two bytes, what the page shows, and the bytes it gives back without a change.
struct PairCase {
  // The pair's two input bytes as spaced hex, first byte then second.
  const char* bytes;
  // Expected decode in initializer order door, floor, direction, disabled, selective; "87 35"
  // gives door 2 from bits 7-6 of 0x87, floor 7 from its bits 5-0, direction from bit 4 of 0x35,
  // disabled from bit 5, and selective 3 from bit 0 set plus bits 3-1 holding 2.
  TKow01Pin pin;
  // What encoding the decoded pin yields; it differs from the input bytes whenever bits are
  // dropped on the way.
  const char* back;
};
// Without this overload gtest would print the parameter struct as raw bytes in failure messages.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.bytes; }

class KowPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(KowPair, ShowsThePinAndGivesItBack) {
  const PairCase& c = GetParam();
  // Pair 0, a middle pair and pair 13, whose bytes 26-27 sit just before the bus byte 28, so
  // offset mistakes at either end of the pin area show up.
  for (int k : {0, 6, 13}) {
    QByteArray data(kKow01RecordLen, '\0');
    // Pair k takes bytes 2k and 2k+1; every other byte of the record stays zero.
    data.replace(2 * k, 2, Bytes(c.bytes));
    const TKow01Values values = DecodeKow01(data);
    EXPECT_EQ(values.Pins[k], c.pin) << "pair " << k;
    // Every other pin must decode to the default pin, so a pair's bits never leak into a
    // neighbour.
    for (int other = 0; other < kKow01PinCount; ++other) {
      if (other != k) {
        EXPECT_EQ(values.Pins[other], TKow01Pin{}) << "pair " << other;
      }
    }
    // Built from the back bytes rather than the input, since the encoder drops unused or
    // meaningless bits.
    QByteArray expected(kKow01RecordLen, '\0');
    expected.replace(2 * k, 2, Bytes(c.back));
    EXPECT_EQ(Hex(EncodeKow01(values)), Hex(expected)) << "pair " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, KowPair,
    ::testing::Values(
        // "Tür C", floor 7, "Aufwärts", "Behindert :", "QPX-C".
        PairCase{"87 35", {2, 7, 1, true, 3}, "87 35"},
        PairCase{"00 00", {0, 0, 0, false, 0}, "00 00"},
        PairCase{"FF 3F", {3, 63, 1, true, 8}, "FF 3F"},
        PairCase{"40 01", {1, 0, 0, false, 1}, "40 01"},
        PairCase{"2A 10", {0, 42, 1, false, 0}, "2A 10"},
        // Letter bits without the selective bit mean "nicht sel." and are not written back.
        PairCase{"C0 0E", {3, 0, 0, false, 0}, "C0 00"},
        // Bits 7-6 of the second byte are always 0.
        PairCase{"01 C1", {0, 1, 0, false, 1}, "01 01"}),
    [](const auto& info) {
      std::string name;
      // Test names may only hold letters, digits and underscores, so the space in "87 35" becomes
      // '_'; the index prefix keeps names unique, e.g. "i0_87_35".
      for (const char ch : std::string(info.param.bytes)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return "i" + std::to_string(info.index) + "_" + name;
    });

TEST(Kow01Record, NotSelectiveClearsTheLetterBitsWithBitZero) {
  TKow01Values values = DecodeKow01(Bytes("00 35"));
  // Selective 0 makes the encoder clear bits 3-0 of the second byte: 0x35 becomes 0x30, while
  // direction bit 4 and disabled bit 5 survive.
  values.Pins[0].Selective = 0;
  EXPECT_EQ(Hex(EncodeKow01(values).left(2)), "00 30");
}

TEST(Kow01Record, EncodeMasksFieldsToTheirBits) {
  TKow01Values values;
  // Each field is masked to its width: door 5 & 3 = 1 and floor 67 & 63 = 3 give 0x43; direction 3
  // & 1 = 1 gives 0x10, and selective 9 sets bit 0 with (9 - 1) & 7 = 0 in bits 3-1, so the second
  // byte is 0x11.
  values.Pins[0] = {5, 64 + 3, 3, false, 9};  // door 5 -> 1, floor 67 -> 3, direction 3 -> 1, letter 8 -> 0
  EXPECT_EQ(Hex(EncodeKow01(values).left(2)), "43 11");
}

struct OptionCase {
  const char* opt;                     // text of ed_kow_opt
  std::array<bool, 4> options;         // checks of clbOptions
  // Expected value of record byte 29.
  int byte29;
};
// Prints the edit text in quotes plus the four checks as 0/1, so an empty text still shows in
// failure output.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << '"' << c.opt << "\" " << c.options[0] << c.options[1] << c.options[2] << c.options[3]; }

class KowOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(KowOptions, UpperBitsComeFromTheHiddenEdit) {
  TKow01Values values;
  // The hidden edit's text is read as hex; only its high nibble reaches the record.
  values.Opt = GetParam().opt;
  values.Options = GetParam().options;
  // Bit i of the low nibble is option i: checks {true, false, true, false} give 0x5, and "A5"
  // supplies 0xA0. "1F0" gives 0xF0 from its low byte, and text that is no number supplies 0.
  EXPECT_EQ(static_cast<quint8>(EncodeKow01(values)[29]), GetParam().byte29);
}

INSTANTIATE_TEST_SUITE_P(
    Byte29, KowOptions,
    ::testing::Values(OptionCase{"A5", {true, false, true, false}, 0xA5},
                      OptionCase{"A5", {false, false, true, false}, 0xA4},  // one option unchecked
                      OptionCase{"A5", {false, true, false, true}, 0xAA},   // the edit's low bits do not count
                      OptionCase{"f0", {false, false, false, false}, 0xF0},
                      OptionCase{"1F0", {true, false, false, false}, 0xF1},
                      OptionCase{"zz", {true, true, true, true}, 0x0F},     // no number: 0
                      OptionCase{"", {false, false, false, false}, 0x00}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.opt)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return "i" + std::to_string(info.index) + "_" + name;
    });

TEST(Kow01Record, Byte29IsShownWholeInTheHiddenEditAndBitByBit) {
  // Twenty-nine zero bytes put 0xA5 at index 29, the last byte of the record.
  const TKow01Values values = DecodeKow01(QByteArray(29, '\0') + char(0xA5));
  EXPECT_EQ(values.Opt, "A5");
  EXPECT_EQ(values.Options, (std::array<bool, 4>{true, false, true, false}));
  // Always two uppercase digits, so 0x0B shows as "0B" rather than "B".
  EXPECT_EQ(DecodeKow01(QByteArray(29, '\0') + char(0x0B)).Opt, "0B");
}

struct BusCase {
  const char* text;
  int byte28;
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class KowBus : public ::testing::TestWithParam<BusCase> {};

TEST_P(KowBus, BusTextToByte28) {
  TKow01Values values;
  values.Bus = GetParam().text;
  // The bus text is read as a trimmed decimal; anything outside 0-255 or not decimal, such as
  // "256", "-1", "abc" or "0x5", writes 0.
  EXPECT_EQ(static_cast<quint8>(EncodeKow01(values)[28]), GetParam().byte28);
}

INSTANTIATE_TEST_SUITE_P(Byte28, KowBus,
                         ::testing::Values(BusCase{"0", 0}, BusCase{"5", 5}, BusCase{"7", 7}, BusCase{" 3 ", 3},
                                           BusCase{"255", 255}, BusCase{"256", 0}, BusCase{"300", 0},
                                           BusCase{"-1", 0}, BusCase{"", 0}, BusCase{"abc", 0},
                                           BusCase{"0x5", 0}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.text)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return "i" + std::to_string(info.index) + "_" + name;
    });

TEST(Kow01Record, ByteTwentyEightIsShownInDecimal) {
  QByteArray data(kKow01RecordLen, '\0');
  // 200 is above the signed char range, so this checks that the byte is read unsigned and not
  // shown as -56.
  data[28] = char(200);
  EXPECT_EQ(DecodeKow01(data).Bus, "200");
}

TEST(Kow01Record, ShortNodeReadsMissingBytesAsZero) {
  // Three bytes: pair 0 whole, pair 1 only its first byte.
  const TKow01Values values = DecodeKow01(Bytes("87 35 45"));
  // Pair 0 has both its bytes, so it decodes exactly as in the full-record case.
  EXPECT_EQ(values.Pins[0], (TKow01Pin{2, 7, 1, true, 3}));
  // Pair 1 has only 0x45: door 1 from bits 7-6 and floor 5 from bits 5-0, with a zero second byte
  // giving the other fields.
  EXPECT_EQ(values.Pins[1], (TKow01Pin{1, 5, 0, false, 0}));
  // Missing bus and option bytes show as "0" and "00", the same texts a zero byte gives.
  EXPECT_EQ(values.Bus, "0");
  EXPECT_EQ(values.Opt, "00");
  const QByteArray record = EncodeKow01(values);
  // Encoding always yields the full record, zero-padded past the bytes the node had.
  EXPECT_EQ(record.size(), kKow01RecordLen);
  EXPECT_EQ(Hex(record.left(4)), "87 35 45 00");
  EXPECT_EQ(record.mid(4), QByteArray(kKow01RecordLen - 4, '\0'));
}

TEST(Kow01Record, NoDataShowsTheClearedPage) {
  EXPECT_EQ(DecodeKow01({}), TKow01Values{});
  EXPECT_EQ(EncodeKow01(DecodeKow01({})), QByteArray(kKow01RecordLen, '\0'));
}

TEST(Kow01Record, BytesPastTheRecordAreNotRead) {
  // Bytes past kKow01RecordLen are 0xFF, so any read beyond the record would spoil the default
  // values.
  QByteArray data(40, char(0xFF));
  data.replace(0, kKow01RecordLen, QByteArray(kKow01RecordLen, '\0'));
  EXPECT_EQ(DecodeKow01(data), TKow01Values{});
}

// --- The page ---------------------------------------------------------------------------------

class KowPage : public ::testing::Test {
 protected:
  // Members initialise in declaration order, and window is declared before these pointers, so
  // &window is valid here; the window then owns page, panel and outside and deletes them.
  KowPage() : page(new QWidget(&window)), panel(new TKowPanel(page)), outside(new QLineEdit(&window)) {
    // The outside edit gives focus somewhere off the panel to go, which the focus-out tests rely
    // on.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(outside);
  }
  template <typename T>
  T* Find(const QString& name) {
    // Searches the whole window by object name; a miss records a failure but returns null, so
    // callers ASSERT before using it.
    T* found = window.findChild<T*>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  bool Activate() {
    window.show();
    window.activateWindow();
    // Focus changes and focus-out events need an active window, so tests that move focus assert
    // this first.
    return QTest::qWaitForWindowActive(&window);
  }

  QWidget window;
  QWidget* page;
  TKowPanel* panel;
  QLineEdit* outside;
};

TEST_F(KowPage, ControlsCarryTheirNamesAndItemsInPinOrder) {
  EXPECT_EQ(panel->objectName(), "pnl_KOW");
  EXPECT_TRUE(page->isAncestorOf(panel));
  for (int k = 0; k < kKow01PinCount; ++k) {
    // Object names carry the pin number from kKow01Pins, not the pair index; the fill test treats
    // pair 2 as pin 9.
    const QString pin = QString::number(kKow01Pins[k]);
    auto* door = Find<QComboBox>("cbDoor_kow_pin" + pin);
    ASSERT_TRUE(door);
    // The panel's arrays are indexed by pair order, the same order as the record's pairs.
    EXPECT_EQ(door, panel->cbDoor[k]);
    QStringList items;
    for (int i = 0; i < door->count(); ++i) items << door->itemText(i);
    EXPECT_EQ(items, QStringList({"Tür A", "Tür B", "Tür C", "Tür ??"}));
    auto* floor = Find<QSpinBox>("udEtage_kow_pin" + pin);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->minimum(), 0);
    EXPECT_EQ(floor->maximum(), 63);
    auto* floorEdit = Find<QLineEdit>("edEtage_kow_pin" + pin);
    ASSERT_TRUE(floorEdit);
    // The read-only edit mirrors the spin box; the fill test expects both to show 7.
    EXPECT_TRUE(floorEdit->isReadOnly());
    auto* direction = Find<QComboBox>("cbRichtung_kow_pin" + pin);
    ASSERT_TRUE(direction);
    EXPECT_EQ(direction->itemText(0), "Abwärts");
    EXPECT_EQ(direction->itemText(1), "Aufwärts");
    auto* disabled = Find<QCheckBox>("cbBehindert_kow_pin" + pin);
    ASSERT_TRUE(disabled);
    EXPECT_EQ(disabled->text(), "Behindert :");
    auto* selective = Find<QComboBox>("cbSelectiv_kow_pin" + pin);
    ASSERT_TRUE(selective);
    // Nine items: "nicht sel." at 0, then one per letter, so the item index equals the Selective
    // value.
    ASSERT_EQ(selective->count(), 9);
    EXPECT_EQ(selective->itemText(0), "nicht sel.");
    EXPECT_EQ(selective->itemText(3), "QPX-C");
    EXPECT_EQ(selective->itemText(8), "QPX-H");
  }
  auto* options = Find<QListWidget>("clbOptions");
  ASSERT_TRUE(options);
  QStringList items;
  for (int i = 0; i < options->count(); ++i) items << options->item(i)->text();
  EXPECT_EQ(items, QStringList({"Kein Einfahrts-Blinken", "Lampenmodus", "Nur Quittierungen, keine Rufgabe",
                                "Besetzanzeige durch alle Quittungen gleichzeitig"}));
  auto* opt = Find<QLineEdit>("ed_kow_opt");
  ASSERT_TRUE(opt);
  // The hidden edit holds byte 29 whole; only its high nibble has no visible control.
  EXPECT_TRUE(opt->isHidden());
  ASSERT_TRUE(Find<QLineEdit>("ed_kow_bus"));
  auto* reset = Find<QPushButton>("Button1");
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->text(), "Alles auf Standardwerte");
}

TEST(KowPageLanguage, EnglishTextsComeFromTheLanguageLibrary) {
  QTranslator english;
  // TELVAR_PROGRAM_DIR is pasted before the file name as string-literal concatenation.
  ASSERT_TRUE(english.load(TELVAR_PROGRAM_DIR "telvarcenter.eng"));
  // Installed only while the panel is constructed; the texts checked afterwards stay English, so
  // they are set at construction and not re-translated later.
  QCoreApplication::installTranslator(&english);
  QWidget page;
  TKowPanel panel(&page);
  QCoreApplication::removeTranslator(&english);
  EXPECT_EQ(panel.Button1->text(), "Everything to standard values");
  EXPECT_EQ(panel.cbDoor[0]->itemText(3), "Door ??");
  EXPECT_EQ(panel.cbSelectiv[0]->itemText(1), "QPX-A");
}

TEST_F(KowPage, FillShowsThePairAndBuildGivesTheRecordBack) {
  QByteArray data(kKow01RecordLen, '\0');
  // Bytes 4-5 are pair 2, which the page shows under pin 9.
  data[4] = char(0x87);  // pair 2: pin 9
  data[5] = char(0x35);
  data[28] = 3;
  data[29] = char(0xA5);
  panel->FillKowPanel(data);
  EXPECT_EQ(Find<QComboBox>("cbDoor_kow_pin9")->currentText(), "Tür C");
  EXPECT_EQ(Find<QSpinBox>("udEtage_kow_pin9")->value(), 7);
  EXPECT_EQ(Find<QLineEdit>("edEtage_kow_pin9")->text(), "7");
  EXPECT_EQ(Find<QComboBox>("cbRichtung_kow_pin9")->currentText(), "Aufwärts");
  EXPECT_TRUE(Find<QCheckBox>("cbBehindert_kow_pin9")->isChecked());
  EXPECT_EQ(Find<QComboBox>("cbSelectiv_kow_pin9")->currentText(), "QPX-C");
  EXPECT_EQ(panel->ed_kow_bus->text(), "3");
  EXPECT_EQ(panel->ed_kow_opt->text(), "A5");
  EXPECT_EQ(panel->clbOptions->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(panel->clbOptions->item(1)->checkState(), Qt::Unchecked);
  // BuildKowData gives unspaced hex of the whole record, so it must equal the unspaced hex of the
  // input.
  EXPECT_EQ(panel->BuildKowData(), StringToHex(data));

  // A node of another KOW01 module with no data: nothing of this one stays.
  panel->FillKowPanel({});
  // Sixty hex zeros are thirty zero bytes: an empty fill resets every control, including the
  // hidden option edit.
  EXPECT_EQ(panel->BuildKowData(), QString(60, '0'));
}

TEST_F(KowPage, StandardValuesClearEverythingIncludingTheHiddenOptionBits) {
  // Every byte 0xFF first, so any control the reset skipped would leave nonzero bits behind.
  panel->FillKowPanel(QByteArray(kKow01RecordLen, char(0xFF)));
  QSignalSpy apply(panel, &TKowPanel::ApplyRequested);
  panel->Button1->click();
  // The reset only changes the controls; the node is written at the next apply, not by the button.
  EXPECT_EQ(apply.count(), 0);  // the node changes at the next apply
  EXPECT_EQ(panel->ed_kow_opt->text(), "00");
  EXPECT_EQ(panel->ed_kow_bus->text(), "0");
  EXPECT_EQ(panel->BuildKowData(), QString(60, '0'));
}

TEST_F(KowPage, BusTypedReachesTheRecordAtTheNextBuildOnly) {
  QSignalSpy apply(panel, &TKowPanel::ApplyRequested);
  ASSERT_TRUE(Activate());
  panel->ed_kow_bus->setFocus();
  panel->ed_kow_bus->selectAll();
  // selectAll makes the typed "5" replace the current text instead of adding to it.
  QTest::keyClicks(panel->ed_kow_bus, "5");
  outside->setFocus();
  EXPECT_EQ(apply.count(), 0);
  // Hex characters 56-57 are record byte 28, the bus byte.
  EXPECT_EQ(panel->BuildKowData().mid(56, 2), "05");
  // Only numbers that fit the byte can be typed.
  panel->ed_kow_bus->setFocus();
  panel->ed_kow_bus->selectAll();
  // The edit rejects the letter and any number above a byte, so neither the raw input nor "999"
  // may remain.
  QTest::keyClicks(panel->ed_kow_bus, "x999");
  EXPECT_NE(panel->ed_kow_bus->text(), "999");
  EXPECT_NE(panel->ed_kow_bus->text(), "x999");
}

TEST_F(KowPage, LeavingAnyPinControlAsksForAnApply) {
  QSignalSpy apply(panel, &TKowPanel::ApplyRequested);
  ASSERT_TRUE(Activate());
  int expected = 0;
  for (int k = 0; k < kKow01PinCount; ++k) {
    for (QWidget* control : {static_cast<QWidget*>(panel->cbDoor[k]), static_cast<QWidget*>(panel->udEtage[k]),
                             static_cast<QWidget*>(panel->cbRichtung[k]), static_cast<QWidget*>(panel->cbBehindert[k]),
                             static_cast<QWidget*>(panel->cbSelectiv[k])}) {
      control->setFocus();
      // Focus can land on a child of the control, such as the spin box's inner editor, so being an
      // ancestor of the focus widget also counts.
      ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget())) << control->objectName().toStdString();
      EXPECT_EQ(apply.count(), expected) << control->objectName().toStdString();
      outside->setFocus();
      // Each pin control asks for exactly one apply when focus leaves the panel, not when it
      // arrives.
      EXPECT_EQ(apply.count(), ++expected) << control->objectName().toStdString();
    }
  }
  // Moving between the bus edit and the option list asks for nothing.
  panel->ed_kow_bus->setFocus();
  panel->clbOptions->setFocus();
  outside->setFocus();
  EXPECT_EQ(apply.count(), expected);
}

TEST_F(KowPage, TheComboBoxPopUpIsNoExit) {
  QSignalSpy apply(panel, &TKowPanel::ApplyRequested);
  ASSERT_TRUE(Activate());
  QComboBox* door = panel->cbDoor[3];
  door->setFocus();
  // Opening the popup moves focus into it; closing it returns to the combo box, which must not
  // count as leaving.
  door->showPopup();
  door->hidePopup();
  EXPECT_EQ(apply.count(), 0);
  outside->setFocus();
  EXPECT_EQ(apply.count(), 1);
}

TEST_F(KowPage, ChoosingNotSelectiveThenLeavingGivesTheClearedCall) {
  // Pair 0 is 0x00 0x35, selective letter 3 with direction and disabled set.
  panel->FillKowPanel(Bytes("00 35"));
  QSignalSpy apply(panel, &TKowPanel::ApplyRequested);
  ASSERT_TRUE(Activate());
  QComboBox* selective = panel->cbSelectiv[0];
  selective->setFocus();
  selective->setCurrentIndex(0);
  outside->setFocus();
  EXPECT_EQ(apply.count(), 1);
  // Choosing "nicht sel." clears bits 3-0, so 0x35 becomes 0x30 while the other bits stay.
  EXPECT_EQ(panel->BuildKowData().left(4), "0030");
}
}  // namespace
