// The settings dialog from the main menu: after OK the main window takes over the settings that
// act at once; the COM port, the language and the start-up keys act at the next start.
#include <QAction>

#include "win/IniFile.h"
#include "MainForm.h"
#include "dialogs/frmEinstellungen.h"

void TMainForm::Einstellungen2Click() {
  if (!frmEinstellungen) frmEinstellungen = new TfrmEinstellungen(ProgramFolder + kSettingsFile, this);
  if (frmEinstellungen->exec() != QDialog::Accepted) return;
  ReadSettingsAfterDialog(TIniFile(ProgramFolder + kSettingsFile), Settings);
  KernelAddress = Settings.KernelAddress();
  // Label printing is offered by the new route.
  ActionListUpdate();
}
