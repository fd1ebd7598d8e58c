/*
 * Builds and reads flag-delimited frames of a kind byte, body and CRC-16, escaping flag and escape
 * bytes. TFrameDecoder keeps its partial content and its escape and overflow state between Feed
 * calls, so a frame may arrive split across calls. finish passes each closed frame that checks out
 * to onFrame and counts the rest as dropped.
 */
#include "ambrel/BusFrame.h"

namespace bus {

uint16_t Crc16(const uint8_t* data, size_t size) {
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= uint16_t(data[i]) << 8;
    // Shifts the most significant bit first with polynomial 0x1021 and no final XOR.
    for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return crc;
}

std::vector<uint8_t> EncodeFrame(uint8_t kind, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> content;
  content.reserve(body.size() + 3);
  content.push_back(kind);
  content.insert(content.end(), body.begin(), body.end());
  PutU16(content, Crc16(content.data(), content.size()));

  std::vector<uint8_t> out;
  out.reserve(content.size() * 2 + 2);
  out.push_back(kFlag);
  for (uint8_t c : content) {
    if (c == kFlag || c == kEscape) {
      out.push_back(kEscape);
      // XOR with 0x20 keeps a flag byte out of the content; the decoder XORs it back.
      out.push_back(uint8_t(c ^ 0x20));
    } else {
      out.push_back(c);
    }
  }
  out.push_back(kFlag);
  return out;
}

void TFrameDecoder::finish(const std::function<void(const Frame&)>& onFrame) {
  if (content_.empty() && !overflow_ && !escaped_) return;  // two flags in a row: an idle gap
  // Needs a kind byte and the two CRC bytes, so an empty body still passes.
  const bool good = !overflow_ && !escaped_ && content_.size() >= 3 &&
                    Crc16(content_.data(), content_.size() - 2) ==
                        GetU16(content_.data() + content_.size() - 2);
  if (good) {
    Frame f;
    f.kind = content_[0];
    f.body.assign(content_.begin() + 1, content_.end() - 2);
    content_.clear();
    onFrame(f);
  } else {
    ++dropped_;
  }
  content_.clear();
  overflow_ = false;
  escaped_ = false;
}

void TFrameDecoder::Feed(const uint8_t* data, size_t size,
                         const std::function<void(const Frame&)>& onFrame) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = data[i];
    if (c == kFlag) {
      if (inFrame_) finish(onFrame);
      inFrame_ = true;  // a closing flag also opens the next frame
      content_.clear();
      overflow_ = escaped_ = false;
      continue;
    }
    if (!inFrame_) continue;  // garbage before the first flag
    if (overflow_) continue;
    uint8_t b = c;
    if (escaped_) {
      b = uint8_t(c ^ 0x20);
      escaped_ = false;
    } else if (c == kEscape) {
      escaped_ = true;
      continue;
    }
    // An oversized frame is skipped up to the next flag, where finish counts it as dropped.
    if (content_.size() >= kMaxContent) {
      overflow_ = true;
      content_.clear();
      continue;
    }
    content_.push_back(b);
  }
}

}  // namespace bus
