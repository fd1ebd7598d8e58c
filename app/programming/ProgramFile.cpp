#include "programming/ProgramFile.h"

#include <QFile>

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
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = in.errorString();
    return false;
  }
  const QByteArray bytes = in.read(kMaxProgramFile + 1);
  if (in.error() != QFileDevice::NoError || bytes.size() > kMaxProgramFile) {
    *error = in.error() != QFileDevice::NoError ? in.errorString() : QStringLiteral("file too large");
    return false;
  }
  QFile out(target);
  // A plain file its owner may write and delete: no attribute of the source is carried over.
  const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() &&
                       out.flush() && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (!written) {
    *error = out.errorString();
    out.close();
    QFile::remove(target);
    return false;
  }
  out.close();
  if (out.error() != QFileDevice::NoError) {
    *error = out.errorString();
    QFile::remove(target);
    return false;
  }
  return true;
}
