// The editor of the KOW03 modules.
#include "frames/FrameKOW03.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "win/CodePage1252.h"
#include "HostFolder.h"
#include "FrameControls.h"
#include "win/IniFile.h"
#include "RecordBytes.h"
#include "win/WholeFile.h"
#include "pins/PinColumn.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/FullTextComboBox.h"

namespace {
// The program's settings file, taken relative to the host folder; SettingsChooseEnglish reads its
// DEFAULT/LANGUAGE entry.
constexpr const char* kSettingsFile = "progfiles/TelvarCenter.ini";
// The QPX letters, indices 0 to 7, which fit the three bits 0x07 of the letter byte; LetterByte
// treats an index of 8 or more as no letter checked.
constexpr int kLetterCount = 8;
// Shares the letter byte with the letter: bits 0 to 2 hold the letter and this bit holds the check
// box.
constexpr std::uint8_t kNotFireMainPanelBit = 0x08;

// The pins stand in two rows of eight columns: pin n and pin n + 8 share a column.
constexpr int kColumnLeft[8] = {8, 172, 337, 503, 669, 834, 999, 1163};
// Pin n lies in row n / 8, so pin 9 is placed at left kColumnLeft[1] = 172 and top 248.
constexpr int kRowTop[2] = {0, 248};  // the lower row lies 248 below the upper one
constexpr int kConnectorTop = 4;      // "KOBF:" row; the "KOB-3:" row 16 below
constexpr int kDirectionTop = 36;
constexpr int kComboTop = 51;
constexpr int kPanelTop = 72;
constexpr int kPinWidth = 158;
constexpr int kPanelHeight = 172;
constexpr int kConnectorLeft = 48;    // right of the row captions "KOBF:" and "KOB-3:"
constexpr int kScrollWidth = 1342;
constexpr int kScrollHeight = 604;

// The connector of each pin on the two hardware variants.
constexpr const char* kKobfConnectors[16] = {"X3.1", "X3.2", "X3.3", "X3.4", "X3.5", "X3.6", "X3.7", "X3.8",
                                             "X4.1", "X4.2", "X4.3", "X4.4", "X4.5", "X4.6", "X4.7", "X4.8"};
// Each pin shows both connectors: the KOBF one on the teal row and the KOB-3 one 16 pixels below
// it on the blue row.
constexpr const char* kKob3Connectors[16] = {"X3.0",  "X3.2",  "X3.3",  "X3.4",  "X3.6",  "X3.7",  "X3.8",  "X3.9",
                                             "X3.12", "X3.13", "X3.14", "X3.16", "X3.17", "X3.18", "X3.19", "X3.21"};

// Teal marks the "KOBF:" row, blue the "KOB-3:" row and fuchsia each pin's direction label.
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kFuchsia(0xFF, 0x00, 0xFF);

// The captions that follow the language; the button shows the German one from the start.
constexpr const char* kSetOnNull = "Alles auf \"0\"";
// Each entry names a control and gives its German and English caption; SetCaptions picks one by
// the language id.
constexpr TCaptionText kCaptions[] = {
    {"btnSetOnNull", kSetOnNull, "Clear all to \"0\""},
    {"Label12", "Funktions-Schablonen (Wählen Sie ggf. eine vordefinierte Schablone aus):",
     "Function Templates: load a pre-defined template:"},
    {"CheckBox1", "Modul ist kein Feuerwehr-Haupttableau nach EN81-72:2015 5.8.9.1/2",
     "Module is not used for a Fire-fighting Switch Panel (EN81-72:2015 5.8.9.1/2)"},
};

// A label at its place on the page, in its colour (none: the palette's) and weight.
QLabel* PlacedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, const QColor& colour,
                    bool bold) {
  QLabel* label = NewLabel(parent, name, text);
  label->move(left, top);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  // An invalid colour, as QColor() passed for Label46 and Label12, leaves the palette unchanged.
  if (colour.isValid()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
  }
  return label;
}

