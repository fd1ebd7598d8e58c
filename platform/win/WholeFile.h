#pragma once
// Files that are read and written whole.
//
// A file written whole goes to a temporary file beside it first; only when every byte has reached
// that file (each write checked, then flushed to the disk) does it replace the old file. On a full
// disk or any other failure the old file stays as it was and nothing is left behind. Only a regular
// file is replaced: a symbolic link to one stays a link and its target gets the bytes, while a
// device, a FIFO or a folder under the name, or a link to one of them or to nothing, is refused and
// stays as it was.
//
// A file read whole must be a regular file of at most a given size: a FIFO, a device or a folder
// under the expected name is never opened for reading, so reading cannot block or run away.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Replaces the file at `path` with `bytes`. False, with the reason in *error, when the file could
// not be written; the old file is then unchanged.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

enum class TFileRead {
  Ok,          // the bytes were read
  Missing,     // there is no file under the name, nor can there be one (its name is too long)
  Unreadable,  // it is no regular file, or it cannot be opened or read
  TooLarge     // it is larger than allowed
};

// Reads a regular file of at most maxBytes bytes into *bytes (empty unless Ok). A file for whose
// bytes there is no memory counts as too large. Unless Ok, *reason (when given) is the system's
// text for the failure, as strerror gives it ("File name too long", "Input/output error"), or
// NoRegularFileReason for what is no regular file; it stays empty for a file that is too large.
TFileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr);
// Reads only the first headBytes bytes of a regular file (all of a shorter one) into *head and gives
// the file's size in *size, so that a file can be refused by its first bytes before it is read whole.
// *reason as for ReadWholeFile.
TFileRead ReadFileHead(const QString& path, qsizetype headBytes, QByteArray* head, qint64* size,
                       QString* reason = nullptr);

// How WriteWholeFile hands bytes to the operating system, as write(2) does. Tests put in one that
// fails as a full disk does; returns the writer it replaced.
using TFileWriteFn = ssize_t (*)(int fd, const void* data, size_t size);
TFileWriteFn SetFileWriteFn(TFileWriteFn fn);
// Hands all the bytes to the descriptor through the writer in use (the files that only grow write
// through it too); 0, or the error that stopped it (ENOSPC for a write that took nothing).
int WriteAllBytes(int fd, const QByteArray& bytes);
// Why a write refuses what lies under a name of the given mode (st_mode): a folder, or anything
// else that is no regular file.
QString NoRegularFileReason(unsigned mode);
