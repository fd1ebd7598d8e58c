#include "catalogue/ProgramFileHead.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/ProgramId.h"

namespace {
QString Characters(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// The first kLfsMinimumSize bytes of a program file, which hold its program ID: only those are
// read. Nothing when the file is missing, is no regular file of at most the size the kernel
// library transfers, cannot be read or is shorter. A FIFO or a device under the name is never
// opened, so the program cannot block on it.
std::optional<QByteArray> ReadProgramFileHead(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const auto closeFile = qScopeGuard([fd] { ::close(fd); });
  // The name may have been given to something else since it was looked at.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLfsMaxSize) return std::nullopt;
  QByteArray head(kLfsMinimumSize, '\0');
  qsizetype done = 0;
  while (done < head.size()) {
    const ssize_t n = ::read(fd, head.data() + done, size_t(head.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += n;
  }
  if (done < kLfsMinimumSize) return std::nullopt;
  return head;
}
}  // namespace

std::optional<QString> ReadLfsVersionChars(const QString& path) {
  const std::optional<QByteArray> head = ReadProgramFileHead(path);
  if (!head) return std::nullopt;
  return Characters(head->mid(kLfsProgramIdOffset + kTypeKeyLength, kProgramIdLength - kTypeKeyLength));  // after the type key
}

std::optional<QString> LfsProgramIdOf(const QByteArray& bytes, const QString& path, QString* error) {
  // The text ends at the first byte 1A hex; only the first 40 bytes matter.
  const QByteArray head = bytes.left(kLfsMinimumSize);
  const qsizetype end = head.indexOf('\x1A');
  if ((end >= 0 ? end : head.size()) < kLfsMinimumSize) {
    if (error)
      *error = QCoreApplication::translate("TProgramFile", "Datei %1 enthält keine Programm-ID (kürzer als %2 Zeichen)")
                   .arg(path)
                   .arg(kLfsMinimumSize);
    return std::nullopt;
  }
  return Characters(head.mid(kLfsProgramIdOffset, kLfsProgramIdSize));
}
