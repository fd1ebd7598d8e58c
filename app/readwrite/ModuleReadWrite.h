#pragma once
// Reading, writing and verifying a module's configuration bytes, and the service-pin guard of the
// identification that a read follows.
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
// for: the Neuron ID only matches an answer to its request, since every dummy module has the same
// one.
//
// Every write that reached the line ends in one outcome the user sees: verified (and logged under
// the order it was made for), differing, or not verified. Each written node keeps its own pending
// verification until its next completed read; a verifying read that fails or is cut off by
// another read or write, and a node that leaves the tree, say that the write could not be
// verified (once per write). The verification of a real module follows the module to the node it
// is identified in next; a dummy module's ends with its node.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <cstdint>
#include <functional>

#include "RoadStep.h"
#include "logging/CsvLog.h"

class QTimer;
class TKernelEvent;
class TModuleList;
class TModuleTreeModel;
struct TTreeNode;

class TModuleReadWrite : public QObject {
  Q_OBJECT

 public:
  // The order a write was made for: a verified write is logged under it, also when its
  // verification comes with a later read.
  struct TWriteLog {
    QString Order;
    TLogFileName OrderLog;
    QDateTime Time;
  };

  // What the road asks of the main window, and the commands it has the window carry out before
  // its next step. What happened is told by the signals below.
  struct THost {
    // The module tree's nodes, which the reads fill.
    TModuleTreeModel* Modules = nullptr;
    // The catalogue's blocks of a module type; null while there is none.
    std::function<const TModuleList*()> Catalogue;
    std::function<void(int job, const QByteArray& request)> StartJob;
    // The module tree's focused node, which "Daten lesen" and "Daten schreiben" work on; null when
    // there is none.
    std::function<TTreeNode*()> FocusedModule;
    // Before a write: the state of the editor that shows the active tree's focused node goes into
    // that node.
    std::function<void()> ApplyEditors;
    // The order a write is made for, taken as it starts.
    std::function<TWriteLog()> WriteLog;
    // Pauses the user-interface thread without handling messages; tests record the pauses instead.
    std::function<void(int milliseconds)> Pause;
  };

  // Intervals in unscaled milliseconds: "Daten lesen" and "Daten schreiben" start after their
  // delay; a missing answer fails the read after kReadLonTimeout; a completed read lets the
  // service pins through again after kEnableSVCDelay.
  static constexpr int kReadWriteDelay = 250;
  static constexpr int kReadLonTimeout = 5000;
  static constexpr int kEnableSVCDelay = 300;
  // The fixed pauses of a write.
  static constexpr int kChunkPause = 100;
  static constexpr int kBlockPause = 100;
  static constexpr int kBetweenBlocksPause = 50;
  static constexpr int kFinishPause = 100;

  explicit TModuleReadWrite(THost host, QObject* parent = nullptr);

  // "Daten lesen" and "Daten schreiben": the focused module is read or written once the delay has
  // run out.
  void AReadDataExecute();
  void AWriteDataExecute();

  // Reads all blocks of a module node. A node of a type without blocks is not read, and the
  // service-pin guard ends.
  void StartRead(TTreeNode* node);
  // Writes all blocks of a module node, finishes the write and reads the module back; refused with
  // a message when the node's data are shorter than its type's blocks.
  void Write(TTreeNode* node);
  // The kernel's answers for the road: a read answer (16D hex) goes to the read that awaits it; an
  // identity report (157, 15F hex) is taken only while no read has bytes to request and the guard
  // is clear, and sets the guard. Every other answer is left alone.
  void TakeAnswer(const TKernelEvent& event);
  // Whether data of `size` bytes fill blocks of `needed` bytes; says so when they do not.
  static bool FillsItsBlocks(qint64 size, qint64 needed);
  // Ends every read, wait and verification at once, as a fresh start.
  void Reset();

  // What the road is doing, for the window and the tests.
  bool ServicePinBusy() const { return servicePinBusy_; }
  bool Reading() const;
  bool Writing() const;
  bool AwaitsVerification() const { return !pending_.isEmpty(); }
  // The bytes that the last write sent, while that write awaits its verification; empty else.
  QByteArray VerifyCopy() const;
  // The bytes of the current block still to be requested.
  int ReadRemaining() const { return readRemaining_; }
  int BlockIndex() const { return blockIndex_; }

  // Whether no read, write or pause of the service pins runs: no delay of "Daten lesen" or
  // "Daten schreiben", no read, no pause after a completed read, and no identification that waits
  // for its read.
  bool Idle() const;

