/*
 * Keeps the nodes of both trees in one Qt item model. An invisible root owns its children through
 * unique_ptr, each node keeps a raw Parent pointer, and every index carries its node as the
 * internal pointer. All changes go through the model's setters, so the views get insert, remove,
 * reset and dataChanged notices. Pictures, tooltips, drag permission and cell edits come from
 * hooks the window supplies. A read runs BeginRead, then AppendReadData per chunk, then EndRead;
 * the change notices of the appended chunks are pooled into one per event-loop turn.
 */
#include "trees/ModuleTree.h"

#include <QLocale>
#include <QMimeData>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <utility>

#include "win/HexConversions.h"
#include "catalogue/ProgramId.h"

namespace {
// Built on first use, since it is a function-local static.
const QDateTime& Epoch() {
  static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  return epoch;
}
constexpr qint64 kMsPerDay = 86400000;
}  // namespace

// Found by a linear search of the parent's children; a node without a parent (the root) is row 0,
// and -1 means the parent does not list it.
int TTreeNode::Row() const {
  if (!Parent) return 0;
  const auto& siblings = Parent->Children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return -1;
}

// The value is rounded to the nearest millisecond, not truncated. Example: 1.5 gives 129600000 ms,
// which is 1899-12-31 12:00.
QDateTime ReadDateToDateTime(double readDate) {
  return Epoch().addMSecs(qint64(std::llround(readDate * kMsPerDay)));
}

// The inverse, with no rounding; a time before the epoch gives a negative value.
double DateTimeToReadDate(const QDateTime& dateTime) {
  return double(Epoch().msecsTo(dateTime)) / kMsPerDay;
}

// The time is added only when it is not midnight, so 0 (never set) shows the epoch's date alone.
QString FormatReadDate(double readDate) {
  const QDateTime dt = ReadDateToDateTime(readDate);
  const QLocale locale;
  QString text = locale.toString(dt.date(), QLocale::ShortFormat);
  if (dt.time() != QTime(0, 0)) {
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The format's time-zone letter is dropped; trimmed() then removes the blank it leaves.
    timeFormat.remove(QLatin1Char('t'));  // no time zone
    text += u' ' + locale.toString(dt.time(), timeFormat.trimmed());
  }
  return text;
}

// The token is random per model, so each tree's drags carry a value of their own.
TModuleTreeModel::TModuleTreeModel(TreeKind kind, THooks hooks, QObject* parent)
    : QAbstractItemModel(parent),
      kind_(kind),
      hooks_(std::move(hooks)),
      dragToken_(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)) {
  // The captions are not translated: in English the main window renames three module-tree columns.
  if (kind == TreeKind::Module)
    headers_ = {"Telvar-Typ", "Eingelesen - Datum", "Neuron-ID", "Program-ID", QString::fromUtf8("Data Länge"),
                "Config-Data (Hex)"};
  else
    headers_ = {"Telvar-Projekte (Vorlagen)", "Program-ID", QString::fromUtf8("Data Länge"), "Config-Data (Hex)"};
}

TModuleTreeModel::~TModuleTreeModel() = default;

// Each hook is tested before use in data, setData and flags, so the model keeps working with none.
void TModuleTreeModel::DropHooks() { hooks_ = {}; }

TTreeNode* TModuleTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

// The root has no index: it stands for the invisible top of the tree.
QModelIndex TModuleTreeModel::IndexOf(const TTreeNode* node, int column) const {
  if (!node || node == &root_) return {};
  return createIndex(node->Row(), column, const_cast<TTreeNode*>(node));
}

TTreeNode* TModuleTreeModel::AddChild(TTreeNode* parent) {
  if (!parent) parent = &root_;
  return InsertChild(parent, int(parent->Children.size()));
}

