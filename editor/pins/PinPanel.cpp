// The parameter controls of one pin.
#include "pins/PinPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "FrameControls.h"
#include "FrameTelvar.h"
#include "pins/WrapCheckBox.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/FullTextComboBox.h"
#include "widgets/UpDown.h"

namespace {
// An up-down's edit and its arrows: the edit is 30 wide, the arrows stand 40 right of it.
constexpr int kUpDownWidth = 60;
constexpr int kUpDownHeight = 20;
constexpr int kComboHeight = 21;
constexpr int kCaptionAbove = 15;
}  // namespace

// Moves the combo's edit cursor to the text's start now and again on each change of the current
// item, so a long item shows its beginning; a combo with no line edit is left as it is.
void ShowTextStart(QComboBox* combo) {
  QLineEdit* edit = combo->lineEdit();
  if (!edit) return;
  edit->setCursorPosition(0);
  QObject::connect(combo, &QComboBox::currentIndexChanged, edit, [edit] { edit->setCursorPosition(0); });
}

// The panel is the parent of this object, so both go together; the profile is kept by pointer and
// must outlive the panel. Position -1 marks that nothing is shown yet.
TPinPanel::TPinPanel(QWidget* panel, int pin, const TPinProfile& profile)
    : QObject(panel), panel_(panel), pin_(pin), profile_(&profile) {
  shown_.Position = -1;
  shown_.Loaded = TPinBytes{};
}

