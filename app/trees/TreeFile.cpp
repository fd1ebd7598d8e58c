#include "trees/TreeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "win/CodePage1252.h"
#include "win/WholeFile.h"

namespace {
// 2045 hex, "V", "T", version 2, blank, 2046 hex as UTF-16LE.
constexpr char kSignature[12] = {0x45, 0x20, 0x56, 0x00, 0x54, 0x00, 0x02, 0x00, 0x20, 0x00, 0x46, 0x20};
constexpr quint16 kSignatureFirst = 0x2045;
constexpr quint16 kSignatureLast = 0x2046;
constexpr quint16 kVersion = 2;

enum : qint32 { ctNode = 1, ctBase = 2, ctCaption = 3, ctUserData = 4 };

constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kBaseBodySize = 17;
constexpr qsizetype kOldBaseBodySize = 12;  // versions 0 and 1
constexpr qsizetype kRecordFixedSize = 16;  // Kind, ReadDate, DataLen
constexpr quint8 kOldSelected = 0x80;       // versions 0 and 1: bit 7 of the state byte

// The bytes of a node chunk, header included, with the chunks of all its children.
qsizetype NodeChunkSize(const TTreeNode& node) {
  const TModuleNodeData& r = node.Record;
  qsizetype size = 3 * kChunkHeaderSize + kBaseBodySize + kRecordFixedSize + r.Data.size() + 4 +
                   r.NeuronIdOrPath.size() + 4 + r.Caption.size() + 4 + r.ProgramId.size();
  if (!r.Caption.isEmpty()) size += kChunkHeaderSize + 2 * r.Caption.size();
  for (const auto& child : node.Children) size += NodeChunkSize(*child);
  return size;
}

// Writes into a buffer that NodeChunkSize measured, so a large tree costs one allocation.
class TTreeWriter {
 public:
  explicit TTreeWriter(char* out) : p_(out) {}

  char* End() const { return p_; }

  void Node(const TTreeNode& node) {
    char* const nodeBody = BeginChunk(ctNode);

    char* const baseBody = BeginChunk(ctBase);
    const TNodeLayout& layout = node.Layout;
    quint16 states = layout.States | nsInitialized;
    if (node.Children.empty())
      states &= quint16(~nsHasChildren);
    else
      states |= nsHasChildren;
    U32(quint32(node.Children.size()));
    U32(layout.Height);
    Fixed(quint16(states & kStoredStatesMask));
    *p_++ = char(layout.Alignment);
    *p_++ = char(layout.CheckState);
    *p_++ = char(layout.CheckType);
    U32(0);
    for (const auto& child : node.Children) Node(*child);
    EndChunk(baseBody);

    char* const userBody = BeginChunk(ctUserData);
    const TModuleNodeData& r = node.Record;
    U32(quint32(r.Kind));
    Fixed(std::bit_cast<quint64>(r.ReadDate));
    U32(quint32(r.DataLen()));
    Bytes(r.Data);
    U32(quint32(r.NeuronIdOrPath.size()));
    Bytes(r.NeuronIdOrPath);
    U32(quint32(r.Caption.size()));
    p_ = ToCp1252(r.Caption, p_);
    U32(quint32(r.ProgramId.size()));
    p_ = ToCp1252(r.ProgramId, p_);
    EndChunk(userBody);

    // The column-0 text of both trees is the caption.
    if (!r.Caption.isEmpty()) {
      char* const captionBody = BeginChunk(ctCaption);
      qToLittleEndian<quint16>(r.Caption.utf16(), r.Caption.size(), p_);
      p_ += 2 * r.Caption.size();
      EndChunk(captionBody);
    }
    EndChunk(nodeBody);
  }

  void U32(quint32 v) { Fixed(v); }
  void Bytes(const char* bytes, qsizetype count) {
    if (count > 0) std::memcpy(p_, bytes, size_t(count));
    p_ += count;
  }

 private:
  template <typename T>
  void Fixed(T v) {
    qToLittleEndian(v, p_);
    p_ += sizeof(T);
  }
  void Bytes(const QByteArray& bytes) { Bytes(bytes.constData(), bytes.size()); }
  // Writes a chunk header with its size still open; returns where the body starts.
  char* BeginChunk(qint32 type) {
    U32(quint32(type));
    p_ += 4;
    return p_;
  }
  void EndChunk(char* body) { qToLittleEndian(quint32(p_ - body), body - 4); }

