#pragma once
// The main window: toolbar and menus, the template tree above the module tree, the editor pages,
// the progress bar and the status bar. FormCreate builds the working state at start, FormClose
// saves it at the end.
#include <QHash>
#include <QMainWindow>
#include <QUrl>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "catalogue/ImageList.h"
#include "catalogue/ModuleClass.h"
#include "labels/LabelLines.h"
#include "logging/CsvLog.h"
#include "ProgramFolderLock.h"
#include "readwrite/ModuleReadWrite.h"
#include "Settings.h"
#include "trees/TreeFile.h"
#include "win/WinTypes.h"

struct IUnknown;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class TOwnPage;
class TModuleTreeModel;
class TModuleTreeRules;
struct TTreeNode;
struct TModuleNodeData;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;
class QWidget;
namespace AF_TRXEdit_TLB {
class TActiveForm_TRXEdit;
}
class TfrmAbout;
class TfrmConfigList;
class TfrmEinstellungen;
class TfrmLabelDruck;
class TLabelPrinter;
class TfrmWerkNrInput;
class TfrmModuleInit;
class TModuleProgramming;
class IComPortTester;
class IKernelLibrary;

// What the main window uses of the outside world; tests hand in their own.
struct TMainFormServices {
  IKernelLibrary* Kernel = nullptr;      // the communication kernel library
  IComPortTester* PortTester = nullptr;  // the test whether a COM port opens
  // The control library the program registered; the control is created only from it. Empty: the
  // program folder's own AF_TRXEdit.ocx.
  QString ControlLibrary = {};
  // How a write pauses the user-interface thread between its chunks, without handling messages.
  // Empty: the thread sleeps.
  std::function<void(int milliseconds)> Pause = {};
  // How the help page is opened. Empty: the desktop's browser.
  std::function<bool(const QUrl&)> OpenUrl = {};
  // A stand-in the window talks to in place of the created editor control: given the control's
  // interface, it returns the interface to use, with a reference of its own. Empty: the control.
  std::function<IUnknown*(IUnknown* control)> ControlStandIn = {};
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Shows the splash window, builds the main window with its editor control while the splash shows,
  // and runs FormCreate once the splash has closed itself. When the control cannot be created the
  // program cannot start: returns nullptr and says why in *error.
  static std::unique_ptr<TMainForm> Create(const QString& programFolder, const QString& languageCode,
                                           QString* error, const TMainFormServices& services = {});
  ~TMainForm() override;

  // What the window's callers use of it: the two trees' models, the two roads, the status bar's
  // panels and the module-type catalogue the start read (null before the start has built it).
  TModuleTreeModel* ModuleModel() const { return moduleModel_; }
  TModuleTreeModel* VorlageModel() const { return vorlageModel_; }
  TModuleReadWrite* ReadWrite() const { return readWrite_; }
  TModuleProgramming* Programming() const { return programming_; }
  const QLabel* StatusPanel(int index) const { return StatusPanels[index]; }
  const TModuleList* Catalogue() const { return ModuleList.get(); }

  // The communication kernel's side: the handle its messages are posted to, and its three
  // messages (an event block, the port state, a transfer's progress), handled on this thread.
  HWND KernelWindow() const { return Handle; }
  void OnKernelEvent(const void* block);
  void OnKernelPort(WPARAM wParam, LPARAM lParam);
  void OnKernelProgress(WPARAM wParam, LPARAM lParam);

  // The pictures of status panel 1: 0 the port works, 1 it does not.
  static TImageList StatusBarImages();

 signals:
  // FormClose has run; the window is closing.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tests' driver reads, for its checks only, what the window keeps without showing it; the
  // program body creates the work-number input at start.
  friend class TMainFormDriver;
  friend void CreateForms(TMainForm& mainForm);

  // Program-wide values set at start.
  QString ProgramFolder;  // ends in '/'
  QString LanguageCode;   // "DE", "EN" or another value of the settings
  QString TemplateRootWord;
  QString TemplateGroupWord;
  QString DialogFolder;  // initial folder of the open and save dialogs
  QString ControlLibrary;  // the library the editor control must come from

  // Settings copied from the settings file.
  TStartupSettings Settings;
  int KernelAddress = 0;
  QString GlobalLogFileName;

  // The image list of both trees (two pictures of its own, then four per catalogue entry) and the
  // chip pictures that every entry recolours.
  TImageList imgListVT = TImageList::TreeImages();
  TImageList imgListChip = TImageList::ChipImages();
  // The module-type catalogue, built in FormCreate.
  std::unique_ptr<TModuleList> ModuleList;

