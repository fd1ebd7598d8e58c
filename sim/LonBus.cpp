/*
 * Simulates the gateway at the far end of the line: Feed decodes host bytes into frames,
 * HandleFrame keeps the frames for this kernel address, and request answers request blocks on
 * behalf of one plugged virtual module. Every reply goes through answer, which applies the
 * injected drop, corruption and delay before the sink. A program image arrives in offset-checked
 * chunks. The last complete image and the list of modules whose type code matched it link the
 * program-check and program-done requests. Command serves the operator, who plugs modules, presses
 * service pins and arms the faults.
 */
#include "LonBus.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "ambrel/Ambrel.h"
#include "ambrel/KernelBlock.h"

namespace {
// Largest image a transfer may announce; a larger size leaves receiving_ false, so its data frames
// are ignored and the end frame reports failure.
constexpr uint32_t kMaxImage = 4 * 1024 * 1024;
constexpr size_t kProgramIdOffset = 32;  // characters 33 to 40 of a program file
}  // namespace

TLonBus::TLonBus(uint16_t kernelAddress, TSink sink, TLog log)
    : kernelAddress_(kernelAddress), sink_(std::move(sink)), log_(std::move(log)) {}

// The decoder may hold part of a frame between calls and calls HandleFrame at once for each
// completed frame, so one call can handle several frames or none.
void TLonBus::Feed(const uint8_t* data, size_t size) {
  decoder_.Feed(data, size, [this](const bus::Frame& f) { HandleFrame(f); });
}

// Linear search comparing the six bytes at nid with each module's Neuron ID; the first match wins.
TVirtualModule* TLonBus::find(const uint8_t* nid) {
  for (auto& m : modules_)
    if (std::memcmp(m.NeuronId.data(), nid, 6) == 0) return &m;
  return nullptr;
}

// Tries three readings in order: a Neuron ID, a 1-based list number, then the file's base name.
// Example: "2" gives modules_[1] when at least two modules exist, and "pump" matches
// "/x/Pump.v1.mod" because the base stops at the first dot.
TVirtualModule* TLonBus::findByName(const QString& name) {
  if (const auto id = ParseNeuronId(name.toUpper()))
    if (auto* m = find(id->data())) return m;
  bool isNumber = false;
  const int index = name.toInt(&isNumber);
  if (isNumber && index >= 1 && index <= int(modules_.size())) return &modules_[index - 1];
  for (auto& m : modules_) {
    const QString base = m.FilePath.section('/', -1).section('.', 0, 0);
    if (!base.isEmpty() && base.compare(name, Qt::CaseInsensitive) == 0) return &m;
  }
  return nullptr;
}

// A dropped answer is never encoded, so it does not use up a pending corruption; the delay is not
// counted down and applies to every answer until reset.
void TLonBus::answer(uint8_t kind, const std::vector<uint8_t>& body) {
  if (dropNext_ > 0) {
    --dropNext_;
    return;
  }
  std::vector<uint8_t> bytes = bus::EncodeFrame(kind, body);
  if (corruptNext_ > 0) {
    --corruptNext_;
    bytes[1] ^= 0x01;  // the kind byte: never a flag or escape, and the checksum no longer fits
  }
  sink_(std::move(bytes), delayMs_);
}

// Event body: the 16-bit code, the module's six-byte Neuron ID, then the payload.
void TLonBus::event(uint16_t code, const TVirtualModule& m, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> body;
  body.reserve(bus::kEventHeadSize + payload.size());  // one allocation for the whole frame body
  bus::PutU16(body, code);
  body.insert(body.end(), m.NeuronId.begin(), m.NeuronId.end());
  body.insert(body.end(), payload.begin(), payload.end());
  answer(bus::kEvent, body);
}

// A failed save only reaches the log; the module in memory keeps the change either way.
void TLonBus::persist(const TVirtualModule& m) {
  QString error;
  if (!m.Save(&error) && log_) log_(QStringLiteral("cannot save %1: %2").arg(m.FilePath, error));
}

