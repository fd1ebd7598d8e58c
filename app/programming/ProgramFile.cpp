#include "programming/ProgramFile.h"
#include <QCoreApplication>

#include <QFile>

#include "WholeFile.h"
#include "logging/AnsiTextFile.h"

namespace {
// The largest program file that is read whole; the kernel library transfers no larger one.
constexpr qint64 kMaxProgramFile = 4 * 1024 * 1024;

QString Characters(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
}  // namespace

std::optional<QString> ReadLfsVersionChars(const QString& path) {
  // A FIFO or a device under the name is never opened, so the program cannot block on it.
  QByteArray bytes;
  if (ReadWholeFile(path, kMaxProgramFile, &bytes) != TFileRead::Ok || bytes.size() < kLfsMinimumSize)
    return std::nullopt;
  return Characters(bytes.mid(kLfsProgramIdOffset + 6, 2));  // after the type code and the variant
}

std::optional<QString> LfsProgramIdOf(const QByteArray& bytes, const QString& path, QString* error) {
  // The text ends at the first byte 1A hex; only the first 40 bytes matter.
  const QByteArray head = bytes.left(kLfsMinimumSize);
  const qsizetype end = head.indexOf('\x1A');
  if ((end >= 0 ? end : head.size()) < kLfsMinimumSize) {
    if (error)
      *error = QCoreApplication::translate("TProgramFile", "Datei %1 enthält keine Programm-ID (kürzer als %2 Zeichen)")
                   .arg(path)
                   .arg(kLfsMinimumSize);
    return std::nullopt;
  }
  return Characters(head.mid(kLfsProgramIdOffset, kLfsProgramIdSize));
}

std::optional<QString> ReadLfsProgramId(const QString& path, QString* error) {
  QByteArray bytes;
  QString why;
  switch (ReadFileBytes(path, &bytes, &why)) {
    case TTextRead::Ok: break;
    case TTextRead::Missing:
      if (error) *error = QCoreApplication::translate("TProgramFile", "Datei %1 nicht gefunden").arg(path);
      return std::nullopt;
    case TTextRead::Unreadable:
      if (error) *error = why;
      return std::nullopt;
  }
  return LfsProgramIdOf(bytes, path, error);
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
  // A file cut short since it was chosen holds no program.
  if (bytes.size() < kLfsMinimumSize) {
    *error = QStringLiteral("file too short for a program ID");
    return false;
  }
  // A new file its owner may write and delete: no attribute of the source is carried over.
  return WriteWholeFile(target, bytes, error);
}
