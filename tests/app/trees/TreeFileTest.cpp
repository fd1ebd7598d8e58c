// The tree-file codec without widgets: the byte layout, the older versions, the caption rules and
// every refusal.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <functional>

#include "FullDisk.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "trees/ModuleTree.h"
#include "trees/TreeFile.h"

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so the blank inside
// kWorkedExample's first line adds no byte.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Little-endian pieces of hand-made files.
QByteArray U32(quint32 v) {
  // Each integer in a tree file is little-endian, so these helpers write fixed-width little-endian
  // bytes whatever the host's byte order.
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray U16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
// A chunk is a 32-bit type, a 32-bit body length, then the body; Chunk(3, Utf16("Test")) gives
// 03000000 08000000 and the eight caption bytes, as at the end of kWorkedExample.
QByteArray Chunk(qint32 type, const QByteArray& body) { return U32(quint32(type)) + U32(quint32(body.size())) + body; }
// Strings in a record are a 32-bit byte count followed by the bytes, with no terminator; an empty
// string is just 00000000.
QByteArray Counted(const QByteArray& bytes) { return U32(quint32(bytes.size())) + bytes; }
// Each QChar becomes one little-endian 16-bit unit, so "Test" is 5400 6500 7300 7400, eight bytes.
QByteArray Utf16(const QString& text) {
  QByteArray out;
  for (QChar c : text) out += U16(c.unicode());
  return out;
}
// Six 16-bit units, 12 bytes: the version is the fourth unit, and the fifth is written but not
// compared on reading (see FifthSignatureUnitIsNotCompared).
QByteArray Signature(quint16 version, quint16 unit4 = 0x20) {
  return U16(0x2045) + U16('V') + U16('T') + U16(version) + U16(unit4) + U16(0x2046);
}
// Version 2 base chunk (type 2): child count, row height, 16-bit states, three single bytes that
// default to 32 00 00 and a zero 32-bit word, 17 bytes, then the children's node chunks, so
// children lie inside their parent's base chunk.
QByteArray Base(quint32 children, quint32 height, quint16 states, const QByteArray& childChunks = {}) {
  return Chunk(2, U32(children) + U32(height) + U16(states) + QByteArray("\x32\x00\x00", 3) + U32(0) + childChunks);
}
// Record chunk (type 4) in field order: kind, an 8-byte read date (all zero here), data length and
// data, then the counted neuron ID or path, caption and program ID.
QByteArray Record(qint32 kind, const QByteArray& data, const QByteArray& caption, const QByteArray& programId = {},
                  const QByteArray& neuronId = {}) {
  QByteArray date(8, '\0');
  return Chunk(4, U32(quint32(kind)) + date + U32(quint32(data.size())) + data + Counted(neuronId) + Counted(caption) +
                      Counted(programId));
}
// A node chunk (type 1) wraps the node's base, record and caption chunks.
QByteArray Node(const QByteArray& chunks) { return Chunk(1, chunks); }
// A version 2 file: signature, top-level node count, then the top-level node chunks.
QByteArray File2(const QList<QByteArray>& nodes) {
  QByteArray out = Signature(2) + U32(quint32(nodes.size()));
  for (const QByteArray& n : nodes) out += n;
  return out;
}
// A leaf node: base chunk, record, caption chunk.
QByteArray Leaf(qint32 kind, const QString& caption) {
  // Height 18 and states 0x81 are what the writer emits for a childless node with the default
  // layout; the caption appears twice, Latin-1 in the record and UTF-16 in caption chunk 3.
  return Node(Base(0, 18, 0x81) + Record(kind, {}, caption.toLatin1()) + Chunk(3, Utf16(caption)));
}

// The new node is owned by parent.Children; the returned raw pointer stays valid as long as the
// parent keeps it.
TTreeNode* Add(TTreeNode& parent, int kind, const QString& caption) {
  auto node = std::make_unique<TTreeNode>();
  node->Parent = &parent;
  node->Record.Kind = kind;
  node->Record.Caption = caption;
  parent.Children.push_back(std::move(node));
  return parent.Children.back().get();
}

// The nodes read, written again.
QByteArray Reencode(TTreeFileContent content) {
  // Decoded top-level nodes have no common parent, so they are moved under a fresh root with
  // Parent set before EncodeTreeFile; content is taken by value because its nodes are moved out.
  TTreeNode root;
  for (auto& node : content.Nodes) {
    node->Parent = &root;
    root.Children.push_back(std::move(node));
  }
  return EncodeTreeFile(root);
}

// The module of the worked example: read on 2024-01-02 at 12:00, data 01 02 03.
void FillExampleModule(TTreeNode& root) {
  TTreeNode* m = Add(root, nkModule, "Test");
  // Noon on 2024-01-02 must give 45293.5, whole days plus half a day; kWorkedExample holds it as
  // the little-endian double 00000000B01DE640.
  m->Record.ReadDate = DateTimeToReadDate(QDateTime(QDate(2024, 1, 2), QTime(12, 0)));
  m->Record.Data = Hex("010203");
  m->Record.NeuronIdOrPath = Hex("00A1B2C3D4E5");
  m->Record.ProgramId = "KOP30105";
  m->Record.HwClass = 7;
}

// 122 bytes: 12 of signature, 4 of count 1, an 8-byte node header with body 0x62 = 98, which holds
// the base chunk 8+17, the record chunk 8+0x31 (4 kind, 8 date, 4+3 data, 4+6 ID, 4+4 caption, 4+8
// program ID) and the caption chunk 8+8.
const QByteArray kWorkedExample = Hex(
    "45205600540002002000 4620"
    "01000000"
    "0100000062000000"
    "0200000011000000"
    "0000000012000000810032000000000000"
    "0400000031000000"
    "00000000"
    "00000000B01DE640"
    "03000000010203"
    "0600000000A1B2C3D4E5"
    "0400000054657374"
    "080000004B4F503330313035"
    "03000000080000005400650073007400");
}  // namespace

