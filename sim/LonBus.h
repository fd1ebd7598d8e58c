#pragma once
// The bus interface at the far end of the line and the virtual modules behind it: takes the
// frames of the kernel library, answers them, and carries out the operator's commands.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ambrel/BusFrame.h"
#include "VirtualModule.h"

class TLonBus {
 public:
  // Receives every frame to send to the host (already encoded, possibly corrupted on purpose)
  // with the extra delay in milliseconds that an injected fault asks for.
  using TSink = std::function<void(std::vector<uint8_t> bytes, int extraDelayMs)>;
  // Receives notes for the operator (persisted writes, failures).
  using TLog = std::function<void(const QString&)>;

  TLonBus(uint16_t kernelAddress, TSink sink, TLog log = {});

  void AddModule(TVirtualModule m) { modules_.push_back(std::move(m)); }
  const std::vector<TVirtualModule>& Modules() const { return modules_; }

  // A frame from the host.
  void HandleFrame(const bus::Frame& f);
  // Bytes from the host, in any pieces.
  void Feed(const uint8_t* data, size_t size);

  // One command line of the operator; returns the reply ("ok ..." or "error: ...").
  QString Command(const QString& line);

  static QString Help();

 private:
  TVirtualModule* find(const uint8_t* neuronId);
  TVirtualModule* findByName(const QString& name);
  void answer(uint8_t kind, const std::vector<uint8_t>& body);
  void event(uint16_t code, const TVirtualModule& m, const std::vector<uint8_t>& payload);
  void request(const std::vector<uint8_t>& block);
  void persist(const TVirtualModule& m);

  uint16_t kernelAddress_;
  bool service_ = false;  // between the host's start and stop of the service
  TSink sink_;
  TLog log_;
  bus::TFrameDecoder decoder_;
  std::vector<TVirtualModule> modules_;

  // Injected faults.
  int dropNext_ = 0;
  int corruptNext_ = 0;
  int delayMs_ = 0;
  int badWriteNext_ = 0;

  // Program transfer (job 19) and the programming requests.
  bool receiving_ = false;
  uint32_t expected_ = 0;
  std::vector<uint8_t> incoming_;
  std::optional<std::vector<uint8_t>> image_;  // the last program taken
  std::vector<TVirtualModule::TNeuronId> accepted_;  // modules that accepted the image's type
};
