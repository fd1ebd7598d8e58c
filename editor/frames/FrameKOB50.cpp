// The editor of the KOP50 modules.
#include "frames/FrameKOB50.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "kob/KobIdentity.h"
#include "kob/KobInputPins.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// ReadRecord sets KobM only when the label reads exactly kKobM, and InitializeDefaultData picks
// its defaults the same way. Any other label text counts as KOB-3.
const QString kKob3 = QStringLiteral("KOB-3");
const QString kKobM = QStringLiteral("KOB-M");

// An item text of a list with a code, in both languages.
struct TCodedText {
  // The object stored with the item. CheckedObject, CheckByObject and the rule helpers work with
  // this code, not with the item's row.
  int Code;
  const char* German;
  const char* English;
};

// Each list only supplies texts. Which codes a pin's list holds, and in what order, comes from
// Kob50OutputCodes through FillCoded, and a code with no text here gets no item.
constexpr TCodedText kPin7Texts[] = {
    {0, "PYR-5", "PYR-5"},
    {1, "Gong (links, aufwärts)", "Gong (left, upward)"},
    {3, "Soft-Output 0 invertiert", "Soft-Output 0 inverted"},
    {6, "Progr. Ausgang 2", "Progr. Output 2"},
    {10, "Attika-Ruf 2", "Attika-Call 2"},
    {11, "Banken-Ruf 2", "Bank-Call2"},
    {12, "Selektiv-Ruf 2", "Selective-Call 2"},
};
constexpr TCodedText kPin14Texts[] = {
    {0, "PYR-4", "PYR-4"},
    {2, "Aussen Prio Display", "Landing Prio Display"},
    {3, "Soft-Output 0", "Soft-Output 0"},
    {4, "Soft-Output 1", "Soft-Output 1"},
    {5, "Klickgeräusch", "Acoustic Click"},
    {6, "Progr. Ausgang 3", "Progr. Output 3"},
    {10, "Attika-Ruf 1", "Attika-Call 1"},
    {11, "Banken-Ruf 1", "Bank-Call 1"},
    {12, "Selektiv-Ruf 1", "Selective-Call 1"},
};
constexpr TCodedText kPin0Texts[] = {
    {1, "Aufzug-Hier Links", "Lift-Here Left"},
    {2, "Aufzug-Kommt Links", "Lift-Comes Left"},
    {4, "Etagenstand", "Selective Floor"},
    {6, "Progr. Ausgang 1", "Progr. Output 1"},
    {10, "Attika-Ruf 2", "Attika-Call 2"},
    {11, "Banken-Ruf 2", "Bank-Call 2"},
    {12, "Selektiv-Ruf 2", "Selective-Call 2"},
};
constexpr TCodedText kPin21Texts[] = {
    {1, "Soft-Output 0", "Soft-Output 0"},
    {2, "Aufzug-Kommt Rechts", "Lift-Comes Right"},
    {3, "Aufzug-Hier Rechts", "Lift-Here Right"},
    {4, "Etagenstand", "Selective Floor"},
    {5, "Klickgeräusch", "Acoustic Click"},
    {6, "Progr. Ausgang 5", "Progr. Output 5"},
    {10, "Attika-Ruf 1", "Attika-Call 1"},
    {11, "Banken-Ruf 1", "Bank-Call 1"},
    {12, "Selektiv-Ruf 1", "Selective-Call 1"},
};
// The codes of pin 19. ShowPin19Group shows the programmable output 4 group only while the checked
// code equals kKob50Program.
constexpr TCodedText kPin19Texts[] = {
    {0, "Gong-Rechts", "Gong-Right"},
    {1, "Prio-Display", "Prio-Display"},
    {6, "Progr. Ausgang 4", "Progr. Output 4"},
};
// The items of clbOptionsB5_1. KOB50ClickCheck runs UncheckOthers on this list.
constexpr TCodedText kBlinkingTexts[] = {
    {1, "Richt.Pfeile blinkt in Fahrt", "Dir.Arrow blinks motor on"},
    {2, "Weiterf.Pfeil blinkt", "Dep. Arrow blinks"},
    {3, "Weiterf.Pfeil blinkt APrio", "Dep. Arrow blinks APrio"},
};

// Kept in code order 0 to 31: ShowProgram sets the combo's current index directly from the stored
// function number, so the index of a name has to equal its code.
constexpr TCodedText kProgramOutputNames[kKob50ProgramFunctionCount] = {
    {0, "Keine Funktion", "No Function"},
    {1, "Brandfall", "Fire-Recall"},
    {2, "Feuerwehr", "Fireman-Service"},
    {3, "Brandfall oder Feuerwehr", "Fire-Recall OR Fireman Service"},
    {4, "Innen-Prio", "Car Priority"},
    {5, "Außen-Prio", "Landing Priority"},
    {6, "Innen-oder AußenPrio", "Car OR Landing Priority"},
    {7, "Super Prio", "Super Priority"},
    {8, "Außer Betrieb", "Out-Of-Order"},
    {9, "Überlast", "Overloaded"},
    {10, "Lade-Modus", "Loading"},
    {11, "Ladezeit unter 20s links", "Loading-less 20s left"},
    {12, "Kabine besetzt", "Car Busy"},
    {13, "Tür offen", "Any Door Open"},
    {14, "In Fahrt", "Driving"},
    {15, "HEV Status", "HEV State"},
    {16, "Inspektion aktiv", "Inspektion aktiv"},
    {17, "Rückholung aktiv", "Rückholung aktiv"},
    {18, "Inspektion/Rückholung aktiv", "Inspektion/Rückholung aktiv"},
    {19, "HEV-Sonderausgang", "HEV-Sonderausgang"},
    {20, "Attika-Zielfahrt gestartet", "Attika-Zielfahrt gestartet"},
    {21, "VIP-Modus", "VIP-Modus"},
    {22, "Wartung", "Maintenance"},
    {23, "APRIO-Quitt. Pin12", "APRIO-Quitt. Pin12"},
    {24, "APRIO-Quitt. Pin13", "APRIO-Quitt. Pin13"},
    {25, "APRIO-Quitt. Pin18", "APRIO-Quitt. Pin18"},
    {26, "keine ARUF-Freigabe", "no LandingCall-Release"},
    {27, "Brandfall Phase-1", "Fireman Phase-1"},
    {28, "Liftboy-Modus aktiv", "Liftboy mode active"},
    {29, "Funktion 1", "Function 1"},
    {30, "Funktion 2", "Function 2"},
    {31, "Funktion 3", "Function 3"},
};

