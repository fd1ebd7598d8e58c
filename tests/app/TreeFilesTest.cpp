// The main window's tree files: the menu items and actions with their dialogs, the automatic files
// at start and exit, and a restart that gives back both trees.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DialogInput.h"
#include "MainForm.h"
#include "MainFormDriver.h"
#include "MainFormSupport.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "UserInput.h"
#include "win/HexConversions.h"
#include "trees/ModuleTree.h"
#include "trees/TreeFile.h"

namespace {
// Both trees as text: every node's record (HwClass apart), its children and whether the view shows
// it expanded.
QStringList Dump(const QTreeView* view, const TModuleTreeModel* model, const TTreeNode& parent,
                 const QModelIndex& parentIndex = {}, const QString& indent = {}) {
  QStringList out;
  for (int row = 0; row < int(parent.Children.size()); ++row) {
    const TTreeNode& n = *parent.Children[row];
    const TModuleNodeData& r = n.Record;
    const QModelIndex index = model->index(row, 0, parentIndex);
    out << indent + QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(r.Kind)
                        .arg(r.ReadDate, 0, 'g', 17)
                        .arg(StringToHex(r.Data), StringToHex(r.NeuronIdOrPath), r.Caption, r.ProgramId,
                             view->isExpanded(index) ? "expanded" : "");
    out += Dump(view, model, n, index, indent + "  ");
  }
  return out;
}

class TreeFiles : public ::testing::Test {
 protected:
  // The tests build their own template trees: the start lists no program templates of its own.
  std::unique_ptr<TMainForm> Start(const QByteArray& settings = {}) {
    dir.write("progfiles/TelvarCenter.ini", "[SATRTUP]\r\nLOAD_PROG=0\r\n" + settings);
    QString error;
    auto form = CreateMainForm(dir.path() + '/', "DE", &error);
    EXPECT_TRUE(form) << error.toStdString();
    return form;
  }

  // A window as the tests reach it: its controls by name, user input at them.
  static TMainFormDriver Ui(TMainForm* form) { return TMainFormDriver(*form); }

  // A record of a kind with its caption and program ID, the rest as a new node has it.
  static TModuleNodeData Record(int kind, const QString& caption, const QString& programId = {}) {
    TModuleNodeData r;
    r.Kind = kind;
    r.Caption = caption;
    r.ProgramId = programId;
    return r;
  }

  // A new node under parent (top-level when null) with the record.
  static TTreeNode* Add(TModuleTreeModel* model, TTreeNode* parent, const TModuleNodeData& record) {
    TTreeNode* n = model->AddChild(parent);
    model->SetRecord(n, record);
    return n;
  }
  static TTreeNode* Add(TModuleTreeModel* model, TTreeNode* parent, int kind, const QString& caption,
                        const QString& programId = {}) {
    return Add(model, parent, Record(kind, caption, programId));
  }

  // A template tree as the program builds it: the program-template root with two program
  // templates, a group with two data templates. The user opens the root, which shows the window.
  void FillTemplates(TMainForm* form) {
    TModuleTreeModel* v = form->VorlageModel();
    TTreeNode* root = Add(v, nullptr, nkProgramTemplateRoot, "Programm-Vorlagen ");
    for (const char* id : {"KOP30-105", "KOP31-102"}) {
      TModuleNodeData r = Record(nkProgramTemplate, "Tableau", id);
      r.NeuronIdOrPath = (dir.path("progfiles/") + QString(id).left(5) + "1.lfs").toLatin1();
      r.HwClass = 3;
      Add(v, root, r);
    }
    TTreeNode* group = Add(v, nullptr, nkDataTemplateGroup, "Tableau Daten-Vorlagen", "KOP301");
    for (const char* name : {"NeuronID: 0102030405A6 (klick to rename)", "Lager links"}) {
      TModuleNodeData r = Record(nkDataTemplate, QString::fromUtf8(name), "KOP301");
      r.Data = QByteArray::fromHex("00FF1020");
      Add(v, group, r);
    }
    ASSERT_NO_FATAL_FAILURE(Expand(form, form->VorlageModel(), root));
  }

  // The user opens a closed node of a tree with a click on its expander, the window shown first.
  static void Expand(TMainForm* form, const TModuleTreeModel* model, const TTreeNode* node) {
    QTreeView* tree = model == form->ModuleModel() ? Ui(form).ModuleTree() : Ui(form).TemplateTree();
    ASSERT_FALSE(tree->isExpanded(model->IndexOf(node)));
    ASSERT_NO_FATAL_FAILURE(BringIntoView(tree));
    ASSERT_NO_FATAL_FAILURE(Ui(form).ClickExpander(tree, node));
    ASSERT_TRUE(tree->isExpanded(model->IndexOf(node)));
  }

  // Modules of a type without an editor page: the focused module's data stay exactly as loaded.
  void FillModules(TMainForm* form) {
    for (int i = 0; i < 3; ++i) {
      TModuleNodeData r = Record(nkModule, "Tableau", "KOP90105");
      r.NeuronIdOrPath = QByteArray::fromHex("0001020304") + char(0xA0 + i);
      r.ReadDate = 45293.5 + i;
      r.Data = QByteArray(40 + i, char(0x11 * i));
      r.HwClass = 3;
      Add(form->ModuleModel(), nullptr, r);
    }
  }

  static QStringList Templates(TMainForm* form) {
    return Dump(Ui(form).TemplateTree(), form->VorlageModel(), *form->VorlageModel()->Root());
  }
  static QStringList Modules(TMainForm* form) {
    return Dump(Ui(form).ModuleTree(), form->ModuleModel(), *form->ModuleModel()->Root());
  }

