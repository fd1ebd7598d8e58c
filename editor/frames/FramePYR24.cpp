// The editor of the PYR24 floor indicator.
#include "frames/FramePYR24.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <span>
#include <vector>

#include "EditorMessages.h"
#include "FrameControls.h"
#include "frames/Pyr24BusFile.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// A run-time control's caption stands this far above it.
constexpr int kCaptionAbove = 15;

// One caption per slot, shown above that slot's combo in the pin grid; the array index is the slot
// number that the combos and panels also use.
constexpr const char* kPinLabels[kPyr24SlotCount] = {"X4-PIN 2", "X4-PIN 3", "X4-PIN 4", "X4-PIN 5",
                                                     "X4-PIN 6", "X4-PIN 7", "X4-PIN 8 (Eingang)",
                                                     "X4-PIN 9 (Eingang)", "X4-PIN 11", "X4-PIN 12"};
// Hex data that the all-ports button loads through LoadOwnData in place of the current record.
constexpr const char* kAllZero = "0000000000000000000000000000000000000000000000000000";
// Prefix of the message shown when the bus file cannot be read or holds no number; the reader's
// own error text follows after a blank line.
constexpr const char* kBusFileReadError = "Error INI-Data: Fehler beim Lesen der Bus-Datei!";

// The captions that change with the language.
constexpr TCaptionText kCaptions[] = {
    {"pyr_lblFloor", "Etage:", "Floor:"},
    {"lblDoor", "Tür:", "Door:"},
    {"lblLocation", "Einbauort", "Location"},
    {"lblConfirmation", "Quittierung", "Confirmation"},
    {"gpBaseParam", "Basiswerte", "Base Values"},
    {"btnSetOnNull", "Alle Ports -> \"Keine Funktion\"", "All ports -> \"No Function\""},
};