// The lists without codes that the language setter empties and fills.
const std::initializer_list<TListTexts> kLists = {
    {"clbModi", {"Behindert", "Selektiv"}, {"Disabled", "Selective"}},
    {"clbPfeile", {"Pfeile QPX-gesteuert", "Pfeile PYR-gesteuert"}, {"Arrows QPX-controlled", "Arrows PYR-controlled"}},
    {"clbPfeilePYR", {"Richtung", "Weiterfahrt"}, {"Direction", "Departure"}},
    {"clbBesetzt",
     {"\"Auss. Betr.\" / \"Sonderf.\"", "\"Ausser Betrieb\""},
     {"\"No Service\" / \"Spec. Drive\"", "\"No Service\""}},
    {"clbOptionsB5_2", {"PYR-Outputs (0-3,4,5)", "Richtungsgong"}, {"PYR-Outputs (0-3,4,5)", "Directional Gong"}},
};

// SetCaptions applies these only for language 0 or 1. The three pin labels get no text except from
// here.
const std::initializer_list<TCaptionText> kCaptions = {
    {"KOB50_gb1", "Anzeige :", "Display :"},
    {"KOB50_lbOptions", "Optionen:", "Options:"},
    {"KOB50_lbArrows", "Pfeile:", "Arrows:"},
    {"KOB50_lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:"},
    {"KOB50_lbBesetztAnzeige", "Besetzt-Anzeige zeigt:", "Busy Display shows :"},
    {"KOB50_lbOptions2", "Blinken:", "Blinking:"},
    {"lbFuncPin12", "PIN-12 (Schlüsselschalter-1)", "PIN-12 (Keyswitch-1)"},
    {"lbFuncPin13", "PIN-13 (Schlüsselschalter-2)", "PIN-13 (Keyswitch-2)"},
    {"lbFuncPin18", "PIN-18 (Schlüsselschalter-3)", "PIN-18 (Keyswitch-3)"},
};

// Indexed by TKob50Output. The pin numbers only build object names and captions.
constexpr int kOutputNumbers[kob50OutputCount] = {0, 7, 14, 21};
// Indexed by TKob50Program, where index 3 is pin 19. BuildProgram turns index 3 into the name
// "Pin19Output4" and the caption "Progr. Ausgang 4".
constexpr int kProgramNumbers[kob50ProgramCount] = {0, 7, 14, 19, 21};
constexpr const char* kSuffix[2] = {"-1", "-2"};

// The programmable output of an output pin.
TKob50Program ProgramOf(TKob50Output output) {
  // Every output other than pins 0, 7 and 14 maps to program 21.
  switch (output) {
    case kob50Pin0: return kob50Program0;
    case kob50Pin7: return kob50Program7;
    case kob50Pin14: return kob50Program14;
    default: return kob50Program21;
  }
}

std::span<const TCodedText> OutputTexts(TKob50Output output) {
  switch (output) {
    case kob50Pin0: return kPin0Texts;
    case kob50Pin7: return kPin7Texts;
    case kob50Pin14: return kPin14Texts;
    default: return kPin21Texts;
  }
}

// Fills a list with the items of `codes` in that order, each with its text in the language.
void FillCoded(TCheckListBox* list, std::span<const int> codes, std::span<const TCodedText> texts, int languageId) {
  // The codes drive the outer loop, so the items follow the order of `codes`. A code matched by no
  // text adds nothing.
  for (const int code : codes)
    for (const TCodedText& t : texts)
      if (t.Code == code) list->AddItem(QString::fromUtf8(languageId == 0 ? t.German : t.English), code);
}