// Accepts ASCII hex digits only, so Apply refuses any other character in a data line.
bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TRecordKOW03 TRecordKOW03::Decode(const std::uint8_t* data, int count) {
  // Bytes 0 to 15 hold each pin's X, and bytes 16 + 2i and 17 + 2i hold its Code and P: pin 3
  // takes X from b[3], Code from b[22] and P from b[23].
  const auto b = RecordBytes<kLength>(data, count);
  TRecordKOW03 r;
  for (int i = 0; i < kPinCount; ++i) r.Pins[i] = TPinBytes{b[16 + 2 * i], b[17 + 2 * i], b[i]};
  // Only bits 0 to 3 of the letter byte are kept, so the other bits are lost on a decode and
  // encode round trip.
  r.Letter = b[kLetterByte] & 0x07;
  r.NotFireMainPanel = (b[kLetterByte] & kNotFireMainPanelBit) != 0;
  return r;
}

QByteArray TRecordKOW03::Encode() const {
  // Zero-filled, so every byte that the loop and the letter byte do not write is encoded as 0.
  QByteArray b(kLength, '\0');
  for (int i = 0; i < kPinCount; ++i) {
    b[i] = static_cast<char>(Pins[i].X);
    b[16 + 2 * i] = static_cast<char>(Pins[i].Code);
    b[17 + 2 * i] = static_cast<char>(Pins[i].P);
  }
  // The letter is masked so that a value above 7 cannot reach the fire panel bit.
  b[kLetterByte] = static_cast<char>((Letter & 0x07) | (NotFireMainPanel ? kNotFireMainPanelBit : 0));
  return b;
}

// ---------------------------------------------------------------------------------------------
// The template files
bool TKow03Templates::ReadLines(const QString& path, QStringList& lines) {
  // Only a regular file of a sane size is read: a FIFO or a device under the name is never opened.
  QByteArray bytes;
  // Any read result other than Ok makes this return false, and Read collects the path for its
  // error.
  if (ReadWholeFile(path, kMaxFileBytes, &bytes) != TFileRead::Ok) return false;
  const QString text = FromCp1252(bytes);
  // CRLF comes first in the alternation, so a Windows line end counts as one break and not as two.
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
  lines = text.split(kLineEnd);
  // Only one trailing empty element is removed; blank lines elsewhere stay, so line i of the names
  // file keeps matching line i of the data file.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
  return true;
}

