// Printing a label: the template filled into printer.tmp, the route's program started on it, and
// every failure shown. The routes are test scripts that copy the print file, or fail.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTranslator>

#include <sys/stat.h>

#include "MessageRecorder.h"
#include "TempDir.h"
#include "labels/LabelPrinter.h"

namespace {

class LabelPrinter : public ::testing::Test {
 protected:
  void SetUp() override { printer = std::make_unique<TLabelPrinter>(folder, nullptr); }

  // A route script of the program folder.
  void Script(const QString& name, const QByteArray& body) {
    dir.write(name, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(dir.path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // A script that copies the print file it is given to printed.txt.
  void CopyingScript(const QString& name) { Script(name, "cp \"$1\" \"$(dirname \"$0\")/printed.txt\""); }
  bool WaitForRoutes() { return QTest::qWaitFor([&] { return printer->Running() == 0; }, 30000); }

  TempDir dir;
  const QString folder = dir.path() + '/';
  TMessageRecorder recorder;
  std::unique_ptr<TLabelPrinter> printer;
};

TEST_F(LabelPrinter, TheTypeTemplateIsFilledInto1252TextAndTheRouteGetsIt) {
  dir.write("printerTAV101.txt", "^XA\r\nFO LINE1\nFO LINE2 LINE3\r\n^XZ");
  dir.write("printer.txt", "common LINE1\r\n");
  CopyingScript("printxplpt1.sh");
  ASSERT_TRUE(printer->PrintLabel(1, {QString::fromUtf8("Tür ä"), "QPX-\tC", "Ports 32-43"}, "TAV101"));
  ASSERT_TRUE(WaitForRoutes());
  const QByteArray expected = "^XA\r\nFO T\xFCr \xE4\r\nFO QPX-C Ports 32-43\r\n^XZ\r\n";
  EXPECT_EQ(dir.read("printer.tmp"), expected);
  EXPECT_EQ(dir.read("printed.txt"), expected);
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
}

TEST_F(LabelPrinter, GroupTypesUseTheKop50TemplateOthersThePrinterTxt) {
  dir.write("printerKOP50.txt", "group LINE2\r\n");
  dir.write("printer.txt", "common LINE2\r\n");
  CopyingScript("printxplpt1.sh");
  ASSERT_TRUE(printer->PrintLabel(1, {"", "Z/3/B/05/C", ""}, "KOP301"));
  ASSERT_TRUE(WaitForRoutes());
  EXPECT_EQ(dir.read("printed.txt"), "group Z/3/B/05/C\r\n");
  ASSERT_TRUE(printer->PrintLabel(1, {"", "QPX-A", ""}, "KOW011"));
  ASSERT_TRUE(WaitForRoutes());
  EXPECT_EQ(dir.read("printed.txt"), "common QPX-A\r\n");
}

TEST_F(LabelPrinter, LabelProgramIsRouteZeroOfTheNtFamily) {
  dir.write("printer.txt", "LINE1\r\n");
  CopyingScript("Etikor");
  ASSERT_TRUE(printer->PrintLabel(0, {"x", "", ""}, "KOW011"));
  ASSERT_TRUE(WaitForRoutes());
  EXPECT_EQ(dir.read("printed.txt"), "x\r\n");
}

TEST_F(LabelPrinter, RepeatingStartsTheRouteOnThePrintFileAsItIs) {
  dir.write("printer.tmp", "last label\r\n");
  CopyingScript("printxplpt2.sh");
  ASSERT_TRUE(printer->StartRoute(2));
  ASSERT_TRUE(WaitForRoutes());
  EXPECT_EQ(dir.read("printed.txt"), "last label\r\n");
  EXPECT_EQ(dir.read("printer.tmp"), "last label\r\n");
}

TEST_F(LabelPrinter, MissingTemplateIsShownAndNothingIsPrinted) {
  dir.write("printer.tmp", "before");
  CopyingScript("printxplpt1.sh");
  EXPECT_FALSE(printer->PrintLabel(1, {"a", "b", "c"}, "KOW011"));
  EXPECT_EQ(recorder.errors, QStringList{"Datei " + folder + "printer.txt wurde nicht gefunden!"});
  EXPECT_EQ(dir.read("printer.tmp"), "before");
  EXPECT_EQ(printer->Running(), 0);
  EXPECT_FALSE(dir.exists("printed.txt"));
}

TEST_F(LabelPrinter, ARouteThatCannotStartIsShown) {
  dir.write("printer.txt", "LINE1\r\n");
  EXPECT_FALSE(printer->PrintLabel(1, {"a", "", ""}, "KOW011"));
  ASSERT_EQ(recorder.errors.size(), 1);
  EXPECT_TRUE(recorder.errors[0].startsWith("Der Label-Druck konnte nicht gestartet werden: " + folder + "printxplpt1.sh"))
      << recorder.errors[0].toStdString();
  // The print file is written all the same, so the label can be repeated once the route exists.
  EXPECT_EQ(dir.read("printer.tmp"), "a\r\n");
}

TEST_F(LabelPrinter, ARouteThatFailsIsShownWithItsOwnWords) {
  Script("printxplpt1.sh", "echo 'lp: Error - No default destination.' >&2\nexit 1");
  ASSERT_TRUE(printer->StartRoute(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.errors.isEmpty(); }, 30000));
  EXPECT_EQ(recorder.errors, QStringList{"Der Label-Druck ist fehlgeschlagen (" + folder +
                                         "printxplpt1.sh, Exit-Code 1):\n\nlp: Error - No default destination."});
}

// A route that writes without end: the program keeps only the end of each stream while the route
// runs, and the message shows the last 2,000 characters.
class ALongOutput : public LabelPrinter, public ::testing::WithParamInterface<int> {};

TEST_P(ALongOutput, IsReadAsItComesAndOnlyItsEndIsShown) {
  const QByteArray stream = QByteArray::number(GetParam());
  // 8,500,000 bytes of lines of 17 bytes, then a mark that all of it was taken, then the end once
  // the test says so.
  Script("printxplpt1.sh", "yes 'lp: printing ...' | head -c 8500000 >&" + stream +
                               "\n: > written\n"
                               "while [ ! -e stop ]; do sleep 0.01; done\n"
                               "echo 'lp: the last words' >&" + stream + "\nexit 1");
  ASSERT_TRUE(printer->StartRoute(1));
  auto* route = printer->findChild<QProcess*>();
  ASSERT_NE(route, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dir.exists("written"); }, 120000));
  // All but what the pipe still holds has reached the program; it holds next to none of it.
  for (const auto channel : {QProcess::StandardOutput, QProcess::StandardError}) {
    route->setReadChannel(channel);
    EXPECT_LT(route->bytesAvailable(), 1 << 20) << "channel " << channel;
  }
  dir.write("stop", "");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.errors.isEmpty(); }, 30000));
  ASSERT_EQ(recorder.errors.size(), 1);
  const QString prefix = "Der Label-Druck ist fehlgeschlagen (" + folder + "printxplpt1.sh, Exit-Code 1):\n\n";
  ASSERT_TRUE(recorder.errors[0].startsWith(prefix)) << recorder.errors[0].left(300).toStdString();
  const QString shown = recorder.errors[0].mid(prefix.size());
  EXPECT_TRUE(shown.startsWith("... ")) << shown.left(40).toStdString();
  EXPECT_EQ(shown.size(), 4 + 2000);
  EXPECT_TRUE(shown.endsWith("lp: printing ...\nlp: the last words")) << shown.right(60).toStdString();
}

