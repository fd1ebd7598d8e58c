// Reading, writing and verifying a module's configuration bytes.
//
// A module's data lies in up to ten blocks of its memory; the catalogue gives each block's start
// address and size for the module's type, and a block of size 0 ends the list. A read requests one
// chunk of at most 8 bytes at a time and sends the next request from the handling of the previous
// answer, so only one request is ever in flight. A write sends every chunk with fixed pauses (the
// kernel library gives the program no flow control), finishes the write, and then reads the whole
// module back; the completion of that read compares what came back with what was written.
//
// A read answer counts only for the chunk request that awaits it (same module, address and count):
// answers that come late, twice or unasked are dropped. A read belongs to the node it was started
// for, and the copy that a write keeps for its verification to the node that was written: the
// Neuron ID only matches an answer to its request, since every dummy module has the same one.
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <utility>

#include "kernel/KernelRequests.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "Timing.h"

namespace {
constexpr int kChunkBytes = 8;

QTimer* MakeTimer(QObject* owner, const char* name, bool singleShot) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setSingleShot(singleShot);
  return timer;
}

void StartTimer(QTimer* timer, int milliseconds) {
  timer->setInterval(Timing::Ms(milliseconds));
  timer->start();  // a running timer starts over
}
}  // namespace

void TMainForm::SetupReadWrite() {
  TimerReadDataExecute = MakeTimer(this, "TimerReadDataExecute", true);
  TimerWriteDataExecute = MakeTimer(this, "TimerWriteDataExecute", true);
  ReadLonTimeout = MakeTimer(this, "ReadLonTimeout", false);
  EnableSVC = MakeTimer(this, "EnableSVC", true);
  ReadNodeRefresh = MakeTimer(this, "ReadNodeRefresh", true);
  ReadNodeRefresh->setInterval(0);
  connect(TimerReadDataExecute, &QTimer::timeout, this, &TMainForm::TimerReadDataExecuteTimer);
  connect(TimerWriteDataExecute, &QTimer::timeout, this, &TMainForm::TimerWriteDataExecuteTimer);
  connect(ReadLonTimeout, &QTimer::timeout, this, &TMainForm::ReadLonTimeoutTimer);
  connect(EnableSVC, &QTimer::timeout, this, &TMainForm::EnableSVCTimer);
  connect(ReadNodeRefresh, &QTimer::timeout, this, &TMainForm::RefreshReadNodes);
  connect(AReadData, &QAction::triggered, this, &TMainForm::AReadDataExecute);
  connect(AWriteData, &QAction::triggered, this, &TMainForm::AWriteDataExecute);
  AReadData->setToolTip(tr("Liest die Daten des gewählten KOB's neu ein"));
  AWriteData->setToolTip(tr("Schreibt die momentan im Editor vorhandene Konfiguration in das KOB"));
  Pause = [](int milliseconds) { QThread::msleep(unsigned(Timing::Ms(milliseconds))); };
}

void TMainForm::AReadDataExecute() { StartTimer(TimerReadDataExecute, kReadWriteDelay); }

void TMainForm::AWriteDataExecute() { StartTimer(TimerWriteDataExecute, kReadWriteDelay); }

// ---- Reading ----

void TMainForm::TimerReadDataExecuteTimer() {
  TimerReadDataExecute->stop();
  if (TTreeNode* node = FocusedNode(VTModule)) StartReadModule(VTModule, node);
}

TTreeNode* TMainForm::ModuleNodeAt(const QPersistentModelIndex& index) const {
  return index.isValid() ? ModuleModel->NodeOf(index) : nullptr;
}

void TMainForm::CutOffVerifyingRead(const TTreeNode* next) {
  // A read is running while its time-out runs: it is stopped only between the blocks and at the end.
  if (ReadLonTimeout->isActive() && ReadNode.isValid() && ReadNode == VerifyNode && ModuleNodeAt(ReadNode) != next)
    RestoreWrittenData();
}

void TMainForm::StartReadModule(QTreeView* tree, TTreeNode* node) {
  const QString& programId = node->Record.ProgramId;
  const int size = ModuleList->GetDataSize(programId, 0);
  if (size <= 0) {
    ServicePinBusy = false;
    return;
  }
  CutOffVerifyingRead(node);
  node->Record.Data.clear();
  if (TModuleTreeModel* model = ModelOf(tree)) model->NodeChanged(node);
  ReadNode = QPersistentModelIndex(ModuleModel->IndexOf(node));
  BlockIndex = 0;
  StartReadBlock(node->Record.NeuronIdOrPath, uint16_t(ModuleList->GetDataAddr(programId, 0)), size);
}

void TMainForm::StartReadBlock(const QByteArray& neuronId, uint16_t address, int size) {
  ResetProgress(false, true);
  ReadRemaining = size;
  ReadAddress = address;
  BlockSize = size;
  BlockAddress = address;
  ReadNeuronId = neuronId;
  ReadNextChunk();
}

