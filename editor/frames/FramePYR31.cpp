// The editor of the PYR31 floor indicator.
#include "frames/FramePYR31.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

#include "win/CodePage1252.h"
#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"

namespace {
constexpr int kTextRow = 1;
constexpr int kListWidth = 96;
constexpr int kColumnWidth = 28;
constexpr int kRowHeight = 22;
// Index 3 of an input list is "Brandfall": items 0 and 1 come first, so the German table starts at
// index 2.
constexpr int kDefaultFunctionI0 = 3;  // "Brandfall"
constexpr int kDefaultFunction = 1;    // the floor input
// Index 2 of clbIPMode's items "Hex", "Gray", "1 aus N".
constexpr int kDefaultMode = 2;        // "1 aus N"

// I0 to I10 in order; the yellow header shows "I<n>: <pin>" above each input list.
constexpr const char* kPins[TRecordPYR31::kInputCount] = {"X3.5", "X3.6", "X3.7", "X3.8", "X3.9", "X4.2",
                                                          "X4.3", "X4.4", "X4.5", "X4.6", "X4.7"};

// Items 2 to 11 of the input lists; 0, 1, 12 and 13 read the same in both languages.
constexpr int kFirstTranslated = 2;
constexpr const char* kFunctionsGerman[] = {"Sonderfahrt", "Brandfall",   "Feuerwehr",     "Wartung", "Evakuierung",
                                            "Überlast",    "Voll-Last",   "In Fahrt",      "Außer Betrieb", "Beladung"};
constexpr const char* kFunctionsEnglish[] = {"special drive", "fire service", "fireman",      "service", "evacuation",
                                             "overloaded",    "full-load",    "driving",      "out of order", "loading"};
// SetLanguageId swaps one table for the other item by item, so both tables must have the same
// length.
static_assert(std::size(kFunctionsGerman) == std::size(kFunctionsEnglish));

// Each entry holds the object name, then the German and the English caption; SetCaptions picks one
// by language 0 or 1.
const std::initializer_list<TCaptionText> kCaptions = {
    {"lbFlrTxt", "Etagentexte:", "Floor-texts:"},
    {"btnDefTxt", "Setze Standardtexte", "Set default text"},
    {"lbFixInput", "Feste Inputs:  ", "Fixed Inputs:  "},
    {"lbFixInput4", "X4.8 = Richtung AUF", "X4.8 = Direction UP"},
    {"lbFixInput5", "X4.9 = Richtung AB", "X4.9 = Direction DOWN"},
};

// The 14 items of input I `input` in German.
QStringList FunctionItems(int input) {
  // Item 1 names the floor input that the input feeds, counted from 3, because X3.2 to X3.4 are
  // floors 0 to 2: input 0 reads "PYR  (FLR 3)" and input 10 reads "PYR  (FLR 13)". Together with
  // OFF, the ten functions, Custom and Gong-Trigger this makes 14 items, matching
  // TRecordPYR31::kFunctionCount.
  QStringList items = {QStringLiteral("OFF"), QStringLiteral("PYR  (FLR %1)").arg(input + 3)};
  for (const char* text : kFunctionsGerman) items << QString::fromUtf8(text);
  items << QStringLiteral("Custom") << QStringLiteral("Gong-Trigger");
  return items;
}

// The text as the cell shows it: up to its first character of code 0.
QString Shown(const QString& text) {
  // For example, "1" followed by a zero character shows as "1"; a text with no zero character is
  // returned whole.
  const qsizetype zero = text.indexOf(QChar(0));
  return zero < 0 ? text : text.left(zero);
}

// The grid of floor texts: Enter moves on to the next column; every key reaches the frame after
// the grid has handled it.
class TFloorTextGrid : public QTableWidget {
 public:
  TFloorTextGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}
  std::function<void(int key)> OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter always moves to the text row of the next column, even from row 0. In the last column
      // it stays put, and with no current cell it does nothing.
      if (currentColumn() >= 0 && currentColumn() < columnCount() - 1) setCurrentCell(kTextRow, currentColumn() + 1);
      event->accept();
    } else {
      QTableWidget::keyPressEvent(event);
    }
    // Runs after the grid has handled the key, Enter included, so the frame reports what the grid
    // now holds.
    if (OnKeyDown) OnKeyDown(key);
  }
};