// Returns an empty string to refuse the line; otherwise the bytes before kLetterByte come from the
// template and the current letter byte is appended, so the module keeps its QPX letter and fire
// panel flag.
QString TKow03Templates::Apply(const QString& dataLine, std::uint8_t byte48) {
  QString digits = dataLine;
  digits.remove(QLatin1Char(' '));
  // After the spaces are removed, exactly two hex digits per record byte are required; an empty
  // line, which the handler passes for a missing data line, fails here.
  if (digits.size() != 2 * TRecordKOW03::kLength) return QString();
  for (const QChar c : digits)
    if (!IsHexDigit(c)) return QString();
  return digits.left(2 * TRecordKOW03::kLetterByte) + BytesToHexString(&byte48, 1);
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameKOW03::TFrameKOW03(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build runs before SetLanguageId because the setter loads templates into the combos and hands
// function names to the pin columns that Build creates.
TFrameKOW03::TFrameKOW03(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("KOW03");
  SetLanguageId(languageId);
}

void TFrameKOW03::Build() {
  // Both are set before any SetLanguageId call, because the settings check reads the folder and
  // the user language.
  HostFolder = HostProgramFolder();
  UserLanguage = &UserDefaultLanguage;
  QFont frameFont = font();
  frameFont.setPixelSize(11);
  setFont(frameFont);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sbPYR31 = new QScrollArea(this);
  sbPYR31->setObjectName(QStringLiteral("sbPYR31"));
  sbPYR31->setFrameShape(QFrame::NoFrame);
  layout->addWidget(sbPYR31);
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("sbPYR31Contents"));
  // The page keeps its size: a combo box narrower than its items shows each of them whole in its
  // list and the chosen one in its tool tip.
  box->setFixedSize(kScrollWidth, kScrollHeight);
  sbPYR31->setWidget(box);

  QFont comboFont = frameFont;
  comboFont.setPixelSize(9);
  for (int row = 0; row < 2; ++row) {
    const int top = kRowTop[row];
    PlacedLabel(box, row == 0 ? QStringLiteral("Label13") : QStringLiteral("Label10"), QStringLiteral("KOBF:"), 3,
             top + kConnectorTop, kTeal, true);
    PlacedLabel(box, row == 0 ? QStringLiteral("Label11") : QStringLiteral("Label9"), QStringLiteral("KOB-3:"),
             row == 0 ? 4 : 3, top + kConnectorTop + 16, kBlue, true);
  }
  // The loop above discards the labels it places, so they are fetched back by object name.
  Label13 = box->findChild<QLabel*>(QStringLiteral("Label13"));
  Label10 = box->findChild<QLabel*>(QStringLiteral("Label10"));
  Label11 = box->findChild<QLabel*>(QStringLiteral("Label11"));
  Label9 = box->findChild<QLabel*>(QStringLiteral("Label9"));

  // The columns hold a pointer to Lists, so reassigning Lists in BuildLanguage is seen by every
  // column; Loading() lets them ignore changes made while a record is shown, and Report signals an
  // edit.
  const TPinColumnHost host{&Lists, [this] { return Loading(); }, [this] { Report(); }};
  for (int pin = 0; pin < TRecordKOW03::kPinCount; ++pin) {
    // Pin 12 is placed one pixel left of its column, at 668 instead of 669.
    const int left = pin == 12 ? 668 : kColumnLeft[pin % 8];
    const int top = kRowTop[pin / 8];
    const QString n = QString::number(pin);
    PlacedLabel(box, QStringLiteral("lbKobf") + n, QString::fromLatin1(kKobfConnectors[pin]), left + kConnectorLeft,
             top + kConnectorTop, kTeal, true);
    PlacedLabel(box, QStringLiteral("lbKob3_") + n, QString::fromLatin1(kKob3Connectors[pin]), left + kConnectorLeft,
             top + kConnectorTop + 16, kBlue, true);
    TPinColumnLook look;
    look.LabelAt = QPoint(left + 4, top + kDirectionTop);
    look.LabelWidth = kPinWidth - 4;
    look.LabelText = QStringLiteral("-");
    look.LabelColour = kFuchsia;
    look.BoldLabel = true;
    look.Combo = QRect(left, top + kComboTop, kPinWidth, 20);
    look.ComboFont = comboFont;
    look.Panel = QRect(left, top + kPanelTop, kPinWidth, kPanelHeight);
    Pins[pin] = NewPinColumn(box, pin, look, TPinProfile::Kow03(), host);
    // cb keeps each column's combo for direct access.
    cb[pin] = Pins[pin]->Combo;
  }

  // Starts with the German caption; kCaptions replaces it once a language is built.
  btnSetOnNull = new QPushButton(QString::fromUtf8(kSetOnNull), box);
  btnSetOnNull->setObjectName(QStringLiteral("btnSetOnNull"));
  btnSetOnNull->setGeometry(8, 522, 106, 28);
  Label46 = PlacedLabel(box, QStringLiteral("Label46"), QStringLiteral("QPX-ID:"), 127, 530, QColor(), false);
  clbQpx = NewQpxLetterList(box);
  // Four columns that show their letters in full.
  clbQpx->setGeometry(173, 520, qMax(135, 4 * clbQpx->sizeHintForColumn(0) + 2 * clbQpx->frameWidth() + 2), 38);
  Label12 = PlacedLabel(box, QStringLiteral("Label12"), QString(), 328, 512, QColor(), false);
  Label12->setFixedWidth(793);
  cBFnktSchablonen = new TFullTextComboBox(box);
  cBFnktSchablonen->setObjectName(QStringLiteral("cBFnktSchablonen"));
  cBFnktSchablonen->setGeometry(328, 528, 793, 22);
  // A hidden list of the template data lines; item i is the data of the name at index i in
  // cBFnktSchablonen.
  cBFnktSchablonenBytes = NewCombo(box, QStringLiteral("cBFnktSchablonenBytes"));
  cBFnktSchablonenBytes->setGeometry(328, 552, 793, 22);
  cBFnktSchablonenBytes->hide();
  cBFnktSchablonenBytes->setEnabled(false);
  CheckBox1 = NewCheckBox(box, QStringLiteral("CheckBox1"), QString());
  CheckBox1->setGeometry(176, 576, 480, 22);

  connect(btnSetOnNull, &QPushButton::clicked, this, [this] { btnSetOnNullClick(); });
  connect(clbQpx, &TCheckListBox::clickCheck, this, [this](int) { clbQpxClick(); });
  connect(CheckBox1, &QCheckBox::clicked, this, &TFrameKOW03::ReportEdit);
  connect(cBFnktSchablonen, &QComboBox::activated, this, [this] { cBFnktSchablonenChange(); });
}

// The string passed in is not used: the base setter receives the encoding of the current controls
// and tail.
void TFrameKOW03::SetHexString(const QString&) { TFrameTelvar::SetHexString(BuildHexString()); }

void TFrameKOW03::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  // The settings file is consulted only on the first call; if it selects English, the nested call
  // switches to language 1, and LoadTemplates then also runs again in this call.
  if (!LanguageSettingRead) {
    // The program's language setting, read once: "EN" switches to English at once.
    LanguageSettingRead = true;
    if (TKow03Templates::SettingsChooseEnglish(HostFolder, UserLanguage)) SetLanguageId(1);
  }
  LoadTemplates();
  if (LanguageId() == 0 && !GermanListsBuilt) {
    BuildLanguage(0);
    GermanListsBuilt = true;
  } else if (LanguageId() == 1 && !EnglishListsBuilt) {
    BuildLanguage(1);
    EnglishListsBuilt = true;
  }
}

