#pragma once
// A module's program ID and its parts. A module reports eight characters: the type code (five),
// the variant character and two version characters, "KOP30105". A program template shows the same
// ID with a "-" after the type code, "KOP30-105". The type key (type code and variant character,
// "KOP301") names a type's section and files in the catalogue.
#include <QString>

inline constexpr int kProgramIdLength = 8;
inline constexpr int kTypeCodeLength = 5;
inline constexpr int kTypeKeyLength = 6;
// The characters after the type code: the variant character and the two version characters.
inline constexpr int kVersionDigitsLength = kProgramIdLength - kTypeCodeLength;

// The type key: the ID without its first "-" (only the first), then its first six characters.
QString TypeKeyOf(const QString& programId);
// The type code: the first five characters of the type key.
QString TypeCodeOf(const QString& programId);
// The variant and version characters of an ID without "-": "105" of "KOP30105".
QString VersionDigitsOf(const QString& programId);
// The first five characters as they stand: the type code of a type key, and of a program ID in
// either form (the "-" of the template's form follows the type code).
QString LeadingTypeCode(const QString& text);
// An ID without its "-" in the template's form: "-" after the type code, then the rest.
QString WithTypeCodeDash(const QString& programId);
// The program-ID column of the trees: the first "-" removed, then characters 1 to 5, "-",
// characters 6 to 8.
QString FormatProgramIdColumn(const QString& programId);
