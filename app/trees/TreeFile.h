#pragma once
// Tree files: the module tree (".tr", automatic "auto.tr") and the template tree (".vtr",
// automatic "auto.vtr") share one byte layout, a node stream in which every node's record is
// stored as its user data. All integers are little-endian.
//
//   file     signature (12 bytes: the UTF-16LE units 2045, 'V', 'T', version, ' ', 2046),
//            the number of top-level nodes (4 bytes, version 2 only), one node chunk per node
//   chunk    type (4, signed: 1 node, 2 base, 3 caption, 4 user data), body size (4), body
//   node     a base chunk, then a user-data chunk and a caption chunk when they are not empty
//   base     child count (4), height (4), states (2), alignment, check state, check type (1 each),
//            reserved (4); then the children's node chunks. Versions 0 and 1 keep the states in
//            one byte and have no reserved field: a 12-byte body.
//   record   Kind (4), ReadDate (8, a double), DataLen (4), Data, then NeuronIdOrPath, Caption and
//            ProgramId, each as a 4-byte count and its Windows-1252 bytes; HwClass is not stored
//   caption  the node's column-0 text as UTF-16LE
//
// The reader checks every stored length and count against the bytes of its chunk, so a damaged
// file is refused and never makes it read past its end or allocate more than the file holds. A
// version-2 file must hold exactly the top-level nodes it counts: one that ends before them is
// refused as too short, one with bytes after the last of them as overrun.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "trees/ModuleTree.h"

// The texts with which a file is refused.
inline constexpr const char* kTreeFileTooShort = "Unable to load tree structure, not enough data available.";
inline constexpr const char* kTreeFileWrongFormat = "Unable to load tree structure, the format is wrong.";
inline constexpr const char* kTreeFileUnknownVersion = "Unable to load tree structure, the version is unknown.";
inline constexpr const char* kTreeFileNoAnchor = "Stream data corrupt. A node's anchor chunk is missing.";
inline constexpr const char* kTreeFileOverrun = "Stream data corrupt. Unexpected data after node's end position.";

// The automatic files in the program folder.
inline constexpr const char* kAutoTemplateTreeFile = "auto.vtr";
inline constexpr const char* kAutoModuleTreeFile = "auto.tr";

// The node states a file keeps; the others are written as 0.
inline constexpr quint16 kStoredStatesMask = 0xDDE9;
// Nodes nest at most this deep in a file that is read; the trees of the program are two deep.
inline constexpr int kMaxTreeFileDepth = 64;

// What a node's caption chunk does on load: the template tree takes it as the node's caption, the
// module tree keeps the caption of the record.
enum class TCaptionChunk { Take, Ignore };

struct TTreeFileContent {
  // The top-level nodes that were read whole, in file order.
  std::vector<std::unique_ptr<TTreeNode>> Nodes;
  // Why the file was refused at the node after them; empty when it was read to its end.
  QString Error;
};

// The file of the top-level nodes below root (root itself is not stored), version 2.
QByteArray EncodeTreeFile(const TTreeNode& root);
// Reads a file. Every loaded node is single-line at the default height once a caption chunk was
// read for it, and no loaded node is selected.
TTreeFileContent DecodeTreeFile(const QByteArray& bytes, TCaptionChunk captions);

// Loading and saving a tree of the main window.
struct TTreeFileLoad {
  enum class TOutcome { Loaded, Refused, Unreadable } Outcome = TOutcome::Loaded;
  QString Error;  // the message that says why; empty when loaded
  // The top-level nodes of a file that was read whole; empty otherwise.
  std::vector<std::unique_ptr<TTreeNode>> Nodes;
};
// Reads a file for a tree of the given kind, and touches no tree. Every tree file the writer can
// produce is read: there is no limit on its size but the memory it needs (the reader's own checks
// guard every allocation it makes from a stored length); a FIFO, a device or a folder under the
// name is never opened. A file whose first bytes (signature, version, node count, the first chunk
// header) refuse it, or that counts no node and ends after the count, is not read further. A file
// that cannot be read gives "Cannot open file" with the file's name and the system's reason.
TTreeFileLoad ReadTreeFile(const QString& fileName, TModuleTreeModel::TreeKind kind);
// Replaces the nodes of the tree with those of the file. A file that is refused or cannot be read
// leaves the tree as it was, so a later save cannot put an emptied tree in place of its nodes.
TTreeFileLoad LoadTreeFile(TModuleTreeModel& tree, const QString& fileName);
// Writes the tree to a temporary file that then replaces fileName, so a failed save leaves the
// old file as it was. Returns the error message ("Cannot create file" with the file's name and the
// system's reason); empty on success.
QString SaveTreeFile(const TModuleTreeModel& tree, const QString& fileName);
// A refused file is kept beside its name under the first free one of fileName + ".bad",
// fileName + ".1.bad", ".2.bad", … up to this many names; an older copy is never replaced.
inline constexpr int kMaxKeptTreeFileCopies = 1000;
// Keeps a refused file by renaming it (whatever its size) to a free name, so that a later save
// under its name cannot destroy the only copy. Returns the name it now has; empty when no name
// could be had, and the file then stays where it is.
QString KeepRefusedTreeFile(const QString& fileName);

// What lies under a tree file's name at one moment: nothing, or a file of a kind, size, time of
// change and content. Two stamps that are equal say that nobody changed the file in between.
struct TTreeFileStamp {
  bool Exists = false;
  unsigned Kind = 0;        // the file type bits of st_mode (of a link's target)
  qint64 Size = 0;
  qint64 ModifiedNs = 0;    // the time of the last change of its content
  QByteArray ContentHash;   // of a regular file's bytes; empty for anything else
  bool operator==(const TTreeFileStamp&) const = default;
};
// Stamps what is under fileName now. A FIFO, a device or a folder is never opened.
TTreeFileStamp StampTreeFile(const QString& fileName);

// Saves the tree beside fileName under the first free one of its names with a number before the
// extension ("auto.vtr": "auto.1.vtr", "auto.2.vtr", … up to kMaxKeptTreeFileCopies): a file under
// such a name is never replaced. Returns the error message, empty on success, and the name in *saved.
QString SaveTreeFileBeside(const TModuleTreeModel& tree, const QString& fileName, QString* saved);
