/*
 * Maps COM port numbers to device names and probes ports by opening them. ProbeComPort uses
 * nothing but TryOpen, so any IComPortTester can replace the real serial port.
 */
#include "kernel/ComPort.h"

#include <QSerialPort>
#include <exception>

QString ComPortDevice(int port) {
  const QString mapped = qEnvironmentVariable(qPrintable(QStringLiteral("TELVAR_COM%1").arg(port)));
  // For example, port 3 without TELVAR_COM3 set gives "/dev/ttyS2".
  return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : mapped;
}

bool TSerialPortTester::TryOpen(int port) {
  try {
    QSerialPort serial(ComPortDevice(port));
    serial.setBaudRate(38400);
    serial.setFlowControl(QSerialPort::HardwareControl);
    if (!serial.open(QIODevice::ReadWrite)) return false;
    const bool open = serial.isOpen();
    serial.close();
    return open;
  } catch (const std::exception&) {
    return false;
  }
}

int ProbeComPort(IComPortTester& tester, int port, bool checkComPort) {
  if (port == 0) {
    // Ports are tried in the order 1 to 6, and the first one that opens wins.
    for (int p = 1; p <= 6; ++p)
      if (tester.TryOpen(p)) return p;
    return 0;
  }
  if (!checkComPort) return port;
  return tester.TryOpen(port) ? port : 0;
}
