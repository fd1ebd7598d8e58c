/*
 * Keeps a page's sheet and type codes, builds the controls on demand and turns single-choice
 * clicks into apply requests.
 */
#include "pages/OwnPage.h"

#include <QWidget>

#include "widgets/CheckLists.h"

TOwnPage::TOwnPage(QWidget* sheet, std::initializer_list<TType> types) : QObject(sheet), sheet_(sheet), types_(types) {}

bool TOwnPage::Shows(const QString& typeCode) const {
  for (const TType& type : types_)
    if (typeCode == QLatin1String(type.Code)) return true;
  return false;
}

QString TOwnPage::Caption(const QString& typeCode) const {
  for (const TType& type : types_)
    if (typeCode == QLatin1String(type.Code) && type.Caption) return QString::fromLatin1(type.Caption);
  return {};
}

void TOwnPage::Ensure() {
  // Built checks Panel, so Build must set the panel, or every Ensure builds again.
  if (!Built()) Build();
}

void TOwnPage::ReadLabel(TLabelSource&, const QString&) const {}

void TOwnPage::SingleChoiceClicked(TCheckListBox* list) {
  if (loading_) return;
  // The list has toggled the clicked item and made it the current one.
  KeepCurrentChecked(list);
  emit ApplyRequested();
}
