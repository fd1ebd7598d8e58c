// libAmbrel.so: the communication kernel library. The four exported functions queue commands for
// one reader thread, which owns the serial device, speaks the framed protocol with the bus
// interface and posts the window messages. No exported function waits for the line.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ambrel/Ambrel.h"
#include "ambrel/BusFrame.h"
#include "ambrel/EventBlock.h"
#include "win/WinMessages.h"

#define KNL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Clock = std::chrono::steady_clock;

// How long job 38 waits for the bus interface to report the port before it counts as not working.
constexpr auto kStatusTimeout = std::chrono::milliseconds(1000);
// While the service runs without its line (the device went away or did not open), how often the
// device is tried again.
constexpr auto kReopenInterval = std::chrono::milliseconds(250);
// The largest program file job 19 sends.
constexpr size_t kMaxProgramFile = 4 * 1024 * 1024;
constexpr size_t kMaxRequest = 512;

std::string devicePath(int port) {
  const std::string var = "TELVAR_COM" + std::to_string(port);
  if (const char* v = std::getenv(var.c_str()); v && *v) return v;
  return "/dev/ttyS" + std::to_string(port - 1);
}

// Opens the port's device; -1 when it does not open or is no terminal (a regular file or a FIFO
// under the port's name would otherwise take the frames meant for the bus).
int openDevice(int port) {
  if (port < 1) return -1;
  const int fd = ::open(devicePath(port).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    ::close(fd);
    return -1;
  }
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B38400);
  ::cfsetospeed(&t, B38400);
  t.c_cflag |= CLOCAL | CREAD;
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcflush(fd, TCIOFLUSH);
  return fd;
}

struct Command {
  enum Kind { Adopt, Start, Stop, Send, Transfer };
  explicit Command(Kind k) : kind(k) {}
  Kind kind;
  int fd = -1;        // Adopt
  int port = 0;       // Adopt, Start
  uint16_t address = 0;
  std::vector<uint8_t> frame;  // Send: the encoded frame
  std::string path;            // Transfer
};

class TKernel {
 public:
  static TKernel& instance() {
    static TKernel* k = new TKernel;  // lives as long as the process; its thread never ends
    return *k;
  }

  int32_t open(HWND window, int port) {
    const int fd = openDevice(port);
    {
      std::lock_guard g(lock_);
      window_ = window;
      comPort_ = port;
    }
    Command c(Command::Adopt);
    c.fd = fd;
    c.port = port;
    push(std::move(c));
    return fd >= 0 ? 1 : 0;
  }

  void setTmpPath(const char* path) {
    std::lock_guard g(lock_);
    tmpPath_ = path ? path : "";
  }

  void setComPort(int port) {
    std::lock_guard g(lock_);
    comPort_ = port;
  }

  void startJob(int32_t address, int32_t job, const void* request, int32_t length) {
    const uint16_t addr = uint16_t(address);
    switch (job) {
      case KNL_JOB_START_SERVICE: {
        Command c(Command::Start);
        c.address = addr;
        {
          std::lock_guard g(lock_);
          c.port = comPort_;
        }
        push(std::move(c));
        break;
      }
      case KNL_JOB_STOP_SERVICE: {
        Command c(Command::Stop);
        c.address = addr;
        push(std::move(c));
        break;
      }
      case KNL_JOB_SEND:
      case KNL_JOB_SEND_AWAIT: {
        if (length < 2 || !request || size_t(length) > kMaxRequest) return;
        std::vector<uint8_t> body;
        bus::PutU16(body, addr);
        body.push_back(uint8_t(job));
        const auto* p = static_cast<const uint8_t*>(request);
        body.insert(body.end(), p, p + length);  // the caller's block is copied here
        Command c(Command::Send);
        c.frame = bus::EncodeFrame(bus::kRequest, body);
        push(std::move(c));
        break;
      }
      case KNL_JOB_PROGRAM_TRANSFER: {
        Command c(Command::Transfer);
        c.address = addr;
        {
          std::lock_guard g(lock_);
          c.path = tmpPath_;
        }
        if (!c.path.empty() && c.path.back() != '/' && c.path.back() != '\\') c.path += '/';
        if (!c.path.empty() && c.path.back() == '\\') c.path.back() = '/';
        c.path += "lonapb.lfs";
        push(std::move(c));
        break;
      }
      default:
        break;  // unknown jobs are ignored
    }
  }

 private:
  TKernel() {
    int p[2];
    if (::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) std::abort();
    wakeRead_ = p[0];
    wakeWrite_ = p[1];
    std::thread([this] { run(); }).detach();
  }

