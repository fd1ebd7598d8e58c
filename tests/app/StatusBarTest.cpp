#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <climits>
#include <ostream>

#include "MainForm.h"
#include "MainFormSupport.h"
#include "ScopedTimingScale.h"
#include "TempDir.h"

namespace {
class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    form = CreateMainForm(dir.path() + '/', "DE", &error);
    ASSERT_TRUE(form) << error.toStdString();
  }
  QLabel* panel0() const { return form->StatusPanels[0]; }
  QColor panel0Colour() const { return panel0()->palette().color(QPalette::Window); }

  TempDir dir;
  std::unique_ptr<TMainForm> form;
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
