// The editor of the KOP31 and KOP33 modules.
#include "frames/FrameKOB31.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/CheckListBox.h"
#include "kob/KobInputPins.h"
#include "kob/KobMultiPins.h"

namespace {
constexpr std::uint8_t kAlwaysSet = 0x01;
constexpr std::uint8_t kSelektiv = 0x02;
constexpr std::uint8_t kPfeilePYR = 0x04;
constexpr std::uint8_t kWeiterfahrt = 0x08;
constexpr std::uint8_t kKeinKlick = 0x10;
constexpr std::uint8_t kBehindert = 0x80;

// The texts that change with the language.
struct TCaption {
  const char* Name;
  const char* German;
  const char* English;
};
constexpr TCaption kCaptions[] = {
    {"kob31_gb1", "Anzeige :", "Display :"},
    {"kob31_lbOptions", "Optionen:", "Options:"},
    {"kob31_lbArrows", "Pfeile:", "Arrows:"},
    {"kob31_lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:"},
    {"kob31_gb2", "Eingang-Funktionen:", "Input-Functions:"},
};

struct TListTexts {
  const char* Name;
  std::initializer_list<const char*> German;
  std::initializer_list<const char*> English;
};
const TListTexts kLists[] = {
    {"clbModi", {"Behindert", "Selektiv", "Kein Klickgeräusch"}, {"Disabled", "Selective", "No Click-Sound"}},
    {"clbPfeile", {"Pfeile QPX-gesteuert", "Pfeile PYR-gesteuert"}, {"Arrows QPX-controlled", "Arrows PYR-controlled"}},
    {"clbPfeilePYR", {"Richtung", "Weiterfahrt"}, {"Direction", "Departure"}},
};

const std::vector<TKobMultiPinSpec> kMultiPins = {{5, "Label1"}, {6, "Label3"}, {11, "lblPin11"}, {12, "lblPin12"}};

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

TCheckListBox* NewList(QWidget* parent, const char* name, int rows) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFixedHeight(rows * (list->fontMetrics().height() + 6) + 2 * list->frameWidth() + 4);
  return list;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TKob31Display TKob31Display::Decode(std::uint8_t byte5) {
  TKob31Display d;
  d.Behindert = (byte5 & kBehindert) != 0;
  d.Selektiv = (byte5 & kSelektiv) != 0;
  d.KeinKlick = (byte5 & kKeinKlick) != 0;
  d.PfeilePYR = (byte5 & kPfeilePYR) != 0;
  d.Weiterfahrt = (byte5 & kWeiterfahrt) != 0;
  return d;
}

std::uint8_t TKob31Display::Encode() const {
  std::uint8_t value = kAlwaysSet;
  if (Behindert) value |= kBehindert;
  if (Selektiv) value |= kSelektiv;
  if (KeinKlick) value |= kKeinKlick;
  if (PfeilePYR) value |= kPfeilePYR;
  if (Weiterfahrt) value |= kWeiterfahrt;
  return value;
}

TRecordKOB31 TRecordKOB31::Decode(const std::uint8_t* data, int count) {
  std::uint8_t b[kLength] = {};
  for (int i = 0; data && i < kLength && i < count; ++i) b[i] = data[i];
  TRecordKOB31 r;
  r.Header = TKobHeader::Decode(b, kLength);
  r.Display = TKob31Display::Decode(b[5]);
  r.Inputs[0] = KobDecodeInputPin(b[6], b[9], false);
  r.Inputs[1] = KobDecodeInputPin(b[7], b[10], true);
  KobApplySelectiveExclusivity(r.Inputs[0], r.Inputs[1]);
  for (std::size_t i = 0; i < r.Multi.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(b[kMultiCodeByte[i]] >> kMultiCodeShift[i]);
    r.Multi[i] = KobDecodeMultiPin(code, b[kMultiParameterByte[i]], mpfKOB31);
  }
  return r;
}

bool TRecordKOB31::ApplyEncodeRules() {
  for (TKobInputPin& pin : Inputs) KobApplyRettungRule(pin);
  bool cleared = false;
  for (TKobMultiPin& pin : Multi) cleared = KobApplyMultiPinRettungRule(pin) || cleared;
  return cleared;
}

QByteArray TRecordKOB31::Encode() const {
  std::uint8_t b[kLength] = {};
  const QByteArray header = Header.Encode();
  for (int i = 0; i < TKobHeader::kLength; ++i) b[i] = static_cast<std::uint8_t>(header[i]);
  b[4] = 0x00;
  b[5] = Display.Encode();
  b[6] = KobEncodePinByte(Inputs[0]);
  b[7] = KobEncodePinByte(Inputs[1]);
  b[9] = KobEncodeParameterByte(Inputs[0]);
  b[10] = KobEncodeParameterByte(Inputs[1]);
  for (std::size_t i = 0; i < Multi.size(); ++i) {
    b[kMultiCodeByte[i]] |= static_cast<std::uint8_t>(KobEncodeMultiPinCode(Multi[i]) << kMultiCodeShift[i]);
    b[kMultiParameterByte[i]] = KobEncodeMultiPinParameter(Multi[i]);
  }
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameKOB31::TFrameKOB31(QWidget* parent) : TFrameKOB(parent) { Build(); }

TFrameKOB31::TFrameKOB31(int languageId, QWidget* owner) : TFrameKOB(languageId, owner) {
  Build();
  FProgId = QStringLiteral("KOP31");
  SetLanguageId(languageId);
}

void TFrameKOB31::Build() {
  btnInitDefaults = new QPushButton(QStringLiteral("Alles auf Standard"), kob_gb1);
  btnInitDefaults->setObjectName(QStringLiteral("btnInitDefaults"));
  HeaderLayout->addWidget(btnInitDefaults, HeaderLayout->rowCount(), 0, 1, 2);

  // The display options.
  kob31_gb1 = new QGroupBox(QStringLiteral("Anzeige :"), this);
  kob31_gb1->setObjectName(QStringLiteral("kob31_gb1"));
  FrameLayout->addWidget(kob31_gb1, 0, Qt::AlignTop);
  auto* display = new QVBoxLayout(kob31_gb1);
  kob31_lbOptions = NewLabel(kob31_gb1, "kob31_lbOptions", QStringLiteral("Optionen:"));
  clbModi = NewList(kob31_gb1, "clbModi", 3);
  kob31_lbArrows = NewLabel(kob31_gb1, "kob31_lbArrows", QStringLiteral("Pfeile:"));
  clbPfeile = NewList(kob31_gb1, "clbPfeile", 2);
  kob31_lbPYRArrows = NewLabel(kob31_gb1, "kob31_lbPYRArrows", QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  clbPfeilePYR = NewList(kob31_gb1, "clbPfeilePYR", 2);
  for (QWidget* w : std::initializer_list<QWidget*>{kob31_lbOptions, clbModi, kob31_lbArrows, clbPfeile,
                                                    kob31_lbPYRArrows, clbPfeilePYR})
    display->addWidget(w);
  display->addStretch(1);

  // The pins.
  kob31_gb2 = new QGroupBox(QStringLiteral("Eingang-Funktionen:"), this);
  kob31_gb2->setObjectName(QStringLiteral("kob31_gb2"));
  FrameLayout->addWidget(kob31_gb2, 1, Qt::AlignTop);
  auto* grid = new QGridLayout(kob31_gb2);
  Pins = new TKobInputPins(kob31_gb2, 8, 9, QStringLiteral("kob31_"));
  Label82 = NewLabel(kob31_gb2, "Label82", QStringLiteral("PIN-8 :"));
  Label83 = NewLabel(kob31_gb2, "Label83", QStringLiteral("PIN-9 :"));
  QLabel* const inputLabels[2] = {Label82, Label83};
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(inputLabels[i], i, 0, Qt::AlignTop);
    grid->addWidget(Pins->Pin(i).clbFunc, i, 1, 1, 2);
    grid->addWidget(Pins->Pin(i).pnlFunc, i, 3, 1, 2, Qt::AlignTop);
  }
  MultiPins = new TKobMultiPins(kob31_gb2, mpfKOB31, kMultiPins);
  for (int i = 0; i < MultiPins->Count(); ++i) {
    const int row = 2 + 2 * (i / 2);
    const int column = 1 + 2 * (i % 2);
    const TKobMultiPinControls& pin = MultiPins->Pin(i);
    grid->addWidget(pin.lblPin, row, column - 1, Qt::AlignRight);
    grid->addWidget(pin.cb, row, column);
    grid->addWidget(pin.pnl, row + 1, column, Qt::AlignTop);
  }
  grid->setRowStretch(grid->rowCount(), 1);

  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckKOB31(list); });
  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { OnClickCheckKOB31(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, [this] { OnCheckboxClick(); });
  connect(Pins, &TKobInputPins::LettersClicked, this, [this] { clbFuncPin8_QPXClickCheck(); });
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) {
    if (pin == 0) cbFuncPin8_SpecialChange();
    else cbFuncPin9_SpecialChange();
  });
  connect(MultiPins, &TKobMultiPins::CheckClicked, this, [this](QObject* sender) { OnClickCheckKOB31(sender); });
  connect(MultiPins, &TKobMultiPins::ParameterChanged, this, [this] { cbGen1Click(); });
  connect(MultiPins, &TKobMultiPins::LettersClicked, this, [this](TCheckListBox* list) { OnClickCheckKOB(list); });
  connect(btnInitDefaults, &QPushButton::clicked, this, [this] { btnInitDefaultsClick(); });
}

