#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "dialogs/FolderList.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "ProgramEntry.h"
#include "ScopedTimingScale.h"
#include "TempDir.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmSplash.h"
#include "dialogs/frmWerkNrInput.h"

namespace {
std::unique_ptr<TMainForm> MakeForm(const TempDir& dir) {
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error);
  EXPECT_TRUE(form) << error.toStdString();
  return form;
}

// Notes every splash window that is shown, and whether it was modal then.
class SplashWatcher : public QObject {
 public:
  SplashWatcher() { qApp->installEventFilter(this); }
  ~SplashWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* splash = qobject_cast<TfrmSplash*>(watched)) {
        ++shown;
        modal = splash->testAttribute(Qt::WA_ShowModal);
        version = splash->lbVersion->text();
      }
    return false;
  }
  int shown = 0;
  bool modal = false;
  QString version;
};

// Receives the URLs the program asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
  Q_INVOKABLE void open(const QUrl& url) { urls << url; }
  QList<QUrl> urls;
};
}  // namespace

TEST(Splash, ShowsVersionAndBuildTimeAndClosesItselfAfterItsTime) {
  ScopedTimingScale scale(0.05);
  TfrmSplash splash(nullptr);
  EXPECT_EQ(splash.windowTitle(), "TelvarCenter");
  EXPECT_EQ(splash.lbVersion->text(), "Version 2.0.11.0");
  EXPECT_EQ(splash.lbCompileTime->text(), "from 5 Mrz 2024 / 13:14:39");
  ASSERT_FALSE(splash.Image1->pixmap().isNull());
  EXPECT_EQ(splash.Image1->size(), splash.size());
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash.Timer1->interval(), 115);

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
  EXPECT_GE(clock.elapsed(), 110);
  EXPECT_FALSE(splash.Timer1->isActive());
}

TEST(Splash, MainWindowShowsItModallyWhileItIsCreated) {
  TempDir dir;
  SplashWatcher watcher;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  EXPECT_EQ(watcher.shown, 1);
  EXPECT_TRUE(watcher.modal);
  EXPECT_EQ(watcher.version, "Version 2.0.11.0");
  EXPECT_TRUE(form->findChildren<TfrmSplash*>().isEmpty()) << "the splash window is freed";
}

TEST(About, ShowsProductBuildAndControlVersion) {
  TempDir dir;
  QFile::copy(FAKE_VERSION_LIB, dir.path("AF_TRXEdit.ocx"));
  TfrmAbout about(dir.path() + '/', nullptr);
  EXPECT_EQ(about.windowTitle(), "Telvar - Center");
  EXPECT_EQ(about.Label1->text(), "Telvar - Center  2.0.11.0");
  EXPECT_EQ(about.Label2->text(), "vom  5 Mrz 2024 / 13:14:39");
  EXPECT_FALSE(about.Label3->text().isEmpty());
  EXPECT_EQ(about.Label4->text(), "OCX-Version: 3.1.4.1592");
  EXPECT_FALSE(about.Image1->pixmap().isNull());
}

TEST(About, ControlLibraryWithoutVersionShowsThePrefixAlone) {
  TempDir dir;
  TfrmAbout missing(dir.path() + '/', nullptr);
  EXPECT_EQ(missing.Label4->text(), "OCX-Version: ");
  QFile::copy(FAKE_NOEXPORT_LIB, dir.path("AF_TRXEdit.ocx"));
  TfrmAbout noExport(dir.path() + '/', nullptr);
  EXPECT_EQ(noExport.Label4->text(), "OCX-Version: ");
}

TEST(About, MenuItemShowsTheAboutBoxModally) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  CreateForms(*form);
  ASSERT_NE(form->frmAbout, nullptr);
  QAction* item = form->findChild<QAction*>("ber1");
  ASSERT_TRUE(item->isEnabled());
  QWidget* modal = nullptr;
  QTimer::singleShot(0, [&] {
    modal = QApplication::activeModalWidget();
    form->frmAbout->OKButton->click();
  });
  item->trigger();
  EXPECT_EQ(modal, form->frmAbout);
  EXPECT_FALSE(form->frmAbout->isVisible());
}

TEST(Help, MenuItemOpensTheHelpPageOfTheProgramFolder) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  UrlCatcher catcher;
  QAction* item = form->findChild<QAction*>("HilfeimBrowserffnen1");
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(dir.path() + "/help/telvarcenterWebMain.html"));
}

TEST(Help, ThePageIsStagedInTheProgramFolder) {
  QFile page(QStringLiteral(TELVAR_PROGRAM_DIR) + "help/telvarcenterWebMain.html");
  ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
  EXPECT_TRUE(page.readAll().contains("Telvar - Center"));
}

TEST(WerkNrInput, CreatedAtStartInTheLogFolderAndNeverShown) {
  TempDir dir;
  const QString logs = dir.path("logs");
  QDir().mkpath(logs + "/A1234");
  dir.write("progfiles/TelvarCenter.ini", ("[DEFAULT]\r\nLOGFILE_DEFAULTDIR=" + logs + "\r\n").toUtf8());
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  CreateForms(*form);
  TfrmWerkNrInput* dialog = form->frmWerkNrInput;
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Log-Verzeichnis Auswahl");
  for (const char* name : {"pnlWerkNr", "dlb", "BitBtn1", "BitBtn2"})
    EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(dialog->dlb->Directory(), logs);
}

TEST(WerkNrInput, OkTakesTheChosenFolderCancelEmptiesAll) {
  TempDir dir;
  QDir().mkpath(dir.path("logs/A1234"));
  TfrmWerkNrInput dialog(dir.path("logs"), nullptr);
  // Activating a sub-folder makes it the current one.
  const auto found = dialog.dlb->findItems("A1234", Qt::MatchEndsWith);
  ASSERT_EQ(found.size(), 1);
  emit dialog.dlb->itemActivated(found[0]);
  EXPECT_EQ(dialog.dlb->Directory(), dir.path("logs/A1234"));

  dialog.BitBtn1->click();
  EXPECT_EQ(dialog.Directory, dir.path("logs/A1234"));
  EXPECT_EQ(dialog.AuftragsNr, "A1234");
  EXPECT_EQ(dialog.LogFileName, dir.path("logs/A1234/A1234.csv"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  dialog.BitBtn2->click();
  EXPECT_EQ(dialog.Directory, "");
  EXPECT_EQ(dialog.AuftragsNr, "");
  EXPECT_EQ(dialog.LogFileName, "");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(WerkNrInput, MissingLogFolderLeavesTheListEmpty) {
  TfrmWerkNrInput dialog("/nonexistent/Komplettauftraege", nullptr);
  EXPECT_EQ(dialog.dlb->Directory(), "");
  EXPECT_EQ(dialog.dlb->count(), 0);
}

#include "DialogsTest.moc"
