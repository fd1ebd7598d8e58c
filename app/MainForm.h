#pragma once
// The main window: toolbar and menus, the template tree above the module tree, the editor pages,
// the progress bar and the status bar. FormCreate builds the working state at start, FormClose
// saves it at the end.
#include <QMainWindow>
#include <memory>

#include "ImageList.h"
#include "ModuleClass.h"
#include "Settings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class TModuleTreeModel;
struct TTreeNode;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;
class QWidget;
struct IUnknown;
class TfrmAbout;
class TfrmWerkNrInput;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the main window and runs FormCreate. When the editor control cannot be created the
  // program cannot start: returns nullptr and says why in *error.
  static std::unique_ptr<TMainForm> Create(const QString& programFolder, const QString& languageCode,
                                           QString* error);
  ~TMainForm() override;

  // Program-wide values set at start.
  QString ProgramFolder;  // ends in '/'
  QString LanguageCode;   // "DE", "EN" or another value of the settings
  QString TemplateRootWord;
  QString TemplateGroupWord;
  QString DialogFolder;  // initial folder of the open and save dialogs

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
  TModuleTreeModel* ModuleModel = nullptr;   // nodes of VTModule
  TModuleTreeModel* VorlageModel = nullptr;  // nodes of VTVorlage

  // Controls, named as the rest of the program knows them.
  QToolBar* TBXToolbar1 = nullptr;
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
  IUnknown* TREdit = nullptr;
  QWidget* TREditWidget = nullptr;

  // Forms created after the main window at start; owned by the main window.
  TfrmAbout* frmAbout = nullptr;
  TfrmWerkNrInput* frmWerkNrInput = nullptr;

  // Status messages in panel 0: a time-stamped text on aqua, cleared 2000 ms after the first
  // message of a burst (a message while the timer runs does not restart it).
  QTimer* StatusMessageTimer = nullptr;
  static constexpr int kStatusMessageTime = 2000;
  void ShowStatusMessage(const QString& text);
  void StatusMessageTimerTimer();

  // The progress bar of reads, writes and reprogramming. The caption is a format in which "%d"
  // stands for the percentage and "%%" for "%".
  QString ProgressCaption;
  void ResetProgress(bool clear, bool reading);
  // Shows done * 100 / total percent, rounded down. A total of 0 or less, or a result outside
  // 0 to 100, is the caller's error: the bar is left as it was and a warning is logged.
  void SetProgress(int total, int done);

  void ABeendenExecute();
  void ber1Click();
  void HilfeimBrowserffnen1Click();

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

 signals:
  // FormClose has run; the window is closing.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm(const QString& programFolder, const QString& languageCode);
  void BuildLayout();
  bool CreateEditorControl(QString* error);
  void FormCreate();
  void FormClose();
  void ShowProgressCaption();

  void SetupTree(QTreeView* tree, TModuleTreeModel* model);
};
