// The PYR24 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user clicks check boxes, buttons and combo items and types into the
// hex panel, and the reports are read from OnHexData. The bus file lies in a folder of the test's
// own, which the host names as its program folder.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <memory>
#include <vector>

#include "EditorDataFiles.h"
#include "HostFolder.h"
#include "StuckFifo.h"
#include "TestHost.h"
#include "FrameHostTest.h"
#include "UserInput.h"

namespace {
constexpr int kRecordLength = 26;
const char* const kBusFile = "progfiles/tempPyr24Bus.txt";

// A 26-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  return RecordHex(kRecordLength, bytes, tail);
}
const QString kGuw = QStringLiteral("3F00000001000800080108020803080408050A000C0009000B00");
const QString kKob = QStringLiteral("00000000000001080100020004010400000007000508111F06FF");
// The GUW default with byte 0 changed.
QString Guw(int floor) { return QStringLiteral("%1").arg(floor, 2, 16, QLatin1Char('0')).toUpper() + kGuw.mid(2); }

// Records every message box that comes up and closes it with its first button, as a user does.
class TMessageBoxes : public QObject {
 public:
  TMessageBoxes() { qApp->installEventFilter(this); }
  ~TMessageBoxes() override { qApp->removeEventFilter(this); }
  QStringList Texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        Texts << box->text();
        QMetaObject::invokeMethod(
            box, [box = QPointer<QMessageBox>(box)] {
              if (box && !box->buttons().isEmpty()) box->buttons().first()->click();
            },
            Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

class FramePYR24Host : public TFrameHostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir.path("progfiles")));
    ASSERT_TRUE(StageEditorDataFiles(dir.path()));
    qApp->setProperty(kHostProgramFolderProperty, dir.path());
    // Clicks that follow each other at once are single clicks.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    ASSERT_NO_FATAL_FAILURE(Start("PYR24", "FramePYR24"));
  }
  void TearDown() override {
    host.reset();
    qApp->setProperty(kHostProgramFolderProperty, QVariant());
  }

  // The caption label standing above a run-time control.
  QString CaptionOf(const char* name) const {
    const QWidget* control = Find(name);
    if (!control) return {};
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (label->x() == control->x() && label->y() == control->y() - 15) return label->text();
    return {};
  }
  QByteArray BusFile() const { return dir.exists(kBusFile) ? dir.read(kBusFile) : QByteArray("(none)"); }

  TempDir dir;
  TMessageBoxes messages;
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class FramePYR24Edits : public FramePYR24Host, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(FramePYR24Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Run(GetParam()));
  EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
}