void TMainForm::ReadNextChunk() {
  if (ReadRemaining > 0) {
    StartTimer(ReadLonTimeout, kReadLonTimeout);
    const int count = std::min(ReadRemaining, kChunkBytes);
    const QByteArray request = MakeMemoryRequest(ReadNeuronId, kMemRead, ReadAddress, uint8_t(count));
    ChunkPending = true;
    ChunkNeuronId = ReadNeuronId;
    ChunkAddress = ReadAddress;
    ChunkCount = count;
    // The chunk counts as done from here on, while its answer is still awaited.
    ReadRemaining -= count;
    ReadAddress = uint16_t(ReadAddress + count);
    StartJob(kJobSendAwait, request);
    SetProgress(BlockSize, BlockSize - ReadRemaining);
    return;
  }
  ResetProgress(true, true);
  ReadLonTimeout->stop();
  ReadRemaining = 0;
  ReadBlockDone();
}

void TMainForm::AppendReadChunk(const void* block) {
  const TKernelEvent answer(block);
  // An answer counts only for the chunk request that awaits it. A late answer of a read that has
  // ended, a repeated answer, and one that nobody asked for would put bytes of other addresses
  // into the node and drive a read that is not running: they are dropped.
  if (!ChunkPending || answer.NeuronId() != ChunkNeuronId || answer.Address() != ChunkAddress ||
      answer.Count() != ChunkCount)
    return;
  ChunkPending = false;
  // The bytes go to the node the read was started for. When it has left the tree, nothing more is
  // asked for; the read then ends by its time-out.
  TTreeNode* node = ModuleNodeAt(ReadNode);
  if (!node) return;
  // A node holds at most kMaxNodeData bytes; answers past that are requested and dropped.
  QByteArray& data = node->Record.Data;
  const int room = kMaxNodeData - int(data.size());
  data.append(reinterpret_cast<const char*>(answer.Data()), std::clamp(answer.Count(), 0, std::max(room, 0)));
  // A view measures a changed row whole, hex text of every byte included; with one notice per
  // answer a large module would cost more per chunk than the rest of the read.
  if (!ReadNodesChanged.contains(ReadNode)) ReadNodesChanged.append(ReadNode);
  if (!ReadNodeRefresh->isActive()) ReadNodeRefresh->start();
  ReadNextChunk();
}

void TMainForm::RefreshReadNodes() {
  // Nodes deleted meanwhile need no notice.
  for (const QPersistentModelIndex& index : std::exchange(ReadNodesChanged, {}))
    if (TTreeNode* node = ModuleNodeAt(index)) ModuleModel->NodeChanged(node);
}

void TMainForm::ReadBlockDone() {
  TTreeNode* node = ModuleNodeAt(ReadNode);
  if (!node) return;  // the node was deleted meanwhile: the read ends here

  ++BlockIndex;
  const QString programId = node->Record.ProgramId;
  const int size = ModuleList->GetDataSize(programId, BlockIndex);
  if (size >= 1) {
    StartReadBlock(ReadNeuronId, uint16_t(ModuleList->GetDataAddr(programId, BlockIndex)), size);
    return;
  }

  // Every block is read.
  node->Record.ReadDate = DateTimeToReadDate(QDateTime::currentDateTime());
  ModuleModel->NodeChanged(node);
  SetActiveTree(VTModule, node);
  FillEditorsFromReadNode(node);

  if (!VerifyCopy.isEmpty() && VerifyNode == ReadNode) {
    const QByteArray written = std::exchange(VerifyCopy, {});
    const TWriteLog write = std::exchange(VerifyLog, {});
    VerifyNode = QPersistentModelIndex();
    // The editors may have re-encoded the node's data just now; what the node holds counts. When
    // it differs, the node keeps what was read back: it holds what the module holds, as its new
    // read date says.
    if (written != node->Record.Data) {
      Messages().ShowMessage(tr("Schreiben NICHT erfolgreich!"));
      ShowStatusMessage(tr("Schreiben NICHT erfolgreich!"));
    } else {
      ShowStatusMessage(tr("Schreiben erfolgreich ..."));
      if (cbLogFile->isChecked()) LogVerifiedWrite(node, write);
    }
  }
  StartTimer(EnableSVC, kEnableSVCDelay);
}

void TMainForm::ReadLonTimeoutTimer() {
  ReadLonTimeout->stop();
  const QString text = "Read failed (" + QString::number(BlockSize) + " bytes from adress " +
                       QString::number(BlockAddress, 16).toUpper().rightJustified(2, '0') + ")";
  Messages().ShowMessage(text);
  ShowStatusMessage(text);
  // The answer that did not come is no longer awaited.
  ChunkPending = false;
  ReadRemaining = 0;
  ServicePinBusy = false;
  ResetProgress(true, true);
  // The node keeps the bytes read so far. When this was the read-back of a write, the write stays
  // unverified: its copy waits for the next completed read of that node, and the node holds again
  // what the user wrote, so that the next "Daten schreiben" sends it again.
  if (!VerifyCopy.isEmpty() && ReadNode == VerifyNode) {
    RestoreWrittenData();
    ShowStatusMessage(tr("Schreiben konnte nicht überprüft werden!"));
  }
}

