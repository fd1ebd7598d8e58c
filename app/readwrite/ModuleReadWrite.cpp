#include "readwrite/ModuleReadWrite.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <utility>

#include "MessageSink.h"
#include "RoadStep.h"
#include "Timing.h"
#include "catalogue/ModuleClass.h"
#include "kernel/KernelRequests.h"
#include "trees/ModuleTree.h"

namespace {
constexpr int kChunkBytes = 8;

bool IsRealModule(const QByteArray& neuronId) { return !neuronId.isEmpty() && neuronId != DummyNeuronId(); }

QString UnverifiedText() { return TModuleReadWrite::tr("Schreiben konnte nicht überprüft werden!"); }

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

TModuleReadWrite::TModuleReadWrite(THost host, QObject* parent) : QObject(parent), host_(std::move(host)) {
  setObjectName(QStringLiteral("ModuleReadWrite"));
  timerReadDataExecute_ = MakeTimer(this, "TimerReadDataExecute", true);
  timerWriteDataExecute_ = MakeTimer(this, "TimerWriteDataExecute", true);
  readLonTimeout_ = MakeTimer(this, "ReadLonTimeout", false);
  enableSVC_ = MakeTimer(this, "EnableSVC", true);
  connect(timerReadDataExecute_, &QTimer::timeout, this, &TModuleReadWrite::TimerReadDataExecuteTimer);
  connect(timerWriteDataExecute_, &QTimer::timeout, this, &TModuleReadWrite::TimerWriteDataExecuteTimer);
  connect(readLonTimeout_, &QTimer::timeout, this, &TModuleReadWrite::ReadLonTimeoutTimer);
  connect(enableSVC_, &QTimer::timeout, this, &TModuleReadWrite::EnableSVCTimer);
  // Written nodes that leave the tree while their write awaits its verification.
  connect(host_.Modules, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TModuleReadWrite::NodesLeaving);
  connect(host_.Modules, &QAbstractItemModel::modelAboutToBeReset, this, &TModuleReadWrite::AllNodesLeaving);
}

bool TModuleReadWrite::Reading() const { return timerReadDataExecute_->isActive() || readLonTimeout_->isActive(); }

bool TModuleReadWrite::Writing() const { return timerWriteDataExecute_->isActive(); }

bool TModuleReadWrite::Idle() const { return !servicePinBusy_ && !Reading() && !Writing() && !enableSVC_->isActive(); }

const TModuleList& TModuleReadWrite::Catalogue() const { return *host_.Catalogue(); }

TTreeNode* TModuleReadWrite::NodeAt(const QPersistentModelIndex& index) const {
  return index.isValid() ? host_.Modules->NodeOf(index) : nullptr;
}

QByteArray TModuleReadWrite::VerifyCopy() const { return pending_.isEmpty() ? QByteArray() : pending_.back().Written; }

void TModuleReadWrite::Reset() {
  const TRoadStep step(this);
  for (QTimer* timer : {timerReadDataExecute_, timerWriteDataExecute_, readLonTimeout_, enableSVC_}) timer->stop();
  servicePinBusy_ = false;
  readNode_ = QPersistentModelIndex();
  readRemaining_ = 0;
  blockIndex_ = 0;
  chunkPending_ = false;
  pending_.clear();
}

void TModuleReadWrite::AReadDataExecute() {
  const TRoadStep step(this);
  StartTimer(timerReadDataExecute_, kReadWriteDelay);
}

void TModuleReadWrite::AWriteDataExecute() {
  const TRoadStep step(this);
  StartTimer(timerWriteDataExecute_, kReadWriteDelay);
}

void TModuleReadWrite::TakeAnswer(const TKernelEvent& event) {
  const TRoadStep step(this);
  switch (event.Code()) {
    case kEvServicePin:
    case kEvIdentity:
      if (readRemaining_ != 0 || servicePinBusy_) return;  // dropped, not queued
      servicePinBusy_ = true;
      steps_.Busy = true;  // also when the identification ends in this step
      emit Identified(event.NeuronId(), event.ProgramId());
      return;
    case kEvMemoryRead:
      AppendReadChunk(event);  // read answers are never dropped here; the pending request decides
      return;
    default:
      return;
  }
}

// ---- Reading ----

void TModuleReadWrite::TimerReadDataExecuteTimer() {
  const TRoadStep step(this);
  timerReadDataExecute_->stop();
  if (TTreeNode* node = host_.FocusedModule()) StartRead(node);
}

TModuleReadWrite::TPendingList::iterator TModuleReadWrite::PendingOf(const QPersistentModelIndex& node) {
  // A node that has left the tree has no pending verification: its index is no longer valid.
  if (!node.isValid()) return pending_.end();
  return std::find_if(pending_.begin(), pending_.end(), [&](const TPendingVerification& p) { return p.Node == node; });
}

void TModuleReadWrite::BindPendingToNode(TTreeNode* node) {
  // A real module's write is verified by the next completed read of that module, in whatever node
  // it has been identified since. A dummy's stays with its own node.
  const QByteArray& neuronId = node->Record.NeuronIdOrPath;
  if (!IsRealModule(neuronId)) return;
  const QPersistentModelIndex index(host_.Modules->IndexOf(node));
  for (TPendingVerification& pending : pending_)
    if (pending.NeuronId == neuronId) pending.Node = index;
}

void TModuleReadWrite::CutOffVerifyingRead(const TTreeNode* next) {
  // A read is running while its time-out runs: it is stopped only between the blocks and at the end.
  if (!readLonTimeout_->isActive() || NodeAt(readNode_) == next) return;
  const auto pending = PendingOf(readNode_);
  if (pending == pending_.end()) return;
  TellUnverified(*pending);
  const TPendingVerification restore = *pending;
  RestoreWrittenData(restore);
}

void TModuleReadWrite::TellUnverified(TPendingVerification& pending) {
  if (!std::exchange(pending.ToldUnverified, true)) ShowUnverifiedLater();
}

void TModuleReadWrite::ShowUnverifiedLater() {
  // The user is told once the step at hand has ended: a message box in the middle of a write, a
  // read or a change of the tree would let other events run there.
  QMetaObject::invokeMethod(
      this,
      [this] {
        Messages().ShowMessage(UnverifiedText());
        emit StatusMessage(UnverifiedText());
      },
      Qt::QueuedConnection);
}

void TModuleReadWrite::NodesLeaving(const QModelIndex& parent, int first, int last) {
  const auto leaves = [&](QModelIndex index) {
    for (; index.isValid(); index = index.parent())
      if (index.parent() == parent && index.row() >= first && index.row() <= last) return true;
    return false;
  };
  int untold = 0;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->Node.isValid() || !leaves(it->Node)) {
      ++it;
      continue;
    }
    if (!std::exchange(it->ToldUnverified, true)) ++untold;
    // A dummy's write can never be verified now; a real module's waits for the module's next node.
    it = IsRealModule(it->NeuronId) ? std::next(it) : pending_.erase(it);
  }
  for (int i = 0; i < untold; ++i) ShowUnverifiedLater();
}