// A missing file keeps the language; "AUTO" or no entry asks the user language, where German means
// "DE" and anything else, or no function, means "EN"; only exactly "EN" returns true.
bool TKow03Templates::SettingsChooseEnglish(const QString& folder, QLocale::Language (*userLanguage)()) {
  const QString settings = folder + QLatin1String(kSettingsFile);
  if (!QFileInfo::exists(settings)) return false;
  QString code = TIniFile(settings).ReadString(QStringLiteral("DEFAULT"), QStringLiteral("LANGUAGE"), QStringLiteral("AUTO"));
  if (code == QLatin1String("AUTO"))
    code = userLanguage && userLanguage() == QLocale::German ? QStringLiteral("DE") : QStringLiteral("EN");
  return code == QLatin1String("EN");
}

// The English names file is used only for a non-zero language and only if it exists; the data file
// is the same for both languages.
void TKow03Templates::Read(const QString& folder, int languageId, QStringList& names, QStringList& data) {
  const QString english = folder + QLatin1String(kEnglishNamesFile);
  const QString namesFile = languageId != 0 && QFileInfo::exists(english) ? english : folder + QLatin1String(kNamesFile);
  const QString dataFile = folder + QLatin1String(kDataFile);
  QStringList failures;
  if (!ReadLines(namesFile, names)) failures << namesFile;
  if (!ReadLines(dataFile, data)) failures << dataFile;
  // Both files are tried before anything is thrown, so the error lists every unreadable file, one
  // German message per line.
  for (QString& path : failures) path = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(path);
  if (!failures.isEmpty()) throw EFrameError(failures.join(QLatin1Char('\n')));
}

// The lists that are read are discarded; the call only lets Read throw if the files for this
// language cannot be read.
void TKow03Templates::Check(int languageId, bool firstCall) {
  const QString folder = HostProgramFolder();
  // The first call of the frame's setter follows the settings file's "EN" at once.
  if (firstCall && SettingsChooseEnglish(folder, &UserDefaultLanguage)) languageId = 1;
  QStringList names;
  QStringList data;
  Read(folder, languageId, names, data);
}

void TFrameKOW03::LoadTemplates() {
  QStringList names;
  QStringList data;
  TKow03Templates::Read(HostFolder, LanguageId(), names, data);

  RefillCombo(cBFnktSchablonen, names);
  RefillCombo(cBFnktSchablonenBytes, data);
  // The combos were refilled, so no template counts as applied.
  appliedTemplate_ = -1;
}