// A list of one column on the page, which scrolls as a whole: the list shows every item.
TCheckListBox* NewPageList(QWidget* parent, const QString& name) {
  // Because of SetShowAllRows, the list itself never scrolls; the page's scroll area does instead.
  TCheckListBox* list = NewList(parent, name);
  list->SetShowAllRows(true);
  return list;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
TFrameKOB50::TFrameKOB50(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build already filled the lists in German. The second SetLanguageId clears them and refills them
// in the requested language.
TFrameKOB50::TFrameKOB50(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("KOP50");
  SetLanguageId(languageId);
}

void TFrameKOB50::Build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // widgetResizable lets the content widget follow the viewport's size, so the page only scrolls
  // once the content's minimum size no longer fits.
  sbKOB50 = new QScrollArea(this);
  sbKOB50->setObjectName(QStringLiteral("sbKOB50"));
  sbKOB50->setWidgetResizable(true);
  sbKOB50->setFrameShape(QFrame::NoFrame);
  sbKOB50->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  outer->addWidget(sbKOB50);
  auto* content = new QWidget(sbKOB50);
  content->setObjectName(QStringLiteral("sbKOB50Content"));
  content->setAutoFillBackground(false);
  sbKOB50->setWidget(content);
  // Neither the content nor the viewport paints a background of its own.
  sbKOB50->viewport()->setAutoFillBackground(false);

  // Two rows, each as wide as its own groups: the identity beside the outputs, the display
  // options beside the inputs. The page scrolls vertically on a small screen.
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout();
  // The identity and display groups keep their width (stretch 0). The outputs and inputs beside
  // them take the spare width (stretch 1).
  top->addWidget(BuildIdentity(content), 0, Qt::AlignTop);
  top->addWidget(BuildOutputs(content), 1, Qt::AlignTop);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(BuildDisplay(content), 0, Qt::AlignTop);
  bottom->addWidget(BuildInputs(content), 1, Qt::AlignTop);
  rows->addLayout(top);
  rows->addLayout(bottom);
  // The stretch at the bottom keeps both rows at the top of a tall page.
  rows->addStretch(1);

  // The lists are connected while they are still empty. SetLanguageId(0) then fills them, and it
  // needs Pins and every output group to exist already.
  Connect();
  SetLanguageId(0);
}

QWidget* TFrameKOB50::BuildIdentity(QWidget* parent) {
  Identity = TKobIdentity(parent,
                          {QStringLiteral("Standard"), QStringLiteral("20E"), QStringLiteral("20E2"),
                           QStringLiteral("Gruppensignal"), QStringLiteral("Duneskal-Blade"), QStringLiteral("20E3")},
                          TKobIdentity::ModeLast);
  const TKobIdentity& id = Identity;
  QWidget* gb = id.kob_gb1;
  auto* grid = new QGridLayout(gb);
  // The field is wide enough for four "W" characters plus 12 pixels.
  id.edEtageText->setFixedWidth(id.edEtageText->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
  id.kob_lblDouble_Right->setText(QStringLiteral("(Rechts,Double)"));
  id.clbQpxRight->SetItemEnabled(0, false);  // a right letter "A" would mean no double unit
  // The double-unit controls start disabled.
  Identity.EnableDoubleControls(false);

  Label5 = NewLabel(gb, QStringLiteral("Label5"), QStringLiteral("Software:"));
  LabelHardware = NewLabel(gb, QStringLiteral("LabelHardware"), QStringLiteral("-"));
  btnInitDefaults = new QPushButton(QStringLiteral("Alles auf Standard"), gb);
  btnInitDefaults->setObjectName(QStringLiteral("btnInitDefaults"));

  KOB50_lbPin19 = NewLabel(gb, QStringLiteral("KOB50_lbPin19"), QStringLiteral("PIN 19 (Output) :"));
  // Pin 19 lives in the identity group. Its programmable output 4 group sits in pnlPin19Param,
  // which ShowPin19Group shows.
  clbOptionsB5_3 = NewPageList(gb, QStringLiteral("clbOptionsB5_3"));
  pnlPin19Param = new QWidget(gb);
  pnlPin19Param->setObjectName(QStringLiteral("pnlPin19Param"));
  auto* pin19 = new QVBoxLayout(pnlPin19Param);
  pin19->setContentsMargins(0, 0, 0, 0);
  BuildProgram(kob50Program19, pnlPin19Param);
  pin19->addWidget(Programs[kob50Program19].gb);
  pnlPin19Param->hide();

  // `row` only advances after the last widget of a grid row. For example, clbQpx and
  // kob_lblDouble_Left share one row, and cbIsDouble then gets the next row to itself.
  int row = 0;
  auto* floor = new QHBoxLayout();
  floor->addWidget(id.udEtageNr);
  floor->addWidget(id.lbEtageText);
  floor->addWidget(id.edEtageText);
  floor->addStretch(1);
  grid->addWidget(id.kob_lblFloor, row, 0);
  grid->addLayout(floor, row++, 1, 1, 2);
  grid->addWidget(id.kob_lblDoor, row, 0);
  grid->addWidget(id.clbDoor, row++, 1, Qt::AlignLeft);
  grid->addWidget(id.Label48, row, 0, Qt::AlignTop);
  grid->addWidget(id.clbBus, row++, 1, Qt::AlignLeft);
  grid->addWidget(id.Label39, row, 0, Qt::AlignTop);
  grid->addWidget(id.clbQpx, row, 1, Qt::AlignLeft);
  grid->addWidget(id.kob_lblDouble_Left, row++, 2, Qt::AlignTop);
  grid->addWidget(id.cbIsDouble, row++, 1, 1, 2);
  grid->addWidget(id.kob_lblDouble_Qpx, row, 0, Qt::AlignTop);
  grid->addWidget(id.clbQpxRight, row, 1, Qt::AlignLeft);
  grid->addWidget(id.kob_lblDouble_Right, row++, 2, Qt::AlignTop);
  grid->addWidget(id.Label6, row, 0);
  grid->addWidget(id.cbb20eMode, row++, 1, 1, 2);
  grid->addWidget(Label5, row, 0);
  grid->addWidget(LabelHardware, row++, 1, 1, 2);
  grid->addWidget(btnInitDefaults, row++, 0, 1, 3);
  grid->addWidget(KOB50_lbPin19, row++, 0, 1, 3);
  grid->addWidget(clbOptionsB5_3, row++, 0, 1, 3);
  grid->addWidget(pnlPin19Param, row++, 0, 1, 3);
  // Column 2 takes the spare width, so the lists in column 1 keep their size.
  grid->setColumnStretch(2, 1);
  return gb;
}

QWidget* TFrameKOB50::BuildDisplay(QWidget* parent) {
  KOB50_gb1 = NewGroup(parent, QStringLiteral("KOB50_gb1"), QStringLiteral("Anzeige :"));
  QWidget* gb = KOB50_gb1;
  auto* column = new QVBoxLayout(KOB50_gb1);
  KOB50_lbOptions = NewLabel(gb, QStringLiteral("KOB50_lbOptions"), QStringLiteral("Optionen:"));
  clbModi = NewPageList(gb, QStringLiteral("clbModi"));
  KOB50_lbArrows = NewLabel(gb, QStringLiteral("KOB50_lbArrows"), QStringLiteral("Pfeile:"));
  clbPfeile = NewPageList(gb, QStringLiteral("clbPfeile"));
  KOB50_lbPYRArrows = NewLabel(gb, QStringLiteral("KOB50_lbPYRArrows"), QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  clbPfeilePYR = NewPageList(gb, QStringLiteral("clbPfeilePYR"));
  KOB50_lbBesetztAnzeige = NewLabel(gb, QStringLiteral("KOB50_lbBesetztAnzeige"), QStringLiteral("Besetzt-Anzeige zeigt:"));
  clbBesetzt = NewPageList(gb, QStringLiteral("clbBesetzt"));
  KOB50_lbOptions2 = NewLabel(gb, QStringLiteral("KOB50_lbOptions2"), QStringLiteral("Blinken:"));
  clbOptionsB5_1 = NewPageList(gb, QStringLiteral("clbOptionsB5_1"));
  KOB50_lbPyrGong = NewLabel(gb, QStringLiteral("KOB50_lbPyrGong"), QStringLiteral("PIN 19 PYR / Gong :"));
  clbOptionsB5_2 = NewPageList(gb, QStringLiteral("clbOptionsB5_2"));
  cbLampMode2 = NewCheckBox(gb, QStringLiteral("cbLampMode2"), QStringLiteral("Lamp Mode"));
  // The order of this list is the top-to-bottom order of the column.
  for (QWidget* w : std::initializer_list<QWidget*>{KOB50_lbOptions, clbModi, KOB50_lbArrows, clbPfeile,
                                                    KOB50_lbPYRArrows, clbPfeilePYR, KOB50_lbBesetztAnzeige,
                                                    clbBesetzt, KOB50_lbOptions2, clbOptionsB5_1, KOB50_lbPyrGong,
                                                    clbOptionsB5_2, cbLampMode2})
    column->addWidget(w);
  return KOB50_gb1;
}

QWidget* TFrameKOB50::BuildOutputs(QWidget* parent) {
  KOB50_gb2 = NewGroup(parent, QStringLiteral("KOB50_gb2"), QStringLiteral("Outputs :"));
  auto* grid = new QGridLayout(KOB50_gb2);
  // The rows in the order of the form: pins 7, 14, 0, 21.
  const struct {
    TKob50Output Output;
    const char* Label;
    const char* Text;
  } rows[] = {{kob50Pin7, "KOB50_lbPin7", "PIN 7 :"},
              {kob50Pin14, "Label1", "PIN 14 :"},
              {kob50Pin0, "Label2", "PIN 0 :"},
              {kob50Pin21, "Label3", "PIN 21 :"}};
  // BuildOutput fills Outputs[r.Output] before its label is made. The grid rows follow the order
  // of the form, not the order of TKob50Output.
  int row = 0;
  for (const auto& r : rows) {
    BuildOutput(r.Output, KOB50_gb2);
    TKob50OutputControls& c = Outputs[r.Output];
    c.lbPin = NewLabel(KOB50_gb2, QString::fromLatin1(r.Label), QString::fromLatin1(r.Text));
    grid->addWidget(c.lbPin, row, 0, Qt::AlignTop);
    grid->addWidget(c.clbFunc, row, 1, Qt::AlignTop);
    grid->addWidget(c.pnlParam, row++, 2, Qt::AlignTop);
  }
  grid->setColumnStretch(2, 1);
  return KOB50_gb2;
}

void TFrameKOB50::BuildOutput(TKob50Output output, QWidget* parent) {
  TKob50OutputControls& c = Outputs[output];
  // For example, pin 14 gives the names "clbFuncPin14", "pnlPin14Param" and "gbPin14Attika".
  c.Number = kOutputNumbers[output];
  const QString n = QString::number(c.Number);
  const QString pin = QStringLiteral("Pin") + n;
  // The function list has two columns and starts empty. SetLanguageId fills it.
  c.clbFunc = NewList(parent, QStringLiteral("clbFuncPin") + n, {}, 2);
  c.pnlParam = new QWidget(parent);
  c.pnlParam->setObjectName(QStringLiteral("pnlPin%1Param").arg(n));
  auto* stack = new QVBoxLayout(c.pnlParam);
  stack->setContentsMargins(0, 0, 0, 0);
  QWidget* p = c.pnlParam;
  // Pins 14 and 21 carry the first calls, pins 0 and 7 the second ones.
  const char* suffix = kSuffix[output == kob50Pin0 || output == kob50Pin7 ? 1 : 0];
  // Only %1 is filled here, and each group fills %2 and %3. Pin 14's Attika group becomes "Pin-14
  // (Attika-1):".
  const QString caption = QStringLiteral("Pin-%1 (%2%3):").arg(n);

  c.gbAttika = NewGroup(p, QStringLiteral("gb") + pin + QStringLiteral("Attika"), caption.arg(QStringLiteral("Attika")).arg(QLatin1String(suffix)));
  {
    auto* grid = new QGridLayout(c.gbAttika);
    c.lbAttikaFloor = NewLabel(c.gbAttika, QStringLiteral("lb") + pin + QStringLiteral("AttikaFloor"), QStringLiteral("Etage:"));
    c.udAttikaFloor = NewUpDown(c.gbAttika, QStringLiteral("ud") + pin + QStringLiteral("AttikaFloor"),
                                QStringLiteral("ed") + pin + QStringLiteral("AttikaFloor"), 63, &c.edAttikaFloor);
    c.lbAttikaDoor = NewLabel(c.gbAttika, QStringLiteral("lb") + pin + QStringLiteral("AttikaDoor"), QStringLiteral("Tür:"));
    c.clbAttikaDoor = NewList(c.gbAttika, QStringLiteral("clb") + pin + QStringLiteral("AttikaDoor"),
                              {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3, true);
    grid->addWidget(c.lbAttikaFloor, 0, 0);
    grid->addWidget(c.udAttikaFloor, 0, 1, Qt::AlignLeft);
    grid->addWidget(c.lbAttikaDoor, 1, 0);
    grid->addWidget(c.clbAttikaDoor, 1, 1, Qt::AlignLeft);
  }
  c.gbBank = NewGroup(p, QStringLiteral("gb") + pin + QStringLiteral("Bank"), caption.arg(QStringLiteral("Bank")).arg(QLatin1String(suffix)));
  {
    auto* grid = new QGridLayout(c.gbBank);
    // Pin 7's bank group has no label. The grid check below relies on lbBankGroup staying null for
    // that pin.
    if (output != kob50Pin7)
      c.lbBankGroup = NewLabel(c.gbBank, QStringLiteral("lb") + pin + QStringLiteral("BankGroup"), QStringLiteral("User-Group:"));
    c.udBankGroup = NewUpDown(c.gbBank, QStringLiteral("ud") + pin + QStringLiteral("BankGroup"),
                              QStringLiteral("ed") + pin + QStringLiteral("BankGroup"), 31, &c.edBankGroup);
    c.clbBankDir = NewList(c.gbBank, QStringLiteral("clb") + pin + QStringLiteral("BankDir"),
                           {QStringLiteral("Ab"), QStringLiteral("Auf")}, 2, true);
    if (c.lbBankGroup) grid->addWidget(c.lbBankGroup, 0, 0);
    grid->addWidget(c.udBankGroup, 0, 1, Qt::AlignLeft);
    grid->addWidget(c.clbBankDir, 1, 1, Qt::AlignLeft);
  }
  c.gbSel = NewGroup(p, QStringLiteral("gb") + pin + QStringLiteral("Sel"), caption.arg(QStringLiteral("Selective")).arg(QLatin1String(suffix)));
  {
    auto* grid = new QGridLayout(c.gbSel);
    c.lbSelBus = NewLabel(c.gbSel, QStringLiteral("lb") + pin + QStringLiteral("SelBus"), QStringLiteral("Bus:"));
    c.udSelBus = NewUpDown(c.gbSel, QStringLiteral("ud") + pin + QStringLiteral("SelBus"),
                           QStringLiteral("ed") + pin + QStringLiteral("SelBus"), 7, &c.edSelBus);
    c.clbSelDir = NewList(c.gbSel, QStringLiteral("clb") + pin + QStringLiteral("SelDir"),
                          {QStringLiteral("Ab"), QStringLiteral("Auf")}, 2, true);
    grid->addWidget(c.lbSelBus, 0, 0);
    grid->addWidget(c.udSelBus, 0, 1, Qt::AlignLeft);
    grid->addWidget(c.clbSelDir, 1, 1, Qt::AlignLeft);
  }
  stack->addWidget(c.gbAttika);
  stack->addWidget(c.gbBank);
  stack->addWidget(c.gbSel);
  // Only pins 0 and 21 get a floor-selection group. For pins 7 and 14, gbFloor and udFloor stay
  // null, and Connect, ReadRecord, ShowOutput and ShowOutputGroups all check for that.
  if (output == kob50Pin0 || output == kob50Pin21) {
    c.gbFloor = NewGroup(p, QStringLiteral("gb") + pin + QStringLiteral("Floor"), QStringLiteral("Pin-%1 (Etagenauswahl):").arg(n));
    auto* grid = new QGridLayout(c.gbFloor);
    c.lbFloor = NewLabel(c.gbFloor, QStringLiteral("lb") + pin + QStringLiteral("Floor"), QStringLiteral("Etage:"));
    c.udFloor = NewUpDown(c.gbFloor, QStringLiteral("ud") + pin + QStringLiteral("Floor"),
                          QStringLiteral("ed") + pin + QStringLiteral("Floor"), 63, &c.edFloor);
    grid->addWidget(c.lbFloor, 0, 0);
    grid->addWidget(c.udFloor, 0, 1, Qt::AlignLeft);
    stack->addWidget(c.gbFloor);
  }
  // Each output pin's panel also holds its own programmable output group, so pins 0, 7, 14 and 21
  // own programs 1, 2, 3 and 5.
  const TKob50Program program = ProgramOf(output);
  BuildProgram(program, p);
  stack->addWidget(Programs[program].gb);
  // Every parameter group starts hidden. ShowOutputGroups later shows at most the one that matches
  // the checked function.
  for (QWidget* group : std::initializer_list<QWidget*>{c.gbAttika, c.gbBank, c.gbSel, c.gbFloor, Programs[program].gb})
    if (group) group->hide();
  c.pnlParam->hide();
}

// For program index 0 (pin 0), this gives "gbPin0Output1", "cbbPin0Output1" and the caption
// "Progr. Ausgang 1".
void TFrameKOB50::BuildProgram(TKob50Program program, QWidget* parent) {
  TKob50ProgramControls& c = Programs[program];
  const QString name = QStringLiteral("Pin%1Output%2").arg(kProgramNumbers[program]).arg(int(program) + 1);
  c.gb = NewGroup(parent, QStringLiteral("gb") + name, QStringLiteral("Progr. Ausgang %1").arg(int(program) + 1));
  auto* grid = new QGridLayout(c.gb);
  c.cbb = NewEditableCombo(c.gb, QStringLiteral("cbb") + name);
  c.lbSide = NewLabel(c.gb, QStringLiteral("lb") + name, QStringLiteral("QPX-Seite:"));
  // ApplySides and ShowProgram enable the "Rechts" item only for a double unit.
  c.clbSide = NewList(c.gb, QStringLiteral("clb") + name, {QStringLiteral("Links"), QStringLiteral("Rechts")}, 2, true);
  grid->addWidget(c.cbb, 0, 0, 1, 2);
  grid->addWidget(c.lbSide, 1, 0);
  grid->addWidget(c.clbSide, 1, 1, Qt::AlignLeft);
}

QWidget* TFrameKOB50::BuildInputs(QWidget* parent) {
  KOB50_gb3 = NewGroup(parent, QStringLiteral("KOB50_gb3"), QStringLiteral("Eingang-Funktionen :"));
  auto* grid = new QGridLayout(KOB50_gb3);
  // The input pins 12, 13 and 18 are indices 0, 1 and 2 everywhere in this frame (Read, Show,
  // soft-switch handlers).
  Pins = new TKobInputPins(KOB50_gb3, {12, 13, 18}, QStringLiteral("KOB50_"), kKobPinSchemeKOB50,
                           QStringLiteral("pnl_funcPin%1_Headline"));
  const char* names[3] = {"lbFuncPin12", "lbFuncPin13", "lbFuncPin18"};
  // Each pin takes two grid rows. The label spans row 2i, and the list and its panel share row
  // 2i+1. Pin 18 (i = 2) uses rows 4 and 5.
  for (int i = 0; i < 3; ++i) {
    lbFuncPin[i] = NewLabel(KOB50_gb3, QString::fromLatin1(names[i]), QString());
    TCheckListBox* list = Pins->Pin(i).clbFunc;
    list->SetColumns(2);
    grid->addWidget(lbFuncPin[i], 2 * i, 0, 1, 2);
    grid->addWidget(list, 2 * i + 1, 0, Qt::AlignTop);
    grid->addWidget(Pins->Pin(i).pnlFunc, 2 * i + 1, 1, Qt::AlignTop);
  }
  grid->setColumnStretch(1, 1);
  return KOB50_gb3;
}

void TFrameKOB50::Connect() {
  // Every list passes itself as the sender. KOB50ClickCheck picks the choice rule by comparing
  // that pointer.
  for (TCheckListBox* list : {Identity.clbDoor, Identity.clbBus, Identity.clbQpx, Identity.clbQpxRight, clbModi, clbPfeile,
                              clbPfeilePYR, clbBesetzt, clbOptionsB5_1, clbOptionsB5_2, clbOptionsB5_3})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { KOB50ClickCheck(list); });
  for (TKob50OutputControls& c : Outputs) {
    TCheckListBox* list = c.clbFunc;
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { KOB50ClickCheck(list); });
    // The door and direction lists go to clbPinAttikaDoorClick, which applies CheckOnlySelected to
    // them.
    for (TCheckListBox* parameter : {c.clbAttikaDoor, c.clbBankDir, c.clbSelDir})
      connect(parameter, &TCheckListBox::clickCheck, this, [this, parameter](int) { clbPinAttikaDoorClick(parameter); });
    // The null udFloor of pins 7 and 14 is skipped.
    for (TUpDown* ud : {c.udAttikaFloor, c.udBankGroup, c.udSelBus, c.udFloor})
      if (ud) connect(ud, &TUpDown::click, this, &TFrameKOB50::ReportEdit);
  }
  for (TKob50ProgramControls& c : Programs) {
    TCheckListBox* side = c.clbSide;
    connect(side, &TCheckListBox::clickCheck, this, [this, side](int) { KOB50ClickCheck(side); });
    // QComboBox::activated fires only on a user's choice, so setting the index in ShowProgram does
    // not report an edit.
    connect(c.cbb, &QComboBox::activated, this, &TFrameKOB50::ReportEdit);
    connect(c.cbb->lineEdit(), &QLineEdit::textEdited, this, &TFrameKOB50::ReportEdit);
  }
  // The up-down sets its edit's text with the edit's signals blocked: the floor text follows each
  // change of the position instead.
  connect(Identity.udEtageNr, &TUpDown::click, this, [this] {
    FloorMoved();
    ReportEdit();
  });
  // The mode combo is not a TCheckListBox. In KOB50ClickCheck it skips the choice rule and the
  // group step, but it still runs the arrows, sides and captions steps and reports.
  QComboBox* mode = Identity.cbb20eMode;
  connect(Identity.cbIsDouble, &QCheckBox::clicked, this, [this] { cbIsDoubleClick(); });
  connect(mode, &QComboBox::activated, this, [this, mode] { KOB50ClickCheck(mode); });
  connect(mode->lineEdit(), &QLineEdit::textEdited, this, [this, mode] { KOB50ClickCheck(mode); });
  connect(cbLampMode2, &QCheckBox::clicked, this, &TFrameKOB50::ReportEdit);
  connect(btnInitDefaults, &QPushButton::clicked, this, [this] { btnInitDefaultsClick(); });

  connect(Pins, &TKobInputPins::FunctionClicked, this, [this](TCheckListBox* list) { KOB50ClickCheck(list); });
  connect(Pins, &TKobInputPins::OptionClicked, this, &TFrameKOB50::ReportEdit);
  connect(Pins, &TKobInputPins::LettersClicked, this, &TFrameKOB50::ReportEdit);
  // Index 0 goes to the handler of pin 12, index 1 to pin 13, and any other index to pin 18.
  connect(Pins, &TKobInputPins::SoftSwitchChanged, this, [this](int pin) {
    if (pin == 0) cbFuncPin12_SpecialChange();
    else if (pin == 1) cbFuncPin13_SpecialChange();
    else cbFuncPin18_SpecialChange();
  });
}

// ---------------------------------------------------------------------------------------------
void TFrameKOB50::SetLanguageId(int value) {
  const TKobIdentity& id = Identity;
  // The double-unit controls are shown again before the base setter runs.
  for (QWidget* w : std::initializer_list<QWidget*>{id.cbIsDouble, id.kob_lblDouble_Left, id.kob_lblDouble_Qpx,
                                                    id.kob_lblDouble_Right, id.clbQpxRight})
    w->show();
  TFrameTelvar::SetLanguageId(value);
  Identity.SetLanguageId(value);
  // These lists are only refilled for language 0 or 1. Any other value leaves them empty.
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR, clbBesetzt, clbOptionsB5_1, clbOptionsB5_2, clbOptionsB5_3})
    list->Clear();
  for (TKob50OutputControls& c : Outputs) {
    c.clbFunc->Clear();
    c.clbAttikaDoor->Clear();
    // The Attika door items are refilled for every language, with the codes 0 to 2 as "A" to "C".
    for (int code = 0; code < 3; ++code) c.clbAttikaDoor->AddItem(QString(QLatin1Char('A' + code)), code);
  }
  // Empties the input lists and the soft-switch combos, fills them for 0 and 1.
  Pins->SetLanguageId(value);
  const bool known = value == 0 || value == 1;
  if (known) {
    RefillLists(this, kLists, value);
    SetCaptions(this, kCaptions, value);
    FillCoded(clbOptionsB5_1, Kob50BlinkingCodes(), kBlinkingTexts, value);
    FillCoded(clbOptionsB5_3, Kob50Pin19Codes(), kPin19Texts, value);
    for (int i = 0; i < kob50OutputCount; ++i) {
      const auto output = static_cast<TKob50Output>(i);
      FillCoded(Outputs[i].clbFunc, Kob50OutputCodes(output), OutputTexts(output), value);
    }
    // The German list starts with "Richtungsgong" disabled; the next rebuild sets it by its rule.
    if (value == 0) clbOptionsB5_2->SetItemEnabled(1, false);
  }
  // The programmable outputs' functions in the language; the combos lose their selection.
  ProgramOutputNames.clear();
  if (known)
    for (const TCodedText& t : kProgramOutputNames) ProgramOutputNames << QString::fromUtf8(value == 0 ? t.German : t.English);
  // RefillCombo gets the same list of names for all five programmable outputs.
  for (TKob50ProgramControls& c : Programs) RefillCombo(c.cbb, ProgramOutputNames);
  // The emptied output lists have no function: their groups go with them.
  for (int i = 0; i < kob50OutputCount; ++i) ShowOutputGroups(static_cast<TKob50Output>(i));
  // Pin 19's list was also emptied, so its group is hidden.
  ShowPin19Group();
}