// A named label with blue text, made bold on request; used for the hardware type and for the pin
// captions.
QLabel* BlueLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
  QLabel* label = NewLabel(parent, name, text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(palette);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// The height of one row of a check list.
int RowHeight(const TCheckListBox* list) {
  // sizeHintForRow gives no positive height for a list without rows, so the font height plus 4
  // pixels stands in; BuildPins adds one item to its probe so the real row height is measured.
  const int hint = list->sizeHintForRow(0);
  return hint > 0 ? hint : list->fontMetrics().height() + 4;
}

// The height that shows every item of a list in its columns, and not one row more (the items fill
// each column from top to bottom, so a taller list would move them into other columns). The list
// needs a few pixels more than its rows to lay them out.
int ListHeight(int count, int columns, int rowHeight, int frame) {
  // Rows by rounding up, with columns clamped to at least 1 so zero cannot divide: 8 letters in 4
  // columns give (8 + 3) / 4 = 2 rows, 3 doors in 3 columns give 1.
  const int rows = (count + qMax(1, columns) - 1) / qMax(1, columns);
  // An empty list still gets one row, and both frame edges plus 4 spare pixels are added.
  return qMax(1, rows) * rowHeight + 2 * frame + 4;
}

// The width of a column that shows the widest of the items with its check box.
int ColumnWidth(const TCheckListBox* list) { return qMax(0, list->sizeHintForColumn(0)); }

// The width of a list that shows its items in its columns.
int ListWidth(int columnWidth, int columns, int frame) { return qMax(1, columns) * columnWidth + 2 * frame + 2; }

// A list of several columns that shows its items and not more.
TCheckListBox* NewFittedList(QWidget* parent, const QString& name, const QStringList& items, int columns) {
  // Items must be in the list before it is measured, since both sizes are taken from its rows and
  // its widest item.
  TCheckListBox* list = NewList(parent, name, items, columns);
  // The height is fixed to exactly the rows needed, so the items cannot flow into other columns.
  list->setFixedHeight(ListHeight(static_cast<int>(items.size()), columns, RowHeight(list), list->frameWidth()));
  list->setFixedWidth(ListWidth(ColumnWidth(list), columns, list->frameWidth()));
  return list;
}

// The combo's list as wide as its widest item, so the names show in full when it opens.
void WidenPopup(QComboBox* combo) {
  // sizeHintForColumn gives the widest item; the scroll bar's width is added so a vertical scroll
  // bar does not cover the text.
  QAbstractItemView* view = combo->view();
  view->setMinimumWidth(view->sizeHintForColumn(0) + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

// The parts are joined without a separator between slot and field: prefix "Input_Cb_", slot 3,
// field 1, byte 2 give "Input_Cb_31_2".
QString InputName(const char* prefix, int slot, int field, int byte) {
  return QString::fromLatin1(prefix) + QString::number(slot) + QString::number(field) + QLatin1Char('_') +
         QString::number(byte);
}

// Must give the same name that AddInputCheckList, AddInputComboBox and AddInputUpDown give their
// controls, because ReadSlot finds each control on the panel by this name alone.
QString NameOf(const TPyr24Field& field, int slot) {
  switch (field.Kind) {
    case TPyr24FieldKind::UpDown: return InputName("Input_UpDwn_", slot, field.FieldDigit, field.ByteDigit);
    case TPyr24FieldKind::Combo: return InputName("Input_Cb_", slot, field.FieldDigit, field.ByteDigit);
    default: return InputName("Input_", slot, field.FieldDigit, field.ByteDigit);
  }
}

// What the controls of a pin panel need in the font in use.
struct TPanelMetrics {
  // Taken from a probe list holding one item.
  int RowHeight = 0;     // one row of a check list
  int Frame = 0;         // a check list's frame
  // The height a combo asks for; up-downs are at least this tall as well.
  int ComboHeight = 0;
  // Flat table indexed by code * kPyr24MaxFields + field; entries of up-down and combo fields stay
  // 0, since only check lists are measured.
  std::array<int, kPyr24FunctionCount * kPyr24MaxFields> ColumnWidths{};  // per field: its widest item

  // field must be below kPyr24MaxFields, or the index runs into the next function's entries.
  int ColumnWidth(int code, std::size_t field) const {
    return ColumnWidths[static_cast<std::size_t>(code) * kPyr24MaxFields + field];
  }
};

// Where each field of a function stands: its place in the table, moved down where the font in
// use needs more room than the table gives, so no control covers another and every item shows in
// full. A field of the table's full width (140) takes the panel's width inside its margins; a
// field beside another that no longer fits there goes onto a row of its own below.
std::vector<TPinControlPlace> PlaceFields(int code, const TPanelMetrics& m, int panelWidth) {
  // Fields whose Top is equal form one row; fields must come row by row, since a change of Top
  // starts a new row.
  constexpr int kMargin = 5;
  const int innerWidth = panelWidth - 2 * kMargin;
  const auto fields = Pyr24Function(code).Fields;
  std::vector<TPinControlPlace> placed;
  int shift = 0;
  int rowTop = -1;      // the table's top of the row being placed
  int rowRight = 0;     // the right edge of the fields placed on that row
  int bottom = 0;       // the lowest bottom so far
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TPyr24Field& f = fields[i];
    if (f.Top != rowTop) {
      rowTop = f.Top;
      rowRight = 0;
      // A new row moves down so its caption clears the lowest control so far. Example: bottom 80
      // and a table Top of 60 give 80 + 15 + 2 − 60 = 37, so the row stands at 97 and its caption
      // at 82. qMax keeps earlier shifts, so rows never move up.
      shift = qMax(shift, bottom > 0 ? bottom + kCaptionAbove + 2 - f.Top : 0);
    }
    TPinControlPlace p;
    switch (f.Kind) {
      case TPyr24FieldKind::UpDown:
        // The same width AddInputUpDown gives the control, so the place matches what is built: a
        // table width of 30 gives 60.
        p.Width = 40 + f.Width - 10;  // the edit and the up-down beside it
        p.Height = qMax(f.Height, m.ComboHeight);
        break;
      case TPyr24FieldKind::Combo:
        // A combo always takes the full width inside the margins.
        p.Width = innerWidth;
        p.Height = m.ComboHeight;
        break;
      default: {
        // The width the widest item of either language needs in its columns.
        const int needed = ListWidth(m.ColumnWidth(code, i), f.Columns, m.Frame);
        // A full-width table field grows to the inner width; a narrower one keeps its table width
        // unless its items need more.
        p.Width = f.Width >= 140 ? qMax(innerWidth, needed) : qMax(f.Width, needed);
        // A list of one column may be taller than its items; one of more columns may not.
        p.Height = ListHeight(Pyr24ItemCount(f), f.Columns, m.RowHeight, m.Frame);
        // Only a single column may keep a taller table height; several columns must stay exactly
        // as tall as their rows.
        if (f.Columns <= 1) p.Height = qMax(p.Height, f.Height);
        break;
      }
    }
    // A field after another on the same row starts at its table Left, or 10 pixels past the
    // previous field's right edge when that is further right.
    p.Left = rowRight > 0 ? qMax(f.Left, rowRight + 10) : f.Left;
    p.Top = f.Top + shift;
    // Only a field that follows another on its row can wrap; the first field of a row stays even
    // if it is wider than the panel.
    if (rowRight > 0 && p.Left + p.Width > panelWidth - kMargin) {
      p.Left = kMargin;
      p.Top = bottom + kCaptionAbove + 2;
      // The new shift carries over to the rest of this row and to later rows.
      shift = p.Top - f.Top;
    }
    rowRight = p.Left + p.Width;
    placed.push_back(p);
    // The lowest bottom is kept across rows, and the next row and the wrap test measure from it.
    bottom = qMax(bottom, p.Top + p.Height);
  }
  return placed;
}

// The width a panel needs for each field of the function on its own.
int NeededPanelWidth(int code, const TPanelMetrics& m) {
  // Places the fields in a 150-pixel panel (140 inside the margins) and adds the two 5-pixel
  // margins to the widest control: a list that needs 190 gives 200.
  int width = 0;
  for (const TPinControlPlace& p : PlaceFields(code, m, 150)) width = qMax(width, p.Width + 10);
  return width;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
TFramePYR24::TFramePYR24(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build must run first so that SetLanguageId finds the captions and combos it fills.
TFramePYR24::TFramePYR24(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("PYR24");
  SetLanguageId(languageId);
}

// The Build* helpers create the widgets and store them in members; the layouts below then arrange
// them, so those calls must come first, and the signals are connected last.
void TFramePYR24::Build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  // The content widget follows the area's size, and the scroll bars show only once the content is
  // larger than the area.
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  outer->addWidget(ScrollBox1);
  auto* content = new QWidget(ScrollBox1);
  content->setObjectName(QStringLiteral("ScrollBox1Content"));
  content->setAutoFillBackground(false);
  ScrollBox1->setWidget(content);
  ScrollBox1->viewport()->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(content);
  // Narrow margins, so the five pin columns fit beside each other on a small screen.
  column->setContentsMargins(4, 4, 4, 4);
  BuildBaseValues(content);
  BuildPins(content);
  BuildHexPanel(content);
  auto* top = new QHBoxLayout;
  auto* presets = new QVBoxLayout;
  presets->addWidget(lblHardwareType);
  presets->addWidget(GroupBox1);
  presets->addWidget(btnSetOnNull);
  presets->addStretch(1);
  top->addLayout(presets);
  top->addWidget(gpBaseParam, 0, Qt::AlignTop);
  top->addStretch(1);
  column->addLayout(top);
  auto* pins = new QGridLayout;
  for (int i = 0; i < kPyr24SlotCount; ++i) {
    // Five slots per grid row; each slot uses three layout rows for caption, combo and panel: slot
    // 7 takes rows 3 to 5 of column 2.
    const int row = 3 * (i / 5);
    const int col = i % 5;
    pins->addWidget(lblPin[static_cast<std::size_t>(i)], row, col);
    pins->addWidget(cb[static_cast<std::size_t>(i)], row + 1, col);
    pins->addWidget(pnl[static_cast<std::size_t>(i)], row + 2, col);
  }
  pins->setHorizontalSpacing(3);
  // The empty sixth column takes the spare width, so the pin columns stay packed to the left.
  pins->setColumnStretch(5, 1);
  column->addLayout(pins);
  auto* hex = new QHBoxLayout;
  hex->addWidget(Panel1);
  hex->addStretch(1);
  column->addLayout(hex);
  column->addStretch(1);

  connect(udEtageNr, &TUpDown::click, this, &TFramePYR24::ReportEdit);
  // Each base list reacts to a click on an item as well as on its check box, so both signals lead
  // to the same handler.
  for (TCheckListBox* list : {clbDoor, clbQpx, clbQpx2, clbLocation, clbConfirmation}) {
    // A click on an item or on its check box.
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { BaseListClick(list); });
    connect(list, &TCheckListBox::itemClick, this, [this, list](int) { BaseListClick(list); });
  }
  // The bus list reacts to check-box clicks only, and it writes the bus file, not the record.
  connect(clbBus, &TCheckListBox::clickCheck, this, [this](int) { clbBusClickCheck(); });
  connect(CheckBox1, &QCheckBox::clicked, this, &TFramePYR24::ReportEdit);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFramePYR24::ReportEdit);
  connect(btnGuwFefault, &QPushButton::clicked, this, [this] { btnGuwFefaultClick(); });
  connect(btnKobDefault, &QPushButton::clicked, this, [this] { btnKobDefaultClick(); });
  connect(btnSetOnNull, &QPushButton::clicked, this, [this] { btnSetOnNullClick(); });
  // activated is emitted only on a user's choice, so setting the index in code does not rebuild a
  // panel.
  for (QComboBox* combo : cb) connect(combo, &QComboBox::activated, this, [this, combo] { cbx0Change(combo); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Enter in either editable hex field is caught in eventFilter.
  for (QLineEdit* edit : {Edit1, Edit3}) edit->installEventFilter(this);
}

void TFramePYR24::BuildBaseValues(QWidget* parent) {
  lblHardwareType = BlueLabel(parent, QStringLiteral("lblHardwareType"), QStringLiteral("QLD.110"), true);

  GroupBox1 = NewGroup(parent, QStringLiteral("GroupBox1"), QStringLiteral("Standard-Konfiguration"));
  auto* presets = new QHBoxLayout(GroupBox1);
  btnGuwFefault = new QPushButton(QStringLiteral("GUW"), GroupBox1);
  btnGuwFefault->setObjectName(QStringLiteral("btnGuwFefault"));
  btnKobDefault = new QPushButton(QStringLiteral("KOB"), GroupBox1);
  btnKobDefault->setObjectName(QStringLiteral("btnKobDefault"));
  presets->addWidget(btnGuwFefault);
  presets->addWidget(btnKobDefault);
  btnSetOnNull = new QPushButton(QStringLiteral("Alle Ports -> \"Keine Funktion\""), parent);
  btnSetOnNull->setObjectName(QStringLiteral("btnSetOnNull"));

  gpBaseParam = NewGroup(parent, QStringLiteral("gpBaseParam"), QStringLiteral("Basiswerte"));
  QWidget* gb = gpBaseParam;
  pyr_lblFloor = NewLabel(gb, QStringLiteral("pyr_lblFloor"), QStringLiteral("Etage:"));
  // 63 is passed as the up-down's upper limit; edEtageNr receives its edit.
  udEtageNr = NewUpDown(gb, QStringLiteral("udEtageNr"), QStringLiteral("edEtageNr"), 63, &edEtageNr);
  udEtageNr->setMaximumWidth(70);
  lblDoor = NewLabel(gb, QStringLiteral("lblDoor"), QStringLiteral("Tür:"));
  // Three doors in three columns fill a single row.
  clbDoor = NewFittedList(gb, QStringLiteral("clbDoor"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
  QStringList letters;
  // The letters A to H, shared by both QPX lists: 8 items in 4 columns, so 2 rows.
  for (char c = 'A'; c <= 'H'; ++c) letters << QString(QLatin1Char(c));
  lblQpx = NewLabel(gb, QStringLiteral("lblQpx"), QStringLiteral("QPX:(Links = GUW+Etg.-Anz)"));
  clbQpx = NewFittedList(gb, QStringLiteral("clbQpx"), letters, 4);
  lblQpx2 = NewLabel(gb, QStringLiteral("lblQpx2"), QStringLiteral("QPX:(Rechts)"));
  clbQpx2 = NewFittedList(gb, QStringLiteral("clbQpx2"), letters, 4);
  lblLocation = NewLabel(gb, QStringLiteral("lblLocation"), QStringLiteral("Einbauort"));
  clbLocation = NewFittedList(gb, QStringLiteral("clbLocation"), {QStringLiteral("Etage"), QStringLiteral("Fahrkorb")}, 2);
  lblConfirmation = NewLabel(gb, QStringLiteral("lblConfirmation"), QStringLiteral("Quittierung"));
  clbConfirmation = NewFittedList(gb, QStringLiteral("clbConfirmation"), {QStringLiteral("LED"), QStringLiteral("Lampe")}, 2);
  lblBus = NewLabel(gb, QStringLiteral("lblBus"), QStringLiteral("Bus (nur für Labeldruck nötig):"));
  // Four columns of bus numbers; its checks mirror the bus file, not the record.
  clbBus = NewFittedList(gb, QStringLiteral("clbBus"), BusNumberTexts(), 4);
  CheckBox1 = NewCheckBox(gb, QStringLiteral("CheckBox1"), QStringLiteral("Behinderten-GUW"));
  CheckBox2 = NewCheckBox(gb, QStringLiteral("CheckBox2"),
                          QStringLiteral("kein Feuerwehr-Haupt- tableau nach EN81-72: 2015  Pkt. 5.8.9.1/2"));

  auto* grid = new QGridLayout(gpBaseParam);
  grid->addWidget(pyr_lblFloor, 0, 0);
  grid->addWidget(udEtageNr, 1, 0, Qt::AlignLeft);
  grid->addWidget(lblDoor, 2, 0);
  grid->addWidget(clbDoor, 3, 0);
  grid->addWidget(lblQpx, 0, 1);
  grid->addWidget(clbQpx, 1, 1);
  grid->addWidget(lblQpx2, 2, 1);
  grid->addWidget(clbQpx2, 3, 1);
  grid->addWidget(lblLocation, 0, 2);
  grid->addWidget(clbLocation, 1, 2);
  grid->addWidget(lblConfirmation, 2, 2);
  grid->addWidget(clbConfirmation, 3, 2);
  grid->addWidget(lblBus, 4, 1, 1, 2);
  grid->addWidget(clbBus, 5, 1);
  grid->addWidget(CheckBox1, 4, 0, Qt::AlignBottom);
  grid->addWidget(CheckBox2, 6, 0, 1, 3);
}

void TFramePYR24::BuildPins(QWidget* parent) {
  // Every panel is as large as the largest layout needs with the font in use, in both languages.
  TPanelMetrics metrics;
  {
    // A probe list with one item, so that RowHeight measures a real row.
    TCheckListBox probe(this);
    probe.AddItem(QStringLiteral("A"));
    const QComboBox combo(this);
    metrics.RowHeight = RowHeight(&probe);
    metrics.Frame = probe.frameWidth();
    metrics.ComboHeight = combo.sizeHint().height();
    // The item texts of both languages, so a panel fits either language without being laid out
    // again.
    const TPyr24Lists texts[2] = {TPyr24Lists::Build(0), TPyr24Lists::Build(1)};
    for (int code = 0; code < kPyr24FunctionCount; ++code) {
      const auto fields = Pyr24Function(code).Fields;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        // Up-down and combo fields are not sized by list columns, so their widths stay 0.
        if (fields[f].Kind == TPyr24FieldKind::UpDown || fields[f].Kind == TPyr24FieldKind::Combo) continue;
        int width = 0;
        for (const TPyr24Lists& t : texts) {
          probe.Clear();
          for (const QString& item : t.Items(fields[f].Items)) probe.AddItem(item);
          // The widest column of either language is kept for this field.
          width = qMax(width, ColumnWidth(&probe));
        }
        metrics.ColumnWidths[static_cast<std::size_t>(code) * kPyr24MaxFields + f] = width;
      }
    }
  }
  // The panel width is the largest any single function needs.
  for (int code = 0; code < kPyr24FunctionCount; ++code) PanelWidth = qMax(PanelWidth, NeededPanelWidth(code, metrics));
  // A pin combo shows the longest function name of either language in full.
  {
    QComboBox probe(this);
    // With AdjustToContents the size hint follows the widest of all names added.
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const int language : {0, 1}) probe.addItems(TPyr24Lists::Build(language).PortFunctionNames);
    // Minus one because each combo is set to PanelWidth + 1: a hint of 181 gives at least 180, and
    // the combo gets 181.
    PanelWidth = qMax(PanelWidth, probe.sizeHint().width() - 1);
  }
  for (int code = 0; code < kPyr24FunctionCount; ++code) {
    // Places are computed once per function code with the final width; BuildPinPanel takes them
    // from here by code and field index.
    Places[static_cast<std::size_t>(code)] = PlaceFields(code, metrics, PanelWidth);
    for (const TPinControlPlace& p : Places[static_cast<std::size_t>(code)])
      PanelHeight = qMax(PanelHeight, p.Top + p.Height + 5);
  }
  for (int i = 0; i < kPyr24SlotCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const QString n = QString::number(i);
    lblPin[s] = BlueLabel(parent, QStringLiteral("lblPin") + n, QString::fromLatin1(kPinLabels[i]));
    cb[s] = NewCombo(parent, QStringLiteral("cb") + n);
    // One pixel wider than the panel below it, which also meets the combo's own size hint.
    cb[s]->setFixedWidth(PanelWidth + 1);
    pnl[s] = new QFrame(parent);
    pnl[s]->setObjectName(QStringLiteral("pnl") + n);
    static_cast<QFrame*>(pnl[s])->setFrameShape(QFrame::StyledPanel);
    // Every panel has the same fixed size, whatever function its pin holds.
    pnl[s]->setFixedSize(PanelWidth, PanelHeight);
  }
}

void TFramePYR24::BuildHexPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  Panel1 = panel;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  // The panel is filled in the palette's tooltip colours, set just below.
  panel->setAutoFillBackground(true);
  QPalette info = panel->palette();
  info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
  info.setColor(QPalette::WindowText, info.color(QPalette::ToolTipText));
  panel->setPalette(info);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  LabelHexStringQPX = NewLabel(panel, QStringLiteral("LabelHexStringQPX"), QStringLiteral("Config-Data (Hex) für QPX:"));
  // The numbers stand over and under the digits of the fields.
  const int textIndent = QLineEdit().style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
  // Fixed-width labels indented like the text inside a line edit, so each number stands over its
  // digit pair.
  const auto fixedLabel = [panel, &fixed, textIndent](const char* name, const char* text) {
    QLabel* label = NewLabel(panel, QString::fromLatin1(name), QString::fromLatin1(text));
    label->setFont(fixed);
    label->setContentsMargins(textIndent, 0, 0, 0);
    return label;
  };
  // Read-only fields are also disabled, so they cannot take focus or Enter.
  const auto newEdit = [panel, &fixed, textIndent](const char* name, bool editable, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), panel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(fixed);
    edit->setReadOnly(!editable);
    edit->setEnabled(editable);
    // The width fits the initial text plus one character: "00 00 00 00 00 00" has 17 characters,
    // so 18 digit widths plus both indents and 4 pixels.
    const int chars = static_cast<int>(edit->text().size()) + 1;
    edit->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0')) * chars + 2 * textIndent + 4);
    return edit;
  };
  // The two editable fields take six and twenty hex pairs, the counts Button1Click checks; the
  // other two show the fixed unused text.
  Edit1 = newEdit("Edit1", true, "00 00 00 00 00 00");
  Edit2 = newEdit("Edit2", false, TPyr24HexPanel::kUnused1);
  Edit3 = newEdit("Edit3", true, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  Edit4 = newEdit("Edit4", false, TPyr24HexPanel::kUnused2);
  Button1 = new QPushButton(QStringLiteral("Werte übernehmen!"), panel);
  Button1->setObjectName(QStringLiteral("Button1"));

  // The captions of the numbers stand on rows of their own, so the four fields fit side by side.
  auto* grid = new QGridLayout(panel);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  grid->addWidget(LabelHexStringQPX, 0, 0, 1, 3);
  grid->addWidget(Button1, 0, 3, 1, 2, Qt::AlignRight);
  grid->addWidget(fixedLabel("lblQpxByteNr", "QPX-Byte-Nr.:"), 1, 0, 1, 4);
  grid->addWidget(fixedLabel("lblQpxBytes1", "1  2  3  4  5  6 "), 2, 0);
  grid->addWidget(fixedLabel("lblQpxBytes2", "7-12 (unbenutzt)"), 2, 1);
  grid->addWidget(fixedLabel("lblQpxBytes3", "13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32"), 2, 2);
  grid->addWidget(fixedLabel("lblQpxBytes4", "33-41 (unbenutzt)"), 2, 3);
  grid->addWidget(Edit1, 3, 0);
  grid->addWidget(Edit2, 3, 1);
  grid->addWidget(Edit3, 3, 2);
  grid->addWidget(Edit4, 3, 3);
  grid->addWidget(fixedLabel("lblTrxBytes1", "1  2  3  4  5  6"), 4, 0);
  grid->addWidget(fixedLabel("lblTrxBytes2", "---"), 4, 1);
  grid->addWidget(fixedLabel("lblTrxBytes3", " 7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26"), 4, 2);
  grid->addWidget(fixedLabel("lblTrxBytes4", "---"), 4, 3);
  grid->addWidget(fixedLabel("lblTrxByteNr", "TRX-Byte-Nr.:"), 5, 0, 1, 4);
  // The empty fifth column takes the spare width, so the four fields stay to the left.
  grid->setColumnStretch(4, 1);
}

// ---------------------------------------------------------------------------------------------
void TFramePYR24::SetHexString(const QString&) { TFrameTelvar::SetHexString(BuildHexString()); }

// Captions and lists are set only the first time each language id is given to this frame; later
// calls with the same id, and ids other than 0 and 1, go only to the base class.
void TFramePYR24::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  if (value == 0) {
    if (GermanListsBuilt) return;
    GermanListsBuilt = true;
  } else if (value == 1) {
    if (EnglishListsBuilt) return;
    EnglishListsBuilt = true;
  } else {
    return;
  }
  SetCaptions(this, kCaptions, value);
  gpBaseParam->setVisible(true);
  // Texts supplies the captions and items that BuildPinPanel uses from now on.
  Texts = TPyr24Lists::Build(value);
  // The combos get their names and no chosen item; the panels stay as they are.
  for (int i = 0; i < kPyr24SlotCount; ++i) {
    QComboBox* combo = cb[static_cast<std::size_t>(i)];
    // The combos are refilled without a chosen item; the panels keep their controls.
    RefillCombo(combo, Texts.ComboItems(i));
    WidenPopup(combo);
  }
}

// The bus list is set from the bus file before the record is loaded.
void TFramePYR24::InitializeDataBin(const std::uint8_t* data, int count) {
  BusFileStep();
  TRecordFrame::InitializeDataBin(data, count);
}

void TFramePYR24::InitializeDefaultData() {
  BusFileStep();
  // A fresh record starts from the GUW preset; the GUW button loads the same data.
  LoadDefaultData(QString::fromLatin1(TRecordPYR24::kGuwDefault));
}

// Reads every control into a record, encodes it, refreshes the hex fields from it and appends the
// kept Tail in hex.
QString TFramePYR24::BuildHexString() {
  const QByteArray record = ReadRecord().Encode();
  FillHexPanel(record);
  return BytesToHexString(record) + Tail.Hex();
}

TRecordPYR24 TFramePYR24::ReadRecord() const {
  TRecordPYR24 r;
  r.Floor = udEtageNr->Position();
  r.Door = FirstCheckedIndex(clbDoor);
  r.Behindert = CheckBox1->isChecked();
  r.KeinHaupttableau = CheckBox2->isChecked();
  r.QpxLeft = FirstCheckedIndex(clbQpx);
  r.QpxRight = FirstCheckedIndex(clbQpx2);
  r.Location = FirstCheckedIndex(clbLocation);
  r.Confirmation = FirstCheckedIndex(clbConfirmation);
  // Every slot is read, including slots whose combo holds no function.
  for (int i = 0; i < kPyr24SlotCount; ++i) ReadSlot(i, r.Slots[static_cast<std::size_t>(i)]);
  return r;
}

void TFramePYR24::ReadSlot(int slot, TPyr24Slot& values) const {
  const auto s = static_cast<std::size_t>(slot);
  // Starts from a default slot, so a slot without a function, or a field whose control is not
  // found, keeps the default values.
  values = TPyr24Slot();
  values.Code = Pyr24CodeOfItem(slot, cb[s]->currentIndex());
  // The loaded code and value pass through unchanged from the last ShowRecord or cbx0Change.
  values.LoadedCode = LoadedCode[s];
  values.LoadedP = LoadedP[s];
  // A negative code means no function is chosen, so no field is read.
  if (values.Code < 0) return;
  const auto fields = Pyr24Function(values.Code).Fields;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    // The control is found on the panel by the name it was built with; ReadSlot therefore depends
    // on BuildPinPanel having run for the current code.
    const QString name = NameOf(fields[f], slot);
    int& value = values.Values[f];
    switch (fields[f].Kind) {
      case TPyr24FieldKind::Single:
        if (const auto* list = pnl[s]->findChild<TCheckListBox*>(name)) value = FirstCheckedIndex(list);
        break;
      case TPyr24FieldKind::Mask:
      case TPyr24FieldKind::Fire:
        // Each checked item sets its bit: items 0 and 2 checked give 5.
        if (const auto* list = pnl[s]->findChild<TCheckListBox*>(name)) value = static_cast<int>(ChecksToBits(list));
        break;
      case TPyr24FieldKind::Flag:
        // Only the first item's check counts, as 1 or 0.
        if (const auto* list = pnl[s]->findChild<TCheckListBox*>(name)) value = IsItem0Checked(list) ? 1 : 0;
        break;
      case TPyr24FieldKind::UpDown:
        if (const auto* upDown = pnl[s]->findChild<TUpDown*>(name)) value = upDown->Position();
        break;
      case TPyr24FieldKind::Combo:
        if (const auto* combo = pnl[s]->findChild<QComboBox*>(name)) value = combo->currentIndex();
        break;
    }
  }
}

