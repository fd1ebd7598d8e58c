#pragma once
// A folder that the program cannot write to, as a read-only disk or a folder without write
// permission leaves it. Its files are laid out first; Seal() then makes it read-only. Root writes
// through permissions, so where the test may mount a file system the folder is a small tmpfs that
// Seal() mounts again read-only (writes fail with EROFS); elsewhere it and its folders lose their
// write permission (EACCES for a user other than root).
#include <cerrno>

#include <QByteArray>
#include <QString>

#include "TempDir.h"

class TReadOnlyFolder {
 public:
  TReadOnlyFolder();
  ~TReadOnlyFolder();
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  QString path(const QString& relative = {}) const { return dir_.path(relative); }
  QString write(const QString& relative, const QByteArray& bytes) const { return dir_.write(relative, bytes); }
  QByteArray read(const QString& relative) const { return dir_.read(relative); }

  // From now on nothing can be written below the folder. False when it cannot be made so here
  // (root without mount rights): the test then skips.
  bool Seal();
  // The error a write below the sealed folder meets: EROFS or EACCES.
  int WriteError() const { return mounted_ ? EROFS : EACCES; }

 private:
  void SetWritable(bool writable) const;
  TempDir dir_;
  bool mounted_ = false;
  bool sealed_ = false;
};
