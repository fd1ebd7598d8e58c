#include "win/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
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

namespace {
// Opens a regular file for reading; *fd and *info describe it when Ok, *reason says why not
// otherwise. Whatever is no regular file is not even opened: opening a device or a FIFO can block
// or have effects of its own.
TFileRead OpenRegularFile(const QString& path, int* fd, struct stat* info, QString* reason) {
  const auto failed = [reason](TFileRead result, const QString& why) {
    *reason = why;
    return result;
  };
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return failed(TFileRead::Missing, ErrnoText(ENOENT));
  // A name too long for the file system names no file: there is none to read, and a write under
  // it fails for that reason.
  if (::stat(name.constData(), info) != 0) {
    const int failure = errno;
    return failed(failure == ENOENT || failure == ENOTDIR || failure == ENAMETOOLONG ? TFileRead::Missing
                                                                                      : TFileRead::Unreadable,
                  ErrnoText(failure));
  }
  if (!S_ISREG(info->st_mode)) return failed(TFileRead::Unreadable, NoRegularFileReason(info->st_mode));
  *fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) {
    const int failure = errno;
    return failed(failure == ENOENT ? TFileRead::Missing : TFileRead::Unreadable, ErrnoText(failure));
  }
  // The name may have been given to something else since it was looked at.
  if (::fstat(*fd, info) != 0) {
    const int failure = errno;
    ::close(*fd);
    return failed(TFileRead::Unreadable, ErrnoText(failure));
  }
  if (!S_ISREG(info->st_mode)) {
    ::close(*fd);
    return failed(TFileRead::Unreadable, NoRegularFileReason(info->st_mode));
  }
  return TFileRead::Ok;
}
}  // namespace

TFileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason) {
  bytes->clear();
  QString why;
  if (!reason) reason = &why;
  reason->clear();
  int fd = -1;
  struct stat info {};
  if (const TFileRead opened = OpenRegularFile(path, &fd, &info, reason); opened != TFileRead::Ok) return opened;
  TFileRead result = TFileRead::Ok;
  if (info.st_size > maxBytes) {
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
          if (n < 0) {
            result = TFileRead::Unreadable;
            *reason = ErrnoText(errno);
          }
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

TFileRead ReadFileHead(const QString& path, qsizetype headBytes, QByteArray* head, qint64* size, QString* reason) {
  head->clear();
  *size = 0;
  QString why;
  if (!reason) reason = &why;
  reason->clear();
  int fd = -1;
  struct stat info {};
  if (const TFileRead opened = OpenRegularFile(path, &fd, &info, reason); opened != TFileRead::Ok) return opened;
  QByteArray data(headBytes, Qt::Uninitialized);
  qsizetype got = 0;
  TFileRead result = TFileRead::Ok;
  while (got < headBytes) {
    const ssize_t n = ::pread(fd, data.data() + got, size_t(headBytes - got), off_t(got));
    if (n > 0) {
      got += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n < 0) {
        result = TFileRead::Unreadable;
        *reason = ErrnoText(errno);
      }
      break;
    }
  }
  ::close(fd);
  if (result != TFileRead::Ok) return result;
  data.truncate(got);
  *head = std::move(data);
  // A file that grew since it was looked at holds at least the bytes just read.
  *size = std::max<qint64>(info.st_size, got);
  return TFileRead::Ok;
}
