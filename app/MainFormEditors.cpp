// The main window's editors: the hosted editor control (choice of the editor page, the data it
// reports) and the main window's own pages for the TAV10, TAV13, NEF00 and MOZ00 modules. The
// contents of the own pages (also those of the KOW01 and PYR30 pages) are built the first time a
// page is needed, not with the window.
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeView>
#include <iterator>

#include "AF_TRXEdit_TLB.h"
#include "catalogue/ProgramId.h"
#include "widgets/CheckListBox.h"
#include "widgets/RadioGroup.h"
#include "win/HexConversions.h"
#include "pages/KowPanel.h"
#include "MainForm.h"
#include "trees/ModuleTree.h"
#include "pages/NefPanel.h"
#include "pages/PageControls.h"
#include "pages/PyrPanel.h"
#include "pages/TavPanel.h"

namespace {
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// A panel in a type's colour (COLORREF 0x00BBGGRR).
void SetPanelColor(QWidget* panel, int color) {
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  panel->setPalette(pal);
  panel->setAutoFillBackground(true);
}

int FirstChecked(const TCheckListBox* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Checked(i)) return i;
  return -1;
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
  // The pages tsTAV, tsNEF, tsKOW and tsPYR stay empty until they are first needed
  // (EnsureEditorPage).
}

const TMainForm::TOwnPage TMainForm::kOwnPages[4] = {
    {&TMainForm::tsTAV, {"TAV10", "TAV13"}, [](const TMainForm& f) { return f.pnl_TAV != nullptr; },
     &TMainForm::BuildTavPage, &TMainForm::FillTavPage, &TMainForm::ApplyTavPage},
    {&TMainForm::tsPYR, {"PYR30", nullptr}, [](const TMainForm& f) { return f.pnl_PYR != nullptr; },
     &TMainForm::BuildPyrPage, &TMainForm::FillPyrPage, &TMainForm::ApplyPyrPage},
    {&TMainForm::tsNEF, {"NEF00", "MOZ00"}, [](const TMainForm& f) { return f.pnl_NEF != nullptr; },
     &TMainForm::BuildNefPage, &TMainForm::FillNefPage, &TMainForm::ApplyNefPage},
    {&TMainForm::tsKOW, {"KOW01", nullptr}, [](const TMainForm& f) { return f.pnl_KOW != nullptr; },
     &TMainForm::BuildKowPage, &TMainForm::FillKowPage, &TMainForm::ApplyKowPage},
};

bool TMainForm::TOwnPage::Shows(const QString& typeCode) const {
  for (const char* code : TypeCodes)
    if (code && typeCode == QLatin1String(code)) return true;
  return false;
}

const TMainForm::TOwnPage* TMainForm::OwnPageOf(const QString& typeCode) {
  for (const TOwnPage& page : kOwnPages)
    if (page.Shows(typeCode)) return &page;
  return nullptr;
}

// Every caller builds a page before its tab is shown, while the page is hidden, so its contents
// appear with the page.
void TMainForm::EnsureEditorPage(QWidget* page) {
  for (const TOwnPage& own : kOwnPages)
    if (page == this->*own.Sheet && !own.Built(*this)) (this->*own.Build)();
}