TEST(TreeFileLayout, WorkedExampleByteForByte) {
  TTreeNode root;
  FillExampleModule(root);
  EXPECT_DOUBLE_EQ(root.Children[0]->Record.ReadDate, 45293.5);
  const QByteArray bytes = EncodeTreeFile(root);
  ASSERT_EQ(bytes.size(), 122);
  // Comparing spaced hex rather than raw bytes makes a failure print the differing bytes.
  EXPECT_EQ(bytes.toHex(' '), kWorkedExample.toHex(' '));

  // Ignore takes the caption from the record, which here equals the caption chunk.
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Ignore);
  EXPECT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
  ASSERT_EQ(back.Nodes.size(), 1u);
  const TTreeNode& m = *back.Nodes[0];
  const TModuleNodeData& want = root.Children[0]->Record;
  EXPECT_EQ(m.Record.Kind, nkModule);
  EXPECT_EQ(m.Record.ReadDate, 45293.5);
  EXPECT_EQ(m.Record.Data, want.Data);
  EXPECT_EQ(m.Record.NeuronIdOrPath, want.NeuronIdOrPath);
  EXPECT_EQ(m.Record.Caption, "Test");
  EXPECT_EQ(m.Record.ProgramId, "KOP30105");
  EXPECT_EQ(m.Record.HwClass, 0);  // not stored
  // The height 18 and states 0x81 that the writer emitted read back as the default layout.
  EXPECT_EQ(m.Layout, TNodeLayout());
  EXPECT_TRUE(m.Children.empty());
  // Decoding in Take mode and encoding again must give back the exact bytes, so this node survives
  // a round trip unchanged.
  EXPECT_EQ(Reencode(DecodeTreeFile(bytes, TCaptionChunk::Take)), kWorkedExample);
}

// Signature plus a zero count: 12 + 4 = 16 bytes, and decoding them is no error.
TEST(TreeFileLayout, EmptyTreeIsSixteenBytes) {
  const TTreeNode root;
  const QByteArray bytes = EncodeTreeFile(root);
  EXPECT_EQ(bytes, Signature(2) + U32(0));
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Take);
  EXPECT_TRUE(back.Error.isEmpty());
  EXPECT_TRUE(back.Nodes.empty());
}

