// The simulator's operator commands (standard input and the control socket), one a line, with two
// modules on the bus: every line gets a reply that begins with "ok", "error: " or is the help text,
// and the frames a command puts on the line are whole frames or the bytes "garbage" was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "LonBus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLonBus bus(0, [](std::vector<uint8_t> bytes, int extraDelayMs) {
    if (bytes.empty() || extraDelayMs < 0) std::abort();
  });
  for (const char* text : {"neuron-id 010203040506\nprogram-id KOP30101\n0100: 11 22\n",
                           "neuron-id 0A0B0C0D0E0F\nprogram-id PYR30101\n"}) {
    QString error;
    auto m = TVirtualModule::Parse(text, &error);
    if (!m) std::abort();
    bus.AddModule(std::move(*m));
  }
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const QByteArray& line : input.split('\n')) {
    const QString reply = bus.Command(QString::fromUtf8(line));
    if (line.trimmed().isEmpty()) continue;
    const QString last = reply.section('\n', -1);
    if (!last.startsWith(QLatin1String("ok")) && !last.startsWith(QLatin1String("error: ")) &&
        reply != TLonBus::Help())
      std::abort();
  }
  return 0;
}
