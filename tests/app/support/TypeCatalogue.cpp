/*
 * Builds a module-type catalogue as files. Section renders one type's INI text, which goes into
 * the settings file or the type's own INI file depending on the mode. Write stores each file, and
 * the settings file is written last.
 */
#include "TypeCatalogue.h"

#include <QDir>
#include <QFile>

namespace {
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Section(const TTestType& type) {
  QByteArray section = "[" + type.Key + "]\r\nNAME_DE=" + type.Name + "\r\n";
  if (!type.Addresses.isEmpty()) section += "DATAADDR=" + type.Addresses + "\r\n";
  if (!type.Sizes.isEmpty()) section += "DATASIZE=" + type.Sizes + "\r\n";
  return section + type.More;
}
}  // namespace

QByteArray ProgramFileBytes(const QByteArray& programId, const QByteArray& rest) {
  // left(32) keeps the header at exactly 32 bytes, so an eight-byte ID such as "KOP90105" fills
  // bytes 32 to 39.
  return QByteArray("TLV-TEST-LFS 1.0 Programmdatei: ").left(32) + programId + rest;
}

bool WriteTypeCatalogue(const QString& programFolder, const QByteArray& settings, const std::vector<TTestType>& types,
                        TTypeSections sections) {
  const QString folder = programFolder + "/progfiles/";
  if (!QDir().mkpath(folder)) return false;
  QByteArray settingsFile = settings;
  for (const TTestType& type : types) {
    const QString key = QString::fromLatin1(type.Key);
    const bool inSettings = sections == TTypeSections::InSettings;
    if (inSettings) settingsFile += Section(type);
    // In InSettings mode the type's own INI file gets only the section head.
    if (!Write(folder + key + ".ini", inSettings ? "[" + type.Key + "]\r\n" : Section(type))) return false;
    if (type.Program && !Write(folder + key + ".lfs", *type.Program)) return false;
  }
  return Write(folder + "TelvarCenter.ini", settingsFile);
}
