#pragma once
// The automatic tree files of a program folder belong to one running program at a time. The first
// program on a folder holds a lock on the file ".TelvarCenter.lock" in it for as long as its main
// window is open; a program that finds the lock held by another one leaves the automatic files to
// that one. The lock is an open-file-description lock (fcntl F_OFD_SETLK): the system releases it
// when its file is closed, also when the program is killed, so a lock never outlives its program;
// and a second main window of one process meets it as a second process does.
//
// A lock file that this user may not write (another user's, or one on a read-only file system) is
// opened for reading only: it cannot be locked for writing, but it still shows whether another
// program holds the folder. Where no lock can be had, the lock says why, so that the program can
// tell the user that it cannot guard the folder.
#include <QString>

// The lock file in the program folder.
inline constexpr const char* kProgramFolderLockFile = ".TelvarCenter.lock";

class TProgramFolderLock {
 public:
  enum class TState {
    Held,        // this program holds the folder
    InUse,       // another running program holds it
    Unavailable  // no lock can be had here; Cause() says why
  };
  // Why no lock can be had.
  enum class TCause {
    None,          // a lock was had, or the folder is held by another program
    Folder,        // the lock file is a folder
    Link,          // the lock file is a symbolic link (it is not followed)
    NoRegularFile, // the lock file is a FIFO, a device or a socket
    NotWritable,   // this user may not write the lock file (and no other program holds it)
    ReadOnly,      // the lock file, or the folder for a new one, is on a read-only file system
    NoLocks,       // the file system keeps no locks
    Other          // the lock file cannot be made or opened for another reason; Error() holds errno
  };

  // Tries to take the lock of the folder (ending in '/'); it is held until Release() or the end.
  explicit TProgramFolderLock(const QString& programFolder);
  ~TProgramFolderLock();
  TProgramFolderLock(const TProgramFolderLock&) = delete;
  TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;

  TState State() const { return state_; }
  TCause Cause() const { return cause_; }
  int Error() const { return error_; }
  // The lock file's full name.
  const QString& FileName() const { return fileName_; }
  void Release();

 private:
  // The lock file is open for reading only: whether another program holds it.
  void TestForHolder(const QByteArray& name, int writeError);
  void Refuse(TCause cause, int error = 0);

  QString fileName_;
  int fd_ = -1;
  TState state_ = TState::Unavailable;
  TCause cause_ = TCause::None;
  int error_ = 0;
};
