// Identity reports become module nodes; a typed Neuron ID sends an identity query.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "kernel/KernelRequests.h"
#include "MainFormTest.h"
#include "UserInput.h"
#include "trees/ModuleTree.h"

namespace {
const QByteArray kNidA = QByteArray::fromHex("05A100081828");
const QByteArray kNidB = QByteArray::fromHex("05A100092939");

class Identify : public TMainFormTest {
 protected:
  void SetUp() override { Start("[DEFAULT]\r\n"); }
  void Start(const QByteArray& defaults) {
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), defaults,
                                   {{.Key = "KOP301", .Name = "Tableau KOB30", .Addresses = "$F000", .Sizes = "20",
                                     .More = "HWCLASS=7\r\n"}}));
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    kernel.Calls.clear();
    kernel.Jobs.clear();
    // Both modules answer the read that follows their identification when FinishRead delivers.
    kernel.PutModule(kNidA, 0xF000, QByteArray(20, '\x11'));
    kernel.PutModule(kNidB, 0xF000, QByteArray(20, '\x22'));
  }
  // Lets the read of an identified module complete and the identification end after it.
  void FinishRead() {
    kernel.DeliverAll();
    ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));
  }
  void Report(const QByteArray& neuronId, const QByteArray& programId, uint16_t code = kEvServicePin) {
    const QByteArray block = TFakeKernel::IdentityReport(code, neuronId, programId);
    form->OnKernelEvent(block.constData());
  }
  TTreeNode* Node(int row) { return form->ModuleModel()->Root()->Children.at(row).get(); }
};

TEST_F(Identify, ServicePinAddsAModuleNode) {
  Report(kNidA, "KOP30101");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  const TModuleNodeData& r = Node(0)->Record;
  EXPECT_EQ(r.Kind, nkModule);
  EXPECT_EQ(r.Caption, "Tableau KOB30");
  EXPECT_EQ(r.NeuronIdOrPath, kNidA);
  EXPECT_EQ(r.ProgramId, "KOP30101");
  EXPECT_EQ(r.HwClass, 7);
  EXPECT_EQ(r.DataLen(), 0);
  EXPECT_GT(r.ReadDate, 0);
  EXPECT_EQ(form->ModuleModel()->CellText(*Node(0), 2), "05A100081828");
  EXPECT_EQ(form->ModuleModel()->CellText(*Node(0), 3), "KOP30-101");
  EXPECT_EQ(Ui().LastProgramId(), "KOP30101");
  EXPECT_EQ(Ui().LastNeuronId(), kNidA);
}

TEST_F(Identify, KnownModuleIsRefreshedInPlace) {
  Report(kNidA, "KOP30101");
  FinishRead();
  Report(kNidB, "KOP30101", kEvIdentity);
  FinishRead();
  form->ModuleModel()->SetNodeData(Node(0), "\x01\x02");
  Report(kNidA, "KOP30102");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 2);
  EXPECT_EQ(Node(0)->Record.NeuronIdOrPath, kNidA);
  EXPECT_EQ(Node(0)->Record.ProgramId, "KOP30102");
  EXPECT_EQ(Node(0)->Record.DataLen(), 0);
  EXPECT_EQ(Node(1)->Record.NeuronIdOrPath, kNidB);
}

TEST_F(Identify, ShowOnlyOneModuleLeavesOneNode) {
  form.reset();
  Start("[DEFAULT]\r\nSHOW_ONLY_1_MODULE=1\r\n");
  Report(kNidA, "KOP30101");
  FinishRead();
  Report(kNidB, "KOP30101");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  EXPECT_EQ(Node(0)->Record.NeuronIdOrPath, kNidB);
}

TEST_F(Identify, ReportsAreDroppedWhileBusyOrReading) {
  // A service pin's report is taken; no other is until the read that follows it has completed and
  // its pause has ended.
  Report(kNidA, "KOP30101");
  Report(kNidB, "KOP30101");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
  FinishRead();
  // "Daten lesen" leaves the guard clear, but while its read still has chunks to request, reports
  // are dropped; once the last chunk is requested, they are taken again.
  Ui().Trigger("AReadData");
  ASSERT_TRUE(QTest::qWaitFor([&] { return kernel.Pending.size() == 1; }, 2000));  // 8 of 20 bytes asked for
  Report(kNidB, "KOP30101");
  ASSERT_TRUE(kernel.DeliverNext());  // the next 8
  Report(kNidB, "KOP30101");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
  ASSERT_TRUE(kernel.DeliverNext());  // the last 4
  Report(kNidB, "KOP30101");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 2);
}

