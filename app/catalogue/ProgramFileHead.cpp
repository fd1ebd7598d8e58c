#include "catalogue/ProgramFileHead.h"

#include <QCoreApplication>

#include "catalogue/ProgramId.h"
#include "win/WholeFile.h"

namespace {
QString Characters(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// The first kLfsMinimumSize bytes of a program file, which hold its program ID: only those are
// read. Nothing when the file is missing, is no regular file of at most the size the kernel
// library transfers, cannot be read or is shorter. A FIFO or a device under the name is never
// opened, so the program cannot block on it.
std::optional<QByteArray> ReadProgramFileHead(const QString& path) {
  QByteArray head;
  qint64 size = 0;
  if (ReadFileHead(path, kLfsMinimumSize, &head, &size) != TFileRead::Ok || size > kLfsMaxSize ||
      head.size() < kLfsMinimumSize)
    return std::nullopt;
  return head;
}
}  // namespace

std::optional<QString> ReadLfsVersionChars(const QString& path) {
  const std::optional<QByteArray> head = ReadProgramFileHead(path);
  if (!head) return std::nullopt;
  return Characters(head->mid(kLfsProgramIdOffset + kTypeKeyLength, kProgramIdLength - kTypeKeyLength));  // after the type key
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