// A null parent means the top level. The row is clamped: -1 inserts first, too large appends. The
// returned node belongs to its parent and lives until it is deleted or the model is cleared.
TTreeNode* TModuleTreeModel::InsertChild(TTreeNode* parent, int row) {
  if (!parent) parent = &root_;
  row = std::clamp(row, 0, int(parent->Children.size()));
  beginInsertRows(IndexOf(parent), row, row);
  auto node = std::make_unique<TTreeNode>();
  node->Parent = parent;
  TTreeNode* raw = node.get();
  parent->Children.insert(parent->Children.begin() + row, std::move(node));
  endInsertRows();
  return raw;
}

// All nodes are announced with one insert notice. An empty list returns early, since a range whose
// last row is before its first is not a valid insert.
void TModuleTreeModel::AppendNodes(std::vector<std::unique_ptr<TTreeNode>> nodes) {
  if (nodes.empty()) return;
  const int first = int(root_.Children.size());
  beginInsertRows({}, first, first + int(nodes.size()) - 1);
  root_.Children.reserve(root_.Children.size() + nodes.size());
  for (auto& node : nodes) {
    node->Parent = &root_;
    root_.Children.push_back(std::move(node));
  }
  endInsertRows();
}

// The row must be found before the erase, which destroys the node and its whole subtree; pointers
// into them are invalid afterwards.
void TModuleTreeModel::DeleteNode(TTreeNode* node) {
  if (!node || node == &root_) return;
  TTreeNode* parent = node->Parent;
  const int row = node->Row();
  beginRemoveRows(IndexOf(parent), row, row);
  parent->Children.erase(parent->Children.begin() + row);
  endRemoveRows();
}

void TModuleTreeModel::Clear() {
  beginResetModel();
  root_.Children.clear();
  endResetModel();
}

void TModuleTreeModel::NodeChanged(TTreeNode* node) {
  if (!node || node == &root_) return;
  emit dataChanged(IndexOf(node, 0), IndexOf(node, columnCount() - 1));
}

// The whole record is replaced, Kind and PartRead included; only the data are cut to kMaxNodeData.
void TModuleTreeModel::SetRecord(TTreeNode* node, TModuleNodeData record) {
  if (!node || node == &root_) return;
  record.Data.truncate(kMaxNodeData);
  node->Record = std::move(record);
  NodeChanged(node);
}

// New bytes count as a whole record, so PartRead is cleared.
void TModuleTreeModel::SetNodeData(TTreeNode* node, const QByteArray& bytes) {
  if (!node || node == &root_) return;
  node->Record.Data = bytes.left(kMaxNodeData);
  node->Record.PartRead = false;
  NodeChanged(node);
}

// PartRead is taken over, so a copy of a half-read node stays marked as one.
void TModuleTreeModel::CopyNodeData(TTreeNode* node, const TModuleNodeData& from) {
  if (!node || node == &root_) return;
  node->Record.Data = from.Data.left(kMaxNodeData);
  node->Record.PartRead = from.PartRead;
  NodeChanged(node);
}

// While PartRead is set this returns false and leaves the node as it is.
bool TModuleTreeModel::StoreEditedData(TTreeNode* node, const QByteArray& bytes) {
  if (!node || node == &root_ || node->Record.PartRead) return false;
  node->Record.Data = bytes.left(kMaxNodeData);
  NodeChanged(node);
  return true;
}

void TModuleTreeModel::SetCaption(TTreeNode* node, const QString& caption) {
  if (!node || node == &root_) return;
  node->Record.Caption = caption;
  NodeChanged(node);
}

void TModuleTreeModel::SetNeuronId(TTreeNode* node, const QByteArray& neuronId) {
  if (!node || node == &root_) return;
  node->Record.NeuronIdOrPath = neuronId;
  NodeChanged(node);
}

// Empties the data and marks them as partial until EndRead.
void TModuleTreeModel::BeginRead(TTreeNode* node) {
  if (!node || node == &root_) return;
  node->Record.Data.clear();
  node->Record.PartRead = true;
  NodeChanged(node);
}