void TLonBus::HandleFrame(const bus::Frame& f) {
  const auto& b = f.body;
  // Every handled body starts with the 16-bit kernel address; shorter bodies and bodies for
  // another address get no answer.
  if (b.size() < 2 || bus::GetU16(b.data()) != kernelAddress_) return;  // another gateway's job
  switch (f.kind) {
    case bus::kStartService:
      service_ = true;
      answer(bus::kStatus, {1});
      break;
    case bus::kStopService:
      service_ = false;
      break;
    case bus::kRequest:
      if (b.size() >= 3) request(std::vector<uint8_t>(b.begin() + 3, b.end()));
      break;
    case bus::kXferBegin:
      if (b.size() < 6) return;
      // Bytes 2 to 5 hold the announced size; a new begin discards any partial transfer.
      expected_ = bus::GetU32(b.data() + 2);
      incoming_.clear();
      receiving_ = expected_ <= kMaxImage;
      break;
    case bus::kXferData: {
      if (!receiving_ || b.size() < 6) return;
      const uint32_t offset = bus::GetU32(b.data() + 2);
      const size_t n = b.size() - 6;
      // A chunk is appended only when its offset equals the bytes held so far and it stays within
      // the announced size. The acknowledgement always reports the current count, so with 100 of
      // 300 bytes held, a repeated chunk at offset 0 is ignored and the reply still says 100 of
      // 300.
      if (offset == incoming_.size() && incoming_.size() + n <= expected_)
        incoming_.insert(incoming_.end(), b.begin() + 6, b.end());
      std::vector<uint8_t> ack;
      bus::PutU32(ack, uint32_t(incoming_.size()));
      bus::PutU32(ack, expected_);
      answer(bus::kXferAck, ack);
      break;
    }
    case bus::kXferEnd: {
      // Success needs every announced byte and enough bytes to hold the program ID at its offset.
      const bool ok = receiving_ && incoming_.size() == expected_ &&
                      incoming_.size() >= kProgramIdOffset + knl::kProgramIdSize;
      receiving_ = false;
      if (ok) {
        // A new image voids acceptances given for the previous one; a failed transfer keeps the
        // old image.
        image_ = std::move(incoming_);
        accepted_.clear();
      }
      incoming_.clear();
      answer(bus::kXferDone, {uint8_t(ok ? 0 : 1)});
      break;
    }
    default:
      break;
  }
}

void TLonBus::request(const std::vector<uint8_t>& r) {
  if (r.size() < knl::kRequestHeadSize) return;
  const knl::TRequestReader fields(r.data());
  TVirtualModule* m = find(fields.NeuronId());
  // Unknown or unplugged modules get no answer at all; writes and the finish step answer nothing
  // either.
  if (!m || !m->Plugged) return;  // nobody answers
  switch (fields.Code()) {
    case KNL_REQ_IDENTITY: {
      event(KNL_EV_IDENTITY, *m, std::vector<uint8_t>(m->ProgramId.begin(), m->ProgramId.end()));
      break;
    }
    case KNL_REQ_MEMORY: {
      if (r.size() < knl::kMemoryDataAt) return;
      const uint8_t sub = fields.SubCommand();
      const uint16_t addr = fields.Address();
      const uint8_t count = fields.Count();
      if (sub == KNL_MEM_READ && count >= 1 && count <= knl::kMemoryDataSize) {
        const QByteArray bytes = m->Read(addr, count);
        std::vector<uint8_t> payload;
        payload.reserve(bus::kReadAnswerHeadSize + size_t(bytes.size()));
        bus::PutU16(payload, addr);
        payload.push_back(count);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        event(KNL_EV_MEMORY_READ, *m, payload);
      } else if (sub == KNL_MEM_WRITE && count >= 1 && count <= knl::kMemoryDataSize &&
                 r.size() >= knl::kMemoryDataAt + count) {
        QByteArray bytes(reinterpret_cast<const char*>(fields.Data()), count);
        // An armed bad write inverts every bit of the first byte before storing it; for example,
        // 0x12 becomes 0xED.
        if (badWriteNext_ > 0) {
          --badWriteNext_;
          bytes[0] = char(~uint8_t(bytes[0]));
        }
        m->Write(addr, bytes);
      } else if (sub == KNL_MEM_FINISH) {
        persist(*m);
      }
      break;
    }
    case KNL_REQ_PROGRAM_CHECK: {
      if (r.size() < knl::kTypeCodeEnd) return;
      // The request's type code must equal the image bytes starting at the program ID offset. A
      // module is recorded at most once, and a failed check does not remove an earlier acceptance.
      const bool fits = image_ && std::equal(fields.TypeCode(), fields.TypeCode() + knl::kTypeCodeSize,
                                             image_->begin() + kProgramIdOffset);
      if (fits && std::find(accepted_.begin(), accepted_.end(), m->NeuronId) == accepted_.end())
        accepted_.push_back(m->NeuronId);
      event(KNL_EV_PROGRAM_CHECK, *m, {uint8_t(fits ? 1 : 0)});
      break;
    }
    case KNL_REQ_PROGRAM_DONE: {
      const auto it = std::find(accepted_.begin(), accepted_.end(), m->NeuronId);
      // Completion needs an image and an earlier successful check by this module. It consumes that
      // acceptance, so a second done without a new check answers 0.
      const bool done = image_ && it != accepted_.end();
      if (done) {
        accepted_.erase(it);
        m->ProgramId =
            QByteArray(reinterpret_cast<const char*>(image_->data() + kProgramIdOffset), knl::kProgramIdSize);
        persist(*m);
      }
      event(KNL_EV_PROGRAM_DONE, *m, {uint8_t(done ? 4 : 0)});
      break;
    }
    default:
      break;
  }
}

