// lonsim: the bus simulator. Opens a pseudo-terminal, acts as the bus interface at its far end and
// hosts the virtual modules of a folder. See docs/lonsim.md.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <deque>

#include "LonBus.h"

namespace {

// Self-pipe for signals: the handler only writes one byte to the nonblocking write end, and the
// notifier on the read end quits the event loop.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char c = 1;
  // If the pipe is full, a byte is already waiting, so ignoring the result loses no quit.
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

// Flushed after each line, so a reader on a pipe sees every line at once.
void say(const QString& text) {
  std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stdout);
}

void warn(const QString& text) {
  std::fprintf(stderr, "lonsim: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

// The master side of the pseudo-terminal: bytes to the host go out in order, each not before its
// due time.
class TLine : public QObject {
 public:
  // The write notifier stays off until the line refuses bytes; due times count from this clock's
  // start.
  TLine(int master, int latencyMs) : master_(master), latencyMs_(latencyMs) {
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { pump(); });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    clock_.start();
  }

  void queue(std::vector<uint8_t> bytes, int extraDelayMs) {
    // Example: a latency of 20 and a delay of 100 give 120 ms. Because pump releases only from the
    // front, an item queued behind a longer-delayed one waits for it, which keeps the byte order.
    const qint64 due = clock_.elapsed() + latencyMs_ + extraDelayMs;
    pending_.push_back({std::move(bytes), due});
    pump();
  }

 private:
  struct Item {
    std::vector<uint8_t> bytes;
    qint64 due;
  };

  void pump() {
    while (!pending_.empty() && pending_.front().due <= clock_.elapsed()) {
      out_.insert(out_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
      pending_.pop_front();
    }
    while (!out_.empty()) {
      // The master is nonblocking, so a full line returns an error instead of stalling the event
      // loop.
      const ssize_t n = ::write(master_, out_.data(), out_.size());
      if (n > 0) {
        out_.erase(out_.begin(), out_.begin() + n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the far end reads nothing now; wait until it can take more
      }
    }
    // Nobody reads the line: keep at most 64 KiB for a late reader.
    if (out_.size() > 65536) out_.erase(out_.begin(), out_.end() - 65536);
    // A write notifier on a writable descriptor fires over and over, so it runs only while bytes
    // are waiting.
    writeNotifier_->setEnabled(!out_.empty());
    // Rearms the single-shot timer for the front item, or fires at once if that item is overdue.
    if (!pending_.empty())
      timer_.start(int(std::max<qint64>(0, pending_.front().due - clock_.elapsed())));
  }

  int master_;
  int latencyMs_;
  QElapsedTimer clock_;
  QTimer timer_;
  QSocketNotifier* writeNotifier_;
  std::deque<Item> pending_;
  std::vector<uint8_t> out_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("lonsim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Bus simulator: the bus interface and virtual modules at the far end of a "
                     "pseudo-terminal."));
  parser.addHelpOption();
  QCommandLineOption modulesOpt({QStringLiteral("m"), QStringLiteral("modules")},
                                QStringLiteral("Folder of module files (*.mod)."), QStringLiteral("folder"));
  QCommandLineOption linkOpt({QStringLiteral("l"), QStringLiteral("link")},
                             QStringLiteral("Create a symbolic link to the pseudo-terminal here."),
                             QStringLiteral("path"));
  QCommandLineOption controlOpt({QStringLiteral("c"), QStringLiteral("control")},
                                QStringLiteral("Take commands on a Unix domain socket at this path."),
                                QStringLiteral("path"));
  QCommandLineOption addressOpt({QStringLiteral("a"), QStringLiteral("kernel-address")},
                                QStringLiteral("Kernel address whose jobs are answered (default 0)."),
                                QStringLiteral("n"), QStringLiteral("0"));
  QCommandLineOption latencyOpt(QStringLiteral("latency"),
                                QStringLiteral("Milliseconds before each answer (default 20)."),
                                QStringLiteral("ms"), QStringLiteral("20"));
  parser.addOptions({modulesOpt, linkOpt, controlOpt, addressOpt, latencyOpt});
  parser.process(app);

  bool ok = false;
  // Base 0 accepts C-style prefixes, so 0x1F gives 31.
  const uint address = parser.value(addressOpt).toUInt(&ok, 0);
  if (!ok || address > 0xFFFF) {
    warn(QStringLiteral("the kernel address must be a number from 0 to 65535"));
    // Usage errors exit with 2, and system failures exit with 1.
    return 2;
  }
  const int latency = parser.value(latencyOpt).toInt(&ok);
  if (!ok || latency < 0) {
    warn(QStringLiteral("the latency must be a number of milliseconds"));
    return 2;
  }
  if (!parser.isSet(modulesOpt)) {
    warn(QStringLiteral("--modules <folder> is needed"));
    return 2;
  }
  const QDir folder(parser.value(modulesOpt));
  if (!folder.exists()) {
    warn(QStringLiteral("no folder %1").arg(folder.path()));
    return 2;
  }

  // The pseudo-terminal. The simulator keeps the slave side open too, in raw mode, so that the
  // line neither echoes nor hangs up while no kernel has it open.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // grantpt and unlockpt must succeed before the slave named by ptsname can be opened.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    warn(QStringLiteral("cannot create a pseudo-terminal"));
    return 1;
  }
  const QString ptyPath = QString::fromLocal8Bit(::ptsname(master));
  const int slave = ::open(ptyPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  if (slave < 0 || ::tcgetattr(slave, &t) != 0) {
    warn(QStringLiteral("cannot open %1").arg(ptyPath));
    return 1;
  }
  ::cfmakeraw(&t);
  ::tcsetattr(slave, TCSANOW, &t);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  TLine line(master, latency);
  // The sink captures line by reference; bus is declared after line, so bus is destroyed first.
  TLonBus bus(uint16_t(address),
              [&line](std::vector<uint8_t> bytes, int extra) { line.queue(std::move(bytes), extra); },
              [](const QString& note) { warn(note); });

  // Files load in name order, which fixes the module numbers the commands use; an invalid or
  // unreadable file is reported and skipped.
  const QStringList files = folder.entryList({QStringLiteral("*.mod")}, QDir::Files, QDir::Name);
  for (const QString& name : files) {
    QString error;
    auto m = TVirtualModule::Load(folder.filePath(name), &error);
    if (!m) {
      warn(QStringLiteral("%1: %2").arg(name, error));
      continue;
    }
    bus.AddModule(std::move(*m));
  }

  QSocketNotifier readNotifier(master, QSocketNotifier::Read);
  QObject::connect(&readNotifier, &QSocketNotifier::activated, [&] {
    uint8_t buf[4096];
    // Reads up to 4096 bytes per wakeup. Feed accepts frames split across reads, and a failed read
    // of the nonblocking master is ignored.
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) bus.Feed(buf, size_t(n));
  });

  // The link to the pseudo-terminal replaces only an earlier link, never another file.
  QString linkPath;
  if (parser.isSet(linkOpt)) {
    linkPath = parser.value(linkOpt);
    const QFileInfo info(linkPath);
    // exists follows the link, so a dangling link counts as missing here and is still replaced
    // below.
    if (info.exists() && !info.isSymLink()) {
      warn(QStringLiteral("%1 exists and is no link; not replaced").arg(linkPath));
      return 2;
    }
    if (info.isSymLink()) QFile::remove(linkPath);
    if (!QFile::link(ptyPath, linkPath)) {
      warn(QStringLiteral("cannot create the link %1").arg(linkPath));
      return 1;
    }
  }

  // On a refusal below, the link made above goes again.
  const auto removeLink = [&] {
    // The link is removed only while it still points at this pseudo-terminal, so a link that
    // another simulator replaced survives.
    if (!linkPath.isEmpty() && QFileInfo(linkPath).symLinkTarget() == ptyPath) QFile::remove(linkPath);
  };

  auto runCommand = [&](const QString& text) -> QString {
    // quit and exit are handled here because they need the application; the quit is queued, so the
    // reply is still returned first.
    const QString word = text.trimmed().section(' ', 0, 0).toLower();
    if (word == QLatin1String("quit") || word == QLatin1String("exit")) {
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
      return QStringLiteral("ok");
    }
    return bus.Command(text);
  };

  // Commands on a control socket, one a line; every reply ends with a line "ok" or "error: ...".
  QLocalServer server;
  QString controlPath;
  if (parser.isSet(controlOpt)) {
    controlPath = parser.value(controlOpt);
    const QFileInfo info(controlPath);
    // Only an earlier simulator's socket is replaced, never another file.
    if (info.exists() || info.isSymLink()) {
      struct stat st {};
      // lstat does not follow links, so a link to a socket is refused as well.
      if (::lstat(QFile::encodeName(controlPath).constData(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
        warn(QStringLiteral("%1 exists and is no socket; not replaced").arg(controlPath));
        removeLink();
        return 2;
      }
      QLocalSocket probe;
      probe.connectToServer(controlPath);
      // A server that answers within 200 ms is alive; otherwise the socket file is stale and is
      // removed before listening.
      if (probe.waitForConnected(200)) {
        warn(QStringLiteral("another simulator listens on %1").arg(controlPath));
        removeLink();
        return 2;
      }
      QLocalServer::removeServer(controlPath);
    }
    // Restricts the socket to the current user.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(controlPath)) {
      warn(QStringLiteral("cannot listen on %1: %2").arg(controlPath, server.errorString()));
      removeLink();
      return 1;
    }
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
      // Each connection gets its own socket, deleted on disconnect. Several lines in one read are
      // answered in order, and a blank line gets no reply.
      while (QLocalSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, s, [s, &runCommand] {
          while (s->canReadLine()) {
            const QString reply = runCommand(QString::fromUtf8(s->readLine()));
            if (!reply.isEmpty()) s->write(reply.toUtf8() + '\n');
          }
          if (s->bytesAvailable() > 4096) s->disconnectFromServer();  // no line end in sight
        });
      }
    });
  }

  // Commands on standard input.
  QSocketNotifier stdinNotifier(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray stdinBuffer;
  QObject::connect(&stdinNotifier, &QSocketNotifier::activated, [&] {
    char buf[1024];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      stdinNotifier.setEnabled(false);  // no more input; the control socket and signals remain
      return;
    }
    stdinBuffer.append(buf, n);
    int nl;
    // Input is split at newlines; a trailing carriage return goes when the command is trimmed.
    while ((nl = stdinBuffer.indexOf('\n')) >= 0) {
      const QString reply = runCommand(QString::fromUtf8(stdinBuffer.left(nl)));
      stdinBuffer.remove(0, nl + 1);
      if (!reply.isEmpty()) say(reply);
    }
    // Leftover text of more than 4096 bytes without a newline is discarded.
    if (stdinBuffer.size() > 4096) stdinBuffer.clear();
  });

  // The pipe is made before the handlers are installed, so a signal never finds an unset
  // descriptor.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  ::signal(SIGTERM, onSignal);
  ::signal(SIGINT, onSignal);
  ::signal(SIGHUP, onSignal);

  // The startup lines go to standard output in a fixed order, starting with the pty path, before
  // the event loop runs.
  say(QStringLiteral("pty %1").arg(ptyPath));
  if (!linkPath.isEmpty()) say(QStringLiteral("link %1").arg(linkPath));
  if (!controlPath.isEmpty()) say(QStringLiteral("control %1").arg(controlPath));
  say(bus.Command(QStringLiteral("list")).replace(QLatin1String("\nok"), QString()));
  say(QStringLiteral("ready (type \"help\" for the commands)"));

  const int rc = app.exec();

  // After the loop, the link goes only if it is still ours, the socket server closes, and both
  // ends of the pty close.
  removeLink();
  if (!controlPath.isEmpty()) server.close();
  ::close(slave);
  ::close(master);
  return rc;
}