// Slot 0 is bytes 6 and 7, slot 6 bytes 18 and 19, slot 7 bytes 20 and 21.
const TEditCase kEditCases[] = {
    // Loads
    {"GuwDefault", kGuw, {}, kGuw, 1},
    {"AllZero", Rec({}), {}, Rec({}), 1},
    {"NormalisedOnLoad", Rec({{0, 0x40}, {1, 0x33}, {3, 0x9A}, {6, 0x34}, {18, 0x01}, {19, 0x08}}), {},
     Rec({{1, 0x30}, {6, 0x14}}), 1},
    // The presets
    {"GuwButton", kGuw, {Click("btnGuwFefault")}, kGuw, 2},
    {"KobButton", kGuw, {Click("btnKobDefault")}, kKob, 2},
    {"KobButtonOnTheKobPreset", kKob, {Click("btnKobDefault")}, kKob, 1},
    {"AllPortsToNoFunction", kGuw, {Click("btnSetOnNull")}, Rec({}), 2},
    {"PresetsKeepTheTail", Rec({}, "ABCD"), {Click("btnKobDefault"), Click("btnGuwFefault")},
     kGuw + QStringLiteral("ABCD"), 3},
    // Base values
    {"FloorUp", Rec({}), {KeyUp("udEtageNr")}, Rec({{0, 0x01}}), 2},
    {"DoorC", Rec({}), {Toggle("clbDoor", 2)}, Rec({{1, 0x02}}), 2},
    {"TheCheckedDoorStaysChecked", Rec({{1, 0x01}}), {Toggle("clbDoor", 1)}, Rec({{1, 0x01}}), 1},
    {"DoorByItsText", Rec({}), {Space("clbDoor", 1)}, Rec({{1, 0x01}}), 2},
    {"Flags", Rec({}), {Click("CheckBox1"), Click("CheckBox2")}, Rec({{1, 0x30}}), 3},
    {"LeftAndRightLetters", Rec({}), {Toggle("clbQpx", 7), Toggle("clbQpx2", 2)}, Rec({{3, 0x27}}), 3},
    {"LocationAndLamp", Rec({}), {Toggle("clbLocation", 1), Toggle("clbConfirmation", 1)}, Rec({{4, 0x03}}), 3},
    // Choosing a function builds its panel with every value at 0.
    {"ChooseLandingCall", Rec({}), {Choose("cb0", 1)}, Rec({{6, 0x01}}), 2},
    {"ChooseTavPort", Rec({}), {Choose("cb0", 16)}, Rec({{6, 0x10}, {7, 0x3E}}), 2},
    {"ChooseProgrammableOutput", Rec({}), {Choose("cb0", 17)}, Rec({{6, 0x11}}), 2},
    {"ChooseBankCall", Rec({}), {Choose("cb0", 20)}, Rec({{6, 0x14}}), 2},
    {"ChooseFunction8", Rec({}), {Choose("cb9", 31)}, Rec({{24, 0x1F}}), 2},
    {"ChoosingAgainResetsTheFields", Rec({{6, 0x08}, {7, 0x85}}), {Choose("cb0", 8)}, Rec({{6, 0x08}}), 2},
    {"InputPinPrioIsTheLastItem", Rec({}), {Choose("cb6", 11)}, Rec({{18, 0x06}}), 2},
    {"InputPinFireService", Rec({}), {Choose("cb6", 7)}, Rec({{18, 0x0E}}), 2},
    {"InputPinSoftSwitch", Rec({}), {Choose("cb7", 9)}, Rec({{20, 0x12}}), 2},
    {"InputPinToNoFunction", Rec({{20, 0x07}, {21, 0x01}}), {Choose("cb7", 0)}, Rec({}), 2},
    // The run-time controls.
    {"LandingCallFields", Rec({{6, 0x01}}), {Toggle("Input_00_1", 5), Toggle("Input_03_1", 1), Toggle("Input_04_1", 1)},
     Rec({{6, 0x01}, {7, 0x2D}}), 4},
    {"LandingCallOptionsBySpace", Rec({{6, 0x01}}), {Space("Input_04_1", 0), Space("Input_04_1", 1)},
     Rec({{6, 0x01}, {7, 0x30}}), 3},
    {"LandingReleaseBus7", Rec({{6, 0x02}}), {Toggle("Input_00_1", 7)}, Rec({{6, 0x02}, {7, 0x07}}), 2},
    {"ForwardArrowAb", Rec({{6, 0x04}, {7, 0x01}}), {Toggle("Input_00_1", 0)}, Rec({{6, 0x04}}), 2},
    {"PrioOptionsAndLetters", Rec({{6, 0x06}}), {Toggle("Input_05_0", 2), Toggle("Input_00_1", 7), Toggle("Input_00_1", 0)},
     Rec({{6, 0x86}, {7, 0x81}}), 4},
    {"PrioOnAnInputPin", Rec({{18, 0x06}}), {Toggle("Input_65_0", 0)}, Rec({{18, 0x26}}), 2},
    {"LiftOffSelektiv", Rec({{6, 0x07}}), {Toggle("Input_00_1", 0)}, Rec({{6, 0x07}, {7, 0x01}}), 2},
    {"CarCallFloorAndDoor", Rec({{6, 0x08}, {7, 0x05}}), {KeyUp("Input_UpDwn_00_1"), Toggle("Input_06_1", 2)},
     Rec({{6, 0x08}, {7, 0x86}}), 3},
    {"DoorOpenB", Rec({{6, 0x0A}}), {Toggle("Input_00_1", 1)}, Rec({{6, 0x0A}, {7, 0x01}}), 2},
    {"FireServiceInverted", Rec({{6, 0x0E}}), {Toggle("Input_00_1", 0)}, Rec({{6, 0x0E}, {7, 0x08}}), 2},
    {"TavPort65", Rec({{6, 0x10}, {7, 0x3E}}), {Toggle("Input_00_1", 3)}, Rec({{6, 0x10}, {7, 0x41}}), 2},
    {"ProgrammableOutput31", Rec({{6, 0x11}}), {Choose("Input_Cb_00_1", 31)}, Rec({{6, 0x11}, {7, 0x1F}}), 2},
    {"OutputBeyondTheListKeptUntilChosen", Rec({{6, 0x11}, {7, 0x50}, {8, 0x11}, {9, 0x50}}),
     {Choose("Input_Cb_10_1", 2)}, Rec({{6, 0x11}, {7, 0x50}, {8, 0x11}, {9, 0x02}}), 2},
    {"SoftSwitchFields", Rec({{6, 0x12}}), {Toggle("Input_06_1", 1), Choose("Input_Cb_00_1", 25)},
     Rec({{6, 0x12}, {7, 0x99}}), 3},
    {"SoftSwitchBeyondTheListKeepsItsBits", Rec({{6, 0x12}, {7, 0x3F}}), {Toggle("Input_06_1", 0)},
     Rec({{6, 0x12}, {7, 0x7F}}), 2},
    {"AttikaFloor", Rec({{6, 0x13}, {7, 0x45}}), {KeyUp("Input_UpDwn_00_1")}, Rec({{6, 0x13}, {7, 0x46}}), 2},
    {"BankCallFields", Rec({{6, 0x14}}),
     {Toggle("Input_00_1", 3), Toggle("Input_07_1", 1), KeyUp("Input_UpDwn_03_1"), Toggle("Input_06_0", 1)},
     Rec({{6, 0x94}, {7, 0x8B}}), 5},
    // EN81-76: "Brandfall Phase 1" cannot stay checked beside "EN81-76 Rettung"; the click is
    // reported, then the rule's change.
    {"RescueUnchecksPhase1", Rec({{6, 0x05}, {7, 0x88}}), {Toggle("Input_00_1", 4)}, Rec({{6, 0x05}, {7, 0x18}}), 3},
    {"Phase1BesideRescue", Rec({{6, 0x05}, {7, 0x18}}), {Toggle("Input_00_1", 5)}, Rec({{6, 0x05}, {7, 0x18}}), 3},
    {"RescueOnItsOwn", Rec({{6, 0x05}}), {Toggle("Input_00_1", 4)}, Rec({{6, 0x05}, {7, 0x10}}), 2},
    {"RescueOffFreesPhase1", Rec({{6, 0x05}, {7, 0x10}}), {Toggle("Input_00_1", 4), Toggle("Input_00_1", 5)},
     Rec({{6, 0x05}, {7, 0x80}}), 3},
    {"RescueOnAnInputPin", Rec({{20, 0x05}, {21, 0x80}}), {Toggle("Input_70_1", 4)}, Rec({{20, 0x05}, {21, 0x10}}), 3},
    // The hex panel.
    {"HexPanelFirstField", kGuw, {ReplaceAndEnter("Edit1", "01 00 00 00 01 00")}, Guw(1), 2},
    // Slot 7 gets code 17, which is no input function: written 0x00 0x00.
    {"HexPanelSecondField", Rec({}), {ReplaceAndEnter("Edit3", "0100020004010400000007000508111F06FF0000")},
     Rec({{6, 0x01}, {8, 0x02}, {10, 0x04}, {11, 0x01}, {12, 0x04}, {16, 0x07}, {18, 0x05}, {19, 0x08}, {22, 0x06},
          {23, 0xFF}}),
     2},
    {"HexPanelNormalises", Rec({}), {ReplaceAndEnter("Edit1", "40 33 FF 9A FF FF")}, Rec({{1, 0x30}, {4, 0x03}}), 2},
    {"HexPanelKeepsTheTail", Rec({}, "EE"), {ReplaceAndEnter("Edit1", "05 00 00 00 00 00")}, Rec({{0, 0x05}}, "EE"), 2},
    {"HexPanelButton", Rec({}),
     {Replace("Edit1", "02 00 00 00 00 00"), Replace("Edit3", "0B02000000000000000000000000000000000000"), Click("Button1")},
     Rec({{0, 0x02}, {6, 0x0B}, {7, 0x02}}), 2},
    // A language switch gives the pin combos no chosen item: the next edit writes every pin
    // as 0x00 0x00 (the host sets the language before it loads data).
    {"LanguageThenEdit", kGuw, {Language(1), Click("CheckBox1")}, Rec({{0, 0x3F}, {1, 0x10}, {4, 0x01}}), 2},
    {"OtherLanguageChangesNothing", kGuw, {Language(7), Click("CheckBox1")}, QStringLiteral("3F10") + kGuw.mid(4), 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, FramePYR24Edits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Contract, FramePYR24Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Rec({{6, 0x05}, {7, 0x9F}}), .Short = "05",
                                                                 .Zero = Rec({}), .Default = kGuw, .Tail = "ABCD"})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(FramePYR24Host, GuwDefaultShowsItsValues) {
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Find<QSpinBox>("udEtageNr")->value(), 63);
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("63"));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"A"}));
  EXPECT_EQ(Checked("clbLocation"), QStringList({"Fahrkorb"}));
  EXPECT_EQ(Checked("clbConfirmation"), QStringList({"LED"}));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_EQ(Checked("clbQpx2"), QStringList({"A"}));
  EXPECT_EQ(Find<QComboBox>("cb5")->currentText(), QStringLiteral("GUW Innen-Drücker"));
  EXPECT_EQ(Find<QLineEdit>("Input_Edit_50_1")->text(), QStringLiteral("5"));
  EXPECT_EQ(Find<QComboBox>("cb6")->currentText(), QStringLiteral("GUW Tür-Auf Taste"));
  EXPECT_EQ(Find<QComboBox>("cb7")->currentText(), QStringLiteral("GUW Innen-Prio"));
  EXPECT_EQ(Find<QComboBox>("cb8")->currentText(), QStringLiteral("GUW Innen-Freigabe"));
  EXPECT_EQ(Find<QComboBox>("cb9")->currentText(), QStringLiteral("GUW Tür-Zu Taste"));
  // The hex panel in the lift control's numbering.
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QStringLiteral("3F 00 00 00 01 00"));
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), QStringLiteral("?? ?? ?? ?? ?? ??"));
  EXPECT_EQ(Find<QLineEdit>("Edit3")->text(), QStringLiteral("08 00 08 01 08 02 08 03 08 04 08 05 0A 00 0C 00 09 00 0B 00"));
  EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), QStringLiteral("?? ?? ?? ?? ?? ?? ?? ?? ??"));
  EXPECT_FALSE(Find("Edit2")->isEnabled());
  EXPECT_FALSE(Find("Edit4")->isEnabled());
}

