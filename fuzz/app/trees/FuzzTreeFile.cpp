// Feeds the tree-file reader arbitrary files, for both trees: it either reads them or refuses them
// with one of its texts, never holds more than the file brings, and what it read is written and
// read again without a refusal and without further change.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "trees/TreeFile.h"

namespace {
struct TTally {
  qsizetype Nodes = 0;
  qsizetype Payload = 0;
  int Depth = 0;
};

void Count(const TTreeNode& node, int depth, TTally& tally) {
  if (depth > kMaxTreeFileDepth) std::abort();
  tally.Depth = std::max(tally.Depth, depth);
  ++tally.Nodes;
  const TModuleNodeData& r = node.Record;
  if (r.DataLen() > kMaxNodeData || r.HwClass != 0 || (node.Layout.States & nsSelected)) std::abort();
  tally.Payload += r.Data.size() + r.NeuronIdOrPath.size() + r.Caption.size() + r.ProgramId.size();
  for (const auto& child : node.Children) {
    if (child->Parent != &node) std::abort();
    Count(*child, depth + 1, tally);
  }
}

QByteArray Encode(TTreeFileContent& content) {
  TTreeNode root;
  for (auto& node : content.Nodes) {
    node->Parent = &root;
    root.Children.push_back(std::move(node));
  }
  return EncodeTreeFile(root);
}

bool IsRefusalText(const QString& text) {
  for (const char* known : {kTreeFileTooShort, kTreeFileWrongFormat, kTreeFileUnknownVersion, kTreeFileNoAnchor,
                            kTreeFileOverrun})
    if (text == QLatin1String(known)) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const TCaptionChunk captions : {TCaptionChunk::Take, TCaptionChunk::Ignore}) {
    TTreeFileContent content = DecodeTreeFile(file, captions);
    if (!content.Error.isEmpty() && !IsRefusalText(content.Error)) std::abort();
    // Every node takes at least a chunk header of the file, every byte held came from the file.
    TTally tally;
    for (const auto& node : content.Nodes) Count(*node, 1, tally);
    if (tally.Nodes * 8 > qsizetype(size) || tally.Payload > qsizetype(size)) std::abort();

    // What was read can be written and read back; after one round nothing changes any more (a
    // caption chunk, written for every caption, makes a node single-line at the default height).
    const QByteArray first = Encode(content);
    TTreeFileContent again = DecodeTreeFile(first, captions);
    if (!again.Error.isEmpty()) std::abort();
    const QByteArray second = Encode(again);
    TTreeFileContent third = DecodeTreeFile(second, captions);
    if (!third.Error.isEmpty() || Encode(third) != second) std::abort();
  }
  return 0;
}