 signals:
  // Every signal is emitted where its step of the road stands, and the road goes on when the
  // receivers return: they are meant for direct connections.
  //
  // A module was identified by a report the road accepted; the receiver adds its node and starts
  // its read (StartRead), which also ends the guard for a type without blocks.
  void Identified(const QByteArray& neuronId, const QByteArray& programId);
  // Every block of a node is read: the node becomes the focused node of the active module tree and
  // the editors show it. The write that the read verifies is compared after the receivers return,
  // with what the node then holds. An exception from a receiver ends the read all the same and is
  // thrown on after.
  void ReadCompleted(TTreeNode* node);
  // A node's data changed outside a completed read (written bytes restored, a read that failed
  // halfway): the editors show it again when it is the node they show.
  void DataRestored(TTreeNode* node);
  // "Daten schreiben" is enabled while no write runs.
  void WriteActionEnabled(bool enabled);
  // A verified write, to be logged when the log is switched on.
  void VerifiedWrite(TTreeNode* node, const TModuleReadWrite::TWriteLog& write);
  // The progress bar and the status text.
  void ProgressReset(bool clear, bool reading);
  void ProgressChanged(int total, int done);
  void StatusMessage(const QString& text);
  // The road has become idle (see Idle()); once for every time it does, when the step that made
  // it idle has ended.
  void Finished();

 public:
  // The timers' handlers: the delays of "Daten lesen" and "Daten schreiben" have run out; an answer
  // has not come in time; the pause after a completed read is over.
  void TimerReadDataExecuteTimer();
  void TimerWriteDataExecuteTimer();
  void ReadLonTimeoutTimer();
  void EnableSVCTimer();

 private:
  void StartReadBlock(uint16_t address, int size);
  void ReadNextChunk();
  void AppendReadChunk(const TKernelEvent& answer);
  void ReadBlockDone();
  bool HoldsItsBlocks(const TTreeNode* node) const;
  void WriteBlock(const QByteArray& neuronId, uint16_t address, const char* bytes, int size);
  void SendWriteFinish(const QByteArray& neuronId);
  // A write that awaits its verification: the bytes sent, the node written (invalid once it has
  // left the tree), the module's Neuron ID, the order, and whether the user has been told that it
  // could not be verified.
  struct TPendingVerification {
    QByteArray Written;
    QPersistentModelIndex Node;
    QByteArray NeuronId;
    TWriteLog Log;
    bool ToldUnverified = false;
  };
  using TPendingList = QList<TPendingVerification>;

  void CutOffVerifyingRead(const TTreeNode* next);
  TPendingList::iterator PendingOf(const QPersistentModelIndex& node);
  void BindPendingToNode(TTreeNode* node);
  void Verify(TTreeNode* node);
  void RestoreWrittenData(const TPendingVerification& pending);
  // Marks the write as told that it could not be verified and tells the user, unless done before.
  void TellUnverified(TPendingVerification& pending);
  void ShowUnverifiedLater();
  void NodesLeaving(const QModelIndex& parent, int first, int last);
  void AllNodesLeaving();
  TTreeNode* NodeAt(const QPersistentModelIndex& index) const;
  const TModuleList& Catalogue() const;

  // The steps from outside, after which the road tells when it has become idle.
  friend class TRoadStep<TModuleReadWrite>;

  THost host_;
  TRoadSteps steps_;
  QTimer* timerReadDataExecute_ = nullptr;
  QTimer* timerWriteDataExecute_ = nullptr;
  QTimer* readLonTimeout_ = nullptr;
  QTimer* enableSVC_ = nullptr;

  // Identity reports are dropped while set, and while a read still has bytes to request.
  bool servicePinBusy_ = false;
  // The read: its node (invalid once the node has left the tree), the module's Neuron ID, the block
  // being read, the next chunk to request and the bytes of the block not yet requested.
  QPersistentModelIndex readNode_;
  QByteArray readNeuronId_;
  int blockIndex_ = 0;
  uint16_t blockAddress_ = 0;
  int blockSize_ = 0;
  uint16_t readAddress_ = 0;
  int readRemaining_ = 0;
  // The chunk request whose answer is awaited.
  bool chunkPending_ = false;
  QByteArray chunkNeuronId_;
  uint16_t chunkAddress_ = 0;
  int chunkCount_ = 0;
  // The writes awaiting their verification, in the order they were made; one per node, and one
  // per real module.
  TPendingList pending_;
};
