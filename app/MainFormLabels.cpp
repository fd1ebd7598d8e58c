// Label printing: "Label-Druck" builds three lines from the focused module node and the shown
// editor page, lets the user edit them and prints them through the route of the LPTPORT setting;
// "Letzten Druck wiederholen" starts that route again on the last print file.
#include <QAction>
#include <QLineEdit>
#include <QTabWidget>

#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ProgramId.h"
#include "dialogs/frmLabelDruck.h"
#include "labels/LabelPrinter.h"
#include "pages/PyrPanel.h"
#include "trees/ModuleTree.h"
#include "widgets/CheckListBox.h"
#include "widgets/RadioGroup.h"

namespace {
int FirstCheckedItem(const TCheckListBox* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Checked(i)) return i;
  return -1;
}
}  // namespace

void TMainForm::SetupLabels() {
  LabelPrinter = new TLabelPrinter(ProgramFolder, this);
  connect(ALabelDruck, &QAction::triggered, this, &TMainForm::ALabelDruckExecute);
  TBXItem4 = findChild<QAction*>(QStringLiteral("TBXItem4"));
  TBXItem4->setEnabled(true);
  connect(TBXItem4, &QAction::triggered, this, &TMainForm::TBXItem4Click);
}

TLabelSource TMainForm::LabelSourceOf(const TTreeNode* node) {
  const TModuleNodeData& r = node->Record;
  const QString typeCode = TypeCodeOf(r.ProgramId);
  const auto shown = [this](QWidget* page) { return pgcEditor->isTabVisible(pgcEditor->indexOf(page)); };
  TLabelSource s;
  s.ProgramId = r.ProgramId;
  s.TypeName = ModuleList ? ModuleList->GetTypeName(r.ProgramId) : QString();
  s.Data = r.Data;
  s.FloorText = FloorTextOf(EditorFloorText(typeCode), r.Data);
  s.Order = TBXLogFileAuftrag->text();
  // A page counts only while it is shown, and a shown page has been built.
  s.TavShown = shown(tsTAV);
  if (s.TavShown) {
    EnsureEditorPage(tsTAV);
    s.TavType = rgTavTyp->ItemIndex();
    s.TavHostLetter = FirstCheckedItem(clbHostQPX);
    s.TavSignalBase = FirstCheckedItem(clbSignalBase);
  }
  s.NefShown = shown(tsNEF);
  if (s.NefShown) {
    EnsureEditorPage(tsNEF);
    s.NefLetter = FirstCheckedItem(clbNEF_QPX);
  }
  s.PyrShown = shown(tsPYR);
  if (s.PyrShown) {
    EnsureEditorPage(tsPYR);
    s.PyrInputMode = FirstCheckedItem(pnl_PYR->clbIPMode);
  }
  if (typeCode == QStringLiteral("PYR24")) {
    QString message;
    s.Pyr24TypePart = ReadPyr24TypePart(ProgramFolder, &message);
    if (!message.isEmpty()) Messages().ShowMessage(message);
  }
  return s;
}

void TMainForm::ALabelDruckExecute() {
  TLabelLines lines;
  // The node is not kept across the dialog: the bus may change the tree while it is open.
  const TTreeNode* node = FocusedNode(VTModule);
  const bool hasNode = node != nullptr;
  const QString typeKey = hasNode ? TypeKeyOf(node->Record.ProgramId) : QString();
  if (hasNode) lines = BuildLabelLines(LabelSourceOf(node));
  if (!frmLabelDruck) frmLabelDruck = new TfrmLabelDruck(this);
  frmLabelDruck->SetLines(lines);
  if (frmLabelDruck->exec() != QDialog::Accepted || !hasNode) return;
  LabelPrinter->PrintLabel(Settings.LptPort, frmLabelDruck->Lines(), typeKey);
}

void TMainForm::TBXItem4Click() { LabelPrinter->StartRoute(Settings.LptPort); }
