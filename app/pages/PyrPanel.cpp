/*
 * Handles the PYR30 record and its page. DecodePyr30 and EncodePyr30 convert between the bytes and
 * TPyr30Values: two Windows-1252 characters per floor, an input mode, nine function bytes and an
 * option bit field. RepairPyr30 sets out-of-range mode and function bytes to 0 in place. TPyrPanel
 * builds its controls inside a scroll area on the sheet, shows values with SetValues, reads them
 * with Values and emits ApplyRequested on each user change. TPyrPage builds the panel when first
 * needed, forwards that signal and applies by round-tripping the record through hex text.
 */
#include "pages/PyrPanel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "widgets/CheckListBox.h"
#include "win/CodePage1252.h"
#include "win/HexConversions.h"
#include "win/IniFile.h"
#include "labels/LabelLines.h"
#include "pages/PageControls.h"

namespace {
// An index past the end reads as 0, so a short or empty record decodes as if it were padded with
// zeros.
quint8 ByteAt(const QByteArray& data, int index) {
  return index < data.size() ? static_cast<quint8>(data[index]) : 0;
}

// Windows-1252 code of one character; '?' for a character the code page lacks.
char CodeOf(QChar c) { return ToCp1252(QString(c)).at(0); }

// The cell editor of the floor grid: as many characters as the cell's edit mask has places. Every
// keystroke reaches the cell at once, so the cell always holds what the editor shows.
class TFloorTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The mask "cc" gives a limit of two characters. Committing on every textEdited means Values,
  // which reads the cells, already sees the text before the editor closes. The const_cast is
  // needed because createEditor is const but the connection needs a receiver that can emit.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setMaxLength(int(TPyrPanel::sgEtagenGetEditMask(index.column(), index.row()).size()));
    auto* self = const_cast<TFloorTextDelegate*>(this);
    QObject::connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
    return editor;
  }
};

// One byte for each function pin, starting at kPyr30FunctionByte.
constexpr int kFunctionBytes = 9;
// The lists' fill order: PIN 08, 04, 06, 16, 17, 19, 18, 14, 07 (indexes into record order).
constexpr std::array<int, kFunctionBytes> kFillOrder = {6, 7, 8, 0, 1, 2, 3, 4, 5};
}  // namespace

TPyr30Values DecodePyr30(const QByteArray& data) {
  TPyr30Values values;
  for (int i = 0; i < kPyr30FloorCount; ++i) {
    // Floor i takes bytes 2i and 2i+1; for example, floor 3 takes bytes 6 and 7.
    const char text[2] = {char(ByteAt(data, 2 * i)), char(ByteAt(data, 2 * i + 1))};
    values.FloorTexts[i] = FromCp1252(text, 2);
  }
  const int mode = ByteAt(data, kPyr30ModeByte);
  // A mode at or above kPyr30ModeCount shows as 0, and the loop below does the same for functions.
  values.InputMode = mode < kPyr30ModeCount ? mode : 0;
  for (int f = 0; f < kFunctionBytes; ++f) {
    const int code = ByteAt(data, kPyr30FunctionByte + f);
    values.Functions[f] = code < kPyr30FunctionCount ? code : 0;
  }
  const quint8 options = ByteAt(data, kPyr30OptionByte);
  // Bit i becomes MoreOptions[i]; higher bits are dropped, so encoding writes them back as 0.
  for (int i = 0; i < kPyr30MoreOptionCount; ++i) values.MoreOptions[i] = (options >> i) & 1;
  return values;
}

QByteArray EncodePyr30(const TPyr30Values& values) {
  // Zero-filled, so every byte not written below stays 0.
  QByteArray out(kPyr30RecordLen, '\0');
  for (int i = 0; i < kPyr30FloorCount; ++i) {
    const QString& text = values.FloorTexts[i];
    // A short text is padded with spaces and extra characters are dropped; for example, "5"
    // becomes '5' then ' '.
    for (int c = 0; c < 2; ++c) out[2 * i + c] = c < text.size() ? CodeOf(text[c]) : ' ';
  }
  // Any index out of range, including a negative one, encodes as 0.
  const auto item = [](int index, int count) { return index >= 0 && index < count ? index : 0; };
  out[kPyr30ModeByte] = char(item(values.InputMode, kPyr30ModeCount));
  for (int f = 0; f < kFunctionBytes; ++f)
    out[kPyr30FunctionByte + f] = char(item(values.Functions[f], kPyr30FunctionCount));
  int options = 0;
  for (int i = 0; i < kPyr30MoreOptionCount; ++i)
    if (values.MoreOptions[i]) options |= 1 << i;
  out[kPyr30OptionByte] = char(options);
  return out;
}

