#pragma once
// The head of a module program file ("<key>.lfs"): bytes 32 to 39 are the program ID that a module
// running the program reports, type code (5), variant character (1), version characters (2). A
// file needs at least these 40 bytes. The catalogue takes a type only with such a file.
#include <QByteArray>
#include <QString>
#include <optional>

inline constexpr int kLfsProgramIdOffset = 32;
inline constexpr int kLfsProgramIdSize = 8;
inline constexpr int kLfsMinimumSize = kLfsProgramIdOffset + kLfsProgramIdSize;
// The largest program file that is read whole; the kernel library transfers no larger one.
inline constexpr qint64 kLfsMaxSize = 4 * 1024 * 1024;

// The two version characters of a program file (bytes 38 and 39); nothing when the file is missing,
// is no regular file of at most kLfsMaxSize bytes, cannot be read or is shorter than 40 bytes.
std::optional<QString> ReadLfsVersionChars(const QString& path);

// The program ID of the bytes of a program file read as text: the text ends at its end or at the
// first byte 1A hex; characters 33 to 40 of it. Nothing when the text is shorter; *error then says
// why, naming the file `path`.
std::optional<QString> LfsProgramIdOf(const QByteArray& bytes, const QString& path = {}, QString* error = nullptr);
