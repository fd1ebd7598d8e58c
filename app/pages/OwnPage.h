#pragma once
// A page of the main window's own (beside the editor control's page): a sheet of the editor page
// control that shows the records of a few type codes. The page's controls are built the first time
// the page is needed (Ensure), not with the window; until then the sheet stays empty.
//
// Each page fills its controls from a node's data, turns them into a node's data again (Apply) and
// gives a label what it takes from the page. ApplyRequested asks the window to apply the page to
// the node it shows, at once.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <initializer_list>
#include <vector>

class QWidget;
class TCheckListBox;
struct TLabelSource;

class TOwnPage : public QObject {
  Q_OBJECT

 public:
  // A type code the page shows, and the caption the sheet takes for it; with no caption the sheet
  // keeps the one it has.
  struct TType {
    const char* Code;
    const char* Caption = nullptr;
  };

  TOwnPage(QWidget* sheet, std::initializer_list<TType> types);

  QWidget* Sheet() const { return sheet_; }
  bool Shows(const QString& typeCode) const;
  // The sheet's caption for a type the page shows; empty when the sheet keeps its own.
  QString Caption(const QString& typeCode) const;

  // Builds the page's controls, with their connections, when they are not built yet.
  void Ensure();
  bool Built() const { return Panel() != nullptr; }
  // The panel that fills the sheet and takes the type's colour; null until the page is built.
  virtual QWidget* Panel() const = 0;

  // The controls from a node's data (missing bytes read as 0). A page may repair data as it shows
  // it: true when it changed data.
  virtual bool Fill(QByteArray& data, const QString& typeCode) = 0;
  // The node's data from the controls; present is what the node holds now.
  virtual QByteArray Apply(const QString& typeCode, const QByteArray& present) const = 0;
  // What the label of a module takes from the page while the page is shown; only for a type code
  // the page shows.
  virtual void ReadLabel(TLabelSource& source, const QString& typeCode) const;

 signals:
  // The page's content is to be written into the node now.
  void ApplyRequested();

 protected:
  virtual void Build() = 0;
  // A click on an item of one of the page's single-choice lists: exactly the clicked item ends
  // checked, also when it was checked before, and the page is applied. Nothing while it is filled.
  void SingleChoiceClicked(TCheckListBox* list);

  // Set while the page is filled: its handlers then do nothing.
  bool loading_ = false;

 private:
  QWidget* sheet_;
  std::vector<TType> types_;
};