  char* p_;
};

// What the first bytes of a file say: whether it can be a tree file at all, its version, how many
// top-level nodes it counts and where they start. The first node chunk's header must be one and
// must fit into the file.
struct TTreeFileHead {
  const char* Refusal = nullptr;  // why the file is refused; null when it can be a tree file
  quint16 Version = 0;
  qint64 Count = -1;  // top-level nodes; -1 for the older versions, which are read to the end
  qsizetype NodesStart = 0;
};

// The bytes TTreeFileHead needs: signature, count, the first chunk header.
constexpr qsizetype kTreeFileHeadSize = 12 + 4 + kChunkHeaderSize;

// head holds the first kTreeFileHeadSize bytes of a file of fileSize bytes (all of a shorter one).
TTreeFileHead ParseTreeFileHead(QByteArrayView head, qint64 fileSize) {
  TTreeFileHead h;
  if (fileSize < qint64(sizeof kSignature) || head.size() < qsizetype(sizeof kSignature)) {
    h.Refusal = kTreeFileTooShort;
    return h;
  }
  const auto* p = reinterpret_cast<const uchar*>(head.data());
  const auto unit = [p](int i) { return qFromLittleEndian<quint16>(p + 2 * i); };
  // Unit 4 (a blank when written) is not compared.
  if (unit(0) != kSignatureFirst || unit(1) != u'V' || unit(2) != u'T' || unit(5) != kSignatureLast) {
    h.Refusal = kTreeFileWrongFormat;
    return h;
  }
  h.Version = unit(3);
  if (h.Version > kVersion) {
    h.Refusal = kTreeFileUnknownVersion;
    return h;
  }
  h.NodesStart = sizeof kSignature;
  // Version 2 counts the top-level nodes; the older versions are read to the end of the file.
  if (h.Version == kVersion) {
    if (fileSize < h.NodesStart + 4 || head.size() < h.NodesStart + 4) {
      h.Refusal = kTreeFileTooShort;
      return h;
    }
    h.Count = qFromLittleEndian<quint32>(p + h.NodesStart);
    h.NodesStart += 4;
    // The count and the nodes must agree: a file that counts none holds nothing after the count,
    // and one that counts nodes holds at least one.
    if (h.Count == 0 && fileSize > h.NodesStart) {
      h.Refusal = kTreeFileOverrun;
      return h;
    }
    if (h.Count > 0 && fileSize == h.NodesStart) {
      h.Refusal = kTreeFileTooShort;
      return h;
    }
  }
  if (h.Count == 0 || fileSize <= h.NodesStart) return h;
  // The first node's chunk header, checked as the reader checks it.
  if (fileSize - h.NodesStart < kChunkHeaderSize || head.size() < h.NodesStart + kChunkHeaderSize) {
    h.Refusal = kTreeFileOverrun;
    return h;
  }
  const auto type = qFromLittleEndian<qint32>(p + h.NodesStart);
  const auto size = qFromLittleEndian<qint32>(p + h.NodesStart + 4);
  if (type != ctNode)
    h.Refusal = kTreeFileNoAnchor;
  else if (size < 0 || size > fileSize - h.NodesStart - kChunkHeaderSize)
    h.Refusal = kTreeFileOverrun;
  return h;
}

// Why a file is refused; thrown inside the reader only.
struct TRefusal {
  const char* Text;
};

class TTreeReader {
 public:
  TTreeReader(const QByteArray& bytes, int version, TCaptionChunk captions)
      : p_(reinterpret_cast<const uchar*>(bytes.constData())), version_(version), captions_(captions) {}

  qsizetype Pos = 0;

  quint32 U32() { return Fixed<quint32>(); }

  // One node chunk that must end at or before limit.
  void Node(TTreeNode& node, qsizetype limit, int depth) {
    if (depth > kMaxTreeFileDepth) throw TRefusal{kTreeFileOverrun};
    Need(kChunkHeaderSize, limit);
    const auto type = qint32(U32());
    const auto size = qint32(U32());
    if (type != ctNode) throw TRefusal{kTreeFileNoAnchor};
    const qsizetype end = ChunkEnd(size, limit);
    while (Pos < end) {
      Need(kChunkHeaderSize, end);
      const auto subType = qint32(U32());
      const qsizetype subEnd = ChunkEnd(qint32(U32()), end);
      switch (subType) {
        case ctBase:
          Base(node, subEnd, depth);
          break;
        case ctUserData:
          if (subEnd > Pos) Record(node.Record, subEnd);
          break;
        case ctCaption:
          Caption(node, subEnd);
          break;
        default:
          break;
      }
      Pos = subEnd;
    }
  }

