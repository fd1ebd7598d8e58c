// The PYR31 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks and keys go to the controls found by objectName (keys
// into a floor text go into the cell's editor), and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "FrameHostTest.h"
#include "Pyr31Record.h"
#include "UserInput.h"

namespace {
using R = Pyr31Record;

// Fixture for the PYR31 editor that adds readers for the floor grid, the labels and buttons, and
// the list items. The widgets are looked up by objectName, so a renamed widget makes these readers
// return null or a marker string.
class Pyr31Host : public TFrameHostTest {
 protected:
  // The control as the program creates it, with the PYR31 editor chosen.
  void Start() { TFrameHostTest::Start("PYR31", "FramePYR311"); }
  // The floor grid. Row 0 holds the floor numbers and row 1 the floor texts, as the tests below
  // check for columns 0 to 63.
  QTableWidget* Grid() const { return Find<QTableWidget>("sgEtagen"); }
  // A cell's text as the grid shows it.
  QString Shown(int row, int column) const {
    // The cell at (row, column) must exist, because its item is dereferenced without a check.
    QTableWidget* grid = Grid();
    // The text is run through the delegate's displayText, so the result is what the grid paints
    // rather than the item's stored data. A cell whose first byte is zero therefore compares as
    // empty.
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(grid->itemDelegate());
    // Without a QStyledItemDelegate, this marker is returned so that the comparison fails and
    // shows why, instead of the test crashing.
    if (!delegate) return QStringLiteral("(no delegate)");
    // The default QLocale is passed, so numbers would be formatted in the process locale.
    return delegate->displayText(grid->item(row, column)->data(Qt::DisplayRole), QLocale());
  }
  // A label is tried first and then a button. If the name is neither, the marker returned names
  // the missing widget, so the failed EXPECT_EQ says which one.
  QString Text(const char* name) const {
    if (auto* label = qobject_cast<QLabel*>(FindWidget(QString::fromLatin1(name)))) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(FindWidget(QString::fromLatin1(name)))) return button->text();
    return QStringLiteral("(no label or button %1)").arg(QString::fromLatin1(name));
  }
  // Returns the text of item index of the named list.
  QString Item(const char* list, int index) const {
    const auto* l = Find<QListWidget>(list);
    // A missing list or an index past the end gives a null QString, which fails against any
    // non-empty expected text without dereferencing null.
    return l && l->item(index) ? l->item(index)->text() : QString();
  }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Pyr31Edits : public Pyr31Host, public ::testing::WithParamInterface<TEditCase> {};

// Each case loads its record, performs the listed user actions, and checks the last report and the
// number of reports. The count includes the report of the initial load. For example, ZeroRecord
// with no actions expects exactly 1.
TEST_P(Pyr31Edits, LastReport) {
  // A failed start ends the test here, so Run never works on a control that was not created.
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// Entries are (name, loaded record, actions, last report, report count). The count grows by one
// for each change the frame reports. In EachKeyIsReported, typing "EG" gives 1 + 2 = 3. In
// AThirdCharacterIsRefused the X adds no report and also leaves 3. In
// EnterInTheLastColumnStaysThere, A, Enter, B in column 63 ends with 'B' over the 'A', because
// Enter does not leave column 63. ZeroRecord's expectation is 282 hex zero digits, which is 141
// zero bytes.
const TEditCase kEditCases[] = {
    // Loads.
    {"ZeroRecord", R::Zero(), {}, QString(282, QLatin1Char('0')), 1},
    // A load that the frame normalises is reported even when it equals the last report.
    {"NormalisedLoadIsReportedAgain", R().Mode(5), {Load(R().Mode(5))}, R().Mode(0), 2},
    {"UnknownModeFunctionAndOptionBits", R().Mode(3).Input(0, 14).Input(9, 0xFF).Option(0xFE), {},
     R().Mode(0).Input(0, 0).Input(9, 0).Option(0), 1},
    {"Cp1252Bytes80And81", R().Text(3, 0x80, 0x81), {}, R().Text(3, 0x80, 0x81), 1},
    {"ZeroBytesKeptThroughEdits", R().Text(2, 0x00, 'A').Text(3, 'B', 0x00), {Toggle("clbIPMode", 0)},
     R().Text(2, 0x00, 'A').Text(3, 'B', 0x00).Mode(0), 2},
    // The floor texts: every change of a cell's text is reported at once.
    {"TypedLetterGetsABlank", R(), {TypeInCell("sgEtagen", 1, 5, "E")}, R().Text(5, 'E', ' '), 2},
    {"EachKeyIsReported", R(), {TypeInCell("sgEtagen", 1, 40, "EG")}, R().Text(40, 'E', 'G'), 3},
    {"AThirdCharacterIsRefused", R(), {TypeInCell("sgEtagen", 1, 40, "EGX")}, R().Text(40, 'E', 'G'), 3},
    {"Cp1252Characters", R(), {TypeInCell("sgEtagen", 1, 0, "€Ü")}, R().Text(0, 0x80, 0xDC), 3},
    {"CharacterOutsideTheCodePage", R(), {TypeInCell("sgEtagen", 1, 0, "Ω")}, R().Text(0, '?', ' '), 2},
    {"BackspaceLeavesBlanks", R(), {TypeInCell("sgEtagen", 1, 12, "\b")}, R().Text(12, ' ', ' '), 2},
    {"EnterMovesToTheNextFloor", R(), {TypeInCell("sgEtagen", 1, 5, "E\rF")}, R().Text(5, 'E', ' ').Text(6, 'F', ' '), 3},
    {"EnterInTheLastColumnStaysThere", R(), {TypeInCell("sgEtagen", 1, 63, "A\rB")}, R().Text(63, 'B', ' '), 3},
    {"CellsLeftUnchangedKeepTheirZeroBytes", R().Text(2, 0x00, 'A'),
     {TypeInCell("sgEtagen", 1, 2, ""), TypeInCell("sgEtagen", 1, 3, "")}, R().Text(2, 0x00, 'A'), 1},
    {"TheFloorNumbersCannotBeEdited", R(), {TypeInCell("sgEtagen", 0, 7, "X")}, R(), 1},
    {"TypingOverAZeroByte", R().Text(2, 0x00, 'A'), {TypeInCell("sgEtagen", 1, 2, "K")}, R().Text(2, 'K', ' '), 2},
    // The default texts keep the rest of the record.
    {"DefaultTexts", R().Text(0, 'X', 'Y').Text(63, 0, 0).Mode(0).Input(3, 13).Option(0).Tail("\xCC"),
     {Click("btnDefTxt")}, R().Mode(0).Input(3, 13).Option(0).Tail("\xCC"), 2},
    {"DefaultTextsOverDefaultTextsReportNothing", R(), {Click("btnDefTxt")}, R(), 1},
    {"DefaultTextsAfterTyping", R(), {TypeInCell("sgEtagen", 1, 9, "K"), Click("btnDefTxt")}, R(), 3},
    // The mode, the input functions and the option.
    {"ModeHex", R(), {Toggle("clbIPMode", 0)}, R().Mode(0), 2},
    {"ModeClickedWhenCheckedStays", R(), {Toggle("clbIPMode", 2)}, R(), 1},
    {"ModeWhereNoneWasChecked", R().Mode(7), {Toggle("clbIPMode", 1)}, R().Mode(1), 2},
    {"InputGong", R(), {Toggle("clbI0", 13)}, R().Input(0, 13), 2},
    {"InputOff", R(), {Toggle("clbI10", 0)}, R().Input(10, 0), 2},
    {"InputClickedWhenCheckedStays", R(), {Toggle("clbI4", 1)}, R(), 1},
    {"InputWhereNoneWasChecked", R().Input(6, 20), {Toggle("clbI6", 7)}, R().Input(6, 7), 2},
    {"EachInputItsOwnByte", R(), {Toggle("clbI2", 2), Toggle("clbI8", 11)}, R().Input(2, 2).Input(8, 11), 3},
    {"OptionOff", R(), {Toggle("clbMoreOptions", 0)}, R().Option(0), 2},
    {"OptionOffAndOnAgain", R(), {Toggle("clbMoreOptions", 0), Toggle("clbMoreOptions", 0)}, R(), 3},
    {"EditsKeepTheTail", R().Tail("\x99"), {Toggle("clbI1", 5), TypeInCell("sgEtagen", 1, 1, "A")},
     R().Input(1, 5).Text(1, 'A', ' ').Tail("\x99"), 3},
    // A language change reports nothing and keeps the checks.
    {"EnglishKeepsTheData", R().Input(2, 5), {Language(1)}, R().Input(2, 5), 1},
    {"EnglishThenAClick", R().Input(2, 5), {Language(1), Toggle("clbI3", 4)}, R().Input(2, 5).Input(3, 4), 2},
};

// Each test takes its case name. gtest requires these names to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Pyr31Edits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The same LastReport test also runs over the cases that FrameContractCases builds from these
// sample records and from the tail hex. Its names follow the same rule as above.
INSTANTIATE_TEST_SUITE_P(Contract, Pyr31Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = R().Input(2, 12), .Short = R().Cut(129),
                                                                 .Zero = R::Zero(), .Default = R(), .Tail = "01FE"})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(Pyr31Host, ShowsTheDefault) {
  // The fatal assertion keeps the checks below from running against a control that failed to
  // start.
  ASSERT_NO_FATAL_FAILURE(Start());
  // Both load calls in this file return an HRESULT, and S_OK means the load was taken.
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  // Each single-choice list shows exactly one checked item after the default load.
  EXPECT_EQ(Checked("clbIPMode"), QStringList{"1 aus N"});
  EXPECT_EQ(Checked("clbI0"), QStringList{"Brandfall"});
  EXPECT_EQ(Checked("clbI1"), QStringList{"PYR  (FLR 4)"});
  EXPECT_EQ(Checked("clbI10"), QStringList{"PYR  (FLR 13)"});
  EXPECT_EQ(Checked("clbMoreOptions"), QStringList{"Weiterfahrtspfeile"});
  // The sampled columns cover a one-digit number, the switch to two digits, and the last column.
  for (int n : {0, 9, 10, 63}) {
    EXPECT_EQ(Grid()->item(0, n)->text(), QString::number(n));
    // A default floor text is the floor number padded with a blank to two characters. For example,
    // 9 gives "9 " and 10 gives "10".
    EXPECT_EQ(Grid()->item(1, n)->text(), QString::number(n).leftJustified(2, QLatin1Char(' ')));
  }
}

TEST_F(Pyr31Host, ShowsEmptyTextsAndNoChoicesForZeroBytes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Mode 9 and the zero input bytes fall outside the lists. The texts of floors 4 and 5 each carry
  // a zero byte, one after the text and one before it.
  ASSERT_EQ(host->InitializeData(R::Zero().Text(4, 'B', 0x00).Text(5, 0x00, 'C').Mode(9)), S_OK);
  // Floor 0 holds two zero bytes and shows nothing.
  EXPECT_EQ(Shown(1, 0), QString());
  // The text ends at the zero byte, so 'B' followed by 0 shows "B".
  EXPECT_EQ(Shown(1, 4), QStringLiteral("B"));
  // A leading zero byte hides the 'C' that follows it.
  EXPECT_EQ(Shown(1, 5), QString());
  // The number row is not affected by the text bytes.
  EXPECT_EQ(Shown(0, 5), QStringLiteral("5"));
  // An out-of-range mode leaves every mode item unchecked.
  EXPECT_TRUE(Checked("clbIPMode").isEmpty());
  // The names clbI0 to clbI10 are built here. The temporary returned by toLatin1() lives until the
  // end of the full expression, so constData() stays valid through the Checked call. A zero input
  // byte checks the "OFF" item.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Checked(QStringLiteral("clbI%1").arg(i).toLatin1().constData()), QStringList{"OFF"});
  // An option byte of zero leaves the option list with nothing checked.
  EXPECT_TRUE(Checked("clbMoreOptions").isEmpty());
}

TEST_F(Pyr31Host, EnterMovesToTheNextColumnButNotPastTheLast) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  // A lone Enter in column 20 moves the current cell one column to the right.
  ASSERT_NO_FATAL_FAILURE(TypeIntoCell(Grid(), 1, 20, QStringLiteral("\r")));
  EXPECT_EQ(Grid()->currentColumn(), 21);
  // Two Enters in column 63 leave the current column at 63.
  ASSERT_NO_FATAL_FAILURE(TypeIntoCell(Grid(), 1, 63, QStringLiteral("\r\r")));
  EXPECT_EQ(Grid()->currentColumn(), 63);
  // Enter changes no text, so the only report is the one from the load.
  EXPECT_EQ(Reports(), 1);
}

