// The tests' KOB frame through the control, as the program hosts it (type code TKB01): loads,
// a user's clicks found by objectName, and the floor text.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "TestHost.h"

namespace {
class KobFrameHost : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host.Activate(QStringLiteral("TKB01")), S_OK); }
  QStringList Reported() const {
    QStringList list;
    for (const auto& e : host.HexEvents) list << e.HexStr;
    return list;
  }
  // A control of the shown frame (other frames have controls of the same names).
  template <typename T>
  T* Find(const char* name) const {
    return host.ShownFrame() ? host.ShownFrame()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  // The user selects an item of a check list and toggles its check with the space key.
  void UserToggles(const char* listName, int row) {
    auto* list = Find<QListWidget>(listName);
    ASSERT_NE(list, nullptr) << listName;
    list->setCurrentRow(row);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
  }
  TTestHost host;
};

TEST_F(KobFrameHost, LoadReportsTheNormalisedRecordOnce) {
  ASSERT_EQ(host.InitializeData(QStringLiteral("3F 33 09 C8 19 00 21 00 EE")), S_OK);
  EXPECT_EQ(Reported(), QStringList({"3F030000190021" "00EE"}));
  EXPECT_EQ(host.HexEvents[0].During, QStringLiteral("Editor_InitializeData"));
}

TEST_F(KobFrameHost, UsersClicksOnHeaderAndPinLists) {
  ASSERT_EQ(host.InitializeData(QStringLiteral("0511063019000000")), S_OK);
  host.HexEvents.clear();
  host.Window()->show();
  UserToggles("clbFuncPin9", 4);  // "Aussen-Prio" on pin 9: all letters; pin 8 loses auto repeat
  EXPECT_EQ(Reported(), QStringList({"051106300903" "00FF"}));
  UserToggles("clbDoor", 2);
  EXPECT_EQ(Reported().last(), QStringLiteral("051206300903" "00FF"));
  auto* letters = Find<QListWidget>("clbFuncPin9_QPX");
  ASSERT_NE(letters, nullptr);
  EXPECT_FALSE(letters->isEnabled());
}

TEST_F(KobFrameHost, FloorTextIsTheFramesEdit) {
  EXPECT_EQ(host.Control().get_FloorText(), QStringLiteral("EG"));
  host.Control().set_FloorTextVisible(VARIANT_FALSE);
  auto* frame = host.Find(QStringLiteral("FrameTKB011"));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->findChild<QLineEdit*>(QStringLiteral("edEtageText"))->isHidden());
  EXPECT_TRUE(frame->findChild<QLabel*>(QStringLiteral("lbEtageText"))->isHidden());
  EXPECT_TRUE(host.HexEvents.empty());
}
}  // namespace
