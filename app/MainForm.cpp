#include "MainForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPersistentModelIndex>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <utility>

#include "AF_TRXEdit_TLB.h"
#include "com/ComRegistry.h"
#include "com/ComRuntime.h"
#include "win/HexConversions.h"
#include "kernel/ComPort.h"
#include "win/IniFile.h"
#include "kernel/KernelLibrary.h"
#include "kernel/KernelRequests.h"
#include "win/WinMessages.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "pages/PageControls.h"
#include "templates/ModuleTreeRules.h"
#include "trees/TreeColumns.h"
#include "trees/TreeEditDelegate.h"
#include "trees/TreeFile.h"
#include "ProgramNames.h"
#include "Timing.h"
#include "WindowPlacement.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmSplash.h"

namespace {
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

QWidget* ToolbarLabel(const QString& text, const char* name, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}

// The help page below the program folder.
constexpr const char* kHelpPage = "help/telvarcenterWebMain.html";

// Hints stay visible this long (the application's hint hide pause).
constexpr int kHintHidePause = 5000;

// A status bar panel as wide as designed. A panel that may shrink gives up its width when the
// window is narrower; one of width 0 is as wide as its text.
class TStatusPanel : public QLabel {
 public:
  TStatusPanel(int width, bool mayShrink, QWidget* parent) : QLabel(parent), width_(width), mayShrink_(mayShrink) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override {
    return {width_ > 0 ? width_ : QLabel::sizeHint().width(), QLabel::sizeHint().height()};
  }
  QSize minimumSizeHint() const override {
    return {mayShrink_ ? kShrunkWidth : sizeHint().width(), QLabel::minimumSizeHint().height()};
  }

 private:
  static constexpr int kShrunkWidth = 24;
  int width_;
  bool mayShrink_;
};

// The width of an editable combo box whose text field shows `digits` hexadecimal digits whole.
int HexComboWidth(const QComboBox* combo, int digits) {
  const QFontMetrics metrics(combo->font());
  int widest = 0;
  for (const char digit : QByteArrayView("0123456789ABCDEF")) widest = qMax(widest, metrics.horizontalAdvance(QChar(digit)));
  // Room for the text field's own margins and cursor, as the combo box adds it to its contents.
  const int text = widest * digits + 2 * metrics.horizontalAdvance(QChar(' '));
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = true;
  option.frame = true;
  return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), combo).width();
}

// The current date and time as the status panels show them: the user's short date and the time.
QString NowText() {
  const QDateTime now = QDateTime::currentDateTime();
  return QLocale::system().toString(now.date(), QLocale::ShortFormat) + " " + now.time().toString("HH:mm:ss");
}

void SetPanelColour(QLabel* panel, const QColor& colour) {
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, colour);
  panel->setPalette(pal);
}

// A caption such as "Reading...[%d%%]" in the form of the progress bar: "%d" becomes the bar's
// own percentage placeholder, "%%" a plain "%".
QString ProgressBarFormat(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '%' && i + 1 < caption.size()) {
      if (caption[i + 1] == 'd') {
        out += "%p";
        ++i;
        continue;
      }
      if (caption[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += caption[i];
  }
  return out;
}
}  // namespace

std::unique_ptr<TMainForm> TMainForm::Create(const QString& programFolder, const QString& languageCode,
                                             QString* error, const TMainFormServices& services) {
  // The splash window is the first window on the screen. While it shows, the main window, the
  // editor control and the module-type catalogue are built behind it; the rest of FormCreate runs
  // once it has closed itself.
  std::unique_ptr<TMainForm> form;
  QString why;
  TfrmSplash::ShowModalAtStart(nullptr, [&] {
    form.reset(new TMainForm(programFolder, languageCode, services));
    // FormCreate's first step: both trees get a 2-pixel border; its colour marks the active tree.
    for (QTreeView* tree : {form->VTVorlage, form->VTModule})
      tree->setStyleSheet("QTreeView { border: 2px solid palette(button); }");
    if (!form->CreateEditorControl(services.ControlStandIn, &why)) {
      form.reset();
      return;
    }
    form->ReadCatalogue();
    form->LayOutAhead();
  });
  if (!form) {
    if (error) *error = why;
    return nullptr;
  }
  form->FormCreate();
  return form;
}