void TFrameKOB31::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

void TFrameKOB31::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR}) list->Clear();
  Pins->SetLanguageId(value);  // empties the function and soft-switch lists, fills them for 0 and 1
  if (value != 0 && value != 1) return;
  const bool german = value == 0;
  for (const TCaption& caption : kCaptions) {
    const QString text = QString::fromUtf8(german ? caption.German : caption.English);
    if (auto* box = findChild<QGroupBox*>(QString::fromLatin1(caption.Name))) box->setTitle(text);
    else if (auto* label = findChild<QLabel*>(QString::fromLatin1(caption.Name))) label->setText(text);
  }
  for (const TListTexts& texts : kLists) {
    auto* list = findChild<TCheckListBox*>(QString::fromLatin1(texts.Name));
    for (const char* text : german ? texts.German : texts.English) list->AddItem(QString::fromUtf8(text));
  }
  MultiPins->SetLanguageId(value);
}

void TFrameKOB31::InitializeDataBin(const std::uint8_t* data, int count) {
  // Everything is read from the input before anything is reported.
  const TRecordKOB31 record = TRecordKOB31::Decode(data, count);
  Tail.Load(data, count, TRecordKOB31::kLength, IsOwnLoad());
  {
    TLoadingGuard guard(*this);
    ShowRecord(record);
  }
  SetHexString(QString());
}

