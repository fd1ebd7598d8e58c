/*
 * Tests of the main window, each building its own form in a fresh temporary folder, mostly through
 * MakeForm, and reading it back through TMainFormDriver. They cover the layout, the toolbar and
 * menu order, the captions in each language, the settings read at start and odd settings files,
 * closing by SIGTERM or the Beenden action, and the embedded editor control. The registration
 * tests point the TELVAR_COM_REGISTRY environment variable at a file in the temporary folder just
 * for the form's creation, and put the old value back before any assertion can end the test.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QWidgetAction>
#include <QDir>
#include <QDate>
#include <QFile>
#include <QTranslator>
#include <memory>

#include "AF_TRXEdit_TLB.h"
#include "MainForm.h"
#include "MainFormDriver.h"
#include "MainFormSupport.h"
#include "MainFormTest.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
#include "SignalCloser.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "UserInput.h"

namespace {
// Collects each column's horizontal header text from the tree's model, in column order, so a whole
// caption row can be compared as one list.
QStringList HeaderTexts(QTreeView* tree) {
  QStringList out;
  for (int c = 0; c < tree->model()->columnCount(); ++c)
    out << tree->model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

// Flattens a menu or toolbar into comparable strings: "-" for a separator, the object name of a
// widget action's embedded widget, otherwise the action's text. Actions with no widget and empty
// text are skipped, so they never appear in the expected lists.
QStringList ItemTexts(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) {
    if (a->isSeparator()) out << "-";
    else if (auto* w = qobject_cast<QWidgetAction*>(a)) out << w->defaultWidget()->objectName();
    else if (!a->text().isEmpty()) out << a->text();
  }
  return out;
}
}  // namespace

// Closing the program while the cursor stands in one of the toolbar's edits: the edit loses the
// focus while the window is torn down, and its handler must not run on the half-destroyed window.
class FocusedEditAtTeardown : public ::testing::TestWithParam<const char*> {};

// Runs once for each toolbar control name given in the instantiation below, typing into it and
// then destroying the window while it still holds the focus.
TEST_P(FocusedEditAtTeardown, TheWindowGoesWithoutCallingItsHandlers) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QWidget* control = TMainFormDriver(*form).Need<QWidget>(QString::fromLatin1(GetParam()));
  ASSERT_TRUE(control);
  auto* combo = qobject_cast<QComboBox*>(control);
  // An editable combo box takes clicks and typing in its line edit, so the click goes there; any
  // other control is clicked directly.
  QWidget* edit = combo && combo->lineEdit() ? combo->lineEdit() : control;
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  TypeText(edit, QStringLiteral("4711"));
  // Without the focus the reset below would not make the edit lose it during teardown, and the
  // test would pass without exercising the handler.
  ASSERT_TRUE(edit->hasFocus());
  form.reset();  // a handler reached here would be a call on a destroyed window
}

INSTANTIATE_TEST_SUITE_P(Toolbar, FocusedEditAtTeardown,
                         ::testing::Values("TBXLogFileAuftrag", "TBXLogFileBasePath", "TBXComboBoxItemNeuronID"));

// Every listed object name must resolve to a widget in the built window; the loop reports the
// missing name on failure.
TEST(MainForm, LayoutCarriesTheNamedControls) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const TMainFormDriver ui(*form);
  EXPECT_EQ(form->windowTitle(), "Telvar - Center");
  for (const char* name : {"TBXToolbar1", "VTVorlage", "VTModule", "pgcEditor", "RWProgress", "StatusBar",
                           "TBXAuftrag", "TBXLogFileBasePath", "TBXLogFileAuftrag", "TBXComboBoxItemNeuronID",
                           "cbLogFile", "tsTAV", "tsPYR", "tsNEF", "tsKOW", "tsEditorFrame"})
    EXPECT_NE(ui.Control<QWidget>(name), nullptr) << name;
  ASSERT_NE(ui.Control<QToolBar>("TBXToolbar1"), nullptr);
  EXPECT_EQ(ui.Control<QToolBar>("TBXToolbar1")->windowTitle(), "KOB-Konfigurator");
  ASSERT_NE(ui.Control<QCheckBox>("cbLogFile"), nullptr);
  EXPECT_TRUE(ui.Control<QCheckBox>("cbLogFile")->isChecked());
  for (QAction* a : ui.Control<QToolBar>("TBXToolbar1")->actions()) {
    auto* w = qobject_cast<QWidgetAction*>(a);
    const QString name = w ? w->defaultWidget()->objectName() : QString();
    // These two toolbar items exist as widget actions but must start hidden.
    if (name == "TBXAuftrag" || name == "TBXLabelItem1") {
      EXPECT_FALSE(a->isVisible()) << name.toStdString();
    }
  }
  QTabWidget* pages = ui.EditorPages();
  ASSERT_NE(pages, nullptr);
  // Five editor pages, with the embedded editor frame last at index 4.
  EXPECT_EQ(pages->count(), 5);
  EXPECT_EQ(pages->widget(4)->objectName(), "tsEditorFrame");
}

TEST(MainForm, ToolbarAndMenusInOrder) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const TMainFormDriver ui(*form);
  // The toolbar is split over two rows, so both action lists are joined to check the full item
  // order.
  auto* row1 = ui.Need<QToolBar>("TBXToolbar1");
  auto* row2 = ui.Need<QToolBar>("TBXToolbar1Row2");
  ASSERT_TRUE(row1 && row2);
  // The toolbar's two rows hold its items in order.
  EXPECT_EQ(ItemTexts(row1->actions() + row2->actions()),
            QStringList({"Daten lesen", "TBXLabelItem1", "TBXAuftrag", "Daten schreiben", "Label-Druck",
                         "Letzten Druck wiederholen", "TBXLogFileBasePath", "TBXLabelItem2", "TBXLogFileAuftrag",
                         "Element löschen (Umsch+Entf)", "TBXLabelItem3", "TBXComboBoxItemNeuronID", "Beenden",
                         "cbLogFile"}));
  QStringList menus;
  for (QAction* a : ui.MenuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"Datei", "Einstellungen", "Hilfe"}));
  // Index 0 is "Datei", as the menu bar check just above requires; the later indices likewise
  // depend on that order.
  EXPECT_EQ(ItemTexts(ui.MenuBar()->actions()[0]->menu()->actions()),
            QStringList({"Lade Vorlagen aus Datei", "Speicher Vorlagen unter ...", "Lade Modul aus CSV-Datei", "-",
                         "Beenden"}));
  EXPECT_EQ(ItemTexts(ui.MenuBar()->actions()[1]->menu()->actions()),
            QStringList({"Keine Editoren verwenden", "Einstellungen", "Zeige Editor (ohne Modul)"}));
  EXPECT_EQ(ItemTexts(ui.MenuBar()->actions()[2]->menu()->actions()),
            QStringList({"Hilfe im Browser öffnen", "Update Progfiles (Internet-Zugriff)", "-", "Über Telvar-Center"}));
  ASSERT_NE(ui.Action("UpdateProgfiles1"), nullptr);
  // The update item is present in the Help menu but starts disabled.
  EXPECT_FALSE(ui.Action("UpdateProgfiles1")->isEnabled());
  auto* popupModule = ui.Need<QMenu>("PopupModule");
  auto* popupVorlage = ui.Need<QMenu>("PopupVorlage");
  ASSERT_TRUE(popupModule && popupVorlage);
  EXPECT_EQ(ItemTexts(popupModule->actions()),
            QStringList({"Daten lesen", "-", "Daten schreiben", "-", "Element löschen (Umsch+Entf)", "-", "Label-Druck"}));
  EXPECT_EQ(ItemTexts(popupVorlage->actions()), QStringList({"Zeige Editor (ohne Modul)"}));
}

TEST(MainForm, GermanAndEnglishTreeCaptions) {
  TempDir dir;
  auto de = MakeForm(dir, "DE");
  ASSERT_TRUE(de);
  const TMainFormDriver deUi(*de);
  EXPECT_EQ(HeaderTexts(deUi.ModuleTree()), QStringList({"Telvar-Typ", "Eingelesen - Datum", "Neuron-ID", "Program-ID",
                                                         "Data Länge", "Config-Data (Hex)"}));
  EXPECT_EQ(HeaderTexts(deUi.TemplateTree()),
            QStringList({"Telvar-Projekte (Vorlagen)", "Program-ID", "Data Länge", "Config-Data (Hex)"}));
  // The words are compared exactly, trailing spaces included, so the German group word has none
  // while the English one ends in a space.
  EXPECT_EQ(deUi.TemplateRootWord(), "Programm-Vorlagen ");
  EXPECT_EQ(deUi.TemplateGroupWord(), "Daten-Vorlagen");
  EXPECT_EQ(deUi.EditorControl()->get_LanguageId(), 0);
  de.reset();  // one program on the folder at a time

  // The same folder is reused; the German form was destroyed before this one is made.
  auto en = MakeForm(dir, "EN");
  ASSERT_TRUE(en);
  const TMainFormDriver enUi(*en);
  EXPECT_EQ(HeaderTexts(enUi.ModuleTree()), QStringList({"Telvar Type", "Entered", "Neuron-ID", "Program-ID",
                                                         "Data length", "Config-Data (Hex)"}));
  EXPECT_EQ(enUi.TemplateRootWord(), "Program Templates ");
  EXPECT_EQ(enUi.TemplateGroupWord(), "Data Templates ");
  EXPECT_EQ(enUi.EditorControl()->get_LanguageId(), 1);
  en.reset();

  auto other = MakeForm(dir, "FR");  // an unknown code keeps the German words
  ASSERT_TRUE(other);
  const TMainFormDriver otherUi(*other);
  EXPECT_EQ(otherUi.TemplateRootWord(), "Programm-Vorlagen ");
  EXPECT_EQ(otherUi.EditorControl()->get_LanguageId(), 0);
}

TEST(MainForm, FormCreateTakesTheSettings) {
  TempDir dir;
  const QString logBase = dir.path("logs");
  QDir().mkpath(logBase);
  // With QOR=2 and QPX=3 the kernel address comes out as 2 * 256 + 3 = 515, and COMPORT=4 shows as
  // "COM4" in status field 1.
  dir.write("progfiles/TelvarCenter.ini",
            ("[DEFAULT]\r\nQOR=2\r\nQPX=3\r\nCOMPORT=4\r\nLOGFILE_CSV=/x/all.csv\r\nLOGFILE_DEFAULTDIR=" + logBase + "\r\n")
                .toUtf8());
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const TMainFormDriver ui(*form);
  EXPECT_EQ(ui.KernelAddress(), 515);
  EXPECT_EQ(ui.GlobalLogFileName(), "/x/all.csv");
  // The base path gets the current year appended as a subfolder of the configured log folder.
  EXPECT_EQ(ui.Edit("TBXLogFileBasePath")->text(), logBase + "/" + QString::number(QDate::currentDate().year()));
  EXPECT_EQ(ui.StatusText(1), "COM4");
  // No tree is active right after creation.
  EXPECT_EQ(ui.ActiveTree(), nullptr);
  EXPECT_EQ(ui.DialogFolder(), dir.path() + '/');
  EXPECT_FALSE(ui.Progress()->isTextVisible());
}

// With no settings file, the base path edit stays empty and the status field shows port 0.
TEST(MainForm, MissingLogFolderLeavesTheBasePathEmpty) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const TMainFormDriver ui(*form);
  EXPECT_EQ(ui.Edit("TBXLogFileBasePath")->text(), "");
  EXPECT_EQ(ui.StatusText(1), "COM0");
}

// A settings file that is no regular file of a sane size: the start neither blocks nor runs away,
// the settings take their defaults, and one message names the file.
struct UnusualSettingsCase {
  const char* name;
  void (*make)(const QString& path);  // nullptr: a FIFO that nobody writes
  const char* reason;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const UnusualSettingsCase& c, std::ostream* os) { *os << c.name; }

class UnusualSettingsFile : public ::testing::TestWithParam<UnusualSettingsCase> {};

TEST_P(UnusualSettingsFile, StartGoesOnWithDefaultsAndSaysWhy) {
  const UnusualSettingsCase& c = GetParam();
  TempDir dir;
  // With the English texts there, the program body reads the settings file too.
  ASSERT_TRUE(QFile::copy(TELVAR_PROGRAM_DIR "telvarcenter.eng", dir.path("telvarcenter.eng")));
  const QString settings = dir.path("progfiles/TelvarCenter.ini");
  QDir().mkpath(dir.path("progfiles"));
  // The FIFO object is made only for the case without a make function and is kept alive for the
  // whole test, so its Fired() state can be checked at the end.
  std::unique_ptr<TStuckFifo> fifo;
  if (c.make)
    c.make(settings);
  else
    fifo = std::make_unique<TStuckFifo>(settings);
  TMessageRecorder recorder;
  QTranslator translator;
  // A German locale must pick the German texts even though an English texts file sits in the
  // folder.
  EXPECT_EQ(ChooseLanguage({dir.path() + '/', QLocale::German}, translator), "DE");
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error, {}, true);
  ASSERT_TRUE(form) << error.toStdString();
  // Exactly one message is expected, built as "Datei ", the full path, a space, the case's reason
  // and a newline.
  EXPECT_EQ(recorder.messages, QStringList{"Datei " + settings + " " + c.reason + "\n"});
  // Port and QOR fall back to 0 even where the file holds values for them, as in the large case.
  EXPECT_EQ(TMainFormDriver(*form).Settings().ComPort, 0);
  EXPECT_EQ(TMainFormDriver(*form).Settings().Qor, 0);
  // The type catalogue still loads with one entry despite the unreadable settings.
  ASSERT_NE(form->Catalogue(), nullptr);
  EXPECT_EQ(form->Catalogue()->Count(), 1);
  if (fifo) {
    EXPECT_FALSE(fifo->Fired()) << "the start waited for the FIFO";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusualSettingsFile,
    ::testing::Values(
        UnusualSettingsCase{"Fifo", nullptr, "kann nicht gelesen werden!"},
        UnusualSettingsCase{"LinkToDevZero", [](const QString& p) { QFile::link("/dev/zero", p); },
                            "kann nicht gelesen werden!"},
        UnusualSettingsCase{"LargerThanOneMiB",
                            [](const QString& p) {
                              QFile f(p);
                              f.open(QIODevice::WriteOnly);
                              // The file starts with valid settings, but the 1 << 20 = 1048576
                              // filler bytes push it past 1 MiB, so none of it may be read.
                              f.write("[DEFAULT]\r\nCOMPORT=3\r\nQOR=2\r\n;" + QByteArray(1 << 20, 'x') + "\r\n");
                            },
                            "ist größer als 1 MiB und wird nicht gelesen!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainForm, SigtermClosesTheWindowThroughFormClose) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  form->show();
  // The closer must exist before the signal is raised so that SIGTERM reaches the window.
  TSignalCloser closer(form.get());
  QSignalSpy closed(form.get(), &TMainForm::Closed);
  ASSERT_EQ(raise(SIGTERM), 0);
  // The close arrives through the event loop, so the spy waits up to 5000 ms for the Closed
  // signal.
  EXPECT_TRUE(closed.wait(5000));
  EXPECT_FALSE(form->isVisible());
}

TEST(MainForm, BeendenClosesTheWindow) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  form->show();
  QSignalSpy closed(form.get(), &TMainForm::Closed);
  // Triggering the Beenden action closes the window at once: the signal has fired by the next
  // line.
  TMainFormDriver(*form).Trigger("ABeenden");
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(form->isVisible());
}

TEST(MainForm, EmbedsTheEditorControlInTheLastPage) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  const TMainFormDriver ui(*form);
  ASSERT_NE(ui.EditorControl(), nullptr);
  QWidget* controlWidget = ui.EditorControl()->Widget();
  ASSERT_NE(controlWidget, nullptr);
  // The control's widget must sit inside the last page, not merely exist.
  EXPECT_TRUE(ui.EditorPage("tsEditorFrame")->isAncestorOf(controlWidget));
  EXPECT_EQ(controlWidget->objectName(), "ActiveForm_TRXEdit");
}

TEST(MainForm, StartsWithEveryEditorPageHidden) {
  TempDir dir;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  QTabWidget* pages = TMainFormDriver(*form).EditorPages();
  ASSERT_NE(pages, nullptr);
  // Each tab is checked separately so a failure names the visible page.
  for (int tab = 0; tab < pages->count(); ++tab)
    EXPECT_FALSE(pages->isTabVisible(tab)) << pages->widget(tab)->objectName().toStdString();
}

// The class was registered last by another library (a registration of the program's own library
// that failed leaves it so): the program does not load that library.
TEST(MainForm, ControlRegisteredForAnotherLibraryIsNotCreated) {
  TempDir dir;
  // The built control is registered first; the temporary registry then records the test pages
  // library as the last one registered for the class.
  RegisterBuiltControl();
  const QByteArray registry = qgetenv("TELVAR_COM_REGISTRY");
  qputenv("TELVAR_COM_REGISTRY", dir.path("registry.ini").toUtf8());
  const bool registered = RegisterControlLibrary(TELVAR_TEST_PAGES_LIBRARY);
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error);
  // The variable is restored before the assertions, since a failing ASSERT would return and leave
  // the tests that follow with the temporary registry.
  qputenv("TELVAR_COM_REGISTRY", registry);
  ASSERT_TRUE(registered);
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(error, QString("Error, cannot create the editor control AF_TRXEdit.ActiveForm_TRXEdit: it is registered for ") +
                       TELVAR_TEST_PAGES_LIBRARY + ", not for " + BuiltProgramFolder() + "AF_TRXEdit.ocx");
}

TEST(MainForm, CannotStartWithoutARegisteredControl) {
  TempDir dir;
  RegisterBuiltControl();
  const QByteArray registry = qgetenv("TELVAR_COM_REGISTRY");
  // The registry file is never written, so the class is unknown and creation fails with code
  // 80040154 at the start of the message.
  qputenv("TELVAR_COM_REGISTRY", dir.path("empty-registry.ini").toUtf8());
  QString error;
  auto form = TMainForm::Create(dir.path() + '/', "DE", &error);
  qputenv("TELVAR_COM_REGISTRY", registry);
  EXPECT_EQ(form, nullptr);
  EXPECT_TRUE(error.startsWith("Error, cannot create the editor control AF_TRXEdit.ActiveForm_TRXEdit (80040154)"))
      << error.toStdString();
}