bool RepairPyr30(QByteArray& data) {
  bool changed = false;
  // Bytes past the end of data are not added; only bytes that exist are checked.
  const auto repair = [&](int index, int count) {
    if (index < data.size() && static_cast<quint8>(data[index]) >= count) {
      data[index] = 0;
      changed = true;
    }
  };
  // Floor texts and the option byte are left as they are.
  repair(kPyr30ModeByte, kPyr30ModeCount);
  for (int f : kFillOrder) repair(kPyr30FunctionByte + f, kPyr30FunctionCount);
  return changed;
}

// No parent here: EmbedPanel makes the panel the scroll area's widget.
TPyrPanel::TPyrPanel(QWidget* page, QString settingsFile) : QWidget(nullptr), settingsFile_(std::move(settingsFile)) {
  setObjectName("pnl_PYR");
  // Needed so the Window colour set by SetPanelColor is painted.
  setAutoFillBackground(true);

  EmbedPanel(this, page);

  auto* column = new QVBoxLayout(this);

  // Floor texts: row 0 fixed with the floor numbers, row 1 one editable text per floor.
  column->addWidget(new QLabel(tr("  Etagentexte :"), this));
  // Two rows: row 0 holds the floor numbers, row 1 the editable texts.
  sgEtagen = new QTableWidget(2, kPyr30FloorCount, this);
  sgEtagen->setObjectName("sgEtagen");
  sgEtagen->horizontalHeader()->hide();
  sgEtagen->verticalHeader()->hide();
  sgEtagen->horizontalHeader()->setDefaultSectionSize(30);
  sgEtagen->verticalHeader()->setDefaultSectionSize(22);
  sgEtagen->setItemDelegate(new TFloorTextDelegate(sgEtagen));
  sgEtagen->setEditTriggers(QAbstractItemView::AllEditTriggers);
  sgEtagen->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int i = 0; i < kPyr30FloorCount; ++i) {
    auto* number = new QTableWidgetItem(QString::number(i));
    // Row 0 is only enabled, so it cannot be edited or selected.
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(palette().brush(QPalette::Button));
    number->setTextAlignment(Qt::AlignCenter);
    sgEtagen->setItem(0, i, number);
    sgEtagen->setItem(1, i, new QTableWidgetItem);
  }
  // Two 22-pixel rows plus the horizontal scroll bar plus 4 pixels, since both headers are hidden.
  sgEtagen->setFixedHeight(2 * 22 + sgEtagen->horizontalScrollBar()->sizeHint().height() + 4);
  // Leaving the grid applies the page.
  OnExit(sgEtagen, [this] { sgEtagenExit(); });
  column->addWidget(sgEtagen);
  btnEtagenSetDefault = new QPushButton(tr("Setze Default-Etagentexte"), this);
  btnEtagenSetDefault->setObjectName("btnEtagenSetDefault");
  connect(btnEtagenSetDefault, &QPushButton::clicked, this, &TPyrPanel::btnEtagenSetDefaultClick);
  column->addWidget(btnEtagenSetDefault, 0, Qt::AlignLeft);

  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(new QLabel(tr("  Input - Mode :  "), this));
  clbIPMode = NewCheckList(this, "clbIPMode", {"Hex", "Gray", tr("1 aus N")});
  clbIPMode->SetColumns(3);
  // The mode list uses the same single-choice handling as the function lists.
  OnClickCheck(clbIPMode, [this](int) { clbPin08ClickCheck(clbIPMode); });
  modeRow->addWidget(clbIPMode);
  modeRow->addStretch(1);
  column->addLayout(modeRow);

  column->addWidget(new QLabel(tr(" Input -PIN's :"), this));
  auto* pins = new QGridLayout;
  column->addLayout(pins);
  // Six lists per row: place 7 goes to row 1, column 1. The three fixed lists take places 0 to 2
  // and the nine function lists take places 3 to 11.
  const auto addList = [&](TCheckListBox* list, int pin, int place) {
    auto* cell = new QVBoxLayout;
    cell->addWidget(new QLabel(QStringLiteral("PIN %1").arg(pin, 2, 10, QChar('0')), this));
    list->SetShowAllRows(true);  // the page scrolls, not the list
    cell->addWidget(list);
    cell->addStretch(1);  // a short list stands at the top of its cell, under its label
    pins->addLayout(cell, place / 6, place % 6);
  };
  // The fixed floor-code inputs 0 to 2: not part of the record.
  const std::pair<TCheckListBox**, std::pair<int, QString>> fixed[] = {
      {&clbPin02, {2, "PYR  (FLR0)"}}, {&clbPin03, {3, "PYR  (FLR1)"}}, {&clbPin09, {9, "PYR  (FLR 2)"}}};
  // place keeps counting from the fixed lists into the function lists.
  int place = 0;
  for (const auto& [field, pinText] : fixed) {
    *field = NewCheckList(this, QStringLiteral("clbPin%1").arg(pinText.first, 2, 10, QChar('0')), {QString(), pinText.second});
    (*field)->setEnabled(false);
    (*field)->SetChecked(1, true);
    addList(*field, pinText.first, place++);
  }
  const QStringList functions = {"OFF",        QString(),        tr("Sonderfahrt"), tr("Brandfall"), tr("Feuerwehr"),
                                 tr("wartung"), tr("Evakuierung"), tr("Überlast"),  tr("Voll-Last"), tr("In Fahrt"),
                                 tr("Außer Betrieb"), tr("Beladung"), tr("Custom"), tr("Gong-Trigger")};
  for (int f = 0; f < kFunctionBytes; ++f) {
    const int pin = kPyr30FunctionPins[f];
    QStringList items = functions;
    // Pins 8, 4 and 6 name a floor-code input in item 1; on every other pin item 1 is empty.
    if (pin == 8) items[1] = "PYR  (FLR 3)";
    if (pin == 4) items[1] = "PYR  (FLR 4)";
    if (pin == 6) items[1] = "PYR  (FLR 5)";
    TCheckListBox* list = NewCheckList(this, QStringLiteral("clbPin%1").arg(pin, 2, 10, QChar('0')), items);
    FunctionLists[f] = list;
    OnClickCheck(list, [this, list](int) { clbPin08ClickCheck(list); });
    addList(list, pin, place++);
  }

  auto* optionRow = new QHBoxLayout;
  optionRow->addWidget(new QLabel(tr(" Options :  "), this));
  clbMoreOptions = NewCheckList(this, "clbMoreOptions", {tr("Weiterfahrtspfeile")});
  OnClickCheck(clbMoreOptions, [this](int) { clbMoreOptionsClickCheck(); });
  optionRow->addWidget(clbMoreOptions);
  optionRow->addStretch(1);
  column->addLayout(optionRow);
  column->addStretch(1);

  // Starts from what an empty record decodes to: all indexes 0 and no option checked.
  SetValues(DecodePyr30({}));
}

