// The settings dialog as the user drives it (clicks at check boxes and arrows, keys into edits, a
// letter chosen from the list), what it leaves in the settings file, and the main window's side:
// the menu item, the re-read after OK and nothing after Cancel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FakeKernel.h"
#include "win/IniFile.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "MainFormTest.h"
#include "DialogInput.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
#include "TempDir.h"
#include "UserInput.h"
#include "dialogs/frmEinstellungen.h"
#include "widgets/UpDown.h"

namespace {
// ---- The dialog on a settings file of its own ----

class SettingsDialog : public ::testing::Test {
 protected:
  QString File() const { return dir.path("progfiles/TelvarCenter.ini"); }
  void WriteFile(const QByteArray& text) { dir.write("progfiles/TelvarCenter.ini", text); }
  QByteArray FileBytes() const { return dir.read("progfiles/TelvarCenter.ini"); }
  TIniFile Ini() const { return TIniFile(File()); }

  // Shows the dialog as the program does; its showing reads the file.
  TfrmEinstellungen& Open() {
    if (!dialog) dialog = std::make_unique<TfrmEinstellungen>(File(), nullptr);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return *dialog;
  }
  void ClickOK() { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); }
  void ClickCancel() { QTest::mouseClick(dialog->btnCancel, Qt::LeftButton); }

  TempDir dir;
  TMessageRecorder recorder;
  std::unique_ptr<TfrmEinstellungen> dialog;
};

