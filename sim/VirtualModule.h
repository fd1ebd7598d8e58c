#pragma once
// One virtual module of the bus simulator: Neuron ID, program ID and a memory image, kept in a
// text file of its own (docs/lonsim.md).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

class TVirtualModule {
 public:
  // The largest module file that is read.
  static constexpr qint64 kMaxFileBytes = 1 << 20;

  using TNeuronId = std::array<uint8_t, 6>;

  // Parses the text of a module file; on failure returns nothing and sets `error`.
  static std::optional<TVirtualModule> Parse(const QByteArray& text, QString* error);
  // Reads a module file; the module remembers the file for Save.
  static std::optional<TVirtualModule> Load(const QString& path, QString* error);
  // The text of a module file for this module.
  QByteArray Format() const;
  // Rewrites the module's file whole; true without a file (a module made in memory).
  bool Save(QString* error) const;

  TNeuronId NeuronId{};
  QByteArray ProgramId;  // 8 characters
  std::map<uint16_t, uint8_t> Memory;
  bool Plugged = true;
  QString FilePath;

  // Bytes at an address; addresses the image does not hold read as FF hex.
  QByteArray Read(uint16_t address, int count) const;
  void Write(uint16_t address, const QByteArray& bytes);
  QString NeuronIdHex() const;
};

// Parses 12 hexadecimal digits.
std::optional<TVirtualModule::TNeuronId> ParseNeuronId(const QString& hex);
