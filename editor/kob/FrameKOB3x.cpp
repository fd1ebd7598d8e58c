// The shared frame of the KOP30/KOP32 and KOP31/KOP33 editors.
#include "kob/FrameKOB3x.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "kob/KobInputPins.h"
#include "kob/KobMultiPins.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"

namespace {
// The captions that change with the language; the objectName is the table's prefix followed by
// the name given here.
constexpr TCaptionText kCaptions[] = {
    {"gb1", "Anzeige :", "Display :"},
    {"lbOptions", "Optionen:", "Options:"},
    {"lbArrows", "Pfeile:", "Arrows:"},
    {"lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:"},
    {"gb2", "Eingang-Funktionen:", "Input-Functions:"},
};

// The arrow lists; clbModi is the frame's own (its table).
constexpr TKobListTexts kArrowLists[] = {
    {"clbPfeile", kKobPfeileGerman, kKobPfeileEnglish},
    {"clbPfeilePYR", kKobPfeilePYRGerman, kKobPfeilePYREnglish},
};

}  // namespace

// Builds the controls only; FProgId is not set and no language items are loaded, apart from what
// Build itself fills in.
TFrameKOB3x::TFrameKOB3x(const TKob3xTable& table, QWidget* parent) : TRecordFrame(parent), table_(table) { Build(); }

TFrameKOB3x::TFrameKOB3x(const TKob3xTable& table, int languageId, QWidget* owner)
    : TRecordFrame(languageId, owner), table_(table) {
  Build();
  FProgId = QString::fromLatin1(table_.ProgId);
  // Called after Build, because it clears and refills the lists and pins that Build creates.
  SetLanguageId(languageId);
}

