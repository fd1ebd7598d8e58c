#pragma once
// Files that only grow: the new bytes go to the end of the file, whose earlier bytes are neither
// read nor written again, so adding to a long file costs no more than adding to a short one.
//
// Only a regular file (or a link to one) is added to: a FIFO, a device or a folder under the name,
// or a link to one of them or to nothing, is refused as the whole-file writer refuses it, without
// being opened (a FIFO's other end is never waited for). The added bytes reach the disk before the call
// returns; when that fails (a full disk, say), the file is cut back to its earlier length, so its
// earlier bytes stay exactly as they were, and a file that this call created is removed again.
#include <QByteArray>
#include <QString>

// Appends `bytes` to the file at `path`, creating it when it is missing. A file that this call
// creates starts with `ifNew`; a file that is not empty and whose last byte is neither CR nor LF
// gets `ifUnended` first. False, with the reason in *error, when nothing was added.
bool AppendToFile(const QString& path, const QByteArray& bytes, const QByteArray& ifNew, const QByteArray& ifUnended,
                  QString* error = nullptr);

// How AppendToFile closes the file, as close(2) does. Once the added bytes have reached the disk the
// append has succeeded, whatever the close reports (a network file system may report a late error
// there). Tests put in one that fails; returns the one it replaced.
using TFileCloseFn = int (*)(int fd);
TFileCloseFn SetAppendCloseFn(TFileCloseFn fn);
