#include "ProgramFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace {
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The cause of a lock file that is there but is no regular file.
TProgramFolderLock::TCause CauseOfKind(mode_t mode) {
  if (S_ISDIR(mode)) return TProgramFolderLock::TCause::Folder;
  if (S_ISLNK(mode)) return TProgramFolderLock::TCause::Link;
  return TProgramFolderLock::TCause::NoRegularFile;
}

// A lock call that fails for want of locks on the file system, not because of a holder.
bool NoLocks(int error) { return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP; }
}  // namespace

TProgramFolderLock::TProgramFolderLock(const QString& programFolder)
    : fileName_(programFolder + QString::fromLatin1(kProgramFolderLockFile)) {
  const QByteArray name = QFile::encodeName(fileName_);
  // Only a regular file is locked: a link or anything else under the name is not followed or opened
  // in a way that could block.
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | kOpenFlags, 0666);
  if (fd < 0) {
    const int openError = errno;
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
      Refuse(CauseOfKind(info.st_mode));
    else if (openError == EACCES || openError == EPERM || openError == EROFS)
      TestForHolder(name, openError);
    else
      Refuse(TCause::Other, openError);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int statError = errno;
    ::close(fd);
    if (info.st_mode != 0) Refuse(CauseOfKind(info.st_mode));
    else Refuse(TCause::Other, statError);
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
  const int lockError = errno;
  ::close(fd);
  if (lockError == EAGAIN || lockError == EACCES) state_ = TState::InUse;
  else Refuse(NoLocks(lockError) ? TCause::NoLocks : TCause::Other, lockError);
}

void TProgramFolderLock::TestForHolder(const QByteArray& name, int writeError) {
  const TCause notWritable = writeError == EROFS ? TCause::ReadOnly : TCause::NotWritable;
  const int fd = ::open(name.constData(), O_RDONLY | kOpenFlags);
  if (fd < 0) {
    // No file to read either: a new one could not be made in the folder.
    Refuse(writeError == EROFS ? TCause::ReadOnly : TCause::Other, writeError);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Refuse(info.st_mode != 0 ? CauseOfKind(info.st_mode) : notWritable, writeError);
    return;
  }
  // A program that holds the folder holds its lock for writing, which a lock for reading would meet.
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  const bool tested = ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
  const int testError = errno;
  ::close(fd);
  if (!tested)
    Refuse(NoLocks(testError) ? TCause::NoLocks : TCause::Other, testError);
  else if (probe.l_type != F_UNLCK)
    state_ = TState::InUse;
  else
    Refuse(notWritable, writeError);
}

void TProgramFolderLock::Refuse(TCause cause, int error) {
  state_ = TState::Unavailable;
  cause_ = cause;
  error_ = error;
}

TProgramFolderLock::~TProgramFolderLock() { Release(); }

void TProgramFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases its lock
  fd_ = -1;
}