void TFrameKOB3x::Build() {
  const QString prefix = QString::fromLatin1(table_.Prefix);
  // The floor text comes from the table.
  Identity.edEtageText->setText(QString::fromLatin1(table_.FloorText));
  btnInitDefaults = new QPushButton(QStringLiteral("Alles auf Standard"), Identity.kob_gb1);
  btnInitDefaults->setObjectName(QStringLiteral("btnInitDefaults"));
  // The button takes a new row at the bottom of the header grid, spanning both columns.
  HeaderLayout->addWidget(btnInitDefaults, HeaderLayout->rowCount(), 0, 1, 2);

  // The display options under the header, the pins beside them.
  FrameLayout->removeWidget(Identity.kob_gb1);
  auto* left = new QVBoxLayout();
  FrameLayout->insertLayout(0, left);
  left->addWidget(Identity.kob_gb1);
  gb1 = NewGroup(this, prefix + QStringLiteral("gb1"), QStringLiteral("Anzeige :"));
  left->addWidget(gb1);
  left->addStretch(1);
  auto* display = new QVBoxLayout(gb1);
  lbOptions = NewLabel(gb1, prefix + QStringLiteral("lbOptions"), QStringLiteral("Optionen:"));
  clbModi = NewList(gb1, QStringLiteral("clbModi"));
  lbArrows = NewLabel(gb1, prefix + QStringLiteral("lbArrows"), QStringLiteral("Pfeile:"));
  clbPfeile = NewList(gb1, QStringLiteral("clbPfeile"));
  lbPYRArrows = NewLabel(gb1, prefix + QStringLiteral("lbPYRArrows"), QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  clbPfeilePYR = NewList(gb1, QStringLiteral("clbPfeilePYR"));
  // The display group shows options, arrows and PYR arrows from top to bottom, each under its
  // label.
  for (QWidget* w : std::initializer_list<QWidget*>{lbOptions, clbModi, lbArrows, clbPfeile, lbPYRArrows, clbPfeilePYR})
    display->addWidget(w);

  // The pins: each input pin's function list (in two columns) with its option group beside it,
  // then the multi-purpose pins, one a row: label, code combo, parameter controls.
  gb2 = NewGroup(this, prefix + QStringLiteral("gb2"), QStringLiteral("Eingang-Funktionen:"));
  // Stretch 1 with top alignment gives the pin group the spare width while keeping it at the top.
  FrameLayout->addWidget(gb2, 1, Qt::AlignTop);
  auto* pins = new QVBoxLayout(gb2);
  auto* inputs = new QGridLayout();
  pins->addLayout(inputs);
  // Unlike the 2x frame, the pin numbers come from the table, and so do the labels below; for
  // example "PIN-8 :" when InputPinNumbers[0] is 8.
  Pins = new TKobInputPins(gb2, table_.InputPinNumbers[0], table_.InputPinNumbers[1], prefix, *table_.InputPins);
  Label82 = NewLabel(gb2, QStringLiteral("Label82"), QStringLiteral("PIN-%1 :").arg(table_.InputPinNumbers[0]));
  Label83 = NewLabel(gb2, QStringLiteral("Label83"), QStringLiteral("PIN-%1 :").arg(table_.InputPinNumbers[1]));
  QLabel* const inputLabels[2] = {Label82, Label83};
  for (int i = 0; i < 2; ++i) {
    TCheckListBox* list = Pins->Pin(i).clbFunc;
    list->SetColumns(2);
    inputs->addWidget(inputLabels[i], i, 0, Qt::AlignTop);
    inputs->addWidget(list, i, 1, Qt::AlignTop);
    inputs->addWidget(Pins->Pin(i).pnlFunc, i, 2, Qt::AlignTop);
  }
  inputs->setColumnStretch(2, 1);
  auto* multi = new QGridLayout();
  pins->addLayout(multi);
  // Builds one row of controls for each multi-purpose pin spec in the table; the row index i
  // matches Multi[i] of the record.
  MultiPins = new TKobMultiPins(gb2, table_.MultiFrame, table_.MultiPins);
  for (int i = 0; i < MultiPins->Count(); ++i) {
    const TKobMultiPinControls& pin = MultiPins->Pin(i);
    multi->addWidget(pin.lblPin, i, 0);
    multi->addWidget(pin.cb, i, 1);
    multi->addWidget(pin.pnl, i, 2);
  }
  multi->setColumnStretch(2, 1);
  pins->addStretch(1);

  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheck(list); });
  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { OnClickCheck(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, &TFrameKOB3x::ReportEdit);
  connect(Pins, &TKobInputPins::LettersClicked, this, &TFrameKOB3x::ReportEdit);
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) {
    // Pin index 0 is the first input pin, and any other index is the second.
    if (pin == 0) cbFuncPin8_SpecialChange();
    else cbFuncPin9_SpecialChange();
  });
  // Multi-purpose check clicks go through the general handler, so the takeover and visibility
  // rules run again.
  connect(MultiPins, &TKobMultiPins::CheckClicked, this, [this](QObject* sender) { OnClickCheck(sender); });
  connect(MultiPins, &TKobMultiPins::ParameterChanged, this, &TFrameKOB3x::ReportEdit);
  // Letter clicks on multi-purpose pins go to OnClickCheckKOB rather than the general handler.
  connect(MultiPins, &TKobMultiPins::LettersClicked, this, [this](TCheckListBox* list) { OnClickCheckKOB(list); });
  connect(btnInitDefaults, &QPushButton::clicked, this, [this] { btnInitDefaultsClick(); });
}

void TFrameKOB3x::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

void TFrameKOB3x::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  // The arrow lists and clbModi are emptied for every value, so a value other than 0 or 1 leaves
  // them empty and leaves the multi-purpose pins untouched.
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR}) list->Clear();
  Pins->SetLanguageId(value);  // empties the function and soft-switch lists, fills them for 0 and 1
  if (value != 0 && value != 1) return;
  const bool german = value == 0;
  SetCaptions(this, kCaptions, value, QString::fromLatin1(table_.Prefix));
  // clbModi texts belong to the frame's table, while the arrow texts are shared by all the frames.
  AddItems(clbModi, german ? table_.Modi.German : table_.Modi.English);
  AddItems(clbPfeile, german ? kArrowLists[0].German : kArrowLists[0].English);
  AddItems(clbPfeilePYR, german ? kArrowLists[1].German : kArrowLists[1].English);
  MultiPins->SetLanguageId(value);
}

TKob3xRecord TFrameKOB3x::DecodeRecord(const std::uint8_t* data, int count) {
  return TKob3xRecord::Decode(table_, data, count);
}

void TFrameKOB3x::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(table_.DefaultData)); }

QString TFrameKOB3x::BuildHexString() {
  // The rules first: clearing a Phase-1 box of a multi-purpose pin acts like a click on it, whose
  // handler may change the input pins before they are read.
  Pins->ApplyEncodeRules();
  // Runs after the input pin rules, in the order the existing note requires.
  MultiPins->ApplyEncodeRules();
  const QByteArray record = ReadRecord().Encode(table_);
  // Drops the header bytes of the table_.Length record; what remains is sent out, followed by the
  // kept tail.
  return BytesToHexString(record.mid(TKobHeader::kLength)) + Tail.Hex();
}

