#pragma once
// The record every node of both trees carries.
#include <QByteArray>
#include <QString>

// Node kinds.
enum : int {
  nkDataTemplateGroup = -2,
  nkProgramTemplateRoot = -1,
  nkModule = 0,
  nkDataTemplate = 1,
  nkProgramTemplate = 2,
};

// Neuron ID of a dummy module: the six bytes FF FF FF FF FF FF, which name no module on the bus.
inline QByteArray DummyNeuronId() { return QByteArray(6, '\xFF'); }

// A node holds at most this many data bytes.
inline constexpr int kMaxNodeData = 32768;

struct TModuleNodeData {
  int Kind = 0;
  double ReadDate = 0;        // days since 1899-12-30, fraction = time of day; 0 when never set
  QByteArray Data;            // module data in module address order, at most kMaxNodeData bytes
  QByteArray NeuronIdOrPath;  // module: the 6 raw bytes of the Neuron ID; program template: its file
  QString Caption;
  QString ProgramId;
  int HwClass = 0;
  // Set while Data are what a read of the module has brought so far: the read still runs, or it
  // failed halfway. Such bytes are no record: no editor fills them up and no write sends them,
  // until the node holds a whole record again (a completed read, a dropped template, a CSV line,
  // bytes the user typed). Not kept in tree files.
  bool PartRead = false;

  int DataLen() const { return int(Data.size()); }
};
