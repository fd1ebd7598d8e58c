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
  QLabel* panel0() const { return form->StatusPanels[0]; }
  QColor panel0Colour() const { return panel0()->palette().color(QPalette::Window); }
};

const QColor kAqua(0, 255, 255);

using StatusMessage = MainFormFixture;
using Progress = MainFormFixture;
}  // namespace

TEST_F(StatusMessage, ShowsTimeStampAndTextOnAqua) {
  const QColor idle = panel0Colour();
  EXPECT_NE(idle, kAqua);
  form->ShowStatusMessage("Lesen beendet");
  EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d  Lesen beendet$)").match(panel0()->text()).hasMatch())
      << panel0()->text().toStdString();
  EXPECT_EQ(panel0Colour(), kAqua);
  EXPECT_TRUE(form->StatusMessageTimer->isActive());

  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 5000);
  EXPECT_EQ(panel0Colour(), idle);
  EXPECT_FALSE(form->StatusMessageTimer->isActive());
}

TEST_F(StatusMessage, SecondMessageOfABurstDoesNotRestartTheTimer) {
  // 1 ms stands for 10 ms of the program: a first message at 0 s, a second at 1.5 s; both are gone at 2 s.
  ScopedTimingScale scale(0.1);
  QElapsedTimer clock;
  clock.start();
  form->ShowStatusMessage("erste");
  QTest::qWait(150);
  form->ShowStatusMessage("zweite");
  EXPECT_TRUE(panel0()->text().endsWith("  zweite"));
  // What is left of the first 200 ms; a restarted timer would hold 200 ms again.
  EXPECT_LE(form->StatusMessageTimer->remainingTime(), 60);

  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 2000);
  // Not before the first message's time, less the 5 % a coarse timer may fire early.
  EXPECT_GE(clock.elapsed(), 185);
}

TEST_F(StatusMessage, NextBurstStartsAFreshTimer) {
  ScopedTimingScale scale(0.1);
  form->ShowStatusMessage("eins");
  QTRY_VERIFY_WITH_TIMEOUT(panel0()->text().isEmpty(), 2000);
  form->ShowStatusMessage("zwei");
  EXPECT_GT(form->StatusMessageTimer->remainingTime(), 150);
  EXPECT_EQ(panel0Colour(), kAqua);
}

TEST_F(Progress, ReadingAndWritingCaptionsAndColours) {
  form->ResetProgress(false, true);
  EXPECT_EQ(form->RWProgress->value(), 0);
  EXPECT_TRUE(form->RWProgress->isTextVisible());
  EXPECT_EQ(form->RWProgress->text(), "Reading...[0%]");
  EXPECT_EQ(form->RWProgress->palette().color(QPalette::Highlight), QColor(0, 255, 0));
  form->SetProgress(30, 10);
  EXPECT_EQ(form->RWProgress->value(), 33);
  EXPECT_EQ(form->RWProgress->text(), "Reading...[33%]");

  form->ResetProgress(false, false);
  EXPECT_EQ(form->RWProgress->value(), 0);
  EXPECT_EQ(form->RWProgress->palette().color(QPalette::Highlight), QColor(255, 0, 0));
  form->SetProgress(8, 8);
  EXPECT_EQ(form->RWProgress->text(), "Writing...[100%]");

  form->ResetProgress(true, false);
  EXPECT_EQ(form->RWProgress->value(), 0);
  EXPECT_FALSE(form->RWProgress->isTextVisible());
  EXPECT_EQ(form->RWProgress->text(), "");
}

struct ProgressCase {
  int total;
  int done;
  int shown;  // -1: refused, the bar keeps its value
  friend void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "SetProgress(" << c.total << ", " << c.done << ")";
  }
};
class ProgressValues : public MainFormFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressValues, PercentRoundedDownOrRefused) {
  form->ResetProgress(false, true);
  form->SetProgress(100, 42);
  form->SetProgress(GetParam().total, GetParam().done);
  EXPECT_EQ(form->RWProgress->value(), GetParam().shown < 0 ? 42 : GetParam().shown);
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
  EXPECT_EQ(form->StatusPanels[0]->width(), 400);
  EXPECT_EQ(form->StatusPanels[1]->width(), 100);
  EXPECT_TRUE(form->StatusPanels[1]->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(form->StatusPanels[2]->width(), 500);
  const QString now = form->StatusPanels[3]->text();
  EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d$)").match(now).hasMatch()) << now.toStdString();
  EXPECT_TRUE(now.endsWith(QTime::currentTime().toString("HH:mm:ss")) ||
              now.endsWith(QTime::currentTime().addSecs(-1).toString("HH:mm:ss")))
      << now.toStdString();
  EXPECT_TRUE(form->StatusClockTimer->isActive());
  EXPECT_EQ(form->StatusClockTimer->interval(), 1000);
}

// Resting the mouse on a command shows its hint as a tool tip; the status message and the panels
// stay.
TEST_F(StatusPanels, AHoveredCommandKeepsTheStatusMessageAndThePanels) {
  form->show();
  form->ShowStatusMessage("Schreiben erfolgreich ...");
  QWidget* button = form->TBXToolbar1->widgetForAction(form->AWriteData);
  ASSERT_NE(button, nullptr);
  const QPointF inside(button->rect().center());
  QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
  QApplication::sendEvent(button, &enter);
  QStatusTipEvent tip("ein Hinweis");  // as a menu item sends when the pointer rests on it
  QApplication::sendEvent(form->menuBar(), &tip);
  EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
  for (QLabel* panel : form->StatusPanels) EXPECT_TRUE(panel->isVisibleTo(form.get())) << panel->objectName().toStdString();
  EXPECT_TRUE(form->StatusPanels[0]->text().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Schreibt die momentan im Editor vorhandene Konfiguration in das KOB"));
  EXPECT_EQ(button->toolTipDuration(), 5000);
}

// The COM port menu shows the port's picture at the choice in force.
TEST_F(StatusPanels, ComPortMenuShowsThePictureAtTheChoiceInForce) {
  form->ComPortSetting = 0;
  form->OnKernelPort(3, 1);
  EXPECT_EQ(form->popupCOMAuto->icon().pixmap(16).toImage(), form->imgListStatusBar.Pixmap(0).toImage());
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(form->popupCOM[i]->icon().isNull()) << i;
  form->ComPortSetting = 5;
  form->OnKernelPort(5, 0);
  EXPECT_TRUE(form->popupCOMAuto->icon().isNull());
  EXPECT_EQ(form->popupCOM[5]->icon().pixmap(16).toImage(), form->imgListStatusBar.Pixmap(1).toImage());
}