// The cell editor: at most as many characters as the edit mask has places. Every change of the
// editor's text reaches the cell and the frame at once. A cell shows and edits its text up to its
// first zero character; a cell the user did not change keeps its text whole.
class TFloorTextDelegate : public QStyledItemDelegate {
 public:
  TFloorTextDelegate(TFloorTextGrid* grid, std::function<void()> onEdited)
      : QStyledItemDelegate(grid), grid_(grid), onEdited_(std::move(onEdited)) {}

  QString displayText(const QVariant& value, const QLocale& locale) const override {
    return QStyledItemDelegate::displayText(Shown(value.toString()), locale);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The mask "cc" gives a limit of 2 characters per cell.
    editor->setMaxLength(static_cast<int>(TFramePYR31::sgEtagenGetEditMask(index.column(), index.row()).size()));
    auto* self = const_cast<TFloorTextDelegate*>(this);
    // textEdited fires only on typing, not on setText, so loading a cell into the editor does not
    // report.
    QObject::connect(editor, &QLineEdit::textEdited, self, [self, editor] {
      // Writes the typed text to the cell at once through setModelData; the editor is still marked
      // modified at this point, so the write happens.
      emit self->commitData(editor);
      // Written: a later commit (the editor closing) must not write it over a load in between.
      editor->setModified(false);
      // Goes to sgEtagenSetEditText, which reports the record after each keystroke.
      if (self->onEdited_) self->onEdited_();
    });
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    // The editor gets only the visible part of the text. Clearing the modified flag means that
    // opening and closing a cell without typing leaves its whole stored text, zero character
    // included.
    edit->setText(Shown(index.data(Qt::EditRole).toString()));
    edit->setModified(false);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const auto* edit = static_cast<QLineEdit*>(editor);
    // Only typed text replaces the cell, so a cell that still holds a zero character keeps it.
    if (edit->isModified()) model->setData(index, edit->text(), Qt::EditRole);
  }

 protected:
  // The delegate also filters its editors' events. Enter is taken here so that the grid's own
  // Enter handling (moving on and reporting) runs once, after the text is committed.
  bool eventFilter(QObject* object, QEvent* event) override {
    // Enter in the editor ends the edit and acts as Enter in the grid.
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && object->isWidgetType()) {
        auto* editor = static_cast<QWidget*>(object);
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Forwards a fresh key event with the same key and modifiers, so
        // TFloorTextGrid::keyPressEvent moves to the next column and calls OnKeyDown.
        QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers());
        QApplication::sendEvent(grid_, &forwarded);
        // Returning true stops the default Enter handling of the editor from committing and
        // closing it a second time.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TFloorTextGrid* grid_;
  std::function<void()> onEdited_;
};

// At least the lists' usual width, and room for the widest item of either language next to its
// check box.
int InputListWidth(const TCheckListBox* list) {
  // The last input gives the widest numbered item, "PYR  (FLR 13)". The English function texts are
  // added so that switching language never needs a wider list.
  QStringList texts = FunctionItems(TRecordPYR31::kInputCount - 1);
  for (const char* text : kFunctionsEnglish) texts << QString::fromUtf8(text);
  const QFontMetrics metrics = list->fontMetrics();
  int widest = 0;
  for (const QString& text : texts) widest = qMax(widest, metrics.horizontalAdvance(text));
  const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
  // Adds the check indicator, 16 pixels of margin and the frame on both sides, and never goes
  // below 96.
  return qMax(kListWidth, widest + indicator + 16 + 2 * list->frameWidth());
}