void TFrameKOB31::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordKOB31::kDefaultData)); }

QString TFrameKOB31::BuildHexString() {
  // The rules first: clearing a Phase-1 box of a multi-purpose pin acts like a click on it, whose
  // handler may change the input pins before they are read.
  Pins->ApplyEncodeRules();
  MultiPins->ApplyEncodeRules();
  const QByteArray record = ReadRecord().Encode();
  return BytesToHexString(record.mid(TKobHeader::kLength)) + Tail.Hex();
}

TRecordKOB31 TFrameKOB31::ReadRecord() const {
  TRecordKOB31 record;
  record.Header = ReadHeader();
  record.Display = ReadDisplay();
  for (int i = 0; i < 2; ++i) record.Inputs[i] = Pins->Read(i);
  for (int i = 0; i < MultiPins->Count(); ++i) record.Multi[i] = MultiPins->Read(i);
  return record;
}

void TFrameKOB31::ShowRecord(const TRecordKOB31& record) {
  ShowHeader(record.Header);
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR}) ClearChecks(list);
  ShowDisplay(record.Display);
  for (int i = 0; i < 2; ++i) {
    ClearChecks(Pins->Pin(i).clbFunc);
    ClearChecks(Pins->Pin(i).clbQPX);
    Pins->Show(i, record.Inputs[i]);
  }
  for (int i = 0; i < MultiPins->Count(); ++i) MultiPins->Show(i, record.Multi[i]);
}

