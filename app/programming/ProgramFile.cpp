#include "programming/ProgramFile.h"
#include <QCoreApplication>

#include <QFile>

#include "win/WholeFile.h"
#include "catalogue/ProgramFileHead.h"
#include "logging/AnsiTextFile.h"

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
  switch (ReadWholeFile(source, kLfsMaxSize, &bytes)) {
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