// For each slot, the loaded values are stored first, then the panel is built, then the combo is
// set.
void TFramePYR24::ShowRecord(const TRecordPYR24& r) {
  for (int i = 0; i < kPyr24SlotCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const TPyr24Slot& slot = r.Slots[s];
    LoadedCode[s] = slot.LoadedCode;
    LoadedP[s] = slot.LoadedP;
    BuildPinPanel(i, slot);
    // Blocks every signal of the combo while its index is set, so nothing reacts to the load.
    const QSignalBlocker blocker(cb[s]);
    cb[s]->setCurrentIndex(Pyr24ComboIndex(i, slot.Code));
  }
  udEtageNr->SetPosition(r.Floor);
  // Clears the list, then checks the one item given.
  const auto checkOne = [](TCheckListBox* list, int item) {
    ClearChecks(list);
    list->SetChecked(item, true);
  };
  checkOne(clbDoor, r.Door);
  CheckBox1->setChecked(r.Behindert);
  CheckBox2->setChecked(r.KeinHaupttableau);
  checkOne(clbQpx, r.QpxLeft);
  checkOne(clbQpx2, r.QpxRight);
  checkOne(clbLocation, r.Location);
  checkOne(clbConfirmation, r.Confirmation);
}

void TFramePYR24::FillHexPanel(const QByteArray& record) {
  const TPyr24HexPanel panel = TPyr24HexPanel::FromRecord(record);
  Edit1->setText(panel.Edit1);
  // The unused fields are reset to their fixed texts whatever the record holds.
  Edit2->setText(QString::fromLatin1(TPyr24HexPanel::kUnused1));
  Edit3->setText(panel.Edit3);
  Edit4->setText(QString::fromLatin1(TPyr24HexPanel::kUnused2));
}