INSTANTIATE_TEST_SUITE_P(LabelPrinter, ALongOutput, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "StandardOutput" : "StandardError"; });

TEST_F(LabelPrinter, OlderFamilyRouteZeroWritesThePrintFileAndStartsNothing) {
  printer->WinNT = false;
  dir.write("printer.txt", "LINE1\r\n");
  CopyingScript("printlpt0.sh");
  EXPECT_TRUE(printer->PrintLabel(0, {"a", "", ""}, "KOW011"));
  EXPECT_EQ(printer->Running(), 0);
  EXPECT_EQ(dir.read("printer.tmp"), "a\r\n");
  EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(LabelPrinter, OurScriptsReportThatNoPrinterIsSetUp) {
  // A CUPS server that does not exist: lp fails as on a machine without a printer, and prints nothing.
  const QByteArray saved = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", dir.path("no-cups.sock").toLocal8Bit());
  for (const char* script : {"Etikor", "printxplpt1.sh", "printxplpt2.sh"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(TELVAR_DATA_DIR "/") + script, dir.path(script))) << script;
  dir.write("printer.tmp", "label\r\n");
  for (int n : {0, 1, 2}) {
    recorder.errors.clear();
    ASSERT_TRUE(printer->StartRoute(n)) << n;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.errors.isEmpty(); }, 30000)) << n;
    EXPECT_TRUE(recorder.errors[0].startsWith("Der Label-Druck ist fehlgeschlagen")) << recorder.errors[0].toStdString();
    EXPECT_TRUE(recorder.errors[0].contains("lp")) << recorder.errors[0].toStdString();
  }
  if (saved.isNull()) qunsetenv("CUPS_SERVER");
  else qputenv("CUPS_SERVER", saved);
}

