#pragma once
// Small helpers around the program's version information and the platform family.
#include <QDateTime>
#include <QString>

// The moment the program was built.
QDateTime BuildDateTime();
// A build's date and time as the about box and the splash window show them: the day without a
// leading zero, the German month abbreviation and the year ("5 Mrz 2024"); the time "13:14:39".
QString BuildDateText(const QDate& date);
QString BuildTimeText(const QTime& time);

// The version strings of a program file, by index 1 to 10:
// 1 CompanyName, 2 FileDescription, 3 FileVersion, 4 InternalName, 5 LegalCopyright,
// 6 LegalTradeMarks, 7 OriginalFilename, 8 ProductName, 9 ProductVersion, 10 Comments.
struct TVersionBlock {
  bool Present = false;  // false: the file has no version information at all
  QString Values[10];    // Values[i - 1] holds the string of index i; empty when absent
};

// The program's own version strings, as the build defines them.
const TVersionBlock& ProgramVersionBlock();

// The version string of the given index. Empty when the block is missing or the string is absent.
// Index 3 (FileVersion) is cut before a second "." ("2.0.11.0" gives "2.0").
// An index outside 1 to 10 throws std::out_of_range (when a block is present).
QString GetVersionString(const TVersionBlock& block, int index);
QString GetVersionString(int index);

// True when the program behaves as on the NT family of Windows; it always does.
bool IsWinNT();

// The file version of a library, formatted: the library exports
//   extern "C" const char* TelvarFileVersion();
// which returns four numbers 0 to 65535 separated by ".". The numbers replace the "%d" of the
// format in turn ("%%" gives "%"). An empty file name means the program itself. Empty when the
// file cannot be loaded, has no such export or no valid version.
QString GetFileVersion(const QString& file, const QString& format);

// Puts four version numbers into a format of the kind "%d.%d.%d.%d". Only "%d" and "%%" are
// replaced; every other character is copied, so no format can read past the four numbers.
QString FormatVersion(const QString& format, const int (&numbers)[4]);
