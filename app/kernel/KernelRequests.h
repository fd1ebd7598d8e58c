#pragma once
// Request blocks the program hands to the communication kernel library, and a reader of the kernel
// event blocks it gets back. Every block is built zero-filled; multi-byte fields are little-endian.
#include <QByteArray>
#include <cstdint>

// Request codes.
inline constexpr uint16_t kReqIdentity = 0x15E;
inline constexpr uint16_t kReqProgramCheck = 0x158;
inline constexpr uint16_t kReqProgramDone = 0x16E;
inline constexpr uint16_t kReqMemory = 0x16C;

// Sub-commands of a memory request.
inline constexpr uint8_t kMemRead = 0;
inline constexpr uint8_t kMemWrite = 1;
inline constexpr uint8_t kMemFinish = 3;

// Jobs.
inline constexpr int32_t kJobProgramTransfer = 19;
inline constexpr int32_t kJobStartService = 38;
inline constexpr int32_t kJobStopService = 39;
inline constexpr int32_t kJobSend = 40;
inline constexpr int32_t kJobSendAwait = 41;

// Event codes.
inline constexpr uint16_t kEvTransferEnd = 0x007;
inline constexpr uint16_t kEvServicePin = 0x157;
inline constexpr uint16_t kEvIdentity = 0x15F;
inline constexpr uint16_t kEvProgramCheck = 0x160;
inline constexpr uint16_t kEvMemoryRead = 0x16D;
inline constexpr uint16_t kEvProgramDone = 0x16F;

// Window messages of the kernel library.
inline constexpr unsigned kMsgKernelEvent = 0x8014;
inline constexpr unsigned kMsgKernelPort = 0x8018;
inline constexpr unsigned kMsgKernelProgress = 0x801A;

// Identity query 15E hex (12 bytes) to a Neuron ID.
QByteArray MakeIdentityQuery(const QByteArray& neuronId);
// Memory request 16C hex (25 bytes): read, write or finish. `data` fills positions 17 to 24 as given
// (at most 8 bytes; what a write puts past its count is the caller's choice).
QByteArray MakeMemoryRequest(const QByteArray& neuronId, uint8_t subCommand, uint16_t address, uint8_t count,
                             const QByteArray& data = {});
// Programming check 158 hex (20 bytes): the type code of the program, then "XXX".
QByteArray MakeProgramCheck(const QByteArray& neuronId, const QByteArray& typeCode);
// Programming done 16E hex (12 bytes).
QByteArray MakeProgramDone(const QByteArray& neuronId);

// Reads the fields of a kernel event block (owned by the library, at least 32 bytes).
class TKernelEvent {
 public:
  explicit TKernelEvent(const void* block) : b_(static_cast<const unsigned char*>(block)) {}
  uint16_t Code() const { return uint16_t(b_[8] | (b_[9] << 8)); }
  uint32_t TransferStatus() const {
    return uint32_t(b_[12]) | (uint32_t(b_[13]) << 8) | (uint32_t(b_[14]) << 16) | (uint32_t(b_[15]) << 24);
  }
  // The module address a read answer (16D hex) starts at.
  uint16_t Address() const { return uint16_t(b_[12] | (b_[13] << 8)); }
  QByteArray NeuronId() const { return Bytes(14, 6); }
  QByteArray ProgramId() const { return Bytes(20, 8); }
  int Count() const { return b_[22]; }
  const unsigned char* Data() const { return b_ + 23; }
  uint8_t Result160() const { return b_[28]; }
  uint8_t Result16F() const { return b_[31]; }

 private:
  QByteArray Bytes(int offset, int size) const { return QByteArray(reinterpret_cast<const char*>(b_ + offset), size); }
  const unsigned char* b_;
};