// printer.tmp is written through a link to a regular file; a link to a FIFO (or anything else
// that is no regular file) is refused with a message that names it, and nothing is printed.
TEST_F(LabelPrinter, ThePrintFileReplacesOnlyARegularFile) {
  dir.write("printer.txt", "LINE1\r\n");
  CopyingScript("printxplpt1.sh");
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("pipe", dir.path("printer.tmp")));
  EXPECT_FALSE(printer->PrintLabel(1, {"a", "", ""}, "KOW011"));
  ASSERT_EQ(recorder.errors.size(), 1);
  EXPECT_TRUE(recorder.errors[0].startsWith("Datei " + folder + "printer.tmp kann nicht geschrieben werden: "))
      << recorder.errors[0].toStdString();
  EXPECT_EQ(printer->Running(), 0);
  EXPECT_FALSE(QFileInfo(dir.path("pipe")).isFile());
  EXPECT_EQ(QFileInfo(dir.path("printer.tmp")).symLinkTarget(), dir.path("pipe"));

  ASSERT_TRUE(QFile::remove(dir.path("printer.tmp")));
  dir.write("spool/label.tmp", "");
  ASSERT_TRUE(QFile::link("spool/label.tmp", dir.path("printer.tmp")));
  ASSERT_TRUE(printer->PrintLabel(1, {"b", "", ""}, "KOW011"));
  ASSERT_TRUE(WaitForRoutes());
  EXPECT_EQ(dir.read("spool/label.tmp"), "b\r\n");
  EXPECT_EQ(dir.read("printed.txt"), "b\r\n");
  EXPECT_EQ(QFileInfo(dir.path("printer.tmp")).symLinkTarget(), dir.path("spool/label.tmp"));
  EXPECT_EQ(recorder.errors.size(), 1);
}

// In the English program every failure of a print reads English.
class EnglishLabelPrinter : public LabelPrinter {
 protected:
  void SetUp() override {
    ASSERT_TRUE(translator.load(QStringLiteral(TELVAR_PROGRAM_DIR) + "telvarcenter.eng"));
    QCoreApplication::installTranslator(&translator);
    LabelPrinter::SetUp();
  }
  void TearDown() override { QCoreApplication::removeTranslator(&translator); }
  QTranslator translator;
};

TEST_F(EnglishLabelPrinter, FailuresReadEnglish) {
  EXPECT_FALSE(printer->PrintLabel(1, {"a", "b", "c"}, "KOW011"));
  EXPECT_EQ(recorder.errors, QStringList{"File " + folder + "printer.txt was not found!"});

  recorder.errors.clear();
  dir.write("printer.txt", "LINE1\r\n");
  EXPECT_FALSE(printer->PrintLabel(1, {"a", "", ""}, "KOW011"));
  ASSERT_EQ(recorder.errors.size(), 1);
  EXPECT_TRUE(recorder.errors[0].startsWith("The label print could not be started: " + folder + "printxplpt1.sh"))
      << recorder.errors[0].toStdString();

  recorder.errors.clear();
  Script("printxplpt1.sh", "echo 'lp: Error - No default destination.' >&2\nexit 1");
  ASSERT_TRUE(printer->StartRoute(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.errors.isEmpty(); }, 30000));
  EXPECT_EQ(recorder.errors, QStringList{"The label print failed (" + folder +
                                         "printxplpt1.sh, exit code 1):\n\nlp: Error - No default destination."});

  QString message;
  EXPECT_EQ(ReadPyr24TypePart(folder, &message), "T/-/");
  EXPECT_EQ(message, "Error: " + folder + "progfiles/tempPyr24Bus.txt was not found!");
}

// ---- The PYR24 bus file ----

TEST_F(LabelPrinter, BusFileGivesTheTypePartOrSaysWhyNot) {
  QString message;
  EXPECT_EQ(ReadPyr24TypePart(folder, &message), "T/-/");
  EXPECT_EQ(message, "Error: " + folder + "progfiles/tempPyr24Bus.txt wurde nicht gefunden!");

  message.clear();
  dir.write("progfiles/tempPyr24Bus.txt", "3\r\n");
  EXPECT_EQ(ReadPyr24TypePart(folder, &message), "T/5/");
  EXPECT_TRUE(message.isEmpty());

  // A folder under the file's name cannot be read as a file.
  TempDir other;
  other.write("progfiles/tempPyr24Bus.txt/x", "");
  EXPECT_EQ(ReadPyr24TypePart(other.path() + '/', &message), "T/-/");
  EXPECT_TRUE(message.startsWith("Error: Fehler beim Lesen der Bus-Datei!\n\n")) << message.toStdString();
}

}  // namespace
