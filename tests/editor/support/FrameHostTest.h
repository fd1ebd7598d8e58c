#pragma once
// A test fixture for an editor frame through the control, as the program hosts it: module data
// goes in through the control's data calls, the user's clicks, choices and keys go to the frame's
// controls found by objectName, and the reports are read from OnHexData.
//
// A control is named by its objectName, or by a panel's name and the control's ("pnl3/Input_36_1":
// the control on the panel pnl3).
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

#include "RecordFrame.h"
#include "TestHost.h"

// One thing the user or the host does.
struct TUserAction {
  enum Kind { Toggle, Space, Choose, Click, ClickRadio, Key, KeyUp, KeyDown, Type, Replace, ReplaceEnter, Language, Load, Default, Cell } kind;
  const char* name;
  int index;
  const char* text;
  int row = 0;
};
TUserAction Toggle(const char* list, int item);          // a click at the check box of a list's item
TUserAction Space(const char* list, int item);           // a click on a list item's text, then the space key
TUserAction Choose(const char* combo, int item);         // an item chosen in a combo's open list
TUserAction Click(const char* button);                   // a click on a button or check box
TUserAction ClickRadio(const char* group, int item);     // a click at the radio button of a group's item
TUserAction Key(const char* control, Qt::Key key);       // a key into a control
TUserAction KeyUp(const char* upDown, int times = 1);    // the up-arrow key into an up-down, `times` times
TUserAction KeyDown(const char* upDown, int times = 1);  // the down-arrow key, `times` times
TUserAction Type(const char* combo, const char* text);   // text typed into a combo's edit
// An edit's text replaced by typing (a click into it, Ctrl+A, the keys); the second then presses Enter.
TUserAction Replace(const char* edit, const char* text);
TUserAction ReplaceAndEnter(const char* edit, const char* text);
TUserAction Language(int id);                            // the host sets LanguageId
TUserAction Load(const char* hex);                       // the host loads module data (hex text)
TUserAction Load(const QString& hex);                    // the same; the text is kept for the whole run
TUserAction Default();                                   // the host asks for the default data
// A click at a cell of a grid, then keys into it ('\r' Enter, '\b' backspace, '\t' tab).
TUserAction TypeInCell(const char* grid, int row, int column, const char* keys);

// A table row: the data loaded first (none when null), what the user does, the last report and
// the number of reports.
struct TEditCase {
  const char* name;
  QString input;
  std::vector<TUserAction> actions;
  QString expected;
  int reports;
};
void PrintTo(const TEditCase& c, std::ostream* os);

// The frame contract, which every editor frame keeps: what the host's loads and default requests
// report. FrameContractCases gives its rows for a frame; the frame's own table keeps only the rows
// that describe that frame.
struct TFrameContract {
  TLengthRule Rule = TLengthRule::Tail;
  // A record as the frame reports it, without a tail.
  QString Record;
  // Module data shorter than the record. With Tail and Drop its bytes are as the frame reports
  // them: the frame reports them followed by the rest of Zero. With Exact it is refused, as is the
  // record without its last byte.
  QString Short;
  // What the frame reports for no bytes (Tail and Drop).
  QString Zero;
  // The frame's default record; none: no rows of the default.
  QString Default;
  // Bytes past the record: the tail, or what makes the data too long (one byte: the longest data
  // that is refused).
  QString Tail = QStringLiteral("A1B2");
};
// The rows: with every rule a load equal to the last report reports nothing. Tail and Drop: short
// data reads as zero, so do no bytes (also after a record), and a load that the frame completes is
// reported even when it equals the last report. Tail: the tail is kept and reported after the
// record, a host load without one drops it. Drop: bytes past the record are dropped. Exact: the
// record one byte short, longer data and no bytes are refused; short data after a record reports
// nothing, and a record after short data is reported. With a default: the default data, reported
// every time; with Tail the default keeps the tail, else it replaces a record.
std::vector<TEditCase> FrameContractCases(const TFrameContract& frame);

class TFrameHostTest : public ::testing::Test {
 protected:
  void TearDown() override { host.reset(); }

  // The control as the program creates it, with the editor of the type code chosen.
  void Start(const char* typeCode, const char* frameName);
  // Runs a table row: the load, the actions; then checks the last report and their number.
  void Run(const TEditCase& c);

  QWidget* FindWidget(const QString& path) const;
  // The letters of the page's QPX-ID list show in full; the pin panels pnl0 to pnl<panels - 1> and
  // their function combos keep their designed width, and the `combos` combo boxes in the panels
  // keep the table's 140 pixels inside their panels.
  void ExpectLettersWholeAndDesignedPanels(int panels, int panelWidth, int combos, int language) const;
  // Every combo box shown and enabled on the page, its list opened as the user does, shows each of
  // its items whole, and the list stays on the screen.
  void ExpectEveryComboListShowsItsItemsWhole(int language) const;
  template <typename T = QWidget>
  T* Find(const QString& path) const {
    T* w = qobject_cast<T*>(FindWidget(path));
    EXPECT_NE(w, nullptr) << path.toStdString();
    return w;
  }
  template <typename T = QWidget>
  T* Find(const char* path) const {
    return Find<T>(QString::fromLatin1(path));
  }
  // The texts of a check list's checked items, and of all its items.
  QStringList Checked(const char* list) const;
  QStringList Items(const char* list) const;
  // The names of the controls on a panel, sorted.
  QStringList PanelControls(const QString& panel) const;
  // Whether a check list's item can be clicked.
  bool ItemEnabled(const char* list, int item) const;
  // The shown widgets of a container's layout in its order (top to bottom, or left to right in a
  // row), but its headline ("...Headline").
  QStringList ShownPanels(const char* container) const;

  void Do(const TUserAction& a);
  QString Last() const { return host->HexEvents.empty() ? QString() : host->HexEvents.back().HexStr; }
  int Reports() const { return static_cast<int>(host->HexEvents.size()); }
  // The record of every report, oldest first.
  QStringList Reported() const;

  std::unique_ptr<TTestHost> host;
};
