// The editors of the TAV12 and TAV14 modules.
#include "frames/FrameTAV.h"

#include <QFrame>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/RadioGroup.h"

namespace {
// Bytes 1 to 4 of each type.
constexpr std::uint8_t kNormalBytes[] = {0x00, 0x08, 0x10, 0x01};
// Matches the normal bytes except at record bytes 2 and 4. Encode takes one of the two arrays
// whole, so the normal type writes 00 08 10 01 into bytes 1 to 4 and ASV writes 00 00 10 00.
constexpr std::uint8_t kAsvBytes[] = {0x00, 0x00, 0x10, 0x00};

// These are the item indexes of rg_Type, so they must follow the order of the AddItem calls in
// Build.
constexpr int kItemNormal = 0;
constexpr int kItemAsv = 1;
}  // namespace

// The fields follow TTavConfig: type code, default data, then the names of the panel, the radio
// group and the signal panel. The frame keeps only a reference to its config, and these
// namespace-scope objects live for the whole run. The default data "000008100100" splits into the
// bytes 00 00 08 10 01 00, so byte 4 is 0x01 and it loads as the normal type.
const TTavConfig kTav12Config = {"TAV12", "000008100100", "pnl_Tav12", "rg_Tav12Type", "pnl_TAV12SignalBase"};
// The TAV14 default differs only in byte 5 (0x64), which the frame passes through unchanged.
const TTavConfig kTav14Config = {"TAV14", "000008100164", "pnl_TAV14", "rg_TAV14Type", "pnl_TAV14SignalBase"};

// ---------------------------------------------------------------------------------------------
// The record
TRecordTAV TRecordTAV::Decode(const std::uint8_t* data, int count) {
  // Bytes 1 to 3 are read but not kept. Only byte 4 decides the type, so whatever they held is
  // replaced by the fixed pattern on the next Encode.
  const auto b = RecordBytes<kLength>(data, count);
  TRecordTAV r;
  r.Byte0 = b[0];
  // Any non-zero byte 4 (0x01, 0xFF) loads as normal. Only 0x00 loads as ASV.
  r.Normal = b[4] != 0;
  r.Byte5 = b[5];
  return r;
}

