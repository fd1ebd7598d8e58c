#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include "dialogs/FolderList.h"
#include "MainForm.h"
#include "FakeKernel.h"
#include "MainFormSupport.h"
#include "DialogInput.h"
#include "MainFormDriver.h"
#include "MainFormTest.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
#include "ScopedTimingScale.h"
#include "TempDir.h"
#include "Tools.h"
#include "UserInput.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmConfigList.h"
#include "dialogs/frmEinstellungen.h"
#include "dialogs/frmLabelDruck.h"
#include "dialogs/frmModuleInit.h"
#include "dialogs/frmSplash.h"
#include "dialogs/frmWerkNrInput.h"

namespace {
// The title the desktop shows for a window: the platform appends the application's display name
// (after " — ") to every title that does not end with it, once a display name is set.
QString ShownTitle(const QWidget* window) {
  const QString display = QGuiApplication::applicationDisplayName();
  const bool set = display != QCoreApplication::applicationName();
  QString title = window->windowTitle();
  if (set && !title.endsWith(display)) title += QString::fromUtf8(" \u2014 ") + display;
  return title;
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
// The build's own date and time as the splash window and the about box show them.
QString BuiltText() {
  const QDateTime built = BuildDateTime();
  return BuildDateText(built.date()) + " / " + BuildTimeText(built.time());
}
}  // namespace

TEST(BuildStamp, IsTheBuildsOwnMoment) {
  const QDateTime built = BuildDateTime();
  ASSERT_TRUE(built.isValid());
  EXPECT_LE(built, QDateTime::currentDateTime().addDays(1));  // the compiler's clock, in any zone
  EXPECT_GE(built.date(), QDate(2025, 1, 1));                 // not a date written into the source
  EXPECT_EQ(BuildTimeText(QTime(9, 5, 7)), "09:05:07");
}

struct BuildDateCase {
  QDate date;
  const char* text;
};
void PrintTo(const BuildDateCase& c, std::ostream* os) { *os << c.text; }
class BuildDate : public ::testing::TestWithParam<BuildDateCase> {};

TEST_P(BuildDate, DayWithoutZeroGermanMonthYear) {
  EXPECT_EQ(BuildDateText(GetParam().date), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Months, BuildDate,
                         ::testing::Values(BuildDateCase{QDate(2024, 3, 5), "5 Mrz 2024"},
                                           BuildDateCase{QDate(2025, 1, 31), "31 Jan 2025"},
                                           BuildDateCase{QDate(2025, 5, 1), "1 Mai 2025"},
                                           BuildDateCase{QDate(2026, 10, 9), "9 Okt 2026"},
                                           BuildDateCase{QDate(2026, 12, 14), "14 Dez 2026"}),
                         [](const auto& info) { return QString::fromLatin1(info.param.text).replace(' ', '_').toStdString(); });

TEST(Splash, ShowsVersionAndBuildTimeAndClosesItselfAfterItsTime) {
  ScopedTimingScale scale(0.05);
  TfrmSplash splash(nullptr);
  EXPECT_EQ(splash.windowTitle(), "TelvarCenter");
  EXPECT_EQ(splash.lbVersion->text(), "Version 2.0.11.0");
  EXPECT_EQ(splash.lbCompileTime->text(), "from " + BuiltText());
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
  EXPECT_TRUE(TMainFormDriver(*form).ControlsOf<TfrmSplash>().isEmpty()) << "the splash window is freed";
}

// What the program had done at the moments the splash window was first painted and closed.
class StartOrderWatcher : public QObject {
 public:
  explicit StartOrderWatcher(const TMessageRecorder& recorder) : recorder_(recorder) {
    qApp->installEventFilter(this);
  }
  ~StartOrderWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    QWidget* const window = static_cast<QWidget*>(watched)->window();
    if (event->type() == QEvent::Paint && firstPainted.isEmpty()) {
      firstPainted = window->metaObject()->className();
      mainWindowAtFirstPaint = MainWindow() != nullptr;
    }
    if (event->type() == QEvent::Hide && qobject_cast<TfrmSplash*>(watched)) {
      TMainForm* form = MainWindow();
      builtWhenClosed = form && TMainFormDriver(*form).EditorControl() && form->Catalogue();
      messagesWhenClosed = recorder_.messages;
    }
    return false;
  }
  static TMainForm* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TMainForm*>(window)) return form;
    return nullptr;
  }
  QString firstPainted;  // the class of the first window painted
  bool mainWindowAtFirstPaint = true;
  bool builtWhenClosed = false;
  QStringList messagesWhenClosed = {"not closed"};

 private:
  const TMessageRecorder& recorder_;
};

