#pragma once
// Framing of the serial line between the kernel library and the bus interface (docs/bus-protocol.md).
//
// A frame on the line: 0x7E, the escaped content, 0x7E. Content: one kind byte, the body, and a
// CRC-16 (CCITT, polynomial 0x1021, start 0xFFFF) over kind and body, low byte first. Inside the
// frame 0x7E and 0x7D are sent as 0x7D followed by the byte xor 0x20. Anything that is not a whole
// frame with a good checksum is dropped; the next 0x7E starts afresh.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bus {

inline constexpr uint8_t kFlag = 0x7E;
inline constexpr uint8_t kEscape = 0x7D;
inline constexpr size_t kMaxContent = 600;  // kind + body + checksum

// Frame kinds. Host (kernel library) to interface:
inline constexpr uint8_t kStartService = 0x01;  // body: kernel address (2)
inline constexpr uint8_t kStopService = 0x02;   // body: kernel address (2)
inline constexpr uint8_t kRequest = 0x10;       // body: kernel address (2), job (1), request block
inline constexpr uint8_t kXferBegin = 0x20;     // body: kernel address (2), size (4)
inline constexpr uint8_t kXferData = 0x21;      // body: kernel address (2), offset (4), bytes
inline constexpr uint8_t kXferEnd = 0x22;       // body: kernel address (2)
// Interface to host:
inline constexpr uint8_t kStatus = 0x81;   // body: port state (1): 1 works
inline constexpr uint8_t kEvent = 0x90;    // body: event code (2), Neuron ID (6), payload
inline constexpr uint8_t kXferAck = 0x91;  // body: bytes taken so far (4), size (4)
inline constexpr uint8_t kXferDone = 0x92; // body: status (1): 0 done, 1 failed

inline constexpr size_t kMaxXferChunk = 128;

// The body of an event frame: event code (2), Neuron ID (6), then the payload of the code.
inline constexpr size_t kEventHeadSize = 8;
// The payload of a read answer (16D hex): address (2), count (1), then that many bytes.
inline constexpr size_t kReadAnswerHeadSize = 3;

struct Frame {
  uint8_t kind = 0;
  std::vector<uint8_t> body;
};

uint16_t Crc16(const uint8_t* data, size_t size);

// The bytes of one frame on the line.
std::vector<uint8_t> EncodeFrame(uint8_t kind, const std::vector<uint8_t>& body);

// Collects frames from the bytes of the line, in any pieces.
class TFrameDecoder {
 public:
  // Calls onFrame for every good frame completed by these bytes.
  void Feed(const uint8_t* data, size_t size, const std::function<void(const Frame&)>& onFrame);
  // Frames dropped so far (bad checksum, too long, too short).
  size_t Dropped() const { return dropped_; }

 private:
  void finish(const std::function<void(const Frame&)>& onFrame);
  std::vector<uint8_t> content_;
  bool inFrame_ = false;
  bool escaped_ = false;
  bool overflow_ = false;
  size_t dropped_ = 0;
};

// Little-endian helpers for bodies.
inline void PutU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace bus