TEST(TreeFileLayout, ProgramTemplateRootHoldsItsChildrenInsideItsBaseChunk) {
  TTreeNode root;
  TTreeNode* templates = Add(root, nkProgramTemplateRoot, "Programm-Vorlagen ");
  templates->Layout.States |= nsExpanded;
  for (const char* key : {"KOP30-105", "KOP31-102"}) {
    TTreeNode* t = Add(*templates, nkProgramTemplate, "Tableau");
    t->Record.ProgramId = key;
    // "KOP30-105".left(5) is "KOP30", giving the path "/p/KOP301.lfs" expected below.
    t->Record.NeuronIdOrPath = QByteArray("/p/") + QByteArray(key).left(5) + "1.lfs";
  }
  const QByteArray bytes = EncodeTreeFile(root);
  const QByteArray child1 = Node(Base(0, 18, 0x81) + Record(2, {}, "Tableau", "KOP30-105", "/p/KOP301.lfs") +
                                 Chunk(3, Utf16("Tableau")));
  const QByteArray child2 = Node(Base(0, 18, 0x81) + Record(2, {}, "Tableau", "KOP31-102", "/p/KOP311.lfs") +
                                 Chunk(3, Utf16("Tableau")));
  // Child count 2, expanded and has-children states, both children, then the root's record and
  // caption.
  const QByteArray want = File2({Node(Base(2, 18, 0xE1, child1 + child2) + Record(-1, {}, "Programm-Vorlagen ") +
                                      Chunk(3, Utf16("Programm-Vorlagen ")))});
  EXPECT_EQ(bytes.toHex(' '), want.toHex(' '));

  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Take);
  ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
  ASSERT_EQ(back.Nodes.size(), 1u);
  const TTreeNode& r = *back.Nodes[0];
  EXPECT_EQ(r.Record.Kind, nkProgramTemplateRoot);
  // 0xE1 is 0x81 plus 0x20 for expanded and 0x40 for has-children; reading keeps both bits.
  EXPECT_EQ(r.Layout.States, 0xE1);
  ASSERT_EQ(r.Children.size(), 2u);
  EXPECT_EQ(r.Children[1]->Parent, &r);
  EXPECT_EQ(r.Children[1]->Record.ProgramId, "KOP31-102");
  EXPECT_EQ(r.Children[1]->Record.NeuronIdOrPath, "/p/KOP311.lfs");
}

TEST(TreeFileLayout, WriterKeepsOnlyTheStoredStatesAndMarksInitialized) {
  TTreeNode root;
  TTreeNode* n = Add(root, nkModule, QString());
  n->Layout = {36, 0xFFFE, 7, 1, 2};
  // 0xFFFE kept under the mask 0xDDE9 is 0xDDE8, the initialized bit 0x01 makes 0xDDE9, and with
  // no children the 0x40 bit stays clear, giving 0xDDA9; the three bytes 07 01 02 come from the
  // layout fields after States.
  const QByteArray bytes = EncodeTreeFile(root);
  // No caption chunk for an empty caption; states FFFE and DDE9, initialized, no children.
  EXPECT_EQ(bytes, File2({Node(Chunk(2, U32(0) + U32(36) + U16(0xDDA9) + QByteArray("\x07\x01\x02", 3) + U32(0)) +
                               Record(0, {}, {}))}));
  // The selected bit does not come back.
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Take);
  ASSERT_EQ(back.Nodes.size(), 1u);
  // Reading clears 0x0100, the selected bit, so 0xDDA9 comes back as 0xDCA9 while the height stays
  // 36.
  EXPECT_EQ(back.Nodes[0]->Layout.States, 0xDCA9);
  EXPECT_EQ(back.Nodes[0]->Layout.Height, 36u);
}

TEST(TreeFileLayout, CaptionsAndStringsKeepTheirCodePages) {
  TTreeNode root;
  TTreeNode* t = Add(root, nkDataTemplate, QString::fromUtf8("Tür € Ω"));
  t->Record.ProgramId = QString::fromUtf8("KÖP30");
  const QByteArray bytes = EncodeTreeFile(root);
  // In Windows-1252 ü is FC and € is 80, while Ω has no byte there and is written as '?'; only the
  // UTF-16 caption chunk keeps it.
  EXPECT_TRUE(bytes.contains(Counted("T\xFCr \x80 ?")));  // Windows-1252 in the record
  EXPECT_TRUE(bytes.contains(Counted("K\xD6P30")));
  EXPECT_TRUE(bytes.contains(Chunk(3, Utf16(QString::fromUtf8("Tür € Ω")))));
  // The template tree takes the caption chunk, the module tree the record's caption.
  EXPECT_EQ(DecodeTreeFile(bytes, TCaptionChunk::Take).Nodes[0]->Record.Caption, QString::fromUtf8("Tür € Ω"));
  // Ignore reads the record's caption, so Ω comes back as '?'.
  EXPECT_EQ(DecodeTreeFile(bytes, TCaptionChunk::Ignore).Nodes[0]->Record.Caption, QString::fromUtf8("Tür € ?"));
  // The program ID comes from the record in either mode, D6 decoding back to Ö.
  EXPECT_EQ(DecodeTreeFile(bytes, TCaptionChunk::Ignore).Nodes[0]->Record.ProgramId, QString::fromUtf8("KÖP30"));
}

