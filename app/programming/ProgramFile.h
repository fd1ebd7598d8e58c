#pragma once
// Module program files (one per type key, "<key>.lfs") as the programming and the update use them:
// the program ID of a whole file, and the copy "lonapb.lfs" in the program folder that the kernel
// library transfers into a module. Their head, the program ID, is read by catalogue/ProgramFileHead.
#include <QString>
#include <optional>

// The file name of the copy that the kernel library transfers (job 19), in the program folder.
inline constexpr const char* kLonApbFile = "lonapb.lfs";

// The program ID of a program file read as text, as LfsProgramIdOf gives it for the file's bytes.
// Nothing when the file is missing, is no regular file of a sane size, cannot be read or its text
// is shorter; *error then says why.
std::optional<QString> ReadLfsProgramId(const QString& path, QString* error = nullptr);

// Replaces `target` by a copy of `source` that its owner may write and delete again. The old target
// is deleted first, so a failed copy never leaves an older program behind. False (and the reason in
// *error) when the source cannot be read, is too short for its program ID or not every byte reached
// the target.
bool CopyProgramFile(const QString& source, const QString& target, QString* error);
