// The base of the editors that start with the module's floor, door and lift-control letter.
#include "frames/FrameModuleId.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "FrameControls.h"

TFrameModuleId::TFrameModuleId(QWidget* parent) : TFrameTelvar(parent) {}

TFrameModuleId::TFrameModuleId(int languageId, QWidget* owner) : TFrameTelvar(languageId, owner) {}

TFrameModuleId::~TFrameModuleId() = default;

// Builds the frame's only layout: a margin-free vertical layout holding the panel, whose
// horizontal row starts with the identity group. The TFloorDoorLetter controls are created inside
// that group, and their pointers are copied into the public fields so that derived frames can
// place them in their own grid.
QHBoxLayout* TFrameModuleId::BuildIdentityRow(QWidget*& panel, const char* panelName, QGroupBox*& group,
                                              const char* groupName, const QString& title) {
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  panel = new QWidget(this);
  panel->setObjectName(QString::fromLatin1(panelName));
  frameLayout->addWidget(panel);
  auto* row = new QHBoxLayout(panel);

  group = NewGroup(panel, QString::fromLatin1(groupName), title);
  row->addWidget(group, 0, Qt::AlignTop);
  Id = std::make_unique<TFloorDoorLetter>(group);
  lblFloor = Id->lblFloor;
  udEtageNr = Id->udEtageNr;
  edEtageNr = Id->edEtageNr;
  lblDoor = Id->lblDoor;
  clbDoor = Id->clbDoor;
  lblQPX = Id->lblQPX;
  clbQpx = Id->clbQpx;
  return row;
}

// The frame's language comes first, then the identity controls'. Id is used without a check, so
// BuildIdentityRow must have run before this is called.
void TFrameModuleId::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  Id->SetLanguageId(value);
}
