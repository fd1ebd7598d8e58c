#pragma once
// The module-type catalogue of a test's or benchmark's own program folder: the settings file
// progfiles/TelvarCenter.ini with a section per type, and per type its own INI file and its program
// file, as the catalogue finds them at start.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One module type.
struct TTestType {
  QByteArray Key;             // six characters: the section [Key], the files Key.ini and Key.lfs
  QByteArray Name;            // NAME_DE
  QByteArray Addresses = {};  // DATAADDR ("$F000,$F040"); no line when empty
  QByteArray Sizes = {};      // DATASIZE ("32,17"); no line when empty
  QByteArray More = {};       // further lines of the section, each ended by CR LF ("HWCLASS=3\r\n")
  // The bytes of Key.lfs; none, and the catalogue lists the type as missing its program file.
  std::optional<QByteArray> Program = QByteArray("program");
};

// Where a type's section stands: in the settings file (its own INI file then holds only the
// section's head), or in the type's own INI file.
enum class TTypeSections { InSettings, InOwnFiles };

// The bytes of a program file: a header of 32 bytes, the program ID in bytes 32 to 39, then `rest`.
QByteArray ProgramFileBytes(const QByteArray& programId, const QByteArray& rest = "\r\n; program body\r\n");

// Writes the catalogue into programFolder/progfiles: the settings file holds `settings` (its
// [DEFAULT] section and any other, as given) and then the types' sections. False when a file
// cannot be written.
bool WriteTypeCatalogue(const QString& programFolder, const QByteArray& settings, const std::vector<TTestType>& types,
                        TTypeSections sections = TTypeSections::InSettings);
