// The main window's side of the communication kernel: the COM port menu and probe, opening the
// kernel, starting and stopping its service, and the three messages it posts.
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <exception>

#include "kernel/ComPort.h"
#include "win/IniFile.h"
#include "kernel/KernelLibrary.h"
#include "kernel/KernelRequests.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "programming/ModuleProgramming.h"
#include "readwrite/ModuleReadWrite.h"

// Each entry is a transparent 16×16 image with a grey-outlined, antialiased disc. The 2.5 offset
// plus half of the 11-pixel size puts the disc's centre at 8, the middle of the image.
TImageList TMainForm::StatusBarImages() {
  // 0: the port works (green), 1: it does not (red).
  TImageList list;
  for (const QColor colour : {QColor(0, 170, 0), QColor(200, 0, 0)}) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.end();
    list.Add(image);
  }
  return list;
}

// A result of 0 means no usable port. With port 0 the probe looks for any port and returns the
// number it found, which is how the "Auto" entry gets its port.
int TMainForm::ProbeComPort(int port) { return ::ProbeComPort(*PortTester, port, CheckComPort); }

// The actions and the connection are made only on the first call, guarded by popupCOMAuto. Later
// calls only probe again, relabel "Auto" and show only COM1 to COM6 that probe non-zero.
bool TMainForm::BuildComPortMenu() {
  if (!popupCOMAuto) {
    popupCOMAuto = PopupComport->addAction("Auto");
    popupCOMAuto->setObjectName("popupCOMAuto");
    popupCOMAuto->setData(0);
    PopupComport->addSeparator();
    for (int i = 1; i <= 6; ++i) {
      popupCOM[i] = PopupComport->addAction(QStringLiteral("COM%1").arg(i));
      popupCOM[i]->setObjectName(i == 2 ? QStringLiteral("popupCom2") : QStringLiteral("popupCOM%1").arg(i));
      popupCOM[i]->setData(i);
    }
    connect(PopupComport, &QMenu::triggered, this, &TMainForm::popupCOMAutoClick);
  }
  const int found = ProbeComPort(0);
  if (found == 0) {
    Messages().ShowMessage(tr("Keine freien Comports gefunden !"));
    return false;
  }
  // "Auto" carries the found port as its data, so choosing it opens that port. Example: found 3
  // gives "Auto (COM3)" with data 3.
  popupCOMAuto->setText(QStringLiteral("Auto (COM%1)").arg(found));
  popupCOMAuto->setData(found);
  for (int i = 1; i <= 6; ++i) popupCOM[i]->setVisible(ProbeComPort(i) != 0);
  return true;
}

void TMainForm::StatusBarPanels1Click(const QPoint& globalPos) { PopupComport->popup(globalPos); }

// A left press on status panel 1 opens the port menu and is consumed. Every other event goes to
// the base class.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StatusPanels[1] && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      StatusBarPanels1Click(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::popupCOMAutoClick(QAction* item) {
  // Separators have no data and are skipped. "Auto" stores 0 as the setting, so the next start
  // probes again, while ComPortInUse keeps the port actually found.
  if (!item || !item->data().isValid()) return;
  ComPortInUse = item->data().toInt();
  ComPortSetting = item == popupCOMAuto ? 0 : ComPortInUse;
  TIniFile(ProgramFolder + kSettingsFile).WriteInteger("DEFAULT", "COMPORT", ComPortSetting);
  // A running kernel is stopped before its port changes and started again after. An unopened one
  // is opened first and started only if that succeeds.
  if (KernelOpened) {
    StopKernel();
    Kernel->SetComPort(uint8_t(ComPortInUse));
    StartKernel();
  } else {
    KernelOpened = OpenKernelPort(ComPortInUse);
    if (KernelOpened) StartKernel();
  }
}

bool TMainForm::OpenKernelPort(int port) {
  try {
    // Ports 0 to 6 are probed first, 0 meaning any free port. Other numbers go to the kernel
    // unprobed.
    if (port >= 0 && port <= 6) {
      port = ProbeComPort(port);
      if (port == 0) return false;
    }
    if (Kernel->OpenKernel(Handle, port) == 0) return false;
    Kernel->SetTmpFilePath(QFile::encodeName(ProgramFolder));
    return true;
  } catch (const std::exception& e) {
    Messages().ShowMessage(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

// KernelAddress is refreshed after the settings dialog, so later jobs use the new address.
void TMainForm::StartJob(int job, const QByteArray& request) { Kernel->StartTRQJob(KernelAddress, job, request); }

void TMainForm::StartKernel() { StartJob(kJobStartService); }

void TMainForm::StopKernel() { StartJob(kJobStopService); }

void TMainForm::OnKernelEvent(const void* block) {
  if (!block) return;
  const TKernelEvent event(block);
  // The three programming codes go only to the programming road. Every other code goes to the
  // read/write road.
  switch (event.Code()) {
    case kEvTransferEnd:
    case kEvProgramCheck:
    case kEvProgramDone:
      programming_->TakeAnswer(event);  // only the step that awaits the code takes it
      break;
    default:
      // Identity reports and read answers; the road leaves codes it does not take alone.
      readWrite_->TakeAnswer(event);
      break;
  }
}

void TMainForm::OnKernelPort(WPARAM wParam, LPARAM lParam) {
  // wParam is the port in use and a non-zero lParam marks it as working, which selects the green
  // picture. Example: port 4 with setting 0 shows " COM4 (AUTO)".
  ComPortInUse = int(wParam);
  QString text = " COM" + QString::number(ComPortInUse);
  if (ComPortSetting == 0) text += " (AUTO)";
  StatusPanels[1]->setText(text);
  StatusPanel1ImageIndex = lParam != 0 ? 0 : 1;
  StatusPanel1Image->setPixmap(imgListStatusBar.Pixmap(StatusPanel1ImageIndex));
  // In the COM port menu, the choice in force carries the same picture.
  QAction* chosen = ComPortSetting == 0 ? popupCOMAuto
                    : ComPortSetting >= 1 && ComPortSetting <= 6 ? popupCOM[ComPortSetting]
                                                                   : nullptr;
  // Clearing every other icon leaves only the choice in force marked.
  for (QAction* item : PopupComport->actions())
    item->setIcon(item == chosen ? imgListStatusBar.Icon(StatusPanel1ImageIndex) : QIcon());
}

void TMainForm::OnKernelProgress(WPARAM wParam, LPARAM lParam) {
  // Only messages with lParam 1 reach SetProgress, which gets 100 and wParam. All others are
  // ignored.
  if (lParam == 1) SetProgress(100, int(wParam));
}
