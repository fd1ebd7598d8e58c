#pragma once
// The main window's page tsTAV for the TAV10 and TAV13 modules: the type (TAV10 only), the host
// lift-control letter and the signal base (TTavPanel holds their values and records).
#include "pages/OwnPage.h"
#include "pages/TavPanel.h"

class QLabel;
class TCheckListBox;
class TRadioGroup;
class QFrame;

class TTavPage final : public TOwnPage {
  Q_OBJECT

 public:
  explicit TTavPage(QWidget* sheet);

  QWidget* Panel() const override;
  bool Fill(QByteArray& data, const QString& typeCode) override;
  QByteArray Apply(const QString& typeCode, const QByteArray& present) const override;
  void ReadLabel(TLabelSource& source, const QString& typeCode) const override;

 protected:
  void Build() override;

 private:
  // The values the controls show; Type is the item of rgTavTyp as it stands.
  TTavPanel Values() const;
  void rgTavTypClick();

  QFrame* pnl_TAV = nullptr;
  TRadioGroup* rgTavTyp = nullptr;
  QWidget* pnl_tavnormal = nullptr;
  QLabel* Label18 = nullptr;
  TCheckListBox* clbHostQPX = nullptr;
  TCheckListBox* clbSignalBase = nullptr;
};
