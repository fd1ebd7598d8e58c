// The CSV log of verified writes: the toolbar's log switch, base folder and order number, status
// panel 2 with the per-order log, and the line that a verified write appends to the logs.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "AF_TRXEdit_TLB.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ProgramId.h"
#include "logging/CsvLog.h"
#include "trees/ModuleTree.h"

namespace {
// Refuses what an order number must not hold: it becomes a folder name and a CSV field. "." and
// ".." may be typed on the way to a number that begins with them; as they stand they are not
// accepted (Enter does nothing) and name no order, so nothing is logged.
class TOrderValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (ValidOrderText(input)) return Acceptable;
    return IncompleteOrderText(input) ? Intermediate : Invalid;
  }
};
}  // namespace

void TMainForm::SetupLog() {
  TBXLogFileAuftrag->setValidator(new TOrderValidator(TBXLogFileAuftrag));
  TBXLogFileAuftrag->setToolTip(QCoreApplication::translate("TMainFormLog", "Auftragsnummer (ohne ; \" / \\)"));
  // Typing changes the name at once; Enter or leaving the edit accepts the text.
  connect(TBXLogFileBasePath, &QLineEdit::textEdited, this, &TMainForm::TBXLogFileBasePathChange);
  connect(TBXLogFileAuftrag, &QLineEdit::textEdited, this, &TMainForm::TBXLogFileAuftragChange);
  connect(TBXLogFileBasePath, &QLineEdit::editingFinished, this,
          [this] { TBXLogFileBasePathAcceptText(TBXLogFileBasePath->text()); });
  connect(TBXLogFileAuftrag, &QLineEdit::editingFinished, this,
          [this] { TBXLogFileAuftragAcceptText(TBXLogFileAuftrag->text()); });
}

QString TMainForm::BuildLogFileName(const QString& base, const QString& order) {
  OrderLog = ::BuildLogFileName(base, order);
  QLabel* panel = StatusPanels[2];
  panel->setText(OrderLog.MissingBase ? QCoreApplication::translate(
                                            "TMainFormLog", "Kein Log-Verzeichnis angegeben: es wird nichts geloggt")
                                      : OrderLog.FileName);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, OrderLog.HasOrder && QFileInfo(OrderLog.Folder).isDir() ? QColor(0, 255, 255)
                                                                                        : palette().color(QPalette::Button));
  panel->setPalette(pal);
  return OrderLog.FileName;
}

void TMainForm::TBXLogFileBasePathChange(const QString& text) { BuildLogFileName(text, TBXLogFileAuftrag->text()); }

void TMainForm::TBXLogFileAuftragChange(const QString& text) { BuildLogFileName(TBXLogFileBasePath->text(), text); }

void TMainForm::TBXLogFileBasePathAcceptText(const QString& text) {
  // The base folder keeps its case: folder names differ by case here.
  BuildLogFileName(text, TBXLogFileAuftrag->text());
}

void TMainForm::TBXLogFileAuftragAcceptText(const QString& text) {
  const QString order = text.toUpper();
  if (order != TBXLogFileAuftrag->text()) TBXLogFileAuftrag->setText(order);
  BuildLogFileName(TBXLogFileBasePath->text(), order);
}

QString TMainForm::EditorFloorText(const QString& typeCode) {
  // The control keeps the floor text of its current editor; it belongs to a node only when that
  // editor is the one of the node's type.
  if (!TREdit || typeCode.isEmpty() || EditorControlType != typeCode) return {};
  try {
    if (TREdit->get_FloorTextVisible() == VARIANT_FALSE) return {};
    return TREdit->get_FloorText();
  } catch (const AF_TRXEdit_TLB::EOleException&) {
    return {};
  }
}

void TMainForm::LogVerifiedWrite(TTreeNode* node, const TModuleReadWrite::TWriteLog& write) {
  // The write is logged under the order it was made for, also when its verification came with a
  // later read, after the toolbar named another order.
  const TLogFileName& orderLog = write.OrderLog;
  if (!LogsVerifiedWrites(orderLog, GlobalLogFileName)) return;
  const TModuleNodeData& r = node->Record;
  TLogRecord record;
  record.NeuronId = r.NeuronIdOrPath;
  record.DateTime = LogDateTimeText(write.Time);
  record.Order = write.Order;
  record.ProgramId = r.ProgramId;
  record.Data = r.Data;
  record.FloorText = FloorTextOf(EditorFloorText(TypeCodeOf(r.ProgramId)), r.Data);
  QString error;
  // The failure is shown; the verification ends as usual, so identification goes on working.
  if (!WriteLogLine(GlobalLogFileName, orderLog.FileName, BuildLogLine(record), LogLineKey(r.NeuronIdOrPath), &error))
    Messages().ShowError(error);
}
