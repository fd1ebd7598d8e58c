/*
 * Turns the body of an event frame from the bus interface into a kernel event block. The code
 * picks which payload fields are checked and written into a zero-filled block, and the Neuron ID
 * is written last for every code. Malformed bodies yield null, and the end of a transfer is built
 * apart, with its status, by BuildTransferEndBlock.
 */
#include "ambrel/EventBlock.h"

#include "ambrel/Ambrel.h"
#include "ambrel/BusFrame.h"
#include "ambrel/KernelBlock.h"

namespace bus {

namespace {
// The block starts all zeros at EventBlockSize(dataCount) bytes, so fields a code does not set
// read as zero.
std::shared_ptr<TEventBlock> emptyBlock(uint16_t code, size_t dataCount = 0) {
  auto b = std::make_shared<TEventBlock>(knl::EventBlockSize(dataCount), 0);
  knl::TEventWriter(b->data()).SetCode(code);
  return b;
}
}  // namespace

std::shared_ptr<TEventBlock> BuildEventBlock(const std::vector<uint8_t>& body) {
  if (body.size() < kEventHeadSize) return nullptr;
  const uint16_t code = GetU16(body.data());
  const uint8_t* nid = body.data() + 2;
  const uint8_t* payload = body.data() + kEventHeadSize;
  const size_t payloadSize = body.size() - kEventHeadSize;

  std::shared_ptr<TEventBlock> b;
  switch (code) {
    case KNL_EV_SERVICE_PIN:
    case KNL_EV_IDENTITY:
      if (payloadSize < knl::kProgramIdSize) return nullptr;
      b = emptyBlock(code);
      knl::TEventWriter(b->data()).SetProgramId(payload, knl::kProgramIdSize);
      break;
    case KNL_EV_MEMORY_READ: {
      // The size test comes first so the subtraction cannot wrap; a 5-byte payload leaves 2 data
      // bytes, so a count of 3 is refused.
      if (payloadSize < kReadAnswerHeadSize || payloadSize - kReadAnswerHeadSize < payload[2]) return nullptr;
      const uint8_t count = payload[2];
      b = emptyBlock(code, count);
      knl::TEventWriter fields(b->data());
      fields.SetAddress(GetU16(payload));
      fields.SetData(payload + kReadAnswerHeadSize, count);
      break;
    }
    case KNL_EV_PROGRAM_CHECK:
      if (payloadSize < 1) return nullptr;
      b = emptyBlock(code);
      knl::TEventWriter(b->data()).SetResult160(payload[0]);
      break;
    case KNL_EV_PROGRAM_DONE:
      if (payloadSize < 1) return nullptr;
      b = emptyBlock(code);
      knl::TEventWriter(b->data()).SetResult16F(payload[0]);
      break;
    case KNL_EV_TRANSFER_END:
      return nullptr;  // the library reports this one itself
    default:
      // Other codes carry only the code and the Neuron ID.
      b = emptyBlock(code);
      break;
  }
  // The Neuron ID goes in after the payload: for 0x16D it covers offsets 14 to 19, next to the
  // count at 22.
  knl::TEventWriter(b->data()).SetNeuronId(nid, knl::kNeuronIdSize);
  return b;
}

std::shared_ptr<TEventBlock> BuildTransferEndBlock(uint32_t status) {
  auto b = emptyBlock(KNL_EV_TRANSFER_END);
  knl::TEventWriter(b->data()).SetTransferStatus(status);
  return b;
}

}  // namespace bus
