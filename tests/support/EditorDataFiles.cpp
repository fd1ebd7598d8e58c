/*
 * Copies the three KOW03 template files from the program folder into a test's own folder. A file
 * that is already there is left as it is, and the first copy that fails makes the whole call
 * return false.
 */
#include "EditorDataFiles.h"

#include <QFile>

bool StageEditorDataFiles(const QString& folder) {
  // A slash is added when missing, so the file names can be appended directly.
  const QString target = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  for (const char* name : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"}) {
    const QString file = QString::fromLatin1(name);
    // TELVAR_PROGRAM_DIR is joined to the name without a separator, so it has to end in one. Files
    // already present are neither checked nor replaced.
    if (!QFile::exists(target + file) && !QFile::copy(QStringLiteral(TELVAR_PROGRAM_DIR) + file, target + file))
      return false;
  }
  return true;
}