TEST(Splash, IsTheFirstWindowAndTheMainWindowIsBuiltWhileItShows) {
  TempDir dir;
  // A catalogue with a load error, and no COM port that opens: both say so at start.
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\n");
  dir.write("progfiles/KOP301.ini", "[KOP301]\r\nNAME=Tableau\r\n");
  dir.write("progfiles/KOP301.lfs", "program");
  TMessageRecorder recorder;
  StartOrderWatcher watcher(recorder);
  TFakePortTester noPorts{QSet<int>{}};
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error, {nullptr, &noPorts});
  ASSERT_TRUE(form) << error.toStdString();

  // Nothing of the main window exists when the splash window is painted.
  EXPECT_EQ(watcher.firstPainted, "TfrmSplash");
  EXPECT_FALSE(watcher.mainWindowAtFirstPaint);
  // The window, its editor control and the catalogue are built before the splash closes; what the
  // start has to say comes after it, in the order of the start's steps.
  EXPECT_TRUE(watcher.builtWhenClosed);
  EXPECT_TRUE(watcher.messagesWhenClosed.isEmpty()) << watcher.messagesWhenClosed.join('|').toStdString();
  ASSERT_EQ(recorder.messages.size(), 2) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(recorder.messages[0], "Keine freien Comports gefunden !");
  EXPECT_TRUE(recorder.messages[1].startsWith("Variable NAME_DE in INI-Datei des Moduls KOP301 nicht gefunden!"));
}

TEST(Splash, AnErrorWhileTheWindowIsBuiltEndsTheSplashAndReachesTheCaller) {
  ScopedTimingScale scale(0.05);
  EXPECT_THROW(TfrmSplash::ShowModalAtStart(nullptr, [] { throw std::runtime_error("no memory"); }),
               std::runtime_error);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The application goes on: the next splash shows, runs its work and closes itself.
  bool ran = false;
  TfrmSplash::ShowModalAtStart(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(About, ShowsProductBuildAndControlVersion) {
  TempDir dir;
  QFile::copy(FAKE_VERSION_LIB, dir.path("AF_TRXEdit.ocx"));
  TfrmAbout about(dir.path() + '/', nullptr);
  EXPECT_EQ(about.windowTitle(), "Telvar - Center");
  EXPECT_EQ(about.Label1->text(), "Telvar - Center  2.0.11.0");
  EXPECT_EQ(about.Label2->text(), "vom  " + BuiltText());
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

namespace {
// How many widgets of the class exist in the application.
template <class Widget>
int WidgetsOfClass() {
  int count = 0;
  for (QWidget* widget : QApplication::allWidgets()) count += qobject_cast<Widget*>(widget) ? 1 : 0;
  return count;
}
}  // namespace

// The dialogs the user opens are built when first opened: a start builds none of them.
TEST(About, DialogsAreNotBuiltAtStart) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  CreateForms(*form);
  const TMainFormDriver ui(*form);
  for (const char* name : {"frmAbout", "frmEinstellungen", "frmConfigList", "frmLabelDruck", "frmModuleInit"})
    EXPECT_EQ(ui.Control<QDialog>(name), nullptr) << name;
  // Nor one of them anywhere, under another name or without a parent.
  EXPECT_EQ(WidgetsOfClass<TfrmAbout>(), 0);
  EXPECT_EQ(WidgetsOfClass<TfrmEinstellungen>(), 0);
  EXPECT_EQ(WidgetsOfClass<TfrmConfigList>(), 0);
  EXPECT_EQ(WidgetsOfClass<TfrmLabelDruck>(), 0);
  EXPECT_EQ(WidgetsOfClass<TfrmModuleInit>(), 0);
}

TEST(About, MenuItemShowsTheAboutBoxModally) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  CreateForms(*form);
  TMainFormDriver ui(*form);
  QAction* item = ui.Action("ber1");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  // The about box the menu item built: the one TfrmAbout of the window.
  const auto about = [&]() -> TfrmAbout* {
    const QList<TfrmAbout*> built = ui.ControlsOf<TfrmAbout>();
    return built.size() == 1 ? built[0] : nullptr;
  };
  QWidget* modal = nullptr;
  // Whenever the about box shows as the modal window, the user reads it and clicks OK.
  const bool shown = WhileModal([&]() -> QDialog* { return about(); }, [&] { ui.Trigger("ber1"); },
                                [&] {
                                  modal = QApplication::activeModalWidget();
                                  ClickButton(about()->OKButton);
                                });
  EXPECT_TRUE(shown);
  ASSERT_NE(about(), nullptr);
  EXPECT_EQ(modal, about());
  EXPECT_EQ(ui.Control<QDialog>("frmAbout"), about());
  EXPECT_FALSE(about()->isVisible());
}

TEST(Help, MenuItemOpensTheHelpPageOfTheProgramFolder) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  UrlCatcher catcher;
  TMainFormDriver ui(*form);
  QAction* item = ui.Action("HilfeimBrowserffnen1");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  ui.Trigger("HilfeimBrowserffnen1");
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(dir.path() + "/help/telvarcenterWebMain.html"));
}