// ---------------------------------------------------------------------------------------------
// The pin panels
void TFramePYR24::ClearPortPanel(QWidget* panel) {
  // Only direct children are deleted; their own children go with them, and the list is copied
  // first so deleting does not disturb it.
  const auto children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) delete child;
}

// The caption stands kCaptionAbove pixels above the list; the list's name comes from InputName
// with the "Input_" prefix.
TCheckListBox* TFramePYR24::AddInputCheckList(QWidget* panel, int left, int top, int height, int width, int columns,
                                              int byteDigit, int fieldDigit, int tag, int value, int slot,
                                              const QString& caption, const QStringList& items) {
  QLabel* label = NewLabel(panel, QString(), caption);
  label->move(left, top - kCaptionAbove);
  label->show();
  auto* list = new TCheckListBox(panel);
  list->setObjectName(InputName("Input_", slot, fieldDigit, byteDigit));
  // Tag 1 marks a single-choice list; InputCheckClick reads it back.
  list->setProperty("Tag", tag);
  for (const QString& item : items) list->AddItem(item);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setGeometry(left, top, width, height);
  list->SetColumns(columns);
  // With tag 1 the value is the checked index; otherwise it is a bit mask: 5 checks items 0 and 2.
  for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, tag == 1 ? i == value : ((value >> i) & 1) != 0);
  list->show();
  // A click on an item and a click on its check box both go to InputCheckClick.
  connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { InputCheckClick(list); });
  connect(list, &TCheckListBox::itemClick, this, [this, list](int) { InputCheckClick(list); });
  return list;
}