void TModuleReadWrite::AllNodesLeaving() { NodesLeaving(QModelIndex(), 0, host_.Modules->rowCount() - 1); }

void TModuleReadWrite::StartRead(TTreeNode* node) {
  const TRoadStep step(this);
  const QString& programId = node->Record.ProgramId;
  const int size = Catalogue().GetDataSize(programId, 0);
  if (size <= 0) {
    servicePinBusy_ = false;
    return;
  }
  CutOffVerifyingRead(node);
  BindPendingToNode(node);
  host_.Modules->BeginRead(node);
  readNode_ = QPersistentModelIndex(host_.Modules->IndexOf(node));
  readNeuronId_ = node->Record.NeuronIdOrPath;
  blockIndex_ = 0;
  StartReadBlock(uint16_t(Catalogue().GetDataAddr(programId, 0)), size);
}

void TModuleReadWrite::StartReadBlock(uint16_t address, int size) {
  emit ProgressReset(false, true);
  readRemaining_ = size;
  readAddress_ = address;
  blockSize_ = size;
  blockAddress_ = address;
  ReadNextChunk();
}

void TModuleReadWrite::ReadNextChunk() {
  if (readRemaining_ > 0) {
    StartTimer(readLonTimeout_, kReadLonTimeout);
    const int count = std::min(readRemaining_, kChunkBytes);
    const QByteArray request = MakeMemoryRequest(readNeuronId_, kMemRead, readAddress_, uint8_t(count));
    chunkPending_ = true;
    chunkNeuronId_ = readNeuronId_;
    chunkAddress_ = readAddress_;
    chunkCount_ = count;
    // The chunk counts as done from here on, while its answer is still awaited.
    readRemaining_ -= count;
    readAddress_ = uint16_t(readAddress_ + count);
    host_.StartJob(kJobSendAwait, request);
    emit ProgressChanged(blockSize_, blockSize_ - readRemaining_);
    return;
  }
  emit ProgressReset(true, true);
  readLonTimeout_->stop();
  readRemaining_ = 0;
  ReadBlockDone();
}

