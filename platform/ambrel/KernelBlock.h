#pragma once
// The fields of the kernel's request and event blocks by name: a reader and a writer over the
// bytes, laid out as Ambrel.h declares them, so that no caller spells an offset.
//
// A view holds no bytes of its own. The caller keeps the block alive and long enough for the
// fields it touches: a whole request of its code, or an event block of EventBlockSize bytes. The
// setters copy at most the size of their field and leave the bytes past what they were given as
// they are, so a block built zero-filled keeps zeros there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ambrel/Ambrel.h"

namespace knl {

// Field sizes.
inline constexpr size_t kNeuronIdSize = sizeof(TKnlRequestHead::NeuronId);
inline constexpr size_t kProgramIdSize = 8;
inline constexpr size_t kTypeCodeSize = sizeof(TKnlProgramCheckRequest::TypeCode);
inline constexpr size_t kMemoryDataSize = sizeof(TKnlMemoryRequest::Data);  // the most one request carries

// Request sizes. A request of kMemoryDataAt bytes holds a memory request's sub-command, address
// and count (its data follow); one of kTypeCodeEnd bytes a programming check's type code.
inline constexpr size_t kRequestHeadSize = sizeof(TKnlRequestHead);  // 15E and 16E are this head alone
inline constexpr size_t kMemoryRequestSize = sizeof(TKnlMemoryRequest);
inline constexpr size_t kProgramCheckRequestSize = sizeof(TKnlProgramCheckRequest);
inline constexpr size_t kMemoryDataAt = offsetof(TKnlMemoryRequest, Data);
inline constexpr size_t kTypeCodeEnd = offsetof(TKnlProgramCheckRequest, TypeCode) + kTypeCodeSize;

// The size of an event block that holds `dataCount` bytes of data (a read answer's count; 0 for
// every other code).
constexpr size_t EventBlockSize(size_t dataCount = 0) {
  return std::max<size_t>(KNL_EVB_MIN_SIZE, size_t(KNL_EVB_DATA) + dataCount);
}

namespace detail {

// Where the request fields lie.
inline constexpr size_t kCode = offsetof(TKnlRequestHead, Code);
inline constexpr size_t kNeuronId = offsetof(TKnlRequestHead, NeuronId);
inline constexpr size_t kSubCommand = offsetof(TKnlMemoryRequest, SubCommand);
inline constexpr size_t kAddress = offsetof(TKnlMemoryRequest, Address);
inline constexpr size_t kCount = offsetof(TKnlMemoryRequest, Count);
inline constexpr size_t kTypeCode = offsetof(TKnlProgramCheckRequest, TypeCode);
inline constexpr size_t kMark = offsetof(TKnlProgramCheckRequest, Xxx);
static_assert(offsetof(TKnlMemoryRequest, Head) == 0 && offsetof(TKnlProgramCheckRequest, Head) == 0,
              "every request starts with the head");

// Little-endian fields at an offset of a block.
class TBytesIn {
 public:
  explicit TBytesIn(const void* block) : b_(static_cast<const uint8_t*>(block)) {}

 protected:
  const uint8_t* At(size_t offset) const { return b_ + offset; }
  uint8_t U8(size_t offset) const { return b_[offset]; }
  uint16_t U16(size_t offset) const { return uint16_t(b_[offset] | (b_[offset + 1] << 8)); }
  uint32_t U32(size_t offset) const { return uint32_t(U16(offset)) | (uint32_t(U16(offset + 2)) << 16); }

 private:
  const uint8_t* b_;
};

class TBytesOut {
 public:
  explicit TBytesOut(void* block) : b_(static_cast<uint8_t*>(block)) {}

 protected:
  void PutU8(size_t offset, uint8_t value) { b_[offset] = value; }
  void PutU16(size_t offset, uint16_t value) {
    b_[offset] = uint8_t(value);
    b_[offset + 1] = uint8_t(value >> 8);
  }
  void PutU32(size_t offset, uint32_t value) {
    PutU16(offset, uint16_t(value));
    PutU16(offset + 2, uint16_t(value >> 16));
  }
  // Copies min(size, fieldSize) bytes to the field at `offset`.
  void PutBytes(size_t offset, size_t fieldSize, const void* bytes, size_t size) {
    if (bytes && size > 0) std::memcpy(b_ + offset, bytes, std::min(size, fieldSize));
  }

 private:
  uint8_t* b_;
};

}  // namespace detail

// A request block: the head (code, Neuron ID of the target module) and the fields of 16C and 158.
class TRequestReader : protected detail::TBytesIn {
 public:
  using TBytesIn::TBytesIn;

