#pragma once
// The module tree and the template tree: nodes that own their records, and an item model that
// answers the views cell by cell from those records (nothing is copied into items).
#include <QAbstractItemModel>
#include <QDateTime>
#include <QList>
#include <QPersistentModelIndex>
#include <functional>
#include <memory>
#include <vector>

#include "trees/ModuleNode.h"

class QMimeData;
class QTimer;

// A drag of a node between the trees carries this type; its data is the drag token of the model
// the drag came from, so a drop can tell which of the program's trees it came from.
inline constexpr const char* kTreeNodeMimeType = "application/x-telvarcenter-tree-node";

// Node state bits as the tree files keep them.
enum : quint16 {
  nsInitialized = 0x0001,
  nsDisabled = 0x0008,
  nsExpanded = 0x0020,
  nsHasChildren = 0x0040,
  nsVisible = 0x0080,
  nsSelected = 0x0100,
  nsAllChildrenHidden = 0x0400,
  nsClearing = 0x0800,
  nsMultiline = 0x1000,
  nsToggling = 0x4000,
};
// The trees' default node height in pixels.
inline constexpr quint32 kDefaultNodeHeight = 18;

// How a node lies in its tree, kept with the node so that a tree file gives back what it held:
// height, state bits, alignment of its lines and buttons, check state and check type. The view
// owns the expanded and selected bits; the main window copies them in before a save.
struct TNodeLayout {
  quint32 Height = kDefaultNodeHeight;
  quint16 States = nsInitialized | nsVisible;
  quint8 Alignment = 50;
  quint8 CheckState = 0;
  quint8 CheckType = 0;

  bool operator==(const TNodeLayout&) const = default;
};

struct TTreeNode {
  TModuleNodeData Record;
  TNodeLayout Layout;
  TTreeNode* Parent = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> Children;

  int Row() const;
};

// Converts a record's date to and from the platform's date time.
QDateTime ReadDateToDateTime(double readDate);
double DateTimeToReadDate(const QDateTime& dateTime);
// The date as the trees show it: the user's short date and long time; no time at midnight.
QString FormatReadDate(double readDate);

class TModuleTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum class TreeKind { Module, Template };

  // What the owner tells the model about its nodes (the catalogue knows them). A model without a
  // hook shows no hints and no pictures, takes no cell edit and lets no node be dragged.
  struct THooks {
    // The data hint of the data-length column.
    std::function<QString(const TModuleNodeData&)> DataLengthHint;
    // The column-0 picture.
    std::function<QVariant(const TModuleNodeData&)> Picture;
    // An accepted edit of a cell: the handler converts the text, stores it through the calls below
    // and returns whether it did.
    std::function<bool(TTreeNode*, int column, const QString& text)> NewText;
    // Whether a drag may start at a node.
    std::function<bool(const TModuleNodeData&)> CanDrag;
  };

  explicit TModuleTreeModel(TreeKind kind, THooks hooks = {}, QObject* parent = nullptr);
  ~TModuleTreeModel() override;
  // The owner of the hooks goes before the model (a window being torn down, whose trees still paint
  // and commit an open cell editor): no hook is called after this.
  void DropHooks();

  TreeKind Kind() const { return kind_; }

  // Structure.
  TTreeNode* Root() { return &root_; }
  const TTreeNode* Root() const { return &root_; }
  TTreeNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TTreeNode* node, int column = 0) const;
  // Appends a new node with an empty record under parent (the root when nullptr).
  TTreeNode* AddChild(TTreeNode* parent = nullptr);
  // Inserts a new node with an empty record under parent at position row.
  TTreeNode* InsertChild(TTreeNode* parent, int row);
  // Appends whole nodes (with their children) as top-level nodes, in one step for the views.
  void AppendNodes(std::vector<std::unique_ptr<TTreeNode>> nodes);
  // Removes a node with all its children.
  void DeleteNode(TTreeNode* node);
  void Clear();

  // Changes of a node's record. Each call stores and tells the views once; nothing else writes a
  // record. A node holds at most kMaxNodeData data bytes: longer data are clipped.
  // A whole record in place of the node's: a new node, a module identified anew.
  void SetRecord(TTreeNode* node, TModuleNodeData record);
  // The bytes of a whole record from a source the user chose (typed into a cell, a CSV line, the
  // bytes a write sent): the node holds a whole record again.
  void SetNodeData(TTreeNode* node, const QByteArray& bytes);
  // Another record's data as they stand (a dropped data template): a whole record, or what a read
  // has brought so far when the other record holds only that.
  void CopyNodeData(TTreeNode* node, const TModuleNodeData& from);
  // Bytes that an editor reports or applies. Refused, false, while the node holds only part of its
  // record (PartRead): no editor makes a record of what a read has brought so far.
  bool StoreEditedData(TTreeNode* node, const QByteArray& bytes);
  void SetCaption(TTreeNode* node, const QString& caption);
  void SetNeuronId(TTreeNode* node, const QByteArray& neuronId);
  // A read of the node's module: it starts with no data, which stay part of a read until EndRead;
  // each answer's bytes are appended (as many as fit), and the views hear of the appended bytes
  // once the events at hand are handled, in one notice per node. EndRead: every block is read, at
  // readDate.
  void BeginRead(TTreeNode* node);
  void AppendReadData(TTreeNode* node, const char* bytes, int count);
  void EndRead(TTreeNode* node, double readDate);

  // The node before this one in tree order: the previous sibling's last descendant, else the parent.
  TTreeNode* PreviousNode(TTreeNode* node) const;
  // Walks the nodes in tree order (each node, then its children, then the next sibling); stops at
  // the first node for which visit returns true and returns it.
  template <typename Visit>
  TTreeNode* FindFirst(const Visit& visit) const {
    return FindFrom(root_, visit);
  }

  // Whether a drag's data came from this model (in this process).
  bool IsDragFrom(const QMimeData* data) const;

  // Columns that hold module data as hex, and the height factor of a multi-line edit there.
  int DataColumn() const { return kind_ == TreeKind::Module ? 5 : 3; }
  int DataLengthColumn() const { return kind_ == TreeKind::Module ? 4 : 2; }
  int MultiLineFactor() const { return kind_ == TreeKind::Module ? 8 : 4; }
  QString CellText(const TTreeNode& node, int column) const;
  bool IsEditable(const TTreeNode& node, int column) const;

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

 private:
  // Tells the views that a node's record changed.
  void NodeChanged(TTreeNode* node);
  void NoticeAppendedData();

  // Depth-first in tree order, without recursion: a tree read from a file may be deep.
  template <typename Visit>
  static TTreeNode* FindFrom(const TTreeNode& top, const Visit& visit) {
    std::vector<std::pair<const TTreeNode*, std::size_t>> path{{&top, 0}};
    while (!path.empty()) {
      auto& [parent, next] = path.back();
      if (next == parent->Children.size()) {
        path.pop_back();
        continue;
      }
      const TTreeNode* child = parent->Children[next++].get();
      if (visit(*child)) return const_cast<TTreeNode*>(child);
      if (!child->Children.empty()) path.emplace_back(child, 0);
    }
    return nullptr;
  }

  TreeKind kind_;
  THooks hooks_;
  TTreeNode root_;
  QStringList headers_;
  QByteArray dragToken_;  // unique to this model
  // Nodes whose read appended bytes since the views last heard of it; the timer tells them.
  QList<QPersistentModelIndex> appended_;
  QTimer* appendedNotice_ = nullptr;
};

// Lookups in tree order; the first match wins.
TTreeNode* FindNode_NeuronId(const TModuleTreeModel& tree, const QByteArray& neuronId);
TTreeNode* FindNode_NodeType(const TModuleTreeModel& tree, int kind);
// The first node of that kind whose program ID has the same first five characters.
TTreeNode* FindNode_NodeType_ProgId(const TModuleTreeModel& tree, int kind, const QString& programId);
