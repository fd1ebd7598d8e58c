// The program-file update from the help menu; the settings file names the server.
#include "win/IniFile.h"
#include "MainForm.h"
#include "update/ProgfilesUpdate.h"

void TMainForm::UpdateProgfiles1Click() {
  RunProgfilesUpdate(ProgramFolder, ReadUpdateSettings(TIniFile(ProgramFolder + kSettingsFile)));
}