 private:
  template <typename T>
  T Fixed() {
    const T v = qFromLittleEndian<T>(p_ + Pos);
    Pos += qsizetype(sizeof(T));
    return v;
  }
  quint8 U8() { return p_[Pos++]; }

  // Refuses the file unless n more bytes lie before end.
  void Need(qsizetype n, qsizetype end) const {
    if (n > end - Pos) throw TRefusal{kTreeFileOverrun};
  }
  qsizetype ChunkEnd(qint32 size, qsizetype limit) const {
    if (size < 0 || size > limit - Pos) throw TRefusal{kTreeFileOverrun};
    return Pos + size;
  }

  // The base chunk: the node's layout, then its children, which must fill the rest of the chunk.
  void Base(TTreeNode& node, qsizetype end, int depth) {
    Need(version_ >= 2 ? kBaseBodySize : kOldBaseBodySize, end);
    TNodeLayout& layout = node.Layout;
    const quint32 childCount = U32();
    layout.Height = U32();
    if (version_ >= 2) {
      layout.States = Fixed<quint16>();
    } else {
      const quint8 old = U8();
      layout.States = quint16(old | nsVisible | ((old & kOldSelected) ? nsSelected : 0));
    }
    layout.Alignment = U8();
    layout.CheckState = U8();
    layout.CheckType = U8();
    if (version_ >= 2) Pos += 4;  // reserved
    // The trees allow one selection only; none is taken from a file.
    layout.States &= quint16(~nsSelected);
    // The count is never trusted for an allocation: every child must be there to be read.
    for (quint32 i = 0; i < childCount; ++i) {
      if (Pos >= end) throw TRefusal{kTreeFileOverrun};
      auto child = std::make_unique<TTreeNode>();
      child->Parent = &node;
      Node(*child, end, depth + 1);
      node.Children.push_back(std::move(child));
    }
    if (Pos != end) throw TRefusal{kTreeFileOverrun};
  }

  // The node record; every length must stay inside the chunk.
  void Record(TModuleNodeData& r, qsizetype end) {
    Need(kRecordFixedSize, end);
    r.Kind = qint32(U32());
    r.ReadDate = std::bit_cast<double>(Fixed<quint64>());
    const auto dataLen = qint32(U32());
    if (dataLen < 0 || dataLen > kMaxNodeData) throw TRefusal{kTreeFileOverrun};
    r.Data = Bytes(Take(quint32(dataLen), end));
    r.NeuronIdOrPath = Bytes(Counted(end));
    r.Caption = Text(Counted(end));
    r.ProgramId = Text(Counted(end));
  }

  // A text of the record. The captions and program IDs of a tree repeat (a type name, a program
  // ID per module type): the first texts are kept, so their repetitions share one string.
  QString Text(QByteArrayView bytes) {
    if (bytes.isEmpty()) return {};
    const std::string_view key(bytes.data(), size_t(bytes.size()));
    if (const auto known = texts_.find(key); known != texts_.end()) return known->second;
    QString text = FromCp1252(bytes.data(), bytes.size());
    if (texts_.size() < kKeptTexts) texts_.emplace(key, text);
    return text;
  }

  // The next count bytes, which must lie before end.
  QByteArrayView Take(quint32 count, qsizetype end) {
    if (count > quint64(end - Pos)) throw TRefusal{kTreeFileOverrun};
    const QByteArrayView bytes(p_ + Pos, qsizetype(count));
    Pos += qsizetype(count);
    return bytes;
  }
  // A 4-byte count and its bytes.
  QByteArrayView Counted(qsizetype end) {
    Need(4, end);
    return Take(U32(), end);
  }
  static QByteArray Bytes(QByteArrayView bytes) { return bytes.toByteArray(); }

  // The caption chunk: UTF-16LE text; an odd last byte is no code unit and is skipped.
  void Caption(TTreeNode& node, qsizetype end) {
    if (captions_ == TCaptionChunk::Take) {
      const qsizetype units = (end - Pos) / 2;
      QString text(units, Qt::Uninitialized);
      for (qsizetype i = 0; i < units; ++i) text[i] = QChar(qFromLittleEndian<quint16>(p_ + Pos + 2 * i));
      node.Record.Caption = text;
    }
    // As after an edit of the caption: single-line at the default height.
    node.Layout.Height = kDefaultNodeHeight;
    node.Layout.States &= quint16(~nsMultiline);
  }

  static constexpr size_t kKeptTexts = 256;