TMainForm::TMainForm(const QString& programFolder, const QString& languageCode, const TMainFormServices& services)
    : ProgramFolder(programFolder),
      LanguageCode(languageCode),
      ControlLibrary(services.ControlLibrary.isEmpty() ? programFolder + kControlLibrary : services.ControlLibrary) {
  static TSerialPortTester serialPorts;
  Kernel = services.Kernel ? services.Kernel : &AmbrelLibrary();
  PortTester = services.PortTester ? services.PortTester : &serialPorts;
  OpenUrl = services.OpenUrl ? services.OpenUrl : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  Pause = services.Pause;
  setObjectName("MainForm");
  setWindowTitle(kApplicationTitle);
  BuildLayout();
  SetupReadWrite();
  SetupProgramming();
  SetupTemplates();
  SetupEditors();
  SetupLog();
  SetupLabels();
  SetupConfigList();
  // The kernel library's messages arrive through this handle, on this thread, one at a time.
  Handle = CreateWindowHandle(this, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
      case kMsgKernelEvent: OnKernelEvent(reinterpret_cast<const void*>(lParam)); break;
      case kMsgKernelPort: OnKernelPort(wParam, lParam); break;
      case kMsgKernelProgress: OnKernelProgress(wParam, lParam); break;
    }
  });
}

TMainForm::~TMainForm() {
  // No kernel message reaches a window that is being torn down.
  DestroyWindowHandle(Handle);
  // The trees outlive this part of the window by a moment: an open cell editor commits its text
  // and the models report their removal while the widgets are torn down.
  // A shown tree still paints while it is hidden, after the catalogue the hooks ask is gone.
  for (TModuleTreeModel* model : {moduleModel_, vorlageModel_}) {
    model->DropHooks();
    model->disconnect(this);
  }
  for (QTreeView* tree : {VTModule, VTVorlage}) tree->selectionModel()->disconnect(this);
  // An edit or page control that loses the focus while the window is torn down reaches no handler
  // of this window any more.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  // The control's window belongs to the control: releasing the control deletes it.
  TREdit.reset();
}