// The caption stands above the combo, as for the check lists.
QComboBox* TFramePYR24::AddInputComboBox(QWidget* panel, int left, int top, int dropDownHeight, int width,
                                         const QStringList& items, int fieldDigit, int byteDigit, int itemIndex,
                                         int slot, const QString& caption) {
  QLabel* label = NewLabel(panel, QString(), caption);
  label->move(left, top - kCaptionAbove);
  label->show();
  auto* combo = new QComboBox(panel);
  combo->setObjectName(InputName("Input_Cb_", slot, fieldDigit, byteDigit));
  combo->addItems(items);
  WidenPopup(combo);
  // As many items show as the drop-down height holds whole rows: 120 pixels with a 15-pixel font
  // give 8, and never fewer than 1.
  combo->setMaxVisibleItems(qMax(1, dropDownHeight / qMax(1, combo->fontMetrics().height())));
  // The combo keeps its own height, whatever height the table gives it.
  combo->setGeometry(left, top, width, combo->sizeHint().height());
  // An index outside the items leaves no item chosen.
  combo->setCurrentIndex(itemIndex >= 0 && itemIndex < combo->count() ? itemIndex : -1);
  combo->show();
  connect(combo, &QComboBox::activated, this, [this, combo] { InputComboClick(combo); });
  return combo;
}