  const uchar* p_;
  int version_;
  TCaptionChunk captions_;
  // Views into the file's bytes, which outlive the reader.
  std::unordered_map<std::string_view, QString> texts_;
};

QString CannotCreate(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString CannotOpen(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason);
}

// A tree file is as large as the tree the writer had in memory: no size limit of its own may turn
// a file that was written into one that cannot be read.
constexpr qint64 kMaxTreeFileBytes = std::numeric_limits<qint64>::max();

// Every tree file is written here, and only here, through the shared whole-file writer: the old file
// stays unless every byte reached the new one.
QString WriteTreeFileBytes(const QString& fileName, const QByteArray& bytes) {
  QString reason;
  return WriteWholeFile(fileName, bytes, &reason) ? QString() : CannotCreate(fileName, reason);
}

// Why a file could not be read, with the system's reason; empty when it was read.
QString NotRead(const QString& fileName, TFileRead read, const QString& reason) {
  switch (read) {
    case TFileRead::Ok: return {};
    case TFileRead::Missing:
    case TFileRead::Unreadable: return CannotOpen(fileName, reason);
    // Only a file for whose bytes there is no memory: tree files have no size limit of their own.
    case TFileRead::TooLarge: return CannotOpen(fileName, QStringLiteral("The file is too large."));
  }
  return {};
}

// A tree file must be a regular file: a FIFO or a device under its name is never opened.
bool ReadTreeFileHead(const QString& fileName, QByteArray* head, qint64* size, QString* error) {
  QString reason;
  *error = NotRead(fileName, ReadFileHead(fileName, kTreeFileHeadSize, head, size, &reason), reason);
  return error->isEmpty();
}

bool ReadTreeFileBytes(const QString& fileName, QByteArray* bytes, QString* error) {
  QString reason;
  *error = NotRead(fileName, ReadWholeFile(fileName, kMaxTreeFileBytes, bytes, &reason), reason);
  return error->isEmpty();
}

}  // namespace

QByteArray EncodeTreeFile(const TTreeNode& root) {
  qsizetype size = qsizetype(sizeof kSignature) + 4;
  for (const auto& node : root.Children) size += NodeChunkSize(*node);
  QByteArray out(size, Qt::Uninitialized);
  TTreeWriter writer(out.data());
  writer.Bytes(kSignature, sizeof kSignature);
  writer.U32(quint32(root.Children.size()));
  for (const auto& node : root.Children) writer.Node(*node);
  Q_ASSERT(writer.End() == out.constData() + size);
  return out;
}

TTreeFileContent DecodeTreeFile(const QByteArray& bytes, TCaptionChunk captions) {
  TTreeFileContent content;
  const TTreeFileHead head = ParseTreeFileHead(bytes, bytes.size());
  if (head.Refusal) {
    content.Error = head.Refusal;
    return content;
  }
  TTreeReader reader(bytes, head.Version, captions);
  reader.Pos = head.NodesStart;
  qint64 remaining = head.Count;
  try {
    while (reader.Pos < bytes.size() && remaining != 0) {
      auto node = std::make_unique<TTreeNode>();
      reader.Node(*node, bytes.size(), 1);
      content.Nodes.push_back(std::move(node));
      if (remaining > 0) --remaining;
    }
    // A version-2 file holds exactly the nodes it counts: a file cut at a node's end misses the
    // rest, and bytes after the last counted node are nodes (or damage) that would be lost.
    if (remaining > 0) throw TRefusal{kTreeFileTooShort};
    if (reader.Pos < bytes.size()) throw TRefusal{kTreeFileOverrun};
  } catch (const TRefusal& refusal) {
    content.Error = refusal.Text;
  }
  return content;
}

TTreeFileLoad ReadTreeFile(const QString& fileName, TModuleTreeModel::TreeKind kind) {
  TTreeFileLoad load;
  // A file is refused by its first bytes before it is read whole: a large file that is no tree
  // file costs neither the time nor the memory of reading it.
  QByteArray bytes;
  qint64 size = 0;
  if (!ReadTreeFileHead(fileName, &bytes, &size, &load.Error)) {
    load.Outcome = TTreeFileLoad::TOutcome::Unreadable;
    return load;
  }
  const TTreeFileHead head = ParseTreeFileHead(bytes, size);
  if (head.Refusal) {
    load.Outcome = TTreeFileLoad::TOutcome::Refused;
    load.Error = head.Refusal;
    return load;
  }
  // A file that counts no node and holds nothing more is an empty tree.
  if (head.Count == 0) return load;
  if (!ReadTreeFileBytes(fileName, &bytes, &load.Error)) {
    load.Outcome = TTreeFileLoad::TOutcome::Unreadable;
    return load;
  }
  TTreeFileContent content = DecodeTreeFile(
      bytes, kind == TModuleTreeModel::TreeKind::Template ? TCaptionChunk::Take : TCaptionChunk::Ignore);
  if (!content.Error.isEmpty()) {
    load.Outcome = TTreeFileLoad::TOutcome::Refused;
    load.Error = content.Error;
    return load;
  }
  load.Nodes = std::move(content.Nodes);
  return load;
}

