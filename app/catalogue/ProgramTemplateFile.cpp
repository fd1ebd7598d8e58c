/*
 * Finds a program template's program file and judges whether a file can serve as one. The stored
 * path is kept only when, once cleaned, it lies directly in the program-file folder and its name
 * matches the type key plus ".lfs" in any case. Otherwise the path is built from the folder and
 * the key. ProgramFileState reports Missing for anything that is not a regular file, and otherwise
 * compares the file's size with kLfsMinimumSize.
 */
#include "catalogue/ProgramTemplateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "win/CodePage1252.h"
#include "catalogue/ProgramFileHead.h"
#include "catalogue/ProgramId.h"

QString ProgramTemplateFile(const QByteArray& storedPath, const QString& programId, const QString& progDir) {
  static const QRegularExpression typeKey(QStringLiteral("^[A-Za-z0-9]{6}$"));
  // "KOP30-105" loses its first "-" to give "KOP30105", and its first six characters give the key
  // "KOP301".
  const QString key = TypeKeyOf(programId);
  if (!typeKey.match(key).hasMatch()) return {};
  const QString folder = QDir::cleanPath(QDir(progDir).absolutePath());
  const QString fileName = key + QStringLiteral(".lfs");
  const QString stored = FromCp1252(storedPath);
  if (QDir::isAbsolutePath(stored)) {
    const QFileInfo file(QDir::cleanPath(stored));
    // A file in a sub-folder fails here: with folder "/p", "/p/x/KOP301.lfs" has absolutePath
    // "/p/x".
    if (file.absolutePath() == folder && file.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
      return file.filePath();
  }
  return folder + u'/' + fileName;
}

TProgramFileState ProgramFileState(const QString& path, qint64* size) {
  const QFileInfo file(path);
  if (!file.isFile()) return TProgramFileState::Missing;
  // The size is reported before the length check, so a too-short file still gives its size.
  if (size) *size = file.size();
  return file.size() < kLfsMinimumSize ? TProgramFileState::TooShort : TProgramFileState::Usable;
}
