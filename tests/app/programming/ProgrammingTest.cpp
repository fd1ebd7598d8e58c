// Reprogramming a module through the main window, against a kernel whose answers follow a script:
// the request sequences, the time-outs, the progress window and bar, and the refusals while a
// programming runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>

#include "MainFormTest.h"
#include "MessageSink.h"
#include "ProgramEntry.h"
#include "ScopedTimingScale.h"
#include "dialogs/frmModuleInit.h"
#include "kernel/KernelRequests.h"
#include "programming/ModuleProgramming.h"
#include "trees/ModuleTree.h"

namespace {

const QByteArray kNid = QByteArray::fromHex("00A1B2C3D4E5");
const QByteArray kOtherNid = QByteArray::fromHex("0B0B0B0B0B0B");

// Answers the programming's jobs as its script says. Answers come later, as the kernel library
// posts them: on the next turn of the event loop, or, with Manual set, when the test delivers them.
class TScriptedKernel : public TFakeKernel {
 public:
  // Status of the end of the transfer (code 7); nothing: the transfer is never reported.
  std::optional<uint32_t> Transfer = 0;
  // Results of the answers to 158 and to 16E, one per request in order; -1 or none left: no answer.
  QList<int> Checks;
  QList<int> Dones;
  bool Manual = false;
  QObject* Receiver = nullptr;
  // A wait that gets no answer ends as its time runs out; the test runs that out at once, so no
  // answered wait ever races its own time-out on a loaded machine.
  std::function<void()> TimeUp;

  void StartTRQJob(int32_t kernelAddress, int32_t job, const QByteArray& request) override {
    TFakeKernel::StartTRQJob(kernelAddress, job, request);
    const Job sent{kernelAddress, job, request};
    const auto next = [](QList<int>& results) { return results.isEmpty() ? -1 : results.takeFirst(); };
    if (job == kJobProgramTransfer) {
      if (Transfer)
        Answer(TransferEnd(*Transfer));
      else
        Silent();
    } else if (job == kJobSendAwait && sent.RequestCode() == kReqProgramCheck) {
      if (const int result = next(Checks); result >= 0)
        Answer(CheckAnswer(sent.NeuronId(), uint8_t(result)));
      else
        Silent();
    } else if (job == kJobSendAwait && sent.RequestCode() == kReqProgramDone) {
      if (const int result = next(Dones); result >= 0)
        Answer(DoneAnswer(sent.NeuronId(), uint8_t(result)));
      else
        Silent();
    }
  }

  // The jobs in a compact form: "19", or the request code of a job 41 ("158", "16E", "15E").
  QStringList Requests() const {
    QStringList out;
    for (const Job& job : Jobs)
      out << (job.Request.isEmpty() ? QString::number(job.Code)
                                    : QString::number(job.RequestCode(), 16).toUpper());
    return out;
  }
  int Count(const QString& request) const { return int(Requests().count(request)); }

 private:
  void Answer(const QByteArray& block) {
    if (Manual) {
      Pending.append(block);
      return;
    }
    QMetaObject::invokeMethod(
        Receiver, [this, block] { Deliver(block.constData()); }, Qt::QueuedConnection);
  }
  void Silent() {
    if (!Manual && TimeUp) QMetaObject::invokeMethod(Receiver, TimeUp, Qt::QueuedConnection);
  }
};

// Runs the event loop, without sleeping, until the condition holds or the time is up. True when
// the condition held at some moment: events handled after that moment may change it again.
bool RunUntil(const std::function<bool()>& done, int milliseconds = 60000) {
  if (done()) return true;
  bool met = false;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!met && done()) {
      met = true;
      loop.quit();
    }
  });
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  poll.start();
  loop.exec();
  return met || done();
}

class Programming : public TMainFormTestWith<TScriptedKernel> {
 protected:
  void SetUp() override { Start("DE"); }