// The caption stands above the control; the value shows in the up-down's edit.
TUpDown* TFramePYR24::AddInputUpDown(QWidget* panel, int left, int top, int height, int width, int fieldDigit,
                                     int byteDigit, int position, int slot, const QString& caption, int maximum) {
  QLabel* label = NewLabel(panel, QString(), caption);
  label->move(left, top - kCaptionAbove);
  label->show();
  // The up-down and its edit are one control here: the edit shows the up-down's position.
  auto* upDown = new TUpDown(panel);
  upDown->setObjectName(InputName("Input_UpDwn_", slot, fieldDigit, byteDigit));
  // The inner edit gets its own name tied to the same field.
  if (auto* edit = upDown->findChild<QLineEdit*>()) edit->setObjectName(InputName("Input_Edit_", slot, fieldDigit, byteDigit));
  upDown->SetMin(0);
  upDown->SetMax(maximum);
  upDown->SetPosition(position);
  // The same width as PlaceFields reserves: 40 + width − 10.
  upDown->setGeometry(left, top, 40 + width - 10, qMax(height, upDown->sizeHint().height()));
  upDown->show();
  connect(upDown, &TUpDown::click, this, &TFramePYR24::ReportEdit);
  return upDown;
}

// A read-only red note without frame or scroll bar, wrapped to the given width.
void TFramePYR24::AddNoteMemo(QWidget* panel, int left, int top, int height, int width, const QString& text) {
  auto* memo = new QPlainTextEdit(text, panel);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Text, Qt::red);
  memo->setPalette(palette);
  memo->setGeometry(left, top, width, height);
  memo->show();
}