void TMainForm::BuildLayout() {
  resize(1280, 900);

  // Actions shared by the toolbar, the menus and the popup menus. Those whose work is not built
  // yet stay disabled.
  AReadData = Named(new QAction(tr("Daten lesen"), this), "AReadData");
  AWriteData = Named(new QAction(tr("Daten schreiben"), this), "AWriteData");
  ALabelDruck = Named(new QAction(tr("Label-Druck"), this), "ALabelDruck");
  ADeleteNode = Named(new QAction(tr("Element löschen (Umsch+Entf)"), this), "ADeleteNode");
  ADeleteNode->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  ABeenden = Named(new QAction(tr("Beenden"), this), "ABeenden");
  ALoadVorlagen = Named(new QAction(tr("Lade Vorlagen aus Datei"), this), "ALoadVorlagen");
  ALoadVorlagen->setToolTip(tr("Alle Vorlagen aus einer Datei laden"));
  ASaveVorlagen = Named(new QAction(tr("Speicher Vorlagen unter ..."), this), "ASaveVorlagen");
  ASaveVorlagen->setToolTip(tr("Alle Vorlagen in eine Datei speichern"));
  ALoadTree = Named(new QAction(tr("Lade KOB's aus Datei"), this), "ALoadTree");
  ASaveTree = Named(new QAction(tr("Speicher KOB's unter ..."), this), "ASaveTree");
  for (QAction* a : {AReadData, AWriteData, ALabelDruck, ADeleteNode}) a->setEnabled(false);
  connect(ABeenden, &QAction::triggered, this, &TMainForm::ABeendenExecute);
  connect(ALoadVorlagen, &QAction::triggered, this, &TMainForm::ALoadVorlagenExecute);
  connect(ASaveVorlagen, &QAction::triggered, this, &TMainForm::ASaveVorlagenExecute);
  connect(ALoadTree, &QAction::triggered, this, &TMainForm::ALoadTreeExecute);
  connect(ASaveTree, &QAction::triggered, this, &TMainForm::ASaveTreeExecute);
  connect(ADeleteNode, &QAction::triggered, this, &TMainForm::ADeleteNodeExecute);

  // Toolbar "KOB-Konfigurator".
  TBXToolbar1 = Named(new QToolBar(tr("KOB-Konfigurator"), this), "TBXToolbar1");
  TBXToolbar1->setWindowTitle(tr("KOB-Konfigurator"));
  addToolBar(Qt::TopToolBarArea, TBXToolbar1);
  TBXToolbar1->addAction(AReadData);
  TBXToolbar1->addWidget(ToolbarLabel(tr("Auftrag: "), "TBXLabelItem1", this))->setVisible(false);
  TBXAuftrag = Named(new QLineEdit(this), "TBXAuftrag");
  TBXToolbar1->addWidget(TBXAuftrag)->setVisible(false);
  TBXToolbar1->addAction(AWriteData);
  TBXToolbar1->addAction(ALabelDruck);
  auto* repeatPrint = Named(new QAction(tr("Letzten Druck wiederholen"), this), "TBXItem4");
  repeatPrint->setEnabled(false);
  TBXToolbar1->addAction(repeatPrint);
  TBXLogFileBasePath = Named(new QLineEdit(this), "TBXLogFileBasePath");
  TBXLogFileBasePath->setFixedWidth(120);
  TBXToolbar1->addWidget(TBXLogFileBasePath);
  TBXToolbar1->addWidget(ToolbarLabel(tr(" Auftrag: "), "TBXLabelItem2", this));
  TBXLogFileAuftrag = Named(new QLineEdit(this), "TBXLogFileAuftrag");
  TBXLogFileAuftrag->setFixedWidth(75);
  TBXToolbar1->addWidget(TBXLogFileAuftrag);
  // The items do not fit one row of a 1024-pixel screen in either language: the toolbar goes on in
  // a second row, in the same order, after the log's folder and order number.
  TBXToolbar1Row2 = Named(new QToolBar(tr("KOB-Konfigurator"), this), "TBXToolbar1Row2");
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, TBXToolbar1Row2);
  TBXToolbar1Row2->addAction(ADeleteNode);
  TBXToolbar1Row2->addWidget(ToolbarLabel(tr("Neuron-Id manuell einfügen: "), "TBXLabelItem3", this));
  TBXComboBoxItemNeuronID = Named(new QComboBox(this), "TBXComboBoxItemNeuronID");
  TBXComboBoxItemNeuronID->setEditable(true);
  TBXComboBoxItemNeuronID->setInsertPolicy(QComboBox::NoInsert);  // the change handler keeps the IDs
  TBXComboBoxItemNeuronID->setFixedWidth(HexComboWidth(TBXComboBoxItemNeuronID, kNeuronIdDigits));
  TBXComboBoxItemNeuronID->setToolTip(tr("Telvar manuell importieren"));
  TBXToolbar1Row2->addWidget(TBXComboBoxItemNeuronID);
  // Typing and choosing a kept item both change the text; Enter or leaving the field accepts it.
  connect(TBXComboBoxItemNeuronID->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::TBXComboBoxItemNeuronIDChange);
  connect(TBXComboBoxItemNeuronID, &QComboBox::textActivated, this, &TMainForm::TBXComboBoxItemNeuronIDChange);
  connect(TBXComboBoxItemNeuronID->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { TBXComboBoxItemNeuronIDAcceptText(TBXComboBoxItemNeuronID->currentText()); });
  TBXToolbar1Row2->addAction(ABeenden);
  cbLogFile = Named(new QCheckBox(tr("Log"), this), "cbLogFile");
  cbLogFile->setChecked(true);
  TBXToolbar1Row2->addWidget(cbLogFile);

  // Main menu.
  QMenu* file = Named(menuBar()->addMenu(tr("Datei")), "Datei1");
  file->setToolTipsVisible(true);  // the hints of its commands
  file->addAction(ALoadVorlagen);
  file->addAction(ASaveVorlagen);
  LadeModulausCSVDatei1 = Named(file->addAction(tr("Lade Modul aus CSV-Datei")), "LadeModulausCSVDatei1");
  file->addSeparator();
  file->addAction(ABeenden);

  QMenu* settings = Named(menuBar()->addMenu(tr("Einstellungen")), "Einstellungen1");
  auto* noEditors = Named(settings->addAction(tr("Keine Editoren verwenden")), "miNoEditors");
  noEditors->setCheckable(true);
  auto* settingsDialog = Named(settings->addAction(tr("Einstellungen")), "Einstellungen2");
  connect(settingsDialog, &QAction::triggered, this, &TMainForm::Einstellungen2Click);
  Named(settings->addAction(tr("Zeige Editor (ohne Modul)")), "ShowEditor1")->setEnabled(false);

  QMenu* help = Named(menuBar()->addMenu(tr("Hilfe")), "Hilfe1");
  auto* helpPage = Named(help->addAction(tr("Hilfe im Browser öffnen")), "HilfeimBrowserffnen1");
  connect(helpPage, &QAction::triggered, this, &TMainForm::HilfeimBrowserffnen1Click);
  // The update is shown disabled: no code enables it.
  auto* update = Named(help->addAction(tr("Update Progfiles (Internet-Zugriff)")), "UpdateProgfiles1");
  update->setEnabled(false);
  connect(update, &QAction::triggered, this, &TMainForm::UpdateProgfiles1Click);
  help->addSeparator();
  auto* about = Named(help->addAction(tr("Über Telvar-Center")), "ber1");
  connect(about, &QAction::triggered, this, &TMainForm::ber1Click);

  // Popup menus.
  PopupModule = Named(new QMenu(this), "PopupModule");
  PopupModule->addAction(AReadData);
  PopupModule->addSeparator();
  PopupModule->addAction(AWriteData);
  PopupModule->addSeparator();
  PopupModule->addAction(ADeleteNode);
  PopupModule->addSeparator();
  PopupModule->addAction(ALabelDruck);
  PopupVorlage = Named(new QMenu(this), "PopupVorlage");
  Named(PopupVorlage->addAction(tr("Zeige Editor (ohne Modul)")), "TBXItem2")->setEnabled(false);
  PopupComport = Named(new QMenu(this), "PopupComport");

  // Trees, editor pages and progress bar, from top to bottom.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* splitter = Named(new QSplitter(Qt::Vertical, central), "Splitter");
  splitter->setHandleWidth(3);
  splitter->setChildrenCollapsible(false);

  // The trees take their pictures and their block hints from the catalogue, which FormCreate's
  // catalogue step brings; their drags follow the tree rules.
  const auto picture = [this](const TModuleNodeData& r) -> QVariant {
    if (!ModuleList) return {};
    const int index = ModuleList->GetImageIndex(r.Kind, r.ProgramId);
    return index >= 0 && index < imgListVT.Count() ? QVariant(imgListVT.Icon(index)) : QVariant();
  };
  const auto blockHint = [this](const TModuleNodeData& r) { return ModuleList ? BlockHint(r.ProgramId) : QString(); };

  VTVorlage = Named(new QTreeView(splitter), "VTVorlage");
  vorlageModel_ = new TModuleTreeModel(
      TModuleTreeModel::TreeKind::Template,
      {.DataLengthHint = blockHint,
       .Picture = picture,
       .NewText = [this](TTreeNode* n, int c, const QString& t) { return VTVorlageNewText(n, c, t); },
       .CanDrag = &TModuleTreeRules::CanDragTemplate},
      this);
  SetupTree(VTVorlage, vorlageModel_);

  VTModule = Named(new QTreeView(splitter), "VTModule");
  moduleModel_ = new TModuleTreeModel(
      TModuleTreeModel::TreeKind::Module,
      {.DataLengthHint = blockHint,
       .Picture = [picture](const TModuleNodeData& r) { return r.Kind == nkModule ? picture(r) : QVariant(); },
       .NewText = [this](TTreeNode* n, int c, const QString& t) { return VTModuleNewText(n, c, t); },
       .CanDrag = [this](const TModuleNodeData& r) { return TreeRules && TreeRules->CanDragModule(r); }},
      this);
  SetupTree(VTModule, moduleModel_);
  VTModule->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VTModule, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupModule->popup(VTModule->viewport()->mapToGlobal(p)); });
  VTVorlage->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VTVorlage, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupVorlage->popup(VTVorlage->viewport()->mapToGlobal(p)); });

  pgcEditor = Named(new QTabWidget(splitter), "pgcEditor");
  const std::pair<QWidget**, std::pair<const char*, QString>> pages[] = {
      {&tsTAV, {"tsTAV", tr("Editor (TAV)")}},
      {&tsPYR, {"tsPYR", tr("Editor (PYR30)")}},
      {&tsNEF, {"tsNEF", tr("Editor (NEF/MOZ)")}},
      {&tsKOW, {"tsKOW", tr("Editor (KOW)")}},
      {&tsEditorFrame, {"tsEditorFrame", tr("Editor")}},
  };
  for (const auto& [field, page] : pages) {
    *field = Named(new QWidget(pgcEditor), page.first);
    pgcEditor->addTab(*field, page.second);
  }
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 0);
  splitter->setStretchFactor(2, 1);
  splitter->setSizes({170, 210, 480});
  column->addWidget(splitter, 1);

  RWProgress = Named(new QProgressBar(central), "RWProgress");
  RWProgress->setRange(0, 100);
  RWProgress->setValue(0);
  column->addWidget(RWProgress);
  setCentralWidget(central);

  // Status bar with four panels: messages, COM port, per-order log file, date and time. The panels
  // keep their widths while the window has room; in a narrower window the log file panel takes the
  // shortage, and the message panel keeps its 400 pixels for the messages.
  QStatusBar* bar = Named(new QStatusBar(this), "StatusBar");
  setStatusBar(bar);
  const int widths[4] = {400, 100, 500, 0};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new TStatusPanel(widths[i], i == 2, bar);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
    StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanels[i]->setAutoFillBackground(true);
    if (i == 1) {
      StatusPanel1Image = Named(new QLabel(bar), "StatusPanel1Image");
      StatusPanel1Image->setFixedWidth(imgListStatusBar.Width() + 4);
      bar->addWidget(StatusPanel1Image);
      StatusPanels[i]->setAlignment(Qt::AlignCenter);
      StatusPanels[i]->setText("COM ?");
      StatusPanels[i]->installEventFilter(this);
    }
    bar->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
  }
  SetPanelColour(StatusPanels[0], palette().color(QPalette::Button));
  StatusMessageTimer = Named(new QTimer(this), "StatusMessageTimer");
  connect(StatusMessageTimer, &QTimer::timeout, this, &TMainForm::StatusMessageTimerTimer);
  // Panel 3 shows the date and time.
  StatusClockTimer = Named(new QTimer(this), "StatusClockTimer");
  StatusClockTimer->setInterval(1000);
  connect(StatusClockTimer, &QTimer::timeout, this, &TMainForm::StatusClockTimerTimer);
  StatusClockTimerTimer();
  StatusClockTimer->start();

  // Centred on the desktop and, its frame included, no larger than it.
  new TDesktopPlacement(this, QSize(1280, 900));
}