  void Start(const QString& language) {
    form.reset();
    // The test builds the template tree itself: the start lists no program templates.
    dir.write("progfiles/TelvarCenter.ini", "[SATRTUP]\r\nLOAD_PROG=0\r\n[DEFAULT]\r\n");
    programPath = dir.write("progfiles/KOP301.lfs", ProgramFileBytes("KOP30105"));
    ASSERT_NO_FATAL_FAILURE(StartWindow(language));
    // The forms that the program body creates after the main window; the progress window is built
    // when a programming first shows it.
    CreateForms(*form);
    ASSERT_FALSE(WindowShown());
    kernel.Receiver = form.get();
    kernel.TimeUp = [this] { form->Programming()->XFerTimeoutTimer(); };
    kernel.Jobs.clear();

    TModuleTreeModel* templates = form->VorlageModel();
    TTreeNode* root = templates->AddChild();
    ChangeRecord(templates, root, [](TModuleNodeData& r) {
      r.Kind = nkProgramTemplateRoot;
      r.Caption = "Programm-Vorlagen ";
    });
    templ = templates->AddChild(root);
    ChangeRecord(templates, templ, [&](TModuleNodeData& r) {
      r.Kind = nkProgramTemplate;
      r.Caption = "Kabinentableau";
      r.ProgramId = "KOP30-105";
      r.HwClass = 3;
      r.NeuronIdOrPath = QFile::encodeName(programPath);
    });
    module = AddModule(kNid, "KOP30105");
  }

  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId) {
    TTreeNode* node = form->ModuleModel()->AddChild();
    ChangeRecord(form->ModuleModel(), node, [&](TModuleNodeData& r) {
      r.Kind = nkModule;
      r.ProgramId = programId;
      r.HwClass = 3;
      r.NeuronIdOrPath = neuronId;
    });
    return node;
  }

  // The programming road is started with the two nodes' records, as the window starts it once the
  // user has confirmed.
  bool Program() { return form->Programming()->ProgramModule(templ->Record, module->Record); }
  bool RunToEnd() { return WaitUntilIdle(form->Programming(), 60000); }
  TModuleProgramming::TStep Step() const { return form->Programming()->Step(); }
  // The progress window of a programming; null before a programming first showed it.
  TfrmModuleInit* ProgressWindow() const { return Ui().Control<TfrmModuleInit>("frmModuleInit"); }
  bool WindowShown() const { return ProgressWindow() && !ProgressWindow()->isHidden(); }
  QString StepText() const { return ProgressWindow()->Panel1->text(); }

  // Answered waits last long enough that their answers always come first; unanswered ones are
  // ended by the kernel's TimeUp.
  ScopedTimingScale scale{0.1};
  QString programPath;
  TTreeNode* templ = nullptr;
  TTreeNode* module = nullptr;
};

TEST_F(Programming, ConfirmedProgramReachesTheModuleAndAsksForItsIdentity) {
  kernel.Checks = {1};
  kernel.Dones = {4};
  TSignalWait status(form->Programming(), &TModuleProgramming::StatusMessage);
  ASSERT_TRUE(Program());
  EXPECT_TRUE(form->Programming()->Running());
  EXPECT_EQ(dir.read("lonapb.lfs"), ProgramFileBytes("KOP30105"));
  ASSERT_TRUE(status.WaitUntil([&] { return Step() == TModuleProgramming::TStep::PauseAfterSuccess; }, 60000));
  EXPECT_TRUE(Ui().StatusText(0).endsWith("  Modul erfolgreich programmiert"));
  ASSERT_TRUE(RunToEnd());

  EXPECT_EQ(kernel.Requests(), (QStringList{"19", "158", "16E", "15E"}));
  EXPECT_EQ(kernel.Jobs[0].Code, kJobProgramTransfer);
  EXPECT_TRUE(kernel.Jobs[0].Request.isEmpty());
  EXPECT_EQ(kernel.Jobs[1].Request.toHex(), QByteArray("5801" "00000000" "00a1b2c3d4e5" "4b4f503330" "585858"));
  EXPECT_EQ(kernel.Jobs[2].Request.toHex(), QByteArray("6e01" "00000000" "00a1b2c3d4e5"));
  EXPECT_EQ(kernel.Jobs[3].Request, MakeIdentityQuery(kNid));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(kernel.Jobs[i].Code, kJobSendAwait);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
  EXPECT_TRUE(recorder.warnings.isEmpty());
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(!ProgressWindow() || !ProgressWindow()->Timer1->isActive());
  EXPECT_FALSE(Ui().Progress()->isTextVisible());
}

