// The main window's side of the kernel: request blocks, the COM port menu, opening the kernel,
// and the three messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QProgressBar>

#include "FakeKernel.h"
#include "win/IniFile.h"
#include "kernel/KernelRequests.h"
#include "MainFormTest.h"
#include "programming/ModuleProgramming.h"
#include "trees/ModuleTree.h"

namespace {
// Six-byte Neuron ID shared by the request-block tests; its hex follows the two-byte code and four
// zero bytes in every expected block.
const QByteArray kNid = QByteArray::fromHex("0102030405A6");

// The identity query is only the header and the Neuron ID, 12 bytes; the first two bytes differ by
// request kind (5e01 here, 6c01 memory, 5801 check, 6e01 done).
TEST(RequestBlocks, IdentityQuery) {
  EXPECT_EQ(MakeIdentityQuery(kNid).toHex(), QByteArray("5e01" "00000000" "0102030405a6"));
}

TEST(RequestBlocks, MemoryReadWriteAndFinish) {
  // Layout after the Neuron ID: a mode byte (00 read, 01 write, 03 finish), the address low byte
  // first (0x0108 gives "0801"), the count, a zero byte, then eight data bytes padded with zeros.
  EXPECT_EQ(MakeMemoryRequest(kNid, kMemRead, 0x0108, 8).toHex(),
            QByteArray("6c01" "00000000" "0102030405a6" "00" "0801" "08" "00" "0000000000000000"));
  // Three data bytes fill the first three of the eight data slots; 0xF010 is stored as "10f0".
  EXPECT_EQ(MakeMemoryRequest(kNid, kMemWrite, 0xF010, 3, QByteArray::fromHex("AABBCC")).toHex(),
            QByteArray("6c01" "00000000" "0102030405a6" "01" "10f0" "03" "00" "aabbcc0000000000"));
  EXPECT_EQ(MakeMemoryRequest(kNid, kMemFinish, 0, 0).toHex(),
            QByteArray("6c01" "00000000" "0102030405a6" "03" "0000" "00" "00" "0000000000000000"));
  // Twelve data bytes with count 8 still give 25 bytes (2+4+6+1+2+1+1+8), so data beyond eight
  // bytes is cut off.
  EXPECT_EQ(MakeMemoryRequest(kNid, kMemWrite, 0, 8, QByteArray(12, '\x01')).size(), 25);
}

TEST(RequestBlocks, ProgrammingRequests) {
  // The type code appears as its ASCII bytes, followed by three bytes of 0x58.
  EXPECT_EQ(MakeProgramCheck(kNid, "KOP30").toHex(),
            QByteArray("5801" "00000000" "0102030405a6" "4b4f503330" "585858"));
  EXPECT_EQ(MakeProgramDone(kNid).toHex(), QByteArray("6e01" "00000000" "0102030405a6"));
}

// Each test writes the settings file and chooses which fake COM ports open before the window
// starts, because starting reads both.
class KernelWindow : public TMainFormTest {
 protected:
  // Starts the window on these settings, with these COM ports opening.
  void Start(QSet<int> openable, const QByteArray& settings = "[DEFAULT]\r\n") {
    // Written before StartWindow, since the window reads COMPORT, QOR, QPX and CHECKCOMPORT while
    // starting.
    dir.write("progfiles/TelvarCenter.ini", settings);
    ports.Openable = std::move(openable);
    StartWindow();
  }
  // The -99 default tells a missing key apart from a stored 0, which means automatic.
  int StoredComPort() { return TIniFile(dir.path("progfiles/TelvarCenter.ini")).ReadInteger("DEFAULT", "COMPORT", -99); }
};

// With ports 3 and 5 openable, automatic search takes 3, and the auto item carries it in its text
// and data; the kernel is opened, given the folder with a trailing slash, then sent job 38, in
// that order.
TEST_F(KernelWindow, AutomaticPortOpensTheKernelAndStartsItsService) {
  Start({3, 5});
  ASSERT_TRUE(form);
  QAction* automatic = Ui().Action("popupCOMAuto");
  ASSERT_TRUE(automatic);
  EXPECT_EQ(automatic->text(), "Auto (COM3)");
  EXPECT_EQ(automatic->data().toInt(), 3);
  EXPECT_EQ(Ui().ComPortInUse(), 3);
  EXPECT_TRUE(Ui().KernelOpened());
  EXPECT_EQ(kernel.Calls, QStringList({"open 3", "path " + dir.path() + "/", "job 38"}));
  EXPECT_EQ(kernel.Window, form->KernelWindow());
  EXPECT_TRUE(recorder.messages.isEmpty());
  // At start the fixed ports are not tested: every item stays visible.
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Ui().ComPortItem(i)->isVisible()) << i;
  // The object names differ in case and are pinned exactly as the window names them.
  EXPECT_EQ(Ui().ComPortItem(2)->objectName(), "popupCom2");
  EXPECT_EQ(Ui().ComPortItem(6)->objectName(), "popupCOM6");
}