bool Within(const QWidget* widget, const QWidget* ancestor) {
  // A null widget is never within. A cell editor counts as within the grid, because it is one of
  // the grid's descendants.
  return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TRecordPYR31 TRecordPYR31::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordPYR31 r;
  // Floor n takes bytes 2n and 2n + 1; for example, floor 5 takes bytes 10 and 11.
  for (int n = 0; n < kFloorCount; ++n) r.FloorTexts[n] = FromCp1252(reinterpret_cast<const char*>(b.data() + 2 * n), 2);
  // A byte of 3 or more becomes -1, and ShowRecord then checks no mode item.
  r.Mode = b[kModeByte] < kModeCount ? b[kModeByte] : -1;
  // Input i sits at byte 129 + i, so I10 is byte 139. Bytes 14 to 255 become -1.
  for (int i = 0; i < kInputCount; ++i) r.Inputs[i] = b[kInputByte + i] < kFunctionCount ? b[kInputByte + i] : -1;
  // Only bit 0 is read; bits 1 to 7 are dropped.
  r.DepartureArrows = (b[kOptionByte] & 0x01) != 0;
  return r;
}

QByteArray TRecordPYR31::Encode() const {
  QByteArray out(kLength, '\0');
  for (int n = 0; n < kFloorCount; ++n) {
    // Examples: "7" becomes "7 ", "ABC" becomes "AB", and an empty text becomes two blanks. A text
    // holding a zero character keeps it, so a zero byte is written back.
    const QString text = FloorTexts[n].left(2).leftJustified(2, QLatin1Char(' '));
    ToCp1252(text, out.data() + 2 * n);
  }
  // Values of -1 or out of range are written as 0. A record with no mode checked is therefore
  // stored as "Hex", and an input with no function as "OFF".
  const auto item = [](int index, int count) { return static_cast<char>(index >= 0 && index < count ? index : 0); };
  out[kModeByte] = item(Mode, kModeCount);
  for (int i = 0; i < kInputCount; ++i) out[kInputByte + i] = item(Inputs[i], kFunctionCount);
  out[kOptionByte] = DepartureArrows ? 0x01 : 0x00;
  return out;
}

TRecordPYR31 TRecordPYR31::Default() {
  TRecordPYR31 r;
  for (int n = 0; n < kFloorCount; ++n) r.FloorTexts[n] = DefaultFloorText(n);
  r.Mode = kDefaultMode;
  // All inputs are first set to item 1, their floor input; then I0 alone is overwritten.
  r.Inputs.fill(kDefaultFunction);
  r.Inputs[0] = kDefaultFunctionI0;
  r.DepartureArrows = true;
  return r;
}

QString TRecordPYR31::DefaultFloorText(int floor) {
  // Floor 5 gives "5 " and floor 42 gives "42". Numbers with three or more digits are not cut
  // here; Encode cuts them.
  return QString::number(floor).leftJustified(2, QLatin1Char(' '));
}