TKob3xRecord TFrameKOB3x::ReadRecord() const {
  TKob3xRecord record;
  record.Header = Identity.Read();
  record.Options = KobReadOptions(table_.Options, this);
  for (int i = 0; i < 2; ++i) record.Inputs[i] = Pins->Read(i);
  // One entry for each multi-purpose pin, in table order, which is what Encode and ApplyTakeover
  // pair with table_.MultiPins.
  for (int i = 0; i < MultiPins->Count(); ++i) record.Multi.push_back(MultiPins->Read(i));
  return record;
}

void TFrameKOB3x::ShowRecord(const TKob3xRecord& record) {
  Identity.Show(record.Header);
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR}) ClearChecks(list);
  KobShowOptions(table_.Options, record.Options, this);
  EnablePYRArrows();
  // Each pin's function and QPX lists are cleared before it shows its record, so old checks do not
  // remain.
  for (int i = 0; i < 2; ++i) {
    ClearChecks(Pins->Pin(i).clbFunc);
    ClearChecks(Pins->Pin(i).clbQPX);
    Pins->Show(i, record.Inputs[i]);
  }
  // Bounded by both the built pins and the record's entries, so a short record leaves the extra
  // pins as they were.
  for (int i = 0; i < MultiPins->Count() && i < static_cast<int>(record.Multi.size()); ++i)
    MultiPins->Show(i, record.Multi[i]);
}

void TFrameKOB3x::EnablePYRArrows() {
  // Item 1 of clbPfeile enables both the PYR list and its label.
  const bool enabled = clbPfeile->Checked(1);
  clbPfeilePYR->setEnabled(enabled);
  lbPYRArrows->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Published operations
int TFrameKOB3x::GetIOFunctionID(TCheckListBox* list) { return TKobInputPins::GetIOFunctionID(list); }

int TFrameKOB3x::GetIOFunctionIDIndex(int id) { return TKobInputPins::GetIOFunctionIDIndex(id); }

void TFrameKOB3x::SetSpecialOptions(TCheckListBox* list) { Pins->SetSpecialOptions(list); }

void TFrameKOB3x::SetDefaultValues(TCheckListBox* list) { Pins->SetDefaultValues(list); }

int TFrameKOB3x::GetValueFromCheckListBoxBitwise(TCheckListBox* list) {
  return TKobMultiPins::GetValueFromCheckListBoxBitwise(list);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB3x::OnClickCheck(QObject* sender) {
  // While Loading() is true, changes made by ShowRecord start no rules and no report.
  if (Loading()) return;
  // The arrow lists are single choice; the function lists become so in the pin rules, clbModi
  // stays a free choice.
  if (sender == clbPfeile || sender == clbPfeilePYR) CheckOnlySelected(static_cast<TCheckListBox*>(sender));
  EnablePYRArrows();
  Pins->ApplyClickRules(sender);
  // An option that takes multi-purpose pins holds them at code 0 while it is checked.
  if (table_.Takeover.List) {
    // The rule runs on a copy of the current record; only pins whose state changed are shown
    // again, so the other pins' controls are left alone. For example, checking the option turns a
    // taken pin with code 5 into code 0 and locks it, while unchecking it only unlocks the pin.
    const TKob3xRecord before = ReadRecord();
    TKob3xRecord record = before;
    record.ApplyTakeover(table_);
    for (int i = 0; i < MultiPins->Count(); ++i)
      if (!(record.Multi[i] == before.Multi[i])) MultiPins->Show(i, record.Multi[i]);
  }
  // Visibility is updated after the takeover, so locked or reset pins show their new state.
  MultiPins->ApplyVisibility();
  Report();
}

void TFrameKOB3x::cbFuncPin8_SpecialChange() { SoftSwitchChange(0); }

void TFrameKOB3x::cbFuncPin9_SpecialChange() { SoftSwitchChange(1); }

// Ignored while loading; otherwise it resets the pin's function list to its defaults and reports.
void TFrameKOB3x::SoftSwitchChange(int pin) {
  if (Loading()) return;
  SetDefaultValues(Pins->Pin(pin).clbFunc);
  Report();
}

// Loads the table's default record, just as InitializeDefaultData does.
void TFrameKOB3x::btnInitDefaultsClick() { InitializeDefaultData(); }