TEST_F(KernelWindow, ChoosingAutoStoresZeroAndOpensOnTheFoundPort) {
  // Port 3 opens but the kernel itself does not, so the later choice of Auto has to open it.
  kernel.OpenResult = 0;  // the kernel does not open at start
  Start({3}, "[DEFAULT]\r\nCOMPORT=5\r\n");
  ASSERT_TRUE(form);
  EXPECT_FALSE(Ui().KernelOpened());
  kernel.OpenResult = 1;
  kernel.Calls.clear();
  ASSERT_NO_FATAL_FAILURE(Ui().ChooseComPort(Ui().Action("popupCOMAuto")));
  // Choosing Auto stores 0 over the former 5 and opens the kernel on the port the search finds.
  EXPECT_EQ(StoredComPort(), 0);
  EXPECT_EQ(Ui().ComPortSetting(), 0);
  EXPECT_TRUE(Ui().KernelOpened());
  EXPECT_EQ(kernel.Calls, QStringList({"open 3", "path " + dir.path() + "/", "job 38"}));
}

TEST_F(KernelWindow, ChoosingAPortWhileOpenSwitchesWithoutReopening) {
  Start({1});
  ASSERT_TRUE(form && Ui().KernelOpened());
  kernel.Calls.clear();
  ASSERT_NO_FATAL_FAILURE(Ui().ChooseComPort(Ui().ComPortItem(5)));
  // An open kernel gets job 39, the port switch and job 38 again, with no second open.
  EXPECT_EQ(kernel.Calls, QStringList({"job 39", "port 5", "job 38"}));
  EXPECT_EQ(Ui().ComPortInUse(), 5);
  EXPECT_EQ(StoredComPort(), 5);
}

// With no openable port, a message is shown, the item reads plain "Auto" and the kernel is never
// called; choosing Auto later searches again from port 1.
TEST_F(KernelWindow, AutoWithoutAFoundPortSearchesAgain) {
  Start({});
  ASSERT_TRUE(form);
  EXPECT_EQ(recorder.messages, QStringList{"Keine freien Comports gefunden !"});
  EXPECT_EQ(Ui().Action("popupCOMAuto")->text(), "Auto");
  EXPECT_FALSE(Ui().KernelOpened());
  EXPECT_TRUE(kernel.Calls.isEmpty());
  ports.Openable = {4};
  ports.Tried.clear();
  ASSERT_NO_FATAL_FAILURE(Ui().ChooseComPort(Ui().Action("popupCOMAuto")));
  EXPECT_EQ(StoredComPort(), 0);
  // The search tries ports upward and stops at the first that opens.
  EXPECT_EQ(ports.Tried, QList<int>({1, 2, 3, 4}));
  EXPECT_TRUE(Ui().KernelOpened());
  EXPECT_EQ(kernel.Calls.first(), "open 4");
}

