// The common base of the KOB editor frames.
#include "kob/FrameKOB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

// ---------------------------------------------------------------------------------------------
TFrameKOB::TFrameKOB(QWidget* parent) : TFrameTelvar(parent) { Build(); }

// Build must run before SetLanguageId, because the language is handed on to Identity, which Build
// creates. Called from a constructor, the virtual call reaches TFrameKOB::SetLanguageId, not a
// derived override.
TFrameKOB::TFrameKOB(int languageId, QWidget* owner) : TFrameTelvar(languageId, owner) {
  Build();
  SetLanguageId(languageId);
}

void TFrameKOB::Build() {
  Identity = TKobIdentity(this, {QStringLiteral("Standard"), QStringLiteral("20E"), QStringLiteral("20E2"), QStringLiteral("20E3")},
                          TKobIdentity::ModeAfterDoor);
  const TKobIdentity& id = Identity;
  FrameLayout = new QHBoxLayout(this);
  FrameLayout->addWidget(id.kob_gb1, 0, Qt::AlignTop);
  HeaderLayout = new QGridLayout(id.kob_gb1);
  for (QWidget* w : {static_cast<QWidget*>(id.kob_lblDouble_Left), static_cast<QWidget*>(id.cbIsDouble)}) w->hide();
  // These right-letter controls are also disabled. They only carry the decoded right letter back
  // into the encoded header.
  for (QWidget* w : {static_cast<QWidget*>(id.kob_lblDouble_Qpx), static_cast<QWidget*>(id.kob_lblDouble_Right),
                     static_cast<QWidget*>(id.clbQpxRight)}) {
    w->hide();
    w->setEnabled(false);
  }

  // Each row++ moves on after the control column is placed. The double unit's left label sits in
  // column 2 of clbQpx's row.
  int row = 0;
  // The floor and its text share a row.
  auto* floor = new QHBoxLayout();
  floor->addWidget(id.udEtageNr, 1);
  floor->addWidget(id.lbEtageText);
  floor->addWidget(id.edEtageText, 1);
  HeaderLayout->addWidget(id.kob_lblFloor, row, 0);
  HeaderLayout->addLayout(floor, row++, 1);
  HeaderLayout->addWidget(id.kob_lblDoor, row, 0);
  HeaderLayout->addWidget(id.clbDoor, row++, 1);
  HeaderLayout->addWidget(id.Label6, row, 0);
  HeaderLayout->addWidget(id.cbb20eMode, row++, 1);
  HeaderLayout->addWidget(id.Label48, row, 0);
  HeaderLayout->addWidget(id.clbBus, row++, 1);
  HeaderLayout->addWidget(id.Label39, row, 0);
  HeaderLayout->addWidget(id.kob_lblDouble_Left, row, 2);
  HeaderLayout->addWidget(id.clbQpx, row++, 1);
  HeaderLayout->addWidget(id.cbIsDouble, row++, 1);
  HeaderLayout->addWidget(id.kob_lblDouble_Qpx, row, 0);
  HeaderLayout->addWidget(id.kob_lblDouble_Right, row, 2);
  HeaderLayout->addWidget(id.clbQpxRight, row++, 1);

  // The sender is captured so that OnClickCheckKOB can keep a single item checked in the list that
  // was clicked.
  for (TCheckListBox* list : {id.clbDoor, id.clbBus, id.clbQpx, id.clbQpxRight})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckKOB(list); });
  connect(id.udEtageNr, &TUpDown::click, this, [this] { udEtageNrClick(); });
  connect(id.cbIsDouble, &QCheckBox::clicked, this, [this] { cbIsDoubleClick(); });
  connect(id.cbb20eMode, &QComboBox::activated, this, [this] { cbb20eModeChange(); });
  // Typed text in the combo's edit reports too, not only a picked item.
  connect(id.cbb20eMode->lineEdit(), &QLineEdit::textEdited, this, [this] { cbb20eModeChange(); });
}

// SetHexString is virtual, so the handlers' SetHexString(QString()) reaches a concrete frame's
// override. That override passes its own bytes and tail here, behind the header.
void TFrameKOB::SetHexString(const QString& value) { TFrameTelvar::SetHexString(TFrameKOB::BuildHexString() + value); }

void TFrameKOB::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  Identity.SetLanguageId(value);
}

// No loading flag is set here, so the caller must keep handlers from reporting while the controls
// change.
void TFrameKOB::InitializeDataBin(const std::uint8_t* data, int count) { Identity.Show(TKobHeader::Decode(data, count)); }

void TFrameKOB::InitializeDefaultData() { LoadOwnData(QStringLiteral("0000000000")); }

// Read collects the control values and Encode gives the 4 header bytes, which become 8 hex digits.
QString TFrameKOB::BuildHexString() const { return BytesToHexString(Identity.Read().Encode()); }

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB::OnClickCheckKOB(TCheckListBox* sender) {
  // Handlers stay silent while a record is being shown, so loading never reports back.
  if (Loading()) return;
  if (sender) CheckOnlySelected(sender);  // a click on the checked item keeps it checked
  SetHexString(QString());
}

void TFrameKOB::udEtageNrClick() {
  if (Loading()) return;
  SetHexString(QString());
}

void TFrameKOB::cbIsDoubleClick() {
  if (Loading()) return;
  // The double-unit change goes into Identity before the report, so the new header is encoded.
  Identity.ApplyDoubleUnit();
  SetHexString(QString());
}

void TFrameKOB::cbb20eModeChange() {
  if (Loading()) return;
  SetHexString(QString());
}