void TModuleReadWrite::AppendReadChunk(const TKernelEvent& answer) {
  // An answer counts only for the chunk request that awaits it. A late answer of a read that has
  // ended, a repeated answer, and one that nobody asked for would put bytes of other addresses
  // into the node and drive a read that is not running: they are dropped.
  if (!chunkPending_ || answer.NeuronId() != chunkNeuronId_ || answer.Address() != chunkAddress_ ||
      answer.Count() != chunkCount_)
    return;
  chunkPending_ = false;
  // The bytes go to the node the read was started for. When it has left the tree, nothing more is
  // asked for; the read then ends by its time-out.
  TTreeNode* node = NodeAt(readNode_);
  if (!node) return;
  // A node holds at most kMaxNodeData bytes; answers past that are requested and dropped. The views
  // hear of the appended bytes once the answers at hand are handled.
  host_.Modules->AppendReadData(node, reinterpret_cast<const char*>(answer.Data()), answer.Count());
  ReadNextChunk();
}

void TModuleReadWrite::ReadBlockDone() {
  TTreeNode* node = NodeAt(readNode_);
  if (!node) return;  // the node was deleted meanwhile: the read ends here

  ++blockIndex_;
  const QString programId = node->Record.ProgramId;
  const int size = Catalogue().GetDataSize(programId, blockIndex_);
  if (size >= 1) {
    StartReadBlock(uint16_t(Catalogue().GetDataAddr(programId, blockIndex_)), size);
    return;
  }

  // Every block is read.
  host_.Modules->EndRead(node, DateTimeToReadDate(QDateTime::currentDateTime()));
  // The editors show the node. When they fail, the read still ends as a read ends: its write is
  // verified, and the service pins are let through again; then the failure is reported.
  const QPersistentModelIndex read = readNode_;
  std::exception_ptr showFailed;
  try {
    emit ReadCompleted(node);
  } catch (...) {
    showFailed = std::current_exception();
  }
  if ((node = NodeAt(read))) Verify(node);
  StartTimer(enableSVC_, kEnableSVCDelay);
  if (showFailed) std::rethrow_exception(showFailed);
}

void TModuleReadWrite::Verify(TTreeNode* node) {
  const auto it = PendingOf(QPersistentModelIndex(host_.Modules->IndexOf(node)));
  if (it == pending_.end()) return;
  const TPendingVerification pending = *it;
  pending_.erase(it);
  // The editors may have re-encoded the node's data just now; what the node holds counts. When it
  // differs, the node keeps what was read back: it holds what the module holds, as its new read
  // date says.
  if (pending.Written != node->Record.Data) {
    Messages().ShowMessage(tr("Schreiben NICHT erfolgreich!"));
    emit StatusMessage(tr("Schreiben NICHT erfolgreich!"));
  } else {
    emit StatusMessage(tr("Schreiben erfolgreich ..."));
    emit VerifiedWrite(node, pending.Log);
  }
}

void TModuleReadWrite::ReadLonTimeoutTimer() {
  const TRoadStep step(this);
  readLonTimeout_->stop();
  const QString text = "Read failed (" + QString::number(blockSize_) + " bytes from adress " +
                       QString::number(blockAddress_, 16).toUpper().rightJustified(2, '0') + ")";
  Messages().ShowMessage(text);
  emit StatusMessage(text);
  // The answer that did not come is no longer awaited.
  chunkPending_ = false;
  readRemaining_ = 0;
  servicePinBusy_ = false;
  emit ProgressReset(true, true);
  // The node keeps the bytes read so far, which no write sends until it has been read whole; the
  // editors show them in place of the read before. When this was the read-back of a write, the
  // write stays unverified: it waits for the next completed read of that node, and the node holds
  // again what the user wrote, so that the next "Daten schreiben" sends it again.
  TTreeNode* node = NodeAt(readNode_);
  if (!node) return;
  const auto pending = PendingOf(readNode_);
  if (pending == pending_.end()) {
    emit DataRestored(node);
    return;
  }
  const bool told = std::exchange(pending->ToldUnverified, true);
  const TPendingVerification restore = *pending;
  RestoreWrittenData(restore);
  if (!told) emit StatusMessage(UnverifiedText());
}

