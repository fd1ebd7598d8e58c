<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>TelvarCenter</name>
    <message>
        <source>@version</source>
        <translation>2.0.11.0</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Keine freien Comports gefunden !</source>
        <translation>No free COM ports found !</translation>
    </message>
    <message>
        <source>'%1' ist kein gültiger Integerwert</source>
        <translation>'%1' is not a valid integer value</translation>
    </message>
    <message>
        <source>Wollen Sie das selektierte Element wirklich löschen</source>
        <translation>Do you really want to delete the selected item</translation>
    </message>
    <message>
        <source>Bestätigen</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Die Hilfe konnte nicht im Browser geöffnet werden. Die Hilfe-Seite ist:</source>
        <translation>The help could not be opened in the browser. The help page is:</translation>
    </message>
    <message>
        <source>Sie können hier nur Hex-Daten (0-9,A-F) eingeben</source>
        <translation>Only hex data (0-9,A-F) can be entered here</translation>
    </message>
    <message>
        <source>Die Änderungen werden nicht gespeichert !</source>
        <translation>The changes are not saved !</translation>
    </message>
    <message>
        <source>Die Neuron-ID muss mit 6 Hexadezimalen Stellen eingegeben werden !</source>
        <translation>The Neuron ID must be entered with 6 hexadecimal bytes !</translation>
    </message>
    <message>
        <source>Telvar manuell importieren</source>
        <translation>Import Telvar manually</translation>
    </message>
    <message>
        <source>Daten lesen</source>
        <translation>Read data</translation>
    </message>
    <message>
        <source>Daten schreiben</source>
        <translation>Write data</translation>
    </message>
    <message>
        <source>Liest die Daten des gewählten KOB's neu ein</source>
        <translation>Reads the data of the selected KOB again</translation>
    </message>
    <message>
        <source>Schreibt die momentan im Editor vorhandene Konfiguration in das KOB</source>
        <translation>Writes the configuration now in the editor into the KOB</translation>
    </message>
    <message>
        <source>Label-Druck</source>
        <translation>Print label</translation>
    </message>
    <message>
        <source>Element löschen (Umsch+Entf)</source>
        <translation>Delete item (Shift+Del)</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Lade Vorlagen aus Datei</source>
        <translation>Load templates from file</translation>
    </message>
    <message>
        <source>Alle Vorlagen aus einer Datei laden</source>
        <translation>Load all templates from a file</translation>
    </message>
    <message>
        <source>Speicher Vorlagen unter ...</source>
        <translation>Save templates as ...</translation>
    </message>
    <message>
        <source>Alle Vorlagen in eine Datei speichern</source>
        <translation>Save all templates to a file</translation>
    </message>
    <message>
        <source>Lade KOB's aus Datei</source>
        <translation>Load KOBs from file</translation>
    </message>
    <message>
        <source>Speicher KOB's unter ...</source>
        <translation>Save KOBs as ...</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Suchen in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>KOB-Konfigurator</source>
        <translation>KOB configurator</translation>
    </message>
    <message>
        <source>Auftrag: </source>
        <translation>Order: </translation>
    </message>
    <message>
        <source>Letzten Druck wiederholen</source>
        <translation>Repeat last print</translation>
    </message>
    <message>
        <source> Auftrag: </source>
        <translation> Order: </translation>
    </message>
    <message>
        <source>Neuron-Id manuell einfügen: </source>
        <translation>Enter Neuron ID: </translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Lade Modul aus CSV-Datei</source>
        <translation>Load module from CSV file</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Keine Editoren verwenden</source>
        <translation>Use no editors</translation>
    </message>
    <message>
        <source>Zeige Editor (ohne Modul)</source>
        <translation>Show editor (without module)</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Hilfe im Browser öffnen</source>
        <translation>Open help in browser</translation>
    </message>
    <message>
        <source>Update Progfiles (Internet-Zugriff)</source>
        <translation>Update program files (Internet access)</translation>
    </message>
    <message>
        <source>Über Telvar-Center</source>
        <translation>About Telvar-Center</translation>
    </message>
    <message>
        <source>Editor (TAV)</source>
        <translation>Editor (TAV)</translation>
    </message>
    <message>
        <source>Editor (PYR30)</source>
        <translation>Editor (PYR30)</translation>
    </message>
    <message>
        <source>Editor (NEF/MOZ)</source>
        <translation>Editor (NEF/MOZ)</translation>
    </message>
    <message>
        <source>Editor (KOW)</source>
        <translation>Editor (KOW)</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Die Datei wurde unter %1 aufbewahrt.</source>
        <translation>The file was kept as %1.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht umbenannt werden; sie bleibt, wie sie ist, und wird beim Beenden nicht überschrieben.</source>
        <translation>The file %1 could not be renamed; it stays as it is and is not overwritten at exit.</translation>
    </message>
    <message>
        <source>Der Programmordner %1 wird bereits von einem anderen laufenden Telvar - Center benutzt.