void TMainForm::BuildTavPage() {
  // The type, the host letter and the signal base.
  auto* page = new QVBoxLayout(tsTAV);
  page->setContentsMargins(0, 0, 0, 0);
  pnl_TAV = Named(new QFrame(tsTAV), "pnl_TAV");
  page->addWidget(pnl_TAV);
  auto* row = new QHBoxLayout(pnl_TAV);
  rgTavTyp = Named(new TRadioGroup(tr(" TAV-Typ : "), pnl_TAV), "rgTavTyp");
  rgTavTyp->AddItem(tr("TAV Normal (E/A-Erweiterung)"));
  rgTavTyp->AddItem(tr("TAV ASV (Aufsetzvorrichtung)"));
  row->addWidget(rgTavTyp, 0, Qt::AlignTop);

  pnl_tavnormal = Named(new QWidget(pnl_TAV), "pnl_tavnormal");
  auto* grid = new QGridLayout(pnl_tavnormal);
  grid->addWidget(Named(new QLabel(tr("Host-QPX :"), pnl_tavnormal), "Label17"), 0, 0);
  Label18 = Named(new QLabel(tr("Signal Base Address:"), pnl_tavnormal), "Label18");
  grid->addWidget(Label18, 0, 1);
  clbHostQPX = Named(new TCheckListBox(pnl_tavnormal), "clbHostQPX");
  for (int letter = 0; letter < TTavPanel::kLetters; ++letter) clbHostQPX->AddItem(TTavPanel::LetterItem(letter));
  grid->addWidget(clbHostQPX, 1, 0);
  clbSignalBase = Named(new TCheckListBox(pnl_tavnormal), "clbSignalBase");
  for (int item = 0; item < TTavPanel::kTav10Bases; ++item) clbSignalBase->AddItem(TTavPanel::SignalBaseText(item));
  grid->addWidget(clbSignalBase, 1, 1);
  row->addWidget(pnl_tavnormal, 0, Qt::AlignTop);
  row->addStretch(1);

  for (TCheckListBox* list : {clbHostQPX, clbSignalBase})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { clbPin08ClickCheck(list); });
  connect(rgTavTyp, &TRadioGroup::click, this, &TMainForm::rgTavTypClick);
}

void TMainForm::BuildNefPage() {
  // The lift-control letter.
  auto* page = new QVBoxLayout(tsNEF);
  page->setContentsMargins(0, 0, 0, 0);
  pnl_NEF = Named(new QFrame(tsNEF), "pnl_NEF");
  page->addWidget(pnl_NEF);
  auto* column = new QVBoxLayout(pnl_NEF);
  column->addWidget(Named(new QLabel(tr("QPX :"), pnl_NEF), "Label19"));
  clbNEF_QPX = Named(new TCheckListBox(pnl_NEF), "clbNEF_QPX");
  for (int letter = 0; letter < TNefPanel::kLetters; ++letter) clbNEF_QPX->AddItem(TTavPanel::LetterItem(letter));
  column->addWidget(clbNEF_QPX);
  column->addStretch(1);

  connect(clbNEF_QPX, &TCheckListBox::clickCheck, this, [this](int) { clbPin08ClickCheck(clbNEF_QPX); });
}

// The KOW01 and PYR30 pages: their handlers apply every change at once.
void TMainForm::BuildKowPage() {
  pnl_KOW = new TKowPanel(tsKOW);
  connect(pnl_KOW, &TKowPanel::ApplyRequested, this, &TMainForm::ApplyActivePanel);
}

void TMainForm::BuildPyrPage() {
  pnl_PYR = new TPyrPanel(tsPYR, ProgramFolder + kSettingsFile);
  connect(pnl_PYR, &TPyrPanel::ApplyRequested, this, &TMainForm::ApplyActivePanel);
}

void TMainForm::ConnectEditorControl() {
  TREdit->SetOnHexData([this](AF_TRXEdit_TLB::TActiveForm_TRXEdit* sender, const QString& hexStr) {
    TREditHexData(sender, hexStr);
  });
}

