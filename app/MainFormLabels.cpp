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
#include "pages/OwnPage.h"
#include "trees/ModuleTree.h"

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
  // A page counts only while it is shown, and only for the types it shows; a shown page has been
  // built.
  for (TOwnPage* page : OwnPages) {
    if (!page->Shows(typeCode) || !shown(page->Sheet())) continue;
    page->Ensure();
    page->ReadLabel(s, typeCode);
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
