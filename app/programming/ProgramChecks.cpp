/*
 * Decides whether a template may program a module. The hardware classes must be equal and nonzero.
 * After that, the fit passes if either side is the delete program or if the type keys match.
 * Otherwise a German or English warning is returned, and an empty text means it fits.
 */
#include "programming/ProgramChecks.h"

#include "catalogue/ProgramId.h"

namespace {
// Added to both class warnings. Example: classes 0 and 0 pass the first test, fail the second, and
// show "Source: HWCLASS=0, Target: HWCLASS=0".
QString HwClassPart(const TProgramIdentity& templ, const TProgramIdentity& module) {
  return "\n\nSource: HWCLASS=" + QString::number(templ.HwClass) + ", Target: HWCLASS=" + QString::number(module.HwClass);
}
}  // namespace

QString ProgramFitWarning(const TProgramIdentity& templ, const TProgramIdentity& module, const QString& languageCode) {
  const bool german = languageCode == QLatin1String("DE");
  if (templ.HwClass != module.HwClass)
    return (german ? QStringLiteral("Achtung! Programm und Prozesson sind inkompatibel. Vorgang wird abgebrochen!")
                   : QStringLiteral("Look out! Program and processor are incompatible. Process is aborted!")) +
           HwClassPart(templ, module);
  if (templ.HwClass == 0)
    return (german ? QStringLiteral("Achtung! HWCLASS konnte nicht gelesen werden. Vorgang wird abgebrochen!")
                   : QStringLiteral("Look out! HWCLASS could not be read. Process is aborted!")) +
           HwClassPart(templ, module);

  // The delete program goes onto any module of the class, and any program replaces it.
  if (templ.ProgramId.contains(kDeleteProgramType) || module.ProgramId.contains(kDeleteProgramType)) return {};
  // The template's ID goes through TypeKeyOf, while the module's ID is only cut to kTypeKeyLength
  // characters.
  if (TypeKeyOf(templ.ProgramId) == module.ProgramId.left(kTypeKeyLength)) return {};
  // This text contains umlauts, so it is built with fromUtf8.
  if (german)
    return QString::fromUtf8("Achtung! Die Programm-ID auf dem Ziel-Modul unterscheidet sich von dem ausgewählten "
                             "Programm!\n\nBitte führen Sie zuerst das Löschprogramm aus,\nindem Sie es von den oben "
                             "aufgeführten Vorlagen auf das Modul übertragen!\n(per Drag and Drop)");
  return QStringLiteral(
      "Attention the program ID on the target module is different from the selected program!\n\nPlease execute the "
      "delete program first,\nby transferring it from the templates listed above to the module!\n(per Drag and Drop)");
}