// With a caption chunk the node is forced single-line in both modes: height becomes
// kDefaultNodeHeight and bit 0x1000 is cleared (0x1081 to 0x0081); the node without a chunk keeps
// 72 and 0x1081.
TEST(TreeFileReading, CaptionChunkNamesADataTemplateAndMakesItSingleLine) {
  // A multi-line node, 72 pixels high, whose record holds another caption than its caption chunk.
  const QByteArray withChunk = Node(Base(0, 72, 0x1081) + Record(1, Hex("05"), "alt", "KOP301") +
                                    Chunk(3, Utf16("Lager links")));
  const QByteArray withoutChunk = Node(Base(0, 72, 0x1081) + Record(1, Hex("06"), "ohne"));
  const QByteArray bytes = File2({withChunk, withoutChunk});

  const TTreeFileContent templates = DecodeTreeFile(bytes, TCaptionChunk::Take);
  ASSERT_EQ(templates.Nodes.size(), 2u);
  EXPECT_EQ(templates.Nodes[0]->Record.Caption, "Lager links");
  EXPECT_EQ(templates.Nodes[0]->Layout.Height, kDefaultNodeHeight);
  EXPECT_EQ(templates.Nodes[0]->Layout.States, 0x0081);
  EXPECT_EQ(templates.Nodes[1]->Record.Caption, "ohne");
  EXPECT_EQ(templates.Nodes[1]->Layout.Height, 72u);
  EXPECT_EQ(templates.Nodes[1]->Layout.States, 0x1081);

  const TTreeFileContent modules = DecodeTreeFile(bytes, TCaptionChunk::Ignore);
  // Ignore keeps the record's caption "alt" but still applies the single-line reset the chunk
  // caused.
  EXPECT_EQ(modules.Nodes[0]->Record.Caption, "alt");
  EXPECT_EQ(modules.Nodes[0]->Layout.Height, kDefaultNodeHeight);
  EXPECT_EQ(modules.Nodes[0]->Layout.States, 0x0081);
}

TEST(TreeFileReading, FifthSignatureUnitIsNotCompared) {
  // mid(12) drops the example's own 12-byte signature, so only the fifth unit differs.
  const QByteArray bytes = Signature(2, 0x4141) + kWorkedExample.mid(12);
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Ignore);
  EXPECT_TRUE(back.Error.isEmpty());
  ASSERT_EQ(back.Nodes.size(), 1u);
  EXPECT_EQ(back.Nodes[0]->Record.ProgramId, "KOP30105");
}

TEST(TreeFileReading, VersionOneIsReadToTheEndWithItsShortBaseChunk) {
  // Version 1: no node count, a 12-byte base body whose state byte marks selection in bit 7.
  const auto oldBase = [](quint32 children, quint8 states, const QByteArray& childChunks = {}) {
    // The version 1 base body is 12 bytes: children, height 18, one state byte and the three
    // bytes, without the 16-bit states or the trailing zero word.
    return Chunk(2, U32(children) + U32(18) + QByteArray(1, char(states)) + QByteArray("\x32\x00\x00", 3) + childChunks);
  };
  const QByteArray child = Node(oldBase(0, 0x81) + Record(1, Hex("AABB"), "Kind", "KOP301"));
  // No node count follows a version 1 signature; the reader takes top-level nodes until the data
  // ends.
  const QByteArray bytes = Signature(1) + Node(oldBase(1, 0x21, child) + Record(-2, {}, "Gruppe", "KOP301")) +
                           Node(oldBase(0, 0x01) + Record(0, {}, "Modul"));
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Take);
  ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
  ASSERT_EQ(back.Nodes.size(), 2u);
  EXPECT_EQ(back.Nodes[0]->Record.Caption, "Gruppe");
  // 0x21 reads back as 0xA1: the visible bit 0x80 is added and the expanded bit 0x20 stays.
  EXPECT_EQ(back.Nodes[0]->Layout.States, 0x00A1);  // visible; expanded kept
  ASSERT_EQ(back.Nodes[0]->Children.size(), 1u);
  EXPECT_EQ(back.Nodes[0]->Children[0]->Record.Data, Hex("AABB"));
  // Bit 7 was "selected": visible and selected, and the selection is cleared on load.
  EXPECT_EQ(back.Nodes[0]->Children[0]->Layout.States, 0x0081);
  EXPECT_EQ(back.Nodes[1]->Record.Caption, "Modul");
  // 0x01 likewise gains the visible bit, giving 0x81.
  EXPECT_EQ(back.Nodes[1]->Layout.States, 0x0081);
}