bool TMainForm::SetEditor(const QString& id) {
  const QString typeKey = id.left(kTypeKeyLength);
  const QString typeCode = LeadingTypeCode(id);
  bool result = false;
  // The own pages, then the control's page.
  for (std::size_t i = 0; i <= std::size(kOwnPages); ++i) {
    QWidget* const page = i < std::size(kOwnPages) ? this->*kOwnPages[i].Sheet : tsEditorFrame;
    // The control is asked once per page.
    const bool supported = TREdit->Editor_Supported(typeCode) != VARIANT_FALSE;
    const bool shown = i < std::size(kOwnPages) ? kOwnPages[i].Shows(typeCode) : supported;

    const int tab = pgcEditor->indexOf(page);
    if (!shown) {
      if (pgcEditor->isTabVisible(tab)) pgcEditor->setTabVisible(tab, false);
      continue;
    }
    result = true;
    EnsureEditorPage(page);
    if (page == tsEditorFrame) {
      // A failed activation leaves the control without a current editor.
      EditorControlType.clear();
      TREdit->Editor_Activate(typeCode);
      EditorControlType = typeCode;
      pgcEditor->setTabText(tab, "Editor " + typeCode);
      TREdit->set_Color(static_cast<OLE_COLOR>(ModuleList ? ModuleList->GetTypeColor(typeKey) : 0));
    }
    if (!pgcEditor->isTabVisible(tab)) pgcEditor->setTabVisible(tab, true);
    if (typeCode == "MOZ00") pgcEditor->setTabText(pgcEditor->indexOf(tsNEF), "Editor (MOZ)");
    if (typeCode == "NEF00") pgcEditor->setTabText(pgcEditor->indexOf(tsNEF), "Editor (NEF)");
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

bool TMainForm::HoldsPartOfItsRecord(const TTreeNode* node) const {
  return node && EditableKind(node->Record) && node->Record.PartRead;
}

void TMainForm::SetNodeDataFromHex(QTreeView* tree, TTreeNode* node, const QString& hexStr) {
  if (!node || !EditableKind(node->Record) || HoldsPartOfItsRecord(node)) return;
  const auto bytes = HexStringToByteString(hexStr);
  if (!bytes) return;  // the control reports hex digits only
  StoreNodeData(tree, node, *bytes);
}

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
  // its bytes were all 0, never the values of the node shown before.
  if (const TOwnPage* own = OwnPageOf(typeCode)) {
    EnsureEditorPage(this->*own->Sheet);
    (this->*own->Fill)(tree, node, typeCode, color);
  }

  // 6. A type the editor control serves: the control decodes the bytes and reports them back,
  // re-encoded, through OnHexData before the call returns. It gets a copy, so the handler may
  // replace the node's data while the control still holds the pointer.
  if (TREdit->Editor_Supported(typeCode) != VARIANT_FALSE) {
    if (hasData && !HoldsPartOfItsRecord(node)) {
      SetEditor(typeKey);
      QByteArray bytes = r.Data;
      // What the control reports while it loads belongs to the node it loads, also when that
      // node is not the active tree's focused one.
      LoadingTree = tree;
      LoadingNode = node;
      const auto done = qScopeGuard([this] { LoadingTree = nullptr, LoadingNode = nullptr; });
      TREdit->Editor_InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
      // A control that normalised the bytes shows what it decoded from them, while the node now
      // holds its re-encoding, which a write sends: it is shown what the node holds. That load
      // equals the control's last report and reports nothing.
      if (node->Record.Data != bytes) {
        bytes = node->Record.Data;
        TREdit->Editor_InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
      }
    } else {
      // A node without data, or with only part of its record: the editor shows what the node
      // holds (the missing bytes read as 0), never the node before; what it reports for that load
      // is not stored, the node keeps its bytes.
      SetEditor(typeKey);
      QByteArray bytes = r.Data;
      const TLoading ignore(IgnoreHexData);
      TREdit->Editor_InitializeDataBin(bytes.isEmpty() ? nullptr : bytes.data(), static_cast<LONG>(bytes.size()));
    }
  }

  // 10. The page of the type, also for a node without data.
  SetEditor(typeKey);
}

void TMainForm::FillTavPage(QTreeView*, TTreeNode* node, const QString& typeCode, int color) {
  const QByteArray& data = node->Record.Data;
  const bool tav10 = typeCode == "TAV10";
  const TLoading loading(PanelLoading);
  const TTavPanel values = tav10 ? TTavPanel::DecodeTav10(data) : TTavPanel::DecodeTav13(data);
  // The sixth signal base exists for TAV10 only.
  if (tav10 && clbSignalBase->Count() == TTavPanel::kTav13Bases)
    clbSignalBase->AddItem(TTavPanel::SignalBaseText(TTavPanel::kTav10Bases - 1));
  if (!tav10 && clbSignalBase->Count() == TTavPanel::kTav10Bases) delete clbSignalBase->takeItem(TTavPanel::kTav10Bases - 1);

  rgTavTyp->setVisible(tav10);
  if (tav10) rgTavTyp->SetItemIndex(values.Type);
  const bool normal = !tav10 || values.Type == TTavPanel::kTypeNormal;
  clbSignalBase->setVisible(normal);
  Label18->setVisible(normal);

  CheckOnly(clbHostQPX, values.HostLetter);
  CheckOnly(clbSignalBase, values.SignalBase);
  SetPanelColor(pnl_TAV, color);
}

void TMainForm::FillNefPage(QTreeView*, TTreeNode* node, const QString&, int color) {
  const TLoading loading(PanelLoading);
  CheckOnly(clbNEF_QPX, TNefPanel::Decode(node->Record.Data).Letter);
  SetPanelColor(pnl_NEF, color);
}

void TMainForm::FillKowPage(QTreeView*, TTreeNode* node, const QString&, int color) {
  pnl_KOW->FillKowPanel(node->Record.Data);
  SetPanelColor(pnl_KOW, color);
}

// The PYR30 page sets out-of-range mode and function bytes of the node to 0; a node with only part
// of its record keeps what it holds.
void TMainForm::FillPyrPage(QTreeView* tree, TTreeNode* node, const QString&, int color) {
  if (HoldsPartOfItsRecord(node)) {
    QByteArray part = node->Record.Data;
    pnl_PYR->FillPyrPanel(part);
  } else if (QByteArray data = node->Record.Data; pnl_PYR->FillPyrPanel(data)) {
    StoreNodeData(tree, node, data);
  }
  SetPanelColor(pnl_PYR, color);
}

QByteArray TMainForm::ApplyTavPage(const QString& typeCode, const QByteArray&) {
  TTavPanel values;
  values.Type = rgTavTyp->ItemIndex() == TTavPanel::kTypeAsv ? TTavPanel::kTypeAsv : TTavPanel::kTypeNormal;
  values.HostLetter = FirstChecked(clbHostQPX);
  values.SignalBase = FirstChecked(clbSignalBase);
  return typeCode == "TAV10" ? values.EncodeTav10() : values.EncodeTav13();
}

QByteArray TMainForm::ApplyNefPage(const QString& typeCode, const QByteArray& present) {
  const TNefPanel values{FirstChecked(clbNEF_QPX)};
  return typeCode == "NEF00" ? values.EncodeNef00(present) : values.EncodeMoz00(present);
}

QByteArray TMainForm::ApplyKowPage(const QString&, const QByteArray& present) {
  return HexStringToByteString(pnl_KOW->BuildKowData()).value_or(present);
}

QByteArray TMainForm::ApplyPyrPage(const QString&, const QByteArray& present) {
  return HexStringToByteString(pnl_PYR->BuildPyrData()).value_or(present);
}

void TMainForm::ApplyPanel(QTreeView* tree, TTreeNode* node) {
  // 1. Only modules and data templates, and only those that hold their whole record.
  if (!node || !EditableKind(node->Record) || HoldsPartOfItsRecord(node)) return;
  const QString typeCode = LeadingTypeCode(node->Record.ProgramId);
  // 2. The present data; 3. replaced by the page's record for the types it shows. A page that
  // was never needed before is built here and gives the record of its controls as they start.
  const QByteArray present = node->Record.Data;
  QByteArray bytes = present;
  // The types of the editor control keep their data: the control keeps its nodes up to date itself.
  if (const TOwnPage* own = OwnPageOf(typeCode); own && !miNoEditors->isChecked()) {
    EnsureEditorPage(this->*own->Sheet);
    bytes = (this->*own->Apply)(typeCode, present);
  }
  // 4. Into the node; the tree repaints it.
  StoreNodeData(tree, node, bytes);
}

void TMainForm::ApplyActivePanel() {
  if (!ActiveTree) return;
  if (TTreeNode* node = FocusedNode(ActiveTree)) ApplyPanel(ActiveTree, node);
}

void TMainForm::clbPin08ClickCheck(TCheckListBox* list) {
  if (PanelLoading) return;
  // The list has toggled the clicked item and made it the current one: exactly that item ends
  // checked, also when it was checked before.
  KeepCurrentChecked(list);
  ApplyActivePanel();
}

void TMainForm::rgTavTypClick() {
  if (PanelLoading) return;
  EnsureEditorPage(tsTAV);
  const bool normal = rgTavTyp->ItemIndex() == TTavPanel::kTypeNormal;
  clbSignalBase->setVisible(normal);
  Label18->setVisible(normal);
  ApplyActivePanel();
}
