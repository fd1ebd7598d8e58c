/*
 * Builds the tsNEF sheet the first time it is needed: a frame holding one single-choice check list
 * of the eight letters. Fill checks the letter decoded from byte 0 while loading_ is set, so the
 * list's handler requests no apply. Apply encodes the checked letter as NEF00, or as MOZ00 for any
 * other type code. ReadLabel gives the label the checked letter.
 */
#include "pages/NefPage.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>

#include "labels/LabelLines.h"
#include "pages/NefPanel.h"
#include "pages/TavPanel.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"

// Both type codes carry a caption, so Caption makes the sheet name the type it shows.
TNefPage::TNefPage(QWidget* sheet) : TOwnPage(sheet, {{"NEF00", "Editor (NEF)"}, {"MOZ00", "Editor (MOZ)"}}) {}

QWidget* TNefPage::Panel() const { return pnl_NEF; }

void TNefPage::Build() {
  // The lift-control letter.
  QWidget* const sheet = Sheet();
  auto* page = new QVBoxLayout(sheet);
  page->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QFrame(sheet);
  panel->setObjectName(QStringLiteral("pnl_NEF"));
  page->addWidget(panel);
  auto* column = new QVBoxLayout(panel);
  auto* label = new QLabel(tr("QPX :"), panel);
  label->setObjectName(QStringLiteral("Label19"));
  column->addWidget(label);
  clbNEF_QPX = new TCheckListBox(panel);
  clbNEF_QPX->setObjectName(QStringLiteral("clbNEF_QPX"));
  for (int letter = 0; letter < TNefPanel::kLetters; ++letter) clbNEF_QPX->AddItem(TTavPanel::LetterItem(letter));
  column->addWidget(clbNEF_QPX);
  column->addStretch(1);

  // Routing through SingleChoiceClicked leaves only the clicked letter checked and applies the
  // page, except while loading_ is set.
  connect(clbNEF_QPX, &TCheckListBox::clickCheck, this, [this](int) { SingleChoiceClicked(clbNEF_QPX); });
  // The page counts as built once its panel is there.
  pnl_NEF = panel;
}

bool TNefPage::Fill(QByteArray& data, const QString&) {
  // The rollback puts loading_ back to its earlier value however Fill leaves.
  const QScopedValueRollback<bool> loading(loading_, true);
  // Decode gives -1 when byte 0 is 8 or more.
  CheckOnly(clbNEF_QPX, TNefPanel::Decode(data).Letter);
  // The page never repairs data, even when byte 0 is out of range, so it always reports no change.
  return false;
}

QByteArray TNefPage::Apply(const QString& typeCode, const QByteArray& present) const {
  const TNefPanel values{CheckedIndex(clbNEF_QPX)};
  // Every type code other than NEF00 is encoded as MOZ00.
  return typeCode == QLatin1String("NEF00") ? values.EncodeNef00(present) : values.EncodeMoz00(present);
}

void TNefPage::ReadLabel(TLabelSource& source, const QString&) const {
  source.NefShown = true;
  source.NefLetter = CheckedIndex(clbNEF_QPX);
}