QString TLonBus::Help() {
  return QStringLiteral(
      "commands (a module is named by its Neuron ID, its file name without extension, or its "
      "number in the list):\n"
      "  list                 the modules\n"
      "  status               the host's service and the faults waiting\n"
      "  pin <module>         press the service pin\n"
      "  unplug <module>      take the module off the bus\n"
      "  plug <module>        put it back\n"
      "  drop <n>             drop the next n answers\n"
      "  delay <ms>           delay every answer by ms more (0 ends it)\n"
      "  corrupt [n]          corrupt the next n answers (default 1)\n"
      "  badwrite [n]         store the first byte of the next n writes wrongly (default 1)\n"
      "  garbage [hex bytes]  send bytes that are no frame\n"
      "  help                 this text\n"
      "  quit                 end the simulator");
}

QString TLonBus::Command(const QString& line) {
  const QStringList w = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // An empty or blank line gives an empty reply; the first word is matched without regard to case.
  if (w.isEmpty()) return {};
  const QString cmd = w[0].toLower();
  // Optional numeric argument: if it is missing, def is used; if present, it must be a
  // non-negative integer, and any later words are ignored. Example: "drop" sets 1, and "drop -3"
  // is an error.
  auto number = [&](int def, bool* ok) {
    if (w.size() < 2) {
      *ok = true;
      return def;
    }
    const int v = w[1].toInt(ok);
    *ok = *ok && v >= 0;
    return v;
  };
  bool ok = false;
  if (cmd == QLatin1String("help")) return Help();
  if (cmd == QLatin1String("status")) {
    return QStringLiteral("service %1, kernel address %2, drop %3, corrupt %4, badwrite %5, delay %6 ms\nok")
        .arg(service_ ? QStringLiteral("running") : QStringLiteral("stopped"))
        .arg(kernelAddress_)
        .arg(dropNext_)
        .arg(corruptNext_)
        .arg(badWriteNext_)
        .arg(delayMs_);
  }
  if (cmd == QLatin1String("list")) {
    QStringList out;
    for (size_t i = 0; i < modules_.size(); ++i) {
      const auto& m = modules_[i];
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(i + 1)
                 .arg(m.NeuronIdHex(), QString::fromLatin1(m.ProgramId),
                      m.Plugged ? QStringLiteral("plugged") : QStringLiteral("unplugged"),
                      m.FilePath.section('/', -1));
    }
    out << QStringLiteral("ok");
    return out.join('\n');
  }
  if (cmd == QLatin1String("pin") || cmd == QLatin1String("plug") || cmd == QLatin1String("unplug")) {
    // Exactly one argument names the module. Plug and unplug only change the flag, and pin sends
    // the service-pin event carrying the program ID.
    TVirtualModule* m = w.size() == 2 ? findByName(w[1]) : nullptr;
    if (!m) return QStringLiteral("error: no such module");
    if (cmd == QLatin1String("plug")) m->Plugged = true;
    if (cmd == QLatin1String("unplug")) m->Plugged = false;
    if (cmd == QLatin1String("pin")) {
      if (!m->Plugged) return QStringLiteral("error: the module is unplugged");
      event(KNL_EV_SERVICE_PIN, *m, std::vector<uint8_t>(m->ProgramId.begin(), m->ProgramId.end()));
    }
    return QStringLiteral("ok");
  }
  if (cmd == QLatin1String("drop")) {
    const int n = number(1, &ok);
    if (!ok) return QStringLiteral("error: drop needs a count");
    dropNext_ = n;
    return QStringLiteral("ok");
  }
  if (cmd == QLatin1String("delay")) {
    const int n = number(0, &ok);
    // Unlike the other counters, delay has no default, so the argument must be given.
    if (!ok || w.size() < 2) return QStringLiteral("error: delay needs milliseconds");
    delayMs_ = n;
    return QStringLiteral("ok");
  }
  if (cmd == QLatin1String("corrupt")) {
    const int n = number(1, &ok);
    if (!ok) return QStringLiteral("error: corrupt needs a count");
    corruptNext_ = n;
    return QStringLiteral("ok");
  }
  if (cmd == QLatin1String("badwrite")) {
    const int n = number(1, &ok);
    if (!ok) return QStringLiteral("error: badwrite needs a count");
    badWriteNext_ = n;
    return QStringLiteral("ok");
  }
  // Garbage goes straight to the sink, so drop and corrupt do not touch it, but the current delay
  // applies.
  if (cmd == QLatin1String("garbage")) {
    std::vector<uint8_t> bytes;
    if (w.size() == 1) {
      bytes = {0x55, 0xAA, 0x7E, 0x90, 0x12, 0x7D, 0x00, 0xFF};  // ends inside a false frame
    } else {
      // Each word must be a hexadecimal value up to FF; one bad word rejects the command and
      // nothing is sent.
      for (int i = 1; i < w.size(); ++i) {
        const uint v = w[i].toUInt(&ok, 16);
        if (!ok || v > 0xFF) return QStringLiteral("error: garbage takes hexadecimal bytes");
        bytes.push_back(uint8_t(v));
      }
    }
    sink_(std::move(bytes), delayMs_);
    return QStringLiteral("ok");
  }
  return QStringLiteral("error: unknown command \"%1\" (help lists them)").arg(w[0]);
}
