/*
 * Makes a temporary folder act as a full disk. The constructor mounts a 256 KiB tmpfs over it when
 * mounting is allowed. Fill() then writes zero pages into a hidden filler until the disk refuses.
 * Without the mount, Fill() swaps the program's file write function for one that fails with
 * ENOSPC. The destructor undoes whichever of the two was done.
 */
#include "FullDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <stdexcept>

namespace {
// Fails every call as a full disk does, whatever it is asked to write.
ssize_t WriteOnFullDisk(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
}  // namespace

TFullDisk::TFullDisk() {
  if (qEnvironmentVariableIsEmpty("TELVAR_TEST_NO_MOUNT")) {
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=256k,mode=0700") == 0;
  }
}

TFullDisk::~TFullDisk() {
  if (seamSet_) SetFileWriteFn(previous_);
  // MNT_DETACH detaches the tmpfs even while a file on it is still open.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QStringList TFullDisk::files(const QString& relative) const {
  QStringList names = QDir(path(relative)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // The filler belongs to Fill(), not to the program, so it is left out of the names.
  names.removeAll(QStringLiteral(".filler"));
  return names;
}

void TFullDisk::Fill() {
  if (!mounted_) {
    // The previous function is saved only once, so a second Fill() cannot make the destructor
    // restore this one.
    if (!seamSet_) previous_ = SetFileWriteFn(&WriteOnFullDisk);
    seamSet_ = true;
    return;
  }
  const QByteArray filler = QFile::encodeName(path(".filler"));
  const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create the filler of the full disk");
  static const char page[4096] = {};
  for (;;) {
    const ssize_t n = ::write(fd, page, sizeof page);
    // Partial writes and interrupted calls go on; a zero-byte or failed write ends the loop.
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    break;
  }
  // errno is read before close(), which may change it.
  const bool full = errno == ENOSPC;
  ::close(fd);
  if (!full) throw std::runtime_error("the disk did not fill up");
}