// ---------------------------------------------------------------------------------------------
// The frame
TFramePYR31::TFramePYR31(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build must run first, because SetLanguageId writes into the grid's items and the input lists.
TFramePYR31::TFramePYR31(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("PYR31");
  SetLanguageId(languageId);
}

// The grid's focus watch ends before the grid goes.
TFramePYR31::~TFramePYR31() { disconnect(qApp, nullptr, this, nullptr); }

void TFramePYR31::Build() {
  QFont frameFont = font();
  // Set before any child is made, so every control inherits this font. InputListWidth and the list
  // height then measure in the font the controls actually use.
  frameFont.setPixelSize(11);
  setFont(frameFont);

  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(4, 4, 0, 0);
  auto* top = new QHBoxLayout;
  lbFlrTxt = NewLabel(this, "lbFlrTxt", QStringLiteral("Etagentexte:"));
  btnDefTxt = new QPushButton(QStringLiteral("Setze Standardtexte"), this);
  btnDefTxt->setObjectName(QStringLiteral("btnDefTxt"));
  top->addWidget(lbFlrTxt);
  top->addWidget(btnDefTxt);
  top->addStretch(1);
  frameLayout->addLayout(top);

  sbPYR31 = new QScrollArea(this);
  sbPYR31->setObjectName(QStringLiteral("sbPYR31"));
  sbPYR31->setFrameShape(QFrame::NoFrame);
  sbPYR31->setWidgetResizable(true);
  frameLayout->addWidget(sbPYR31, 1);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("pnlPYR31"));
  sbPYR31->setWidget(panel);
  auto* column = new QVBoxLayout(panel);

  // The input lists, side by side under the other controls.
  for (int i = 0; i < TRecordPYR31::kInputCount; ++i)
    clbI[i] = NewCheckList(panel, QStringLiteral("clbI%1").arg(i), FunctionItems(i));
  // Every input list gets this one width, since InputListWidth already covers the widest item of
  // any list in either language.
  const int listWidth = InputListWidth(clbI[0]);
  // Tall enough to show all 14 items without scrolling.
  const int listHeight = clbI[0]->sizeHintForRow(0) * clbI[0]->Count() + 2 * clbI[0]->frameWidth() + 2;
  // The grid and the yellow header get this same width, so they line up with the row of lists
  // below them.
  const int listsWidth = TRecordPYR31::kInputCount * listWidth;

  // The floor texts: row 0 the floor numbers, row 1 the texts.
  auto* grid = new TFloorTextGrid(2, TRecordPYR31::kFloorCount, panel);
  sgEtagen = grid;
  sgEtagen->setObjectName(QStringLiteral("sgEtagen"));
  sgEtagen->horizontalHeader()->hide();
  sgEtagen->verticalHeader()->hide();
  sgEtagen->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  sgEtagen->verticalHeader()->setDefaultSectionSize(kRowHeight);
  sgEtagen->setItemDelegate(new TFloorTextDelegate(grid, [this] { sgEtagenSetEditText(); }));
  // Any key or click on a text cell starts editing it.
  sgEtagen->setEditTriggers(QAbstractItemView::AllEditTriggers);
  sgEtagen->setSelectionMode(QAbstractItemView::SingleSelection);
  sgEtagen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The 64 columns of 28 pixels are wider than the grid, so the horizontal bar must always have
  // room; the fixed height below counts it in.
  sgEtagen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (int n = 0; n < TRecordPYR31::kFloorCount; ++n) {
    auto* number = new QTableWidgetItem(QString::number(n));
    // Floor number cells can be neither selected nor edited.
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(palette().brush(QPalette::Button));
    number->setTextAlignment(Qt::AlignCenter);
    sgEtagen->setItem(0, n, number);
    auto* text = new QTableWidgetItem;
    text->setTextAlignment(Qt::AlignCenter);
    sgEtagen->setItem(kTextRow, n, text);
  }
  sgEtagen->setFixedSize(listsWidth, 2 * kRowHeight + sgEtagen->horizontalScrollBar()->sizeHint().height() +
                                         2 * sgEtagen->frameWidth());
  grid->OnKeyDown = [this](int key) { sgEtagenKeyDown(key); };
  // Reports when the focus leaves the grid or its editor for a widget outside it. A move between
  // the grid and its own editor does not count.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (Within(old, sgEtagen) && !Within(now, sgEtagen)) sgEtagenExit();
  });
  column->addWidget(sgEtagen);

  // Mode, option and the fixed inputs.
  auto* band = new QHBoxLayout;
  Label3 = NewLabel(panel, "Label3", QStringLiteral("PYR  Input - Mode :  "));
  // The mode list shows its three items side by side.
  clbIPMode = NewCheckList(panel, "clbIPMode", 1);
  for (const char* item : {"Hex", "Gray", "1 aus N"}) clbIPMode->AddItem(QString::fromLatin1(item));
  clbIPMode->SetColumns(TRecordPYR31::kModeCount);
  Label40 = NewLabel(panel, "Label40", QStringLiteral(" Options :  "));
  clbMoreOptions = NewCheckList(panel, "clbMoreOptions", QStringList{QStringLiteral("Weiterfahrtspfeile")});
  lbFixInput = NewLabel(panel, "lbFixInput", QStringLiteral("Feste Inputs:  "));
  // This label is not in kCaptions, so it reads the same in both languages.
  lbFixInput1 = NewLabel(panel, "lbFixInput1", QStringLiteral("X3.2 .. 4 = PYR  (FLR 0 .. 2)"));
  lbFixInput4 = NewLabel(panel, "lbFixInput4", QStringLiteral("X4.8 = Richtung AUF"));
  lbFixInput5 = NewLabel(panel, "lbFixInput5", QStringLiteral("X4.9 = Richtung AB"));
  band->addWidget(Label3);
  band->addWidget(clbIPMode);
  band->addSpacing(12);
  band->addWidget(Label40);
  band->addWidget(clbMoreOptions);
  band->addSpacing(12);
  band->addWidget(lbFixInput, 0, Qt::AlignTop);
  auto* fixed = new QVBoxLayout;
  fixed->setSpacing(2);
  for (QLabel* label : {lbFixInput1, lbFixInput4, lbFixInput5}) fixed->addWidget(label);
  band->addLayout(fixed);
  band->addStretch(1);
  column->addLayout(band);

  // The header over the input lists: each input and its connector pin.
  Label1 = NewLabel(panel, "Label1", QString());
  // Without this the yellow Window color of the palette would not be painted.
  Label1->setAutoFillBackground(true);
  QPalette yellow = Label1->palette();
  yellow.setColor(QPalette::Window, QColor(Qt::yellow));
  yellow.setColor(QPalette::WindowText, QColor(Qt::black));
  Label1->setPalette(yellow);
  Label1->setFixedWidth(listsWidth);
  // The header holds one label per input, each listWidth wide, with no spacing, so each label sits
  // exactly over its list.
  auto* header = new QHBoxLayout(Label1);
  header->setContentsMargins(0, 2, 0, 2);
  header->setSpacing(0);
  for (int i = 0; i < TRecordPYR31::kInputCount; ++i) {
    auto* pin = new QLabel(QStringLiteral("I%1: %2").arg(i).arg(QString::fromLatin1(kPins[i])), Label1);
    pin->setFixedWidth(listWidth);
    pin->setAlignment(Qt::AlignCenter);
    header->addWidget(pin);
  }
  column->addWidget(Label1);

  auto* lists = new QHBoxLayout;
  // Zero spacing keeps the lists in step with the header labels above them.
  lists->setSpacing(0);
  for (int i = 0; i < TRecordPYR31::kInputCount; ++i) {
    clbI[i]->setFixedSize(listWidth, listHeight);
    lists->addWidget(clbI[i]);
  }
  lists->addStretch(1);
  column->addLayout(lists);
  column->addStretch(1);
  // The tab key walks the controls from the top.
  QWidget* previous = btnDefTxt;
  for (QWidget* next : std::initializer_list<QWidget*>{sgEtagen, clbIPMode, clbMoreOptions}) {
    setTabOrder(previous, next);
    previous = next;
  }
  for (TCheckListBox* list : clbI) {
    setTabOrder(previous, list);
    previous = list;
  }

  connect(btnDefTxt, &QPushButton::clicked, this, [this] { btnDefTxtClick(); });
  // The clicked index is ignored; the handler reads the whole list.
  connect(clbIPMode, &TCheckListBox::clickCheck, this, [this](int) { clbIPModeClickCheck(); });
  connect(clbMoreOptions, &TCheckListBox::clickCheck, this, &TFramePYR31::ReportEdit);
  for (TCheckListBox* list : clbI)
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { clbI0ClickCheck(list); });
}