Dieses Programm speichert beim Beenden weder %2 noch %3, damit die Arbeit des anderen nicht verloren geht.</source>
        <translation>The program folder %1 is already in use by another running Telvar - Center.

This program saves neither %2 nor %3 when it closes, so that the other one&apos;s work is not lost.</translation>
    </message>
    <message>
        <source>Der Programmordner %1 kann nicht gegen ein zweites laufendes Telvar - Center gesichert werden, denn die Sperrdatei %2 %3.

Dieses Programm ersetzt beim Beenden %4 und %5 nicht, wenn sie seit dem Laden geändert wurden; es speichert seinen Baum dann unter einem freien Namen daneben.</source>
        <translation>The program folder %1 cannot be guarded against a second running Telvar - Center, because the lock file %2 %3.

When it closes, this program does not replace %4 or %5 if it was changed since it was loaded; it then saves its tree beside it under a free name.</translation>
    </message>
    <message>
        <source>ist ein Ordner</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>ist ein symbolischer Verweis</source>
        <translation>is a symbolic link</translation>
    </message>
    <message>
        <source>ist keine gewöhnliche Datei</source>
        <translation>is no regular file</translation>
    </message>
    <message>
        <source>darf von diesem Benutzer nicht geschrieben werden</source>
        <translation>may not be written by this user</translation>
    </message>
    <message>
        <source>liegt auf einem schreibgeschützten Dateisystem</source>
        <translation>is on a read-only file system</translation>
    </message>
    <message>
        <source>liegt auf einem Dateisystem ohne Dateisperren</source>
        <translation>is on a file system without file locks</translation>
    </message>
    <message>
        <source>kann nicht angelegt oder geöffnet werden (%1)</source>
        <translation>cannot be created or opened (%1)</translation>
    </message>
    <message>
        <source>Die Datei %1 wurde geändert, seit dieses Programm sie geladen hat, und bleibt, wie sie ist.</source>
        <translation>The file %1 was changed since this program loaded it, and stays as it is.</translation>
    </message>
    <message>
        <source>Der Baum dieses Programms wurde unter %1 gespeichert.</source>
        <translation>This program&apos;s tree was saved as %1.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>vom  </source>
        <translation>from  </translation>
    </message>
</context>
<context>
    <name>TfrmLabelDruck</name>
    <message>
        <source>Label-Ausdruck</source>
        <translation>Label print</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TMainFormLog</name>
    <message>
        <source>Auftragsnummer (ohne ; &quot; / \)</source>
        <translation>Order number (without ; &quot; / \)</translation>
    </message>
    <message>
        <source>Kein Log-Verzeichnis angegeben: es wird nichts geloggt</source>
        <translation>No log folder given: nothing is logged</translation>
    </message>
</context>
<context>
    <name>TfrmWerkNrInput</name>
    <message>
        <source>Log-Verzeichnis Auswahl</source>
        <translation>Log folder selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TModuleReadWrite</name>
    <message>
        <source>Schreiben NICHT erfolgreich!</source>
        <translation>Writing NOT successful!</translation>
    </message>
    <message>
        <source>Schreiben erfolgreich ...</source>
        <translation>Writing successful ...</translation>
    </message>
    <message>
        <source>Schreiben konnte nicht überprüft werden!</source>
        <translation>The write could not be verified!</translation>
    </message>
    <message>
        <source>Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von %2 Bytes); es wurde nichts geschrieben.</source>
        <translation>The module's data is shorter than its data blocks (%1 of %2 bytes); nothing was written.</translation>
    </message>