QString TPyrPanel::Cells(int column, int row) const {
  // Cells takes column then row, but item takes row then column; a missing item gives empty text.
  const QTableWidgetItem* item = sgEtagen->item(row, column);
  return item ? item->text() : QString();
}

void TPyrPanel::SetCells(int column, int row, const QString& text) {
  if (QTableWidgetItem* item = sgEtagen->item(row, column)) item->setText(text);
}

// Every cell gets the same two-character mask, whatever its position.
QString TPyrPanel::sgEtagenGetEditMask(int, int) { return QStringLiteral("cc"); }

TPyr30Values TPyrPanel::Values() const {
  TPyr30Values values;
  // Only row 1 is read; row 0 holds the fixed numbers.
  for (int i = 0; i < kPyr30FloorCount; ++i) values.FloorTexts[i] = Cells(i, 1);
  values.InputMode = CheckedIndex(clbIPMode);
  for (int f = 0; f < kFunctionBytes; ++f) values.Functions[f] = CheckedIndex(FunctionLists[f]);
  for (int i = 0; i < kPyr30MoreOptionCount; ++i) values.MoreOptions[i] = clbMoreOptions->Checked(i);
  return values;
}

void TPyrPanel::SetValues(const TPyr30Values& values) {
  for (int i = 0; i < kPyr30FloorCount; ++i) {
    SetCells(i, 0, QString::number(i));
    SetCells(i, 1, values.FloorTexts[i]);
  }
  // The fixed lists are checked again on every fill.
  for (TCheckListBox* list : {clbPin02, clbPin03, clbPin09}) list->SetChecked(1, true);
  CheckOnly(clbIPMode, values.InputMode);
  // Functions are kept in record order; kFillOrder only sets the order in which the lists are
  // filled.
  for (int f : kFillOrder) CheckOnly(FunctionLists[f], values.Functions[f]);
  for (int i = 0; i < kPyr30MoreOptionCount; ++i) clbMoreOptions->SetChecked(i, values.MoreOptions[i]);
}