void TFramePYR31::SetLanguageId(int value) {
  // The base class handles the language first; row 0 is then refilled with the floor numbers for
  // any value.
  TFrameTelvar::SetLanguageId(value);
  for (int n = 0; n < TRecordPYR31::kFloorCount; ++n) sgEtagen->item(0, n)->setText(QString::number(n));
  // Languages other than 0 and 1 change no caption or item text.
  if (value != 0 && value != 1) return;
  SetCaptions(this, kCaptions, value);
  const bool german = value == 0;
  clbMoreOptions->SetItemText(0, german ? QStringLiteral("Weiterfahrtspfeile") : QStringLiteral("departure arrows"));
  for (TCheckListBox* list : clbI)
    for (std::size_t k = 0; k < std::size(kFunctionsGerman); ++k)
      list->SetItemText(kFirstTranslated + static_cast<int>(k),
                        QString::fromUtf8(german ? kFunctionsGerman[k] : kFunctionsEnglish[k]));
}

// Goes as hex through LoadDefaultData, just as loaded data would.
void TFramePYR31::InitializeDefaultData() { LoadDefaultData(BytesToHexString(TRecordPYR31::Default().Encode())); }

// The tail bytes kept from the load follow the 141 record bytes unchanged.
QString TFramePYR31::BuildHexString() { return BytesToHexString(ReadRecord().Encode()) + Tail.Hex(); }