TEST_F(FramePYR24Host, ChoosingAFunctionBuildsItsPanel) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  Do(Choose("cb0", 1));
  EXPECT_EQ(Checked("Input_00_1"), QStringList({"0"}));
  EXPECT_EQ(Checked("Input_03_1"), QStringList({"Ab"}));
  EXPECT_TRUE(Checked("Input_04_1").isEmpty());
  EXPECT_EQ(Items("Input_04_1"), QStringList({"Selektiv", "Behindert"}));
  EXPECT_EQ(CaptionOf("Input_00_1"), QStringLiteral("Bus:"));
  EXPECT_EQ(CaptionOf("Input_03_1"), QStringLiteral("Ab/Auf:"));
  EXPECT_EQ(CaptionOf("Input_04_1"), QStringLiteral("Parameter:"));

  Do(Choose("cb0", 16));
  EXPECT_EQ(Checked("Input_00_1"), QStringList({"62"}));
  EXPECT_EQ(CaptionOf("Input_00_1"), QStringLiteral("TAV: "));
  const auto* note = Find("pnl0")->findChild<QPlainTextEdit*>();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isReadOnly());
  EXPECT_TRUE(note->toPlainText().startsWith(QStringLiteral("Verwendung:")));
  EXPECT_EQ(note->palette().color(QPalette::Text), QColor(Qt::red));

  Do(Choose("cb0", 20));
  EXPECT_EQ(Find<QLineEdit>("Input_Edit_03_1")->text(), QStringLiteral("0"));
  EXPECT_EQ(Find<QSpinBox>("Input_UpDwn_03_1")->maximum(), 15);
  EXPECT_EQ(CaptionOf("Input_UpDwn_03_1"), QStringLiteral("NutzerGr.:"));
  EXPECT_EQ(Checked("Input_07_1"), QStringList({"Ab"}));
  EXPECT_EQ(Find("Input_00_1")->parentWidget()->objectName(), QStringLiteral("pnl0"));

  Do(Choose("cb0", 17));
  EXPECT_EQ(Find<QComboBox>("Input_Cb_00_1")->count(), 67);
  EXPECT_EQ(Find<QComboBox>("Input_Cb_00_1")->currentIndex(), 0);

  for (const int code : {0, 9, 23}) {
    Do(Choose("cb0", code));
    EXPECT_TRUE(Find("pnl0")->findChildren<QWidget*>().isEmpty()) << code;
  }
}

