/*
 * Holds one simulated module and converts it to and from its text file. Load reads the file under
 * a size cap and hands the text to Parse, Format writes the same line syntax back, and Save
 * rewrites the remembered file with that text, so a loaded module round-trips through its file.
 * Memory is a sparse map of 16-bit addresses. Read and Write work on it byte by byte, and
 * addresses wrap past FFFF.
 */
#include "VirtualModule.h"

#include "win/HexConversions.h"
#include "win/WholeFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstring>

std::optional<TVirtualModule::TNeuronId> ParseNeuronId(const QString& hex) {
  TVirtualModule::TNeuronId id{};
  if (hex.size() != 2 * qsizetype(id.size())) return std::nullopt;
  // Twelve characters with a blank among them give fewer than six bytes.
  const std::optional<QByteArray> bytes = HexStringToByteString(hex);
  if (!bytes || bytes->size() != qsizetype(id.size())) return std::nullopt;
  std::memcpy(id.data(), bytes->constData(), id.size());
  return id;
}

std::optional<TVirtualModule> TVirtualModule::Parse(const QByteArray& text, QString* error) {
  TVirtualModule m;
  bool haveId = false, haveProgram = false;
  int lineNo = 0;
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("line %1: %2").arg(lineNo).arg(why);
    return std::nullopt;
  };
  for (const QByteArray& raw : text.split('\n')) {
    ++lineNo;
    QString line = QString::fromLatin1(raw);
    // Text from # onward is dropped, and blank lines still count toward line numbers.
    if (const int hash = line.indexOf('#'); hash >= 0) line.truncate(hash);
    line = line.trimmed();
    if (line.isEmpty()) continue;
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
    const QString key = words[0].toLower();
    if (key == QLatin1String("neuron-id")) {
      const auto id = words.size() == 2 ? ParseNeuronId(words[1]) : std::nullopt;
      if (!id) return fail(QStringLiteral("neuron-id needs 12 hexadecimal digits"));
      m.NeuronId = *id;
      haveId = true;
    } else if (key == QLatin1String("program-id")) {
      if (words.size() != 2 || words[1].size() != 8)
        return fail(QStringLiteral("program-id needs 8 characters"));
      m.ProgramId = words[1].toLatin1();
      haveProgram = true;
    } else if (key.endsWith(':')) {
      bool ok = false;
      const uint addr = key.left(key.size() - 1).toUInt(&ok, 16);
      if (!ok || addr > 0xFFFF) return fail(QStringLiteral("bad address"));
      // The run must end at or before 10000 hex: 16 bytes at FFF0 end exactly there and pass, but
      // 17 do not.
      if (addr + uint(words.size() - 1) > 0x10000) return fail(QStringLiteral("bytes past FFFF"));
      for (int i = 1; i < words.size(); ++i) {
        const uint v = words[i].size() == 2 ? words[i].toUInt(&ok, 16) : (ok = false, 0u);
        if (!ok) return fail(QStringLiteral("bad byte \"%1\"").arg(words[i]));
        m.Memory[uint16_t(addr + uint(i - 1))] = uint8_t(v);
      }
    } else {
      return fail(QStringLiteral("unknown entry \"%1\"").arg(words[0]));
    }
  }
  lineNo = 0;
  if (!haveId) return fail(QStringLiteral("no neuron-id"));
  if (!haveProgram) return fail(QStringLiteral("no program-id"));
  return m;
}

std::optional<TVirtualModule> TVirtualModule::Load(const QString& path, QString* error) {
  QByteArray text;
  switch (ReadWholeFile(path, kMaxFileBytes, &text)) {
    case TFileRead::Ok:
      break;
    case TFileRead::Missing:
      if (error) *error = QStringLiteral("no such file");
      return std::nullopt;
    case TFileRead::Unreadable:
      if (error) *error = QStringLiteral("no regular file, or it cannot be read");
      return std::nullopt;
    case TFileRead::TooLarge:
      if (error) *error = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
      return std::nullopt;
  }
  auto m = Parse(text, error);
  if (m) m->FilePath = path;
  return m;
}

QByteArray TVirtualModule::Format() const {
  QByteArray out = "# lonsim virtual module\n";
  out += "neuron-id " + NeuronIdHex().toLatin1() + "\n";
  out += "program-id " + ProgramId + "\n";
  // Runs of consecutive addresses, 16 bytes a line.
  int col = 0;
  // prev starts at -2, so the first entry always begins a line, even at address 0. Example: bytes
  // at 10, 11 and 20 give "0010: AA BB" and "0020: 01"; twenty bytes from 0 give a line at 0000
  // and a line at 0010.
  int prev = -2;
  for (const auto& [addr, value] : Memory) {
    if (int(addr) != prev + 1 || col == 16) {
      out += QByteArray::number(addr, 16).toUpper().rightJustified(4, '0') + ":";
      col = 0;
    }
    out += " " + QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
    ++col;
    prev = addr;
    auto next = Memory.upper_bound(addr);
    if (col == 16 || next == Memory.end() || int(next->first) != prev + 1) out += "\n";
  }
  return out;
}

bool TVirtualModule::Save(QString* error) const {
  if (FilePath.isEmpty()) return true;
  return WriteWholeFile(FilePath, Format(), error);
}

QByteArray TVirtualModule::Read(uint16_t address, int count) const {
  QByteArray out;
  for (int i = 0; i < count; ++i) {
    // The address wraps through uint16_t, so two bytes read at FFFF come from FFFF and 0000.
    const auto it = Memory.find(uint16_t(address + i));
    out.append(char(it == Memory.end() ? 0xFF : it->second));
  }
  return out;
}

void TVirtualModule::Write(uint16_t address, const QByteArray& bytes) {
  // Every written byte gets a map entry, even FF, so the saved file lists it explicitly.
  for (int i = 0; i < bytes.size(); ++i) Memory[uint16_t(address + i)] = uint8_t(bytes[i]);
}

QString TVirtualModule::NeuronIdHex() const {
  return BytesToHex(reinterpret_cast<const char*>(NeuronId.data()), qsizetype(NeuronId.size()));
}