// Bytes beyond kMaxNodeData are dropped. Example: with 32760 bytes held and 20 arriving, only 8
// are appended. A full node or a negative count appends nothing.
void TModuleTreeModel::AppendReadData(TTreeNode* node, const char* bytes, int count) {
  if (!node || node == &root_) return;
  QByteArray& data = node->Record.Data;
  const int room = kMaxNodeData - int(data.size());
  data.append(bytes, std::clamp(count, 0, std::max(room, 0)));
  // A view measures a changed row whole, hex text of every byte included; with one notice per
  // answer a large module would cost more per chunk than the rest of the read.
  const QPersistentModelIndex index(IndexOf(node));
  // Each node is listed once, however many chunks arrive before the notice.
  if (!appended_.contains(index)) appended_.append(index);
  // The timer is made on first use. It is single-shot with zero delay, so it fires on the next
  // event-loop turn, and it is not restarted while pending.
  if (!appendedNotice_) {
    appendedNotice_ = new QTimer(this);
    appendedNotice_->setSingleShot(true);
    appendedNotice_->setInterval(0);
    connect(appendedNotice_, &QTimer::timeout, this, &TModuleTreeModel::NoticeAppendedData);
  }
  if (!appendedNotice_->isActive()) appendedNotice_->start();
}

// The list is emptied before the notices go out, so appends made meanwhile start a new list.
void TModuleTreeModel::NoticeAppendedData() {
  // Nodes deleted meanwhile need no notice.
  for (const QPersistentModelIndex& index : std::exchange(appended_, {}))
    if (index.isValid()) NodeChanged(NodeOf(index));
}

// The data are kept; only the partial mark is cleared and the date is set.
void TModuleTreeModel::EndRead(TTreeNode* node, double readDate) {
  if (!node || node == &root_) return;
  node->Record.PartRead = false;
  node->Record.ReadDate = readDate;
  NodeChanged(node);
}

// Steps back one node in display order: the previous sibling's deepest last descendant, else the
// parent. The first top-level node has none. Example: for B in A(A1,A2),B this gives A2.
TTreeNode* TModuleTreeModel::PreviousNode(TTreeNode* node) const {
  if (!node || !node->Parent) return nullptr;
  const int row = node->Row();
  if (row == 0) return node->Parent == &root_ ? nullptr : node->Parent;
  TTreeNode* prev = node->Parent->Children[row - 1].get();
  while (!prev->Children.empty()) prev = prev->Children.back().get();
  return prev;
}

// Columns follow headers_ of the tree's kind. Text outside a kind's columns is empty.
QString TModuleTreeModel::CellText(const TTreeNode& node, int column) const {
  const TModuleNodeData& r = node.Record;
  if (kind_ == TreeKind::Module) {
    switch (column) {
      case 0: return r.Caption;
      case 1: return FormatReadDate(r.ReadDate);
      case 2: return StringToHex(r.NeuronIdOrPath);
      case 3: return FormatProgramIdColumn(r.ProgramId);
      case 4: return QString::number(r.DataLen());
      case 5: return BytesToHexSpaced(r.Data.constData(), r.Data.size());
    }
  } else {
    switch (column) {
      case 0: return r.Caption;
      case 1: return r.ProgramId;
      // Template groups and program templates hold no data, so their length cell stays blank
      // instead of 0.
      case 2: return r.DataLen() == 0 ? QString() : QString::number(r.DataLen());
      case 3: return BytesToHexSpaced(r.Data.constData(), r.Data.size());
    }
  }
  return {};
}

// Module tree: the Neuron-ID and hex columns of every node. Template tree: the caption of data
// templates and groups, and the hex of data templates.
bool TModuleTreeModel::IsEditable(const TTreeNode& node, int column) const {
  if (kind_ == TreeKind::Module) return column == 2 || column == 5;
  const int k = node.Record.Kind;
  return (column == 0 && (k == nkDataTemplate || k == nkDataTemplateGroup)) || (column == 3 && k == nkDataTemplate);
}

QModelIndex TModuleTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const TTreeNode* p = parent.isValid() ? NodeOf(parent) : &root_;
  // Out-of-range rows and columns give an invalid index, as Qt's model checks expect.
  if (row < 0 || column < 0 || column >= columnCount() || row >= int(p->Children.size())) return {};
  return createIndex(row, column, p->Children[row].get());
}