// Every layout fits its panel, and no control covers another, with the font in use.
TEST_F(FramePYR24Host, EveryLayoutFitsItsPanel) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  QWidget* panel = Find("pnl0");
  for (int code = 0; code < 32; ++code) {
    Do(Choose("cb0", code));
    const auto children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : children) {
      const QRect ra = a->geometry();
      EXPECT_TRUE(panel->rect().contains(ra)) << "code " << code << " " << a->metaObject()->className();
      for (const QWidget* b : children) {
        if (a != b) {
          EXPECT_FALSE(ra.intersects(b->geometry())) << "code " << code;
        }
      }
    }
    for (const auto* list : panel->findChildren<QListWidget*>()) {
      // Every item shows in full; no scroll bar hides one.
      for (int i = 0; i < list->count(); ++i) {
        const QRect rect = list->visualItemRect(list->item(i));
        EXPECT_TRUE(list->viewport()->rect().contains(rect)) << "code " << code << " item " << i;
        EXPECT_LE(list->sizeHintForIndex(list->model()->index(i, 0)).width(), rect.width()) << "code " << code << " item " << i;
      }
    }
  }
}

// The pin combos show every function name of both languages in full, and the five pin columns
// fit beside each other in the editor area of a 1024-pixel-wide screen without a horizontal
// scroll bar.
TEST_F(FramePYR24Host, FunctionNamesShowInFullAndThePinsFitASmallScreen) {
  for (const int language : {0, 1}) {
    Do(Language(language));
    for (int slot = 0; slot < 10; ++slot) {
      auto* combo = Find<QComboBox>(QStringLiteral("cb%1").arg(slot));
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(CutOffItems(combo), QStringList()) << "cb" << slot;
    }
  }
  auto* box = Find<QScrollArea>("ScrollBox1");
  ASSERT_NE(box, nullptr);
  // The program's editor area is the screen's width less the frames of its tab pages.
  constexpr int kEditorAreaWidth = 1020;
  EXPECT_LE(box->widget()->minimumSizeHint().width() + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
            kEditorAreaWidth);
}

