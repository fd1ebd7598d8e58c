#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <climits>
#include <ostream>

#include "MainFormTest.h"
#include "ScopedTimingScale.h"

namespace {
class MainFormFixture : public TMainFormTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWindow()); }
  const QLabel* panel0() const { return form->StatusPanel(0); }
  QColor panel0Colour() const { return panel0()->palette().color(QPalette::Window); }
  QTimer* messageTimer() const { return Ui().Need<QTimer>("StatusMessageTimer"); }
  QProgressBar* bar() const { return Ui().Progress(); }

  // What the read/write road tells the window, as it does while it reads and writes: a status text,
  // a fresh start of the progress bar, and the share done. The window listens to these; the tests
  // send them at the moments and with the values they need.
  void RoadSays(const QString& text) { emit form->ReadWrite()->StatusMessage(text); }
  void RoadResetsProgress(bool clear, bool reading) { emit form->ReadWrite()->ProgressReset(clear, reading); }
  void RoadProgress(int total, int done) { emit form->ReadWrite()->ProgressChanged(total, done); }
};

const QColor kAqua(0, 255, 255);

using StatusMessage = MainFormFixture;
using Progress = MainFormFixture;
}  // namespace

TEST_F(StatusMessage, ShowsTimeStampAndTextOnAqua) {
  const QColor idle = panel0Colour();
  EXPECT_NE(idle, kAqua);
  RoadSays("Lesen beendet");
  EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d  Lesen beendet$)").match(panel0()->text()).hasMatch())
      << panel0()->text().toStdString();
  EXPECT_EQ(panel0Colour(), kAqua);
  EXPECT_TRUE(messageTimer()->isActive());

  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 5000);
  EXPECT_EQ(panel0Colour(), idle);
  EXPECT_FALSE(messageTimer()->isActive());
}

TEST_F(StatusMessage, SecondMessageOfABurstDoesNotRestartTheTimer) {
  // 1 ms stands for 10 ms of the program: a first message at 0 s, a second at 1.5 s; both are gone at 2 s.
  ScopedTimingScale scale(0.1);
  QElapsedTimer clock;
  clock.start();
  RoadSays("erste");
  QTest::qWait(150);
  RoadSays("zweite");
  EXPECT_TRUE(panel0()->text().endsWith("  zweite"));
  // What is left of the first 200 ms; a restarted timer would hold 200 ms again.
  EXPECT_LE(messageTimer()->remainingTime(), 60);

  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 2000);
  // Not before the first message's time, less the 5 % a coarse timer may fire early.
  EXPECT_GE(clock.elapsed(), 185);
}

TEST_F(StatusMessage, NextBurstStartsAFreshTimer) {
  ScopedTimingScale scale(0.1);
  RoadSays("eins");
  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 2000);
  RoadSays("zwei");
  EXPECT_GT(messageTimer()->remainingTime(), 150);
  EXPECT_EQ(panel0Colour(), kAqua);
}

TEST_F(Progress, ReadingAndWritingCaptionsAndColours) {
  RoadResetsProgress(false, true);
  EXPECT_EQ(bar()->value(), 0);
  EXPECT_TRUE(bar()->isTextVisible());
  EXPECT_EQ(bar()->text(), "Reading...[0%]");
  EXPECT_EQ(bar()->palette().color(QPalette::Highlight), QColor(0, 255, 0));
  RoadProgress(30, 10);
  EXPECT_EQ(bar()->value(), 33);
  EXPECT_EQ(bar()->text(), "Reading...[33%]");

  RoadResetsProgress(false, false);
  EXPECT_EQ(bar()->value(), 0);
  EXPECT_EQ(bar()->palette().color(QPalette::Highlight), QColor(255, 0, 0));
  RoadProgress(8, 8);
  EXPECT_EQ(bar()->text(), "Writing...[100%]");

  RoadResetsProgress(true, false);
  EXPECT_EQ(bar()->value(), 0);
  EXPECT_FALSE(bar()->isTextVisible());
  EXPECT_EQ(bar()->text(), "");
}