// The old controls go first; a negative code leaves the panel empty.
void TFramePYR24::BuildPinPanel(int slot, const TPyr24Slot& values) {
  QWidget* panel = pnl[static_cast<std::size_t>(slot)];
  ClearPortPanel(panel);
  if (values.Code < 0) return;
  const TPyr24Function& function = Pyr24Function(values.Code);
  // Field i of the function uses place i and value i, so the three must be in the same order.
  const std::vector<TPinControlPlace>& placed = Places[static_cast<std::size_t>(values.Code)];
  int bottom = 0;
  for (std::size_t i = 0; i < function.Fields.size(); ++i) {
    const TPyr24Field& f = function.Fields[i];
    const TPinControlPlace& p = placed[i];
    const int value = values.Values[i];
    const QString caption = Pyr24FieldCaption(f, Texts);
    switch (f.Kind) {
      case TPyr24FieldKind::Single:
        // Single-choice lists get tag 1, so their value is an index.
        AddInputCheckList(panel, p.Left, p.Top, p.Height, p.Width, f.Columns, f.ByteDigit, f.FieldDigit, 1, value, slot,
                          caption, Texts.Items(f.Items));
        break;
      case TPyr24FieldKind::Mask:
      case TPyr24FieldKind::Flag:
      case TPyr24FieldKind::Fire:
        // Mask, flag and fire lists get tag 0, so their value is read as bits.
        AddInputCheckList(panel, p.Left, p.Top, p.Height, p.Width, f.Columns, f.ByteDigit, f.FieldDigit, 0, value, slot,
                          caption, Texts.Items(f.Items));
        break;
      case TPyr24FieldKind::UpDown:
        AddInputUpDown(panel, p.Left, p.Top, p.Height, f.Width, f.FieldDigit, f.ByteDigit, value, slot, caption, f.Max);
        break;
      case TPyr24FieldKind::Combo:
        // The table height, not the place height, is passed here, since it sets only how many
        // items the drop-down shows.
        AddInputComboBox(panel, p.Left, p.Top, f.Height, p.Width, Texts.Items(f.Items), f.FieldDigit, f.ByteDigit, value,
                         slot, caption);
        break;
    }
    bottom = qMax(bottom, p.Top + p.Height);
  }
  // The note goes 5 pixels below the lowest control, but no higher than 100, with a 5-pixel margin
  // on each side.
  if (function.Note) AddNoteMemo(panel, 5, qMax(100, bottom + 5), 60, PanelWidth - 10, Texts.TavPortNote);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFramePYR24::cbx0Change(QComboBox* sender) {
  // The slot comes from the combo's name "cb" followed by its number: "cb7" gives 7.
  const int slot = sender->objectName().mid(2).toInt();
  if (slot < 0 || slot >= kPyr24SlotCount) return;
  const auto s = static_cast<std::size_t>(slot);
  const int code = Pyr24CodeOfItem(slot, sender->currentIndex());
  // On the input pins no chosen item leaves the panel as it is.
  if (code >= 0 || (slot != 6 && slot != 7)) {
    // A choice made by hand drops the values kept from the loaded record.
    LoadedCode[s] = 0;
    LoadedP[s] = 0;
    BuildPinPanel(slot, TPyr24Slot::Chosen(code));
  }
  Report();
}

void TFramePYR24::InputCheckClick(TCheckListBox* sender) {
  // Ignored while a record is loading, since the checks are being set in code.
  if (Loading()) return;
  // A single-choice list keeps only the clicked item checked.
  if (sender->property("Tag").toInt() == 1) CheckOnlySelected(sender);
  Report();
  // "EN81-76" and "Phase" cannot stay checked side by side.
  QStringList texts;
  for (int i = 0; i < sender->Count(); ++i) texts << sender->ItemText(i);
  std::uint32_t checks = ChecksToBits(sender);
  // When the rule changes the checks, the list is updated and the change is reported again.
  if (Pyr24ApplyRescueRule(texts, checks)) {
    BitsToChecks(sender, checks);
    Report();
  }
}

void TFramePYR24::InputComboClick(QComboBox*) { Report(); }

void TFramePYR24::BaseListClick(TCheckListBox* sender) {
  // Ignored during a load; each base list keeps one item checked.
  if (Loading()) return;
  CheckOnlySelected(sender);
  Report();
}

// Loads the same GUW data as a new record.
void TFramePYR24::btnGuwFefaultClick() { InitializeDefaultData(); }

void TFramePYR24::btnKobDefaultClick() { LoadOwnData(QString::fromLatin1(TRecordPYR24::kKobPreset)); }

void TFramePYR24::btnSetOnNullClick() { LoadOwnData(QString::fromLatin1(kAllZero)); }

void TFramePYR24::Button1Click() {
  QByteArray record;
  // ToRecord checks both fields and fills record only on success; on failure a message in the
  // frame's language is shown and nothing is loaded.
  if (!TPyr24HexPanel::ToRecord(Edit1->text(), Edit3->text(), record)) {
    ShowEditorMessage(this, LanguageId() == 1
                                ? QStringLiteral("Config-Data: please enter exactly 6 pairs of hex digits in the first "
                                                 "field and exactly 20 in the second.")
                                : QStringLiteral("Config-Data: bitte genau 6 Hex-Paare im ersten und genau 20 im zweiten "
                                                 "Feld eingeben."));
    return;
  }
  // The parsed bytes are loaded as hex, like the preset buttons.
  LoadOwnData(BytesToHexString(record));
}

bool TFramePYR24::Edit1KeyPress(int key) {
  // Enter applies both fields and goes no further.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  Button1Click();
  return true;
}

// Both editable fields act the same on Enter.
bool TFramePYR24::Edit3KeyPress(int key) { return Edit1KeyPress(key); }

bool TFramePYR24::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the two editable hex fields are looked at; everything else goes to the
  // base filter.
  if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit3)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A handled Enter is consumed and never reaches the edit.
    if (watched == Edit1 ? Edit1KeyPress(key) : Edit3KeyPress(key)) return true;
  }
  return TFrameTelvar::eventFilter(watched, event);
}