bool TMainForm::CreateEditorControl(const std::function<IUnknown*(IUnknown*)>& standIn, QString* error) {
  // The editor control (instance TREdit) is created by its class identifier from the registration
  // that the program body renewed at start; its window fills the last editor page. A registration
  // that names another library than the one the program registered is not followed.
  TComClassEntry registered;
  if (SUCCEEDED(ComLookupClass(CLSID_ActiveForm_TRXEdit, &registered))) {
    const QString found = QFileInfo(registered.libraryPath).canonicalFilePath();
    if (found.isEmpty() || found != QFileInfo(ControlLibrary).canonicalFilePath()) {
      *error = QStringLiteral("Error, cannot create the editor control AF_TRXEdit.ActiveForm_TRXEdit: it is "
                              "registered for %1, not for %2")
                   .arg(registered.libraryPath, ControlLibrary);
      return false;
    }
  }
  try {
    TREdit = AF_TRXEdit_TLB::TActiveForm_TRXEdit::Create();
    TREditWidget = TREdit->Widget();
    if (standIn) {
      // The window talks to the stand-in; the control's window stays where it is.
      IUnknown* front = standIn(TREdit->ControlInterface());
      TREdit = std::make_unique<AF_TRXEdit_TLB::TActiveForm_TRXEdit>(front);
      front->Release();
    }
  } catch (const AF_TRXEdit_TLB::EOleException& e) {
    TREdit.reset();
    *error = QStringLiteral("Error, cannot create the editor control AF_TRXEdit.ActiveForm_TRXEdit (%1): %2")
                 .arg(QString::number(quint32(e.ErrorCode), 16).toUpper().rightJustified(8, '0'), e.Message);
    return false;
  }
  // A window narrower than an editor scrolls it.
  EmbedPanel(TREditWidget, tsEditorFrame);
  ConnectEditorControl();
  return true;
}