TRecordPYR31 TFramePYR31::ReadRecord() const {
  TRecordPYR31 record;
  // Reads each cell's full stored text, zero characters included, not just the part the cell
  // shows.
  for (int n = 0; n < TRecordPYR31::kFloorCount; ++n) record.FloorTexts[n] = sgEtagen->item(kTextRow, n)->text();
  record.Mode = CheckedIndex(clbIPMode);
  for (int i = 0; i < TRecordPYR31::kInputCount; ++i) record.Inputs[i] = CheckedIndex(clbI[i]);
  record.DepartureArrows = IsItem0Checked(clbMoreOptions);
  return record;
}

void TFramePYR31::ShowRecord(const TRecordPYR31& record) {
  // All checks are cleared first; an index of -1 or beyond the list then leaves its list with
  // nothing checked.
  ClearChecks(clbIPMode);
  ClearChecks(clbMoreOptions);
  for (int i = 0; i < TRecordPYR31::kInputCount; ++i) {
    ClearChecks(clbI[i]);
    if (record.Inputs[i] >= 0 && record.Inputs[i] < clbI[i]->Count()) clbI[i]->SetChecked(record.Inputs[i], true);
  }
  for (int n = 0; n < TRecordPYR31::kFloorCount; ++n) sgEtagen->item(kTextRow, n)->setText(record.FloorTexts[n]);
  if (record.Mode >= 0 && record.Mode < clbIPMode->Count()) clbIPMode->SetChecked(record.Mode, true);
  // Set whether or not the record's flag is on, so the check always follows the record.
  clbMoreOptions->SetChecked(0, record.DepartureArrows);
}

// Every cell has the same mask, whatever its column and row.
QString TFramePYR31::sgEtagenGetEditMask(int, int) { return QStringLiteral("cc"); }

// ---------------------------------------------------------------------------------------------
// Handlers
void TFramePYR31::sgEtagenKeyDown(int) { Report(); }

void TFramePYR31::sgEtagenExit() { Report(); }

void TFramePYR31::sgEtagenSetEditText() { Report(); }

// Resets only the floor texts; the mode, the inputs and the option stay. A single report follows
// after all 64 texts are written.
void TFramePYR31::btnDefTxtClick() {
  for (int n = 0; n < TRecordPYR31::kFloorCount; ++n)
    sgEtagen->item(kTextRow, n)->setText(TRecordPYR31::DefaultFloorText(n));
  Report();
}

void TFramePYR31::clbIPModeClickCheck() {
  // Check changes made during a load are skipped, so showing a record does not report.
  if (Loading()) return;
  // Runs before Report, so the record that is reported reads the list as CheckOnlySelected left
  // it.
  CheckOnlySelected(clbIPMode);
  Report();
}

void TFramePYR31::clbI0ClickCheck(TCheckListBox* sender) {
  // A click with no sender list is ignored as well.
  if (Loading() || !sender) return;
  CheckOnlySelected(sender);
  Report();
}
