#pragma once
// Kernel event blocks: what the library hands to the program with message 0x8014, built from
// the answers of the bus interface.
#include <cstdint>
#include <memory>
#include <vector>

namespace bus {

using TEventBlock = std::vector<uint8_t>;

// Builds the block for the body of an event frame (event code, Neuron ID, payload); null when the
// body is malformed (too short for its code, or a count that its bytes do not hold).
std::shared_ptr<TEventBlock> BuildEventBlock(const std::vector<uint8_t>& eventBody);

// The block of code 7 (end of a program transfer) with the transfer status (1: failed).
std::shared_ptr<TEventBlock> BuildTransferEndBlock(uint32_t status);

}  // namespace bus