void TMainForm::RestoreWrittenData() {
  TTreeNode* node = ModuleNodeAt(VerifyNode);
  if (!node) return;
  node->Record.Data = VerifyCopy;
  ModuleModel->NodeChanged(node);
  // The editors show the node again when it is the one they show.
  if (ActiveTree == VTModule && FocusedNode(VTModule) == node) FillEditorsFromReadNode(node);
}

void TMainForm::EnableSVCTimer() {
  EnableSVC->stop();
  ServicePinBusy = false;
}

// ---- Writing ----

void TMainForm::TimerWriteDataExecuteTimer() {
  TimerWriteDataExecute->stop();
  AWriteData->setEnabled(false);
  // The action comes back and the timer stays stopped, also when a step fails.
  struct Restore {
    TMainForm* form;
    ~Restore() {
      form->AWriteData->setEnabled(true);
      form->TimerWriteDataExecute->stop();
      form->ActionListUpdate();
    }
  } restore{this};
  // The node must hold its type's blocks before a page is applied to it: a page fills a node up
  // to its full record, and a node left short by a failed read would be written with zeros over
  // the module's bytes.
  TTreeNode* node = FocusedNode(VTModule);
  if (!node || !HoldsItsBlocks(node)) return;
  if (ActiveTree) ApplyEditorsToFocusedNode();
  if ((node = FocusedNode(VTModule))) WriteModule(VTModule, node);
}

bool TMainForm::HoldsItsBlocks(const TTreeNode* node) const {
  // Every block takes its bytes from the node's data at the running offset. Data that cannot fill
  // them all is not written at all, and neither is a node without data or a type without blocks.
  const qint64 size = node->Record.Data.size();
  const qint64 needed = ModuleList->GetDataLength(node->Record.ProgramId);
  if (size == 0 || needed == 0) return false;
  return FillsItsBlocks(size, needed);
}

bool TMainForm::FillsItsBlocks(qint64 size, qint64 needed) const {
  if (size >= needed) return true;
  Messages().ShowMessage(tr("Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von %2 Bytes); "
                            "es wurde nichts geschrieben.")
                             .arg(size)
                             .arg(needed));
  return false;
}

void TMainForm::WriteModule(QTreeView* tree, TTreeNode* node) {
  // Nothing is sent, and no copy waits for verification, unless the data fill every block.
  if (!HoldsItsBlocks(node)) return;
  const QByteArray data = node->Record.Data;
  const QString programId = node->Record.ProgramId;
  const QByteArray neuronId = node->Record.NeuronIdOrPath;

  CutOffVerifyingRead(node);
  VerifyCopy = data;
  VerifyNode = QPersistentModelIndex(ModuleModel->IndexOf(node));
  VerifyLog = {TBXLogFileAuftrag->text(), OrderLog, QDateTime::currentDateTime()};
  qint64 offset = 0;
  for (int block = 0; block < kMaxBlocks; ++block) {
    const int size = ModuleList->GetDataSize(programId, block);
    if (size <= 0) break;
    WriteBlock(neuronId, uint16_t(ModuleList->GetDataAddr(programId, block)), data.constData() + offset, size);
    offset += size;
    Pause(kBetweenBlocksPause);
  }
  SendWriteFinish(neuronId);
  StartReadModule(tree, node);
}

void TMainForm::WriteBlock(const QByteArray& neuronId, uint16_t address, const char* bytes, int size) {
  ResetProgress(false, false);
  const int full = size / kChunkBytes;
  const int rest = size % kChunkBytes;
  const int total = full + (rest > 0 ? 1 : 0);

  // One request, zero-filled once: the positions past a short last chunk keep the bytes of the
  // chunk before.
  QByteArray request = MakeMemoryRequest(neuronId, kMemWrite, 0, 0);
  const auto place = [&](uint16_t at, int count) {
    knl::TRequestWriter fields(request.data());
    fields.SetAddress(at);
    fields.SetCount(uint8_t(count));
    fields.SetData(bytes, size_t(count));
    bytes += count;
  };
  for (int chunk = 0; chunk < full; ++chunk) {
    place(address, kChunkBytes);
    StartJob(kJobSend, request);
    SetProgress(total, chunk + 1);
    Pause(kChunkPause);
    address = uint16_t(address + kChunkBytes);
  }
  if (rest > 0) {
    SetProgress(total, total);
    place(address, rest);
    StartJob(kJobSend, request);
  }
  Pause(kBlockPause);
  ResetProgress(true, false);
}

void TMainForm::SendWriteFinish(const QByteArray& neuronId) {
  StartJob(kJobSend, MakeMemoryRequest(neuronId, kMemFinish, 0, 0));
  Pause(kFinishPause);
}

// ---- Where other parts of the main window take part ----

// Before a write, the state of the main-window editor that shows the active tree's focused node is
// applied to that node (ApplyPanel).
void TMainForm::ApplyEditorsToFocusedNode() { ApplyActivePanel(); }

// After a completed read, the editors are filled from the node (InitPanel); for a type that the
// editor control serves, the control re-encodes the data and reports it back into the node before
// the verification compares it.
void TMainForm::FillEditorsFromReadNode(TTreeNode* node) { InitPanel(VTModule, node); }