void TFrameKOB50::InitializeDefaultData() {
  // The choice follows the hardware label of the last shown record, and KOB-3 is the choice for
  // any label other than "KOB-M".
  LoadDefaultData(QString::fromLatin1(LabelHardware->text() == kKobM ? TRecordKOB50::kDefaultKobM
                                                                     : TRecordKOB50::kDefaultKob3));
}

// The rules run on a copy, so ShowRules can compare the widgets' state with the result and only
// refresh what changed. The module data tail is appended unchanged after the encoded bytes.
QString TFrameKOB50::BuildHexString() {
  const TRecordKOB50 read = ReadRecord();
  TRecordKOB50 record = read;
  record.ApplyRules();
  ShowRules(read, record);
  return BytesToHexString(record.Encode()) + Tail.Hex();
}

TRecordKOB50 TFrameKOB50::ReadRecord() const {
  TRecordKOB50 r;
  const TKobHeader id = Identity.Read();
  r.Floor = id.Floor;
  // A door at or past kNoDoor is stored as -1, and ShowRecord maps -1 back to kNoDoor.
  r.Door = id.Door < TKobHeader::kNoDoor ? id.Door : -1;
  r.KobM = LabelHardware->text() == kKobM;
  r.Mode = id.Mode;
  r.Bus = id.Bus;
  r.Letter = id.Letter;
  r.IsDouble = id.IsDouble;
  r.RightLetter = id.RightLetter;

  r.Disabled = clbModi->Checked(0);
  r.Selective = clbModi->Checked(1);
  r.ArrowsByIndicator = clbPfeile->Checked(1);
  r.ArrowsShowDeparture = clbPfeilePYR->Checked(1);
  r.BusyOutOfService = clbBesetzt->Checked(1);
  r.LampMode = cbLampMode2->isChecked();
  // Every CheckedObject call here yields -1 when the list has no checked item.
  r.Blinking = CheckedObject(clbOptionsB5_1, -1);
  r.PyrOutputs = clbOptionsB5_2->Checked(0);
  r.DirectionalGong = clbOptionsB5_2->Checked(1);
  // The enabled state is part of the record because ApplyRules may change it, and ShowRules then
  // shows after.DirectionalGongEnabled.
  r.DirectionalGongEnabled = clbOptionsB5_2->ItemEnabled(1);
  r.Pin19 = CheckedObject(clbOptionsB5_3, -1);

  for (int i = 0; i < kob50OutputCount; ++i) {
    const TKob50OutputControls& c = Outputs[i];
    TKob50OutputPin& pin = r.Outputs[i];
    pin.Code = CheckedObject(c.clbFunc, -1);
    // The enabled state of the function list travels with the pin, so the rules can lock a pin and
    // ShowOutput can restore that lock.
    pin.Enabled = c.clbFunc->isEnabled();
    pin.PenthouseFloor = c.udAttikaFloor->Position();
    pin.PenthouseDoor = CheckedObject(c.clbAttikaDoor, -1);
    pin.BankGroup = c.udBankGroup->Position();
    pin.BankDirection = CheckedIndex(c.clbBankDir);
    pin.SelectiveBus = c.udSelBus->Position();
    pin.SelectiveDirection = CheckedIndex(c.clbSelDir);
    // Pins without a floor group read floor 0.
    pin.Floor = c.udFloor ? c.udFloor->Position() : 0;
  }
  for (int i = 0; i < kob50ProgramCount; ++i) {
    r.Programs[i].Function = ChosenComboItem(Programs[i].cbb);
    r.Programs[i].Side = CheckedIndex(Programs[i].clbSide);
  }
  for (int i = 0; i < 3; ++i) r.Inputs[i] = Pins->Read(i);
  return r;
}