TTreeFileLoad LoadTreeFile(TModuleTreeModel& tree, const QString& fileName) {
  TTreeFileLoad load = ReadTreeFile(fileName, tree.Kind());
  if (load.Outcome == TTreeFileLoad::TOutcome::Loaded) {
    tree.Clear();
    tree.AppendNodes(std::move(load.Nodes));
  }
  return load;
}

QString SaveTreeFile(const TModuleTreeModel& tree, const QString& fileName) {
  return WriteTreeFileBytes(fileName, EncodeTreeFile(*tree.Root()));
}

namespace {
// Gives the file `from` the name `to` unless something has that name already (EEXIST then): 0 or
// the error. A link is moved as the link it is.
int RenameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second name first, then the first goes.
  if (::link(from.constData(), to.constData()) != 0) return errno;
  if (::unlink(from.constData()) != 0) {
    const int failure = errno;
    ::unlink(to.constData());
    return failure;
  }
  return 0;
}
}  // namespace

QString KeepRefusedTreeFile(const QString& fileName) {
  const QByteArray from = QFile::encodeName(fileName);
  for (int n = 0; n < kMaxKeptTreeFileCopies; ++n) {
    const QString kept = n == 0 ? fileName + QStringLiteral(".bad") : QStringLiteral("%1.%2.bad").arg(fileName).arg(n);
    const int failure = RenameWithoutReplacing(from, QFile::encodeName(kept));
    if (failure == 0) return kept;
    if (failure != EEXIST) break;
  }
  return {};
}

TTreeFileStamp StampTreeFile(const QString& fileName) {
  TTreeFileStamp stamp;
  const QByteArray name = QFile::encodeName(fileName);
  struct stat info {};
  if (name.isEmpty() || ::stat(name.constData(), &info) != 0) {
    // A link to nothing is something under the name all the same.
    if (!name.isEmpty() && ::lstat(name.constData(), &info) == 0) {
      stamp.Exists = true;
      stamp.Kind = info.st_mode & S_IFMT;
    }
    return stamp;
  }
  stamp.Exists = true;
  stamp.Kind = info.st_mode & S_IFMT;
  if (!S_ISREG(info.st_mode)) return stamp;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // The name may have been given to something else since it was looked at.
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    stamp.Kind = info.st_mode & S_IFMT;
    return stamp;
  }
  stamp.Kind = info.st_mode & S_IFMT;
  stamp.Size = info.st_size;
  stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      hash.addData(QByteArrayView(chunk, n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A file that cannot be read to its end has no content to compare: the stamp tells so.
      if (n < 0) hash.addData(QByteArrayView("\0unreadable", 11));
      break;
    }
  }
  ::close(fd);
  stamp.ContentHash = hash.result();
  return stamp;
}

QString SaveTreeFileBeside(const TModuleTreeModel& tree, const QString& fileName, QString* saved) {
  saved->clear();
  const QByteArray bytes = EncodeTreeFile(*tree.Root());
  // "name.ext" becomes "name.N.ext"; a name without an extension gets ".N".
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const bool hasExtension = dot > slash + 1;
  const QString stem = hasExtension ? fileName.left(dot) : fileName;
  const QString extension = hasExtension ? fileName.mid(dot) : QString();
  for (int n = 1; n <= kMaxKeptTreeFileCopies; ++n) {
    const QString candidate = QStringLiteral("%1.%2%3").arg(stem).arg(n).arg(extension);
    const QByteArray name = QFile::encodeName(candidate);
    // Made new here, so nothing under the name (not even a link to nothing) is written over.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return CannotCreate(candidate, QString::fromLocal8Bit(std::strerror(errno)));
    }
    int failure = WriteAllBytes(fd, bytes);
    if (failure == 0 && ::fdatasync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
      ::unlink(name.constData());  // the file this save made, and nothing else
      return CannotCreate(candidate, QString::fromLocal8Bit(std::strerror(failure)));
    }
    *saved = candidate;
    return {};
  }
  return CannotCreate(QStringLiteral("%1.%2%3").arg(stem).arg(kMaxKeptTreeFileCopies).arg(extension),
                      QString::fromLocal8Bit(std::strerror(EEXIST)));
}
