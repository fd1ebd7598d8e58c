/*
 * Turns SIGTERM and SIGINT into a byte written on a socket pair, because the handler may do little
 * more than write; a notifier on the other end wakes the event loop, where OnSignal closes the
 * window. The destructor puts back default signal handling before it closes the sockets.
 */
#include "SignalCloser.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>

namespace {
int fds[2] = {-1, -1};

void Handler(int) {
  const char c = 1;
  [[maybe_unused]] ssize_t n = ::write(fds[0], &c, 1);
}
}  // namespace

TSignalCloser::TSignalCloser(QWidget* window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
  notifier_ = new QSocketNotifier(fds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TSignalCloser::OnSignal);
  struct sigaction sa = {};
  sa.sa_handler = Handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

TSignalCloser::~TSignalCloser() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  delete notifier_;
  for (int& fd : fds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TSignalCloser::OnSignal() {
  char buf[16];
  // Every waiting byte is read, so signals that arrive together give one close, and the socket
  // stops showing as readable.
  while (::read(fds[1], buf, sizeof buf) > 0) {
  }
  if (window_) window_->close();
}