bool TPyrPanel::FillPyrPanel(QByteArray& data) {
  // Repairing first makes the decoded values match what the repaired data holds; the result tells
  // the caller that data was changed.
  const bool repaired = RepairPyr30(data);
  SetValues(DecodePyr30(data));
  return repaired;
}

QString TPyrPanel::BuildPyrData() const {
  const QByteArray record = EncodePyr30(Values());
  // The record always has kPyr30RecordLen bytes, so the text has twice that many digits.
  return BytesToHex(record.constData(), record.size());
}

void TPyrPanel::SetPanelColor(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
}

void TPyrPanel::btnEtagenSetDefaultClick() {
  // DEFFLTXT gives two characters per floor. When it is empty or missing, the floors take their
  // numbers. A shorter string leaves later floors empty: for example, 10 characters fill only
  // floors 0 to 4.
  const QString texts = TIniFile(settingsFile_).ReadString("PYR30", "DEFFLTXT", QString());
  for (int i = 0; i < kPyr30FloorCount; ++i)
    SetCells(i, 1, texts.isEmpty() ? QString::number(i) : texts.mid(2 * i, 2));
  // Applies the defaults at once.
  sgEtagenSetEditText();
}

void TPyrPanel::sgEtagenExit() { emit ApplyRequested(); }

void TPyrPanel::sgEtagenSetEditText() { emit ApplyRequested(); }

void TPyrPanel::clbMoreOptionsClickCheck() { emit ApplyRequested(); }

void TPyrPanel::clbPin08ClickCheck(TCheckListBox* list) {
  // The list has toggled the clicked item and made it the current one: it ends checked alone.
  KeepCurrentChecked(list);
  emit ApplyRequested();
}

TPyrPage::TPyrPage(QWidget* sheet, QString settingsFile)
    : TOwnPage(sheet, {{"PYR30"}}), settingsFile_(std::move(settingsFile)) {}

QWidget* TPyrPage::Panel() const { return panel_; }

void TPyrPage::Build() {
  panel_ = new TPyrPanel(Sheet(), settingsFile_);
  // The panel's requests reach the window through the page's own signal.
  connect(panel_, &TPyrPanel::ApplyRequested, this, &TOwnPage::ApplyRequested);
}

// Sets out-of-range mode and function bytes of data to 0.
bool TPyrPage::Fill(QByteArray& data, const QString&) { return panel_->FillPyrPanel(data); }

QByteArray TPyrPage::Apply(const QString&, const QByteArray& present) const {
  // If the hex text does not convert, the node keeps its present data.
  return HexStringToByteString(panel_->BuildPyrData()).value_or(present);
}

void TPyrPage::ReadLabel(TLabelSource& source, const QString&) const {
  source.PyrShown = true;
  // Read straight from the list, so it is not clamped the way EncodePyr30 clamps the mode.
  source.PyrInputMode = CheckedIndex(panel_->clbIPMode);
}
