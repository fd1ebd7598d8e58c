#pragma once
// A fixture for the editor frames through the control, as the program hosts it: module data goes
// in through the control's data calls, the user's input goes to the controls of the shown frame
// (found by objectName) as real clicks and keys, and the reports are read from OnHexData.
//
// Most frame behaviour is a table of EditCase rows: (data loaded, the user's actions, the last
// report, the number of reports from the load on).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QListWidget>
#include <QString>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "TestHost.h"

// What the user does, on a control of the shown frame found by its objectName.
struct Action {
  enum Kind {
    Check,     // a click at the check box of a list's item; the item becomes the list's selected item
               // before the click is handled (the single-choice lists depend on it)
    Space,     // a click on the item's text, then the space key
    Choose,    // the combo's list opened and the item clicked
    Click,     // a click at a check box or button
    Type,      // text typed into an edit or editable combo (the combo's item: none)
    Language,  // the host sets LanguageId
  } kind;
  const char* name;
  int index;
  const char* text = "";
};
inline Action Check(const char* list, int item) { return {Action::Check, list, item}; }
inline Action Space(const char* list, int item) { return {Action::Space, list, item}; }
inline Action Choose(const char* combo, int item) { return {Action::Choose, combo, item}; }
inline Action Click(const char* button) { return {Action::Click, button, 0}; }
inline Action Type(const char* edit, const char* text) { return {Action::Type, edit, 0, text}; }
inline Action Language(int id) { return {Action::Language, "", id}; }

struct EditCase {
  const char* name;
  QString input;
  std::vector<Action> actions;
  QString expected;
  int reports;  // every report from the load on; -1: not counted
};
inline void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class TFrameHost : public ::testing::Test {
 protected:
  void SetUp() override;
  void Activate(const char* code);
  // A control of the shown frame (other frames have controls of the same names).
  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* w = host.ShownFrame() ? host.ShownFrame()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The texts of a list's checked items, and of one item.
  QStringList Checked(const char* list) const;
  QString ItemText(const char* list, int index) const;
  bool ItemEnabled(const char* list, int index) const;
  // The objectNames of the shown controls directly on a panel, sorted.
  QStringList ShownOnPanel(const char* panel) const;
  void Do(const Action& action);
  // Loads the case's data into the frame of `code`, does its actions and checks its report.
  void Run(const char* code, const EditCase& c);
  QString Last() const { return host.HexEvents.empty() ? QString() : host.HexEvents.back().HexStr; }
  // Every report from the frame's activation on.
  QStringList Reported() const;

  TTestHost host;
};
