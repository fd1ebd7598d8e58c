/*
 * Builds the module-update progress window from four parts: a bold notice on sky blue, the
 * enlarged program-template chip, a 16-pixel yellow circle and a raised panel with the step
 * number. ShowUpdateWindow resets the step to 0, centres the window on the main window, shows it
 * and starts the timer; each tick of that timer toggles the circle. ShowUpdateStep rewrites the
 * panel in between. HideUpdateWindow stops the timer before hiding, so no tick toggles the circle
 * of a hidden window.
 */
#include "dialogs/frmModuleInit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "catalogue/ImageList.h"
#include "ProgramNames.h"
#include "Timing.h"

namespace {
// The circle: a yellow disc with a dark rim.
class TCircle : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 0));
    p.setBrush(QColor(255, 255, 0));
    // Insetting by 1.5 pixels on every side keeps the antialiased rim inside the widget, so the
    // rim is not clipped at its edges.
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }
};

// The program-template chip of the trees, three times its size.
QPixmap ChipPicture() {
  TImageList chips;
  // Image 2 of the chip images is added with kChipFuchsia as its mask colour. The masked picture
  // is then image 0 of this fresh list.
  chips.AddMasked(TImageList::ChipImages().Image(2), QColor::fromRgb(kChipFuchsia));
  // FastTransformation scales with nearest pixels, so the 16-pixel chip keeps sharp pixel edges at
  // 48 x 48.
  return QPixmap::fromImage(chips.Image(0).scaled(48, 48, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Fill(QWidget* widget, const QColor& colour) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, colour);
  widget->setPalette(pal);
  // Without auto-fill, a child widget does not paint its palette's Window colour.
  widget->setAutoFillBackground(true);
}
}  // namespace

TfrmModuleInit::TfrmModuleInit(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmModuleInit");
  setWindowTitle(kApplicationTitle);
  // Because the window is not modal, it blocks no input to the program's other windows while it is
  // shown.
  setModal(false);
  Fill(this, QColor(192, 192, 192));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);

  Label1 = new QLabel(tr("Modul-Update wird durchgeführt, bitte warten !"), this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setMargin(8);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Fill(Label1, QColor(166, 202, 240));  // sky blue
  column->addWidget(Label1);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(ChipPicture());
  row->addWidget(Image1);
  Shape1 = new TCircle(this);
  Shape1->setObjectName("Shape1");
  Shape1->setFixedSize(16, 16);
  // The blinking circle keeps its place, so the panel beside it stays where it is.
  QSizePolicy keep = Shape1->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Shape1->setSizePolicy(keep);
  row->addWidget(Shape1);
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setMinimumHeight(28);
  row->addWidget(Panel1, 1);
  column->addLayout(row);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, &TfrmModuleInit::Timer1Timer);

  // The panel already holds its text here, so the size hint below counts the panel's height.
  ShowUpdateStep(0);
  // The width is fixed at 380 pixels, and the height is whatever the layout needs.
  setFixedSize(QSize(380, sizeHint().height()));
}

void TfrmModuleInit::ShowUpdateWindow() {
  ShowUpdateStep(0);
  Shape1->show();
  // Centred on the main window, wherever that is now.
  if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
    move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  Timer1->setInterval(Timing::Ms(kBlinkInterval));
  Timer1->start();
}

void TfrmModuleInit::ShowUpdateStep(int step) { Panel1->setText("Update - Step : " + QString::number(step)); }

void TfrmModuleInit::HideUpdateWindow() {
  Timer1->stop();
  hide();
}

// Each tick flips the circle between hidden and shown. With 1000 ms it is visible for one interval
// and gone for the next.
void TfrmModuleInit::Timer1Timer() { Shape1->setVisible(Shape1->isHidden()); }
