// The tests' KOB frame.
#include "FrameKobTest.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "widgets/CheckListBox.h"
#include "kob/KobInputPins.h"

TFrameKobTest::TFrameKobTest(QWidget* parent) : TFrameKOB(parent) { Build(); }

TFrameKobTest::TFrameKobTest(int languageId, QWidget* owner) : TFrameKOB(languageId, owner) {
  Build();
  FProgId = QStringLiteral("TKB01");
  SetLanguageId(languageId);
}

void TFrameKobTest::Build() {
  tst_gb2 = new QGroupBox(QStringLiteral("Eingang-Funktionen:"), this);
  tst_gb2->setObjectName(QStringLiteral("tst_gb2"));
  FrameLayout->addWidget(tst_gb2, 1, Qt::AlignTop);
  auto* grid = new QGridLayout(tst_gb2);
  Pins = new TKobInputPins(tst_gb2, 8, 9, QStringLiteral("tst_"));
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("PIN-%1 :").arg(Pins->Pin(i).Number), tst_gb2), i, 0, Qt::AlignTop);
    grid->addWidget(Pins->Pin(i).clbFunc, i, 1);
    grid->addWidget(Pins->Pin(i).pnlFunc, i, 2, Qt::AlignTop);
  }
  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { OnClickCheckKobTest(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, [this] { OnCheckboxClick(); });
  connect(Pins, &TKobInputPins::LettersClicked, this, [this] { clbFuncPin8_QPXClickCheck(); });
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) { cbFuncPinSpecialChange(pin); });
}

void TFrameKobTest::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

void TFrameKobTest::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  Pins->SetLanguageId(value);
}

void TFrameKobTest::InitializeDataBin(const std::uint8_t* data, int count) {
  std::uint8_t b[kLength] = {};
  for (int i = 0; data && i < kLength && i < count; ++i) b[i] = data[i];
  Tail.Load(data, count, kLength, IsOwnLoad());
  {
    TLoadingGuard guard(*this);
    TFrameKOB::InitializeDataBin(data, count);
    Pins->Decode(b[4], b[6], b[5], b[7]);
  }
  SetHexString(QString());
}

void TFrameKobTest::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(kDefaultData)); }

QString TFrameKobTest::BuildHexString() {
  Pins->ApplyEncodeRules();
  const std::uint8_t bytes[4] = {Pins->PinByte(0), Pins->PinByte(1), Pins->ParameterByte(0), Pins->ParameterByte(1)};
  return BytesToHexString(bytes, 4) + Tail.Hex();
}

void TFrameKobTest::OnClickCheckKobTest(TCheckListBox* sender) {
  if (Loading()) return;
  Pins->ApplyClickRules(sender);
  SetHexString(QString());
}

void TFrameKobTest::OnCheckboxClick() {
  if (Loading()) return;
  SetHexString(QString());
}

void TFrameKobTest::clbFuncPin8_QPXClickCheck() {
  if (Loading()) return;
  SetHexString(QString());
}

void TFrameKobTest::cbFuncPinSpecialChange(int pin) {
  if (Loading()) return;
  Pins->SetDefaultValues(Pins->Pin(pin).clbFunc);
  SetHexString(QString());
}
