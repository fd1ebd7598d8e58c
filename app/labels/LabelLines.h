#pragma once
// The three lines of a module's label, the label template they are filled into, and the route
// that prints the filled template. Plain values and pure functions: the main window gathers what
// they need, the label printer does the file work and starts the route.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

using TLabelLines = std::array<QString, 3>;

// The type group whose label carries the coded line "Typ/Bus/Tuer/Etg/F": KOP30 to KOP33, KOP50
// and every type code that begins with "PYR".
bool InLabelGroup(const QString& typeCode);

// What the label of a module is built from.
struct TLabelSource {
  QString ProgramId;
  QString TypeName;  // the catalogue name of the program ID
  QByteArray Data;   // module data; bytes it lacks count as 0
  QString FloorText; // the floor text (see FloorTextOf)
  QString Order;     // the order number field
  // The main window's pages, as far as they are shown and show the module's type (the window's
  // page table decides which).
  bool TavShown = false;
  int TavType = 0;          // item of rgTavTyp (1 the ASV type); 0 for a type whose page hides it
  int TavHostLetter = -1;   // first checked item of clbHostQPX
  int TavSignalBase = -1;   // first checked item of clbSignalBase
  bool NefShown = false;
  int NefLetter = -1;       // first checked item of clbNEF_QPX
  bool PyrShown = false;
  int PyrInputMode = -1;    // first checked item of clbIPMode
  QString Pyr24TypePart;    // the type part of a PYR24 label, from the bus file
};

TLabelLines BuildLabelLines(const TLabelSource& source);

// The type part of a PYR24 label from the first line of the bus file: the item index 0 to 7 of
// the editor's bus list, whose items read 0, 4, 1, 5, 2, 6, 3, 7 ("3" gives "T/5/"). Blanks around
// the index are ignored; any other line gives "T/-/", as a missing or unreadable file does.
QString Pyr24TypePart(const QString& firstLine);
inline constexpr const char* kUnknownBusTypePart = "T/-/";

// The lines as they go onto the label: control characters removed.
QString CleanLabelLine(const QString& line);

// The name key of a type's template: "KOP50" for the type group, else the type key.
QString TemplateNameKey(const QString& typeKey);
// The template of a type key: "printer" + name key + ".txt" when that file exists in the program
// folder and the key is a plain name of letters and digits, else "printer.txt". exists tells
// whether a file of the program folder exists.
QString LabelTemplateFile(const QString& programFolder, const QString& typeKey, bool (*exists)(const QString& path));

// One template line with its first "LINE1", "LINE2" and "LINE3" (exact case) replaced by the
// lines, all found in the template's own text, so a label line never supplies a placeholder.
QString FillTemplateLine(const QString& templateLine, const TLabelLines& lines);

// The print file and the route that prints it.
inline constexpr const char* kPrintFile = "printer.tmp";
inline constexpr const char* kLabelProgram = "Etikor";

// A printer route: a program started with an argument list (never through a shell), or nothing.
struct TLabelRoute {
  QString Program;  // empty: the route prints nothing
  QStringList Arguments;
  bool operator==(const TLabelRoute&) const = default;
};
// The route n (the LPTPORT setting). The NT family: 0 the label program, any other n the script
// "printxplpt<n>.sh" of the program folder. The older family: -1 and -2 copy the print file to the
// first or second parallel port, 0 prints nothing, 1 and more start "printlpt<n>.sh". Every program
// gets the full path of the print file as its one argument.
TLabelRoute LabelRoute(bool winNT, int n, const QString& programFolder);