// ---- The request sequences ----

struct SequenceCase {
  const char* name;
  std::optional<uint32_t> transfer;
  QList<int> checks;
  QList<int> dones;
  int checksSent;
  int donesSent;
  bool identityQuery;
  const char* message;  // nullptr: none
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ProgrammingSequence : public Programming, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ProgrammingSequence, SendsAndEndsAsTheAnswersSay) {
  const SequenceCase& c = GetParam();
  kernel.Transfer = c.transfer;
  kernel.Checks = c.checks;
  kernel.Dones = c.dones;
  ASSERT_TRUE(Program());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(kernel.Count("19"), 1);
  EXPECT_EQ(kernel.Count("158"), c.checksSent);
  EXPECT_EQ(kernel.Count("16E"), c.donesSent);
  EXPECT_EQ(kernel.Count("15E"), c.identityQuery ? 1 : 0);
  if (c.identityQuery) {
    EXPECT_EQ(kernel.Requests().last(), "15E");
  }
  EXPECT_EQ(recorder.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(Ui().Progress()->isTextVisible());
  EXPECT_FALSE(form->Programming()->XFerTimeout->isActive());
}

QList<int> Always(int result) { return QList<int>(21, result); }

INSTANTIATE_TEST_SUITE_P(
    Table, ProgrammingSequence,
    ::testing::Values(
        SequenceCase{"SilentKernel", std::nullopt, {}, {}, 0, 0, false, "Fehler bei der Dateiübertragung Fehler-Nr.: 4"},
        SequenceCase{"TransferFailed", 1, {}, {}, 0, 0, false, "Fehler bei der Dateiübertragung Fehler-Nr.: 1"},
        SequenceCase{"TransferStatusOtherThanOneIsSuccess", 2, {1}, {4}, 1, 1, true, nullptr},
        SequenceCase{"CheckNeverAnswered", 0, {}, {}, 21, 0, false, "Modul konnte nicht upgedatet werden !"},
        SequenceCase{"CheckRefusedEveryTime", 0, Always(0), {}, 21, 0, false, "Modul konnte nicht upgedatet werden !"},
        SequenceCase{"ThreeRefusalsThenSuccess", 0, {0, 0, 0, 1}, {4}, 4, 1, true, nullptr},
        SequenceCase{"SilentTriesThenSuccess", 0, {-1, -1, 1}, {4}, 3, 1, true, nullptr},
        SequenceCase{"DoneRefusedThenSuccess", 0, {1, 1}, {3, 4}, 2, 2, true, nullptr},
        SequenceCase{"DoneNeverAnswered", 0, Always(1), {}, 21, 21, false, "Modul konnte nicht upgedatet werden !"},
        SequenceCase{"SuccessInTheLastTry", 0, QList<int>(20, 0) << 1, {4}, 21, 1, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The waits ----

TEST_F(Programming, EachWaitTakesOnlyItsOwnAnswer) {
  kernel.Manual = true;
  kernel.Checks = {1};
  ASSERT_TRUE(Program());
  // Waiting for the end of the transfer: answers to 158 and 16E do not end it.
  kernel.Pending.prepend(TScriptedKernel::CheckAnswer(kNid, 1));
  kernel.Pending.prepend(TScriptedKernel::DoneAnswer(kNid, 4));
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_EQ(Step(), TModuleProgramming::TStep::Transfer);
  EXPECT_FALSE(form->Programming()->XferDone);
  EXPECT_TRUE(form->Programming()->XFerTimeout->isActive());
  EXPECT_EQ(kernel.Requests(), QStringList{"19"});

  ASSERT_TRUE(kernel.DeliverNext());  // the end of the transfer
  EXPECT_EQ(Step(), TModuleProgramming::TStep::Check);
  EXPECT_EQ(kernel.Requests(), (QStringList{"19", "158"}));
  // Waiting for the answer to 158: a failed transfer end and an answer to 16E do not end it.
  kernel.Pending.prepend(TScriptedKernel::TransferEnd(1));
  kernel.Pending.prepend(TScriptedKernel::DoneAnswer(kNid, 4));
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_EQ(Step(), TModuleProgramming::TStep::Check);
  EXPECT_EQ(form->Programming()->Try(), 0);

  ASSERT_TRUE(kernel.DeliverNext());  // 158 accepted
  EXPECT_EQ(form->Programming()->XferResult, 2);
  EXPECT_EQ(Step(), TModuleProgramming::TStep::PauseBeforeDone);
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(Programming, ARefusalIsFollowedAtOnceAndAnAcceptanceAfterAPause) {
  kernel.Manual = true;
  kernel.Checks = {0, 1};
  kernel.Dones = {4};
  ASSERT_TRUE(Program());
  ASSERT_TRUE(kernel.DeliverNext());  // the end of the transfer
  ASSERT_TRUE(kernel.DeliverNext());  // 158 refused: the next try is sent from its handling
  EXPECT_EQ(kernel.Requests(), (QStringList{"19", "158", "158"}));
  EXPECT_EQ(form->Programming()->Try(), 1);
  ASSERT_TRUE(kernel.DeliverNext());  // 158 accepted: 16E waits for the pause
  EXPECT_EQ(kernel.Count("16E"), 0);
  EXPECT_FALSE(form->Programming()->XFerTimeout->isActive());
  EXPECT_TRUE(form->Programming()->PauseTimer->isActive());
  ASSERT_TRUE(RunUntil([&] { return kernel.Count("16E") == 1; }));
  EXPECT_EQ(Step(), TModuleProgramming::TStep::Done);
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(kernel.Requests(), (QStringList{"19", "158", "158", "16E", "15E"}));
}


TEST_F(Programming, TheRecordsAreCopiedAtTheStart) {
  kernel.Checks = {1};
  kernel.Dones = {4};
  ASSERT_TRUE(Program());
  ChangeRecord(form->VorlageModel(), templ, [](TModuleNodeData& r) { r.ProgramId = "KOP31-101"; });
  ChangeRecord(form->ModuleModel(), module, [](TModuleNodeData& r) { r.NeuronIdOrPath = kOtherNid; });
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(kernel.Requests(), (QStringList{"19", "158", "16E", "15E"}));
  EXPECT_EQ(kernel.Jobs[1].Request, MakeProgramCheck(kNid, "KOP30"));
  EXPECT_EQ(kernel.Jobs[2].Request, MakeProgramDone(kNid));
  EXPECT_EQ(kernel.Jobs[3].Request, MakeIdentityQuery(kNid));
}

// ---- What stops a programming before anything is sent ----

struct RefusalCase {
  const char* name;
  std::function<void(TModuleNodeData& templ, TModuleNodeData& module, TempDir& dir)> change;
  bool warning;            // a warning box, else a message
  const char* startsWith;  // the start of its text
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ProgrammingRefused : public Programming, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProgrammingRefused, SendsNothingAndSaysWhy) {
  const RefusalCase& c = GetParam();
  TModuleNodeData templRecord = templ->Record;
  TModuleNodeData moduleRecord = module->Record;
  c.change(templRecord, moduleRecord, dir);
  form->VorlageModel()->SetRecord(templ, templRecord);
  form->ModuleModel()->SetRecord(module, moduleRecord);
  EXPECT_FALSE(Program());
  EXPECT_FALSE(form->Programming()->Running());
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  EXPECT_FALSE(WindowShown());
  const QStringList& said = c.warning ? recorder.warnings : recorder.messages;
  const QStringList& other = c.warning ? recorder.messages : recorder.warnings;
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(c.startsWith))) << said[0].toStdString();
  EXPECT_TRUE(other.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgrammingRefused,
    ::testing::Values(
        RefusalCase{"HardwareClassesDiffer", [](auto&, auto& n, auto&) { n.HwClass = 5; }, true,
                    "Achtung! Programm und Prozesson sind inkompatibel."},
        RefusalCase{"ProgramIdsDiffer", [](auto&, auto& n, auto&) { n.ProgramId = "KOP31105"; }, true,
                    "Achtung! Die Programm-ID"},
        RefusalCase{"NeuronIdTooShort", [](auto&, auto& n, auto&) { n.NeuronIdOrPath.chop(1); }, false,
                    "Die Neuron-ID des Moduls ist ungültig (5 statt 6 Bytes)"},
        RefusalCase{"NeuronIdTooLong", [](auto&, auto& n, auto&) { n.NeuronIdOrPath += '\x01'; }, false,
                    "Die Neuron-ID des Moduls ist ungültig (7 statt 6 Bytes)"},
        // The template's file is the one of its type in the program-file folder.
        RefusalCase{"ProgramFileMissing", [](auto&, auto&, auto& d) { QFile::remove(d.path("progfiles/KOP301.lfs")); },
                    false, "Die Programmdatei \""},
        RefusalCase{"NoProgramFileGivenNorInTheFolder",
                    [](auto& t, auto&, auto& d) {
                      t.NeuronIdOrPath.clear();
                      QFile::remove(d.path("progfiles/KOP301.lfs"));
                    },
                    false, "Die Programmdatei \""},
        // A program file too short for its program ID (bytes 32 to 39) is no program.
        RefusalCase{"ProgramFileOf39Bytes",
                    [](auto&, auto&, auto& d) {
                      d.write("progfiles/KOP301.lfs", ProgramFileBytes("KOP30105").left(39));
                    },
                    false, "Die Programmdatei \""},
        RefusalCase{"EmptyProgramFile", [](auto&, auto&, auto& d) { d.write("progfiles/KOP301.lfs", ""); }, false,
                    "Die Programmdatei \""},
        // A folder where the copy belongs: it cannot be written, and nothing older is transferred.
        RefusalCase{"CopyCannotBeWritten", [](auto&, auto&, auto& d) { d.write("lonapb.lfs/x", "x"); }, false,
                    "Die Programmdatei konnte nicht nach \""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Programming, WarningsFollowTheLanguageCode) {
  Start("FR");
  ChangeRecord(form->ModuleModel(), module, [](TModuleNodeData& r) { r.HwClass = 5; });
  EXPECT_FALSE(Program());
  EXPECT_EQ(recorder.warnings,
            QStringList{"Look out! Program and processor are incompatible. Process is aborted!\n\n"
                        "Source: HWCLASS=3, Target: HWCLASS=5"});
}

TEST_F(Programming, MessagesAndTheProgressWindowSpeakEnglishWithTheLanguageLibrary) {
  const TProgramTexts english("EN");
  ASSERT_TRUE(english.Loaded());
  Start("EN");
  kernel.Transfer = 1;
  ASSERT_TRUE(Program());
  EXPECT_FALSE(Program());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(recorder.messages, (QStringList{"A module is being programmed. Please wait until the update has finished.",
                                            "Error in the file transfer, error no.: 1"}));
  // The failed transfer never showed the progress window; one built now, as the first programming
  // that shows it builds it, speaks English too.
  EXPECT_FALSE(WindowShown());
  TfrmModuleInit window(form.get());
  EXPECT_EQ(window.Label1->text(), "Module update in progress, please wait !");
}

TEST_F(Programming, TheProgramFileIsCopiedOverAnOlderCopy) {
  dir.write("lonapb.lfs", ProgramFileBytes("KOP31101") + QByteArray(4000, 'x'));
  ASSERT_TRUE(QFile::setPermissions(dir.path("lonapb.lfs"), QFileDevice::ReadOwner));
  kernel.Transfer = std::nullopt;
  ASSERT_TRUE(Program());
  EXPECT_EQ(dir.read("lonapb.lfs"), ProgramFileBytes("KOP30105"));
  EXPECT_TRUE(QFile::permissions(dir.path("lonapb.lfs")) & QFileDevice::WriteOwner);
  // A failed transfer keeps the copy.
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(dir.exists("lonapb.lfs"));
}

// ---- One programming at a time ----

TEST_F(Programming, ASecondProgrammingIsRefusedWhileOneRuns) {
  kernel.Manual = true;
  ASSERT_TRUE(Program());
  TTreeNode* other = AddModule(kOtherNid, "KOP30101");
  EXPECT_FALSE(form->Programming()->ProgramModule(templ->Record, other->Record));
  EXPECT_EQ(recorder.messages, QStringList{TModuleProgramming::RefusalText()});
  EXPECT_EQ(kernel.Requests(), QStringList{"19"});
  // The window refuses what would free the running programming's nodes: closing it, too.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(recorder.messages.size(), 2);
  EXPECT_EQ(recorder.messages.last(), TModuleProgramming::RefusalText());
  // The first one goes on.
  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_EQ(kernel.Jobs.last().Request, MakeProgramCheck(kNid, "KOP30"));
}

class ProgrammingWindow : public Programming {
 protected:
  void SetUp() override {
    Programming::SetUp();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Focuses a node as the user does: a click on its row.
  void Click(QTreeView* tree, TTreeNode* node) {
    tree->expandAll();
    ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(tree, node));
    ASSERT_EQ(Ui().FocusedNode(tree), node);
  }
};

TEST_F(ProgrammingWindow, DeletingTheModuleOrItsTemplateIsRefusedWhileItRuns) {
  kernel.Manual = true;
  TTreeNode* other = AddModule(kOtherNid, "KOP30101");
  TTreeNode* group = form->VorlageModel()->AddChild();
  ChangeRecord(form->VorlageModel(), group, [](TModuleNodeData& r) { r.Kind = nkDataTemplateGroup; });
  TTreeNode* data = form->VorlageModel()->AddChild(group);
  ChangeRecord(form->VorlageModel(), data, [](TModuleNodeData& r) {
    r.Kind = nkDataTemplate;
    r.ProgramId = "KOP301";
  });
  ASSERT_TRUE(Program());

  Click(Ui().ModuleTree(), module);
  Ui().Trigger("ADeleteNode");
  EXPECT_EQ(recorder.messages, QStringList{TModuleProgramming::RefusalText()});
  EXPECT_TRUE(recorder.questions.isEmpty());
  // The template tree becomes active with a data template; its program template and the root
  // above it are held too.
  Click(Ui().TemplateTree(), data);
  for (TTreeNode* held : {templ, templ->Parent}) {
    Click(Ui().TemplateTree(), held);
    Ui().Trigger("ADeleteNode");
  }
  EXPECT_EQ(recorder.messages.size(), 3);
  EXPECT_TRUE(recorder.questions.isEmpty());
  EXPECT_EQ(form->ModuleModel()->rowCount(), 2);
  EXPECT_EQ(form->VorlageModel()->rowCount(), 2);

  // Other nodes are deleted as usual.
  recorder.answer = IMessageSink::Answer::Yes;
  Click(Ui().ModuleTree(), other);
  Ui().Trigger("ADeleteNode");
  EXPECT_EQ(recorder.questions.size(), 1);
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);

  // Once the programming has ended, the module can go too.
  kernel.Pending.clear();
  kernel.Transfer = std::nullopt;
  form->Programming()->XFerTimeoutTimer();
  EXPECT_FALSE(form->Programming()->Running());
  Click(Ui().ModuleTree(), module);
  Ui().Trigger("ADeleteNode");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 0);
}

TEST_F(ProgrammingWindow, ClosingTheWindowIsRefusedWhileItRuns) {
  kernel.Manual = true;
  ASSERT_TRUE(Program());
  kernel.Calls.clear();
  EXPECT_FALSE(form->close());
  EXPECT_FALSE(form->isHidden());
  EXPECT_EQ(recorder.messages, QStringList{TModuleProgramming::RefusalText()});
  EXPECT_FALSE(kernel.Calls.contains("job 39"));  // the kernel's service goes on
  form->Programming()->XFerTimeoutTimer();        // the transfer times out
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(kernel.Calls.contains("job 39"));
}

TEST_F(ProgrammingWindow, LoadingATreeFileIsRefusedWhileItRuns) {
  kernel.Manual = true;
  ASSERT_TRUE(Program());
  // A file dialog that opened anyway is closed again, so the test ends either way.
  int dialogs = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++dialogs;
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  });
  closer.start(20);
  Ui().Trigger("ALoadVorlagen");
  // Loading the module tree has neither a menu item nor a toolbar button: its action is triggered.
  Ui().Action("ALoadTree")->trigger();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(recorder.messages, QStringList({TModuleProgramming::RefusalText(), TModuleProgramming::RefusalText()}));
  // Both trees keep their nodes.
  EXPECT_EQ(templ->Parent->Children.size(), 1u);
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
}

TEST_F(ProgrammingWindow, ProgressWindowShowsTheTryAndBlinks) {
  // The circle blinks slowly enough to be seen by the polling below.
  std::optional<ScopedTimingScale> blinking;
  blinking.emplace(0.02);
  kernel.Manual = true;
  kernel.Checks = {0, 0};
  ASSERT_TRUE(Program());
  EXPECT_FALSE(WindowShown());
  ASSERT_TRUE(kernel.DeliverNext());  // the end of the transfer
  TfrmModuleInit* window = ProgressWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(WindowShown());
  EXPECT_FALSE(window->isModal());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->windowTitle(), "Telvar - Center");
  EXPECT_EQ(window->Label1->text(), QString::fromUtf8("Modul-Update wird durchgeführt, bitte warten !"));
  EXPECT_EQ(StepText(), "Update - Step : 0");
  ASSERT_TRUE(kernel.DeliverNext());  // refused
  EXPECT_EQ(StepText(), "Update - Step : 1");
  ASSERT_TRUE(kernel.DeliverNext());  // refused
  EXPECT_EQ(StepText(), "Update - Step : 2");

  // The circle toggles with the window's timer; the panel beside it stays in its place.
  EXPECT_TRUE(window->Timer1->isActive());
  const bool shown = !window->Shape1->isHidden();
  const QRect panel = window->Panel1->geometry();
  ASSERT_TRUE(RunUntil([&] { return window->Shape1->isHidden() == shown; }));
  EXPECT_EQ(window->Panel1->geometry(), panel);
  ASSERT_TRUE(RunUntil([&] { return window->Shape1->isHidden() != shown; }));
  EXPECT_EQ(window->Panel1->geometry(), panel);

  blinking.reset();
  form->Programming()->XFerTimeoutTimer();  // ... and so on, to the last try
  ASSERT_TRUE(RunToEnd());
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(window->Timer1->isActive());
  EXPECT_EQ(recorder.messages, QStringList{"Modul konnte nicht upgedatet werden !"});
}

TEST_F(Programming, TheTransferShowsItsProgressOnTheBar) {
  kernel.Manual = true;
  // The bar still shows what the kernel reported last.
  form->OnKernelProgress(70, 1);
  ASSERT_EQ(Ui().Progress()->value(), 70);
  ASSERT_TRUE(Program());
  EXPECT_TRUE(Ui().Progress()->isTextVisible());
  EXPECT_EQ(Ui().Progress()->format(), "Writing...[%p%]");
  EXPECT_EQ(Ui().Progress()->value(), 0);
  form->OnKernelProgress(40, 1);
  EXPECT_EQ(Ui().Progress()->value(), 40);
  ASSERT_TRUE(kernel.DeliverNext());  // the end of the transfer clears the caption
  EXPECT_FALSE(Ui().Progress()->isTextVisible());
}
}  // namespace