  // The tree whose focused node the editors show; none at start.
  QTreeView* ActiveTree = nullptr;
  TModuleTreeModel* moduleModel_ = nullptr;   // nodes of VTModule
  TModuleTreeModel* vorlageModel_ = nullptr;  // nodes of VTVorlage

  // Controls, named as the rest of the program knows them.
  QToolBar* TBXToolbar1 = nullptr;
  QToolBar* TBXToolbar1Row2 = nullptr;  // the toolbar's second row
  QTreeView* VTVorlage = nullptr;
  QTreeView* VTModule = nullptr;
  QTabWidget* pgcEditor = nullptr;
  QWidget* tsTAV = nullptr;
  QWidget* tsPYR = nullptr;
  QWidget* tsNEF = nullptr;
  QWidget* tsKOW = nullptr;
  QWidget* tsEditorFrame = nullptr;
  QProgressBar* RWProgress = nullptr;
  QLabel* StatusPanels[4] = {};
  QLineEdit* TBXAuftrag = nullptr;
  QLineEdit* TBXLogFileBasePath = nullptr;
  QLineEdit* TBXLogFileAuftrag = nullptr;
  QComboBox* TBXComboBoxItemNeuronID = nullptr;
  QCheckBox* cbLogFile = nullptr;
  QMenu* PopupModule = nullptr;
  QMenu* PopupVorlage = nullptr;
  QMenu* PopupComport = nullptr;

  QAction* AReadData = nullptr;
  QAction* AWriteData = nullptr;
  QAction* ALabelDruck = nullptr;
  QAction* ADeleteNode = nullptr;
  QAction* ABeenden = nullptr;
  QAction* ALoadVorlagen = nullptr;
  QAction* ASaveVorlagen = nullptr;
  QAction* ALoadTree = nullptr;
  QAction* ASaveTree = nullptr;

  // The embedded editor control (instance TREdit) and its window.
  std::unique_ptr<AF_TRXEdit_TLB::TActiveForm_TRXEdit> TREdit;
  QWidget* TREditWidget = nullptr;

  // Forms owned by the main window. The about box and the progress window of a programming are
  // built when first shown (null until then); frmWerkNrInput is created at start.
  TfrmAbout* frmAbout = nullptr;
  TfrmWerkNrInput* frmWerkNrInput = nullptr;
  TfrmModuleInit* frmModuleInit = nullptr;  // the progress window of a programming

  // Status messages in panel 0: a time-stamped text on aqua, cleared 2000 ms after the first
  // message of a burst (a message while the timer runs does not restart it).
  QTimer* StatusMessageTimer = nullptr;
  static constexpr int kStatusMessageTime = 2000;
  void ShowStatusMessage(const QString& text);
  void StatusMessageTimerTimer();
  // Panel 3: the date and time, renewed every second.
  QTimer* StatusClockTimer = nullptr;
  void StatusClockTimerTimer();

  // The progress bar of reads, writes and reprogramming. The caption is a format in which "%d"
  // stands for the percentage and "%%" for "%".
  QString ProgressCaption;
  void ResetProgress(bool clear, bool reading);
  // Shows done * 100 / total percent, rounded down. A total of 0 or less, or a result outside
  // 0 to 100, is the caller's error: the bar is left as it was and a warning is logged.
  void SetProgress(int total, int done);

  void ABeendenExecute();
  void ber1Click();
  // Opens the help page in the browser; says where the page lies when the desktop cannot open it.
  void HilfeimBrowserffnen1Click();
  // How the help page is opened.
  std::function<bool(const QUrl&)> OpenUrl;

  // The communication kernel: its window handle and the port.
  HWND Handle = nullptr;
  IKernelLibrary* Kernel = nullptr;
  IComPortTester* PortTester = nullptr;
  bool KernelOpened = false;
  int ComPortSetting = 0;  // [DEFAULT] COMPORT, 0 = automatic
  bool CheckComPort = false;
  int ComPortInUse = 0;
  // The COM port menu at status panel 1 and the panel's picture (0 the port works, 1 it does not).
  QAction* popupCOMAuto = nullptr;
  QAction* popupCOM[7] = {};  // 1 to 6
  QLabel* StatusPanel1Image = nullptr;
  int StatusPanel1ImageIndex = -1;
  TImageList imgListStatusBar = StatusBarImages();

  int ProbeComPort(int port);
  bool BuildComPortMenu();
  void StatusBarPanels1Click(const QPoint& globalPos);
  void popupCOMAutoClick(QAction* item);
  bool OpenKernelPort(int port);
  void StartKernel();
  void StopKernel();
  // Starts a job at KernelAddress.
  void StartJob(int job, const QByteArray& request = {});

