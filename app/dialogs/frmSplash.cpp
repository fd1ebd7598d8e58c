#include "dialogs/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "dialogs/JpegImage.h"
#include "Timing.h"
#include "Tools.h"

TfrmSplash::TfrmSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setWindowTitle("TelvarCenter");
  setModal(true);

  // The picture fills the window; the two texts lie on it, bottom left.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  const QImage picture = SplashPicture();
  const QSize size = picture.isNull() ? QSize(480, 300) : picture.size();
  if (!picture.isNull()) Image1->setPixmap(QPixmap::fromImage(picture));
  Image1->setGeometry(0, 0, size.width(), size.height());
  setFixedSize(size);

  lbVersion = new QLabel(this);
  lbVersion->setObjectName("lbVersion");
  lbCompileTime = new QLabel(this);
  lbCompileTime->setObjectName("lbCompileTime");
  for (QLabel* label : {lbVersion, lbCompileTime}) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
  }
  lbVersion->setGeometry(30, size.height() - 66, size.width() - 60, 22);
  lbCompileTime->setGeometry(30, size.height() - 40, size.width() - 60, 22);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The window stays its whole time: a coarse timer could end it a little early.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);

  lbVersion->setText("Version " + GetVersionString(9));
  const QDateTime built = BuildDateTime();
  lbCompileTime->setText(QStringLiteral("from %1 / %2").arg(BuildDateText(built.date()), BuildTimeText(built.time())));

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  Timer1->setInterval(Timing::Ms(kShowTime));
  Timer1->start();
}

void TfrmSplash::ShowModalAtStart(QWidget* owner, const std::function<void()>& work) {
  TfrmSplash splash(owner);
  splash.work_ = work;
  splash.exec();
  splash.hide();
  // A window that was never painted (no screen to paint on) leaves the work until now.
  splash.RunWork();
  if (splash.failure_) std::rethrow_exception(splash.failure_);
}

bool TfrmSplash::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The work waits until the window and its texts are painted: a call queued now runs after the
  // whole paint.
  if (event->type() == QEvent::Paint && work_) QTimer::singleShot(0, this, &TfrmSplash::RunWork);
  return handled;
}

void TfrmSplash::RunWork() {
  if (!work_) return;
  const std::function<void()> work = std::exchange(work_, nullptr);
  try {
    work();
  } catch (...) {
    failure_ = std::current_exception();
    done(QDialog::Rejected);
  }
}

void TfrmSplash::Timer1Timer() {
  Timer1->stop();
  done(QDialog::Accepted);
}