// CHECKCOMPORT=1 tests the fixed port first: port 4 does not open, so no port is in use and the
// kernel stays untouched, yet the status panel names COM4.
TEST_F(KernelWindow, CheckedFixedPortThatDoesNotOpenKeepsTheKernelClosed) {
  Start({1}, "[DEFAULT]\r\nCOMPORT=4\r\nCHECKCOMPORT=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(Ui().ComPortInUse(), 0);
  EXPECT_FALSE(Ui().KernelOpened());
  EXPECT_TRUE(kernel.Calls.isEmpty());
  EXPECT_EQ(Ui().StatusText(1), "COM4");
}

// Without CHECKCOMPORT the fixed port 6 is opened although the fake would refuse it.
TEST_F(KernelWindow, UncheckedFixedPortIsUsedUntested) {
  Start({1}, "[DEFAULT]\r\nCOMPORT=6\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(Ui().ComPortInUse(), 6);
  EXPECT_EQ(kernel.Calls.first(), "open 6");
}

// Job 39 is sent on close whether or not the kernel ever opened.
TEST_F(KernelWindow, ClosingStopsTheServiceEvenWhenTheKernelNeverOpened) {
  kernel.OpenResult = 0;
  Start({1});
  ASSERT_TRUE(form);
  kernel.Calls.clear();
  form->close();
  EXPECT_EQ(kernel.Calls, QStringList{"job 39"});
}

// The address is QOR in the high byte and QPX in the low: QOR=2, QPX=3 gives 2*256+3 = 515.
TEST_F(KernelWindow, JobsCarryTheKernelAddress) {
  Start({1}, "[DEFAULT]\r\nQOR=2\r\nQPX=3\r\n");
  ASSERT_TRUE(form);
  ASSERT_FALSE(kernel.Jobs.isEmpty());
  EXPECT_EQ(kernel.Jobs.last().Address, 515);
  EXPECT_EQ(kernel.Jobs.last().Code, 38);
  EXPECT_TRUE(kernel.Jobs.last().Request.isEmpty());
}

// comPortSetting is written as COMPORT; port and works are the message's two parameters; text and
// image are the expected status panel text and picture index.
struct PortCase {
  const char* name;
  int comPortSetting;
  WPARAM port;
  LPARAM works;
  const char* text;
  int image;
};
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortMessage : public KernelWindow, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortMessage, ShowsThePortAndItsState) {
  const PortCase& c = GetParam();
  Start({1}, QStringLiteral("[DEFAULT]\r\nCOMPORT=%1\r\n").arg(c.comPortSetting).toLatin1());
  ASSERT_TRUE(form);
  form->OnKernelPort(c.port, c.works);
  EXPECT_EQ(Ui().StatusText(1), c.text);
  EXPECT_EQ(Ui().PortPicture(), c.image);
  // The port in use is taken from the message, not from the settings.
  EXPECT_EQ(Ui().ComPortInUse(), int(c.port));
}

// Setting 0 appends " (AUTO)"; works 0 selects picture 1 and any non-zero value, such as 7,
// picture 0.
INSTANTIATE_TEST_SUITE_P(Cases, PortMessage,
                         ::testing::Values(PortCase{"AutoWorking", 0, 3, 1, " COM3 (AUTO)", 0},
                                           PortCase{"FixedBroken", 2, 2, 0, " COM2", 1},
                                           PortCase{"AnyNonZeroWorks", 1, 1, 7, " COM1", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the report whose second argument is 1 moves the bar: 40 is shown, while 90 with 2 and 95
// with 0 leave it at 40.
TEST_F(KernelWindow, ProgressOnlyFromProgressReports) {
  Start({1});
  ASSERT_TRUE(form);
  // The bar cleared, as a programming leaves it at its end.
  emit form->Programming()->ProgressReset(true, false);
  form->OnKernelProgress(40, 1);
  EXPECT_EQ(Ui().Progress()->value(), 40);
  form->OnKernelProgress(90, 2);
  form->OnKernelProgress(95, 0);
  EXPECT_EQ(Ui().Progress()->value(), 40);
}

// End, check and done answers that arrive while no programming runs leave the transfer flags and
// result at their initial values and cause no calls or messages.
TEST_F(KernelWindow, ProgrammingAnswersWithoutAProgrammingChangeNothing) {
  Start({1});
  ASSERT_TRUE(form);
  kernel.Calls.clear();
  const QByteArray end = TFakeKernel::TransferEnd(1);
  const QByteArray check = TFakeKernel::CheckAnswer({}, 1);
  const QByteArray done = TFakeKernel::DoneAnswer({}, 4);
  for (const QByteArray& block : {end, check, done}) form->OnKernelEvent(block.constData());
  EXPECT_FALSE(form->Programming()->XferDone);
  EXPECT_FALSE(form->Programming()->XferOk);
  EXPECT_EQ(form->Programming()->XferResult, 0);
  EXPECT_TRUE(kernel.Calls.isEmpty());
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(KernelWindow, UnknownEventCodeIsIgnoredSilently) {
  Start({1});
  ASSERT_TRUE(form);
  kernel.Calls.clear();
  form->OnKernelEvent(TFakeKernel::EventBlock(0x1234, {}).constData());
  EXPECT_FALSE(form->Programming()->XferDone);
  EXPECT_TRUE(kernel.Calls.isEmpty());
  EXPECT_TRUE(recorder.messages.isEmpty());
  // An unknown code adds no module row either.
  EXPECT_EQ(form->ModuleModel()->rowCount(), 0);
}

TEST_F(KernelWindow, PortPanelClickOpensTheMenu) {
  Start({1});
  ASSERT_TRUE(form);
  form->show();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(Ui().Need<QLabel>("StatusBarPanel1"), &press);
  QMenu* menu = Ui().Need<QMenu>("PopupComport");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  // Hidden again so the open popup does not outlive the test.
  menu->hide();
}
}  // namespace