TEST_F(FramePYR24Host, PickUpDoorAndFloor) {
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x13}, {7, 0x45}})), S_OK);
  EXPECT_EQ(CaptionOf("Input_06_1"), QStringLiteral("Abhol-Tür:"));
  EXPECT_EQ(Checked("Input_06_1"), QStringList({"B"}));
  EXPECT_EQ(CaptionOf("Input_UpDwn_00_1"), QStringLiteral("Abhol-Etage:"));
  EXPECT_EQ(Find<QLineEdit>("Input_Edit_00_1")->text(), QStringLiteral("5"));
}

TEST_F(FramePYR24Host, RescueAndPhase1BothShowAfterALoad) {
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x05}, {7, 0x90}})), S_OK);
  EXPECT_EQ(Checked("Input_00_1"), QStringList({"EN81-76 Rettung", "Brandfall Phase 1"}));
  EXPECT_EQ(Last(), Rec({{6, 0x05}, {7, 0x90}}));
}

TEST_F(FramePYR24Host, InputPins) {
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x06}, {20, 0x01}, {21, 0x08}})), S_OK);
  EXPECT_EQ(Find<QComboBox>("cb6")->count(), 12);
  EXPECT_EQ(Find<QComboBox>("cb6")->currentIndex(), 11);
  EXPECT_EQ(Find<QComboBox>("cb7")->currentText(), QStringLiteral("Keine Funktion"));
  EXPECT_TRUE(Find("pnl7")->findChildren<QWidget*>().isEmpty());
  EXPECT_EQ(Last(), Rec({{18, 0x06}}));
  // "GUW Feuerwehr" shows its one-item list captioned "Feuerwehr", in both languages.
  Do(Choose("cb6", 7));
  EXPECT_EQ(CaptionOf("Input_60_1"), QStringLiteral("Feuerwehr"));
  EXPECT_EQ(Items("Input_60_1"), QStringList({"Invertierter Eingang"}));
  Do(Language(1));
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x0E}})), S_OK);
  EXPECT_EQ(CaptionOf("Input_60_1"), QStringLiteral("Feuerwehr"));
  EXPECT_EQ(Items("Input_60_1"), QStringList({"Inverted Input"}));
}