TEST(Help, WithoutABrowserTheUserLearnsWhereThePageLies) {
  TempDir dir;
  QList<QUrl> asked;
  TMainFormServices services;
  services.OpenUrl = [&](const QUrl& url) {
    asked << url;
    return false;  // no browser, or the desktop cannot open the page
  };
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error, services);
  ASSERT_TRUE(form) << error.toStdString();
  TMessageRecorder recorder;
  TMainFormDriver(*form).Trigger("HilfeimBrowserffnen1");
  ASSERT_EQ(asked.size(), 1);
  const QString page = dir.path() + "/help/telvarcenterWebMain.html";
  EXPECT_EQ(recorder.messages,
            QStringList{QString::fromUtf8("Die Hilfe konnte nicht im Browser geöffnet werden. Die Hilfe-Seite ist:\n") + page});
}

// Message boxes carry the program's title from the moment the application is initialised.
TEST(MessageBoxes, AreTitledTelvarCenter) {
  InitializeApplication();
  TMessageBoxSink boxes;
  QStringList titles;
  // The user reads the box's title and closes it.
  const auto close = [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      titles << ShownTitle(box);
      box->done(QMessageBox::Ok);
    }
  };
  QTimer::singleShot(0, close);
  boxes.ShowMessage("Hinweis");
  QTimer::singleShot(0, close);
  boxes.ShowError("Fehler");
  EXPECT_EQ(titles, QStringList({"Telvar - Center", "Telvar - Center"}));
}

// Every window of the program shows exactly its own title: nothing is appended to it.
TEST(WindowTitles, EachWindowShowsItsOwnTitle) {
  InitializeApplication();
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const QString folder = dir.path() + '/';
  TfrmSplash splash(nullptr);
  TfrmAbout about(folder, nullptr);
  TfrmEinstellungen settings(folder + "progfiles/TelvarCenter.ini", nullptr);
  TfrmModuleInit programming(nullptr);
  TfrmWerkNrInput logFolder(folder, nullptr);
  TfrmLabelDruck label(nullptr);
  TfrmConfigList list({}, nullptr);
  const std::pair<QWidget*, const char*> windows[] = {
      {form.get(), "Telvar - Center"},
      {&splash, "TelvarCenter"},
      {&about, "Telvar - Center"},
      {&settings, "Telvar - Center Einstellungen"},
      {&programming, "Telvar - Center"},
      {&logFolder, "Log-Verzeichnis Auswahl"},
      {&label, "Label-Ausdruck"},
      {&list, "CSV Config List"},
  };
  for (const auto& [window, title] : windows) {
    EXPECT_EQ(ShownTitle(window), QString::fromUtf8(title)) << window->objectName().toStdString();
  }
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
  auto* dialog = TMainFormDriver(*form).Control<TfrmWerkNrInput>("frmWerkNrInput");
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