void TMainForm::FormCreate() {
  // 1. and 2. (the trees' borders, the splash window) ran before: the window was built while the
  // splash window showed.

  // 3. No editor page is shown.
  SetEditor(QString());

  // 4. Language texts.
  if (LanguageCode == "EN") {
    TemplateRootWord = "Program Templates ";
    TemplateGroupWord = "Data Templates ";
    moduleModel_->setHeaderData(0, Qt::Horizontal, "Telvar Type");
    moduleModel_->setHeaderData(1, Qt::Horizontal, "Entered");
    moduleModel_->setHeaderData(4, Qt::Horizontal, "Data length");
    TREdit->set_LanguageId(1);
  } else {
    TREdit->set_LanguageId(0);
    TemplateRootWord = QString::fromUtf8("Programm-Vorlagen ");
    TemplateGroupWord = QString::fromUtf8("Daten-Vorlagen");
  }

  // 5. Hints stay visible for 5 seconds: those of the trees' cells and of the toolbar's commands.
  for (QWidget* w : {static_cast<QWidget*>(VTVorlage), static_cast<QWidget*>(VTModule)}) w->setToolTipDuration(kHintHidePause);
  for (QToolBar* row : {TBXToolbar1, TBXToolbar1Row2})
    for (QWidget* w : row->findChildren<QWidget*>()) w->setToolTipDuration(kHintHidePause);

  // 6. No active tree, no progress caption.
  ActiveTree = nullptr;
  ProgressCaption.clear();
  ShowProgressCaption();

  // 7. The open and save dialogs start in the program folder.
  DialogFolder = ProgramFolder;

  // 9. The COM port menu; it probes the ports and says so when none opens.
  BuildComPortMenu();

  // 10. The module-type catalogue, read while the splash window showed; the one message that
  // collects its load errors.
  if (!ModuleList) ReadCatalogue();
  for (const QString& text : std::exchange(CatalogueMessages, {})) Messages().ShowMessage(text);

  // 11. Settings, in the order they are listed in the settings file's description.
  {
    const TIniFile ini(ProgramFolder + kSettingsFile);
    Settings = ReadStartupSettings(ini, ProgramFolder);
    GlobalLogFileName = Settings.LogFileCsv;
    if (QDir(Settings.LogFileDefaultDir).exists())
      TBXLogFileBasePath->setText(Settings.LogFileDefaultDir + "/" + QString::number(QDate::currentDate().year()));
    KernelAddress = Settings.KernelAddress();
  }

  ComPortSetting = Settings.ComPort;
  CheckComPort = Settings.CheckComPort;

  // 12. The COM port setting in status panel 1 (0 for the automatic choice).
  StatusPanels[1]->setText("COM" + QString::number(ComPortSetting));

  // 13. The kernel on the port the probe resolves; it stays closed when none is found.
  ComPortInUse = ProbeComPort(ComPortSetting);
  if (ComPortInUse != 0) {
    KernelOpened = OpenKernelPort(ComPortInUse);
    if (KernelOpened) StartKernel();
  }

  // The automatic tree files are this program's unless another one runs on the folder.
  TakeProgramFolder();

  // 16. The template tree saved at the last exit.
  if (Settings.LoadAutoVTree) LoadAutoTreeFile(VTVorlage, kAutoTemplateTreeFile);

  // 17. The program templates of the program-file folder, in place of those of "auto.vtr".
  if (Settings.LoadProg && QDir(Settings.ProgDir).exists()) LoadProgramTemplates(VTVorlage, Settings.ProgExpand);

  // 18. The module tree saved at the last exit.
  if (Settings.LoadAutoATree) LoadAutoTreeFile(VTModule, kAutoModuleTreeFile);
}

