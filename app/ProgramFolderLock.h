#pragma once
// The automatic tree files of a program folder belong to one running program at a time. The first
// program on a folder holds a lock on the file ".TelvarCenter.lock" in it for as long as its main
// window is open; a program that finds the lock held by another one leaves the automatic files to
// that one. The lock is an open-file-description lock (fcntl F_OFD_SETLK): the system releases it
// when its file is closed, also when the program is killed, so a lock never outlives its program;
// and a second main window of one process meets it as a second process does.
#include <QString>

// The lock file in the program folder.
inline constexpr const char* kProgramFolderLockFile = ".TelvarCenter.lock";

class TProgramFolderLock {
 public:
  enum class TState {
    Held,        // this program holds the folder
    InUse,       // another running program holds it
    Unavailable  // no lock can be had here (no lock file can be made, or the file system has no locks)
  };

  // Tries to take the lock of the folder (ending in '/'); it is held until Release() or the end.
  explicit TProgramFolderLock(const QString& programFolder);
  ~TProgramFolderLock();
  TProgramFolderLock(const TProgramFolderLock&) = delete;
  TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;

  TState State() const { return state_; }
  void Release();

 private:
  int fd_ = -1;
  TState state_ = TState::Unavailable;
};
