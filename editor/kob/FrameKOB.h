#pragma once
// The common base of the KOB editor frames (KOB20, KOB21, KOB22, KOB30, KOB31). It owns the first
// four bytes of each of their records, the KOB header: floor, door, 20e mode, bus and the
// lift-control letters (TKobIdentity). A concrete KOB frame's record is: the 4 header bytes, its
// own bytes, its module data tail.
//
// A concrete KOB frame is a TRecordFrame over its record and this base: its ShowRecord shows the
// header with Identity.Show; its SetHexString ignores the argument and hands its own
// BuildHexString (the bytes from byte 4 on, then the tail) to TFrameKOB::SetHexString, which puts
// the header in front, stores and reports, so it reports with SetHexString(QString()). Its
// SetLanguageId calls TFrameKOB::SetLanguageId first (the header captions). Its widgets go into
// FrameLayout beside the header group kob_gb1 (HeaderLayout holds the header's controls; a frame
// may add buttons there).
#include <QByteArray>
#include <cstdint>

#include "FrameTelvar.h"
#include "kob/KobIdentity.h"

class QGridLayout;
class QHBoxLayout;
class TCheckListBox;

class TFrameKOB : public TFrameTelvar {
  Q_OBJECT

 public:
  explicit TFrameKOB(QWidget* parent = nullptr);
  TFrameKOB(int languageId, QWidget* owner);  // CreateWithLanguage

  // The header in front of `value`, then stored and reported by the base frame.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  // Decodes bytes 0 to 3 into the header controls; sets no loading flag and reports nothing.
  void InitializeDataBin(const std::uint8_t* data, int count) override;
  // "0000000000" through InitializeData, without forcing a report.
  void InitializeDefaultData() override;

  // The header as 8 hex digits.
  QString BuildHexString() const;

  // Handlers of the header controls.
  void OnClickCheckKOB(TCheckListBox* sender);
  virtual void udEtageNrClick();
  void cbIsDoubleClick();
  void cbb20eModeChange();

  // The header's controls in the group kob_gb1. The double unit's controls are hidden: nobody
  // edits the right letter, it is decoded into them and written back unchanged.
  TKobIdentity Identity;

 protected:
  QHBoxLayout* FrameLayout = nullptr;   // kob_gb1, then the derived frame's widgets
  QGridLayout* HeaderLayout = nullptr;  // inside kob_gb1

 private:
  void Build();
};
