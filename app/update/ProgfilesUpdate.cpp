#include "update/ProgfilesUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <optional>
#include <stdexcept>

#include "win/IniFile.h"
#include "MessageSink.h"
#include "catalogue/ProgramFileHead.h"
#include "catalogue/ProgramId.h"
#include "logging/AnsiTextFile.h"
#include "programming/ProgramFile.h"
#include "update/FtpClient.h"

namespace {
[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

int VersionOf(const QString& programId) {
  // The variant character and the two version characters: decimal digits, all of them.
  const QString digits = VersionDigitsOf(programId);
  static const QRegularExpression decimal(QStringLiteral("\\A[0-9]{%1}\\z").arg(kVersionDigitsLength));
  if (!decimal.match(digits).hasMatch()) Fail(QCoreApplication::translate("ProgfilesUpdate", "'%1' ist keine gültige Versionsnummer").arg(digits));
  return digits.toInt();
}

// The download goes to temp/ under its own name; whatever stood there is replaced, a link too (the
// link itself, never what it points to).
void StoreDownload(const QString& path, const QByteArray& bytes) {
  if (QFileInfo(path).isSymLink()) QFile::remove(path);
  QString error;
  if (!WriteFileWhole(path, bytes, &error)) Fail(error);
}
}  // namespace

TUpdateSettings ReadUpdateSettings(const TIniFile& ini) {
  const TUpdateSettings defaults;
  TUpdateSettings s;
  s.Server = ini.ReadString("PROGFILES_UPDATE", "SERVER", defaults.Server);
  s.Port = ini.ReadInteger("PROGFILES_UPDATE", "PORT", defaults.Port);
  s.Directory = ini.ReadString("PROGFILES_UPDATE", "DIRECTORY", defaults.Directory);
  s.User = ini.ReadString("PROGFILES_UPDATE", "USER", defaults.User);
  s.Password = ini.ReadString("PROGFILES_UPDATE", "PASSWORD", defaults.Password);
  return s;
}

bool IsProgramFileName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9]{%1}\\.lfs\\z").arg(kTypeKeyLength));
  return plain.match(name).hasMatch();
}

TProgramIdComparison CompareProgramIds(const QString& downloaded, const QString& local) {
  TProgramIdComparison result;
  if (downloaded.left(kTypeCodeLength) != local.left(kTypeCodeLength)) return result;
  result.Version = VersionOf(downloaded);
  result.Verdict = result.Version > VersionOf(local) ? TProgramIdComparison::TVerdict::Newer
                                                     : TProgramIdComparison::TVerdict::UpToDate;
  return result;
}

void RunProgfilesUpdate(const QString& programFolder, const TUpdateSettings& settings, int readTimeoutMs) {
  // The FTP library is loaded only now; without it there is no update, and nothing is changed.
  if (QString why; !TFtpClient::Load(&why)) {
    Messages().ShowMessage(QCoreApplication::translate("ProgfilesUpdate", "Das Update der Programmdateien ist nicht möglich: %1").arg(why));
    return;
  }
  QString result;
  TFtpClient ftp;
  ftp.Host = settings.Server;
  ftp.Port = settings.Port;
  ftp.Username = settings.User;
  ftp.Password = settings.Password;
  ftp.ReadTimeout = readTimeoutMs;
  try {
    if (!ftp.Connect()) {
      Messages().ShowMessage(QCoreApplication::translate("ProgfilesUpdate", "Verbindung fehlgeschlagen: ") + u'\n' +
                             QCoreApplication::translate("ProgfilesUpdate", "Prüfen Sie die Internetverbindung und die Firewall-Einstellungen!"));
    } else {
      ftp.ChangeDir(settings.Directory);
      const QStringList names = ftp.ListNames();
      const QString tempFolder = programFolder + kUpdateTempFolder;
      if (!QDir().mkpath(tempFolder)) Fail(QCoreApplication::translate("ProgfilesUpdate", "Verzeichnis %1 kann nicht angelegt werden").arg(tempFolder));
      std::optional<QHash<QString, qint64>> listedSizes;  // the detailed listing, asked for once when needed
      for (const QString& name : names) {
        // Only plain program-file names become paths, inside temp/ and progfiles/.
        if (!IsProgramFileName(name)) continue;
        qint64 announced = -1;
        const QByteArray bytes = ftp.Get(name, &announced);
        // Only a whole download goes on: its size must be known, from the server's answer or else
        // from its detailed listing, and must be the size that arrived.
        qint64 expected = announced;
        if (expected < 0) {
          if (!listedSizes) listedSizes = ftp.ListSizes();
          expected = listedSizes->value(name, -1);
        }
        if (expected < 0)
          Fail(QCoreApplication::translate("ProgfilesUpdate", "Die Größe von %1 nennt der Server nicht; die Übertragung kann nicht geprüft werden").arg(name));
        if (expected != bytes.size())
          Fail(QCoreApplication::translate("ProgfilesUpdate", "%1 wurde nicht vollständig übertragen (%2 statt %3 Bytes)")
                   .arg(name)
                   .arg(bytes.size())
                   .arg(expected));
        const QString downloadPath = tempFolder + name;
        StoreDownload(downloadPath, bytes);
        QString error;
        const auto downloadedId = LfsProgramIdOf(bytes, downloadPath, &error);
        if (!downloadedId) Fail(error);
        const QString localPath = programFolder + kProgfilesFolder + name;
        const auto localId = ReadLfsProgramId(localPath, &error);
        if (!localId) Fail(error);
        // A download of another type key than its name says is never installed under that name.
        if (downloadedId->left(kTypeKeyLength) != name.left(kTypeKeyLength)) continue;
        const TProgramIdComparison comparison = CompareProgramIds(*downloadedId, *localId);
        switch (comparison.Verdict) {
          case TProgramIdComparison::TVerdict::OtherType: break;
          case TProgramIdComparison::TVerdict::UpToDate:
            result += QCoreApplication::translate("ProgfilesUpdate", "%1 ist auf dem neuestem Stand").arg(localPath) + u'\n';
            break;
          case TProgramIdComparison::TVerdict::Newer:
            // The program file is replaced whole by the bytes that were checked: a temporary file
            // that takes its name only once every byte is on the disk.
            try {
              if (WriteFileWhole(localPath, bytes, &error))
                result += QCoreApplication::translate("ProgfilesUpdate", "%1 upgedatet auf Version %2").arg(localPath).arg(comparison.Version) + u'\n';
              else
                result += QCoreApplication::translate("ProgfilesUpdate", "Fehler beim Kopieren nach %1").arg(localPath) + u'\n';
            } catch (const std::exception& e) {
              Messages().ShowMessage(QCoreApplication::translate("ProgfilesUpdate", "Fehler beim Kopieren nach %1").arg(localPath) + QStringLiteral(": ") +
                                     QString::fromUtf8(e.what()));
            }
            break;
        }
      }
    }
  } catch (const std::exception& e) {
    ftp.Disconnect();
    Messages().ShowMessage(QCoreApplication::translate("ProgfilesUpdate", "Verbindungsfehler: %1").arg(QString::fromUtf8(e.what())) + u'\n' +
                           QCoreApplication::translate("ProgfilesUpdate", "Prüfen Sie die Firewall. Geben Sie dort diese Anwendung frei!"));
    return;
  }
  ftp.Disconnect();
  Messages().ShowMessage(result + u'\n' + u'\n' + QCoreApplication::translate("ProgfilesUpdate", "Update abgeschlossen!"));
}
