#pragma once
// A folder on a full disk. Where the test may mount a file system, the folder is a small tmpfs that
// Fill() fills to the last page, so the program meets a real full disk. Elsewhere (no mount rights,
// or TELVAR_TEST_NO_MOUNT set) it is a plain folder, and after Fill() every file the program writes
// whole fails as on a full disk (ENOSPC) through the program's write seam.
#include <QByteArray>
#include <QString>

#include "TempDir.h"
#include "win/WholeFile.h"

class TFullDisk {
 public:
  TFullDisk();
  ~TFullDisk();
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

  // Absolute path of a file or folder on the disk.
  QString path(const QString& relative = {}) const { return dir_.path(relative); }
  // Writes a fixture file while there is still room; returns its absolute path.
  QString write(const QString& relative, const QByteArray& bytes) const { return dir_.write(relative, bytes); }
  QByteArray read(const QString& relative) const { return dir_.read(relative); }
  // The names of the files in a folder of the disk (relative), leftovers of failed writes included.
  QStringList files(const QString& relative = {}) const;

  // From now on the disk is full.
  void Fill();
  // Whether the disk is a real tmpfs (else the write seam stands in for it).
  bool Mounted() const { return mounted_; }

 private:
  TempDir dir_;
  bool mounted_ = false;
  bool seamSet_ = false;
  TFileWriteFn previous_ = nullptr;
};
