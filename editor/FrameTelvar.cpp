// The base of every editor frame.
#include "FrameTelvar.h"

#include <QCheckBox>
#include <QPalette>
#include <QScopeGuard>
#include <optional>
#include <utility>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/WheelGuard.h"

namespace {
// One depth step for as long as it lives.
class TDepth {
 public:
  explicit TDepth(int& depth) : depth_(depth) { ++depth_; }
  ~TDepth() { --depth_; }

 private:
  int& depth_;
};
}  // namespace

void TModuleDataTail::Load(const std::uint8_t* data, int count, int recordLength, bool ownLoad) {
  if (data && count > recordLength && recordLength >= 0)
    hex_ = BytesToHexString(data + recordLength, count - recordLength);
  else if (!ownLoad)
    hex_.clear();
}

// ---------------------------------------------------------------------------------------------
TFrameTelvar::TFrameTelvar(QWidget* parent) : QFrame(parent) {
  // Its own colour, the button face, until it is told to take its parent's.
  setAutoFillBackground(true);
  QPalette own = palette();
  own.setColor(QPalette::Window, own.color(QPalette::Button));
  setPalette(own);
  // Turning the wheel to move through the page changes no value the user has only passed over.
  TWheelGuard::Protect(this);
}

TFrameTelvar::TFrameTelvar(int languageId, QWidget* owner) : TFrameTelvar(owner) {
  FLoading = false;
  FHexString.clear();
  FProgId.clear();
  FLanguageId = languageId;
}

void TFrameTelvar::SetParentColor(bool parentColor) {
  if (parentColor) {
    setPalette(QPalette());  // nothing set of its own: every colour comes from the parent
  } else {
    QPalette own = parentWidget() ? parentWidget()->palette() : palette();
    own.setColor(QPalette::Window, own.color(QPalette::Button));
    setPalette(own);
  }
}

void TFrameTelvar::SetHexString(const QString& value) {
  // Only the first store of a host load compares with the host's bytes.
  const bool normalisedHostData = std::exchange(hostLoad_, false) && value != hostInput_;
  if (value == FHexString && !FForceNotify && !normalisedHostData) return;
  FHexString = value;
  FForceNotify = false;
  if (OnDataChange) {
    const TNotifyDataChange handler = OnDataChange;  // the handler may unbind itself
    handler(FHexString);
  }
}

void TFrameTelvar::SetLanguageId(int value) { FLanguageId = value; }

QByteArray TFrameTelvar::HexStringToBytes(const QString& hexString) {
  QString badPair;
  std::optional<QByteArray> bytes = HexStringToByteString(hexString, &badPair);
  if (!bytes)
    throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QStringLiteral("$") + badPair));
  return *std::move(bytes);
}

void TFrameTelvar::InitializeData(const QString& hexString) {
  const QByteArray bytes = HexStringToBytes(hexString);  // throws before the frame is touched
  InitializeDataBin(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

void TFrameTelvar::LoadHostData(const std::uint8_t* data, int count) {
  hostInput_ = BytesToHexString(data, count);
  hostLoad_ = true;
  // A decoder that refuses the data or fails stores nothing: the next store is an ordinary one.
  const auto done = qScopeGuard([this] {
    hostLoad_ = false;
    hostInput_.clear();
  });
  InitializeDataBin(data, count);
}

void TFrameTelvar::LoadOwnData(const QString& hexString) {
  const TDepth depth(ownLoadDepth_);
  InitializeData(hexString);
}

void TFrameTelvar::LoadDefaultData(const QString& hexString) {
  FForceNotify = true;
  LoadOwnData(hexString);
}

const QWidget* TFrameTelvar::FindInput(const QString& name, const QWidget* owner) {
  const QWidget* found = owner ? owner->findChild<QWidget*>(name) : nullptr;
  if (!found) throw EFrameError(QStringLiteral("Komponente '%1' nicht gefunden").arg(name));
  return found;
}

namespace {
QString InputName(const char* prefix, std::uint8_t field, std::uint8_t byteKind, int pin) {
  return QStringLiteral("%1%2%3_%4").arg(QLatin1String(prefix)).arg(pin).arg(field).arg(byteKind);
}
}  // namespace

int TFrameTelvar::InputCheckedIndex(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin) {
  const QString name = InputName("Input_", field, byteKind, pin);
  const auto* list = qobject_cast<const TCheckListBox*>(FindInput(name, owner));
  if (!list) throw EFrameError(QStringLiteral("Komponente '%1' ist keine Checkliste").arg(name));
  return FirstCheckedIndex(list);
}

int TFrameTelvar::InputCheckMask(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin) {
  const QString name = InputName("Input_", field, byteKind, pin);
  const auto* list = qobject_cast<const TCheckListBox*>(FindInput(name, owner));
  if (!list) throw EFrameError(QStringLiteral("Komponente '%1' ist keine Checkliste").arg(name));
  return ChecksToMask(list);
}

bool TFrameTelvar::InputCheckBoxChecked(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin) {
  const QString name = InputName("Input_Chb_", field, byteKind, pin);
  const auto* box = qobject_cast<const QCheckBox*>(FindInput(name, owner));
  if (!box) throw EFrameError(QStringLiteral("Komponente '%1' ist kein Kontrollkästchen").arg(name));
  return box->isChecked();
}