void TMainForm::ReadCatalogue() {
  ModuleList = std::make_unique<TModuleList>(ProgramFolder + kSettingsFile, &imgListVT, &imgListChip, LanguageCode,
                                             [this](const QString& text) { CatalogueMessages << text; });
}

void TMainForm::LayOutAhead() {
  // The window lays itself out and paints once into an image that is thrown away: its first paint
  // on the screen then finds the styles, the fonts and the sizes of its widgets ready.
  QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
  render(&scratch);
}

void TMainForm::FormClose() {
  // 1. Stop the kernel's service, whether or not it was opened.
  StopKernel();
  // 2. Whether the program-template root is expanded, for the next start.
  SaveProgExpand();
  // 3. and 4. The trees into the automatic files, as the settings say.
  if (Settings.SaveAutoVTree) SaveAutoTreeFile(VTVorlage, kAutoTemplateTreeFile);
  if (Settings.SaveAutoATree) SaveAutoTreeFile(VTModule, kAutoModuleTreeFile);
  // The next program on the folder may have the automatic files now.
  if (FolderLock) FolderLock->Release();
  emit Closed();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (RefuseWhileProgramming()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::ABeendenExecute() { close(); }

QString TMainForm::BlockHint(const QString& programId) const {
  QString hint = "Adresses:\n";
  for (int block = 0; block < kMaxBlocks; ++block) {
    const int size = ModuleList->GetDataSize(programId, block);
    if (size <= 0) break;
    hint += QString::number(ModuleList->GetDataAddr(programId, block), 16).toUpper().rightJustified(4, '0') +
            " : " + QString::number(size) + " Bytes\n";
  }
  return hint;
}

void TMainForm::SetupTree(QTreeView* tree, TModuleTreeModel* model) {
  tree->setModel(model);
  tree->setItemDelegate(new TTreeEditDelegate(tree));
  tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setAllColumnsShowFocus(true);
  tree->header()->setStretchLastSection(true);
  new TTreeColumns(tree);
  connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, tree, model](const QModelIndex& current) {
            VTAllFocusChanged(tree, model->NodeOf(current));
            ActionListUpdate();
          });
  connect(model, &QAbstractItemModel::rowsRemoved, this, &TMainForm::ActionListUpdate);
  connect(model, &QAbstractItemModel::modelReset, this, &TMainForm::ActionListUpdate);
}

