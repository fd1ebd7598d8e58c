#pragma once
// The main window's page tsNEF for the NEF00 and MOZ00 modules: the lift-control letter (TNefPanel
// holds its value and records). The sheet's caption names the type it shows.
#include "pages/OwnPage.h"

class TCheckListBox;
class QFrame;

class TNefPage final : public TOwnPage {
  Q_OBJECT

 public:
  explicit TNefPage(QWidget* sheet);

  QWidget* Panel() const override;
  bool Fill(QByteArray& data, const QString& typeCode) override;
  QByteArray Apply(const QString& typeCode, const QByteArray& present) const override;
  void ReadLabel(TLabelSource& source, const QString& typeCode) const override;

 protected:
  void Build() override;

 private:
  QFrame* pnl_NEF = nullptr;
  TCheckListBox* clbNEF_QPX = nullptr;
};