// A file holds exactly the nodes it counts; the refusals of a count that disagrees with the body
// are in the table below.
TEST(TreeFileReading, EveryCountedNodeIsRead) {
  const QByteArray a = Leaf(0, "a"), b = Leaf(0, "b");
  const TTreeFileContent both = DecodeTreeFile(Signature(2) + U32(2) + a + b, TCaptionChunk::Take);
  EXPECT_TRUE(both.Error.isEmpty()) << both.Error.toStdString();
  ASSERT_EQ(both.Nodes.size(), 2u);
  EXPECT_EQ(both.Nodes[1]->Record.Caption, "b");
}

TEST(TreeFileReading, UnknownChunksAndTheRestOfARecordChunkAreSkipped) {
  // The type 9 chunk before the base is skipped, the record body (mid(8) strips Record's own
  // header) carries five extra bytes after the program ID, and the trailing empty record chunk
  // neither refuses the file nor clears what the first record set.
  const QByteArray bytes =
      File2({Node(Chunk(9, "whatever") + Base(0, 18, 0x81) +
                  Chunk(4, Record(1, Hex("0102"), "r", "KOP301").mid(8) + QByteArray("extra")) +
                  Chunk(4, QByteArray()))});
  const TTreeFileContent back = DecodeTreeFile(bytes, TCaptionChunk::Take);
  ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
  ASSERT_EQ(back.Nodes.size(), 1u);
  EXPECT_EQ(back.Nodes[0]->Record.Data, Hex("0102"));
  EXPECT_EQ(back.Nodes[0]->Record.ProgramId, "KOP301");
}