// ---------------------------------------------------------------------------------------------
// Languages: each is built once
TEST_F(FramePYR24Host, EnglishAfterGermanAndNotBackAgain) {
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QComboBox>("cb0")->count(), 32);
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(8), QStringLiteral("GUW Car-Call"));
  EXPECT_EQ(Find<QComboBox>("cb6")->count(), 12);
  EXPECT_EQ(Find<QComboBox>("cb6")->itemText(11), QStringLiteral("KOB Prio"));
  EXPECT_EQ(Find<QComboBox>("cb0")->currentIndex(), -1);
  EXPECT_EQ(Find<QLabel>("pyr_lblFloor")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("lblDoor")->text(), QStringLiteral("Door:"));
  EXPECT_EQ(Find<QLabel>("lblLocation")->text(), QStringLiteral("Location"));
  EXPECT_EQ(Find<QLabel>("lblConfirmation")->text(), QStringLiteral("Confirmation"));
  EXPECT_EQ(Find<QGroupBox>("gpBaseParam")->title(), QStringLiteral("Base Values"));
  EXPECT_EQ(Find<QPushButton>("btnSetOnNull")->text(), QStringLiteral("All ports -> \"No Function\""));
  // The form's texts stay.
  EXPECT_EQ(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Standard-Konfiguration"));
  EXPECT_EQ(Find<QCheckBox>("CheckBox1")->text(), QStringLiteral("Behinderten-GUW"));
  EXPECT_EQ(Find<QPushButton>("Button1")->text(), QStringLiteral("Werte übernehmen!"));
  // The panels are not rebuilt and nothing is reported.
  EXPECT_EQ(Find<QLineEdit>("Input_Edit_30_1")->text(), QStringLiteral("3"));
  EXPECT_EQ(host->HexEvents.size(), 1u);

  // German was built when the control was created: a switch back changes nothing.
  Do(Language(0));
  EXPECT_EQ(Find<QComboBox>("cb0")->count(), 32);
  EXPECT_EQ(Find<QComboBox>("cb0")->itemText(8), QStringLiteral("GUW Car-Call"));
  EXPECT_EQ(Find<QLabel>("pyr_lblFloor")->text(), QStringLiteral("Floor:"));

  ASSERT_EQ(host->InitializeData(Rec({{6, 0x01}})), S_OK);
  EXPECT_EQ(Find<QComboBox>("cb0")->currentText(), QStringLiteral("KOB Landing-Call"));
  EXPECT_EQ(Items("Input_03_1"), QStringList({"Down", "Up"}));
  EXPECT_EQ(CaptionOf("Input_03_1"), QStringLiteral("Down/Up:"));
}

// ---------------------------------------------------------------------------------------------
// The bus file: written on a click, read at every load.
TEST_F(FramePYR24Host, BusListRowsRead0123And4567) {
  const auto* bus = Find<QListWidget>("clbBus");
  ASSERT_NE(bus, nullptr);
  const QStringList items = Items("clbBus");
  const auto rectOf = [&](const char* text) { return bus->visualItemRect(bus->item(static_cast<int>(items.indexOf(text)))); };
  for (const char* row : {"0123", "4567"}) {
    for (int i = 0; i < 3; ++i) {
      const char a[2] = {row[i], 0};
      const char b[2] = {row[i + 1], 0};
      EXPECT_EQ(rectOf(a).top(), rectOf(b).top()) << a << b;
      EXPECT_LT(rectOf(a).left(), rectOf(b).left()) << a << b;
    }
  }
  EXPECT_LT(rectOf("0").top(), rectOf("4").top());
}