void TFrameKOW03::BuildLanguage(int languageId) {
  SetCaptions(this, kCaptions, languageId);
  Lists = TPinOptionLists::Build(languageId);
  for (TPinColumn* pin : Pins) pin->SetFunctionNames(Lists.PortFunctionNames);
}

void TFrameKOW03::ShowRecord(const TRecordKOW03& record) {
  for (int pin = 0; pin < TRecordKOW03::kPinCount; ++pin)
    Pins[pin]->Show(DecodePin(TPinProfile::Kow03(), record.Pins[pin]), Lists);
  // The letter list is cleared before the record's letter is checked, so exactly one letter shows.
  ClearChecks(clbQpx);
  clbQpx->SetChecked(record.Letter, true);
  // Kept as the fallback for LetterByte when no letter is checked.
  loadedLetter_ = record.Letter;
  CheckBox1->setChecked(record.NotFireMainPanel);
}

void TFrameKOW03::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordKOW03::kDefaultData)); }

// The encoded record is followed by the unchanged tail.
QString TFrameKOW03::BuildHexString() { return BytesToHexString(ReadRecord().Encode()) + Tail.Hex(); }

TRecordKOW03 TFrameKOW03::ReadRecord() const {
  TRecordKOW03 record;
  for (int pin = 0; pin < TRecordKOW03::kPinCount; ++pin) record.Pins[pin] = Pins[pin]->Encode();
  // Letter and flag come from the controls through LetterByte: with no letter checked, loaded
  // letter 5 and CheckBox1 checked, the byte is 0x0D, so Letter is 5 and the flag is set.
  const std::uint8_t byte48 = LetterByte();
  record.Letter = byte48 & 0x07;
  record.NotFireMainPanel = (byte48 & kNotFireMainPanelBit) != 0;
  return record;
}

std::uint8_t TFrameKOW03::LetterByte() const {
  // One letter is always checked; should none be, the loaded letter stays.
  int letter = FirstCheckedIndex(clbQpx);
  if (letter >= kLetterCount) letter = loadedLetter_;
  return static_cast<std::uint8_t>(letter | (CheckBox1->isChecked() ? kNotFireMainPanelBit : 0));
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOW03::cBFnktSchablonenChange() {
  const int index = cBFnktSchablonen->currentIndex();
  // -1 means nothing is selected.
  if (index < 0) return;
  // A template whose data line is missing or does not hold exactly 49 bytes is refused: the
  // module keeps its data and the combo shows the template applied last.
  const QString line = index < cBFnktSchablonenBytes->count() ? cBFnktSchablonenBytes->itemText(index) : QString();
  const QString record = TKow03Templates::Apply(line, LetterByte());
  if (record.isEmpty()) {
    // The blocker keeps the reset from re-entering this handler; with no template applied, the
    // index goes back to -1 and the combo shows nothing.
    const QSignalBlocker blocker(cBFnktSchablonen);
    cBFnktSchablonen->setCurrentIndex(appliedTemplate_);
    return;
  }
  LoadOwnData(record);
  // Keeps the hidden data combo on the same index as the name combo.
  cBFnktSchablonenBytes->setCurrentIndex(index);
  appliedTemplate_ = index;
}

void TFrameKOW03::btnSetOnNullClick() {
  {
    // Clears the template selection without triggering the template handler.
    const QSignalBlocker blocker(cBFnktSchablonen);
    cBFnktSchablonen->setCurrentIndex(-1);
  }
  appliedTemplate_ = -1;
  // All 49 bytes become zero, so the letter byte is 0 as well: the first letter is checked and the
  // fire panel flag is cleared.
  LoadOwnData(QString(2 * TRecordKOW03::kLength, QLatin1Char('0')));
}

void TFrameKOW03::clbQpxClick() {
  // Ignores the clicks that result from showing a record.
  if (Loading()) return;
  // Keeps a single letter checked, the one that was clicked.
  CheckOnlySelected(clbQpx);
  Report();
}