// Loading a record resets every check first, so no check left over from the previous record
// survives.
void TFrameKOB50::ShowRecord(const TRecordKOB50& r) {
  // A load sets every list's checks and enabled state anew.
  for (TCheckListBox* list : {clbModi, clbPfeile, clbPfeilePYR, clbBesetzt, clbOptionsB5_1, clbOptionsB5_2, clbOptionsB5_3})
    ClearChecks(list);
  Pins->ClearLists();

  LabelHardware->setText(r.KobM ? kKobM : kKob3);
  TKobHeader id;
  id.Floor = r.Floor;
  id.Door = r.Door >= 0 ? r.Door : TKobHeader::kNoDoor;
  id.Mode = r.Mode;
  id.Bus = r.Bus;
  id.Letter = r.Letter;
  id.IsDouble = r.IsDouble;
  id.RightLetter = r.RightLetter;
  Identity.Show(id);
  // FloorMoved rewrites the floor text only if the loaded floor differs from the one last written
  // to the text.
  FloorMoved();

  clbModi->SetChecked(0, r.Disabled);
  clbModi->SetChecked(1, r.Selective);
  // Each pair of items is set to opposite states, so exactly one of the two is checked after a
  // load.
  clbPfeile->SetChecked(0, !r.ArrowsByIndicator);
  clbPfeile->SetChecked(1, r.ArrowsByIndicator);
  clbPfeilePYR->SetChecked(0, !r.ArrowsShowDeparture);
  clbPfeilePYR->SetChecked(1, r.ArrowsShowDeparture);
  clbBesetzt->SetChecked(0, !r.BusyOutOfService);
  clbBesetzt->SetChecked(1, r.BusyOutOfService);
  // The enabled state of the PYR arrows list depends on the clbPfeile check set just above, so
  // this call must come after it.
  EnablePYRArrows();
  cbLampMode2->setChecked(r.LampMode);
  CheckByObject(clbOptionsB5_1, r.Blinking);
  clbOptionsB5_2->SetChecked(0, r.PyrOutputs);
  clbOptionsB5_2->SetChecked(1, r.DirectionalGong);
  clbOptionsB5_2->SetItemEnabled(1, r.DirectionalGongEnabled);
  CheckByObject(clbOptionsB5_3, r.Pin19);

  // The outputs come first so that their programs' groups are hidden or shown before the programs'
  // values are set. ShowPin19Group does the same for program 4.
  for (int i = 0; i < kob50OutputCount; ++i) ShowOutput(static_cast<TKob50Output>(i), r.Outputs[i]);
  ShowPin19Group();
  // `IsDouble` decides whether each program's "Rechts" side can be chosen.
  for (int i = 0; i < kob50ProgramCount; ++i) ShowProgram(static_cast<TKob50Program>(i), r.Programs[i], r.IsDouble);

  for (int i = 0; i < 3; ++i) Pins->Show(i, r.Inputs[i]);
  // The captions depend on the right QPX letter and the double check, so this runs after
  // Identity.Show.
  SetQpxRightCaptions();
}