TEST_F(FramePYR24Host, AClickWritesTheItemIndexAndALoadReadsIt) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  const int item5 = static_cast<int>(Items("clbBus").indexOf("5"));
  ASSERT_EQ(item5, 3);
  Do(Space("clbBus", item5));
  EXPECT_EQ(BusFile(), QByteArray("3\r\n"));
  EXPECT_EQ(Checked("clbBus"), QStringList({"5"}));
  EXPECT_EQ(host->HexEvents.size(), 1u);  // the bus is no module data

  // Another instance of the editor (a later start of the program) reads it at its first load.
  host.reset();
  host = std::make_unique<TTestHost>();
  ASSERT_EQ(host->Activate(QStringLiteral("PYR24")), S_OK);
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  EXPECT_EQ(Checked("clbBus"), QStringList({"5"}));
  dir.write(kBusFile, "6\r\n");
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  EXPECT_EQ(Checked("clbBus"), QStringList({"3"}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST_F(FramePYR24Host, ABusCheckBoxClickKeepsExactlyThatItem) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  for (const int item : {7, 7, 2}) {
    ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbBus", item)));
    EXPECT_EQ(Checked("clbBus"), QStringList({Items("clbBus")[item]}));
    EXPECT_EQ(BusFile(), QByteArray::number(item) + "\r\n");
  }
}

TEST_F(FramePYR24Host, AMissingBusFileIsCreatedWith0) {
  ASSERT_FALSE(dir.exists(kBusFile));
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  EXPECT_EQ(BusFile(), QByteArray("0\r\n"));
  EXPECT_EQ(Checked("clbBus"), QStringList({"0"}));
  // The default data reads it too.
  dir.write(kBusFile, "7\r\n");
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Checked("clbBus"), QStringList({"7"}));
}

TEST_F(FramePYR24Host, AnIndexBeyondTheListChecksNothingWithoutAMessage) {
  dir.write(kBusFile, "9\r\n");
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Checked("clbBus").isEmpty());
  EXPECT_TRUE(messages.Texts.isEmpty());
  EXPECT_EQ(BusFile(), QByteArray("9\r\n"));
}

// A problem with the bus file is shown once the load has ended: the host's call returns first,
// with the data reported, and no message box runs inside it.
TEST_F(FramePYR24Host, AnUnreadableBusFileIsShownAfterTheLoad) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);  // creates the file with 0
  dir.write(kBusFile, "x\r\n");
  int shownDuringTheLoad = -1;
  host->OnHexData = [&](const QString&) { shownDuringTheLoad = static_cast<int>(messages.Texts.size()); };
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  EXPECT_EQ(shownDuringTheLoad, 0);
  EXPECT_TRUE(messages.Texts.isEmpty());
  EXPECT_EQ(Last(), kGuw);
  EXPECT_TRUE(Checked("clbBus").isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(messages.Texts,
            QStringList({QStringLiteral("Error INI-Data: Fehler beim Lesen der Bus-Datei!\n\n'x' ist kein gültiger Integerwert")}));

  // An empty file fails before the list is touched: the checks of the load before stay.
  dir.write(kBusFile, "2\r\n");
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  dir.write(kBusFile, "");
  messages.Texts.clear();
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);  // reads the file twice, shows one message
  QCoreApplication::processEvents();
  EXPECT_EQ(Checked("clbBus"), QStringList({"1"}));
  ASSERT_EQ(messages.Texts.size(), 1);
  EXPECT_TRUE(messages.Texts[0].startsWith(QStringLiteral("Error INI-Data: Fehler beim Lesen der Bus-Datei!\n\n")));
}

TEST_F(FramePYR24Host, AFailedWriteIsShown) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  ASSERT_TRUE(QDir(dir.path("progfiles")).removeRecursively());
  Do(Space("clbBus", 1));
  ASSERT_EQ(messages.Texts.size(), 1);
  EXPECT_TRUE(messages.Texts[0].contains(QStringLiteral("tempPyr24Bus.txt"))) << messages.Texts[0].toStdString();
  // A load in a folder without progfiles goes on without a message.
  messages.Texts.clear();
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.Texts.isEmpty());
  EXPECT_EQ(Checked("clbBus"), QStringList({"0"}));
}