TEST_F(SettingsDialog, ShowsEveryKeyOfTheFile) {
  WriteFile(
      "[DEFAULT]\r\nCOMPORT=3\r\nWRITE_AFTER_DRAGDROP=0\r\nQPX=4\r\nQOR=17\r\nLPTPORT=-2\r\nLANGUAGE=EN\r\n"
      "SHOW_ONLY_1_MODULE=1\r\n[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\nLOAD_AUTO_ATREE=0\r\n"
      "[FINISH]\r\nSAVE_AUTO_VTREE=0\r\nSAVE_AUTO_ATREE=0\r\n[PYR30]\r\nDEFFLTXT=\"E0E1\"\r\n");
  TfrmEinstellungen& d = Open();
  EXPECT_EQ(d.windowTitle(), "Telvar - Center Einstellungen");
  EXPECT_EQ(d.edComPort->text(), "3");
  EXPECT_FALSE(d.cbWriteAfterDragDrop->isChecked());
  EXPECT_EQ(d.cbQPX->currentText(), "E");
  EXPECT_EQ(d.edQor->text(), "17");
  EXPECT_FALSE(d.cbLoadVorlage->isChecked());
  EXPECT_FALSE(d.cbLoadKOB->isChecked());
  EXPECT_FALSE(d.cbSaveVorlage->isChecked());
  EXPECT_FALSE(d.cbSaveKOB->isChecked());
  EXPECT_EQ(d.edLptPort->text(), "-2");
  EXPECT_TRUE(d.cbForceEnglish->isChecked());
  EXPECT_TRUE(d.cbOnlyOneModule->isChecked());
  EXPECT_EQ(d.edEtagenText->text(), "E0E1");
  EXPECT_EQ(d.lbRestart->text(),
            QString::fromUtf8("Bei Änderung des Comport's  oder der Sprache muss die Anwendung manuell neugestartet werden !"));
  EXPECT_EQ(d.cbWriteAfterDragDrop->text(),
            QString::fromUtf8("Nach Übernahme einer Vorlage (Drag && Drop) das Telvar sofort schreiben :"));
  QStringList letters;
  for (int i = 0; i < d.cbQPX->count(); ++i) letters << d.cbQPX->itemText(i);
  EXPECT_EQ(letters, QStringList({"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST_F(SettingsDialog, OkWritesWhatTheUserSetAndTheNextShowingShowsIt) {
  WriteFile("[DEFAULT]\r\nLOGFILE_CSV=/keep/all.csv\r\n");
  TfrmEinstellungen& d = Open();
  ClickSpinArrow(d.ComPortUpDown, true);
  ClickSpinArrow(d.ComPortUpDown, true);
  ClickButton(d.cbWriteAfterDragDrop);
  ChooseItemText(d.cbQPX, "D");
  ReplaceText(d.edQor, "2");
  ClickButton(d.cbLoadVorlage);
  ClickButton(d.cbSaveKOB);
  ClickSpinArrow(d.LptPortUpDown, false);
  ClickButton(d.cbForceEnglish);
  ClickButton(d.cbOnlyOneModule);
  ReplaceText(d.edEtagenText, " E0 ");
  ClickOK();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('\n').toStdString();

  const TIniFile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("DEFAULT", "COMPORT", 99), 2);
  EXPECT_EQ(ini.ReadString("DEFAULT", "WRITE_AFTER_DRAGDROP", ""), "0");
  EXPECT_EQ(ini.ReadString("DEFAULT", "QPX", ""), "3");
  EXPECT_EQ(ini.ReadString("DEFAULT", "QOR", ""), "2");
  EXPECT_EQ(ini.ReadString("STARTUP", "LOAD_AUTO_VTREE", ""), "0");
  EXPECT_EQ(ini.ReadString("STARTUP", "LOAD_AUTO_ATREE", ""), "1");
  EXPECT_EQ(ini.ReadString("FINISH", "SAVE_AUTO_VTREE", ""), "1");
  EXPECT_EQ(ini.ReadString("FINISH", "SAVE_AUTO_ATREE", ""), "0");
  EXPECT_EQ(ini.ReadString("DEFAULT", "LPTPORT", ""), "-1");
  EXPECT_EQ(ini.ReadString("DEFAULT", "LANGUAGE", ""), "EN");
  EXPECT_EQ(ini.ReadString("DEFAULT", "SHOW_ONLY_1_MODULE", ""), "1");
  EXPECT_EQ(ini.ReadString("DEFAULT", "LOGFILE_CSV", ""), "/keep/all.csv");
  // The floor texts are stored in double quotes and read back with their blanks.
  EXPECT_TRUE(FileBytes().contains("\r\nDEFFLTXT=\" E0 \"\r\n")) << FileBytes().toStdString();
  EXPECT_EQ(ini.ReadString("PYR30", "DEFFLTXT", ""), " E0 ");

  Open();
  EXPECT_EQ(d.edComPort->text(), "2");
  EXPECT_EQ(d.cbQPX->currentText(), "D");
  EXPECT_EQ(d.edQor->text(), "2");
  EXPECT_EQ(d.edLptPort->text(), "-1");
  EXPECT_TRUE(d.cbForceEnglish->isChecked());
  EXPECT_EQ(d.edEtagenText->text(), " E0 ");
}

TEST_F(SettingsDialog, LineBreaksPastedIntoTheFloorTextsNeverAddLinesToTheFile) {
  WriteFile("[DEFAULT]\r\nCOMPORT=1\r\n\r\n[PYR30]\r\nDEFFLTXT=\"\"\r\n");
  TfrmEinstellungen& d = Open();
  // Text copied from elsewhere: lines that would read as a section and keys of their own.
  QApplication::clipboard()->setText("E0\r\n[DEFAULT]\r\nCOMPORT=6\nE1\rE2\n");
  d.edEtagenText->setFocus();
  QTest::keyClick(d.edEtagenText, Qt::Key_End);
  QTest::keyClick(d.edEtagenText, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(d.edEtagenText->text(), "E0[DEFAULT]COMPORT=6E1E2");
  QTest::keyClicks(d.edEtagenText, "E3");
  EXPECT_EQ(d.edEtagenText->text(), "E0[DEFAULT]COMPORT=6E1E2E3");
  ClickOK();
  EXPECT_EQ(d.result(), QDialog::Accepted);

  const QByteArray file = FileBytes();
  EXPECT_EQ(file.count("[DEFAULT]\r\n"), 1) << file.toStdString();
  EXPECT_FALSE(file.contains("\nCOMPORT=6")) << file.toStdString();
  EXPECT_FALSE(file.contains("\r\r")) << file.toStdString();
  const TIniFile ini = Ini();
  EXPECT_EQ(ini.ReadSection("PYR30"), QStringList{"DEFFLTXT"});
  EXPECT_EQ(ini.ReadString("PYR30", "DEFFLTXT", ""), "E0[DEFAULT]COMPORT=6E1E2E3");
  EXPECT_EQ(ini.ReadInteger("DEFAULT", "COMPORT", 0), 1);
}

// OK writes LANGUAGE only when the user changed the English box: ticked gives "EN", unticked from a
// stored "EN" gives "AUTO"; a box left as it was shown keeps the stored value, whatever else the
// user changed.
struct LanguageOkCase {
  const char* name;
  const char* stored;    // the LANGUAGE line, or none
  bool shownTicked;
  int clicks;            // on the English box
  const char* written;   // LANGUAGE after OK; null: no such key
};
void PrintTo(const LanguageOkCase& c, std::ostream* os) { *os << c.name; }

class SettingsDialogOkLanguage : public SettingsDialog, public ::testing::WithParamInterface<LanguageOkCase> {};

TEST_P(SettingsDialogOkLanguage, OkKeepsALanguageTheUserDidNotTouch) {
  const LanguageOkCase& c = GetParam();
  const QByteArray language = c.stored ? QByteArray("LANGUAGE=") + c.stored + "\r\n" : QByteArray();
  WriteFile("[DEFAULT]\r\nQOR=1\r\n" + language);
  TfrmEinstellungen& d = Open();
  EXPECT_EQ(d.cbForceEnglish->isChecked(), c.shownTicked);
  for (int i = 0; i < c.clicks; ++i) ClickButton(d.cbForceEnglish);
  ClickButton(d.cbOnlyOneModule);  // another setting changed
  ClickOK();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  const TIniFile ini = Ini();
  EXPECT_TRUE(ini.ReadBool("DEFAULT", "SHOW_ONLY_1_MODULE", false));
  EXPECT_EQ(ini.ReadString("DEFAULT", "LANGUAGE", "(none)"), QString::fromLatin1(c.written ? c.written : "(none)"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDialogOkLanguage,
    ::testing::Values(LanguageOkCase{"GermanUntouched", "DE", false, 0, "DE"},
                      LanguageOkCase{"GermanTickedAndUntickedAgain", "DE", false, 2, "DE"},
                      LanguageOkCase{"GermanTicked", "DE", false, 1, "EN"},
                      LanguageOkCase{"AutoUntouched", "AUTO", false, 0, "AUTO"},
                      LanguageOkCase{"OtherValueUntouched", "fr", false, 0, "fr"},
                      LanguageOkCase{"MissingUntouched", nullptr, false, 0, nullptr},
                      LanguageOkCase{"MissingTicked", nullptr, false, 1, "EN"},
                      LanguageOkCase{"EnglishUntouched", "EN", true, 0, "EN"},
                      LanguageOkCase{"EnglishUnticked", "EN", true, 1, "AUTO"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unticking a ticked box by its space key gives AUTO too.
TEST_F(SettingsDialog, EnglishUntickedByTheSpaceKeyGivesAuto) {
  WriteFile("[DEFAULT]\r\nLANGUAGE=EN\r\n");
  TfrmEinstellungen& d = Open();
  ASSERT_TRUE(d.cbForceEnglish->isChecked());
  d.cbForceEnglish->setFocus();
  QTest::keyClick(d.cbForceEnglish, Qt::Key_Space);
  ClickOK();
  EXPECT_EQ(Ini().ReadString("DEFAULT", "LANGUAGE", ""), "AUTO");
}

TEST_F(SettingsDialog, MissingAutoTreeKeysAreShownTickedAndWrittenAsOne) {
  WriteFile("[DEFAULT]\r\nQOR=1\r\n");
  TfrmEinstellungen& d = Open();
  EXPECT_TRUE(d.cbLoadKOB->isChecked());
  EXPECT_TRUE(d.cbSaveKOB->isChecked());
  ClickOK();
  EXPECT_EQ(Ini().ReadString("STARTUP", "LOAD_AUTO_ATREE", ""), "1");
  EXPECT_EQ(Ini().ReadString("FINISH", "SAVE_AUTO_ATREE", ""), "1");
}

TEST_F(SettingsDialog, CancelLeavesTheFileByteIdentical) {
  WriteFile("; settings\r\n[DEFAULT]\r\nLANGUAGE=DE\r\nQPX=9\r\n[PYR30]\r\nDEFFLTXT= E0 \r\n");
  const QByteArray before = FileBytes();
  TfrmEinstellungen& d = Open();
  ClickSpinArrow(d.ComPortUpDown, true);
  ChooseItemText(d.cbQPX, "B");
  ClickButton(d.cbForceEnglish);
  ClickButton(d.cbLoadKOB);
  ReplaceText(d.edEtagenText, "XX");
  ClickCancel();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(QDir(dir.path("progfiles")).entryList(QDir::Files | QDir::Hidden), QStringList({"TelvarCenter.ini"}));
}

TEST_F(SettingsDialog, EveryShowingReadsTheFileAnew) {
  WriteFile("[DEFAULT]\r\nQOR=5\r\n");
  TfrmEinstellungen& d = Open();
  ReplaceText(d.edQor, "7");
  ClickCancel();
  WriteFile("[DEFAULT]\r\nQOR=9\r\n");
  Open();
  EXPECT_EQ(d.edQor->text(), "9");
}

TEST_F(SettingsDialog, StoredLetterOutsideAToHShowsNoneAndIsKeptUnlessChosen) {
  WriteFile("[DEFAULT]\r\nQPX=9\r\nQOR=2\r\n");
  TfrmEinstellungen& d = Open();
  EXPECT_EQ(d.cbQPX->currentIndex(), -1);
  EXPECT_EQ(d.cbQPX->currentText(), "");
  ClickOK();
  EXPECT_EQ(Ini().ReadInteger("DEFAULT", "QPX", 0), 9);  // never -1, the index of no item

  Open();
  ChooseItemText(d.cbQPX, "B");
  ClickOK();
  EXPECT_EQ(Ini().ReadInteger("DEFAULT", "QPX", 0), 1);
}

TEST_F(SettingsDialog, UpDownsKeepTheUserWithinTheirRanges) {
  WriteFile("[DEFAULT]\r\nCOMPORT=6\r\nQOR=0\r\nLPTPORT=-2\r\n");
  TfrmEinstellungen& d = Open();
  ClickSpinArrow(d.ComPortUpDown, true);  // 6 is the top
  ClickSpinArrow(d.QORUpDown, false);     // 0 the bottom
  ClickSpinArrow(d.LptPortUpDown, false);  // -2 the bottom
  EXPECT_EQ(d.edComPort->text(), "6");
  EXPECT_EQ(d.edQor->text(), "0");
  EXPECT_EQ(d.edLptPort->text(), "-2");
  ReplaceText(d.edQor, "255");  // the last key would leave the range
  EXPECT_EQ(d.edQor->text(), "25");
  ReplaceText(d.edComPort, "-1");
  ClickOK();
  EXPECT_EQ(Ini().ReadInteger("DEFAULT", "COMPORT", 0), -1);
  EXPECT_EQ(Ini().ReadInteger("DEFAULT", "QOR", 0), 25);
  EXPECT_EQ(Ini().ReadInteger("DEFAULT", "LPTPORT", 0), -2);
}

// A settings file that cannot be written: a read-only file (not for root, who writes it anyway),
// or a folder under the file's name.
struct UnwritableCase {
  const char* name;
  std::function<void(const QString& file)> make;
  bool needsNonRoot;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SettingsDialogUnwritable : public SettingsDialog, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SettingsDialogUnwritable, OkShowsTheWriteErrorAndTheDialogStaysOpen) {
  if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  WriteFile("[DEFAULT]\r\nQOR=1\r\n");
  GetParam().make(File());
  const QByteArray before = FileBytes();
  TfrmEinstellungen& d = Open();
  ClickSpinArrow(d.QORUpDown, true);
  ClickOK();
  EXPECT_EQ(recorder.errors, QStringList({"In " + File() + " kann nicht geschrieben werden"}));
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(FileBytes(), before);
  ClickCancel();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDialogUnwritable,
    ::testing::Values(UnwritableCase{"ReadOnlyFile",
                                     [](const QString& file) {
                                       QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
                                     },
                                     true},
                      UnwritableCase{"FolderUnderTheName",
                                     [](const QString& file) {
                                       QFile::remove(file);
                                       QDir().mkpath(file);
                                     },
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The main window's menu item ----

class SettingsMenu : public TMainFormTest {
 protected:
  void SetUp() override {
    dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\nQOR=1\r\nQPX=1\r\nCOMPORT=1\r\n");
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    CreateForms(*form);
  }

  // Chooses "Einstellungen" from the menu; `inDialog` acts as the user while the dialog is open
  // and ends it with a click.
  void Einstellungen(const std::function<void(TfrmEinstellungen&)>& inDialog) {
    QAction* item = Ui().Action("Einstellungen2");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    // The menu item builds the dialog when it first shows it; a dialog the steps leave open is
    // closed by its close box, which cancels it.
    TfrmEinstellungen* shown = nullptr;
    const bool ran = WhileModal([&]() -> QDialog* { return shown = Ui().Control<TfrmEinstellungen>("frmEinstellungen"); },
                                [&] { Ui().Trigger("Einstellungen2"); },
                                [&] {
                                  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
                                  inDialog(*shown);
                                });
    EXPECT_TRUE(ran);
  }

  // The user types a module's Neuron ID into the toolbar's field: the window asks the module for
  // its identity, a job of the kernel library.
  void AskForIdentity(const QString& neuronId) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    auto* field = Ui().Need<QComboBox>("TBXComboBoxItemNeuronID");
    ASSERT_TRUE(field && field->lineEdit());
    TypeText(field->lineEdit(), neuronId);
  }
};

TEST_F(SettingsMenu, OkTakesTheAddressRouteAndFlagsAtOnceButNotThePort) {
  ASSERT_EQ(Ui().KernelAddress(), 0x101);
  ASSERT_EQ(Ui().ComPortInUse(), 1);
  Einstellungen([&](TfrmEinstellungen& d) {
    ReplaceText(d.edQor, "2");
    ChooseItemText(d.cbQPX, "D");
    ClickSpinArrow(d.LptPortUpDown, true);
    ClickSpinArrow(d.LptPortUpDown, true);
    ClickButton(d.cbWriteAfterDragDrop);
    ClickButton(d.cbSaveVorlage);
    ClickButton(d.cbOnlyOneModule);
    ClickButton(d.cbLoadVorlage);
    ClickSpinArrow(d.ComPortUpDown, true);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
  });
  EXPECT_EQ(Ui().KernelAddress(), 515);
  EXPECT_EQ(Ui().Settings().LptPort, 2);
  EXPECT_FALSE(Ui().Settings().WriteAfterDragDrop);
  EXPECT_FALSE(Ui().Settings().SaveAutoVTree);
  EXPECT_TRUE(Ui().Settings().SaveAutoATree);  // the dialog wrote the missing key as ticked
  EXPECT_TRUE(Ui().Settings().ShowOnly1Module);
  // The start-up keys and the COM port act at the next start; the port is not switched.
  EXPECT_TRUE(Ui().Settings().LoadAutoVTree);
  EXPECT_FALSE(Ui().Settings().LoadAutoATree);
  EXPECT_EQ(Ui().ComPortInUse(), 1);
  EXPECT_EQ(TIniFile(dir.path("progfiles/TelvarCenter.ini")).ReadInteger("DEFAULT", "COMPORT", 0), 2);
  EXPECT_FALSE(kernel.Calls.contains("port 2"));

  // The next kernel job goes to the new address.
  kernel.Jobs.clear();
  ASSERT_NO_FATAL_FAILURE(AskForIdentity("0102030405A6"));
  ASSERT_EQ(kernel.Jobs.size(), 1);
  EXPECT_EQ(kernel.Jobs[0].Address, 515);
}

TEST_F(SettingsMenu, CancelChangesNeitherTheFileNorTheWindow) {
  const QByteArray before = dir.read("progfiles/TelvarCenter.ini");
  const TStartupSettings settings = Ui().Settings();
  Einstellungen([&](TfrmEinstellungen& d) {
    ReplaceText(d.edQor, "2");
    ChooseItemText(d.cbQPX, "D");
    ClickButton(d.cbOnlyOneModule);
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
  });
  EXPECT_EQ(dir.read("progfiles/TelvarCenter.ini"), before);
  EXPECT_EQ(Ui().KernelAddress(), 0x101);
  EXPECT_EQ(Ui().Settings().ShowOnly1Module, settings.ShowOnly1Module);
  EXPECT_EQ(Ui().Settings().LptPort, settings.LptPort);
}
}  // namespace