  uint16_t Code() const { return U16(detail::kCode); }
  const uint8_t* NeuronId() const { return At(detail::kNeuronId); }  // kNeuronIdSize bytes
  // Memory request (16C).
  uint8_t SubCommand() const { return U8(detail::kSubCommand); }
  uint16_t Address() const { return U16(detail::kAddress); }
  uint8_t Count() const { return U8(detail::kCount); }
  const uint8_t* Data() const { return At(kMemoryDataAt); }  // kMemoryDataSize bytes
  // Programming check (158).
  const uint8_t* TypeCode() const { return At(detail::kTypeCode); }  // kTypeCodeSize characters
};

class TRequestWriter : public TRequestReader, protected detail::TBytesOut {
 public:
  explicit TRequestWriter(void* block) : TRequestReader(block), TBytesOut(block) {}

  void SetCode(uint16_t code) { PutU16(detail::kCode, code); }
  void SetNeuronId(const void* id, size_t size) { PutBytes(detail::kNeuronId, kNeuronIdSize, id, size); }
  void SetSubCommand(uint8_t subCommand) { PutU8(detail::kSubCommand, subCommand); }
  void SetAddress(uint16_t address) { PutU16(detail::kAddress, address); }
  void SetCount(uint8_t count) { PutU8(detail::kCount, count); }
  void SetData(const void* bytes, size_t size) { PutBytes(kMemoryDataAt, kMemoryDataSize, bytes, size); }
  // The program's type code, then the mark "XXX" that closes the request.
  void SetTypeCode(const void* code, size_t size) {
    PutBytes(detail::kTypeCode, kTypeCodeSize, code, size);
    PutBytes(detail::kMark, sizeof(TKnlProgramCheckRequest::Xxx), "XXX", 3);
  }
};

// A kernel event block (message 8014 hex). The fields overlap; which apply depends on the code.
class TEventReader : protected detail::TBytesIn {
 public:
  using TBytesIn::TBytesIn;

  uint16_t Code() const { return U16(KNL_EVB_CODE); }
  // End of a program transfer (7): 1 means the transfer failed.
  uint32_t TransferStatus() const { return U32(KNL_EVB_STATUS); }
  // Every module event.
  const uint8_t* NeuronId() const { return At(KNL_EVB_NEURON_ID); }  // kNeuronIdSize bytes
  // Service pin (157) and identity (15F).
  const uint8_t* ProgramId() const { return At(KNL_EVB_PROGRAM_ID); }  // kProgramIdSize characters
  // Read answer (16D): the module address its bytes start at, their count, the bytes.
  uint16_t Address() const { return U16(KNL_EVB_ADDRESS); }
  uint8_t Count() const { return U8(KNL_EVB_COUNT); }
  const uint8_t* Data() const { return At(KNL_EVB_DATA); }
  // Answers to 158 (160: 1 means accepted) and to 16E (16F: 4 means success).
  uint8_t Result160() const { return U8(KNL_EVB_RESULT_160); }
  uint8_t Result16F() const { return U8(KNL_EVB_RESULT_16F); }
  // The bytes a block with these fields holds at least.
  size_t Size() const { return EventBlockSize(Code() == KNL_EV_MEMORY_READ ? Count() : 0); }
};

class TEventWriter : public TEventReader, protected detail::TBytesOut {
 public:
  explicit TEventWriter(void* block) : TEventReader(block), TBytesOut(block) {}

  void SetCode(uint16_t code) { PutU16(KNL_EVB_CODE, code); }
  void SetTransferStatus(uint32_t status) { PutU32(KNL_EVB_STATUS, status); }
  void SetNeuronId(const void* id, size_t size) { PutBytes(KNL_EVB_NEURON_ID, kNeuronIdSize, id, size); }
  void SetProgramId(const void* id, size_t size) { PutBytes(KNL_EVB_PROGRAM_ID, kProgramIdSize, id, size); }
  void SetAddress(uint16_t address) { PutU16(KNL_EVB_ADDRESS, address); }
  // The count and that many bytes: the block holds EventBlockSize(count) bytes.
  void SetData(const void* bytes, uint8_t count) {
    PutU8(KNL_EVB_COUNT, count);
    PutBytes(KNL_EVB_DATA, count, bytes, count);
  }
  void SetResult160(uint8_t result) { PutU8(KNL_EVB_RESULT_160, result); }
  void SetResult16F(uint8_t result) { PutU8(KNL_EVB_RESULT_16F, result); }
};

}  // namespace knl