// A bus file that is no regular file is read as one that cannot be read: the load goes on at once
// (no wait for a FIFO's writer, no endless read of a device) and the message follows it.
TEST_F(FramePYR24Host, ABusFileThatIsNoRegularFileIsShownWithoutWaiting) {
  const QString path = dir.path(kBusFile);
  for (const char* kind : {"fifo", "link to /dev/zero", "folder"}) {
    SCOPED_TRACE(kind);
    QFile::remove(path);
    QDir(path).removeRecursively();
    std::unique_ptr<TStuckFifo> fifo;
    if (kind == std::string("fifo")) fifo = std::make_unique<TStuckFifo>(path);
    else if (kind == std::string("folder")) ASSERT_TRUE(QDir().mkpath(path));
    else ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    messages.Texts.clear();
    ASSERT_EQ(host->InitializeData(kGuw), S_OK);
    EXPECT_EQ(Last(), kGuw);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(messages.Texts[0].startsWith(QStringLiteral("Error INI-Data: Fehler beim Lesen der Bus-Datei!\n\n")))
        << messages.Texts[0].toStdString();
    if (fifo) {
      EXPECT_FALSE(fifo->Fired()) << "the load waited for the FIFO's writer";
    }
    EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "it is still there as it was";
  }
}

// A click writes the bus file only where a regular file (or nothing) is: a link to a FIFO stays.
TEST_F(FramePYR24Host, AClickDoesNotReplaceABusFileThatIsNoRegularFile) {
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  ASSERT_TRUE(QFile::remove(dir.path(kBusFile)));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("bus.fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.path("bus.fifo"), dir.path(kBusFile)));
  messages.Texts.clear();
  Do(Space("clbBus", 1));
  ASSERT_EQ(messages.Texts.size(), 1);
  EXPECT_TRUE(messages.Texts[0].contains(dir.path(kBusFile))) << messages.Texts[0].toStdString();
  EXPECT_EQ(QFileInfo(dir.path(kBusFile)).symLinkTarget(), dir.path("bus.fifo"));
  EXPECT_FALSE(QFileInfo(dir.path("bus.fifo")).isFile()) << "the FIFO was replaced";
}

// ---------------------------------------------------------------------------------------------
// The hex panel takes exactly 6 and 20 pairs, else it says so and keeps the data.
TEST_F(FramePYR24Host, HexPanelRefusesOtherLengths) {
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  for (const char* first : {"01 00 00", "01 00 00 00 01 00 00", "01 00 00 00 01 0G"}) {
    messages.Texts.clear();
    Do(ReplaceAndEnter("Edit1", first));
    ASSERT_EQ(messages.Texts.size(), 1) << first;
    EXPECT_TRUE(messages.Texts[0].contains(QStringLiteral("6"))) << messages.Texts[0].toStdString();
    EXPECT_EQ(host->HexEvents.size(), 1u) << first;
    EXPECT_EQ(Find<QSpinBox>("udEtageNr")->value(), 63) << first;
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QString::fromLatin1(first));  // what the user typed stays
  }
  messages.Texts.clear();
  Do(ReplaceAndEnter("Edit3", "08 00"));
  EXPECT_EQ(messages.Texts.size(), 1);
  EXPECT_EQ(host->HexEvents.size(), 1u);
}

// Enter applies the fields and goes no further: the control's form (and so the host) never sees it.
TEST_F(FramePYR24Host, EnterStaysInTheHexPanel) {
  struct TReturnCounter : QObject {
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) ++Count;
      return false;
    }
  } counter;
  host->Form()->installEventFilter(&counter);
  ASSERT_EQ(host->InitializeData(kGuw), S_OK);
  Do(ReplaceAndEnter("Edit1", "01 00 00 00 01 00"));
  Do(ReplaceAndEnter("Edit3", "08 00"));  // refused, and still taken
  EXPECT_EQ(counter.Count, 0);
  EXPECT_EQ(Last(), Guw(1));
  EXPECT_EQ(messages.Texts.size(), 1);
  host->Form()->removeEventFilter(&counter);
}

}  // namespace
