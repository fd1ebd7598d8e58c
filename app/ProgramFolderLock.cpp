#include "ProgramFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

TProgramFolderLock::TProgramFolderLock(const QString& programFolder) {
  const QByteArray name = QFile::encodeName(programFolder + QString::fromLatin1(kProgramFolderLockFile));
  // Only a regular file is locked: a link or anything else under the name is not followed or opened
  // in a way that could block.
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // the whole file
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
    fd_ = fd;
    state_ = TState::Held;
    return;
  }
  if (errno == EAGAIN || errno == EACCES) state_ = TState::InUse;
  ::close(fd);
}

TProgramFolderLock::~TProgramFolderLock() { Release(); }

void TProgramFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases its lock
  fd_ = -1;
}
