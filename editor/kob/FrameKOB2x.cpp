// The shared frame of the KOP21 and KOP20 editors.
#include "kob/FrameKOB2x.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

#include "FrameControls.h"
#include "kob/KobInputPins.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"

namespace {
// The group boxes; the objectName is the table's prefix followed by the name given here.
constexpr TCaptionText kGroups[] = {
    {"gb1", "Anzeige :", "Display :"},
    {"gb2", "Eingang-Funktionen:", "Input-Functions:"},
    {"gb3", "Ausgang-Funktionen :", "Output-Functions :"},
};
}  // namespace

// Builds the controls only: FProgId is not set, and the lists keep the German items that Build
// adds, so this frame shows German until SetLanguageId is called.
TFrameKOB2x::TFrameKOB2x(const TKob2xTable& table, QWidget* parent) : TRecordFrame(parent), table_(table) { Build(); }

TFrameKOB2x::TFrameKOB2x(const TKob2xTable& table, int languageId, QWidget* owner)
    : TRecordFrame(languageId, owner), table_(table) {
  // Build must run before SetLanguageId, because SetLanguageId clears and refills lists_ and Pins,
  // and Build is what creates them.
  Build();
  FProgId = QString::fromLatin1(table_.ProgId);
  // Replaces the German items that Build added; for any value other than 0 or 1 the lists are left
  // empty.
  SetLanguageId(languageId);
}

void TFrameKOB2x::Build() {
  // The group objectNames take this prefix so that SetCaptions, which gets the same prefix, can
  // find them again for each language.
  const QString prefix = QString::fromLatin1(table_.Prefix);
  // The display group under the header; the input pins and the output pins beside them.
  FrameLayout->removeWidget(Identity.kob_gb1);
  auto* left = new QVBoxLayout();
  FrameLayout->insertLayout(0, left);
  left->addWidget(Identity.kob_gb1);
  // Pointers to the three group members, in kGroups order, so one loop creates and stores all of
  // them; the count 3 matches the three rows of kGroups.
  QGroupBox** groups[] = {&gb1, &gb2, &gb3};
  for (int g = 0; g < 3; ++g)
    *groups[g] = NewGroup(this, prefix + QString::fromLatin1(kGroups[g].Name), QString::fromUtf8(kGroups[g].German));
  left->addWidget(gb1);
  left->addStretch(1);
  auto* right = new QVBoxLayout();
  // Stretch factor 1 gives the pin column the spare width, while the left column keeps its natural
  // width.
  FrameLayout->addLayout(right, 1);
  right->addWidget(gb2);
  right->addWidget(gb3);
  right->addStretch(1);

  auto* display = new QVBoxLayout(gb1);
  auto* outputs = new QGridLayout(gb3);
  // lists_ is filled in table order, so lists_[i] belongs to table_.Lists[i]; List, SetLanguageId,
  // EnablePYRArrows and OnClickCheck all rely on this pairing.
  for (const TKob2xList& entry : table_.Lists) {
    // Group 1 goes to the display group; any other value is placed in the output group.
    QWidget* parent = entry.Group == 1 ? gb1 : gb3;
    QLabel* label = NewLabel(parent, entry.Label, QString::fromUtf8(entry.LabelGerman));
    TCheckListBox* list = NewCheckList(parent, entry.Name, static_cast<int>(entry.German.size()));
    // German items first, which suits the frame that is built without a language.
    AddItems(list, entry.German);
    list->SetColumns(entry.Columns);
    lists_.push_back(list);
    if (entry.Group == 1) {
      display->addWidget(label);
      display->addWidget(list);
    } else {
      // Each output list takes the next free row, with its label in column 0 and the list in
      // column 1.
      const int row = outputs->rowCount();
      outputs->addWidget(label, row, 0, Qt::AlignTop);
      outputs->addWidget(list, row, 1);
    }
    // The lambda captures the list, so OnClickCheck receives it as the sender; the clicked index
    // is not used.
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheck(list); });
  }
  outputs->setColumnStretch(1, 1);

  // Each input pin's function list (in two columns) with its option group beside it.
  auto* inputs = new QGridLayout(gb2);
  // This frame always uses pins 12 and 13; the numbers are not taken from the table.
  const std::array<int, 2> numbers = {12, 13};
  Pins = new TKobInputPins(gb2, numbers[0], numbers[1], prefix, *table_.InputPins,
                           QStringLiteral("pnl_funcPin%1_Headline"));
  Label82 = NewLabel(gb2, "Label82", QStringLiteral("PIN-12 :"));
  Label83 = NewLabel(gb2, "Label83", QStringLiteral("PIN-13 :"));
  // Row i of the input grid holds pin i's label, its function list and its option panel.
  QLabel* const inputLabels[2] = {Label82, Label83};
  for (int i = 0; i < 2; ++i) {
    TCheckListBox* list = Pins->Pin(i).clbFunc;
    list->SetColumns(2);
    inputs->addWidget(inputLabels[i], i, 0, Qt::AlignTop);
    inputs->addWidget(list, i, 1, Qt::AlignTop);
    inputs->addWidget(Pins->Pin(i).pnlFunc, i, 2, Qt::AlignTop);
  }
  inputs->setColumnStretch(2, 1);

  // Function clicks go through the general handler, so the single-choice and pin rules apply;
  // option and letter clicks only report.
  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { OnClickCheck(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, &TFrameKOB2x::ReportEdit);
  connect(Pins, &TKobInputPins::LettersClicked, this, &TFrameKOB2x::ReportEdit);
  // Pin index 0 is pin 12, and any other index is treated as pin 13.
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) {
    if (pin == 0) cbFuncPin12_SpecialChange();
    else cbFuncPin13_SpecialChange();
  });
  // Fills the pin lists in German, so the pin lists match the German items added above when no
  // language is given.
  Pins->SetLanguageId(0);
}