</context>
<context>
    <name>TModuleTreeRules</name>
    <message>
        <source>Wollen Sie das Program-Update wirklich durchführen?</source>
        <translation>Do you really want to carry out the program update?</translation>
    </message>
    <message>
        <source>Keine gültige Vorlage für dieses Modul vorhanden</source>
        <translation>No valid template for this module</translation>
    </message>
</context>
<context>
    <name>TModuleProgramming</name>
    <message>
        <source>Ein Modul wird gerade programmiert. Bitte warten Sie, bis das Update beendet ist.</source>
        <translation>A module is being programmed. Please wait until the update has finished.</translation>
    </message>
    <message>
        <source>Die Neuron-ID des Moduls ist ungültig (%1 statt 6 Bytes); das Modul wird nicht programmiert.</source>
        <translation>The module's Neuron ID is invalid (%1 instead of 6 bytes); the module is not programmed.</translation>
    </message>
    <message>
        <source>Die Programmdatei "%1" wurde nicht gefunden; das Modul wird nicht programmiert.</source>
        <translation>The program file "%1" was not found; the module is not programmed.</translation>
    </message>
    <message>
        <source>Die Programmdatei "%1" ist zu kurz für eine Programm-ID (%2 Bytes); das Modul wird nicht programmiert.</source>
        <translation>The program file "%1" is too short for a program ID (%2 bytes); the module is not programmed.</translation>
    </message>
    <message>
        <source>Die Programmdatei konnte nicht nach "%1" kopiert werden: %2</source>
        <translation>The program file could not be copied to "%1": %2</translation>
    </message>
    <message>
        <source>Fehler bei der Dateiübertragung Fehler-Nr.: %1</source>
        <translation>Error in the file transfer, error no.: %1</translation>
    </message>
    <message>
        <source>Modul erfolgreich programmiert</source>
        <translation>Module programmed successfully</translation>
    </message>
    <message>
        <source>Modul konnte nicht upgedatet werden !</source>
        <translation>The module could not be updated !</translation>
    </message>
</context>
<context>
    <name>TfrmModuleInit</name>
    <message>
        <source>Modul-Update wird durchgeführt, bitte warten !</source>
        <translation>Module update in progress, please wait !</translation>
    </message>
</context>
<context>
    <name>TTavPage</name>
    <message>
        <source> TAV-Typ : </source>
        <translation> TAV type : </translation>
    </message>
    <message>
        <source>TAV Normal (E/A-Erweiterung)</source>
        <translation>TAV normal (I/O extension)</translation>
    </message>
    <message>
        <source>TAV ASV (Aufsetzvorrichtung)</source>
        <translation>TAV ASV (levelling device)</translation>
    </message>
    <message>
        <source>Host-QPX :</source>
        <translation>Host QPX :</translation>
    </message>
    <message>
        <source>Signal Base Address:</source>
        <translation>Signal Base Address:</translation>
    </message>
</context>
<context>
    <name>TNefPage</name>
    <message>
        <source>QPX :</source>
        <translation>QPX :</translation>
    </message>
</context>
<context>
    <name>TKowPanel</name>
    <message>
        <source>Tür A</source>
        <translation>Door A</translation>
    </message>
    <message>
        <source>Tür B</source>
        <translation>Door B</translation>
    </message>
    <message>
        <source>Tür C</source>
        <translation>Door C</translation>
    </message>
    <message>
        <source>Tür ??</source>
        <translation>Door ??</translation>
    </message>
    <message>
        <source>Abwärts</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Aufwärts</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>nicht sel.</source>
        <translation>not sel.</translation>
    </message>
    <message>
        <source>Etage:</source>
        <translation>Floor:</translation>
    </message>
    <message>
        <source>Richtung:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>Behindert :</source>
        <translation>Disabled :</translation>
    </message>
    <message>
        <source>Selectiv :</source>
        <translation>Selective :</translation>
    </message>
    <message>
        <source>Bus (0=Alle, 1-7)</source>
        <translation>Bus (0=All, 1-7)</translation>
    </message>
    <message>
        <source>Options :</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Kein Einfahrts-Blinken</source>
        <translation>No arrival flashing</translation>
    </message>
    <message>
        <source>Lampenmodus</source>
        <translation>Lamp mode</translation>
    </message>
    <message>
        <source>Nur Quittierungen, keine Rufgabe</source>
        <translation>Acknowledgements only, no calls</translation>
    </message>
    <message>
        <source>Besetzanzeige durch alle Quittungen gleichzeitig</source>
        <translation>Busy display by all acknowledgements at once</translation>
    </message>
    <message>
        <source>Alles auf Standardwerte</source>
        <translation>Everything to standard values</translation>
    </message>
