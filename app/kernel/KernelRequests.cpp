/*
 * Builds each request as a zero-filled QByteArray of the library's fixed size and writes its
 * fields through knl::TRequestWriter over the block's bytes. Block writes the shared head, the
 * code and the Neuron ID, and each Make function adds its own fields on top.
 */
#include "kernel/KernelRequests.h"

namespace {
// A zero-filled block of `length` bytes with the head of every request.
QByteArray Block(uint16_t code, const QByteArray& neuronId, size_t length) {
  // Zero-filling leaves every field that no setter writes at 0.
  QByteArray block(qsizetype(length), '\0');
  knl::TRequestWriter fields(block.data());
  fields.SetCode(code);
  fields.SetNeuronId(neuronId.constData(), size_t(neuronId.size()));
  return block;
}
}  // namespace

QByteArray MakeIdentityQuery(const QByteArray& neuronId) {
  return Block(kReqIdentity, neuronId, knl::kRequestHeadSize);
}

QByteArray MakeMemoryRequest(const QByteArray& neuronId, uint8_t subCommand, uint16_t address, uint8_t count,
                             const QByteArray& data) {
  // A second writer over the same bytes adds the memory fields, and the head that Block wrote
  // stays as it is.
  QByteArray block = Block(kReqMemory, neuronId, knl::kMemoryRequestSize);
  knl::TRequestWriter fields(block.data());
  fields.SetSubCommand(subCommand);
  fields.SetAddress(address);
  fields.SetCount(count);
  fields.SetData(data.constData(), size_t(data.size()));
  return block;
}

QByteArray MakeProgramCheck(const QByteArray& neuronId, const QByteArray& typeCode) {
  QByteArray block = Block(kReqProgramCheck, neuronId, knl::kProgramCheckRequestSize);
  // The type code is written as given, with its own length. The rest of the block stays
  // zero-filled.
  knl::TRequestWriter(block.data()).SetTypeCode(typeCode.constData(), size_t(typeCode.size()));
  return block;
}

QByteArray MakeProgramDone(const QByteArray& neuronId) {
  return Block(kReqProgramDone, neuronId, knl::kRequestHeadSize);
}