void TModuleReadWrite::RestoreWrittenData(const TPendingVerification& pending) {
  TTreeNode* node = NodeAt(pending.Node);
  if (!node) return;
  host_.Modules->SetNodeData(node, pending.Written);
  emit DataRestored(node);
}

void TModuleReadWrite::EnableSVCTimer() {
  const TRoadStep step(this);
  enableSVC_->stop();
  servicePinBusy_ = false;
}

// ---- Writing ----

void TModuleReadWrite::TimerWriteDataExecuteTimer() {
  const TRoadStep step(this);
  timerWriteDataExecute_->stop();
  emit WriteActionEnabled(false);
  // The action comes back and the timer stays stopped, also when a step fails.
  struct Restore {
    TModuleReadWrite* road;
    ~Restore() {
      road->timerWriteDataExecute_->stop();
      emit road->WriteActionEnabled(true);
    }
  } restore{this};
  // The node must hold its type's blocks before a page is applied to it: a page fills a node up
  // to its full record, and a node left short by a failed read would be written with zeros over
  // the module's bytes.
  TTreeNode* node = host_.FocusedModule();
  if (!node || !HoldsItsBlocks(node)) return;
  host_.ApplyEditors();
  if ((node = host_.FocusedModule())) Write(node);
}

bool TModuleReadWrite::HoldsItsBlocks(const TTreeNode* node) const {
  // Every block takes its bytes from the node's data at the running offset. Data that cannot fill
  // them all is not written at all, and the user is told so; a node without data only when a read
  // left it so (it failed at its first answer). A type without blocks has nothing to write.
  const qint64 size = node->Record.Data.size();
  const qint64 needed = Catalogue().GetDataLength(node->Record.ProgramId);
  if (needed == 0 || (size == 0 && !node->Record.PartRead)) return false;
  return FillsItsBlocks(size, needed);
}

bool TModuleReadWrite::FillsItsBlocks(qint64 size, qint64 needed) {
  if (size >= needed) return true;
  Messages().ShowMessage(tr("Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von %2 Bytes); "
                            "es wurde nichts geschrieben.")
                             .arg(size)
                             .arg(needed));
  return false;
}

void TModuleReadWrite::Write(TTreeNode* node) {
  const TRoadStep step(this);
  // Nothing is sent, and no copy waits for verification, unless the data fill every block.
  if (!HoldsItsBlocks(node)) return;
  const QByteArray data = node->Record.Data;
  const QString programId = node->Record.ProgramId;
  const QByteArray neuronId = node->Record.NeuronIdOrPath;

  CutOffVerifyingRead(node);
  // This write takes the place of an earlier one of the node, or of the module, that still awaits
  // its verification: that one is not verified now.
  const QPersistentModelIndex written(host_.Modules->IndexOf(node));
  BindPendingToNode(node);
  if (const auto earlier = PendingOf(written); earlier != pending_.end()) {
    TellUnverified(*earlier);
    pending_.erase(earlier);
  }
  pending_.append({data, written, neuronId, host_.WriteLog(), false});
  qint64 offset = 0;
  for (int block = 0; block < kMaxBlocks; ++block) {
    const int size = Catalogue().GetDataSize(programId, block);
    if (size <= 0) break;
    WriteBlock(neuronId, uint16_t(Catalogue().GetDataAddr(programId, block)), data.constData() + offset, size);
    offset += size;
    host_.Pause(kBetweenBlocksPause);
  }
  SendWriteFinish(neuronId);
  StartRead(node);
}

void TModuleReadWrite::WriteBlock(const QByteArray& neuronId, uint16_t address, const char* bytes, int size) {
  emit ProgressReset(false, false);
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
    host_.StartJob(kJobSend, request);
    emit ProgressChanged(total, chunk + 1);
    host_.Pause(kChunkPause);
    address = uint16_t(address + kChunkBytes);
  }
  if (rest > 0) {
    emit ProgressChanged(total, total);
    place(address, rest);
    host_.StartJob(kJobSend, request);
  }
  host_.Pause(kBlockPause);
  emit ProgressReset(true, false);
}

void TModuleReadWrite::SendWriteFinish(const QByteArray& neuronId) {
  host_.StartJob(kJobSend, MakeMemoryRequest(neuronId, kMemFinish, 0, 0));
  host_.Pause(kFinishPause);
}