  // Identification of modules: by a service pin or by a Neuron ID typed into the toolbar combo. The
  // read/write road takes the identity reports and hands on those it accepts; the tree rules give
  // the module its node and start its read.
  QString LastProgramId;
  QByteArray LastNeuronId;
  void AddIdentifiedModule(const QByteArray& neuronId, const QByteArray& programId);
  // Digits of a Neuron ID typed into the toolbar combo.
  static constexpr int kNeuronIdDigits = 12;
  void TBXComboBoxItemNeuronIDChange(const QString& text);
  void TBXComboBoxItemNeuronIDAcceptText(const QString& text);

  // ---- Reading, writing and verifying a module's data (readwrite/, MainFormReadWrite.cpp) ----
  // The road of "Daten lesen" and "Daten schreiben", and the service-pin guard; its answers come
  // through OnKernelEvent.
  TModuleReadWrite* readWrite_ = nullptr;
  // How a write pauses the user-interface thread between its chunks, without handling messages.
  std::function<void(int milliseconds)> Pause;
  // ---- end of reading, writing and verifying ----

  // Trees.
  TModuleTreeModel* ModelOf(const QTreeView* tree) const;
  TTreeNode* FocusedNode(const QTreeView* tree) const;
  // Marks a tree as the active one (blue border, the other the button face), gives it the focus and,
  // when a node is given, selects and focuses that node.
  void SetActiveTree(QTreeView* tree, TTreeNode* node = nullptr);
  void VTAllFocusChanged(QTreeView* tree, TTreeNode* node);
  // Enables the actions by the active tree and its focused node.
  void ActionListUpdate();
  void ADeleteNodeExecute();
  // The hint of a data-length cell: the data blocks of the node's type.
  QString BlockHint(const QString& programId) const;
  // Accepted cell edits; false when the text was refused.
  bool VTModuleNewText(TTreeNode* node, int column, const QString& text);
  bool VTVorlageNewText(TTreeNode* node, int column, const QString& text);

  // ---- Tree files (MainFormTreeFiles.cpp) ----
  // The template tree (".vtr") is loaded and saved from the menu "Datei"; the module tree (".tr")
  // has the same pair of actions without a menu item. At start and exit the automatic files
  // "auto.vtr" and "auto.tr" in the program folder are used as the settings say.
  void ALoadVorlagenExecute();
  void ASaveVorlagenExecute();
  void ALoadTreeExecute();
  void ASaveTreeExecute();
  // Loads a tree file into a tree in place of its nodes and restores their expansion; false with
  // the message in *error when it could not be read whole: the tree then keeps what it held.
  bool LoadTreeFromFile(QTreeView* tree, const QString& fileName, QString* error);
  // Saves a tree with its nodes' expansion and selection; false with the message in *error.
  bool SaveTreeToFile(QTreeView* tree, const QString& fileName, QString* error);
  // Copies the view's expansion and selection into the nodes' layout, as a save stores it.
  void StoreViewLayout(QTreeView* tree);
  // Start: an automatic file that exists is loaded; one that is refused is renamed to a free name
  // (name + ".bad", name + ".1.bad", …), then the tree is emptied and the message shown with the
  // name the file was kept under. Exit: the tree is saved (a failure is
  // shown), unless its automatic file was refused and the tree holds nothing but what the start
  // rebuilds, or the refused file could not be renamed and is still the only copy.
  void LoadAutoTreeFile(QTreeView* tree, const QString& name);
  void SaveAutoTreeFile(QTreeView* tree, const QString& name);
  // The trees whose automatic file was refused at start: true when it was renamed.
  QHash<const QTreeView*, bool> RefusedAutoTreeFiles;
  // The trees whose automatic file the start loaded (or found missing), with what was under its
  // name then. At exit a file that changed since is never replaced: it stays, the tree is saved
  // beside it under a free name and a message says where. A save of this program's own to the
  // file takes a new stamp.
  QHash<const QTreeView*, TTreeFileStamp> LoadedAutoTreeFiles;
  QString AutoTreeFileName(const QTreeView* tree) const;
  void RestampAutoTreeFiles(const QString& savedFile);
  // The automatic files belong to the one program that runs on the program folder. FormCreate takes
  // the folder's lock before it loads them; a program that finds the folder in use by another one
  // says so at start and saves neither file at exit, so the other's work is not replaced. FormClose
  // releases the lock once it has saved. A program that cannot take the lock (see the lock's
  // causes) says so at start, naming the lock file and why.
  std::unique_ptr<TProgramFolderLock> FolderLock;
  void TakeProgramFolder();
  QString FolderLockFailure(const TProgramFolderLock& lock) const;
  bool OwnsAutoTreeFiles() const;
  // The open and the save dialog, in DialogFolder, listing the files of the preset pattern; the
  // chosen file, empty when cancelled.
  // A title names what is asked for; without one the dialogs say "Öffnen" and "Speichern unter".
  QString ExecuteOpenDialog(const QString& preset, const QString& title = {});
  QString ExecuteSaveDialog(const QString& preset);

