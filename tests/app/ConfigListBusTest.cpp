// The CSV configuration list end to end: a demo module identified by its service pin takes a
// configuration of its type from a CSV log and is written with it.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>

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

  TfrmConfigList* dialog = form->frmConfigList;
  const bool shown = WhileModal(
      dialog, [&] { ClickFileMenu(form.get(), form->LadeModulausCSVDatei1); },
      [&] {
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

}  // namespace