  TempDir dir;
  TMessageRecorder messages;
};

// A template file of one good data template, then a node whose DataLen runs past its chunk.
QByteArray GoodThenDamaged() {
  TTreeNode root;
  for (const char* caption : {"gut", "kaputt"}) {
    auto n = std::make_unique<TTreeNode>();
    n->Parent = &root;
    n->Record.Kind = nkDataTemplate;
    n->Record.Caption = caption;
    n->Record.Data = "\x01\x02";
    root.Children.push_back(std::move(n));
  }
  QByteArray bytes = EncodeTreeFile(root);
  // The second node's DataLen (2) becomes 7FFFFFFF.
  const qsizetype second = bytes.indexOf(QByteArray("\x02\x00\x00\x00\x01\x02", 6), bytes.indexOf("gut"));
  bytes.replace(second, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
  return bytes;
}
// Writes bytes to a new file, leaving holes where whole blocks are zero: a large file of mostly
// zero data costs little disk.
bool WriteSparse(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  constexpr qsizetype kBlock = 4096;
  const QByteArray zeros(kBlock, '\0');
  for (qsizetype at = 0; at < bytes.size(); at += kBlock) {
    const QByteArrayView block = QByteArrayView(bytes).sliced(at, std::min(kBlock, bytes.size() - at));
    if (block == QByteArrayView(zeros).first(block.size())) continue;
    if (!file.seek(at) || file.write(block.data(), block.size()) != block.size()) return false;
  }
  return file.resize(bytes.size());
}

// The inode of a file, to tell a renamed file from a copy.
ino_t Inode(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
}  // namespace

TEST_F(TreeFiles, MenuSavesAndLoadsTheTemplateTreeInTheProgramFolder) {
  auto form = Start();
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  const QStringList saved = Templates(form.get());

  TDialogSeen seen = WithFileDialog("vorlagen.vtr", [&] { ClickFileMenu(form.get(), "ASaveVorlagen"); });
  EXPECT_EQ(seen.objectName, "SaveDialog");
  EXPECT_EQ(seen.folder, dir.path());
  EXPECT_EQ(seen.filters, QStringList{"*.vtr"});
  ASSERT_TRUE(dir.exists("vorlagen.vtr"));
  // A typed name without extension gets none.
  WithFileDialog("ohne", [&] { ClickFileMenu(form.get(), "ASaveVorlagen"); });
  EXPECT_TRUE(dir.exists("ohne"));
  EXPECT_EQ(dir.read("ohne"), dir.read("vorlagen.vtr"));

  form->VorlageModel()->Clear();
  Add(form->VorlageModel(), nullptr, nkDataTemplateGroup, "anders");
  seen = WithFileDialog("vorlagen.vtr", [&] { ClickFileMenu(form.get(), "ALoadVorlagen"); });
  EXPECT_EQ(seen.objectName, "OpenDialog");
  EXPECT_EQ(seen.folder, dir.path());
  EXPECT_EQ(seen.filters, QStringList{"*.vtr"});
  EXPECT_EQ(seen.title, QString::fromUtf8("Öffnen"));
  EXPECT_EQ(Templates(form.get()), saved);
  // The first top-level node is focused and selected.
  const QModelIndex first = form->VorlageModel()->index(0, 0);
  EXPECT_EQ(Ui(form.get()).TemplateTree()->currentIndex(), first);
  EXPECT_TRUE(Ui(form.get()).TemplateTree()->selectionModel()->isRowSelected(0, {}));
  EXPECT_TRUE(messages.errors.isEmpty());
  EXPECT_TRUE(messages.messages.isEmpty());
}

// A refused load leaves the tree as it was, so that the save at exit keeps the user's templates.
TEST_F(TreeFiles, MenuLoadOfARefusedFileShowsWhyAndKeepsTheTree) {
  dir.write("kaputt.vtr", GoodThenDamaged());
  dir.write("fremd.vtr", "not a tree file at all");
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  const QStringList before = Templates(form.get());
  WithFileDialog("kaputt.vtr", [&] { ClickFileMenu(form.get(), "ALoadVorlagen"); });
  WithFileDialog("fremd.vtr", [&] { ClickFileMenu(form.get(), "ALoadVorlagen"); });
  EXPECT_EQ(messages.errors, QStringList({kTreeFileOverrun, kTreeFileWrongFormat}));
  EXPECT_EQ(Templates(form.get()), before);
  form->close();
  auto again = Start();
  ASSERT_TRUE(again);
  EXPECT_EQ(Templates(again.get()), before);
}

TEST_F(TreeFiles, CancelledDialogsChangeNothing) {
  auto form = Start();
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  const QStringList before = Templates(form.get());
  for (const char* action : {"ALoadVorlagen", "ASaveVorlagen"})
    WithFileDialog({}, [&] { ClickFileMenu(form.get(), action); });
  EXPECT_EQ(Templates(form.get()), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
  EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(TreeFiles, ModuleTreeActionsUseTrFilesAndFocusTheFirstModule) {
  auto form = Start();
  ASSERT_TRUE(form);
  FillModules(form.get());
  const QStringList saved = Modules(form.get());
  // Neither action has a button, a menu item or a key: they are triggered as they are.
  EXPECT_EQ(WithFileDialog("module.tr", [&] { Ui(form.get()).Action("ASaveTree")->trigger(); }).filters,
            QStringList{"*.tr"});
  form->ModuleModel()->Clear();
  EXPECT_EQ(WithFileDialog("module.tr", [&] { Ui(form.get()).Action("ALoadTree")->trigger(); }).filters,
            QStringList{"*.tr"});
  EXPECT_EQ(Modules(form.get()), saved);
  for (const auto& node : form->ModuleModel()->Root()->Children) EXPECT_EQ(node->Record.HwClass, 0);
  // The focused module makes the module tree the active one.
  EXPECT_EQ(Ui(form.get()).ActiveTree(), Ui(form.get()).ModuleTree());
  EXPECT_EQ(Ui(form.get()).FocusedNode(Ui(form.get()).ModuleTree()), form->ModuleModel()->Root()->Children[0].get());
}

TEST_F(TreeFiles, StartLoadsTheAutomaticFilesTheSettingsAsk) {
  {
    auto first = Start("[STARTUP]\r\nLOAD_AUTO_ATREE=1\r\n[FINISH]\r\nSAVE_AUTO_ATREE=1\r\n");
    ASSERT_TRUE(first);
    FillTemplates(first.get());
    FillModules(first.get());
    first->close();
  }
  ASSERT_TRUE(dir.exists("auto.vtr"));
  ASSERT_TRUE(dir.exists("auto.tr"));

  // LOAD_AUTO_VTREE is on by default, LOAD_AUTO_ATREE off.
  auto defaults = Start("[DEFAULT]\r\n");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->VorlageModel()->rowCount(), 2);
  EXPECT_EQ(defaults->ModuleModel()->rowCount(), 0);
  defaults->close();  // one program on the folder at a time

  auto none = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\nLOAD_AUTO_ATREE=0\r\n");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->VorlageModel()->rowCount(), 0);
  EXPECT_TRUE(messages.messages.isEmpty());
}

// What the start shows for a refused automatic file: the reader's text, then where the file is.
QString KeptMessage(const char* refusal, const QString& kept) {
  return QString::fromLatin1(refusal) + "\n\nDie Datei wurde unter " + kept + " aufbewahrt.";
}

TEST_F(TreeFiles, RefusedAutomaticFilesAreRenamedToBadAndNotRewrittenAtExit) {
  const QByteArray damagedTemplates = GoodThenDamaged();
  const QByteArray wrongModules = "not a tree file at all";
  dir.write("auto.vtr", damagedTemplates);
  dir.write("auto.tr", wrongModules);
  const ino_t templatesFile = Inode(dir.path("auto.vtr"));
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_ATREE=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\nSAVE_AUTO_ATREE=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(messages.messages, QStringList({KeptMessage(kTreeFileOverrun, dir.path("auto.vtr.bad")),
                                            KeptMessage(kTreeFileWrongFormat, dir.path("auto.tr.bad"))}));
  EXPECT_EQ(form->VorlageModel()->rowCount(), 0);  // the good node before the damage goes too
  EXPECT_EQ(form->ModuleModel()->rowCount(), 0);
  // Renamed, not copied: the same file under the new name, every byte as it was.
  EXPECT_EQ(Inode(dir.path("auto.vtr.bad")), templatesFile);
  EXPECT_EQ(dir.read("auto.vtr.bad"), damagedTemplates);
  EXPECT_EQ(dir.read("auto.tr.bad"), wrongModules);
  EXPECT_FALSE(dir.exists("auto.vtr"));
  EXPECT_FALSE(dir.exists("auto.tr"));

  // A tree that its refused load left empty is not saved at exit; one the user filled since is.
  FillTemplates(form.get());
  const QStringList templates = Templates(form.get());
  form->close();
  EXPECT_FALSE(dir.exists("auto.tr"));
  EXPECT_EQ(dir.read("auto.vtr.bad"), damagedTemplates);
  EXPECT_EQ(dir.read("auto.tr.bad"), wrongModules);
  EXPECT_EQ(messages.messages.size(), 2);
  auto again = Start();
  ASSERT_TRUE(again);
  EXPECT_EQ(Templates(again.get()), templates);
}

// A copy kept from an earlier damage is never replaced: the next refused file takes the first free
// name, whatever holds the names before it.
struct KeptCopyCase {
  const char* name;
  std::function<void(const TempDir&)> older;  // what lies beside auto.vtr before the start
  const char* kept;                            // the name the refused file is kept under
};
void PrintTo(const KeptCopyCase& c, std::ostream* os) { *os << c.name; }

class RefusedAutoFileName : public TreeFiles, public ::testing::WithParamInterface<KeptCopyCase> {};

TEST_P(RefusedAutoFileName, IsTheFirstFreeNameAndNoOlderCopyIsLost) {
  const KeptCopyCase& c = GetParam();
  if (c.older) c.older(dir);
  QHash<QString, QByteArray> before;
  for (const QFileInfo& info : QDir(dir.path()).entryInfoList(QDir::Files | QDir::System))
    before.insert(info.fileName(), dir.read(info.fileName()));
  dir.write("auto.vtr", "the second damage");
  auto form = Start("[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(messages.messages, QStringList{KeptMessage(kTreeFileWrongFormat, dir.path(c.kept))});
  EXPECT_EQ(dir.read(c.kept), "the second damage");
  // The user's new templates are saved at exit; every older copy stays as it was.
  FillTemplates(form.get());
  const QStringList templates = Templates(form.get());
  form->close();
  for (auto older = before.cbegin(); older != before.cend(); ++older)
    EXPECT_EQ(dir.read(older.key()), older.value()) << older.key().toStdString();
  auto again = Start();
  ASSERT_TRUE(again);
  EXPECT_EQ(Templates(again.get()), templates);
}

INSTANTIATE_TEST_SUITE_P(
    TreeFiles, RefusedAutoFileName,
    ::testing::Values(
        KeptCopyCase{"NoOlderCopy", nullptr, "auto.vtr.bad"},
        KeptCopyCase{"OneOlderCopy", [](const TempDir& d) { d.write("auto.vtr.bad", "the first damage"); },
                     "auto.vtr.1.bad"},
        KeptCopyCase{"TwoOlderCopies",
                     [](const TempDir& d) {
                       d.write("auto.vtr.bad", "the first damage");
                       d.write("auto.vtr.1.bad", "the second damage before");
                     },
                     "auto.vtr.2.bad"},
        // A folder and a link to nothing hold their names too.
        KeptCopyCase{"AFolderUnderTheFirstName", [](const TempDir& d) { d.write("auto.vtr.bad/older", "x"); },
                     "auto.vtr.1.bad"},
        KeptCopyCase{"ALinkToNothingUnderTheFirstName",
                     [](const TempDir& d) { QFile::link(d.path("gone"), d.path("auto.vtr.bad")); }, "auto.vtr.1.bad"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program templates are rebuilt at every start: a template tree that holds only them after a
// refused load is not saved in place of the file either.
TEST_F(TreeFiles, ATreeOfOnlyTheProgramTemplatesIsNotSavedAfterARefusedLoad) {
  dir.write("auto.vtr", "not a tree file at all");
  dir.write("progfiles/TelvarCenter.ini", "[SATRTUP]\r\nLOAD_PROG=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error);
  ASSERT_TRUE(form) << error.toStdString();
  ASSERT_EQ(form->VorlageModel()->rowCount(), 1);
  ASSERT_EQ(form->VorlageModel()->Root()->Children[0]->Record.Kind, nkProgramTemplateRoot);
  form->close();
  EXPECT_FALSE(dir.exists("auto.vtr"));
  EXPECT_EQ(dir.read("auto.vtr.bad"), "not a tree file at all");
}

// A refused file that cannot be renamed (every name for a copy is taken) is the only copy: it stays
// where it is, the message says so, and the exit never writes over it.
TEST_F(TreeFiles, ARefusedAutomaticFileThatCannotBeRenamedIsNeverSavedOver) {
  dir.write("auto.vtr", "not a tree file at all");
  dir.write("auto.vtr.bad", "copy 0");
  for (int n = 1; n < kMaxKeptTreeFileCopies; ++n) dir.write(QStringLiteral("auto.vtr.%1.bad").arg(n), "copy");
  auto form = Start("[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(messages.messages, QStringList{QString::fromLatin1(kTreeFileWrongFormat) + "\n\nDie Datei " +
                                           dir.path("auto.vtr") +
                                           " konnte nicht umbenannt werden; sie bleibt, wie sie ist, und wird beim "
                                           "Beenden nicht überschrieben."});
  FillTemplates(form.get());
  form->close();
  EXPECT_EQ(dir.read("auto.vtr"), "not a tree file at all");
  EXPECT_EQ(dir.read("auto.vtr.bad"), "copy 0");
  EXPECT_FALSE(dir.exists(QStringLiteral("auto.vtr.%1.bad").arg(kMaxKeptTreeFileCopies)));
}

// The writer can store a tree of any size; the reader has no size limit of its own that would
// refuse the file at the next start (and let the exit overwrite it).
TEST_F(TreeFiles, AModuleTreeFileAboveSixtyFourMebibytesLoadsAtStart) {
  constexpr int kModules = 2 * 1024 + 16;  // of kMaxNodeData bytes each: just above 64 MiB
  TTreeNode root;
  for (int i = 0; i < kModules; ++i) {
    auto n = std::make_unique<TTreeNode>();
    n->Parent = &root;
    n->Record.Kind = nkModule;
    n->Record.Caption = "Tableau";
    n->Record.ProgramId = "KOP90105";
    n->Record.NeuronIdOrPath = QByteArray::fromHex("000102030405");
    n->Record.Data = QByteArray(kMaxNodeData, '\0');
    root.Children.push_back(std::move(n));
  }
  QByteArray bytes = EncodeTreeFile(root);
  root.Children.clear();
  ASSERT_GT(bytes.size(), 64 * 1024 * 1024);
  ASSERT_TRUE(WriteSparse(dir.path("auto.tr"), bytes));
  bytes.clear();
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\nLOAD_AUTO_ATREE=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=0\r\nSAVE_AUTO_ATREE=0\r\n");
  ASSERT_TRUE(form);
  EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('|').toStdString();
  ASSERT_EQ(form->ModuleModel()->rowCount(), kModules);
  EXPECT_EQ(form->ModuleModel()->Root()->Children.back()->Record.Data.size(), kMaxNodeData);
  EXPECT_FALSE(dir.exists("auto.tr.bad"));
}

// ---- A node count that disagrees with the nodes of the file ----

namespace {
// A template file of three groups of two data templates each, as the program writes it.
QByteArray ThreeGroups() {
  TTreeNode root;
  for (int g = 1; g <= 3; ++g) {
    auto group = std::make_unique<TTreeNode>();
    group->Parent = &root;
    group->Record.Kind = nkDataTemplateGroup;
    group->Record.Caption = QStringLiteral("Gruppe %1").arg(g);
    group->Record.ProgramId = "KOP301";
    for (int t = 1; t <= 2; ++t) {
      auto templ = std::make_unique<TTreeNode>();
      templ->Parent = group.get();
      templ->Record.Kind = nkDataTemplate;
      templ->Record.Caption = QStringLiteral("Vorlage %1.%2").arg(g).arg(t);
      templ->Record.ProgramId = "KOP301";
      templ->Record.Data = QByteArray::fromHex("00FF1020");
      group->Children.push_back(std::move(templ));
    }
    root.Children.push_back(std::move(group));
  }
  return EncodeTreeFile(root);
}

// The file with another node count in its bytes 12 to 15.
QByteArray WithNodeCount(QByteArray bytes, quint32 count) {
  qToLittleEndian(count, bytes.data() + 12);
  return bytes;
}

struct NodeCountCase {
  const char* name;
  QByteArray bytes;
  const char* refusal;  // null: an empty tree is loaded
};
void PrintTo(const NodeCountCase& c, std::ostream* os) { *os << c.name; }

std::vector<NodeCountCase> NodeCountCases() {
  const QByteArray three = ThreeGroups();
  const qsizetype group = (three.size() - 16) / 3;  // the three group chunks are of one size
  return {
      {"CountOne", WithNodeCount(three, 1), kTreeFileOverrun},
      {"CountZero", WithNodeCount(three, 0), kTreeFileOverrun},
      {"EndsAtANodeBeforeTheCountedNodes", three.left(16 + 2 * group), kTreeFileTooShort},
      {"BytesAfterTheLastCountedNode", three + "\r\n", kTreeFileOverrun},
      {"EmptyTreeOfSixteenBytes", WithNodeCount(three.left(16), 0), nullptr},
  };
}

class NodeCount : public TreeFiles, public ::testing::WithParamInterface<NodeCountCase> {};
}  // namespace

// "Lade Vorlagen aus Datei" shows why and leaves the tree and the file as they were; the empty file
// empties the tree.
TEST_P(NodeCount, MenuLoadRefusesTheFileAndChangesNothing) {
  const NodeCountCase& c = GetParam();
  dir.write("vorlagen.vtr", c.bytes);
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n");
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  const QStringList before = Templates(form.get());
  WithFileDialog("vorlagen.vtr", [&] { ClickFileMenu(form.get(), "ALoadVorlagen"); });
  if (c.refusal) {
    EXPECT_EQ(messages.errors, QStringList{c.refusal});
    EXPECT_EQ(Templates(form.get()), before);
  } else {
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(form->VorlageModel()->rowCount(), 0);
  }
  EXPECT_EQ(messages.messages, QStringList());
  EXPECT_EQ(dir.read("vorlagen.vtr"), c.bytes);
}

// At start the refused automatic file is kept whole under its rescued name, and the exit saves
// nothing over it; the empty file loads as an empty tree and is saved again at exit.
TEST_P(NodeCount, AutomaticFileIsKeptAndNeverSavedOver) {
  const NodeCountCase& c = GetParam();
  dir.write("auto.vtr", c.bytes);
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->VorlageModel()->rowCount(), 0);
  if (c.refusal) {
    EXPECT_EQ(messages.messages, QStringList{KeptMessage(c.refusal, dir.path("auto.vtr.bad"))});
    EXPECT_EQ(dir.read("auto.vtr.bad"), c.bytes);
    EXPECT_FALSE(dir.exists("auto.vtr"));
  } else {
    EXPECT_EQ(messages.messages, QStringList());
    EXPECT_FALSE(dir.exists("auto.vtr.bad"));
  }
  form->close();
  EXPECT_EQ(messages.messages.size(), c.refusal ? 1 : 0);
  if (c.refusal) {
    EXPECT_FALSE(dir.exists("auto.vtr"));
    EXPECT_EQ(dir.read("auto.vtr.bad"), c.bytes);
  } else {
    EXPECT_EQ(dir.read("auto.vtr"), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(TreeFiles, NodeCount, ::testing::ValuesIn(NodeCountCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Files that cannot be read ----

namespace {
// The system's reason for a failure, as the messages give it.
QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
}  // namespace

// A tree file that cannot be read says so and why; the tree stays. A broken disk is a link to this
// process's own memory file, whose first bytes no read can have.
TEST_F(TreeFiles, AFileThatCannotBeReadSaysSoAndTheSystemsReason) {
  ASSERT_TRUE(QFile::link("/proc/self/mem", dir.path("kaputt.vtr")));
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n");
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  const QStringList before = Templates(form.get());
  WithFileDialog("kaputt.vtr", [&] { ClickFileMenu(form.get(), "ALoadVorlagen"); });
  EXPECT_EQ(messages.errors, QStringList{"Cannot open file \"" + dir.path("kaputt.vtr") + "\". " + SystemReason(EIO)});
  EXPECT_EQ(Templates(form.get()), before);
}

TEST_F(TreeFiles, ExitWithoutSaveFlagsLeavesTheFilesAlone) {
  dir.write("auto.vtr", "old");
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n[FINISH]\r\nSAVE_AUTO_VTREE=0\r\nSAVE_AUTO_ATREE=0\r\n");
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  FillModules(form.get());
  form->close();
  EXPECT_EQ(dir.read("auto.vtr"), "old");
  EXPECT_FALSE(dir.exists("auto.tr"));
}

TEST_F(TreeFiles, AnUnwritableAutomaticFileIsShownAndTheOtherStillSaved) {
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n[FINISH]\r\nSAVE_AUTO_ATREE=1\r\n");
  ASSERT_TRUE(form);
  FillModules(form.get());
  QDir(dir.path()).mkdir("auto.vtr");  // a folder where the file would go
  QSignalSpy closed(form.get(), &TMainForm::Closed);
  form->close();
  ASSERT_EQ(messages.messages.size(), 1);
  EXPECT_TRUE(messages.messages[0].startsWith("Cannot create file \"" + dir.path("auto.vtr") + "\"."))
      << messages.messages[0].toStdString();
  EXPECT_TRUE(dir.exists("auto.tr"));
  EXPECT_EQ(closed.count(), 1);
}

// An automatic file is written through a link to a regular file; a link to anything else is
// refused with a message that names the file, and stays as it was.
TEST_F(TreeFiles, ExitWritesThroughALinkToAFileAndRefusesALinkToAFifo) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("pipe", dir.path("auto.vtr")));
  dir.write("data/module.tr", "");
  ASSERT_TRUE(QFile::link("data/module.tr", dir.path("auto.tr")));
  auto form = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\nSAVE_AUTO_ATREE=1\r\n");
  ASSERT_TRUE(form);
  FillTemplates(form.get());
  FillModules(form.get());
  const QStringList modules = Modules(form.get());
  form->close();
  ASSERT_EQ(messages.messages.size(), 1);
  EXPECT_TRUE(messages.messages[0].startsWith("Cannot create file \"" + dir.path("auto.vtr") + "\"."))
      << messages.messages[0].toStdString();
  EXPECT_EQ(QFileInfo(dir.path("auto.vtr")).symLinkTarget(), dir.path("pipe"));
  EXPECT_FALSE(QFileInfo(dir.path("pipe")).isFile());
  EXPECT_EQ(QFileInfo(dir.path("auto.tr")).symLinkTarget(), dir.path("data/module.tr"));

  auto again = Start("[STARTUP]\r\nLOAD_AUTO_VTREE=0\r\nLOAD_AUTO_ATREE=1\r\n");
  ASSERT_TRUE(again);
  EXPECT_EQ(Modules(again.get()), modules);
}

TEST_F(TreeFiles, ARestartGivesBackBothTrees) {
  const QByteArray settings =
      "[STARTUP]\r\nLOAD_AUTO_VTREE=1\r\nLOAD_AUTO_ATREE=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\nSAVE_AUTO_ATREE=1\r\n";
  QStringList templates, modules;
  {
    auto first = Start(settings);
    ASSERT_TRUE(first);
    FillTemplates(first.get());
    FillModules(first.get());
    // The group is expanded too; the second module is focused.
    ASSERT_NO_FATAL_FAILURE(Expand(first.get(), first->VorlageModel(), first->VorlageModel()->Root()->Children[1].get()));
    Ui(first.get()).ClickNode(Ui(first.get()).ModuleTree(), first->ModuleModel()->Root()->Children[1].get());
    ASSERT_EQ(Ui(first.get()).FocusedNode(Ui(first.get()).ModuleTree()), first->ModuleModel()->Root()->Children[1].get());
    templates = Templates(first.get());
    modules = Modules(first.get());
    first->close();
  }
  auto second = Start(settings);
  ASSERT_TRUE(second);
  EXPECT_EQ(Templates(second.get()), templates);
  EXPECT_EQ(Modules(second.get()), modules);
  // The hardware class is not stored.
  for (const TModuleTreeModel* model : {second->VorlageModel(), second->ModuleModel()})
    model->FindFirst([](const TTreeNode& n) {
      EXPECT_EQ(n.Record.HwClass, 0);
      return false;
    });
  // Nothing is selected or focused after a start.
  EXPECT_FALSE(Ui(second.get()).ModuleTree()->currentIndex().isValid());
  EXPECT_TRUE(Ui(second.get()).ModuleTree()->selectionModel()->selectedRows().isEmpty());
  EXPECT_TRUE(messages.messages.isEmpty());
}

// ---- One program folder, two programs ----

namespace {
QString FolderInUseMessage(const QString& folder) {
  return "Der Programmordner " + folder +
         " wird bereits von einem anderen laufenden Telvar - Center benutzt.\n\n"
         "Dieses Programm speichert beim Beenden weder auto.vtr noch auto.tr, damit die Arbeit des anderen nicht "
         "verloren geht.";
}

constexpr const char* kSaveBoth =
    "[STARTUP]\r\nLOAD_AUTO_ATREE=1\r\n[FINISH]\r\nSAVE_AUTO_VTREE=1\r\nSAVE_AUTO_ATREE=1\r\n";
}  // namespace

// Two programs started on one folder: the second says so at start, and when it is closed last it
// does not replace what the first saved (the data template made in the first is still there).
TEST_F(TreeFiles, ASecondProgramOnTheFolderLeavesTheAutomaticFilesToTheFirst) {
  {
    auto earlier = Start(kSaveBoth);
    ASSERT_TRUE(earlier);
    Add(earlier->VorlageModel(), nullptr, nkDataTemplateGroup, "Alt Daten-Vorlagen", "KOP501");
    earlier->close();
  }
  auto first = Start(kSaveBoth);
  ASSERT_TRUE(first);
  EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('|').toStdString();
  auto second = Start(kSaveBoth);
  ASSERT_TRUE(second);
  EXPECT_EQ(messages.messages, QStringList{FolderInUseMessage(dir.path() + '/')});
  // Both show the trees of the last exit.
  EXPECT_EQ(Templates(second.get()), Templates(first.get()));

  FillTemplates(first.get());
  FillModules(first.get());
  const QStringList templates = Templates(first.get());
  const QStringList modules = Modules(first.get());
  first->close();
  second->close();
  EXPECT_EQ(messages.messages.size(), 1);

  auto again = Start(kSaveBoth);
  ASSERT_TRUE(again);
  EXPECT_EQ(Templates(again.get()), templates);
  EXPECT_EQ(Modules(again.get()), modules);
  EXPECT_EQ(messages.messages.size(), 1);
}

// A program in another process holds the folder while it runs; once it is killed, the lock it held
// is gone with it and the next start has the folder.
TEST_F(TreeFiles, AProgramInAnotherProcessHoldsTheFolderUntilItIsKilled) {
  dir.write("progfiles/TelvarCenter.ini", QByteArray("[SATRTUP]\r\nLOAD_PROG=0\r\n") + kSaveBoth);
  QProcess other;
  other.start(QStringLiteral(FOLDER_LOCK_HOLDER), {dir.path() + '/'});
  ASSERT_TRUE(other.waitForReadyRead(30000)) << other.errorString().toStdString();
  ASSERT_EQ(other.readLine(), "held\n");

  auto second = Start(kSaveBoth);
  ASSERT_TRUE(second);
  EXPECT_EQ(messages.messages, QStringList{FolderInUseMessage(dir.path() + '/')});
  FillTemplates(second.get());
  second->close();
  EXPECT_FALSE(dir.exists("auto.vtr"));
  EXPECT_FALSE(dir.exists("auto.tr"));
  second.reset();

  other.kill();
  ASSERT_TRUE(other.waitForFinished(30000));
  messages.messages.clear();
  auto next = Start(kSaveBoth);
  ASSERT_TRUE(next);
  EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('|').toStdString();
  FillTemplates(next.get());
  const QStringList templates = Templates(next.get());
  next->close();
  auto again = Start(kSaveBoth);
  ASSERT_TRUE(again);
  EXPECT_EQ(Templates(again.get()), templates);
}

// ---- A program folder that no lock guards ----

namespace {
QString CannotGuardMessage(const TempDir& dir, const char* reason) {
  return "Der Programmordner " + dir.path() + "/ kann nicht gegen ein zweites laufendes Telvar - Center gesichert "
         "werden, denn die Sperrdatei " + dir.path(".TelvarCenter.lock") + " " + QString::fromUtf8(reason) +
         ".\n\nDieses Programm ersetzt beim Beenden auto.vtr und auto.tr nicht, wenn sie seit dem Laden geändert "
         "wurden; es speichert seinen Baum dann unter einem freien Namen daneben.";
}

QString KeptChangedMessage(const QString& file, const QString& saved) {
  return "Die Datei " + file + " wurde geändert, seit dieses Programm sie geladen hat, und bleibt, wie sie ist.\n\n"
         "Der Baum dieses Programms wurde unter " + saved + " gespeichert.";
}

// While it lives, this user may not write the lock file of the folder, as a file of another user
// that only its owner may write. A user other than root meets the file's mode: it loses its write
// permission. Root writes through any mode; for root the file is made immutable instead, which
// refuses its opening for writing to every user (EPERM), as the mode refuses it to the others.
// The file is writable again afterwards.
class TLockFileOfAnotherUser {
 public:
  explicit TLockFileOfAnotherUser(const TempDir& dir) : name_(QFile::encodeName(dir.path(".TelvarCenter.lock"))) {
    if (::geteuid() != 0) {
      made_ = ::chmod(name_.constData(), 0444) == 0;
      return;
    }
    made_ = SetImmutable(true);
  }
  ~TLockFileOfAnotherUser() {
    if (!made_) return;
    if (::geteuid() != 0)
      ::chmod(name_.constData(), 0644);
    else
      SetImmutable(false);
  }
  TLockFileOfAnotherUser(const TLockFileOfAnotherUser&) = delete;
  TLockFileOfAnotherUser& operator=(const TLockFileOfAnotherUser&) = delete;
  // False where the file cannot be made so (a file system without the immutable flag, for root).
  bool Made() const { return made_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  QByteArray name_;
  bool made_ = false;
};

// One data template in a group of its own, so that each program's templates are told apart.
void AddDataTemplate(TModuleTreeModel* model, const QString& caption) {
  TModuleNodeData groupRecord;
  groupRecord.Kind = nkDataTemplateGroup;
  groupRecord.Caption = "Tableau Daten-Vorlagen";
  TTreeNode* group = model->AddChild(nullptr);
  model->SetRecord(group, groupRecord);
  TModuleNodeData record;
  record.Kind = nkDataTemplate;
  record.Caption = caption;
  record.ProgramId = "KOP301";
  record.Data = caption.toLatin1();
  model->SetRecord(model->AddChild(group), record);
}

// The bytes a tree was saved with at exit (the exit stores the view's layout in its nodes first).
QByteArray SavedBytes(const TModuleTreeModel* model) { return EncodeTreeFile(*model->Root()); }

struct UnguardedCase {
  const char* name;
  std::function<void(const TempDir&)> lockFile;  // what lies under the lock file's name
  bool anotherUser;                              // the lock file is root's and both programs another user's
  const char* reason;
};
void PrintTo(const UnguardedCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class UnguardedFolder : public TreeFiles, public ::testing::WithParamInterface<UnguardedCase> {
 protected:
  // Starts a program as the user does; with anotherUser while the lock file is one it may not write.
  std::unique_ptr<TMainForm> StartUnguarded(bool anotherUser) {
    if (!anotherUser) return Start(kSaveBoth);
    const TLockFileOfAnotherUser lockFile(dir);
    if (!lockFile.Made()) {
      cannotMakeUnwritable = true;
      return nullptr;
    }
    return Start(kSaveBoth);
  }
  bool cannotMakeUnwritable = false;
};

// Two programs on a folder whose lock file none of them can lock: each says so at start, naming
// the lock file and why. The first to close saves the automatic files; the second finds them
// changed since it loaded them, keeps them and saves its trees beside them. Nothing of either is
// lost, and the lock file stays as it was.
TEST_P(UnguardedFolder, BothProgramsSayItAndNeitherLosesItsTrees) {
  const UnguardedCase& c = GetParam();
  c.lockFile(dir);
  const QFileInfo lockBefore(dir.path(".TelvarCenter.lock"));
  auto first = StartUnguarded(c.anotherUser);
  if (cannotMakeUnwritable) GTEST_SKIP() << "the lock file cannot be made unwritable here";
  ASSERT_TRUE(first);
  auto second = StartUnguarded(c.anotherUser);
  ASSERT_TRUE(second);
  EXPECT_EQ(messages.messages, QStringList({CannotGuardMessage(dir, c.reason), CannotGuardMessage(dir, c.reason)}));

  AddDataTemplate(first->VorlageModel(), "vom ersten");
  FillModules(first.get());
  AddDataTemplate(second->VorlageModel(), "vom zweiten");
  first->close();
  second->close();
  EXPECT_EQ(messages.messages.mid(2),
            QStringList({KeptChangedMessage(dir.path("auto.vtr"), dir.path("auto.1.vtr")),
                         KeptChangedMessage(dir.path("auto.tr"), dir.path("auto.1.tr"))}));
  EXPECT_EQ(dir.read("auto.vtr"), SavedBytes(first->VorlageModel()));
  EXPECT_EQ(dir.read("auto.tr"), SavedBytes(first->ModuleModel()));
  EXPECT_EQ(dir.read("auto.1.vtr"), SavedBytes(second->VorlageModel()));
  EXPECT_EQ(dir.read("auto.1.tr"), SavedBytes(second->ModuleModel()));
  EXPECT_NE(SavedBytes(first->VorlageModel()), SavedBytes(second->VorlageModel()));
  EXPECT_NE(SavedBytes(first->ModuleModel()), SavedBytes(second->ModuleModel()));
  // The lock file is what it was: nothing was made in its place or written through it.
  const QFileInfo lockAfter(dir.path(".TelvarCenter.lock"));
  EXPECT_EQ(lockAfter.isSymLink(), lockBefore.isSymLink());
  EXPECT_EQ(lockAfter.symLinkTarget(), lockBefore.symLinkTarget());
  EXPECT_EQ(lockAfter.isDir(), lockBefore.isDir());
  EXPECT_EQ(lockAfter.size(), lockBefore.size());
  if (dir.exists("other/file")) {
    EXPECT_EQ(dir.read("other/file"), "not a lock");
  }
}

INSTANTIATE_TEST_SUITE_P(
    TreeFiles, UnguardedFolder,
    ::testing::Values(
        UnguardedCase{"AFolder", [](const TempDir& d) { QDir(d.path()).mkdir(".TelvarCenter.lock"); }, false,
                      "ist ein Ordner"},
        UnguardedCase{"AFifo",
                      [](const TempDir& d) {
                        ASSERT_EQ(::mkfifo(QFile::encodeName(d.path(".TelvarCenter.lock")).constData(), 0666), 0);
                      },
                      false, "ist keine gewöhnliche Datei"},
        UnguardedCase{"ALinkToDevNull",
                      [](const TempDir& d) { ASSERT_TRUE(QFile::link("/dev/null", d.path(".TelvarCenter.lock"))); },
                      false, "ist ein symbolischer Verweis"},
        UnguardedCase{"ALinkToAnotherFile",
                      [](const TempDir& d) {
                        d.write("other/file", "not a lock");
                        ASSERT_TRUE(QFile::link("other/file", d.path(".TelvarCenter.lock")));
                      },
                      false, "ist ein symbolischer Verweis"},
        UnguardedCase{"AFileOfAnotherUser", [](const TempDir& d) { d.write(".TelvarCenter.lock", ""); }, true,
                      "darf von diesem Benutzer nicht geschrieben werden"}),
    [](const auto& info) { return std::string(info.param.name); });

// A lock file this user may not write still shows that another program holds the folder: the
// program says so at start and leaves the automatic files to the holder.
TEST_F(UnguardedFolder, ALockFileThisUserMayNotWriteStillShowsTheHolder) {
  dir.write("progfiles/TelvarCenter.ini", QByteArray("[SATRTUP]\r\nLOAD_PROG=0\r\n") + kSaveBoth);
  QProcess other;
  other.start(QStringLiteral(FOLDER_LOCK_HOLDER), {dir.path() + '/'});
  ASSERT_TRUE(other.waitForReadyRead(30000)) << other.errorString().toStdString();
  ASSERT_EQ(other.readLine(), "held\n");

  auto second = StartUnguarded(true);
  if (cannotMakeUnwritable) GTEST_SKIP() << "the lock file cannot be made unwritable here";
  ASSERT_TRUE(second);
  EXPECT_EQ(messages.messages, QStringList{FolderInUseMessage(dir.path() + '/')});
  FillTemplates(second.get());
  second->close();
  EXPECT_FALSE(dir.exists("auto.vtr"));
  EXPECT_FALSE(dir.exists("auto.tr"));
  EXPECT_EQ(messages.messages.size(), 1);
  other.kill();
  other.waitForFinished(30000);
}

// A program that holds the folder and one of another user that cannot lock its lock file: the
// second to close keeps what the first saved and saves its own trees beside it.
TEST_F(UnguardedFolder, AProgramThatHoldsTheFolderKeepsWhatAnUnguardedOneSaved) {
  dir.write(".TelvarCenter.lock", "");
  auto unguarded = StartUnguarded(true);
  if (cannotMakeUnwritable) GTEST_SKIP() << "the lock file cannot be made unwritable here";
  ASSERT_TRUE(unguarded);
  auto holder = Start(kSaveBoth);
  ASSERT_TRUE(holder);
  EXPECT_EQ(messages.messages,
            QStringList{CannotGuardMessage(dir, "darf von diesem Benutzer nicht geschrieben werden")});
  AddDataTemplate(unguarded->VorlageModel(), "vom ersten");
  AddDataTemplate(holder->VorlageModel(), "vom zweiten");
  unguarded->close();
  holder->close();
  EXPECT_EQ(messages.messages.mid(1),
            QStringList({KeptChangedMessage(dir.path("auto.vtr"), dir.path("auto.1.vtr")),
                         KeptChangedMessage(dir.path("auto.tr"), dir.path("auto.1.tr"))}));
  EXPECT_EQ(dir.read("auto.vtr"), SavedBytes(unguarded->VorlageModel()));
  EXPECT_EQ(dir.read("auto.1.vtr"), SavedBytes(holder->VorlageModel()));
}

namespace {
// A template file of one data template, as another program saves it.
QByteArray TemplateFile(const char* caption) {
  TTreeNode root;
  auto n = std::make_unique<TTreeNode>();
  n->Parent = &root;
  n->Record.Kind = nkDataTemplate;
  n->Record.Caption = caption;
  n->Record.ProgramId = "KOP301";
  n->Record.Data = "\x01\x02";
  root.Children.push_back(std::move(n));
  return EncodeTreeFile(root);
}

struct ChangeCase {
  const char* name;
  const char* atStart;                               // auto.vtr at start; none when null
  std::function<void(const TempDir&)> whileRunning;  // what is done to it while the program runs
  bool kept;                                         // the file stays and the tree goes beside it
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class ChangedAutomaticFile : public TreeFiles, public ::testing::WithParamInterface<ChangeCase> {};

// In a folder that no lock guards, what happens to auto.vtr between the start and the exit decides
// whether the exit may replace it.
TEST_P(ChangedAutomaticFile, IsKeptAtExitAndTheTreeSavedBeside) {
  const ChangeCase& c = GetParam();
  QDir(dir.path()).mkdir(".TelvarCenter.lock");
  if (c.atStart) dir.write("auto.vtr", TemplateFile(c.atStart));
  auto form = Start("[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  EXPECT_EQ(messages.messages, QStringList{CannotGuardMessage(dir, "ist ein Ordner")});
  c.whileRunning(dir);
  const QByteArray onDisk = dir.exists("auto.vtr") ? dir.read("auto.vtr") : QByteArray();
  AddDataTemplate(form->VorlageModel(), "von diesem");
  form->close();
  if (c.kept) {
    EXPECT_EQ(messages.messages.mid(1),
              QStringList{KeptChangedMessage(dir.path("auto.vtr"), dir.path("auto.1.vtr"))});
    EXPECT_EQ(dir.read("auto.vtr"), onDisk);
    EXPECT_EQ(dir.read("auto.1.vtr"), SavedBytes(form->VorlageModel()));
  } else {
    EXPECT_EQ(messages.messages.size(), 1) << messages.messages.join('|').toStdString();
    EXPECT_EQ(dir.read("auto.vtr"), SavedBytes(form->VorlageModel()));
    EXPECT_FALSE(dir.exists("auto.1.vtr"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    TreeFiles, ChangedAutomaticFile,
    ::testing::Values(
        // Other bytes of the same size with the old file's times, as a copy that keeps times leaves them.
        ChangeCase{"SameSizeAndTimeOtherBytes", "Alpha",
                   [](const TempDir& d) {
                     struct stat before {};
                     ASSERT_EQ(::stat(QFile::encodeName(d.path("auto.vtr")).constData(), &before), 0);
                     d.write("auto.vtr", TemplateFile("Bravo"));
                     const struct timespec times[2] = {before.st_atim, before.st_mtim};
                     ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(d.path("auto.vtr")).constData(), times, 0), 0);
                   },
                   true},
        ChangeCase{"MadeWhereNoneWas", nullptr, [](const TempDir& d) { d.write("auto.vtr", TemplateFile("Bravo")); },
                   true},
        // A file that is gone holds nothing to keep.
        ChangeCase{"RemovedSinceTheStart", "Alpha",
                   [](const TempDir& d) { ASSERT_TRUE(QFile::remove(d.path("auto.vtr"))); }, false},
        ChangeCase{"Untouched", "Alpha", [](const TempDir&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A save of the program's own from the menu to its automatic file is no change of another
// program's: the exit replaces it as usual.
TEST_F(TreeFiles, TheProgramsOwnMenuSaveToTheAutomaticFileIsReplacedAtExit) {
  QDir(dir.path()).mkdir(".TelvarCenter.lock");
  auto form = Start("[FINISH]\r\nSAVE_AUTO_VTREE=1\r\n");
  ASSERT_TRUE(form);
  AddDataTemplate(form->VorlageModel(), "von diesem");
  WithFileDialog("auto.vtr", [&] { ClickFileMenu(form.get(), "ASaveVorlagen"); });
  ASSERT_TRUE(dir.exists("auto.vtr"));
  AddDataTemplate(form->VorlageModel(), "danach");
  form->close();
  EXPECT_EQ(messages.messages.size(), 1) << messages.messages.join('|').toStdString();
  EXPECT_EQ(dir.read("auto.vtr"), SavedBytes(form->VorlageModel()));
  EXPECT_FALSE(dir.exists("auto.1.vtr"));
}
