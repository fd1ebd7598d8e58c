// The CSV configuration list end to end: a demo module identified by its service pin takes a
// configuration of its type from a CSV log and is written with it; "Daten schreiben" right after
// "Zeige im Editor" sends what the editor shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

#include "BusMainFormTest.h"
#include "DialogInput.h"
#include "UserInput.h"
#include "dialogs/frmConfigList.h"
#include "logging/CsvLog.h"
#include "win/HexConversions.h"

namespace {

// A demo module with one block of 20 bytes at F000 hex.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");
constexpr const char* kKopFile = "bus/KOP301.mod";

class ConfigListBus : public TBusMainFormTest {
 protected:
  // A CSV log with one line of the program ID and data, logged from another module of the type.
  void WriteLog(const QString& programId, const QByteArray& data) {
    TLogRecord record;
    record.NeuronId = QByteArray::fromHex("0A0B0C0D0E0F");
    record.DateTime = "14.12.2026 10:00:00";
    record.Order = "4711";
    record.ProgramId = programId;
    record.Data = data;
    record.FloorText = "01";
    dir.write("auftrag.csv", (LogHeaderLine() + "\r\n" + BuildLogLine(record) + "\r\n").toLatin1());
  }

  // "Lade Modul aus CSV-Datei", then "Lade ein Modul-Typ aus CSV" (one type) or "Lade alle Module
  // aus CSV" with the log, a click on its line, "Zeige im Editor" and, when asked, "Schließen".
  void ShowLoggedLine(bool oneType, bool closeButton = false) {
    TfrmConfigList* dialog = nullptr;
    const bool shown = WhileModal(
        [&]() -> QDialog* { return Ui().Control<TfrmConfigList>("frmConfigList"); },
        [&] { ClickFileMenu(form.get(), "LadeModulausCSVDatei1"); },
        [&] {
          dialog = Ui().Control<TfrmConfigList>("frmConfigList");
          WithFileDialog("auftrag.csv", [&] {
            QTest::mouseClick(oneType ? dialog->btnLoadModulTyp : dialog->btnLoadAllModuls, Qt::LeftButton);
          });
          QListView* list = dialog->lbConfigTypes;
          ASSERT_EQ(list->model()->rowCount(), 1);
          // A click on the line's text where the list shows it: a long line reaches beyond the
          // list's right edge.
          const QRect seen = list->visualRect(list->model()->index(0, 0)) & list->viewport()->rect();
          ASSERT_FALSE(seen.isEmpty());
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, seen.center());
          QTest::mouseClick(dialog->btnLoadHexCode, Qt::LeftButton);
          if (closeButton) ClickButton(dialog->btnCloseDialog);
        });
    ASSERT_TRUE(shown);
  }

  // The user clicks "Daten schreiben" and the write's verifying read ends; true when it completed
  // and no message came.
  bool ClickWriteAndVerify() {
    const qsizetype before = recorder.messages.size();
    ClickWrite();
    return WriteVerifiedSince(before);
  }
};

TEST_F(ConfigListBus, ALoggedConfigurationIsWrittenToTheIdentifiedModule) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TTreeNode* node = PressPinAndRead("KOP301", kKopNid, 20);
  ASSERT_TRUE(node);
  // The logged configuration differs from the module's in its floor number (byte 0, bits 5-0).
  QByteArray logged = node->Record.Data;
  logged[0] = char((uint8_t(logged[0]) & 0xC0) | ((uint8_t(logged[0]) + 1) & 0x3F));
  WriteLog(node->Record.ProgramId, logged);
  ASSERT_NO_FATAL_FAILURE(ShowLoggedLine(true));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(node->Record.Data, logged);
  EXPECT_EQ(node->Record.NeuronIdOrPath, kKopNid);

  // The user clicks the module's row (the dummy module is focused) and writes it.
  ClickModule(node);
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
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

class ConfigListShowThenWrite : public ConfigListBus, public ::testing::WithParamInterface<ShowThenWriteCase> {
 protected:
  void PrepareFolders() override {
    const ShowThenWriteCase& c = GetParam();
    QByteArray dummy = "neuron-id FFFFFFFFFFFF\nprogram-id " + QByteArray(c.programId) + "\nF000:";
    for (int i = 0; i < c.dataLen; ++i) dummy += " 00";
    dir.write(kDummyFile, dummy + "\n");
    if (c.showOnly1Module) ShowOnly1ModuleInSettings();
  }
};

