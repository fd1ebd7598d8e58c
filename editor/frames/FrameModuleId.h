#pragma once
// The base of the editors whose page is one row of group boxes that starts with the module's
// identity: its floor number, its door and its lift-control letter (the PYR01 and HEV66 editors).
// It builds that row and the identity controls.
#include <memory>

#include "FrameTelvar.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class TCheckListBox;
class TFloorDoorLetter;
class TUpDown;

class TFrameModuleId : public TFrameTelvar {
  Q_OBJECT

 public:
  ~TFrameModuleId() override;

  // The language of the frame and of the identity controls.
  void SetLanguageId(int value) override;

  QLabel* lblFloor = nullptr;
  TUpDown* udEtageNr = nullptr;
  QLineEdit* edEtageNr = nullptr;
  QLabel* lblDoor = nullptr;
  TCheckListBox* clbDoor = nullptr;
  QLabel* lblQPX = nullptr;
  TCheckListBox* clbQpx = nullptr;

 protected:
  explicit TFrameModuleId(QWidget* parent);
  TFrameModuleId(int languageId, QWidget* owner);

  // Fills the frame with the panel `panelName` and starts its row with the identity group box
  // `groupName` (titled `title`), which receives the identity controls; the frame lays them out.
  // Returns the panel's row for the frame's further group boxes.
  QHBoxLayout* BuildIdentityRow(QWidget*& panel, const char* panelName, QGroupBox*& group,
                                const char* groupName, const QString& title = QString());

  std::unique_ptr<TFloorDoorLetter> Id;
};
