#include "win/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "win/WholeFile.h"

namespace {
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::atomic<TFileCloseFn> fileClose{&::close};
}  // namespace

TFileCloseFn SetAppendCloseFn(TFileCloseFn fn) { return fileClose.exchange(fn ? fn : &::close); }

bool AppendToFile(const QString& path, const QByteArray& bytes, const QByteArray& ifNew, const QByteArray& ifUnended,
                  QString* error) {
  const auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return fail(ErrnoText(ENOENT));
  // Whatever is no regular file is not even opened: opening a device can have effects of its own.
  // A link to a regular file is added to through the link; a link to anything else or to nothing
  // is refused, as the whole-file writer refuses it.
  struct stat info {};
  bool existed = true;
  if (::lstat(name.constData(), &info) != 0) {
    if (errno != ENOENT) return fail(ErrnoText(errno));
    existed = false;
  } else if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0) {
    return fail(NoRegularFileReason(S_IFLNK));  // a link to nothing
  } else if (!S_ISREG(info.st_mode)) {
    return fail(NoRegularFileReason(info.st_mode));
  }

  // Opened for reading too, to see the last byte; without blocking, so that a FIFO put under the
  // name meanwhile cannot make the program wait for its other end.
  const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return fail(ErrnoText(errno));
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(NoRegularFileReason(info.st_mode));
  }
  const off_t size = info.st_size;
  const bool created = !existed && size == 0;

  QByteArray out;
  if (created) {
    out = ifNew;
  } else if (size > 0) {
    char last = 0;
    if (::pread(fd, &last, 1, size - 1) != 1) {
      const int failure = errno;
      ::close(fd);
      return fail(ErrnoText(failure));
    }
    if (last != '\n' && last != '\r') out = ifUnended;
  }
  out += bytes;

  int failure = WriteAllBytes(fd, out);
  // Errors that the file system reports only when the data reach the disk count too.
  if (failure == 0 && ::fdatasync(fd) != 0) failure = errno;
  if (failure != 0) {
    // Whatever part of the new bytes got in goes again; the earlier bytes are untouched.
    if (::ftruncate(fd, size) == 0) ::fdatasync(fd);
    ::close(fd);
    if (created) ::unlink(name.constData());
    return fail(ErrnoText(failure));
  }
  // The bytes are on the disk: an error that the close reports now changes nothing of that, and the
  // descriptor is gone either way.
  fileClose.load()(fd);
  return true;
}
