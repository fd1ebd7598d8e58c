// The main window's editors: the hosted editor control (choice of the editor page, the data it
// reports) and the main window's own pages (pages/), which show the TAV10, TAV13, NEF00, MOZ00,
// KOW01 and PYR30 modules. The contents of the own pages are built the first time a page is needed,
// not with the window.
#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeView>

#include "AF_TRXEdit_TLB.h"
#include "catalogue/ProgramId.h"
#include "win/HexConversions.h"
#include "MainForm.h"
#include "trees/ModuleTree.h"
#include "pages/KowPanel.h"
#include "pages/NefPage.h"
#include "pages/PyrPanel.h"
#include "pages/TavPage.h"

namespace {
// A panel in a type's colour (COLORREF 0x00BBGGRR).
void SetPanelColor(QWidget* panel, int color) {
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  panel->setPalette(pal);
  panel->setAutoFillBackground(true);
}

bool EditableKind(const TModuleNodeData& r) { return r.Kind == nkModule || r.Kind == nkDataTemplate; }

// Resets a flag when the scope ends, also when a call of the control throws.
class TLoading {
 public:
  explicit TLoading(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~TLoading() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};
}  // namespace

void TMainForm::SetupEditors() {
  // "Keine Editoren verwenden".
  miNoEditors = findChild<QAction*>(QStringLiteral("miNoEditors"));
  miNoEditors->setEnabled(true);
  miNoEditors->setChecked(false);
  connect(miNoEditors, &QAction::triggered, this, &TMainForm::miNoEditorsClick);
  // The pages tsTAV, tsPYR, tsNEF and tsKOW stay empty until they are first needed.
  OwnPages = {new TTavPage(tsTAV), new TPyrPage(tsPYR, ProgramFolder + kSettingsFile), new TNefPage(tsNEF),
              new TKowPage(tsKOW)};
  for (TOwnPage* page : OwnPages) connect(page, &TOwnPage::ApplyRequested, this, &TMainForm::ApplyActivePanel);
}

TOwnPage* TMainForm::OwnPageOf(const QString& typeCode) const {
  for (TOwnPage* page : OwnPages)
    if (page->Shows(typeCode)) return page;
  return nullptr;
}

void TMainForm::ConnectEditorControl() {
  TREdit->SetOnHexData([this](AF_TRXEdit_TLB::TActiveForm_TRXEdit* sender, const QString& hexStr) {
    TREditHexData(sender, hexStr);
  });
}

bool TMainForm::SetEditor(const QString& id) {
  // The control is asked once per page: the own pages, then its own.
  const QString typeCode = LeadingTypeCode(id);
  bool supported = false;
  for (std::size_t i = 0; i <= OwnPages.size(); ++i) supported = TREdit->Editor_Supported(typeCode) != VARIANT_FALSE;
  return ShowEditorPages(id, supported);
}

bool TMainForm::ShowEditorPages(const QString& id, bool supported) {
  const QString typeKey = id.left(kTypeKeyLength);
  const QString typeCode = LeadingTypeCode(id);
  bool result = false;
  // The own pages, then the control's page.
  for (std::size_t i = 0; i <= OwnPages.size(); ++i) {
    TOwnPage* const own = i < OwnPages.size() ? OwnPages[i] : nullptr;
    QWidget* const page = own ? own->Sheet() : tsEditorFrame;
    const bool shown = own ? own->Shows(typeCode) : supported;

    const int tab = pgcEditor->indexOf(page);
    if (!shown) {
      if (pgcEditor->isTabVisible(tab)) pgcEditor->setTabVisible(tab, false);
      continue;
    }
    result = true;
    // Every page is built before its tab is shown, while it is hidden, so its contents appear with
    // the page.
    if (own) {
      own->Ensure();
    } else {
      // A failed activation leaves the control without a current editor.
      EditorControlType.clear();
      TREdit->Editor_Activate(typeCode);
      EditorControlType = typeCode;
      pgcEditor->setTabText(tab, "Editor " + typeCode);
      TREdit->set_Color(static_cast<OLE_COLOR>(ModuleList ? ModuleList->GetTypeColor(typeKey) : 0));
    }
    if (!pgcEditor->isTabVisible(tab)) pgcEditor->setTabVisible(tab, true);
    if (own && !own->Caption(typeCode).isEmpty()) pgcEditor->setTabText(tab, own->Caption(typeCode));
    if (typeCode == "KOP50") TREdit->set_FloorTextVisible(VARIANT_TRUE);
  }
  return result;
}

void TMainForm::TREditHexData(AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString& HexStr) {
  if (IgnoreHexData) return;
  if (LoadingNode) {
    SetNodeDataFromHex(LoadingTree, LoadingNode, HexStr);
    return;
  }
  if (!ActiveTree) return;
  TTreeNode* node = FocusedNode(ActiveTree);
  if (!node) return;
  SetNodeDataFromHex(ActiveTree, node, HexStr);
}

void TMainForm::SetNodeDataFromHex(QTreeView* tree, TTreeNode* node, const QString& hexStr) {
  if (!node || !EditableKind(node->Record)) return;
  const auto bytes = HexStringToByteString(hexStr);
  if (!bytes) return;  // the control reports hex digits only
  StoreNodeData(tree, node, *bytes);
}

// The model refuses what an editor reports or applies while the node holds only part of a read.
void TMainForm::StoreNodeData(QTreeView* tree, TTreeNode* node, const QByteArray& bytes) {
  if (TModuleTreeModel* model = ModelOf(tree)) model->StoreEditedData(node, bytes);
}

void TMainForm::miNoEditorsClick() {
  if (miNoEditors->isChecked()) {
    SetEditor(QString());
  } else if (ActiveTree) {
    InitPanel(ActiveTree, FocusedNode(ActiveTree));
  }
}

void TMainForm::InitPanel(QTreeView* tree, TTreeNode* node) {
  // 1. No editors wanted, or nothing to show.
  if (miNoEditors->isChecked() || !tree || !node) {
    SetEditor(QString());
    return;
  }
  // 2. The identifiers of the node's type.
  const TModuleNodeData& r = node->Record;
  const QString typeKey = TypeKeyOf(r.ProgramId);
  const QString typeCode = TypeCodeOf(r.ProgramId);
  // 3. Only modules and data templates have editable data.
  if (!EditableKind(r)) return;
  const int color = ModuleList ? ModuleList->GetTypeColor(typeKey) : 0;
  const bool hasData = r.DataLen() > 0;

  // 4, 5, 7 to 9. The main window's own page of the type. A node without data shows its page as if
  // its bytes were all 0, never the values of the node shown before. A page may repair the node's
  // data as it shows it (a node with only part of a read keeps what it holds).
  if (TOwnPage* own = OwnPageOf(typeCode)) {
    own->Ensure();
    QByteArray shown = r.Data;
    if (own->Fill(shown, typeCode)) StoreNodeData(tree, node, shown);
    SetPanelColor(own->Panel(), color);
  }

  // 6 and 10. The page of the type, also for a node without data. The control is asked once; a
  // type it serves has its editor activated once, before the control gets the node's data.
  const bool supported = TREdit->Editor_Supported(typeCode) != VARIANT_FALSE;
  ShowEditorPages(typeKey, supported);
  if (!supported) return;

  // A type the editor control serves: the control decodes the bytes and reports them back,
  // re-encoded, through OnHexData before the call returns (into a node that holds only part of a
  // read nothing is stored). It gets a copy, so the handler may replace the node's data while the
  // control still holds the pointer.
  if (hasData) {
    QByteArray bytes = r.Data;
    // What the control reports while it loads belongs to the node it loads, also when that node is
    // not the active tree's focused one.
    LoadingTree = tree;
    LoadingNode = node;
    const auto done = qScopeGuard([this] { LoadingTree = nullptr, LoadingNode = nullptr; });
    TREdit->Editor_InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
    // A control that normalised the bytes shows what it decoded from them, while the node now holds
    // its re-encoding, which a write sends: it is shown what the node holds. That load equals the
    // control's last report and reports nothing.
    if (node->Record.Data != bytes) {
      bytes = node->Record.Data;
      TREdit->Editor_InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
    }
  } else {
    // A node without data: the editor is cleared (no bytes, read as 0) so it never shows the node
    // before; what it reports for the empty load is not stored, the node stays empty.
    const TLoading ignore(IgnoreHexData);
    TREdit->Editor_InitializeDataBin(nullptr, 0);
  }
}

void TMainForm::ApplyPanel(QTreeView* tree, TTreeNode* node) {
  // 1. Only modules and data templates.
  if (!node || !EditableKind(node->Record)) return;
  const QString typeCode = LeadingTypeCode(node->Record.ProgramId);
  // 2. The present data; 3. replaced by the page's record for the types it shows. A page that
  // was never needed before is built here and gives the record of its controls as they start.
  const QByteArray present = node->Record.Data;
  QByteArray bytes = present;
  // The types of the editor control keep their data: the control keeps its nodes up to date itself.
  if (TOwnPage* own = OwnPageOf(typeCode); own && !miNoEditors->isChecked()) {
    own->Ensure();
    bytes = own->Apply(typeCode, present);
  }
  // 4. Into the node; the tree repaints it.
  StoreNodeData(tree, node, bytes);
}

void TMainForm::ApplyActivePanel() {
  if (!ActiveTree) return;
  if (TTreeNode* node = FocusedNode(ActiveTree)) ApplyPanel(ActiveTree, node);
}
