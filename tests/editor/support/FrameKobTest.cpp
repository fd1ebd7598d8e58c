// The tests' KOB frame.
#include "FrameKobTest.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "kob/KobInputPins.h"

// The data is first copied into a buffer of exactly eight bytes, so the header decoder and the pin
// bytes 4 to 7 can be read from a whole record even when `count` is short.
TRecordKobTest TRecordKobTest::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordKobTest record;
  record.Header = TKobHeader::Decode(b.data(), kLength);
  for (int i = 0; i < 4; ++i) record.Pins[i] = b[4 + i];
  return record;
}

TFrameKobTest::TFrameKobTest(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build must run before SetLanguageId, because this class's SetLanguageId passes the language on
// to Pins, which Build creates.
TFrameKobTest::TFrameKobTest(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("TKB01");
  SetLanguageId(languageId);
}

void TFrameKobTest::Build() {
  tst_gb2 = new QGroupBox(QStringLiteral("Eingang-Funktionen:"), this);
  tst_gb2->setObjectName(QStringLiteral("tst_gb2"));
  FrameLayout->addWidget(tst_gb2, 1, Qt::AlignTop);
  auto* grid = new QGridLayout(tst_gb2);
  // Each of the two pins gets a grid row: its "PIN-n" label in column 0, its function list in
  // column 1 and its panel in column 2.
  Pins = new TKobInputPins(tst_gb2, 8, 9, QStringLiteral("tst_"));
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("PIN-%1 :").arg(Pins->Pin(i).Number), tst_gb2), i, 0, Qt::AlignTop);
    grid->addWidget(Pins->Pin(i).clbFunc, i, 1);
    grid->addWidget(Pins->Pin(i).pnlFunc, i, 2, Qt::AlignTop);
  }
  // Every Pins signal goes to a handler that returns while the frame is loading, so showing a
  // record never reports it back.
  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { OnClickCheckKobTest(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, [this] { OnCheckboxClick(); });
  connect(Pins, &TKobInputPins::LettersClicked, this, [this] { clbFuncPin8_QPXClickCheck(); });
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) { cbFuncPinSpecialChange(pin); });
}

// Report calls this with an empty string, so every report is the record rebuilt from the controls.
void TFrameKobTest::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

void TFrameKobTest::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  Pins->SetLanguageId(value);
}

void TFrameKobTest::ShowRecord(const TRecordKobTest& record) {
  Identity.Show(record.Header);
  // The bytes are passed in the order 4, 6, 5, 7. BuildHexString writes both pin bytes first and
  // then both parameter bytes, so this order gives each pin its pin byte followed by its parameter
  // byte.
  Pins->Decode(record.Pins[0], record.Pins[2], record.Pins[1], record.Pins[3]);
}

// The default is eight zero bytes.
void TFrameKobTest::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(kDefaultData)); }

QString TFrameKobTest::BuildHexString() {
  // The encode rules run first, so the bytes read below are taken from the controls after those
  // rules have changed them.
  Pins->ApplyEncodeRules();
  const std::uint8_t bytes[4] = {Pins->PinByte(0), Pins->PinByte(1), Pins->ParameterByte(0), Pins->ParameterByte(1)};
  return BytesToHexString(bytes, 4) + Tail.Hex();
}

void TFrameKobTest::OnClickCheckKobTest(TCheckListBox* sender) {
  if (Loading()) return;
  // The click rules for the clicked list run before the report, so the reported bytes include
  // their changes.
  Pins->ApplyClickRules(sender);
  Report();
}

void TFrameKobTest::OnCheckboxClick() {
  if (Loading()) return;
  Report();
}

void TFrameKobTest::clbFuncPin8_QPXClickCheck() {
  if (Loading()) return;
  Report();
}

void TFrameKobTest::cbFuncPinSpecialChange(int pin) {
  if (Loading()) return;
  // The changed pin's function list is reset to its default values before the report.
  Pins->SetDefaultValues(Pins->Pin(pin).clbFunc);
  Report();
}