  // ---- Reprogramming a module (MainFormProgramming.cpp, programming/) ----
  // The programming road; its answers (7, 160 and 16F hex) come through OnKernelEvent.
  TModuleProgramming* programming_ = nullptr;
  // Programs a module node's module with a program template node's program, once the user has
  // confirmed it; both records are copied at the start. False when it did not start.
  bool ProgramModule(const TModuleNodeData& templ, const TModuleNodeData& module);
  bool ProgrammingRunning() const;
  // Actions that would free the nodes of a running programming (a drop, loading a tree, closing the
  // window) call this first: while a programming runs it says so and returns true.
  bool RefuseWhileProgramming();
  // The same for deleting a node: refused when the node, or one beneath it, is the running
  // programming's module or program template.
  bool RefuseDeleteWhileProgramming(const TTreeNode* node);
  // ---- end of reprogramming ----

  // ---- Templates, drag and drop and the dummy module (MainFormTemplates.cpp, templates/) ----
  // The rules of the trees: drags and drops, the dummy module, a CSV line into a node, the node of
  // an identified module.
  TModuleTreeRules* TreeRules = nullptr;
  // Rebuilds the program-template root as the first top-level node of the tree: one program
  // template per catalogue type whose program file lies in the program-file folder; expanded when
  // asked. Program files that cannot be read are left out and named in one message.
  void LoadProgramTemplates(QTreeView* tree, bool expand);
  // "Zeige Editor (ohne Modul)": a dummy module of the template tree's focused program template.
  // Returns the dummy module, null when none was made.
  TTreeNode* ShowEditor();
  QAction* ShowEditor1 = nullptr;  // the item of the menu "Einstellungen"
  QAction* TBXItem2 = nullptr;     // the item of the template tree's popup menu
  // ---- end of templates ----

  // ---- Editors: the hosted editor control and the main window's own editor pages ----
  // The tick item "Keine Editoren verwenden" of the menu "Einstellungen"; off at start.
  QAction* miNoEditors = nullptr;
  // The main window's own editor pages, in the order of the page control (tsTAV, tsPYR, tsNEF,
  // tsKOW): the types each shows, its controls (built the first time the page is needed) and how it
  // turns a node's data into them and back.
  std::array<TOwnPage*, 4> OwnPages{};
  // The own page that shows a type code; null when none does.
  TOwnPage* OwnPageOf(const QString& typeCode) const;
  // Set while the control is cleared for a node without data: its report is not stored.
  bool IgnoreHexData = false;
  // The node whose data the control is loading (InitPanel), and its tree; null otherwise.
  QTreeView* LoadingTree = nullptr;
  TTreeNode* LoadingNode = nullptr;

  // Shows the editor pages for the type code of an identifier (its first five characters) and
  // hides the others; true when a page is shown. An empty identifier hides every page.
  // A failure of the editor control throws AF_TRXEdit_TLB::EOleException.
  bool SetEditor(const QString& id);
  // The control's OnHexData: the re-encoded data go into the active tree's focused node.
  void TREditHexData(AF_TRXEdit_TLB::TActiveForm_TRXEdit* sender, const QString& HexStr);
  // Binds the control's OnHexData to TREditHexData; done once the control exists.
  void ConnectEditorControl();
  // Stores the bytes of a hex string as the data of a module or data template; other nodes stay,
  // and so does a node that holds only part of its record.
  void SetNodeDataFromHex(QTreeView* tree, TTreeNode* node, const QString& hexStr);
  void miNoEditorsClick();
  // Fills the editors from a node; with no tree or node (or no editors wanted) hides them all.
  void InitPanel(QTreeView* tree, TTreeNode* node);
  // Rebuilds a node's data from the page that shows it.
  void ApplyPanel(QTreeView* tree, TTreeNode* node);
  // ApplyPanel for the active tree's focused node, when there is one.
  void ApplyActivePanel();
  // The type code the editor control's current editor was activated for; empty before the first.
  QString EditorControlType;