QByteArray TRecordTAV::Encode() const {
  const std::uint8_t* type = Normal ? kNormalBytes : kAsvBytes;
  // The stored bytes 0 and 5 frame the four type bytes, giving exactly kLength bytes.
  const std::uint8_t b[kLength] = {Byte0, type[0], type[1], type[2], type[3], Byte5};
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameTAV::TFrameTAV(const TTavConfig& config, QWidget* parent) : TRecordFrame(parent), config_(config) { Build(); }

// Build must run before SetLanguageId, because SetLanguageId writes to rg_Type, which Build
// creates.
TFrameTAV::TFrameTAV(const TTavConfig& config, int languageId, QWidget* owner)
    : TRecordFrame(languageId, owner), config_(config) {
  Build();
  // With kTav12Config this makes the ProgId "TAV12".
  FProgId = QString::fromLatin1(config_.TypeCode);
  SetLanguageId(languageId);
}

void TFrameTAV::Build() {
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  pnl_Tav = new QFrame(this);
  pnl_Tav->setObjectName(QString::fromLatin1(config_.PanelName));
  frameLayout->addWidget(pnl_Tav);
  // The type group and the signal panel stack inside pnl_Tav, which fills the frame with no
  // margins.
  auto* panel = new QVBoxLayout(pnl_Tav);

  rg_Type = new TRadioGroup(QStringLiteral("TAV-Typ : "), pnl_Tav);
  rg_Type->setObjectName(QString::fromLatin1(config_.TypeName));
  QFont bold = rg_Type->font();
  bold.setBold(true);
  rg_Type->setFont(bold);
  rg_Type->AddItem(QStringLiteral("TAV Normal"));
  rg_Type->AddItem(QStringLiteral("TAV ASV (Aufsetzvorrichtung)"));
  // Normal is selected at start, so the signal panel, which is never hidden here, matches the
  // selection.
  rg_Type->SetItemIndex(kItemNormal);
  panel->addWidget(rg_Type);

  pnl_SignalBase = new QFrame(pnl_Tav);
  pnl_SignalBase->setObjectName(QString::fromLatin1(config_.SignalBaseName));
  pnl_SignalBase->setFrameShape(QFrame::StyledPanel);
  pnl_SignalBase->setFrameShadow(QFrame::Raised);
  pnl_SignalBase->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // With stretch factor 1 the signal panel takes the spare height while it is shown.
  panel->addWidget(pnl_SignalBase, 1);
  // The type's group keeps its height at the top when the signal panel is hidden.
  rg_Type->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  panel->addStretch(0);

  // Every click goes through rg_TypeClick, which ignores clicks made while a record is loading.
  connect(rg_Type, &TRadioGroup::click, this, [this] { rg_TypeClick(); });
}

void TFrameTAV::SetLanguageId(int value) {
  // The base class gets every value. Only 0 (German) and 1 (English) change the texts here; any
  // other id leaves the current texts in place.
  TFrameTelvar::SetLanguageId(value);
  if (value != 0 && value != 1) return;
  const bool german = value == 0;
  // The items are replaced in place: the choice stays.
  rg_Type->setTitle(german ? QStringLiteral("TAV-Typ : ") : QStringLiteral("TAV-Type : "));
  // "TAV Normal" reads the same in both languages.
  rg_Type->SetItemText(kItemNormal, QStringLiteral("TAV Normal"));
  rg_Type->SetItemText(kItemAsv, german ? QStringLiteral("TAV ASV (Aufsetzvorrichtung)")
                                        : QStringLiteral("TAV ASV (pawl-control)"));
}

void TFrameTAV::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(config_.DefaultData)); }

// The hex string is built from a record assembled fresh from the widgets, rather than from a
// cached record.
QString TFrameTAV::BuildHexString() { return BytesToHexString(ReadRecord().Encode()); }

TRecordTAV TFrameTAV::ReadRecord() const {
  TRecordTAV record;
  record.Byte0 = byte0_;
  // Every index except the ASV item counts as normal, including an index with no item checked.
  record.Normal = rg_Type->ItemIndex() != kItemAsv;
  record.Byte5 = byte5_;
  return record;
}

// The panel's visibility is set here directly, since rg_TypeClick does nothing while Loading()
// holds.
void TFrameTAV::ShowRecord(const TRecordTAV& record) {
  rg_Type->SetItemIndex(record.Normal ? kItemNormal : kItemAsv);
  ShowSignalBase();
  // Bytes 0 and 5 are kept so that ReadRecord writes them back as they were loaded.
  byte0_ = record.Byte0;
  byte5_ = record.Byte5;
}

// Only the ASV item hides the signal panel. Normal, or no item at all, shows it.
void TFrameTAV::ShowSignalBase() { pnl_SignalBase->setHidden(rg_Type->ItemIndex() == kItemAsv); }

void TFrameTAV::rg_TypeClick() {
  // While a record is loading, ShowRecord sets the visibility, and the click neither changes it
  // nor reports.
  if (Loading()) return;
  ShowSignalBase();
  // Reports only after the visibility matches the new type.
  Report();
}

// ---------------------------------------------------------------------------------------------
TFrameTAV12::TFrameTAV12(QWidget* parent) : TFrameTAV(kTav12Config, parent) {}

// Both TAV12 constructors differ from the TAV14 ones only in the config they pass.
TFrameTAV12::TFrameTAV12(int languageId, QWidget* owner) : TFrameTAV(kTav12Config, languageId, owner) {}

TFrameTAV14::TFrameTAV14(QWidget* parent) : TFrameTAV(kTav14Config, parent) {}

TFrameTAV14::TFrameTAV14(int languageId, QWidget* owner) : TFrameTAV(kTav14Config, languageId, owner) {}
