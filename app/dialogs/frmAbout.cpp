/*
 * Builds the about box once, in its constructor: the splash picture scaled to 320 pixels wide,
 * four centred labels and an OK button, all in one column. Label1 gets a bold font 1.3 times the
 * default size and shows two version strings. The other labels show the build date and time,
 * another version string and the control library's file version. The dialog is then fixed at its
 * size hint and cannot be resized.
 */
#include "dialogs/frmAbout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "dialogs/JpegImage.h"
#include "ProgramNames.h"
#include "Tools.h"

TfrmAbout::TfrmAbout(const QString& programFolder, QWidget* owner) : QDialog(owner) {
  setObjectName("frmAbout");
  setWindowTitle(kApplicationTitle);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(8);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  const QImage picture = SplashPicture();
  // A missing or undecodable picture leaves the label empty instead of failing the dialog.
  if (!picture.isNull())
    Image1->setPixmap(QPixmap::fromImage(picture.scaledToWidth(320, Qt::SmoothTransformation)));
  Image1->setAlignment(Qt::AlignCenter);
  column->addWidget(Image1);

  auto addLabel = [&](QLabel*& label, const char* name) {
    label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
  };
  // The labels are added in the order 1, 3, 2, 4, and that is their order in the column from top
  // to bottom.
  addLabel(Label1, "Label1");
  addLabel(Label3, "Label3");
  addLabel(Label2, "Label2");
  addLabel(Label4, "Label4");
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  Label1->setFont(bold);

  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(OKButton, 0, Qt::AlignHCenter);

  // The texts are set once; every showing shows the same.
  Label1->setText(GetVersionString(8) + "  " + GetVersionString(9));
  // The library's name is appended to programFolder directly, which is why the folder must end in
  // '/'.
  Label4->setText("OCX-Version: " + GetFileVersion(programFolder + kControlLibrary, "%d.%d.%d.%d"));
  const QDateTime built = BuildDateTime();
  Label2->setText(tr("vom  ") + BuildDateText(built.date()) + " / " + BuildTimeText(built.time()));
  Label3->setText(GetVersionString(5));

  setFixedSize(sizeHint());
}