void TFrameKOB50::ShowOutput(TKob50Output output, const TKob50OutputPin& pin) {
  TKob50OutputControls& c = Outputs[output];
  // The groups shown below depend on the code checked here.
  CheckByObject(c.clbFunc, pin.Code);
  c.clbFunc->setEnabled(pin.Enabled);
  c.udAttikaFloor->SetPosition(pin.PenthouseFloor);
  CheckByObject(c.clbAttikaDoor, pin.PenthouseDoor);
  c.udBankGroup->SetPosition(pin.BankGroup);
  CheckIndex(c.clbBankDir, pin.BankDirection);
  c.udSelBus->SetPosition(pin.SelectiveBus);
  CheckIndex(c.clbSelDir, pin.SelectiveDirection);
  if (c.udFloor) c.udFloor->SetPosition(pin.Floor);
  ShowOutputGroups(output);
}

void TFrameKOB50::ShowProgram(TKob50Program program, const TKob50ProgramOutput& value, bool isDouble) {
  TKob50ProgramControls& c = Programs[program];
  {
    const QSignalBlocker blocker(c.cbb);
    // Signals are blocked while the index is set. A function outside the combo's items, for
    // example 32 with 32 names, leaves no selection (-1).
    c.cbb->setCurrentIndex(value.Function >= 0 && value.Function < c.cbb->count() ? value.Function : -1);
  }
  CheckIndex(c.clbSide, value.Side);
  c.clbSide->SetItemEnabled(1, isDouble);
}