// Deletes every direct child of the panel, the caption labels included, which controls_ does not
// hold; each delete takes the child out of the panel's children, so the loop ends. With layout_
// reset, the next Show builds new controls.
void TPinPanel::Clear() {
  controls_.clear();
  layout_.reset();
  while (QWidget* child = panel_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

// The controls are rebuilt only when position, captions or item lists differ from those shown;
// otherwise the same widgets just get the new values. controls_[i] always belongs to fields[i],
// which Read and KeepSingleChoice rely on.
void TPinPanel::Show(const TPinState& state, bool loaded, const TPinOptionLists& lists) {
  const auto fields = profile_->Fields(state.Position);
  TLayout layout;
  layout.Position = state.Position;
  for (const TPinField& field : fields) {
    layout.Captions.push_back(lists.Caption(field, loaded));
    layout.Items.push_back(lists.Items(field.Items));
  }
  if (layout_ != layout) {
    Clear();
    for (std::size_t i = 0; i < fields.size(); ++i)
      controls_.push_back(Create(fields[i], layout.Captions[i], layout.Items[i]));
    layout_ = std::move(layout);
  }
  // Read starts from this copy, so any value it does not read back comes out as shown.
  shown_ = state;
  for (std::size_t i = 0; i < fields.size(); ++i) SetValue(controls_[i], fields[i], state.Values[i]);
}

QWidget* TPinPanel::Create(const TPinField& field, const QString& caption, const QStringList& items) {
  // A check box carries its caption as its own text; other kinds get a label 15 above, which is
  // not kept in controls_.
  if (field.Control != TPinControl::CheckBox && !caption.isEmpty()) {
    auto* label = new QLabel(caption, panel_);
    label->move(field.Left, field.Top - kCaptionAbove);
    label->show();
  }
  QWidget* control = nullptr;
  switch (field.Control) {
    case TPinControl::UpDown: {
      auto* upDown = new TUpDown(panel_);
      upDown->SetMin(0);
      upDown->SetMax(field.Max);
      // The edit gets its own "Input_Edit_" name so it can be found apart from the up-down.
      if (QLineEdit* edit = upDown->findChild<QLineEdit*>()) edit->setObjectName(field.EditName(pin_));
      // Up-downs take the fixed 60 x 20, not the field's Width and Height.
      upDown->setGeometry(field.Left, field.Top, kUpDownWidth, kUpDownHeight);
      connect(upDown, &TUpDown::click, this, [this, upDown] { emit UpDownClicked(upDown); });
      control = upDown;
      break;
    }
    case TPinControl::SingleList:
    case TPinControl::MaskList: {
      auto* list = new TCheckListBox(panel_);
      for (const QString& item : items) list->AddItem(item);
      // The items fill the list's rows and columns; nothing to scroll to.
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->SetColumns(field.Columns);
      list->setGeometry(field.Left, field.Top, field.Width, field.Height);
      connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { emit CheckClicked(list); });
      control = list;
      break;
    }
    case TPinControl::CheckBox: {
      auto* box = new TWrapCheckBox(caption, panel_);
      box->setGeometry(field.Left, field.Top, field.Width, field.Height);
      // Only the user's click is heard: setting the box's value reports nothing.
      connect(box, &QCheckBox::clicked, this, [this, box] { emit CheckClicked(box); });
      control = box;
      break;
    }
    case TPinControl::Combo: {
      // As wide as the table says; its list shows every item whole, its tool tip the chosen one.
      auto* combo = new TFullTextComboBox(panel_);
      combo->setEditable(true);
      // Typed text is not added to the items.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->addItems(items);
      combo->setGeometry(field.Left, field.Top, field.Width, kComboHeight);
      ShowTextStart(combo);
      connect(combo, &QComboBox::activated, this, [this, combo] { emit ComboClicked(combo); });
      control = combo;
      break;
    }
  }
  // ApplyEn8176Rule finds boxes by these names, so the field and byte digits must match the table.
  control->setObjectName(field.Name(pin_));
  control->show();
  return control;
}

void TPinPanel::SetValue(QWidget* control, const TPinField& field, int value) {
  control->setEnabled(true);  // the EN81-76 rule may have disabled a Phase-1 box
  switch (field.Control) {
    case TPinControl::UpDown:
      static_cast<TUpDown*>(control)->SetPosition(value);
      break;
    case TPinControl::SingleList:
    case TPinControl::MaskList: {
      auto* list = static_cast<TCheckListBox*>(control);
      ClearChecks(list);  // no item selected or checked
      // A single list checks the item at the value's index; a mask list checks item i for each set
      // bit i, so 5 checks items 0 and 2, and a negative value checks none.
      if (field.Control == TPinControl::SingleList)
        list->SetChecked(value, true);
      else
        BitsToChecks(list, static_cast<std::uint32_t>(value < 0 ? 0 : value));
      break;
    }
    case TPinControl::CheckBox:
      static_cast<QCheckBox*>(control)->setChecked(value > 0);
      break;
    case TPinControl::Combo: {
      // The item, or no choice (either way a text the user typed goes); the text from its start.
      auto* combo = static_cast<QComboBox*>(control);
      // A value outside the items, such as 7 in a combo of 5, leaves no item chosen.
      combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
      combo->lineEdit()->setCursorPosition(0);
      break;
    }
  }
}

// Overwrites the value of each field that has a control, from that control's current state, in the
// order of the profile's fields.
TPinState TPinPanel::Read() const {
  TPinState state = shown_;
  const auto fields = profile_->Fields(state.Position);
  for (std::size_t i = 0; i < fields.size() && i < controls_.size(); ++i) {
    int& value = state.Values[i];
    switch (fields[i].Control) {
      case TPinControl::UpDown:
        value = static_cast<const TUpDown*>(controls_[i])->Position();
        break;
      case TPinControl::SingleList: {
        const auto* list = static_cast<const TCheckListBox*>(controls_[i]);
        const int index = FirstCheckedIndex(list);
        // An index not below the item count is stored as kNoPinValue.
        value = index < list->Count() ? index : kNoPinValue;
        break;
      }
      case TPinControl::MaskList:
        // Only the low 8 bits are kept, as a field lives in one byte.
        value = static_cast<int>(ChecksToBits(static_cast<const TCheckListBox*>(controls_[i])) & 0xFF);
        break;
      case TPinControl::CheckBox:
        value = static_cast<const QCheckBox*>(controls_[i])->isChecked() ? 1 : 0;
        break;
      case TPinControl::Combo:
        value = ChosenComboItem(static_cast<const QComboBox*>(controls_[i]));
        break;
    }
  }
  return state;
}

// Only a single list among the controls of the shown function is changed; any other control is
// ignored.
void TPinPanel::KeepSingleChoice(QObject* control) {
  const auto fields = profile_->Fields(shown_.Position);
  for (std::size_t i = 0; i < fields.size() && i < controls_.size(); ++i)
    if (controls_[i] == control && fields[i].Control == TPinControl::SingleList)
      CheckOnlySelected(static_cast<TCheckListBox*>(controls_[i]));
}

// Checking the EN81-76 box (field 4, byte 2) unchecks and disables the same pin's field 5, byte 2
// box; unchecking it enables that box again. The box is returned only when it was checked before,
// so the caller learns that a value changed.
QCheckBox* TPinPanel::ApplyEn8176Rule(QObject* control) {
  static const QString kPrefix = QStringLiteral("Input_Chb_");
  auto* box = qobject_cast<QCheckBox*>(control);
  if (!box || box->parent() != panel_) return nullptr;
  const QString name = box->objectName();
  if (!name.startsWith(kPrefix) || !name.endsWith(QLatin1String("4_2"))) return nullptr;
  if (!box->text().contains(QLatin1String("EN81-76"))) return nullptr;
  // The pin digits are what lies between the prefix and the three characters "4_2":
  // "Input_Chb_74_2" gives "7" and looks for "Input_Chb_75_2".
  const QString pin = name.mid(kPrefix.size(), name.size() - kPrefix.size() - 3);
  auto* phase1 = panel_->findChild<QCheckBox*>(kPrefix + pin + QStringLiteral("5_2"), Qt::FindDirectChildrenOnly);
  if (!phase1) return nullptr;
  if (!box->isChecked()) {
    phase1->setEnabled(true);
    return nullptr;
  }
  const bool wasChecked = phase1->isChecked();
  // setChecked emits no clicked, so no CheckClicked follows for this box.
  phase1->setChecked(false);
  phase1->setEnabled(false);
  return wasChecked ? phase1 : nullptr;
}
