#pragma once
// The about box: picture, product name and version, legal notice, build time and the version of
// the editor control library.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  // programFolder ends in '/'; the editor control library is looked for there.
  TfrmAbout(const QString& programFolder, QWidget* owner);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* OKButton = nullptr;
};