TEST_F(Pyr31Host, TheCellEditorTakesTwoCharactersAndShowsTheTextUpToAZero) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Floor 8 holds 'P' followed by a zero byte.
  ASSERT_EQ(host->InitializeData(R().Text(8, 'P', 0x00)), S_OK);
  // Clicking a cell in row 1 opens the cell's editor.
  ASSERT_NO_FATAL_FAILURE(ClickCell(Grid(), 1, 8));
  // The editor is found as the window's focus widget. This relies on the click having opened the
  // editor and given it focus.
  auto* editor = qobject_cast<QLineEdit*>(Grid()->window()->focusWidget());
  // The test stops here if no QLineEdit has the focus, so editor is never dereferenced as null.
  ASSERT_NE(editor, nullptr);
  // The editor also stops at the zero byte.
  EXPECT_EQ(editor->text(), QStringLiteral("P"));
  // The editor's maximum length limits a floor text to two characters.
  EXPECT_EQ(editor->maxLength(), 2);
}

TEST_F(Pyr31Host, LanguagesSetTheirTextsInPlace) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Input 5 set to item 10 lets the tests see that the checked item survives each language change.
  ASSERT_EQ(host->InitializeData(R().Input(5, 10)), S_OK);
  // Captures this so the same German expectations can be rechecked after switching back, and after
  // an unknown language id.
  const auto german = [this] {
    EXPECT_EQ(Text("lbFlrTxt"), QStringLiteral("Etagentexte:"));
    EXPECT_EQ(Text("btnDefTxt"), QStringLiteral("Setze Standardtexte"));
    EXPECT_EQ(Text("lbFixInput"), QStringLiteral("Feste Inputs:  "));
    EXPECT_EQ(Text("lbFixInput4"), QStringLiteral("X4.8 = Richtung AUF"));
    EXPECT_EQ(Text("lbFixInput5"), QStringLiteral("X4.9 = Richtung AB"));
    EXPECT_EQ(Item("clbMoreOptions", 0), QStringLiteral("Weiterfahrtspfeile"));
    EXPECT_EQ(Item("clbI0", 2), QStringLiteral("Sonderfahrt"));
    EXPECT_EQ(Item("clbI7", 7), QStringLiteral("Überlast"));
    // Checks the checked item of clbI5 by its German text.
    EXPECT_EQ(Checked("clbI5"), QStringList{"Außer Betrieb"});
  };
  german();
  // Language 1 sets the English texts.
  host->Control().set_LanguageId(1);
  EXPECT_EQ(Text("lbFlrTxt"), QStringLiteral("Floor-texts:"));
  EXPECT_EQ(Text("btnDefTxt"), QStringLiteral("Set default text"));
  EXPECT_EQ(Text("lbFixInput"), QStringLiteral("Fixed Inputs:  "));
  EXPECT_EQ(Text("lbFixInput4"), QStringLiteral("X4.8 = Direction UP"));
  EXPECT_EQ(Text("lbFixInput5"), QStringLiteral("X4.9 = Direction DOWN"));
  EXPECT_EQ(Item("clbMoreOptions", 0), QStringLiteral("departure arrows"));
  EXPECT_EQ(Item("clbI0", 2), QStringLiteral("special drive"));
  EXPECT_EQ(Item("clbI7", 7), QStringLiteral("overloaded"));
  // The item checked before the switch is still checked, now under its English text.
  EXPECT_EQ(Checked("clbI5"), QStringList{"out of order"});
  // Items 0, 1, 12 and 13 and the fixed texts read the same in both languages.
  EXPECT_EQ(Item("clbI7", 0), QStringLiteral("OFF"));
  EXPECT_EQ(Item("clbI7", 1), QStringLiteral("PYR  (FLR 10)"));
  EXPECT_EQ(Item("clbI7", 12), QStringLiteral("Custom"));
  EXPECT_EQ(Item("clbI7", 13), QStringLiteral("Gong-Trigger"));
  EXPECT_EQ(Item("clbIPMode", 2), QStringLiteral("1 aus N"));
  EXPECT_EQ(Text("lbFixInput1"), QStringLiteral("X3.2 .. 4 = PYR  (FLR 0 .. 2)"));
  // Switching back to 0 must restore every German text.
  host->Control().set_LanguageId(0);
  german();
  // Another language sets no text.
  host->Control().set_LanguageId(5);
  // Language 5 left the German texts in place.
  german();
  // Language changes do not touch the floor numbers of the grid.
  EXPECT_EQ(Grid()->item(0, 63)->text(), QStringLiteral("63"));
  // None of the language changes is reported; the single report is the load's.
  EXPECT_EQ(Reports(), 1);
}
}  // namespace