namespace {
struct RefusalCase {
  const char* name;
  QByteArray bytes;
  const char* error;
  // How many top-level nodes the decoder must return alongside the error; each of them is built
  // from the valid leaf captioned "gut".
  size_t nodesKept;
};

QByteArray NestedNodes(int depth) {
  QByteArray node = Leaf(0, "x");
  // Depth 1 is the bare leaf; each pass wraps the previous node as the only child inside a base
  // chunk with states 0xC1, so NestedNodes(3) has three levels.
  for (int i = 1; i < depth; ++i) node = Node(Base(1, 18, 0xC1, node) + Record(0, {}, "x"));
  return File2({node});
}

// A record chunk whose DataLen is the given value, followed by the stated bytes.
QByteArray DataLenRecord(quint32 dataLen, const QByteArray& rest) {
  // Kind 0 and a zero date precede dataLen, so `rest` starts where the data would.
  return Chunk(4, U32(0) + QByteArray(8, '\0') + U32(dataLen) + rest);
}

std::vector<RefusalCase> RefusalCases() {
  // The test checks that every kept node has this caption, so only whole nodes read before the
  // damage may survive.
  const QByteArray good = Leaf(0, "gut");
  // Running out exactly at a node boundary before the count is reached is kTreeFileTooShort (count
  // 3, two nodes, 2 kept); a partial or oversized chunk, leftover bytes, a data length of 32769
  // even when its bytes are present, or nesting past kMaxTreeFileDepth is kTreeFileOverrun; a
  // non-node chunk where a node must stand is kTreeFileNoAnchor.
  return {
      {"ElevenBytes", Signature(2).left(11), kTreeFileTooShort, 0},
      {"NoNodeCount", Signature(2), kTreeFileTooShort, 0},
      {"FirstUnit", QByteArray("\x46") + kWorkedExample.mid(1), kTreeFileWrongFormat, 0},
      {"SecondUnit", kWorkedExample.left(2) + "W" + kWorkedExample.mid(3), kTreeFileWrongFormat, 0},
      {"ThirdUnit", kWorkedExample.left(4) + "U" + kWorkedExample.mid(5), kTreeFileWrongFormat, 0},
      {"SixthUnit", kWorkedExample.left(10) + U16(0x2047) + kWorkedExample.mid(12), kTreeFileWrongFormat, 0},
      {"VersionThree", Signature(3) + kWorkedExample.mid(12), kTreeFileUnknownVersion, 0},
      {"BaseChunkAtTopLevel", File2({Base(0, 18, 0x81)}), kTreeFileNoAnchor, 0},
      {"CaptionChunkAsChild", File2({Node(Chunk(2, U32(1) + U32(18) + U16(0x81) + QByteArray(7, '\0') +
                                                    Chunk(3, Utf16("x"))))}),
       kTreeFileNoAnchor, 0},
      {"TruncatedFile", kWorkedExample.left(kWorkedExample.size() - 1), kTreeFileOverrun, 0},
      {"HalfAHeaderAtTheEnd", Signature(2) + U32(2) + good + U32(1), kTreeFileOverrun, 1},
      {"NodeChunkPastTheFile", File2({U32(1) + U32(0x7FFFFFFF) + Base(0, 18, 0x81)}), kTreeFileOverrun, 0},
      {"NegativeChunkSize", File2({Node(U32(2) + U32(0xFFFFFFF0) + QByteArray(17, '\0'))}), kTreeFileOverrun, 0},
      {"SubChunkPastTheNode", File2({Node(U32(9) + U32(100) + QByteArray(4, '\0'))}), kTreeFileOverrun, 0},
      {"ShortBaseBody", File2({Node(Chunk(2, QByteArray(16, '\0')))}), kTreeFileOverrun, 0},
      {"ChildCountWithoutChildren", File2({good, Node(Base(1000, 18, 0xC1) + Record(0, {}, "x"))}), kTreeFileOverrun,
       1},
      {"ChildPastItsBaseChunk", File2({Node(Chunk(2, U32(1) + U32(18) + U16(0xC1) + QByteArray(7, '\0')) + good)}),
       kTreeFileOverrun, 0},
      {"BytesLeftInTheBaseChunk", File2({Node(Base(0, 18, 0x81, "xx"))}), kTreeFileOverrun, 0},
      {"DataLen7FFFFFFF", File2({good, Node(Base(0, 18, 0x81) + DataLenRecord(0x7FFFFFFF, QByteArray(12, '\0')))}),
       kTreeFileOverrun, 1},
      {"DataLenNegative", File2({Node(Base(0, 18, 0x81) + DataLenRecord(0xFFFFFFFF, QByteArray(12, '\0')))}),
       kTreeFileOverrun, 0},
      {"DataLenAbove32768", File2({Node(Base(0, 18, 0x81) + DataLenRecord(32769, QByteArray(32769 + 12, '\0')))}),
       kTreeFileOverrun, 0},
      {"DataPastTheRecordChunk", File2({Node(Base(0, 18, 0x81) + DataLenRecord(20, QByteArray(12, '\0')))}),
       kTreeFileOverrun, 0},
      {"StringCountPastTheRecordChunk",
       File2({Node(Base(0, 18, 0x81) + DataLenRecord(0, U32(0) + U32(0xFFFFFFFF) + U32(0)))}), kTreeFileOverrun, 0},
      {"RecordWithoutItsStrings", File2({Node(Base(0, 18, 0x81) + DataLenRecord(0, U32(0)))}), kTreeFileOverrun, 0},
      {"ShortRecord", File2({Node(Base(0, 18, 0x81) + Chunk(4, QByteArray(15, '\0')))}), kTreeFileOverrun, 0},
      {"NestedTooDeep", NestedNodes(kMaxTreeFileDepth + 1), kTreeFileOverrun, 0},
      // The node count against the nodes that follow it.
      {"CountsFewerNodesThanItHolds", Signature(2) + U32(1) + good + good, kTreeFileOverrun, 1},
      {"CountsNoNodeButHoldsOne", Signature(2) + U32(0) + good, kTreeFileOverrun, 0},
      {"EndsAtANodeBeforeTheCountedNodes", Signature(2) + U32(3) + good + good, kTreeFileTooShort, 2},
      {"CountsANodeButHoldsNone", Signature(2) + U32(1), kTreeFileTooShort, 0},
      {"BytesAfterTheLastCountedNode", File2({good}) + "\r\n", kTreeFileOverrun, 1},
  };
}

class TreeFileRefusal : public ::testing::TestWithParam<RefusalCase> {};
}  // namespace