void TFramePYR24::clbBusClickCheck() {
  // At most one bus number stays checked; the first checked index is written, or −1 when none is.
  CheckOnlySelected(clbBus);
  int index = -1;
  for (int i = 0; i < clbBus->Count() && index < 0; ++i)
    if (clbBus->Checked(i)) index = i;
  const QString path = Pyr24BusFilePath();
  QString error;
  // A failed write is shown with the path and the writer's error.
  if (!WritePyr24BusFile(path, index, &error))
    ShowEditorMessage(this, QStringLiteral("Fehler beim Schreiben der Bus-Datei %1!\n\n%2").arg(path, error));
}

// ---------------------------------------------------------------------------------------------
// The bus file
void TFramePYR24::BusFileStep() {
  // Reads the bus file and sets the bus list from it before each load.
  const QString path = Pyr24BusFilePath();
  const TPyr24BusFileContent content = ReadPyr24BusFile(path);
  switch (content.Result) {
    case TPyr24BusFileContent::Missing:
      // With no file, item 0 is checked and a file holding 0 is written; the result of that write
      // is not checked.
      ClearChecks(clbBus);
      clbBus->SetChecked(0, true);
      clbBus->SetItemIndex(0);
      WritePyr24BusFile(path, 0);  // a folder that does not exist is no error here
      break;
    case TPyr24BusFileContent::ReadFailed:
      // On a read failure the checks stay as they were.
      ShowMessageLater(QString::fromLatin1(kBusFileReadError) + QStringLiteral("\n\n") + content.Error);
      break;
    case TPyr24BusFileContent::NotANumber:
      ClearChecks(clbBus);
      ShowMessageLater(QString::fromLatin1(kBusFileReadError) + QStringLiteral("\n\n") + content.Error);
      break;
    case TPyr24BusFileContent::Number:
      ClearChecks(clbBus);
      // A number outside the list leaves nothing checked.
      if (content.Value >= 0 && content.Value < clbBus->Count()) {
        clbBus->SetChecked(content.Value, true);
        clbBus->SetItemIndex(content.Value);
      }
      break;
  }
}

void TFramePYR24::ShowMessageLater(const QString& text) {
  // A message box of its own would run the event loop inside the host's call; the message waits
  // until the load has ended. One message per load is enough.
  if (!PendingMessage.isEmpty()) return;
  PendingMessage = text;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The text is copied and the member cleared before the box opens, so a later load can
        // queue its own message.
        const QString message = PendingMessage;
        PendingMessage.clear();
        ShowEditorMessage(this, message);
      },
      Qt::QueuedConnection);
}