// A linear search by objectName over the table entries that were built; it returns null when the
// table has no list of that name, for example a frame without clbPfeilePYR.
TCheckListBox* TFrameKOB2x::List(const char* name) const {
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (std::strcmp(table_.Lists[i].Name, name) == 0) return lists_[i];
  return nullptr;
}

// Report calls this with an empty string, so every report re-encodes the whole record from the
// controls.
void TFrameKOB2x::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

// The order is: the base first, then clear the frame's own lists and the pin lists; captions and
// items are only refilled for 0 (German) and 1 (English).
void TFrameKOB2x::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  for (TCheckListBox* list : lists_) list->Clear();
  Pins->SetLanguageId(value);  // empties the function and soft-switch lists, fills them for 0 and 1
  if (value != 0 && value != 1) return;
  const bool german = value == 0;
  SetCaptions(this, kGroups, value, QString::fromLatin1(table_.Prefix));
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const TKob2xList& entry = table_.Lists[i];
    AddItems(lists_[i], german ? entry.German : entry.English);
    // A label that cannot be found by its objectName is skipped.
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(entry.Label)))
      label->setText(QString::fromUtf8(german ? entry.LabelGerman : entry.LabelEnglish));
  }
}

TKob2xRecord TFrameKOB2x::DecodeRecord(const std::uint8_t* data, int count) {
  return TKob2xRecord::Decode(table_, data, count);
}

void TFrameKOB2x::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(table_.DefaultData)); }

// Encodes all kLength (11) bytes, then drops the header bytes, so only bytes 4-10 go out, followed
// by the kept tail.
QString TFrameKOB2x::BuildHexString() {
  const QByteArray record = ReadRecord().Encode(table_);
  return BytesToHexString(record.mid(TKobHeader::kLength)) + Tail.Hex();
}

TKob2xRecord TFrameKOB2x::ReadRecord() const {
  TKob2xRecord record;
  record.Header = Identity.Read();
  record.Options = KobReadOptions(table_.Options, this);
  for (int i = 0; i < 2; ++i) record.Inputs[i] = Pins->Read(i);
  // The loop is bounded by both the table and the record's four slots; a missing list leaves that
  // output at 0.
  for (std::size_t i = 0; i < table_.Outputs.size() && i < record.Outputs.size(); ++i)
    if (const TCheckListBox* list = List(table_.Outputs[i].List)) record.Outputs[i] = ChecksToBits(list);
  return record;
}

// The checks are cleared before the options are shown, so bits left over from the previous record
// do not survive.
void TFrameKOB2x::ShowRecord(const TKob2xRecord& record) {
  Identity.Show(record.Header);
  for (TCheckListBox* list : lists_) ClearChecks(list);
  KobShowOptions(table_.Options, record.Options, this);
  // Runs after the options are shown, because it reads item 1 of clbPfeile.
  EnablePYRArrows();
  // The pin lists are emptied before each pin shows its own record.
  Pins->ClearLists();
  for (int i = 0; i < 2; ++i) Pins->Show(i, record.Inputs[i]);
  for (std::size_t i = 0; i < table_.Outputs.size() && i < record.Outputs.size(); ++i)
    if (TCheckListBox* list = List(table_.Outputs[i].List)) BitsToChecks(list, record.Outputs[i]);
}

void TFrameKOB2x::EnablePYRArrows() {
  TCheckListBox* arrows = List("clbPfeile");
  TCheckListBox* pyr = List("clbPfeilePYR");
  // Both lists must exist; otherwise the enabled states are left as they are.
  if (!arrows || !pyr) return;
  // Item 1 of the arrow list decides whether the PYR list and its label can be used.
  const bool enabled = arrows->Checked(1);
  pyr->setEnabled(enabled);
  // The label is found through the table entry that pairs with the PYR list in lists_.
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (lists_[i] == pyr)
      if (auto* label = findChild<QLabel*>(QString::fromLatin1(table_.Lists[i].Label))) label->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Published operations
int TFrameKOB2x::GetIOFunctionID(TCheckListBox* list) { return TKobInputPins::GetIOFunctionID(list); }

int TFrameKOB2x::GetIOFunctionIDIndex(int id) { return TKobInputPins::GetIOFunctionIDIndex(id); }

void TFrameKOB2x::SetSpecialOptions(TCheckListBox* list) { Pins->SetSpecialOptions(list); }

void TFrameKOB2x::SetDefaultValues(TCheckListBox* list) { Pins->SetDefaultValues(list); }

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB2x::OnClickCheck(QObject* sender) {
  // While Loading() is true, check changes made by ShowRecord start no rules and no report.
  if (Loading()) return;
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (sender == lists_[i] && table_.Lists[i].SingleChoice) CheckOnlySelected(lists_[i]);
  // Runs after the single-choice rule so that it sees the final arrow checks.
  EnablePYRArrows();
  // The function and side lists become single choice in the pin rules.
  Pins->ApplyClickRules(sender);
  // Re-encodes and reports the record after all the rules have changed the controls.
  Report();
}

void TFrameKOB2x::cbFuncPin12_SpecialChange() { SoftSwitchChange(0); }

void TFrameKOB2x::cbFuncPin13_SpecialChange() { SoftSwitchChange(1); }

// Ignored while loading; otherwise it resets the pin's function list to its defaults for the new
// soft switch and reports.
void TFrameKOB2x::SoftSwitchChange(int pin) {
  if (Loading()) return;
  SetDefaultValues(Pins->Pin(pin).clbFunc);
  Report();
}