TEST_P(TreeFileRefusal, IsRefusedWithItsTextAndKeepsTheNodesReadBefore) {
  const RefusalCase& c = GetParam();
  const TTreeFileContent back = DecodeTreeFile(c.bytes, TCaptionChunk::Take);
  EXPECT_EQ(back.Error, QString::fromLatin1(c.error));
  ASSERT_EQ(back.Nodes.size(), c.nodesKept);
  for (const auto& node : back.Nodes) EXPECT_EQ(node->Record.Caption, "gut");
}

// The fourth argument names each instance after its case, so every name must be unique and usable
// as a gtest identifier.
INSTANTIATE_TEST_SUITE_P(Damaged, TreeFileRefusal, ::testing::ValuesIn(RefusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(TreeFileReading, NestingUpToTheLimitIsRead) {
  // Exactly kMaxTreeFileDepth levels are accepted; the NestedTooDeep case shows one more is
  // refused.
  const TTreeFileContent back = DecodeTreeFile(NestedNodes(kMaxTreeFileDepth), TCaptionChunk::Take);
  EXPECT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
  int depth = 0;
  // Follows the first child from the first top-level node, counting nodes; an empty result counts
  // 0.
  for (const TTreeNode* n = back.Nodes.empty() ? nullptr : back.Nodes[0].get(); n;
       n = n->Children.empty() ? nullptr : n->Children[0].get())
    ++depth;
  EXPECT_EQ(depth, kMaxTreeFileDepth);
}

// ---- Tree files on a full disk and names that are no regular file ----

namespace {
TEST(TreeFileOnDisk, SaveOnAFullDiskFailsAndKeepsTheOldFile) {
  TFullDisk disk;
  TModuleTreeModel tree(TModuleTreeModel::TreeKind::Module);
  const QByteArray old = Signature(2) + U32(0);
  disk.write("auto.tr", old);
  disk.Fill();
  const QString error = SaveTreeFile(tree, disk.path("auto.tr"));
  // The error text must name the file it could not save.
  EXPECT_TRUE(error.contains("auto.tr")) << error.toStdString();
  // The old 16-byte file must be unchanged after the failed save.
  EXPECT_EQ(disk.read("auto.tr"), old);
  // Nothing but the old file may be left in the folder.
  EXPECT_EQ(disk.files(), QStringList{"auto.tr"});
}

// The bytes this process has read so far, by every read and pread of any of its threads.
qint64 BytesReadByThisProcess() {
  // Linux's /proc/self/io line "rchar:" counts bytes returned by read calls of the whole process,
  // from cache or disk; -1 means the file or line is missing.
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// A large file whose first bytes say that it is no tree file (or one that counts no node, so that
// nothing may follow) is judged by those bytes: the rest, here 64 MiB of zeros on the disk, is never
// read.
struct LargeFileCase {
  const char* name;
  QByteArray head;
  const char* refusal;  // null: loaded as an empty tree
};
void PrintTo(const LargeFileCase& c, std::ostream* os) { *os << c.name; }

class LargeFileHead : public ::testing::TestWithParam<LargeFileCase> {};

TEST_P(LargeFileHead, DecidesWithoutReadingTheRest) {
  const LargeFileCase& c = GetParam();
  // 64 << 20 is 67,108,864 bytes.
  constexpr qint64 kFileSize = 64 << 20;
  TempDir dir;
  QFile file(dir.path("auto.vtr"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(c.head), c.head.size());
  // Resizing past the head fills the rest with zero bytes.
  ASSERT_TRUE(file.resize(kFileSize));  // zeros, as a hole of the file
  file.close();
  const qint64 before = BytesReadByThisProcess();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  const TTreeFileLoad load = ReadTreeFile(dir.path("auto.vtr"), TModuleTreeModel::TreeKind::Template);
  const qint64 read = BytesReadByThisProcess() - before;
  if (c.refusal) {
    EXPECT_EQ(load.Outcome, TTreeFileLoad::TOutcome::Refused);
    EXPECT_EQ(load.Error, c.refusal);
  } else {
    EXPECT_EQ(load.Outcome, TTreeFileLoad::TOutcome::Loaded) << load.Error.toStdString();
    EXPECT_TRUE(load.Nodes.empty());
  }
  // Under 1 MiB of a 64 MiB file; the margin also absorbs other reads, since rchar counts every
  // thread of the process.
  EXPECT_LT(read, 1 << 20) << "bytes read";
}

// "Zeros" has an empty head, so the first 12 bytes are zeros and fail the signature;
// "NoNodesCountedButBytesFollow" must be refused from the file's size alone, since a zero count
// allows no further byte.
INSTANTIATE_TEST_SUITE_P(
    TreeFileOnDisk, LargeFileHead,
    ::testing::Values(LargeFileCase{"Zeros", {}, kTreeFileWrongFormat},
                      LargeFileCase{"UnknownVersion", Signature(3) + U32(1), kTreeFileUnknownVersion},
                      LargeFileCase{"FirstChunkIsNoNode", Signature(2) + U32(1), kTreeFileNoAnchor},
                      LargeFileCase{"FirstNodeRunsPastTheEnd", Signature(2) + U32(1) + U32(1) + U32(0x7FFFFFFF),
                                    kTreeFileOverrun},
                      LargeFileCase{"OldVersionFirstChunkIsNoNode", Signature(1), kTreeFileNoAnchor},
                      LargeFileCase{"NoNodesCountedButBytesFollow", Signature(2) + U32(0), kTreeFileOverrun}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read gives the system's reason, and the tree keeps its nodes.
struct UnreadableCase {
  const char* name;
  std::function<void(const QString&)> make;  // puts what lies under the name
  int error;                                 // the errno whose text the message ends with
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableTreeFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableTreeFile, SaysCannotOpenAndTheSystemsReason) {
  const UnreadableCase& c = GetParam();
  TempDir dir;
  const QString path = dir.path("auto.vtr");
  c.make(path);
  TModuleTreeModel tree(TModuleTreeModel::TreeKind::Template);
  // AddChild(nullptr) adds a top-level node, which the failed load must leave in place.
  tree.AddChild(nullptr)->Record.Caption = "bleibt";
  const TTreeFileLoad load = LoadTreeFile(tree, path);
  EXPECT_EQ(load.Outcome, TTreeFileLoad::TOutcome::Unreadable);
  // The message is the fixed text, the quoted path, a period, a blank, then strerror of the case's
  // errno.
  EXPECT_EQ(load.Error, "Cannot open file \"" + path + "\". " + QString::fromLocal8Bit(std::strerror(c.error)));
  ASSERT_EQ(tree.rowCount(), 1);
  EXPECT_EQ(tree.Root()->Children[0]->Record.Caption, "bleibt");
}

// The link that points at itself gives ELOOP; the folder gives EISDIR; a missing name gives
// ENOENT.
INSTANTIATE_TEST_SUITE_P(
    TreeFileOnDisk, UnreadableTreeFile,
    ::testing::Values(UnreadableCase{"Missing", [](const QString&) {}, ENOENT},
                      UnreadableCase{"Folder", [](const QString& p) { QDir().mkdir(p); }, EISDIR},
                      // A broken disk: this process's own memory file, whose first bytes no read can have.
                      UnreadableCase{"ReadError", [](const QString& p) { QFile::link("/proc/self/mem", p); }, EIO},
                      UnreadableCase{"LinkLoop", [](const QString& p) { QFile::link(p, p); }, ELOOP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeFileOnDisk, AFifoUnderTheNameIsRefusedWithoutWaiting) {
  TempDir dir;
  TStuckFifo fifo(dir.path("auto.tr"));
  TModuleTreeModel tree(TModuleTreeModel::TreeKind::Module);
  const TTreeFileLoad load = LoadTreeFile(tree, dir.path("auto.tr"));
  EXPECT_NE(load.Outcome, TTreeFileLoad::TOutcome::Loaded);
  // The error text must name the file.
  EXPECT_TRUE(load.Error.contains("auto.tr")) << load.Error.toStdString();
  EXPECT_FALSE(fifo.Fired());
}
}  // namespace
