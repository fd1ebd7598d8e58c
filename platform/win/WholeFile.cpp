#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<TFileWriteFn> fileWrite{&::write};

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file that a write under `path` replaces: the path itself when nothing or a regular file is
// there, the target of a symbolic link when it is a regular file. Anything else under the name (a
// device, a FIFO, a folder, a link to one of them or to nothing) is refused: the temporary file
// that replaces it would put a regular file in its place. Empty, with the reason in *error, then.
QString WriteTarget(const QString& path, QString* error) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (name.isEmpty() || ::lstat(name.constData(), &info) != 0) return path;  // a new file
  if (S_ISREG(info.st_mode)) return path;
  if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
    // The link stays: its target gets the new bytes, through a temporary file beside it.
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved)) return QFile::decodeName(resolved);
  }
  *error = NoRegularFileReason(info.st_mode);
  return {};
}
}  // namespace

TFileWriteFn SetFileWriteFn(TFileWriteFn fn) { return fileWrite.exchange(fn ? fn : &::write); }

int WriteAllBytes(int fd, const QByteArray& bytes) {
  const TFileWriteFn write = fileWrite.load();
  const char* next = bytes.constData();
  size_t left = size_t(bytes.size());
  while (left > 0) {
    const ssize_t n = write(fd, next, left);
    if (n > 0) {
      next += n;
      left -= size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 ? errno : ENOSPC;
    }
  }
  return 0;
}

QString NoRegularFileReason(unsigned mode) {
  return S_ISDIR(mode) ? ErrnoText(EISDIR) : QStringLiteral("Not a regular file");
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QString refusal;
  const QString target = WriteTarget(path, &refusal);
  if (target.isEmpty()) {
    if (error) *error = refusal;
    return false;
  }
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  // The bytes go straight to the temporary file's descriptor, so that every write is checked
  // here: a buffered write that fails later, on a full disk say, must not count as written.
  const int fd = file.handle();
  int failure = WriteAllBytes(fd, bytes);
  // Errors that the file system reports only when the data reach the disk count too.
  if (failure == 0 && ::fdatasync(fd) != 0) failure = errno;
  if (failure != 0) {
    file.cancelWriting();
    if (error) *error = ErrnoText(failure);
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

TFileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes) {
  bytes->clear();
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return TFileRead::Missing;
  // Whatever is no regular file is not even opened: opening a device or a FIFO can block or have
  // effects of its own.
  struct stat info {};
  if (::stat(name.constData(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : TFileRead::Unreadable;
  if (!S_ISREG(info.st_mode)) return TFileRead::Unreadable;

  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? TFileRead::Missing : TFileRead::Unreadable;
  // The name may have been given to something else since it was looked at.
  TFileRead result = TFileRead::Ok;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result = TFileRead::Unreadable;
  } else if (info.st_size > maxBytes) {
    result = TFileRead::TooLarge;
  } else {
    // A limit above what memory holds makes a file too large when its bytes find no room.
    try {
      QByteArray data;
      data.reserve(qsizetype(info.st_size));
      char chunk[65536];
      for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
          if (data.size() + n > maxBytes) {  // it grew meanwhile
            result = TFileRead::TooLarge;
            break;
          }
          data.append(chunk, n);
        } else if (n < 0 && errno == EINTR) {
          continue;
        } else {
          if (n < 0) result = TFileRead::Unreadable;
          break;
        }
      }
      if (result == TFileRead::Ok) *bytes = std::move(data);
    } catch (const std::bad_alloc&) {
      result = TFileRead::TooLarge;
    }
  }
  ::close(fd);
  return result;
}