</context>
<context>
    <name>TPyrPanel</name>
    <message>
        <source>  Etagentexte :</source>
        <translation>  Floor texts :</translation>
    </message>
    <message>
        <source>Setze Default-Etagentexte</source>
        <translation>Set default floor texts</translation>
    </message>
    <message>
        <source>  Input - Mode :  </source>
        <translation>  Input - Mode :  </translation>
    </message>
    <message>
        <source>1 aus N</source>
        <translation>1 of N</translation>
    </message>
    <message>
        <source> Input -PIN's :</source>
        <translation> Input -PIN's :</translation>
    </message>
    <message>
        <source>Sonderfahrt</source>
        <translation>Special trip</translation>
    </message>
    <message>
        <source>Brandfall</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Feuerwehr</source>
        <translation>Fire brigade</translation>
    </message>
    <message>
        <source>wartung</source>
        <translation>maintenance</translation>
    </message>
    <message>
        <source>Evakuierung</source>
        <translation>Evacuation</translation>
    </message>
    <message>
        <source>Überlast</source>
        <translation>Overload</translation>
    </message>
    <message>
        <source>Voll-Last</source>
        <translation>Full load</translation>
    </message>
    <message>
        <source>In Fahrt</source>
        <translation>Travelling</translation>
    </message>
    <message>
        <source>Außer Betrieb</source>
        <translation>Out of service</translation>
    </message>
    <message>
        <source>Beladung</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Gong-Trigger</source>
        <translation>Gong trigger</translation>
    </message>
    <message>
        <source> Options :  </source>
        <translation> Options :  </translation>
    </message>
    <message>
        <source>Weiterfahrtspfeile</source>
        <translation>Onward travel arrows</translation>
    </message>
</context>
<context>
    <name>TfrmEinstellungen</name>
    <message>
        <source>In %1 kann nicht geschrieben werden</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>Telvar - Center Einstellungen</source>
        <translation>Telvar - Center Settings</translation>
    </message>
    <message>
        <source>Allgemeine Programmeinstellungen :</source>
        <translation>General program settings :</translation>
    </message>
    <message>
        <source>Comport  ( 0 =Auto-Select)  :</source>
        <translation>Comport  ( 0 =Auto-Select)  :</translation>
    </message>
    <message>
        <source>Nach Übernahme einer Vorlage (Drag &amp;&amp; Drop) das Telvar sofort schreiben :</source>
        <translation>Write the Telvar at once after a template was taken over (Drag &amp;&amp; Drop) :</translation>
    </message>
    <message>
        <source>Die an der  COM-Schnittstelle angeschlossene QPX hat die Kennung  (A-H): </source>
        <translation>The QPX connected to the COM port has the identifier  (A-H): </translation>
    </message>
    <message>
        <source>QOR-Nummer ( falls QPX über QOR erreicht wird , 0 =PC-Direktverbindung) :</source>
        <translation>QOR number ( if the QPX is reached through a QOR , 0 =direct PC connection) :</translation>
    </message>
    <message>
        <source>Beim Starten Vorlagen (aus Datei auto.vtr)  automatisch laden</source>
        <translation>Load templates (from file auto.vtr) automatically at start</translation>
    </message>
    <message>
        <source>Beim Starten Telvare (aus Datei auto.tr)  automatisch laden</source>
        <translation>Load Telvars (from file auto.tr) automatically at start</translation>
    </message>
    <message>
        <source>Beim Beenden Vorlagen (Datei auto.vtr)  automatisch sichern</source>
        <translation>Save templates (file auto.vtr) automatically at exit</translation>
    </message>
    <message>
        <source>Beim Beenden Telvare (Datei auto.tr)  automatisch sichern</source>
        <translation>Save Telvars (file auto.tr) automatically at exit</translation>
    </message>
    <message>
        <source>Paralellport Labeldrucker (Eltron/Zebra) :</source>
        <translation>Parallel port of the label printer (Eltron/Zebra) :</translation>
    </message>
    <message>
        <source>Force usings always English Language  (immer englische Sprache)</source>
        <translation>Force usings always English Language  (immer englische Sprache)</translation>
    </message>
    <message>
        <source>Bei (Neu-) Erkennung nur max. 1 Modul anzeigen</source>
        <translation>Show at most 1 module on (new) detection</translation>
    </message>
    <message>
        <source>Einstellungen für Telvar-Typ &quot;PYR30&quot; :</source>
        <translation>Settings for Telvar type &quot;PYR30&quot; :</translation>
    </message>
    <message>
        <source>Default-Etagentext (je 2 Zeichen für Etage 0-63) :</source>
        <translation>Default floor text (2 characters each for floors 0-63) :</translation>
    </message>
    <message>
        <source>Bei Änderung des Comport&apos;s  oder der Sprache muss die Anwendung manuell neugestartet werden !</source>
        <translation>After a change of the comport or the language the application must be restarted manually !</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmConfigList</name>
    <message>
        <source>&apos;$%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;$%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>CSV Config List</source>
        <translation>CSV Config List</translation>
    </message>
    <message>
        <source>Lade alle Module aus CSV</source>
        <translation>Load all modules from CSV</translation>
    </message>
    <message>
        <source>Lade ein Modul-Typ aus CSV</source>
        <translation>Load one module type from CSV</translation>
    </message>
    <message>
        <source>Mit der Option &quot;Lade alle Module&quot; ist es möglich
