#include "programming/ProgramFile.h"

#include <QFile>

#include "WholeFile.h"

namespace {
// The largest program file that is read whole; the kernel library transfers no larger one.
constexpr qint64 kMaxProgramFile = 4 * 1024 * 1024;

QString Characters(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
}  // namespace

std::optional<QString> ReadLfsVersionChars(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(kLfsProgramIdOffset + 5)) return std::nullopt;
  const QByteArray bytes = file.read(3);  // variant character, then the two version characters
  if (bytes.size() != 3) return std::nullopt;
  return Characters(bytes.mid(1, 2));
}

std::optional<QString> ReadLfsProgramId(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray text = file.read(kMaxProgramFile);
  if (const qsizetype end = text.indexOf('\x1A'); end >= 0) text.truncate(end);
  if (text.size() < kLfsMinimumSize) return std::nullopt;
  return Characters(text.mid(kLfsProgramIdOffset, kLfsProgramIdSize));
}

bool CopyProgramFile(const QString& source, const QString& target, QString* error) {
  QFile::remove(target);
  QByteArray bytes;
  switch (ReadWholeFile(source, kMaxProgramFile, &bytes)) {
    case TFileRead::Ok: break;
    case TFileRead::Missing: *error = QStringLiteral("no such file"); return false;
    case TFileRead::Unreadable: *error = QStringLiteral("not a readable file"); return false;
    case TFileRead::TooLarge: *error = QStringLiteral("file too large"); return false;
  }
  // A new file its owner may write and delete: no attribute of the source is carried over.
  return WriteWholeFile(target, bytes, error);
}
