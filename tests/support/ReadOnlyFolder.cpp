/*
 * Makes a folder read-only after its fixtures are laid out. As root, when mounting is allowed, a 1
 * MiB tmpfs is remounted read-only. Otherwise write permission is taken from the folder and its
 * subfolders. The destructor unmounts or gives the permission back so the folder can be deleted.
 */
#include "ReadOnlyFolder.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>

TReadOnlyFolder::TReadOnlyFolder() {
  // Only root mounts; any other user takes the permission path.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("TELVAR_TEST_NO_MOUNT")) {
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
  }
}

TReadOnlyFolder::~TReadOnlyFolder() {
  const QByteArray where = QFile::encodeName(dir_.path());
  if (mounted_)
    ::umount2(where.constData(), MNT_DETACH);
  else if (sealed_)
    SetWritable(true);  // so that the folder can be removed
}

bool TReadOnlyFolder::Seal() {
  const QByteArray where = QFile::encodeName(dir_.path());
  if (mounted_) {
    // Remounting keeps the fixtures already written and only turns off writing.
    sealed_ = ::mount("tmpfs", where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    return sealed_;
  }
  if (::geteuid() == 0) return false;  // root would write all the same
  SetWritable(false);
  sealed_ = true;
  return true;
}

void TReadOnlyFolder::SetWritable(bool writable) const {
  const mode_t mode = writable ? 0755 : 0555;
  ::chmod(QFile::encodeName(dir_.path()).constData(), mode);
  // Only folders change mode; a folder without write permission refuses new, renamed or removed
  // entries.
  QDirIterator folders(dir_.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (folders.hasNext()) ::chmod(QFile::encodeName(folders.next()).constData(), mode);
}
