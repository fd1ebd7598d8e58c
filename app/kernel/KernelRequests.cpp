#include "kernel/KernelRequests.h"

namespace {
QByteArray Head(uint16_t code, const QByteArray& neuronId, int length) {
  QByteArray block(length, '\0');
  block[0] = char(code & 0xFF);
  block[1] = char(code >> 8);
  for (int i = 0; i < 6 && i < neuronId.size(); ++i) block[6 + i] = neuronId[i];
  return block;
}
}  // namespace

QByteArray MakeIdentityQuery(const QByteArray& neuronId) { return Head(kReqIdentity, neuronId, 12); }

QByteArray MakeMemoryRequest(const QByteArray& neuronId, uint8_t subCommand, uint16_t address, uint8_t count,
                             const QByteArray& data) {
  QByteArray block = Head(kReqMemory, neuronId, 25);
  block[12] = char(subCommand);
  block[13] = char(address & 0xFF);
  block[14] = char(address >> 8);
  block[15] = char(count);
  for (int i = 0; i < 8 && i < data.size(); ++i) block[17 + i] = data[i];
  return block;
}

QByteArray MakeProgramCheck(const QByteArray& neuronId, const QByteArray& typeCode) {
  QByteArray block = Head(kReqProgramCheck, neuronId, 20);
  for (int i = 0; i < 5 && i < typeCode.size(); ++i) block[12 + i] = typeCode[i];
  block[17] = block[18] = block[19] = 'X';
  return block;
}

QByteArray MakeProgramDone(const QByteArray& neuronId) { return Head(kReqProgramDone, neuronId, 12); }