alle Modul-Typen, die in einer CSV-Datei vorhanden
sind zu laden und damit die Konfiguration im Editor
nachzuvollziehen.
Ein anschließendes Beschreiben eines Moduls ist
nicht möglich.</source>
        <translation>The option &quot;Load all modules&quot; loads the lines of
all module types found in a CSV file, so that
their configuration can be looked at in the editor.
A module cannot be written afterwards.</translation>
    </message>
    <message>
        <source>Mit der Option &quot;Lade ein Modul-Typ&quot; ist es möglich
ein Modul-Typ aus einer CSV-Datei zu laden der 
dem vorher per Service-Pin gewählten Modul-Typ 
entspricht.
Ein anschließendes Beschreiben des Moduls ist,
soweit ein passender Editor vorhanden ist, möglich.</source>
        <translation>The option &quot;Load one module type&quot; loads the lines
of a CSV file that belong to the module type
identified before by its service pin.
The module can then be written, as far as
an editor for its type is available.</translation>
    </message>
    <message>
        <source>Zeige im Editor</source>
        <translation>Show in editor</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Select CSV-File</source>
        <translation>Select CSV-File</translation>
    </message>
    <message>
        <source>Modul nicht erkannt. Nutzen Sie den Service-Pin um das Modul einzulesen</source>
        <translation>Module not identified. Use the service pin to read in the module</translation>
    </message>
    <message>
        <source>Die Zeile gehört nicht zum erkannten Modul-Typ %1</source>
        <translation>The line does not belong to the identified module type %1</translation>
    </message>
</context>
<context>
    <name>TLabelPrinter</name>
    <message>
        <source>Error: %1 wurde nicht gefunden!</source>
        <translation>Error: %1 was not found!</translation>
    </message>
    <message>
        <source>Error: Fehler beim Lesen der Bus-Datei!</source>
        <translation>Error: The bus file could not be read!</translation>
    </message>
    <message>
        <source>Datei %1 wurde nicht gefunden!</source>
        <translation>File %1 was not found!</translation>
    </message>
    <message>
        <source>Der Label-Druck konnte nicht gestartet werden: %1

%2</source>
        <translation>The label print could not be started: %1

%2</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>aborted</translation>
    </message>
    <message>
        <source>Exit-Code %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>Der Label-Druck ist fehlgeschlagen (%1, %2):

%3</source>
        <translation>The label print failed (%1, %2):

%3</translation>
    </message>