TModuleTreeModel* TMainForm::ModelOf(const QTreeView* tree) const {
  return tree == VTModule ? moduleModel_ : tree == VTVorlage ? vorlageModel_ : nullptr;
}

TTreeNode* TMainForm::FocusedNode(const QTreeView* tree) const {
  const TModuleTreeModel* model = ModelOf(tree);
  return model ? model->NodeOf(tree->currentIndex()) : nullptr;
}

void TMainForm::SetActiveTree(QTreeView* tree, TTreeNode* node) {
  // A tree's border changes only when the active tree does: setting a style sheet polishes the
  // tree and its items again, and the style keeps what it computed for every sheet it was given.
  for (QTreeView* t : {VTVorlage, VTModule}) {
    const QString border = t == tree ? QStringLiteral("QTreeView { border: 2px solid #0000FF; }")
                                     : QStringLiteral("QTreeView { border: 2px solid palette(button); }");
    if (t->styleSheet() != border) t->setStyleSheet(border);
  }
  ActiveTree = tree;
  if (tree) {
    tree->setFocus();
    // A node that is focused already keeps the cell the user clicked: a slow second click or the
    // edit key then edits that cell.
    const QModelIndex current = tree->currentIndex();
    if (node && ModelOf(tree)->NodeOf(current) == node && current.isValid()) {
      if (!tree->selectionModel()->isSelected(current))
        tree->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (node) {
      tree->setCurrentIndex(ModelOf(tree)->IndexOf(node));
    }
  }
  ActionListUpdate();
}

void TMainForm::VTAllFocusChanged(QTreeView* tree, TTreeNode* node) {
  // Only modules and data templates are shown in the editors; other nodes leave the active tree.
  if (!node || (node->Record.Kind != nkModule && node->Record.Kind != nkDataTemplate)) return;
  SetActiveTree(tree, node);
  InitPanel(tree, node);
}

void TMainForm::ActionListUpdate() {
  const bool moduleFocused = ActiveTree == VTModule && FocusedNode(VTModule) != nullptr;
  AReadData->setEnabled(moduleFocused);
  AWriteData->setEnabled(moduleFocused);
  ALabelDruck->setEnabled(moduleFocused && Settings.LptPort < 3);
  ADeleteNode->setEnabled(ActiveTree && FocusedNode(ActiveTree) != nullptr);
}

void TMainForm::ADeleteNodeExecute() {
  QTreeView* const askedTree = ActiveTree;
  TTreeNode* const askedNode = askedTree ? FocusedNode(askedTree) : nullptr;
  if (!askedNode || RefuseDeleteWhileProgramming(askedNode)) return;
  // The element the question names; it follows its row while the tree changes and becomes invalid
  // when its node is removed.
  const QPersistentModelIndex asked(askedTree->currentIndex());
  if (Messages().AskYesNo(tr("Wollen Sie das selektierte Element wirklich löschen"), tr("Bestätigen")) !=
      IMessageSink::Answer::Yes)
    return;
  // The question's event loop handles the kernel's messages meanwhile: a service pin may have
  // cleared the module tree, a completed read may have focused another node or made the other tree
  // the active one. The tree and its node are taken again; only the element the user confirmed,
  // still focused in the active tree, is deleted.
  QTreeView* const tree = ActiveTree;
  TTreeNode* const node = tree ? FocusedNode(tree) : nullptr;
  if (!node || tree != askedTree || !asked.isValid() || tree->currentIndex() != asked) return;
  if (RefuseDeleteWhileProgramming(node)) return;
  TModuleTreeModel* model = ModelOf(tree);
  TTreeNode* previous = model->PreviousNode(node);
  // The view would hand the focus to the node after the deleted one: nothing stays focused or
  // highlighted until the remembered node is focused.
  tree->selectionModel()->clear();
  model->DeleteNode(node);
  SetActiveTree(tree, previous);
  // Nothing left before it: the editors are hidden.
  if (!previous) InitPanel(tree, nullptr);
}

namespace {
// Converts the text of a hex cell; shows why when it is no hex.
std::optional<QByteArray> HexCell(const QString& text) {
  auto bytes = HexStringToByteString(text);
  if (!bytes)
    Messages().ShowMessage(QCoreApplication::translate("TMainForm", "Sie können hier nur Hex-Daten (0-9,A-F) eingeben") +
                           '\n' + QCoreApplication::translate("TMainForm", "Die Änderungen werden nicht gespeichert !"));
  return bytes;
}
}  // namespace

bool TMainForm::VTModuleNewText(TTreeNode* node, int column, const QString& text) {
  const auto bytes = HexCell(text);
  if (!bytes) return false;
  if (column == 2) moduleModel_->SetNeuronId(node, *bytes);
  if (column == 5) moduleModel_->SetNodeData(node, *bytes);  // the user's own bytes
  // The editors show the edited node again; the control re-encodes its data.
  InitPanel(VTModule, node);
  return true;
}

bool TMainForm::VTVorlageNewText(TTreeNode* node, int column, const QString& text) {
  if (column == 0) {
    vorlageModel_->SetCaption(node, text);
    InitPanel(VTVorlage, node);
    return true;
  }
  const auto bytes = HexCell(text);
  if (!bytes) return false;
  vorlageModel_->SetNodeData(node, *bytes);
  InitPanel(VTVorlage, node);
  return true;
}

void TMainForm::ber1Click() {
  if (!frmAbout) frmAbout = new TfrmAbout(ProgramFolder, this);
  frmAbout->exec();
}

void TMainForm::HilfeimBrowserffnen1Click() {
  // Without a browser, or when the desktop cannot open the page, the user learns where it lies.
  const QString page = ProgramFolder + kHelpPage;
  if (!OpenUrl(QUrl::fromLocalFile(page)))
    Messages().ShowMessage(tr("Die Hilfe konnte nicht im Browser geöffnet werden. Die Hilfe-Seite ist:") + '\n' +
                           QDir::toNativeSeparators(page));
}

bool TMainForm::event(QEvent* event) {
  // Hints are tool tips: a command's status tip never replaces the status panels.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

void TMainForm::ShowStatusMessage(const QString& text) {
  // Only the first message of a burst starts the timer; later ones keep its deadline.
  if (!StatusMessageTimer->isActive()) {
    StatusMessageTimer->setInterval(Timing::Ms(kStatusMessageTime));
    StatusMessageTimer->start();
  }
  SetPanelColour(StatusPanels[0], QColor(0, 255, 255));
  StatusPanels[0]->setText(NowText() + "  " + text);
  statusBar()->repaint();
}

void TMainForm::StatusClockTimerTimer() { StatusPanels[3]->setText(NowText()); }

void TMainForm::StatusMessageTimerTimer() {
  StatusMessageTimer->stop();
  StatusPanels[0]->clear();
  SetPanelColour(StatusPanels[0], palette().color(QPalette::Button));
  statusBar()->repaint();
  QCoreApplication::processEvents();
}

void TMainForm::ResetProgress(bool clear, bool reading) {
  ProgressCaption = reading ? QStringLiteral("Reading...[%d%%]") : QStringLiteral("Writing...[%d%%]");
  QPalette pal = RWProgress->palette();
  pal.setColor(QPalette::Highlight, reading ? QColor(0, 255, 0) : QColor(255, 0, 0));
  RWProgress->setPalette(pal);
  RWProgress->setValue(0);
  if (clear) ProgressCaption.clear();
  ShowProgressCaption();
}

void TMainForm::SetProgress(int total, int done) {
  if (total <= 0 || done < 0) {
    qWarning("SetProgress: refused total %d, done %d", total, done);
    return;
  }
  const long long percent = static_cast<long long>(done) * 100 / total;
  if (percent > 100) {
    qWarning("SetProgress: refused total %d, done %d", total, done);
    return;
  }
  // A read of a large block sets the same percentage for many chunks in a row; the bar is painted
  // at once only when what it shows changes.
  if (RWProgress->value() == int(percent)) return;
  RWProgress->setValue(int(percent));
  RWProgress->repaint();
}

void TMainForm::ShowProgressCaption() {
  RWProgress->setFormat(ProgressBarFormat(ProgressCaption));
  RWProgress->setTextVisible(!ProgressCaption.isEmpty());
}
