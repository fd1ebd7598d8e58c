// The CSV log and label printing end to end: the main window on the real kernel library, the bus
// simulator with the demo bus, the demo templates, and a route script that copies the print file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "BusMainFormTest.h"
#include "dialogs/frmLabelDruck.h"
#include "labels/LabelPrinter.h"
#include "logging/AnsiTextFile.h"
#include "logging/CsvLog.h"
#include "UserInput.h"

namespace {

// A demo module with one block of 20 bytes at F000 hex.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");
constexpr const char* kKopFile = "bus/KOP301.mod";

class LogLabelBus : public TBusMainFormTest {
 protected:
  // The settings file names the global log, all.csv in the test's folder.
  void PrepareFolders() override { GlobalLogInSettings(); }

  TTreeNode* IdentifyKop301() {
    TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
    if (bus.Command("pin KOP301") != "ok") return nullptr;
    TTreeNode* node = nullptr;
    const bool read = finished.WaitUntil(
        [&] {
          node = FindNode_NeuronId(*form->ModuleModel(), kKopNid);
          return node && node->Record.DataLen() == 20;
        },
        kBusWait);
    return read ? node : nullptr;
  }
};

TEST_F(LogLabelBus, AVerifiedWriteWithAnOrderNumberWritesBothLogs) {
  ASSERT_TRUE(QDir().mkpath(dir.path("Auftraege/2026/4711A")));
  Ui().Type("TBXLogFileBasePath", dir.path("Auftraege/2026"));
  Ui().Type("TBXLogFileAuftrag", "4711a");

  TTreeNode* node = IdentifyKop301();
  ASSERT_TRUE(node);
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();

  const QStringList global = SplitAnsiLines(dir.read("all.csv"));
  const QStringList order = SplitAnsiLines(dir.read("Auftraege/2026/4711A/4711A.csv"));
  ASSERT_EQ(global.size(), 2);
  EXPECT_EQ(order, global);
  EXPECT_EQ(global[0], LogHeaderLine());
  const QStringList fields = LogLineFields(global[1]);
  EXPECT_EQ(fields.value(lcNID), "05A100081828");
  EXPECT_EQ(fields.value(lcAuftragsNr), "4711A");
  EXPECT_EQ(fields.value(lcPID), node->Record.ProgramId);
  EXPECT_EQ(fields.value(lcCfgData), FileBytes(kKopFile, 0xF000, 20).toHex().toUpper());
  // The floor text of the KOP30 editor that shows the module, "XX" until someone sets it.
  EXPECT_EQ(fields.value(lcEtagenText), "XX");
}

TEST_F(LogLabelBus, AWriteVerifiedByALaterReadIsLoggedUnderTheOrderItWasMadeFor) {
  ASSERT_TRUE(QDir().mkpath(dir.path("Auftraege/A1")));
  ASSERT_TRUE(QDir().mkpath(dir.path("Auftraege/B2")));
  Ui().Type("TBXLogFileBasePath", dir.path("Auftraege"));
  Ui().Type("TBXLogFileAuftrag", "A1");
  TTreeNode* node = IdentifyKop301();
  ASSERT_TRUE(node);

  // The write for order A1 reaches the module, but the first answer of its read-back is lost.
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  const QDateTime writeStart = QDateTime::currentDateTime();
  ClickWrite();
  ASSERT_TRUE(WaitForStatus("Schreiben konnte nicht überprüft werden!"));
  ASSERT_FALSE(QFile::exists(dir.path("all.csv")));
  QStringList writeTimes;  // the seconds the write may have taken place in
  for (QDateTime t = writeStart; t <= QDateTime::currentDateTime(); t = t.addSecs(1)) writeTimes << LogDateTimeText(t);
  writeTimes << LogDateTimeText(QDateTime::currentDateTime());
  // A later second, and the next order: the module's next read verifies the write.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !writeTimes.contains(LogDateTimeText(QDateTime::currentDateTime())); }, 3000));
  Ui().Replace("TBXLogFileAuftrag", "B2");
  ASSERT_EQ(Ui().StatusText(2), dir.path("Auftraege/B2/B2.csv"));
  ASSERT_TRUE(ReadWithAction(node));
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();

  // The line is in the global log and in order A1's log, with A1 and the time of the write.
  const QStringList global = SplitAnsiLines(dir.read("all.csv"));
  ASSERT_EQ(global.size(), 2);
  EXPECT_EQ(SplitAnsiLines(dir.read("Auftraege/A1/A1.csv")), global);
  EXPECT_FALSE(QFile::exists(dir.path("Auftraege/B2/B2.csv")));
  const QStringList fields = LogLineFields(global[1]);
  EXPECT_EQ(fields.value(lcAuftragsNr), "A1");
  EXPECT_TRUE(writeTimes.contains(fields.value(lcDateTime))) << fields.value(lcDateTime).toStdString();
  EXPECT_EQ(fields.value(lcCfgData), FileBytes(kKopFile, 0xF000, 20).toHex().toUpper());
}

TEST_F(LogLabelBus, ALabelGoesThroughTheRouteScript) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(TELVAR_DATA_DIR "/printerKOP50.txt"), dir.path("printerKOP50.txt")));
  // Route 0 of the demo settings: the label program, here a script that copies the print file.
  dir.write("Etikor", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/printed.txt\"\n");
  QFile::setPermissions(dir.path("Etikor"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Ui().Type("TBXLogFileAuftrag", "4711");

  TTreeNode* node = IdentifyKop301();
  ASSERT_TRUE(node);
  ASSERT_TRUE(Ui().Action("ALabelDruck")->isEnabled());
  QString shown;
  const auto dialog = [&] { return Ui().Control<TfrmLabelDruck>("frmLabelDruck"); };
  ASSERT_TRUE(WhileModal([&]() -> QDialog* { return dialog(); }, [&] { Ui().Trigger("ALabelDruck"); },
                         [&] {
                           shown = dialog()->LabelMemo->toPlainText();
                           QTest::mouseClick(dialog()->btnDrucken, Qt::LeftButton);
                         }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PrinterIdle() && QFile::exists(dir.path("printed.txt")); }, 30000));

  const QStringList lines = shown.split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "Typ/Bus/Tuer/Etg/F");
  EXPECT_TRUE(lines[1].startsWith("Z/")) << lines[1].toStdString();
  EXPECT_EQ(lines[2], "Werk-Nr: 4711");
  const QByteArray printed = dir.read("printed.txt");
  EXPECT_EQ(printed, dir.read("printer.tmp"));
  EXPECT_TRUE(printed.contains(lines[1].toLatin1() + "\r\n")) << printed.toStdString();
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
}

}  // namespace
