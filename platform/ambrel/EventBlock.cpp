#include "EventBlock.h"

#include <algorithm>
#include <cstring>

#include "Ambrel.h"
#include "BusFrame.h"

namespace bus {

namespace {
std::shared_ptr<TEventBlock> emptyBlock(uint16_t code, size_t size) {
  auto b = std::make_shared<TEventBlock>(std::max<size_t>(size, KNL_EVB_MIN_SIZE), 0);
  (*b)[KNL_EVB_CODE] = uint8_t(code);
  (*b)[KNL_EVB_CODE + 1] = uint8_t(code >> 8);
  return b;
}
}  // namespace

std::shared_ptr<TEventBlock> BuildEventBlock(const std::vector<uint8_t>& body) {
  if (body.size() < 8) return nullptr;
  const uint16_t code = GetU16(body.data());
  const uint8_t* nid = body.data() + 2;
  const uint8_t* payload = body.data() + 8;
  const size_t payloadSize = body.size() - 8;

  std::shared_ptr<TEventBlock> b;
  switch (code) {
    case KNL_EV_SERVICE_PIN:
    case KNL_EV_IDENTITY:
      if (payloadSize < 8) return nullptr;
      b = emptyBlock(code, 0);
      std::memcpy(b->data() + KNL_EVB_PROGRAM_ID, payload, 8);
      break;
    case KNL_EV_MEMORY_READ: {
      // Address (2), count (1), that many bytes.
      if (payloadSize < 3 || payloadSize - 3 < payload[2]) return nullptr;
      const uint8_t count = payload[2];
      b = emptyBlock(code, size_t(KNL_EVB_DATA) + count);
      (*b)[KNL_EVB_ADDRESS] = payload[0];
      (*b)[KNL_EVB_ADDRESS + 1] = payload[1];
      (*b)[KNL_EVB_COUNT] = count;
      std::memcpy(b->data() + KNL_EVB_DATA, payload + 3, count);
      break;
    }
    case KNL_EV_PROGRAM_CHECK:
      if (payloadSize < 1) return nullptr;
      b = emptyBlock(code, 0);
      (*b)[KNL_EVB_RESULT_160] = payload[0];
      break;
    case KNL_EV_PROGRAM_DONE:
      if (payloadSize < 1) return nullptr;
      b = emptyBlock(code, 0);
      (*b)[KNL_EVB_RESULT_16F] = payload[0];
      break;
    case KNL_EV_TRANSFER_END:
      return nullptr;  // the library reports this one itself
    default:
      b = emptyBlock(code, 0);
      break;
  }
  // The Neuron ID goes in after the payload: for 0x16D it covers offsets 14 to 19, next to the
  // count at 22.
  std::memcpy(b->data() + KNL_EVB_NEURON_ID, nid, 6);
  return b;
}

std::shared_ptr<TEventBlock> BuildTransferEndBlock(uint32_t status) {
  auto b = emptyBlock(KNL_EV_TRANSFER_END, 0);
  for (int i = 0; i < 4; ++i) (*b)[KNL_EVB_STATUS + i] = uint8_t(status >> (8 * i));
  return b;
}

}  // namespace bus
