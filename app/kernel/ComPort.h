#pragma once
// Finding a COM port that opens. The bus interface hangs on one of COM1 to COM6; COM port n is the
// device named by the environment variable TELVAR_COM<n>, else /dev/ttyS<n-1> (the same map as the
// kernel library's).
#include <QString>

QString ComPortDevice(int port);

class IComPortTester {
 public:
  virtual ~IComPortTester() = default;
  // Opens the port with 38400 baud and RTS/CTS flow control, reads back whether it is open and
  // closes it again; false when it did not open or any step failed.
  virtual bool TryOpen(int port) = 0;
};

// Tests ports with Qt's serial port.
class TSerialPortTester final : public IComPortTester {
 public:
  bool TryOpen(int port) override;
};

// Port 0: the first of COM1 to COM6 that opens, else 0. Another port: with checkComPort the port
// when it opens, else 0; without, the port unchanged and untested.
int ProbeComPort(IComPortTester& tester, int port, bool checkComPort);