struct ProgressCase {
  int total;
  int done;
  int shown;  // -1: refused, the bar keeps its value
  friend void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "ProgressChanged(" << c.total << ", " << c.done << ")";
  }
};
class ProgressValues : public MainFormFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressValues, PercentRoundedDownOrRefused) {
  RoadResetsProgress(false, true);
  RoadProgress(100, 42);
  RoadProgress(GetParam().total, GetParam().done);
  EXPECT_EQ(bar()->value(), GetParam().shown < 0 ? 42 : GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Cases, ProgressValues,
                         ::testing::Values(ProgressCase{30, 10, 33}, ProgressCase{7, 2, 28}, ProgressCase{3, 0, 0},
                                           ProgressCase{3, 3, 100}, ProgressCase{INT_MAX, INT_MAX, 100},
                                           ProgressCase{INT_MAX, INT_MAX / 2, 49},
                                           ProgressCase{0, 0, -1}, ProgressCase{-5, 1, -1}, ProgressCase{10, 11, -1},
                                           ProgressCase{10, -1, -1}, ProgressCase{1, INT_MAX, -1}));

// ---- The four panels ----
namespace {
using StatusPanels = MainFormFixture;
}

TEST_F(StatusPanels, WidthsAsDesignedComPortCentredDateAndTimeInTheLast) {
  form->resize(1280, 900);
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->StatusPanel(0)->width(), 400);
  EXPECT_EQ(form->StatusPanel(1)->width(), 100);
  EXPECT_TRUE(form->StatusPanel(1)->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(form->StatusPanel(2)->width(), 500);
  const QString now = form->StatusPanel(3)->text();
  EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d$)").match(now).hasMatch()) << now.toStdString();
  EXPECT_TRUE(now.endsWith(QTime::currentTime().toString("HH:mm:ss")) ||
              now.endsWith(QTime::currentTime().addSecs(-1).toString("HH:mm:ss")))
      << now.toStdString();
  EXPECT_TRUE(Ui().Need<QTimer>("StatusClockTimer")->isActive());
  EXPECT_EQ(Ui().Need<QTimer>("StatusClockTimer")->interval(), 1000);
}

// Resting the mouse on a command shows its hint as a tool tip; the status message and the panels
// stay.
TEST_F(StatusPanels, AHoveredCommandKeepsTheStatusMessageAndThePanels) {
  form->show();
  RoadSays("Schreiben erfolgreich ...");
  QWidget* button = Ui().Need<QToolBar>("TBXToolbar1")->widgetForAction(Ui().Action("AWriteData"));
  ASSERT_NE(button, nullptr);
  const QPointF inside(button->rect().center());
  QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
  QApplication::sendEvent(button, &enter);
  QStatusTipEvent tip("ein Hinweis");  // as a menu item sends when the pointer rests on it
  QApplication::sendEvent(Ui().MenuBar(), &tip);
  EXPECT_TRUE(Ui().StatusBar()->currentMessage().isEmpty());
  for (int i = 0; i < 4; ++i) {
    const QLabel* panel = form->StatusPanel(i);
    EXPECT_TRUE(panel->isVisibleTo(form.get())) << panel->objectName().toStdString();
  }
  EXPECT_TRUE(form->StatusPanel(0)->text().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Schreibt die momentan im Editor vorhandene Konfiguration in das KOB"));
  EXPECT_EQ(button->toolTipDuration(), 5000);
}

// The COM port menu shows the port's picture at the choice in force.
TEST_F(StatusPanels, ComPortMenuShowsThePictureAtTheChoiceInForce) {
  // The settings file names no port: the choice is automatic.
  ASSERT_EQ(Ui().ComPortSetting(), 0);
  QAction* automatic = Ui().Action("popupCOMAuto");
  ASSERT_TRUE(automatic);
  form->OnKernelPort(3, 1);
  EXPECT_EQ(automatic->icon().pixmap(16).toImage(), TMainForm::StatusBarImages().Pixmap(0).toImage());
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Ui().ComPortItem(i)->icon().isNull()) << i;
  ASSERT_NO_FATAL_FAILURE(Ui().ChooseComPort(Ui().ComPortItem(5)));
  ASSERT_EQ(Ui().ComPortSetting(), 5);
  form->OnKernelPort(5, 0);
  EXPECT_TRUE(automatic->icon().isNull());
  EXPECT_EQ(Ui().ComPortItem(5)->icon().pixmap(16).toImage(), TMainForm::StatusBarImages().Pixmap(1).toImage());
}