TKob31Display TFrameKOB31::ReadDisplay() const {
  TKob31Display d;
  d.Behindert = clbModi->Checked(0);
  d.Selektiv = clbModi->Checked(1);
  d.KeinKlick = clbModi->Checked(2);
  d.PfeilePYR = clbPfeile->Checked(1);
  d.Weiterfahrt = clbPfeilePYR->Checked(1);
  return d;
}

void TFrameKOB31::ShowDisplay(const TKob31Display& d) {
  clbModi->SetChecked(0, d.Behindert);
  clbModi->SetChecked(1, d.Selektiv);
  clbModi->SetChecked(2, d.KeinKlick);
  clbPfeile->SetChecked(0, !d.PfeilePYR);
  clbPfeile->SetChecked(1, d.PfeilePYR);
  EnablePYRArrows();
  clbPfeilePYR->SetChecked(0, !d.Weiterfahrt);
  clbPfeilePYR->SetChecked(1, d.Weiterfahrt);
}

void TFrameKOB31::EnablePYRArrows() {
  const bool enabled = clbPfeile->Checked(1);
  clbPfeilePYR->setEnabled(enabled);
  kob31_lbPYRArrows->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Published operations
int TFrameKOB31::GetIOFunctionID(TCheckListBox* list) { return TKobInputPins::GetIOFunctionID(list); }

int TFrameKOB31::GetIOFunctionIDIndex(int id) { return TKobInputPins::GetIOFunctionIDIndex(id); }

void TFrameKOB31::SetSpecialOptions(TCheckListBox* list) { Pins->SetSpecialOptions(list); }

void TFrameKOB31::SetDefaultValues(TCheckListBox* list) { Pins->SetDefaultValues(list); }

int TFrameKOB31::GetValueFromCheckListBoxBitwise(TCheckListBox* list) {
  return TKobMultiPins::GetValueFromCheckListBoxBitwise(list);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB31::OnClickCheckKOB31(QObject* sender) {
  if (Loading()) return;
  // The arrow lists are single choice; the function lists become so in the pin rules, clbModi
  // stays a free choice.
  if (sender == clbPfeile || sender == clbPfeilePYR) CheckOnlySelected(static_cast<TCheckListBox*>(sender));
  EnablePYRArrows();
  Pins->ApplyClickRules(sender);
  MultiPins->ApplyVisibility();
  Report();
}

void TFrameKOB31::OnCheckboxClick() {
  if (Loading()) return;
  Report();
}

void TFrameKOB31::clbFuncPin8_QPXClickCheck() {
  if (Loading()) return;
  Report();
}

void TFrameKOB31::cbFuncPin8_SpecialChange() { SoftSwitchChange(0); }

void TFrameKOB31::cbFuncPin9_SpecialChange() { SoftSwitchChange(1); }

void TFrameKOB31::SoftSwitchChange(int pin) {
  if (Loading()) return;
  SetDefaultValues(Pins->Pin(pin).clbFunc);
  Report();
}

void TFrameKOB31::cbGen1Click() {
  if (Loading()) return;
  Report();
}

void TFrameKOB31::btnInitDefaultsClick() { InitializeDefaultData(); }