void TFrameKOB50::ShowOutputGroups(TKob50Output output) {
  TKob50OutputControls& c = Outputs[output];
  // With nothing checked, the code passed in is -1.
  const TKob50Group group = Kob50OutputGroup(output, CheckedObject(c.clbFunc, -1));
  const TKob50Program program = ProgramOf(output);
  c.gbAttika->setHidden(group != TKob50Group::Penthouse);
  c.gbBank->setHidden(group != TKob50Group::Bank);
  c.gbSel->setHidden(group != TKob50Group::Selective);
  if (c.gbFloor) c.gbFloor->setHidden(group != TKob50Group::FloorSelection);
  // Only a group of Program shows this pin's programmable output group.
  Programs[program].gb->setHidden(group != TKob50Group::Program);
  // The panel is hidden only when the group is None, so any other group leaves the panel visible
  // with exactly one group in it.
  c.pnlParam->setHidden(group == TKob50Group::None);
}

void TFrameKOB50::ShowPin19Group() {
  // When nothing is checked the code is -1, which hides the group.
  const bool shown = CheckedObject(clbOptionsB5_3, -1) == kKob50Program;
  Programs[kob50Program19].gb->setHidden(!shown);
  pnlPin19Param->setHidden(!shown);
}

void TFrameKOB50::ShowRules(const TRecordKOB50& before, const TRecordKOB50& after) {
  // The gong check and its enabled state are always rewritten from the rule result.
  clbOptionsB5_2->SetChecked(1, after.DirectionalGong);
  clbOptionsB5_2->SetItemEnabled(1, after.DirectionalGongEnabled);
  const std::pair<TKob50Output, TKob50Program> locked[] = {{kob50Pin0, kob50Program0}, {kob50Pin21, kob50Program21}};
  for (const auto& [output, program] : locked) {
    // Only pins 0 and 21 and their programs are compared, and an unchanged pair is skipped so its
    // widgets are not reset.
    if (before.Outputs[output] == after.Outputs[output] && before.Programs[program] == after.Programs[program]) continue;
    ShowOutput(output, after.Outputs[output]);
    ShowProgram(program, after.Programs[program], after.IsDouble);
  }
  for (int i = 0; i < 3; ++i)
    if (!(before.Inputs[i] == after.Inputs[i])) Pins->Show(i, after.Inputs[i]);
}