TEST_P(ConfigListShowThenWrite, TheFocusedNodeHoldsWhatTheEditorShowsAndIsWrittenSo) {
  const ShowThenWriteCase& c = GetParam();
  const QByteArray nid = QByteArray::fromHex(c.neuronId);
  const std::string moduleFile = std::string("bus/") + c.module + ".mod";
  const QByteArray logged = QByteArray::fromHex(c.logged);
  ShowWindow();
  TTreeNode* module = PressPinAndRead(c.module, nid, c.dataLen);
  ASSERT_TRUE(module);
  const QByteArray moduleBytes = module->Record.Data;
  const double moduleReadDate = module->Record.ReadDate;
  ASSERT_NE(moduleBytes, logged);

  WriteLog(c.programId, logged);
  ASSERT_NO_FATAL_FAILURE(ShowLoggedLine(c.oneType, true));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  // For all types, the module's node (still in the tree when more than one module is kept) holds
  // what the module holds, with its read date.
  if (!c.oneType && !c.showOnly1Module) {
    EXPECT_EQ(module->Record.Data, moduleBytes);
    EXPECT_EQ(module->Record.ReadDate, moduleReadDate);
  }

  // The editor shows the logged configuration, and the focused node of the active module tree
  // holds exactly that.
  const QWidget* frame = Ui().Control(QLatin1String(c.frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->property("HexString").toString(), QString::fromLatin1(logged.toHex().toUpper()));
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  const TTreeNode* focused = Ui().FocusedNode(Ui().ModuleTree());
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

  // "Lade alle Module aus CSV" only lets the user look: the module's own node, written, sends
  // what the module holds.
  if (!c.oneType && !c.showOnly1Module) {
    ClickModule(module);
    ASSERT_TRUE(ClickWriteAndVerify()) << recorder.messages.join('|').toStdString();
    EXPECT_EQ(FileBytes(moduleFile.c_str(), 0xF000, c.dataLen), moduleBytes);
    EXPECT_EQ(module->Record.Data, moduleBytes);
  }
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

// ---- Lines the editor normalises, and lines shorter than the blocks ----

struct LineCase {
  const char* name;
  const char* module;     // the demo module, identified by its service pin first
  const char* neuronId;
  int dataLen;            // its type's blocks
  int changedByte;        // the byte the logged line holds out of range
  char outOfRange;
  const char* frame;
  const char* list;       // the frame's list that shows that byte
  bool oneType;
  bool showOnly1Module;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ConfigListLine : public ConfigListBus, public ::testing::WithParamInterface<LineCase> {
 protected:
  void PrepareFolders() override {
    if (GetParam().showOnly1Module) ShowOnly1ModuleInSettings();
  }
  QString ProgramId() const { return QString::fromLatin1(GetParam().module).left(5) + "101"; }
};

// The editor decodes a byte out of range as no choice and writes its default for it: after "Zeige
// im Editor" the editor shows what the node holds, the node holds what a write sends.
TEST_P(ConfigListLine, TheEditorShowsWhatTheNodeHolds) {
  const LineCase& c = GetParam();
  ShowWindow();
  TTreeNode* module = PressPinAndRead(c.module, QByteArray::fromHex(c.neuronId), c.dataLen);
  ASSERT_TRUE(module);
  QByteArray logged = module->Record.Data;
  logged[c.changedByte] = c.outOfRange;
  WriteLog(ProgramId(), logged);
  ASSERT_NO_FATAL_FAILURE(ShowLoggedLine(c.oneType));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();

  const TTreeNode* focused = Ui().FocusedNode(Ui().ModuleTree());
  ASSERT_NE(focused, nullptr);
  ASSERT_EQ(focused->Record.DataLen(), c.dataLen);
  EXPECT_EQ(focused->Record.Data[c.changedByte], '\0');  // the editor's default
  const QWidget* frame = Ui().Control(QLatin1String(c.frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->property("HexString").toString(), StringToHex(focused->Record.Data));
  const auto* list = frame->findChild<QListWidget*>(QLatin1String(c.list));
  ASSERT_NE(list, nullptr);
  QList<int> checked;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) checked << i;
  EXPECT_EQ(checked, QList<int>{0});
}

INSTANTIATE_TEST_SUITE_P(
    ConfigListBus, ConfigListLine,
    ::testing::Values(
        LineCase{"Kop30BusOneType", "KOP301", "05A100081828", 20, 2, 9, "FrameKOB301", "clbBus", true, false},
        LineCase{"Kop30BusOneTypeOnlyOneModule", "KOP301", "05A100081828", 20, 2, 9, "FrameKOB301", "clbBus", true, true},
        LineCase{"Kop30BusAllTypes", "KOP301", "05A100081828", 20, 2, 9, "FrameKOB301", "clbBus", false, false},
        LineCase{"Kop30BusAllTypesOnlyOneModule", "KOP301", "05A100081828", 20, 2, 9, "FrameKOB301", "clbBus", false, true},
        LineCase{"Pyr31ModeOneTypeOnlyOneModule", "PYR311", "05A100152509", 141, 128, 7, "FramePYR311", "clbIPMode", true, true},
        LineCase{"Pyr31ModeAllTypes", "PYR311", "05A100152509", 141, 128, 7, "FramePYR311", "clbIPMode", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A line whose data are shorter than the type's blocks is refused before the editor fills it up;
// nothing changes, and "Daten schreiben" sends what the module holds.
TEST_P(ConfigListLine, AShortLineIsRefusedAndNeverWritten) {
  const LineCase& c = GetParam();
  ShowWindow();
  TTreeNode* module = PressPinAndRead(c.module, QByteArray::fromHex(c.neuronId), c.dataLen);
  ASSERT_TRUE(module);
  const QByteArray moduleBytes = module->Record.Data;
  const QByteArray cut = moduleBytes.left(c.dataLen / 2);
  WriteLog(ProgramId(), cut);
  QStringList before;
  for (const auto& n : form->ModuleModel()->Root()->Children) before << StringToHex(n->Record.NeuronIdOrPath) + StringToHex(n->Record.Data);

  ASSERT_NO_FATAL_FAILURE(ShowLoggedLine(c.oneType, true));
  EXPECT_EQ(recorder.messages,
            QStringList{QStringLiteral("Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von %2 Bytes); "
                                       "es wurde nichts geschrieben.")
                            .arg(cut.size())
                            .arg(c.dataLen)});
  QStringList after;
  for (const auto& n : form->ModuleModel()->Root()->Children) after << StringToHex(n->Record.NeuronIdOrPath) + StringToHex(n->Record.Data);
  EXPECT_EQ(after, before);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), module);
  EXPECT_EQ(Ui().FocusedNode(Ui().TemplateTree()), nullptr);

  ASSERT_TRUE(ClickWriteAndVerify()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(module->Record.Data, moduleBytes);
  EXPECT_EQ(FileBytes((std::string("bus/") + c.module + ".mod").c_str(), 0xF000, std::min(c.dataLen, 128)),
            moduleBytes.left(128));
}

}  // namespace