TEST_F(Identify, UnknownTypeGetsTheFirstEntryAndEndsAtOnce) {
  Report(kNidA, "XYZ12345");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  EXPECT_EQ(Node(0)->Record.Caption, "Unbekannt");
  EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
  EXPECT_TRUE(kernel.Jobs.isEmpty());
}

class NeuronIdCombo : public Identify {
 protected:
  QComboBox* Combo() { return Ui().Need<QComboBox>("TBXComboBoxItemNeuronID"); }
  // The user clicks into the box, selects what it holds and types over it. The keys go to the box,
  // which has the focus and hands them to its edit field.
  void Type(const QString& text) {
    QComboBox* combo = Combo();
    ASSERT_NO_FATAL_FAILURE(BringIntoView(combo));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, text);
  }
  // The user ends the input with Enter.
  void Accept() { ::PressKey(Combo(), Qt::Key_Return); }
  QStringList Items() {
    QStringList out;
    for (int i = 0; i < Combo()->count(); ++i) out << Combo()->itemText(i);
    return out;
  }
};

TEST_F(NeuronIdCombo, TwelveHexDigitsSendAnIdentityQuery) {
  Type("05a100081828");
  ASSERT_EQ(kernel.Jobs.size(), 1);
  EXPECT_EQ(kernel.Jobs[0].Code, 41);
  EXPECT_EQ(kernel.Jobs[0].Request, MakeIdentityQuery(kNidA));
  EXPECT_EQ(Items(), QStringList{"05a100081828"});
  // Every change that leaves twelve characters after trimming sends: here the last two keys.
  Type(" 05a100081828 ");
  EXPECT_EQ(kernel.Jobs.size(), 3);
  EXPECT_EQ(Items(), QStringList{"05a100081828"});
}

TEST_F(NeuronIdCombo, ChoosingAKeptItemSendsTheQueryAgain) {
  Type("05A100081828");
  Type("05A100092939");
  // The user ends the typing with Enter before going to the list: the box takes the typed ID as
  // its chosen item then, not when the list opens.
  Accept();
  kernel.Jobs.clear();
  ASSERT_EQ(Items().indexOf("05A100081828"), 0);
  // A click at the box's arrow opens its list; the first item is taken with Home and Enter.
  ASSERT_NO_FATAL_FAILURE(OpenList(Combo()));
  QAbstractItemView* list = Combo()->view();
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
  ASSERT_EQ(kernel.Jobs.size(), 1);
  EXPECT_EQ(kernel.Jobs[0].Request, MakeIdentityQuery(kNidA));
}

TEST_F(NeuronIdCombo, TwelveCharactersWithBlanksSendNothingAndAcceptingSaysWhy) {
  Type("0001 0203 04");
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  EXPECT_TRUE(recorder.messages.isEmpty());
  Accept();
  EXPECT_EQ(recorder.messages,
            QStringList{QString::fromUtf8("Die Neuron-ID muss mit 6 Hexadezimalen Stellen eingegeben werden !")});
}

TEST_F(NeuronIdCombo, WrongLengthSendsNothingAndAcceptingSaysWhy) {
  Type("05A1000818");
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  Accept();
  EXPECT_EQ(recorder.messages.size(), 1) << recorder.messages.join("|").toStdString();
  recorder.messages.clear();
  Type(" 05A100081828 ");
  Accept();
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(NeuronIdCombo, LeavingTheBoxEmptySaysNothing) {
  Type("05A1");
  QTest::keyClick(Combo(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Combo(), Qt::Key_Backspace);
  ASSERT_TRUE(Combo()->lineEdit()->text().isEmpty());
  Accept();
  Type("   ");
  Accept();
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
  EXPECT_TRUE(kernel.Jobs.isEmpty());
}

// Twelve digits stand in the box whole: nothing scrolls out at either end.
TEST_F(NeuronIdCombo, TwelveDigitsFitTheBox) {
  ShowWindow();
  QLineEdit* edit = Combo()->lineEdit();
  for (const char* id : {"000000000000", "888888888888", "DDDDDDDDDDDD", "05A1000D1DE1"}) {
    Type(QString::fromLatin1(id));
    const QRect inside = edit->contentsRect();
    QTest::keyClick(edit, Qt::Key_End);  // the first digit stays in view
    EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())), 0) << id;
    QTest::keyClick(edit, Qt::Key_Home);  // the last one too
    EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.right() - 1, inside.center().y())), 12) << id;
  }
}

TEST_F(NeuronIdCombo, NonHexTextIsReportedAndSendsNothing) {
  Type("05A1000818G8");
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  EXPECT_EQ(recorder.errors, QStringList{QString::fromUtf8("'$G8' ist kein gültiger Integerwert")});
}
}  // namespace