void TFrameKOB50::EnablePYRArrows() {
  // The PYR arrows list is usable only while "Pfeile PYR-gesteuert" (item 1) is checked.
  const bool enabled = clbPfeile->Checked(1);
  clbPfeilePYR->setEnabled(enabled);
  KOB50_lbPYRArrows->setEnabled(enabled);
}

void TFrameKOB50::ApplySides(bool isDouble) {
  for (TKob50ProgramControls& c : Programs) {
    c.clbSide->SetItemEnabled(1, isDouble);
    // A single unit disables "Rechts" and forces every program back to "Links" (index 0).
    if (!isDouble) CheckIndex(c.clbSide, 0);
  }
}

void TFrameKOB50::SetQpxRightCaptions() {
  const int letter = FirstCheckedLetter(Identity.clbQpxRight);
  // With the double check on and letter 2 checked, the caption reads "QPX Rechts (QPX: C)".
  // Without a checked letter or a double unit, it reads "QPX Rechts".
  const QString caption = Identity.cbIsDouble->isChecked() && letter >= 0
                              ? QStringLiteral("QPX Rechts (QPX: %1)").arg(QChar(QLatin1Char(char('A' + letter))))
                              : QStringLiteral("QPX Rechts");
  for (int i = 0; i < Pins->Count(); ++i)
    if (QCheckBox* box = Pins->Pin(i).cbQpxRight) box->setText(caption);
}

// Returns the output index of a function list, or -1 for any other list and for null.
int TFrameKOB50::OutputOfList(const QObject* list) const {
  for (int i = 0; i < kob50OutputCount; ++i)
    if (list && Outputs[i].clbFunc == list) return i;
  return -1;
}

void TFrameKOB50::SetSpecialOptions(TCheckListBox* list) { Pins->SetSpecialOptions(list); }

void TFrameKOB50::SetDefaultValues(TCheckListBox* list) { Pins->SetDefaultValues(list); }

// Pin 19's list and the four output lists are the only ones that change which groups are visible.
void TFrameKOB50::SetSpecialOutputOptions(TCheckListBox* list) {
  if (list == clbOptionsB5_3) ShowPin19Group();
  const int output = OutputOfList(list);
  if (output >= 0) ShowOutputGroups(static_cast<TKob50Output>(output));
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB50::KOB50ClickCheck(QObject* sender) {
  // Clicks that arrive while a record is being loaded are ignored, so loading cannot trigger rules
  // or reports.
  if (Loading()) return;
  // 1. The choice rule of the sender (the input pins' own lists with their rules, step 3).
  const bool inputList = Pins->PinOfList(sender) >= 0 || Pins->PinOfSideList(sender) >= 0;
  if (inputList) {
    Pins->ApplyClickRules(sender);
  } else if (auto* list = qobject_cast<TCheckListBox*>(sender)) {
    // clbOptionsB5_1 and the lists of pins 0 and 21 use UncheckOthers. clbModi and clbOptionsB5_2
    // keep every check as clicked, and every other list uses CheckOnlySelected.
    if (list == clbOptionsB5_1 || list == Outputs[kob50Pin0].clbFunc || list == Outputs[kob50Pin21].clbFunc)
      UncheckOthers(list);
    else if (list != clbModi && list != clbOptionsB5_2)
      CheckOnlySelected(list);
  }
  // 2. The indicator's arrows.
  EnablePYRArrows();
  // 3. The parameter groups of the output pin that sent it.
  if (auto* list = qobject_cast<TCheckListBox*>(sender)) SetSpecialOutputOptions(list);
  // 4. The sides of the programmable outputs, 5. the captions of "QPX Rechts".
  ApplySides(Identity.cbIsDouble->isChecked());
  // The "QPX Rechts" captions are only refreshed here while the unit is double. cbIsDoubleClick
  // refreshes them when the double check changes.
  if (Identity.cbIsDouble->isChecked()) SetQpxRightCaptions();
  Report();
}

void TFrameKOB50::cbIsDoubleClick() {
  if (Loading()) return;
  const bool isDouble = Identity.cbIsDouble->isChecked();
  // Identity adjusts its own double-unit controls first, and then the programs' sides and the
  // input pins follow the same check.
  Identity.ApplyDoubleUnit();
  SetQpxRightCaptions();
  ApplySides(isDouble);
  for (int i = 0; i < Pins->Count(); ++i) {
    TKobInputPin pin = Pins->Read(i);
    pin.QpxRightShown = isDouble;
    // Turning the double unit off hides each pin's right QPX option and clears it. Turning it on
    // only shows the option and leaves it as it was.
    if (!isDouble) pin.QpxRight = false;
    Pins->Show(i, pin);
  }
  Report();
}

void TFrameKOB50::SoftSwitchChange(int pin) {
  if (Loading()) return;
  // A change of a pin's soft switch resets that pin's function list to its defaults.
  SetDefaultValues(Pins->Pin(pin).clbFunc);
  Report();
}

void TFrameKOB50::clbPinAttikaDoorClick(TCheckListBox* sender) {
  if (Loading()) return;
  CheckOnlySelected(sender);
  Report();
}

void TFrameKOB50::FloorMoved() {
  // floorOfText_ holds the floor whose number was last copied into the text. An unchanged position
  // keeps the current text.
  if (Identity.udEtageNr->Position() == floorOfText_) return;
  floorOfText_ = Identity.udEtageNr->Position();
  edEtageNrChange();
}

void TFrameKOB50::edEtageNrChange() {
  const QString text = Identity.edEtageNr->text();
  // A one-character number gets a leading zero, so "5" becomes "05". "12" and an empty text stay
  // as they are.
  Identity.edEtageText->setText(text.size() == 1 ? QStringLiteral("0") + text : text);
}
