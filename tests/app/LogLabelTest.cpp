// The CSV log and label printing in the main window: the toolbar's order number and base folder
// with status panel 2, the log line of a verified write (a recording kernel answers), and the
// label dialog as the user drives it. Routes are test scripts that copy the print file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "DialogInput.h"
#include "MainFormTest.h"
#include "dialogs/frmLabelDruck.h"
#include "labels/LabelPrinter.h"
#include "logging/AnsiTextFile.h"
#include "trees/ModuleTree.h"
#include "UserInput.h"

namespace {

const QByteArray kNid = QByteArray::fromHex("00A1B2C3D4E5");
const QColor kAqua(0, 255, 255);

// The rows of a check list whose box is ticked.
QList<int> CheckedRows(const QListWidget* list) {
  QList<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) rows << i;
  return rows;
}

class LogLabel : public TMainFormTest {
 protected:
  void SetUp() override {
    // KOP90 has no page in the editor control: its data and floor number stay as written.
    std::vector<TTestType> types;
    for (const auto& [key, size] : {std::pair{"KOP301", "20"}, {"KOP311", "18"}, {"PYR241", "26"}, {"TAV101", "6"},
                                    {"KOW011", "4"}, {"KOP901", "20"}, {"TAV131", "2"}, {"PYR301", "139"},
                                    {"NEF001", "4"}})
      types.push_back({.Key = key, .Name = QByteArray("Name ") + key, .Addresses = "$0100", .Sizes = size});
    ASSERT_TRUE(WriteTypeCatalogue(
        dir.path(), "[DEFAULT]\r\nLOGFILE_CSV=" + dir.path("all.csv").toUtf8() + "\r\nLPTPORT=1\r\n", types));
    dir.write("printer.txt", "LINE1|LINE2|LINE3\r\n");
    dir.write("printxplpt1.sh", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/printed.txt\"\n");
    QFile::setPermissions(dir.path("printxplpt1.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    services.Pause = [](int) {};
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    kernel.AnswerAtOnce = true;
  }

  // Writes a node, the module storing what it gets; the read-back verifies it.
  void WriteAndVerify(TTreeNode* node) {
    kernel.PutModule(node->Record.NeuronIdOrPath, 0x0100, QByteArray(64, '\0'));
    form->ReadWrite()->Write(node);
  }
  QStringList Lines(const QString& relative) const { return SplitAnsiLines(dir.read(relative)); }
  // The toolbar's edits of the order number and of the base folder of the per-order logs.
  QLineEdit* OrderEdit() const { return Ui().Edit("TBXLogFileAuftrag"); }
  QLineEdit* BaseEdit() const { return Ui().Edit("TBXLogFileBasePath"); }
  QColor PanelColour() const { return form->StatusPanel(2)->palette().color(QPalette::Window); }

  // The user clicks "Label-Druck" for the module tree's focused node; while the dialog is shown,
  // `inDialog` acts as the user (it ends the dialog with a click). Whatever it did, the dialog ends.
  void LabelDruck(const std::function<void(TfrmLabelDruck*)>& inDialog) {
    const auto dialog = [&] { return Ui().Control<TfrmLabelDruck>("frmLabelDruck"); };
    const bool ran = WhileModal([&]() -> QDialog* { return dialog(); }, [&] { Ui().Trigger("ALabelDruck"); },
                                [&] {
                                  ASSERT_TRUE(dialog()->isVisible());
                                  inDialog(dialog());
                                });
    EXPECT_TRUE(ran);
  }
  // The label "Label-Druck" shows for the module tree's focused node; the user cancels the dialog.
  QString ShownLabel() {
    QString text;
    LabelDruck([&](TfrmLabelDruck* dialog) {
      text = dialog->LabelMemo->toPlainText();
      ClickButton(dialog->btnAbbrechen);
    });
    return text;
  }
  bool WaitForPrint() { return QTest::qWaitFor([&] { return Ui().PrinterIdle(); }, 30000); }

  // The control's floor-text edit in its KOP31 editor.
  QLineEdit* Kop31FloorEdit() const {
    QWidget* frame = Ui().Control("FrameKOB311");
    return frame ? frame->findChild<QLineEdit*>("edEtageText") : nullptr;
  }
};

// ---- Toolbar and status panel 2 ----

TEST_F(LogLabel, PanelTwoFollowsTheTypedBaseAndOrderAndTurnsAquaWhenTheOrderFolderExists) {
  const QString base = dir.path("Logs");
  ASSERT_TRUE(QDir().mkpath(base + "/4711A"));
  Ui().Type("TBXLogFileBasePath", base + " ");
  EXPECT_EQ(BaseEdit()->text(), base + " ");  // the base keeps its case
  EXPECT_EQ(Ui().StatusText(2), base);
  EXPECT_NE(PanelColour(), kAqua);

  Ui().Type("TBXLogFileAuftrag", " 4711a", false);
  // While typing the name follows every key.
  EXPECT_EQ(Ui().StatusText(2), base + "/4711A/4711A.csv");
  EXPECT_EQ(Ui().OrderLogFile(), base + "/4711A/4711A.csv");
  EXPECT_EQ(PanelColour(), kAqua);
  QTest::keyClick(OrderEdit(), Qt::Key_Return);
  EXPECT_EQ(OrderEdit()->text(), " 4711A");

  QTest::keyClick(OrderEdit(), Qt::Key_Backspace);
  EXPECT_EQ(Ui().StatusText(2), base + "/4711/4711.csv");
  EXPECT_NE(PanelColour(), kAqua);
}

TEST_F(LogLabel, OrderNumberRefusesSeparatorsAndQuotes) {
  Ui().Type("TBXLogFileAuftrag", "47;1/1\\\"2");
  EXPECT_EQ(OrderEdit()->text(), "47112");
}

// "." and ".." may be typed, on the way to a number that begins with them, but as the whole number
// they are not accepted: they name the base folder itself or the folder above it, and nothing is
// logged.
TEST_F(LogLabel, OrderNumberRefusesTheNamesOfTheBaseFolderAndTheFolderAboveIt) {
  ASSERT_TRUE(QDir().mkpath(dir.path("Logs/2026")));
  Ui().Type("TBXLogFileBasePath", dir.path("Logs/2026"));
  // Typed, and pasted whole.
  Ui().Type("TBXLogFileAuftrag", "..");
  EXPECT_EQ(OrderEdit()->text(), "..");
  EXPECT_FALSE(OrderEdit()->hasAcceptableInput());
  EXPECT_EQ(Ui().StatusText(2), dir.path("Logs/2026"));
  QTest::keyClick(OrderEdit(), Qt::Key_A, Qt::ControlModifier);
  QApplication::clipboard()->setText("..");
  QTest::keyClick(OrderEdit(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(OrderEdit(), Qt::Key_Return);
  EXPECT_EQ(OrderEdit()->text(), "..");
  QTest::keyClick(OrderEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(OrderEdit(), Qt::Key_Delete);
  Ui().Type("TBXLogFileAuftrag", " .");
  EXPECT_EQ(OrderEdit()->text(), " .");
  EXPECT_EQ(Ui().StatusText(2), dir.path("Logs/2026"));

  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray(20, '\x05'));
  WriteAndVerify(node);
  ASSERT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
  // No log beside the base folder or in it, and no global log: there is no order.
  EXPECT_EQ(QDir(dir.path("Logs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"2026"});
  EXPECT_TRUE(QDir(dir.path("Logs/2026")).isEmpty());
  EXPECT_FALSE(dir.exists("all.csv"));

  // Dots with more to the name are a name like any other.
  QTest::keyClick(OrderEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(OrderEdit(), Qt::Key_Delete);
  QTest::keyClick(OrderEdit(), Qt::Key_5);
  QTest::keyClick(OrderEdit(), Qt::Key_Home);
  QTest::keyClicks(OrderEdit(), "..");
  EXPECT_EQ(OrderEdit()->text(), "..5");
  EXPECT_EQ(Ui().StatusText(2), dir.path("Logs/2026/..5/..5.csv"));
}

// An order number may begin with a dot: the keys go in as they are typed, and Enter accepts the
// number in upper case.
TEST_F(LogLabel, OrderNumberMayBeginWithADot) {
  const QString base = dir.path("Logs/2026");
  ASSERT_TRUE(QDir().mkpath(base + "/.A1"));
  Ui().Type("TBXLogFileBasePath", base);
  Ui().Type("TBXLogFileAuftrag", ".5", false);
  EXPECT_EQ(OrderEdit()->text(), ".5");
  EXPECT_EQ(Ui().StatusText(2), base + "/.5/.5.csv");
  QTest::keyClick(OrderEdit(), Qt::Key_A, Qt::ControlModifier);
  Ui().Type("TBXLogFileAuftrag", ".a1");
  EXPECT_EQ(OrderEdit()->text(), ".A1");
  EXPECT_EQ(Ui().StatusText(2), base + "/.A1/.A1.csv");
  EXPECT_EQ(PanelColour(), kAqua);

  // A verified write is logged under that number.
  WriteAndVerify(AddModule(kNid, "KOP90105", QByteArray(20, '\x05')));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
  const QStringList lines = Lines("Logs/2026/.A1/.A1.csv");
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(LogLineFields(lines[1]).value(2), ".A1");
}

// With an order number but no base folder, the order's log would be a folder at the root of the
// file system: there is no per-order log then, and the panel says why, in the program's language.
struct NoBaseCase {
  const char* name;
  bool english;
  const char* panel;
};
void PrintTo(const NoBaseCase& c, std::ostream* os) { *os << c.name; }

class LogWithoutBaseFolder : public LogLabel, public ::testing::WithParamInterface<NoBaseCase> {};

TEST_P(LogWithoutBaseFolder, WritesNoOrderLogAndThePanelSaysWhy) {
  const NoBaseCase& c = GetParam();
  QTranslator english;
  if (c.english) {
    ASSERT_TRUE(english.load(TELVAR_PROGRAM_DIR "telvarcenter.eng"));
    QCoreApplication::installTranslator(&english);
  }
  Ui().Type("TBXLogFileBasePath", dir.path("Logs"));
  // The base folder emptied by the user, then an order number.
  BaseEdit()->setFocus();
  QTest::keyClick(BaseEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(BaseEdit(), Qt::Key_Delete);
  QTest::keyClick(BaseEdit(), Qt::Key_Return);
  ASSERT_EQ(BaseEdit()->text(), "");
  Ui().Type("TBXLogFileAuftrag", "4711a");
  EXPECT_EQ(Ui().StatusText(2), QString::fromUtf8(c.panel));
  EXPECT_NE(PanelColour(), kAqua);
  EXPECT_TRUE(Ui().OrderLogFile().isEmpty()) << Ui().OrderLogFile().toStdString();

  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray(20, '\x05'));
  WriteAndVerify(node);
  EXPECT_TRUE(Ui().StatusText(0).endsWith(c.english ? "  Writing successful ..." : "  Schreiben erfolgreich ..."))
      << Ui().StatusText(0).toStdString();
  // Nothing is tried at the root of the file system, so nothing fails there either.
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
  EXPECT_FALSE(QFileInfo::exists("/4711A"));
  EXPECT_FALSE(dir.exists("all.csv"));
  QCoreApplication::removeTranslator(&english);
}

INSTANTIATE_TEST_SUITE_P(
    LogLabel, LogWithoutBaseFolder,
    ::testing::Values(NoBaseCase{"German", false, "Kein Log-Verzeichnis angegeben: es wird nichts geloggt"},
                      NoBaseCase{"English", true, "No log folder given: nothing is logged"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The log of a verified write ----

TEST_F(LogLabel, AVerifiedWriteWithAnOrderLogsToBothFiles) {
  ASSERT_TRUE(QDir().mkpath(dir.path("Logs/4711A")));
  Ui().Type("TBXLogFileBasePath", dir.path("Logs"));
  Ui().Type("TBXLogFileAuftrag", "4711a");
  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray::fromHex("870203") + QByteArray(17, '\x11'));
  WriteAndVerify(node);
  ASSERT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();

  const QStringList global = Lines("all.csv");
  ASSERT_EQ(global.size(), 2);
  EXPECT_EQ(Lines("Logs/4711A/4711A.csv"), global);
  const QStringList fields = LogLineFields(global[1]);
  ASSERT_EQ(fields.size(), 7);
  EXPECT_EQ(fields[lcNID], "00A1B2C3D4E5");
  EXPECT_FALSE(fields[lcDateTime].isEmpty());
  EXPECT_EQ(fields[lcAuftragsNr], "4711A");
  EXPECT_EQ(fields[lcPID], "KOP90105");
  EXPECT_EQ(fields[lcCfgData], "870203" + QString(34, '1'));
  EXPECT_EQ(fields[lcEtagenText], "07");

  // The same module again: one line in the order's log, two in the global one.
  WriteAndVerify(node);
  EXPECT_EQ(Lines("all.csv").size(), 3);
  EXPECT_EQ(Lines("Logs/4711A/4711A.csv").size(), 2);
}

TEST_F(LogLabel, NothingIsLoggedWithoutAnOrderOrWithTheLogBoxUnticked) {
  Ui().Type("TBXLogFileBasePath", dir.path());
  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray(20, '\x05'));
  WriteAndVerify(node);  // no order number
  ASSERT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  EXPECT_FALSE(dir.exists("all.csv"));

  Ui().Type("TBXLogFileAuftrag", "1");
  ASSERT_TRUE(QDir().mkpath(dir.path("1")));
  auto* logBox = Ui().Need<QCheckBox>("cbLogFile");
  ASSERT_TRUE(logBox);
  logBox->setFocus();
  QTest::keyClick(logBox, Qt::Key_Space);
  ASSERT_FALSE(logBox->isChecked());
  WriteAndVerify(node);
  EXPECT_FALSE(dir.exists("all.csv"));
}

TEST_F(LogLabel, ALogThatCannotBeWrittenIsShownAndTheVerificationEndsAsUsual) {
  Ui().Type("TBXLogFileBasePath", dir.path("Logs"));
  Ui().Type("TBXLogFileAuftrag", "4711");  // its folder does not exist
  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray(20, '\x05'));
  // The module's service pin: the identification holds off other reports; its read completes at once.
  kernel.PutModule(kNid, 0x0100, QByteArray(64, '\0'));
  const QByteArray report = TFakeKernel::IdentityReport(0x157, kNid, "KOP90105");
  form->OnKernelEvent(report.constData());
  ASSERT_TRUE(form->ReadWrite()->ServicePinBusy());
  form->ModuleModel()->SetNodeData(node, QByteArray(20, '\x05'));
  WriteAndVerify(node);
  ASSERT_EQ(recorder.errors.size(), 1);
  EXPECT_TRUE(recorder.errors[0].contains(dir.path("Logs/4711/4711.csv"))) << recorder.errors[0].toStdString();
  EXPECT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  // Identification by service pin works again shortly after.
  EXPECT_TRUE(form->ReadWrite()->findChild<QTimer*>("EnableSVC")->isActive());
  EXPECT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));
}

// A per-order log that cannot be written or read: the message names the file, says which of the two
// failed and gives the system's reason; the global log has its line all the same.
struct OrderLogFailureCase {
  const char* name;
  QString order;                                      // typed into the order number edit
  std::function<void(const QString& folder)> leave;   // what lies in the base folder before the write
  const char* failed;                                 // "gelesen" or "geschrieben"
  int error;                                          // the errno whose text the message ends with
};
void PrintTo(const OrderLogFailureCase& c, std::ostream* os) { *os << c.name; }

class OrderLogFailure : public LogLabel, public ::testing::WithParamInterface<OrderLogFailureCase> {};

TEST_P(OrderLogFailure, SaysWhetherReadingOrWritingFailedAndWhy) {
  const OrderLogFailureCase& c = GetParam();
  const QString base = dir.path("Logs");
  ASSERT_TRUE(QDir().mkpath(base));
  c.leave(base);
  Ui().Type("TBXLogFileBasePath", base);
  Ui().Type("TBXLogFileAuftrag", c.order);
  TTreeNode* node = AddModule(kNid, "KOP90105", QByteArray(20, '\x05'));
  WriteAndVerify(node);
  ASSERT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  const QString file = base + '/' + c.order + '/' + c.order + ".csv";
  EXPECT_EQ(recorder.errors, QStringList{QStringLiteral("Datei %1 kann nicht %2 werden: %3")
                                             .arg(file, c.failed, QString::fromLocal8Bit(std::strerror(c.error)))});
  EXPECT_EQ(Lines("all.csv").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    LogLabel, OrderLogFailure,
    ::testing::Values(
        // The order's folder and file name are longer than a file system allows.
        OrderLogFailureCase{"OrderNumberTooLongForAName", QString(300, u'A'), [](const QString&) {}, "geschrieben",
                            ENAMETOOLONG},
        OrderLogFailureCase{"OrderFolderMissing", "4712", [](const QString&) {}, "geschrieben", ENOENT},
        // A broken disk: the log is this process's own memory file, whose first bytes no read can have.
        OrderLogFailureCase{"LogUnreadable", "4711",
                            [](const QString& base) {
                              QDir().mkpath(base + "/4711");
                              QFile::link("/proc/self/mem", base + "/4711/4711.csv");
                            },
                            "gelesen", EIO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogLabel, TheControlsFloorTextIsLoggedForAModuleOfItsEditor) {
  ASSERT_TRUE(QDir().mkpath(dir.path("Logs/9")));
  Ui().Type("TBXLogFileBasePath", dir.path("Logs"));
  Ui().Type("TBXLogFileAuftrag", "9");
  // A KOP31 module read first, so the node holds the record as the control's editor writes it.
  TTreeNode* node = AddModule(kNid, "KOP31101", {});
  kernel.PutModule(kNid, 0x0100, QByteArray::fromHex("050103020000000000000000000000000000"));
  form->ReadWrite()->StartRead(node);
  ASSERT_EQ(node->Record.DataLen(), 18);
  QLineEdit* floor = Kop31FloorEdit();
  ASSERT_TRUE(floor);
  QTest::keyClick(floor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(floor, "E1");

  form->ReadWrite()->Write(node);
  ASSERT_TRUE(Ui().StatusText(0).endsWith("  Schreiben erfolgreich ..."));
  EXPECT_EQ(LogLineFields(Lines("Logs/9/9.csv").value(1)).value(lcEtagenText), "E1");
}

// ---- Label printing ----

TEST_F(LogLabel, Kop30LabelIsShownEditedAndPrinted) {
  Ui().Type("TBXLogFileAuftrag", "4711");
  TTreeNode* node = AddModule(kNid, "KOP30105", QByteArray::fromHex("05010302") + QByteArray(16, '\0'));
  Ui().ClickNode(Ui().ModuleTree(), node);
  ASSERT_TRUE(Ui().Action("ALabelDruck")->isEnabled());
  LabelDruck([&](TfrmLabelDruck* dialog) {
    // The floor text is the KOP30 editor's, "XX" until someone sets it.
    EXPECT_EQ(dialog->LabelMemo->toPlainText(), "Typ/Bus/Tuer/Etg/F\nZ/3/B/XX/C\nWerk-Nr: 4711");
    // The user adds a letter at the end and prints.
    dialog->LabelMemo->setFocus();
    QTest::keyClick(dialog->LabelMemo, Qt::Key_End, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, dialog->LabelMemo, Qt::Key_Adiaeresis, QString::fromUtf8("ä"), Qt::NoModifier);
    ClickButton(dialog->btnDrucken);
  });
  ASSERT_TRUE(WaitForPrint());
  EXPECT_EQ(dir.read("printer.tmp"), "Typ/Bus/Tuer/Etg/F|Z/3/B/XX/C|Werk-Nr: 4711\xE4\r\n");
  EXPECT_EQ(dir.read("printed.txt"), dir.read("printer.tmp"));
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
}

TEST_F(LogLabel, CancelPrintsNothingAndAMissingLineCountsAsEmpty) {
  TTreeNode* node = AddModule(kNid, "KOW01101", QByteArray(4, '\0'));
  Ui().ClickNode(Ui().ModuleTree(), node);
  LabelDruck([&](TfrmLabelDruck* dialog) { ClickButton(dialog->btnAbbrechen); });
  EXPECT_FALSE(dir.exists("printer.tmp"));

  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText(), "Name KOW011\n\n");
    dialog->LabelMemo->setFocus();
    QTest::keyClick(dialog->LabelMemo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->LabelMemo, "only");
    ClickButton(dialog->btnDrucken);
  });
  ASSERT_TRUE(WaitForPrint());
  EXPECT_EQ(dir.read("printer.tmp"), "only||\r\n");
}

TEST_F(LogLabel, FloorTextComesFromTheControlOnlyWhenItsEditorIsTheNodesType) {
  TTreeNode* kop31 = AddModule(kNid, "KOP31101", QByteArray::fromHex("050103020000000000000000000000000000"));
  Ui().ClickNode(Ui().ModuleTree(), kop31);
  ASSERT_EQ(Ui().EditorControlType(), "KOP31");
  QLineEdit* floor = Kop31FloorEdit();
  ASSERT_TRUE(floor);
  QTest::keyClick(floor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(floor, "E1");
  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText().section('\n', 1, 1), "Z/3/B/E1/C");
    ClickButton(dialog->btnAbbrechen);
  });

  // Without editors the control's current editor stays the KOP31 one while a KOP30 node is shown.
  Ui().Trigger("miNoEditors");
  ASSERT_TRUE(Ui().Action("miNoEditors")->isChecked());
  TTreeNode* kop30 = AddModule(QByteArray::fromHex("0102030405A6"), "KOP30105", QByteArray::fromHex("06010302"));
  Ui().ClickNode(Ui().ModuleTree(), kop30);
  ASSERT_EQ(Ui().EditorControlType(), "KOP31");
  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText().section('\n', 1, 1), "Z/3/B/06/C");
    ClickButton(dialog->btnAbbrechen);
  });
}

TEST_F(LogLabel, Pyr24LabelReadsTheBusFileAndSaysWhenItIsMissing) {
  TTreeNode* node = AddModule(kNid, "PYR24101", QByteArray::fromHex("05010302") + QByteArray(22, '\0'));
  Ui().ClickNode(Ui().ModuleTree(), node);
  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText().section('\n', 1, 1), "T/-/B/05/C");
    ClickButton(dialog->btnAbbrechen);
  });
  EXPECT_EQ(recorder.messages,
            QStringList{"Error: " + dir.path("progfiles/tempPyr24Bus.txt") + " wurde nicht gefunden!"});

  recorder.messages.clear();
  dir.write("progfiles/tempPyr24Bus.txt", "3\r\n");
  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText().section('\n', 1, 1), "T/5/B/05/C");
    ClickButton(dialog->btnAbbrechen);
  });
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(LogLabel, TavLabelFollowsTheShownPage) {
  // TAV10 bytes: host letter C, signal base 32 - 43 (20 hex): the normal type.
  TTreeNode* node = AddModule(kNid, "TAV10101", QByteArray::fromHex("020020000000"));
  Ui().ClickNode(Ui().ModuleTree(), node);
  LabelDruck([&](TfrmLabelDruck* dialog) {
    EXPECT_EQ(dialog->LabelMemo->toPlainText(), "Name TAV101-KOB\nQPX-C\nPorts 32-43");
    ClickButton(dialog->btnAbbrechen);
  });
}

