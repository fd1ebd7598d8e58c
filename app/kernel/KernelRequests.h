#pragma once
// Request blocks the program hands to the communication kernel library, and a reader of the kernel
// event blocks it gets back, over the library's layout (Ambrel.h, KernelBlock.h); the codes are the
// library's under the program's names. Every block is built zero-filled.
#include <QByteArray>
#include <cstdint>

#include "ambrel/Ambrel.h"
#include "ambrel/KernelBlock.h"

// Request codes.
inline constexpr uint16_t kReqIdentity = KNL_REQ_IDENTITY;
inline constexpr uint16_t kReqProgramCheck = KNL_REQ_PROGRAM_CHECK;
inline constexpr uint16_t kReqProgramDone = KNL_REQ_PROGRAM_DONE;
inline constexpr uint16_t kReqMemory = KNL_REQ_MEMORY;

// Sub-commands of a memory request.
inline constexpr uint8_t kMemRead = KNL_MEM_READ;
inline constexpr uint8_t kMemWrite = KNL_MEM_WRITE;
inline constexpr uint8_t kMemFinish = KNL_MEM_FINISH;

// Jobs.
inline constexpr int32_t kJobProgramTransfer = KNL_JOB_PROGRAM_TRANSFER;
inline constexpr int32_t kJobStartService = KNL_JOB_START_SERVICE;
inline constexpr int32_t kJobStopService = KNL_JOB_STOP_SERVICE;
inline constexpr int32_t kJobSend = KNL_JOB_SEND;
inline constexpr int32_t kJobSendAwait = KNL_JOB_SEND_AWAIT;

// Event codes.
inline constexpr uint16_t kEvTransferEnd = KNL_EV_TRANSFER_END;
inline constexpr uint16_t kEvServicePin = KNL_EV_SERVICE_PIN;
inline constexpr uint16_t kEvIdentity = KNL_EV_IDENTITY;
inline constexpr uint16_t kEvProgramCheck = KNL_EV_PROGRAM_CHECK;
inline constexpr uint16_t kEvMemoryRead = KNL_EV_MEMORY_READ;
inline constexpr uint16_t kEvProgramDone = KNL_EV_PROGRAM_DONE;

// Window messages of the kernel library.
inline constexpr unsigned kMsgKernelEvent = KNL_MSG_EVENT;
inline constexpr unsigned kMsgKernelPort = KNL_MSG_PORT;
inline constexpr unsigned kMsgKernelProgress = KNL_MSG_PROGRESS;

// Identity query 15E hex (12 bytes) to a Neuron ID.
QByteArray MakeIdentityQuery(const QByteArray& neuronId);
// Memory request 16C hex (25 bytes): read, write or finish. `data` fills the eight data positions
// as given (at most 8 bytes; what a write puts past its count is the caller's choice).
QByteArray MakeMemoryRequest(const QByteArray& neuronId, uint8_t subCommand, uint16_t address, uint8_t count,
                             const QByteArray& data = {});
// Programming check 158 hex (20 bytes): the type code of the program, then "XXX".
QByteArray MakeProgramCheck(const QByteArray& neuronId, const QByteArray& typeCode);
// Programming done 16E hex (12 bytes).
QByteArray MakeProgramDone(const QByteArray& neuronId);

// The fields of a kernel event block (owned by the library, at least 32 bytes), the Neuron ID and
// the program ID as byte strings.
class TKernelEvent : public knl::TEventReader {
 public:
  explicit TKernelEvent(const void* block) : knl::TEventReader(block) {}
  QByteArray NeuronId() const { return Bytes(knl::TEventReader::NeuronId(), knl::kNeuronIdSize); }
  QByteArray ProgramId() const { return Bytes(knl::TEventReader::ProgramId(), knl::kProgramIdSize); }
  int Count() const { return knl::TEventReader::Count(); }

 private:
  static QByteArray Bytes(const uint8_t* bytes, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
  }
};