  // ---- CSV log of verified writes (MainFormLog.cpp) ----
  // The per-order log that the toolbar's base folder and order number give; OrderLog.FileName is
  // shown in status panel 2 and is empty at start.
  TLogFileName OrderLog;
  // Builds the per-order log's name, shows it in status panel 2 (aqua when the order's folder
  // exists) and keeps it in OrderLog.
  QString BuildLogFileName(const QString& base, const QString& order);
  void TBXLogFileBasePathChange(const QString& text);
  void TBXLogFileAuftragChange(const QString& text);
  void TBXLogFileBasePathAcceptText(const QString& text);
  void TBXLogFileAuftragAcceptText(const QString& text);
  // The editor control's floor text for a node of the type code: only when the control's current
  // editor is that type's and shows its floor text; empty otherwise.
  QString EditorFloorText(const QString& typeCode);

  // ---- CSV configuration list (MainFormConfigList.cpp) ----
  // Built when the menu item first shows it; owned by the main window.
  TfrmConfigList* frmConfigList = nullptr;
  // The dialog, built on its first use with what it needs of the window.
  TfrmConfigList* ConfigListDialog();
  QAction* LadeModulausCSVDatei1 = nullptr;  // "Lade Modul aus CSV-Datei": shows the dialog modally
  void LadeModulausCSVDatei1Click();

  // ---- Settings dialog (MainFormSettings.cpp) ----
  // Built when the menu item first shows it; owned by the main window.
  TfrmEinstellungen* frmEinstellungen = nullptr;
  // "Einstellungen": shows the settings dialog; after OK the settings that act at once are read
  // again (kernel address, label route, the tree and drop flags).
  void Einstellungen2Click();

  // ---- Program-file update (MainFormUpdate.cpp, update/) ----
  // "Update Progfiles (Internet-Zugriff)": the menu shows it disabled.
  void UpdateProgfiles1Click();

  // ---- Label printing (MainFormLabels.cpp) ----
  TfrmLabelDruck* frmLabelDruck = nullptr;  // built when "Label-Druck" first shows it
  TLabelPrinter* LabelPrinter = nullptr;
  QAction* TBXItem4 = nullptr;  // "Letzten Druck wiederholen"
  void ALabelDruckExecute();
  void TBXItem4Click();
  // What the label of a module node is built from: the node, the shown pages, the floor text, the
  // order number and, for PYR24, the bus file (whose failure is shown here).
  TLabelSource LabelSourceOf(const TTreeNode* node);

  TMainForm(const QString& programFolder, const QString& languageCode, const TMainFormServices& services);
  void BuildLayout();
  bool CreateEditorControl(const std::function<IUnknown*(IUnknown*)>& standIn, QString* error);
  // Builds the module-type catalogue; its message waits in CatalogueMessages for FormCreate.
  void ReadCatalogue();
  QStringList CatalogueMessages;
  // Lays the hidden window out and paints it once off the screen.
  void LayOutAhead();
  void FormCreate();
  void FormClose();
  void ShowProgressCaption();

  void SetupTree(QTreeView* tree, TModuleTreeModel* model);
  // Tree files: the load and save roads of the four actions.
  void LoadTreeFromDialog(QTreeView* tree, const QString& preset);
  void SaveTreeFromDialog(QTreeView* tree, const QString& preset);
  QString ExecuteFileDialog(bool save, const QString& preset, const QString& title = {});

  // Reading and writing: creates the timers and connects the two actions.
  void SetupReadWrite();
  // Reprogramming: creates the programming road.
  void SetupProgramming();
  // Templates: dragging between the trees, the dummy module's menu items.
  void SetupTemplates();
  // At exit: whether the program-template root is expanded, into the settings file.
  void SaveProgExpand();
  // Where the window takes part in a read or a write; see MainFormReadWrite.cpp.
  void ReadCompleted(TTreeNode* node);
  // Logs a verified write of a node under the order it was made for (MainFormLog.cpp) when "Log"
  // is ticked: a failure is shown, the verification ends as usual.
  void LogVerifiedWrite(TTreeNode* node, const TModuleReadWrite::TWriteLog& write);
  void SetupLog();
  void SetupLabels();
  void SetupConfigList();
  // Editors: the menu item "Keine Editoren verwenden"; the pages' controls wait for their first use.
  void SetupEditors();
  // SetEditor with the control's answer to Editor_Supported for the identifier's type code, asked
  // before: the control's page, when it is shown, activates the type's editor.
  bool ShowEditorPages(const QString& id, bool supported);
  void StoreNodeData(QTreeView* tree, TTreeNode* node, const QByteArray& bytes);
};