// The TAV13 page hides the type choice; a TAV10 shown before leaves its ASV there, and the TAV13
// label does not take it.
TEST_F(LogLabel, Tav13LabelIgnoresTheTypeChoiceOfTheTav10ShownBefore) {
  // TAV10 bytes with signal base 0: the ASV type.
  Ui().ClickNode(Ui().ModuleTree(), AddModule(kNid, "TAV10101", QByteArray::fromHex("000000000000")));
  EXPECT_EQ(ShownLabel(), "Name TAV101-ASV\n\n");
  // TAV13 bytes: signal base 8 - 19, host letter A.
  TTreeNode* tav13 = AddModule(QByteArray::fromHex("0102030405A6"), "TAV13101", QByteArray::fromHex("0800"));
  Ui().ClickNode(Ui().ModuleTree(), tav13);
  EXPECT_EQ(ShownLabel(), "Name TAV131-KOB\nQPX-A\nPorts 8-19");
}

// The input mode of the PYR30 page stays off the label of a module of another type.
TEST_F(LogLabel, PyrPageChoiceStaysOffTheLabelOfAnotherType) {
  QByteArray pyrBytes(139, '\0');
  pyrBytes[128] = 2;  // "1 aus N"
  Ui().ClickNode(Ui().ModuleTree(), AddModule(kNid, "PYR30101", pyrBytes));
  const auto* mode = Ui().EditorPage("tsPYR")->findChild<QListWidget*>("clbIPMode");
  ASSERT_TRUE(mode);
  EXPECT_EQ(CheckedRows(mode), QList<int>{2});

  Ui().ClickNode(Ui().ModuleTree(), AddModule(QByteArray::fromHex("0102030405A6"), "KOW01101", QByteArray(4, '\0')));
  EXPECT_EQ(ShownLabel(), "Name KOW011\n\n");
}

// The letter of the NEF page reaches the label of a NEF00 module only.
TEST_F(LogLabel, NefPageChoiceStaysOffTheLabelOfAnotherType) {
  Ui().ClickNode(Ui().ModuleTree(), AddModule(kNid, "NEF00101", QByteArray::fromHex("04000000")));
  EXPECT_EQ(ShownLabel(), "Name NEF001\nQPX-E\n");

  Ui().ClickNode(Ui().ModuleTree(), AddModule(QByteArray::fromHex("0102030405A6"), "KOW01101", QByteArray(4, '\0')));
  EXPECT_EQ(ShownLabel(), "Name KOW011\n\n");
}

TEST_F(LogLabel, RepeatingTheLastPrintLeavesThePrintFileAsItIs) {
  dir.write("printer.tmp", "last\r\n");
  ASSERT_TRUE(Ui().Action("TBXItem4")->isEnabled());
  Ui().Trigger("TBXItem4");
  ASSERT_TRUE(WaitForPrint());
  EXPECT_EQ(dir.read("printed.txt"), "last\r\n");
  EXPECT_EQ(dir.read("printer.tmp"), "last\r\n");
}

}  // namespace