  void push(Command c) {
    {
      std::lock_guard g(lock_);
      queue_.push_back(std::move(c));
    }
    const char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &b, 1);  // a full pipe already wakes the thread
  }

  void post(UINT msg, WPARAM w, LPARAM l, std::shared_ptr<const void> keep = {}) {
    HWND window;
    {
      std::lock_guard g(lock_);
      window = window_;
    }
    PostMessage(window, msg, w, l, std::move(keep));
  }

  void postEvent(std::shared_ptr<bus::TEventBlock> block) {
    const LPARAM l = reinterpret_cast<LPARAM>(block->data());
    post(KNL_MSG_EVENT, 0, l, std::move(block));
  }

  // --- everything below runs on the reader thread only ---

  void closeDevice() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    out_.clear();
    decoder_ = bus::TFrameDecoder{};
    statusPending_ = false;
    transfer_.active = false;
  }

  void send(const std::vector<uint8_t>& frame) {
    if (fd_ < 0) return;
    out_.insert(out_.end(), frame.begin(), frame.end());
    flush();
  }

  void flush() {
    while (fd_ >= 0 && !out_.empty()) {
      const ssize_t n = ::write(fd_, out_.data(), out_.size());
      if (n > 0) {
        out_.erase(out_.begin(), out_.begin() + n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        if (n < 0 && errno != EAGAIN) lineLost();
        return;
      }
    }
  }

  // The device went away (the far end hung up or the adapter was unplugged). While the service
  // runs, the device is tried again until it is back.
  void lineLost() {
    closeDevice();
    if (!service_) return;
    post(KNL_MSG_PORT, WPARAM(port_), 0);
    scheduleReopen();
  }

  void scheduleReopen() {
    reopening_ = true;
    reopenDue_ = Clock::now() + kReopenInterval;
  }

  // Asks the bus interface for the port's state: "start service" with the service's address. The
  // answer, or its absence after kStatusTimeout, is posted as the port message.
  void requestStatus() {
    std::vector<uint8_t> body;
    bus::PutU16(body, serviceAddress_);
    statusPending_ = true;
    statusDeadline_ = Clock::now() + kStatusTimeout;
    send(bus::EncodeFrame(bus::kStartService, body));
  }

  // The device is back: the line is opened again and the port reported as at job 38.
  void reopen() {
    reopening_ = false;
    if (!service_ || fd_ >= 0) return;
    fd_ = openDevice(port_);
    if (fd_ < 0) {
      scheduleReopen();
      return;
    }
    requestStatus();
  }

  void execute(Command& c) {
    switch (c.kind) {
      case Command::Adopt:
        closeDevice();
        service_ = false;
        reopening_ = false;
        fd_ = c.fd;
        port_ = c.port;
        break;
      case Command::Start: {
        if (fd_ < 0 || port_ != c.port) {
          closeDevice();
          fd_ = openDevice(c.port);
          port_ = c.port;
        }
        service_ = true;
        serviceAddress_ = c.address;
        reopening_ = false;
        if (fd_ < 0) {
          post(KNL_MSG_PORT, WPARAM(port_), 0);
          scheduleReopen();
          break;
        }
        requestStatus();
        break;
      }
      case Command::Stop: {
        std::vector<uint8_t> body;
        bus::PutU16(body, c.address);
        send(bus::EncodeFrame(bus::kStopService, body));
        service_ = false;
        reopening_ = false;
        statusPending_ = false;
        transfer_.active = false;
        break;
      }
      case Command::Send:
        if (service_) send(c.frame);
        break;
      case Command::Transfer:
        startTransfer(c);
        break;
    }
  }

  void startTransfer(const Command& c) {
    if (!service_) return;
    transfer_ = {};
    std::ifstream f(c.path, std::ios::binary | std::ios::ate);
    const std::streamoff size = f.is_open() ? std::streamoff(f.tellg()) : -1;
    if (fd_ < 0 || size < 0 || size_t(size) > kMaxProgramFile) {
      postEvent(bus::BuildTransferEndBlock(1));
      return;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    f.seekg(0);
    if (size > 0 && !f.read(reinterpret_cast<char*>(data.data()), size)) {
      postEvent(bus::BuildTransferEndBlock(1));
      return;
    }
    transfer_.active = true;
    transfer_.address = c.address;
    transfer_.data = std::move(data);
    std::vector<uint8_t> body;
    bus::PutU16(body, c.address);
    bus::PutU32(body, uint32_t(transfer_.data.size()));
    send(bus::EncodeFrame(bus::kXferBegin, body));
    sendNextChunk();
  }

  void sendNextChunk() {
    const size_t size = transfer_.data.size();
    if (transfer_.sent >= size) {
      std::vector<uint8_t> body;
      bus::PutU16(body, transfer_.address);
      send(bus::EncodeFrame(bus::kXferEnd, body));
      return;
    }
    const size_t n = std::min(bus::kMaxXferChunk, size - transfer_.sent);
    std::vector<uint8_t> body;
    bus::PutU16(body, transfer_.address);
    bus::PutU32(body, uint32_t(transfer_.sent));
    body.insert(body.end(), transfer_.data.begin() + transfer_.sent,
                transfer_.data.begin() + transfer_.sent + n);
    transfer_.sent += n;
    send(bus::EncodeFrame(bus::kXferData, body));
  }

  void handle(const bus::Frame& f) {
    switch (f.kind) {
      case bus::kStatus:
        if (!service_ || f.body.empty()) return;
        statusPending_ = false;
        post(KNL_MSG_PORT, WPARAM(port_), f.body[0] == 1 ? 1 : 0);
        break;
      case bus::kEvent:
        if (!service_) return;
        if (auto block = bus::BuildEventBlock(f.body)) postEvent(std::move(block));
        break;
      case bus::kXferAck: {
        if (!service_ || !transfer_.active || f.body.size() < 8) return;
        const uint32_t taken = bus::GetU32(f.body.data());
        const size_t size = transfer_.data.size();
        if (taken != transfer_.sent) return;  // a late acknowledgement of an earlier transfer
        post(KNL_MSG_PROGRESS, size ? WPARAM(uint64_t(taken) * 100 / size) : 100, 1);
        sendNextChunk();
        break;
      }
      case bus::kXferDone:
        if (!service_ || !transfer_.active || f.body.empty()) return;
        transfer_.active = false;
        postEvent(bus::BuildTransferEndBlock(f.body[0] == 0 ? 0 : 1));
        break;
      default:
        break;
    }
  }

  // Reads and handles every byte the device holds now.
  void drainInput(std::vector<uint8_t>& buf) {
    while (fd_ >= 0) {
      const ssize_t r = ::read(fd_, buf.data(), buf.size());
      if (r > 0) {
        decoder_.Feed(buf.data(), size_t(r), [this](const bus::Frame& f) { handle(f); });
      } else if (r < 0 && errno == EINTR) {
        continue;
      } else {
        if (r == 0 || errno != EAGAIN) lineLost();
        return;
      }
    }
  }

  void run() {
    std::vector<uint8_t> buf(4096);
    for (;;) {
      int timeout = -1;
      const auto wait = [&](Clock::time_point due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        const int ms = int(std::max<int64_t>(0, left.count()));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
      };
      if (statusPending_) wait(statusDeadline_);
      if (reopening_) wait(reopenDue_);
      pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {fd_, short(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0}};
      const int polled = fd_;
      const int n = ::poll(fds, polled >= 0 ? 2 : 1, timeout);
      if (n < 0 && errno != EINTR) std::abort();

      // Bytes that have arrived are handled before the commands given meanwhile, so a command
      // acts on what came after it.
      if (n > 0 && polled >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) drainInput(buf);
      if (n > 0 && (fds[0].revents & POLLIN)) {
        char drain[64];
        while (::read(wakeRead_, drain, sizeof drain) > 0) {
        }
        std::deque<Command> commands;
        {
          std::lock_guard g(lock_);
          commands.swap(queue_);
        }
        for (Command& c : commands) {
          drainInput(buf);
          execute(c);
        }
      }
      if (n > 0 && polled >= 0 && fd_ == polled && (fds[1].revents & POLLOUT)) flush();
      if (statusPending_ && Clock::now() >= statusDeadline_) {
        statusPending_ = false;
        post(KNL_MSG_PORT, WPARAM(port_), 0);
      }
      if (reopening_ && Clock::now() >= reopenDue_) reopen();
    }
  }

  // Shared with the callers, under lock_.
  std::mutex lock_;
  std::deque<Command> queue_;
  HWND window_ = nullptr;
  int comPort_ = 0;
  std::string tmpPath_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  // Reader thread only.
  int fd_ = -1;
  int port_ = 0;
  bool service_ = false;
  uint16_t serviceAddress_ = 0;  // the kernel address of the running service's job 38
  bool reopening_ = false;       // the service runs without its line; reopenDue_ tries again
  Clock::time_point reopenDue_{};
  bool statusPending_ = false;
  Clock::time_point statusDeadline_{};
  bus::TFrameDecoder decoder_;
  std::vector<uint8_t> out_;
  struct {
    bool active = false;
    uint16_t address = 0;
    std::vector<uint8_t> data;
    size_t sent = 0;
  } transfer_;
};

}  // namespace

KNL_EXPORT int32_t knl_OpenKernel(int32_t, HWND window, int32_t comPort) {
  return TKernel::instance().open(window, comPort);
}

KNL_EXPORT int32_t knl_SetTmpFilePath(const char* path) {
  TKernel::instance().setTmpPath(path);
  return 0;
}

KNL_EXPORT int32_t knl_SetComPort(const uint8_t* comPort) {
  if (comPort) TKernel::instance().setComPort(*comPort);
  return 0;
}

KNL_EXPORT int32_t knl_StartTRQJob(int32_t, int32_t kernelAddress, int32_t job, int32_t,
                                   const void* request, int32_t length) {
  TKernel::instance().startJob(kernelAddress, job, request, length);
  return 0;
}
