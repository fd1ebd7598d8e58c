/*
 * Builds and drives the TAV page. Build creates the panel pnl_TAV with the type radio group and
 * two single-choice lists. Fill puts a node's record into the controls through TTavPanel's
 * decoders, while Apply and ReadLabel read the controls back through Values. While loading_ is set
 * during Fill, rgTavTypClick returns at once. A user's type click changes which controls are
 * visible and requests an apply at once. The signal base list has six items for TAV10 and five for
 * TAV13; each Fill adjusts it.
 */
#include "pages/TavPage.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>

#include "labels/LabelLines.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/RadioGroup.h"

namespace {
// Gives the object its name and hands the same pointer back, so a widget is created, named and
// stored in one expression.
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}
}  // namespace

TTavPage::TTavPage(QWidget* sheet) : TOwnPage(sheet, {{"TAV10"}, {"TAV13"}}) {}

// Null until Build has run, because pnl_TAV is assigned as Build's last step.
QWidget* TTavPage::Panel() const { return pnl_TAV; }

void TTavPage::Build() {
  // The type, the host letter and the signal base.
  QWidget* const sheet = Sheet();
  auto* page = new QVBoxLayout(sheet);
  page->setContentsMargins(0, 0, 0, 0);
  auto* panel = Named(new QFrame(sheet), "pnl_TAV");
  page->addWidget(panel);
  auto* row = new QHBoxLayout(panel);
  rgTavTyp = Named(new TRadioGroup(tr(" TAV-Typ : "), panel), "rgTavTyp");
  rgTavTyp->AddItem(tr("TAV Normal (E/A-Erweiterung)"));
  rgTavTyp->AddItem(tr("TAV ASV (Aufsetzvorrichtung)"));
  row->addWidget(rgTavTyp, 0, Qt::AlignTop);

  pnl_tavnormal = Named(new QWidget(panel), "pnl_tavnormal");
  auto* grid = new QGridLayout(pnl_tavnormal);
  grid->addWidget(Named(new QLabel(tr("Host-QPX :"), pnl_tavnormal), "Label17"), 0, 0);
  Label18 = Named(new QLabel(tr("Signal Base Address:"), pnl_tavnormal), "Label18");
  grid->addWidget(Label18, 0, 1);
  clbHostQPX = Named(new TCheckListBox(pnl_tavnormal), "clbHostQPX");
  for (int letter = 0; letter < TTavPanel::kLetters; ++letter) clbHostQPX->AddItem(TTavPanel::LetterItem(letter));
  grid->addWidget(clbHostQPX, 1, 0);
  clbSignalBase = Named(new TCheckListBox(pnl_tavnormal), "clbSignalBase");
  // The list starts with all six TAV10 bases; Fill drops the sixth for a TAV13 node and adds it
  // back for the next TAV10.
  for (int item = 0; item < TTavPanel::kTav10Bases; ++item) clbSignalBase->AddItem(TTavPanel::SignalBaseText(item));
  grid->addWidget(clbSignalBase, 1, 1);
  row->addWidget(pnl_tavnormal, 0, Qt::AlignTop);
  row->addStretch(1);

  // Both lists are single choice; the index clickCheck passes is not used.
  for (TCheckListBox* list : {clbHostQPX, clbSignalBase})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { SingleChoiceClicked(list); });
  connect(rgTavTyp, &TRadioGroup::click, this, &TTavPage::rgTavTypClick);
  // The page counts as built once its panel is there.
  pnl_TAV = panel;
}

// Always returns false: the record is only read, never repaired. Example: a TAV13 shown after a
// TAV10 finds six items, so item 5 (" 68 - 79") is taken out and deleted; the next TAV10 finds
// five items and appends it again.
bool TTavPage::Fill(QByteArray& data, const QString& typeCode) {
  const bool tav10 = typeCode == QLatin1String("TAV10");
  // Restores loading_ to its previous value when Fill returns.
  const QScopedValueRollback<bool> loading(loading_, true);
  const TTavPanel values = tav10 ? TTavPanel::DecodeTav10(data) : TTavPanel::DecodeTav13(data);
  // The sixth signal base exists for TAV10 only.
  if (tav10 && clbSignalBase->Count() == TTavPanel::kTav13Bases)
    clbSignalBase->AddItem(TTavPanel::SignalBaseText(TTavPanel::kTav10Bases - 1));
  if (!tav10 && clbSignalBase->Count() == TTavPanel::kTav10Bases) delete clbSignalBase->takeItem(TTavPanel::kTav10Bases - 1);

  // For TAV13 the type choice is hidden and left as it was. Because normal is then true, the
  // signal base list stays visible.
  rgTavTyp->setVisible(tav10);
  if (tav10) rgTavTyp->SetItemIndex(values.Type);
  const bool normal = !tav10 || values.Type == TTavPanel::kTypeNormal;
  clbSignalBase->setVisible(normal);
  Label18->setVisible(normal);

  // HostLetter and SignalBase are -1 when the record's byte matched no item.
  CheckOnly(clbHostQPX, values.HostLetter);
  CheckOnly(clbSignalBase, values.SignalBase);
  return false;
}

TTavPanel TTavPage::Values() const {
  TTavPanel values;
  values.Type = rgTavTyp->ItemIndex();
  values.HostLetter = CheckedIndex(clbHostQPX);
  values.SignalBase = CheckedIndex(clbSignalBase);
  return values;
}

QByteArray TTavPage::Apply(const QString& typeCode, const QByteArray&) const {
  TTavPanel values = Values();
  // Any type other than ASV is written as normal, including -1 when no radio item is set. The
  // present record is ignored: the record is built wholly from the controls.
  values.Type = values.Type == TTavPanel::kTypeAsv ? TTavPanel::kTypeAsv : TTavPanel::kTypeNormal;
  return typeCode == QLatin1String("TAV10") ? values.EncodeTav10() : values.EncodeTav13();
}

void TTavPage::ReadLabel(TLabelSource& source, const QString& typeCode) const {
  const TTavPanel values = Values();
  source.TavShown = true;
  // The TAV13 page hides the type choice, which still holds the choice of the last TAV10 shown.
  source.TavType = typeCode == QLatin1String("TAV10") ? values.Type : int(TTavPanel::kTypeNormal);
  source.TavHostLetter = values.HostLetter;
  source.TavSignalBase = values.SignalBase;
}

// Only a user's click acts. Choosing ASV hides the signal base list but keeps its check;
// EncodeTav10 still writes base 0 for ASV.
void TTavPage::rgTavTypClick() {
  if (loading_) return;
  const bool normal = rgTavTyp->ItemIndex() == TTavPanel::kTypeNormal;
  clbSignalBase->setVisible(normal);
  Label18->setVisible(normal);
  emit ApplyRequested();
}
