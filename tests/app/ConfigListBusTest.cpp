// The CSV configuration list end to end: a demo module identified by its service pin takes a
// configuration of its type from a CSV log and is written with it; "Daten schreiben" right after
// "Zeige im Editor" sends what the editor shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QToolBar>

#include "BusMainFormTest.h"
#include "DialogInput.h"
#include "UserInput.h"
#include "dialogs/frmConfigList.h"
#include "logging/CsvLog.h"

namespace {

// A demo module with one block of 20 bytes at F000 hex.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");
constexpr const char* kKopFile = "bus/KOP301.mod";

using ConfigListBus = TBusMainFormTest;

TEST_F(ConfigListBus, ALoggedConfigurationIsWrittenToTheIdentifiedModule) {
  form->resize(1024, 768);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TTreeNode* node = PressPinAndRead("KOP301", kKopNid, 20);
  ASSERT_TRUE(node);
  // The logged configuration differs from the module's in its floor number (byte 0, bits 5-0).
  QByteArray logged = node->Record.Data;
  logged[0] = char((uint8_t(logged[0]) & 0xC0) | ((uint8_t(logged[0]) + 1) & 0x3F));
  TLogRecord record;
  record.NeuronId = QByteArray::fromHex("0A0B0C0D0E0F");  // logged from another module of the type
  record.DateTime = "14.12.2026 10:00:00";
  record.Order = "4711";
  record.ProgramId = node->Record.ProgramId;
  record.Data = logged;
  record.FloorText = "01";
  const QString line = BuildLogLine(record);
  dir.write("auftrag.csv", (LogHeaderLine() + "\r\n" + line + "\r\n").toLatin1());

  TfrmConfigList* dialog = nullptr;
  const bool shown = WhileModal(
      [&]() -> QDialog* { return form->frmConfigList; }, [&] { ClickFileMenu(form.get(), form->LadeModulausCSVDatei1); },
      [&] {
        dialog = form->frmConfigList;
        WithFileDialog("auftrag.csv", [&] { QTest::mouseClick(dialog->btnLoadModulTyp, Qt::LeftButton); });
        ASSERT_EQ(dialog->lbConfigTypes->model()->rowCount(), 1);
        ASSERT_NO_FATAL_FAILURE(ClickCell(dialog->lbConfigTypes, 0, 0));
        QTest::mouseClick(dialog->btnLoadHexCode, Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(node->Record.Data, logged);
  EXPECT_EQ(node->Record.NeuronIdOrPath, kKopNid);

  // The user clicks the module's row (the dummy module is focused) and writes it.
  const QRect row = form->VTModule->visualRect(form->ModuleModel->IndexOf(node));
  QTest::mouseClick(form->VTModule->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_EQ(form->FocusedNode(form->VTModule), node);
  ASSERT_TRUE(WriteVerified());
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), logged);
}

// ---- "Zeige im Editor", then "Daten schreiben" ----

// The Neuron ID of a dummy module. A module of the test bus answers to it, so what a write of the
// dummy sends ends in that module's file.
const QByteArray kDummyNid = QByteArray::fromHex("FFFFFFFFFFFF");
constexpr const char* kDummyFile = "bus/dummy.mod";

struct ShowThenWriteCase {
  const char* name;
  const char* module;     // the demo module, identified by its service pin before the list is loaded
  const char* neuronId;
  const char* programId;
  int dataLen;            // one block at F000 hex
  const char* frame;      // its type's frame in the editor control
  const char* logged;     // the logged configuration, other than the module's
  bool oneType;           // "Lade ein Modul-Typ aus CSV", else "Lade alle Module aus CSV"
  bool showOnly1Module;   // [DEFAULT] SHOW_ONLY_1_MODULE
};
void PrintTo(const ShowThenWriteCase& c, std::ostream* os) { *os << c.name; }

class ConfigListShowThenWrite : public TBusMainFormTest, public ::testing::WithParamInterface<ShowThenWriteCase> {
 protected:
  void PrepareFolders() override {
    const ShowThenWriteCase& c = GetParam();
    QByteArray dummy = "neuron-id FFFFFFFFFFFF\nprogram-id " + QByteArray(c.programId) + "\nF000:";
    for (int i = 0; i < c.dataLen; ++i) dummy += " 00";
    dir.write(kDummyFile, dummy + "\n");
    const QString settings = QStringLiteral("progfiles/TelvarCenter.ini");
    QByteArray ini = dir.read(settings);
    ASSERT_TRUE(ini.contains("SHOW_ONLY_1_MODULE=0"));
    if (c.showOnly1Module) dir.write(settings, ini.replace("SHOW_ONLY_1_MODULE=0", "SHOW_ONLY_1_MODULE=1"));
  }

  // Clicks "Daten schreiben" on the toolbar and waits for the end of its verifying read; true when
  // that read completed and no message came.
  bool ClickWriteAndVerify() {
    const qsizetype before = recorder.messages.size();
    auto* button = qobject_cast<QAbstractButton*>(form->TBXToolbar1->widgetForAction(form->AWriteData));
    EXPECT_NE(button, nullptr);
    if (!button) return false;
    EXPECT_TRUE(button->isEnabled());
    ClickButton(button);
    return WriteVerifiedSince(before);
  }
};

TEST_P(ConfigListShowThenWrite, TheFocusedNodeHoldsWhatTheEditorShowsAndIsWrittenSo) {
  const ShowThenWriteCase& c = GetParam();
  const QByteArray nid = QByteArray::fromHex(c.neuronId);
  const std::string moduleFile = std::string("bus/") + c.module + ".mod";
  const QByteArray logged = QByteArray::fromHex(c.logged);
  form->resize(1024, 768);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TTreeNode* module = PressPinAndRead(c.module, nid, c.dataLen);
  ASSERT_TRUE(module);
  const QByteArray moduleBytes = module->Record.Data;
  ASSERT_NE(moduleBytes, logged);

  TLogRecord record;
  record.NeuronId = QByteArray::fromHex("0A0B0C0D0E0F");  // logged from another module of the type
  record.DateTime = "14.12.2026 10:00:00";
  record.Order = "4711";
  record.ProgramId = c.programId;
  record.Data = logged;
  record.FloorText = "01";
  dir.write("auftrag.csv", (LogHeaderLine() + "\r\n" + BuildLogLine(record) + "\r\n").toLatin1());

  TfrmConfigList* dialog = nullptr;
  const bool shown = WhileModal(
      [&]() -> QDialog* { return form->frmConfigList; }, [&] { ClickFileMenu(form.get(), form->LadeModulausCSVDatei1); },
      [&] {
        dialog = form->frmConfigList;
        WithFileDialog("auftrag.csv", [&] {
          QTest::mouseClick(c.oneType ? dialog->btnLoadModulTyp : dialog->btnLoadAllModuls, Qt::LeftButton);
        });
        ASSERT_EQ(dialog->lbConfigTypes->model()->rowCount(), 1);
        ASSERT_NO_FATAL_FAILURE(ClickCell(dialog->lbConfigTypes, 0, 0));
        QTest::mouseClick(dialog->btnLoadHexCode, Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();

  // The editor shows the logged configuration, and the focused node of the active module tree
  // holds exactly that.
  const QWidget* frame = form->TREditWidget->findChild<QWidget*>(QLatin1String(c.frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->property("HexString").toString(), QString::fromLatin1(logged.toHex().toUpper()));
  EXPECT_EQ(form->ActiveTree, form->VTModule);
  const TTreeNode* focused = form->FocusedNode(form->VTModule);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->Record.Data, logged);
  // For the identified type the focused node is the identified module; otherwise the dummy.
  EXPECT_EQ(focused->Record.NeuronIdOrPath, c.oneType ? nid : kDummyNid);

  // "Daten schreiben" at once sends the logged configuration to that Neuron ID, and nothing to the
  // other module.
  ASSERT_TRUE(ClickWriteAndVerify()) << recorder.messages.join('|').toStdString();
  const QByteArray zeros(c.dataLen, '\0');
  EXPECT_EQ(FileBytes(moduleFile.c_str(), 0xF000, c.dataLen), c.oneType ? logged : moduleBytes);
  EXPECT_EQ(FileBytes(kDummyFile, 0xF000, c.dataLen), c.oneType ? zeros : logged);
}

// The KOP30 demo record with another floor number (byte 0, bits 5-0), and the HEV66 record of
// floor 5, door C, letter H, selective.
constexpr const char* kKopLogged = "05000101008352490080034100000000000F0000";
constexpr const char* kHevLogged = "05020701";

INSTANTIATE_TEST_SUITE_P(
    ConfigList, ConfigListShowThenWrite,
    ::testing::Values(
        ShowThenWriteCase{"Kop30OneType", "KOP301", "05A100081828", "KOP30101", 20, "FrameKOB301", kKopLogged, true, false},
        ShowThenWriteCase{"Kop30OneTypeOnlyOneModule", "KOP301", "05A100081828", "KOP30101", 20, "FrameKOB301", kKopLogged, true, true},
        ShowThenWriteCase{"Kop30AllTypes", "KOP301", "05A100081828", "KOP30101", 20, "FrameKOB301", kKopLogged, false, false},
        ShowThenWriteCase{"Kop30AllTypesOnlyOneModule", "KOP301", "05A100081828", "KOP30101", 20, "FrameKOB301", kKopLogged, false, true},
        ShowThenWriteCase{"Hev66OneType", "HEV661", "05A100041494", "HEV66101", 4, "FrameHEV661", kHevLogged, true, false},
        ShowThenWriteCase{"Hev66OneTypeOnlyOneModule", "HEV661", "05A100041494", "HEV66101", 4, "FrameHEV661", kHevLogged, true, true},
        ShowThenWriteCase{"Hev66AllTypes", "HEV661", "05A100041494", "HEV66101", 4, "FrameHEV661", kHevLogged, false, false},
        ShowThenWriteCase{"Hev66AllTypesOnlyOneModule", "HEV661", "05A100041494", "HEV66101", 4, "FrameHEV661", kHevLogged, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