QModelIndex TModuleTreeModel::parent(const QModelIndex& child) const {
  const TTreeNode* n = NodeOf(child);
  // Top-level nodes report the invalid index as their parent.
  if (!n || !n->Parent || n->Parent == &root_) return {};
  return IndexOf(n->Parent);
}

int TModuleTreeModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children, as tree views expect.
  if (parent.isValid() && parent.column() != 0) return 0;
  const TTreeNode* p = parent.isValid() ? NodeOf(parent) : &root_;
  return int(p->Children.size());
}

int TModuleTreeModel::columnCount(const QModelIndex&) const { return int(headers_.size()); }

QVariant TModuleTreeModel::data(const QModelIndex& index, int role) const {
  const TTreeNode* n = NodeOf(index);
  if (!n) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Display and edit show the same text, so an editor opens with what the cell shows.
      return CellText(*n, index.column());
    case Qt::DecorationRole:
      return index.column() == 0 && hooks_.Picture ? hooks_.Picture(n->Record) : QVariant();
    case Qt::ToolTipRole:
      // The tooltip is shown only on the data-length column, and only when the node holds data.
      if (index.column() == DataLengthColumn() && n->Record.DataLen() > 0 && hooks_.DataLengthHint)
        return hooks_.DataLengthHint(n->Record);
      return {};
  }
  return {};
}

bool TModuleTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TTreeNode* n = NodeOf(index);
  // An edit is refused without the hook or on a column that is not editable. The hook decides
  // whether the text is taken.
  if (!n || role != Qt::EditRole || !IsEditable(*n, index.column()) || !hooks_.NewText) return false;
  // The handler stores what it takes through the calls that tell the views.
  return hooks_.NewText(n, index.column(), value.toString());
}

Qt::ItemFlags TModuleTreeModel::flags(const QModelIndex& index) const {
  const TTreeNode* n = NodeOf(index);
  if (!n) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (IsEditable(*n, index.column())) f |= Qt::ItemIsEditable;
  // A node can be dragged only when the CanDrag hook allows its record.
  if (hooks_.CanDrag && hooks_.CanDrag(n->Record)) f |= Qt::ItemIsDragEnabled;
  return f;
}

QStringList TModuleTreeModel::mimeTypes() const { return {QString::fromLatin1(kTreeNodeMimeType)}; }

// The drag data hold only the model's token. The drop side takes the focused node of the tree the
// token names.
QMimeData* TModuleTreeModel::mimeData(const QModelIndexList& indexes) const {
  // The drop takes the focused node of the tree the drag came from; the data only names the tree.
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kTreeNodeMimeType), dragToken_);
  return data;
}

bool TModuleTreeModel::IsDragFrom(const QMimeData* data) const {
  // False for a null pointer and for any other model's token, so drags from elsewhere are told
  // apart.
  return data && data->data(QString::fromLatin1(kTreeNodeMimeType)) == dragToken_;
}

QVariant TModuleTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
    return headers_[section];
  return {};
}

// Only horizontal captions change, each with its own notice; the window uses this to rename
// columns.
bool TModuleTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= headers_.size()) return false;
  headers_[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

TTreeNode* FindNode_NeuronId(const TModuleTreeModel& tree, const QByteArray& neuronId) {
  // The first node in FindFirst's order whose NeuronIdOrPath equals the bytes.
  return tree.FindFirst([&](const TTreeNode& n) { return n.Record.NeuronIdOrPath == neuronId; });
}

TTreeNode* FindNode_NodeType(const TModuleTreeModel& tree, int kind) {
  return tree.FindFirst([&](const TTreeNode& n) { return n.Record.Kind == kind; });
}

// Nodes match by kind and by the leading type code of the program ID, not by the whole ID.
TTreeNode* FindNode_NodeType_ProgId(const TModuleTreeModel& tree, int kind, const QString& programId) {
  const QString code = LeadingTypeCode(programId);
  return tree.FindFirst(
      [&](const TTreeNode& n) { return n.Record.Kind == kind && LeadingTypeCode(n.Record.ProgramId) == code; });
}
