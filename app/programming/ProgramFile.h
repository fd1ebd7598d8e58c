#pragma once
// Module program files (one per type key, "<key>.lfs"): the bytes the program reads of them, and
// the copy "lonapb.lfs" in the program folder that the kernel library transfers into a module.
#include <QByteArray>
#include <QString>
#include <optional>

// Bytes 32 to 39 of a program file are the program ID that a module running it reports: type code
// (5), variant character (1), version characters (2). A file needs at least these 40 bytes.
inline constexpr int kLfsProgramIdOffset = 32;
inline constexpr int kLfsProgramIdSize = 8;
inline constexpr int kLfsMinimumSize = kLfsProgramIdOffset + kLfsProgramIdSize;

// The file name of the copy that the kernel library transfers (job 19), in the program folder.
inline constexpr const char* kLonApbFile = "lonapb.lfs";

// The two version characters of a program file (bytes 38 and 39); nothing when the file is missing,
// is no regular file of at most the size the kernel library transfers, cannot be read or is shorter
// than 40 bytes.
std::optional<QString> ReadLfsVersionChars(const QString& path);

// The program ID of a program file read as text: the text ends at its end or at the first byte 1A
// hex; characters 33 to 40 of it. Nothing when the file is missing, is no regular file of a sane
// size, cannot be read or its text is shorter; *error then says why.
std::optional<QString> ReadLfsProgramId(const QString& path, QString* error = nullptr);
// The same for the bytes of a program file; `path` names it in *error.
std::optional<QString> LfsProgramIdOf(const QByteArray& bytes, const QString& path = {}, QString* error = nullptr);

// Replaces `target` by a copy of `source` that its owner may write and delete again. The old target
// is deleted first, so a failed copy never leaves an older program behind. False (and the reason in
// *error) when the source cannot be read, is too short for its program ID or not every byte reached
// the target.
bool CopyProgramFile(const QString& source, const QString& target, QString* error);