</context>
<context>
    <name>TAnsiTextFile</name>
    <message>
        <source>Datei %1 kann nicht gelesen werden: %2</source>
        <translation>File %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geschrieben werden: %2</source>
        <translation>File %1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>TModuleList</name>
    <message>
        <source>Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>File %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Datei %1 nicht gefunden!</source>
        <translation>File %1 not found!</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht gelesen werden!</source>
        <translation>File %1 cannot be read!</translation>
    </message>
    <message>
        <source>Datei %1 ist größer als 1 MiB und wird nicht gelesen!</source>
        <translation>File %1 is larger than 1 MiB and is not read!</translation>
    </message>
    <message>
        <source>INI-Daten des Moduls %1 nicht gefunden!</source>
        <translation>INI data of module %1 not found!</translation>
    </message>
    <message>
        <source>Variable %1 in INI-Datei des Moduls %2 nicht gefunden!</source>
        <translation>Variable %1 not found in the INI file of module %2!</translation>
    </message>
    <message>
        <source>Datenblock %1 des Moduls %2 liegt nicht im Adressbereich 0 bis FFFF hex!</source>
        <translation>Data block %1 of module %2 lies outside the address range 0 to FFFF hex!</translation>
    </message>
    <message>
        <source>Datenblock %1 des Moduls %2 überschreitet 32768 Bytes Moduldaten!</source>
        <translation>Data block %1 of module %2 exceeds 32768 bytes of module data!</translation>
    </message>
    <message>
        <source>es gab %1 fehlende lfs-Files. s.h.: %2</source>
        <translation>%1 lfs files were missing. See: %2</translation>
    </message>
</context>
<context>
    <name>TProgramFile</name>
    <message>
        <source>Datei %1 enthält keine Programm-ID (kürzer als %2 Zeichen)</source>
        <translation>File %1 holds no program ID (shorter than %2 characters)</translation>
    </message>
    <message>
        <source>Datei %1 nicht gefunden</source>
        <translation>File %1 not found</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>ProgfilesUpdate</name>
    <message>
        <source>&apos;%1&apos; ist keine gültige Versionsnummer</source>
        <translation>&apos;%1&apos; is not a valid version number</translation>
    </message>
    <message>
        <source>Das Update der Programmdateien ist nicht möglich: %1</source>
        <translation>The program files cannot be updated: %1</translation>
    </message>
    <message>
        <source>Verbindung fehlgeschlagen: </source>
        <translation>Connection failed: </translation>
    </message>
    <message>
        <source>Prüfen Sie die Internetverbindung und die Firewall-Einstellungen!</source>
        <translation>Check the internet connection and the firewall settings!</translation>
    </message>
    <message>
        <source>Verzeichnis %1 kann nicht angelegt werden</source>
        <translation>Folder %1 cannot be created</translation>
    </message>
    <message>
        <source>Die Größe von %1 nennt der Server nicht; die Übertragung kann nicht geprüft werden</source>
        <translation>The server does not give the size of %1; the transfer cannot be checked</translation>
    </message>
    <message>
        <source>%1 wurde nicht vollständig übertragen (%2 statt %3 Bytes)</source>
        <translation>%1 was not transferred whole (%2 instead of %3 bytes)</translation>
    </message>
    <message>
        <source>%1 ist auf dem neuestem Stand</source>
        <translation>%1 is up to date</translation>
    </message>
    <message>
        <source>%1 upgedatet auf Version %2</source>
        <translation>%1 updated to version %2</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren nach %1</source>
        <translation>Error copying to %1</translation>
    </message>
    <message>
        <source>Verbindungsfehler: %1</source>
        <translation>Connection error: %1</translation>
    </message>
    <message>
        <source>Prüfen Sie die Firewall. Geben Sie dort diese Anwendung frei!</source>
        <translation>Check the firewall and allow this application there!</translation>
    </message>
    <message>
        <source>Update abgeschlossen!</source>
        <translation>Update finished!</translation>
    </message>
</context>
<context>
    <name>TFtpClient</name>
    <message>
        <source>Die FTP-Bibliothek %1 kann nicht geladen werden: %2</source>
        <translation>The FTP library %1 cannot be loaded: %2</translation>
    </message>
    <message>
        <source>Die FTP-Bibliothek %1 ist unbrauchbar: %2</source>
        <translation>The FTP library %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>Nicht verbunden</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Datei größer als %1 Bytes</source>
        <translation>File larger than %1 bytes</translation>
    </message>
</context>
</TS>
