// The CSV configuration list in the main window: the dialog from the menu "Datei", the lines of a
// CSV log in both modes, and a picked line's configuration in the trees and the editor.
#include <gtest/gtest.h>

#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "DialogInput.h"
#include "MainFormTest.h"
#include "ScopedTimingScale.h"
#include "UserInput.h"
#include "dialogs/frmConfigList.h"
#include "win/HexConversions.h"
#include "trees/ModuleTree.h"
#include "UserInput.h"

namespace {

const QByteArray kNidIdentified = QByteArray::fromHex("05A100081828");
const QByteArray kNidOther = QByteArray::fromHex("0102030405A6");
const QByteArray kNidSecond = QByteArray::fromHex("0B0B0B0B0B0B");
const QByteArray kNidThird = QByteArray::fromHex("0C0C0C0C0C0C");

// A log of three module types: ZZZ01 has a program template, ZZY01 only a data-template group,
// ZZX01 no template at all.
const QString kHeader = R"("NID";"DateTime";"AuftragsNr";"PID";"CfgData";"EtagenText")";
const QString kZzz = R"("0A0A0A0A0A0A";"14.12.2026 10:00:00";"4711";"ZZZ01105";"01020304";"01";)";
const QString kZzy = R"("0B0B0B0B0B0B";"14.12.2026 10:01:00";"4711";"ZZY01101";"0506";"02";)";
const QString kZzx = R"("0C0C0C0C0C0C";"14.12.2026 10:02:00";"4711";"ZZX01101";"0708";"03";)";
// A line of another type whose order number holds the type code ZZZ01.
const QString kZzyOrderZzz = R"("0D0D0D0D0D0D";"14.12.2026 10:03:00";"ZZZ01";"ZZY01101";"090A";"04";)";
const QString kZzzBlanks = R"("0E0E0E0E0E0E";"14.12.2026 10:04:00";"4711";"ZZZ01107";"0B 0C 0D 0E";"05";)";
const QString kZzzBadHex = R"("0F0F0F0F0F0F";"14.12.2026 10:05:00";"4711";"ZZZ01105";"01XY";"06";)";
// Two of the type's four bytes.
const QString kZzzShort = R"("0A0A0A0A0A0A";"14.12.2026 10:06:00";"4711";"ZZZ01105";"0102";"07";)";
const QStringList kDataLines{kZzz, kZzy, kZzx, kZzyOrderZzz, kZzzBlanks, kZzzBadHex, kZzzShort};

class ConfigList : public TMainFormTest {
 protected:
  void Start(const QByteArray& defaults = {}) {
    std::vector<TTestType> types;
    for (const auto& [key, name] : {std::pair{"ZZZ011", "Testmodul"}, {"ZZY011", "Zweitmodul"}, {"ZZX011", "Drittmodul"}})
      types.push_back({.Key = key, .Name = name, .Addresses = "$0100", .Sizes = "4", .More = "HWCLASS=3\r\n"});
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\nPROG_DIR=" + dir.path("prog").toUtf8() + "\r\n" + defaults, types));
    // A program file holds its program ID in bytes 32 to 39.
    dir.write("prog/ZZZ011.lfs", QByteArray(32, ' ') + "ZZZ01105\r\n");
    dir.write("log.csv", (QStringList{kHeader} + kDataLines).join("\r\n").toLatin1() + "\r\n");
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_TRUE(FindNode_NodeType(*form->VorlageModel(), nkProgramTemplate));
    TModuleNodeData group;
    group.Kind = nkDataTemplateGroup;
    group.ProgramId = "ZZY011";
    group.Caption = "Zweitmodul Vorlagen";
    form->VorlageModel()->SetRecord(form->VorlageModel()->AddChild(), group);
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId, const QByteArray& data) {
    TModuleNodeData r;
    r.Kind = nkModule;
    r.NeuronIdOrPath = neuronId;
    r.ProgramId = programId;
    r.Data = data;
    TTreeNode* node = form->ModuleModel()->AddChild();
    form->ModuleModel()->SetRecord(node, r);
    return node;
  }

  // The module's service pin: its identity report, then the read that follows runs to its end.
  void Identify(const QByteArray& neuronId, const QByteArray& programId) {
    kernel.PutModule(neuronId, 0x0100, QByteArray::fromHex("AABBCCDD"));
    const QByteArray report = TFakeKernel::IdentityReport(kEvServicePin, neuronId, programId);
    form->OnKernelEvent(report.constData());
    kernel.DeliverAll();
    ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));
  }

  // Opens the dialog from the menu "Datei" and takes the steps while it is shown.
  void InDialog(const std::function<void()>& steps) {
    // The menu item builds the dialog when it first shows it.
    EXPECT_TRUE(WhileModal([this]() -> QDialog* { return Ui().Control<TfrmConfigList>("frmConfigList"); },
                           [&] { ClickFileMenu(form.get(), "LadeModulausCSVDatei1"); },
                           [&] {
                             dialog = Ui().Need<TfrmConfigList>("frmConfigList");
                             steps();
                           }))
        << "the dialog was not shown";
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
  }


  // Clicks the button that opens a CSV file and answers the file dialog with the name.
  TDialogSeen Load(QPushButton* button, const QString& name) {
    return WithFileDialog(name, [&] { ClickButton(button); });
  }

  QStringList Lines() const {
    QStringList lines;
    const QAbstractItemModel* model = dialog->lbConfigTypes->model();
    for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
    return lines;
  }

  // A click on the line's text where the list shows it: a row as wide as the longest line reaches
  // beyond the list's right edge.
  void ClickLine(const QString& line) {
    const QStringList lines = Lines();
    ASSERT_EQ(lines.count(line), 1) << line.toStdString();
    QListView* list = dialog->lbConfigTypes;
    const QModelIndex index = list->model()->index(int(lines.indexOf(line)), 0);
    list->scrollTo(index);
    const QRect seen = list->visualRect(index) & list->viewport()->rect();
    ASSERT_FALSE(seen.isEmpty()) << line.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, seen.center());
  }

  // The module tree as text: every top-level node's Neuron ID, program ID and data.
  QStringList Modules() const {
    QStringList out;
    for (const auto& n : form->ModuleModel()->Root()->Children)
      out << StringToHex(n->Record.NeuronIdOrPath) + '|' + n->Record.ProgramId + '|' + StringToHex(n->Record.Data);
    return out;
  }
  TTreeNode* Module(int row) const { return form->ModuleModel()->Root()->Children.at(row).get(); }

  ScopedTimingScale scale{0.1};
  TfrmConfigList* dialog = nullptr;
};

// ---- One module type ----

struct OneTypeCase {
  const char* name;
  bool showOnly1Module;
  QStringList modulesAfter;  // Neuron ID|program ID|data of every module node
  int receivingRow;
  int focusedRow;
};
void PrintTo(const OneTypeCase& c, std::ostream* os) { *os << c.name; }

class ConfigListOneType : public ConfigList, public ::testing::WithParamInterface<OneTypeCase> {};

TEST_P(ConfigListOneType, ListsTheIdentifiedTypeAndLoadsTheIdentifiedModule) {
  const OneTypeCase& c = GetParam();
  Start(c.showOnly1Module ? "SHOW_ONLY_1_MODULE=1\r\n" : "");
  // An earlier module of the same type comes first in the tree.
  AddModule(kNidOther, "ZZZ01105", QByteArray::fromHex("11111111"));
  Identify(kNidIdentified, "ZZZ01105");

  InDialog([&] {
    ASSERT_TRUE(dialog->btnLoadModulTyp->isEnabled());
    const TDialogSeen seen = Load(dialog->btnLoadModulTyp, "log.csv");
    EXPECT_EQ(seen.title, "Select CSV-File");
    EXPECT_EQ(seen.filters, QStringList{"*.csv"});
    // Every line holding the type code, in file order; the header has none.
    EXPECT_EQ(Lines(), (QStringList{kZzz, kZzyOrderZzz, kZzzBlanks, kZzzBadHex, kZzzShort}));
    EXPECT_TRUE(dialog->OneTypeMode);
    ClickLine(kZzzBlanks);
    EXPECT_EQ(dialog->SelectedLine, kZzzBlanks);
    ClickButton(dialog->btnLoadHexCode);
  });

  EXPECT_EQ(recorder.messages, QStringList{});
  EXPECT_EQ(recorder.errors, QStringList{});
  EXPECT_EQ(Modules(), c.modulesAfter);
  const TTreeNode* receiving = Module(c.receivingRow);
  EXPECT_EQ(receiving->Record.NeuronIdOrPath, kNidIdentified);
  EXPECT_EQ(receiving->Record.DataLen(), 4);
  // The program template was focused and gave the dummy module; the node with the identified
  // Neuron ID is the focused node of the module tree, so "Daten schreiben" writes the identified
  // module.
  const TTreeNode* templ = Ui().FocusedNode(Ui().TemplateTree());
  ASSERT_TRUE(templ);
  EXPECT_EQ(templ->Record.Kind, nkProgramTemplate);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), Module(c.focusedRow));
  // The window's close box leaves the identified module as it was.
  EXPECT_EQ(Ui().LastProgramId(), "ZZZ01105");
  EXPECT_EQ(Ui().LastNeuronId(), kNidIdentified);
  EXPECT_TRUE(dialog->btnLoadModulTyp->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    ConfigList, ConfigListOneType,
    ::testing::Values(
        // The identified module takes the data, though another module of its type comes first, and
        // is focused; the dummy is added with the data too.
        OneTypeCase{"IdentifiedModuleInTheTree", false,
                    {"0102030405A6|ZZZ01105|11111111", "05A100081828|ZZZ01105|0B0C0D0E", "FFFFFFFFFFFF|ZZZ01-105|0B0C0D0E"},
                    1, 1},
        // The tree holds only the dummy, which takes the data and the identified Neuron ID.
        OneTypeCase{"OnlyOneModule", true, {"05A100081828|ZZZ01-105|0B0C0D0E"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- All module types ----

TEST_F(ConfigList, AllTypesLoadOnlyIntoTheDummyMadeForTheLine) {
  Start();
  AddModule(kNidOther, "ZZZ01105", QByteArray::fromHex("11111111"));
  AddModule(kNidSecond, "ZZY01101", QByteArray::fromHex("2222"));
  Identify(kNidIdentified, "ZZZ01105");
  InDialog([&] {
    Load(dialog->btnLoadAllModuls, "log.csv");
    // The header is gone; the one-type mode waits for the next identification.
    EXPECT_EQ(Lines(), kDataLines);
    EXPECT_FALSE(dialog->OneTypeMode);
    EXPECT_FALSE(dialog->btnLoadModulTyp->isEnabled());
    EXPECT_EQ(Ui().LastProgramId(), "");
    EXPECT_EQ(dialog->CsvFileName, dir.path("log.csv"));

    ClickLine(kZzz);
    ClickButton(dialog->btnLoadHexCode);
    // The modules of the type keep what they hold; the dummy made for the line holds its data and
    // is focused.
    EXPECT_EQ(Modules(), (QStringList{"0102030405A6|ZZZ01105|11111111", "0B0B0B0B0B0B|ZZY01101|2222",
                                      "05A100081828|ZZZ01105|AABBCCDD", "FFFFFFFFFFFF|ZZZ01-105|01020304"}));
    EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
    EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), Module(3));
    const TTreeNode* templ = Ui().FocusedNode(Ui().TemplateTree());
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->Record.Kind, nkProgramTemplate);
  });
  EXPECT_EQ(recorder.messages, QStringList{});
  EXPECT_EQ(Ui().LastNeuronId(), kNidIdentified);  // only the program ID is forgotten
}

// ---- Lines that are refused ----

struct RefusedCase {
  const char* name;
  bool oneType;
  const QString* line;  // null: no line picked
  QString message;
  QString error;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ConfigListRefused : public ConfigList, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ConfigListRefused, ChangeNothing) {
  const RefusedCase& c = GetParam();
  Start();
  // A module of the type without a template does not make the line valid, nor does one of the
  // type with only a data-template group.
  AddModule(kNidThird, "ZZX01101", QByteArray::fromHex("3333"));
  AddModule(kNidSecond, "ZZY01101", QByteArray::fromHex("2222"));
  Identify(kNidIdentified, "ZZZ01105");
  const QStringList modules = Modules();
  const TTreeNode* focusedModule = Ui().FocusedNode(Ui().ModuleTree());
  const QTreeView* active = Ui().ActiveTree();
  InDialog([&] {
    Load(c.oneType ? dialog->btnLoadModulTyp : dialog->btnLoadAllModuls, "log.csv");
    if (c.line) ClickLine(*c.line);
    ClickButton(dialog->btnLoadHexCode);
  });
  EXPECT_EQ(recorder.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  EXPECT_EQ(recorder.errors, c.error.isEmpty() ? QStringList{} : QStringList{c.error});
  EXPECT_EQ(Modules(), modules);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), focusedModule);
  EXPECT_EQ(Ui().ActiveTree(), active);
  EXPECT_EQ(Ui().FocusedNode(Ui().TemplateTree()), nullptr);
}

const QString kNoTemplate = QString::fromUtf8("Keine gültige Vorlage für dieses Modul vorhanden");
const QString kShort = QString::fromUtf8(
    "Die Daten des Moduls sind kürzer als seine Datenblöcke (2 von 4 Bytes); es wurde nichts geschrieben.");

INSTANTIATE_TEST_SUITE_P(
    ConfigList, ConfigListRefused,
    ::testing::Values(RefusedCase{"TypeWithoutTemplate", false, &kZzx, kNoTemplate, {}},
                      // All types: a data-template group gives no dummy, and no other node takes the line.
                      RefusedCase{"AllTypesWithoutProgramTemplate", false, &kZzy, kNoTemplate, {}},
                      RefusedCase{"ShorterThanTheBlocks", false, &kZzzShort, kShort, {}},
                      RefusedCase{"ShorterThanTheBlocksForTheIdentifiedModule", true, &kZzzShort, kShort, {}},
                      RefusedCase{"NoLinePicked", false, nullptr, kNoTemplate, {}},
                      RefusedCase{"DataNotHex", false, &kZzzBadHex, {}, QString::fromUtf8("'$XY' ist kein gültiger Integerwert")},
                      // Listed for the type code in its order number, but of another type.
                      RefusedCase{"OtherTypeForTheIdentifiedModule", true, &kZzyOrderZzz,
                                  QString::fromUtf8("Die Zeile gehört nicht zum erkannten Modul-Typ ZZZ01"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The identified module and the dialog's state ----

TEST_F(ConfigList, OneTypeNeedsAnIdentifiedModule) {
  Start();
  InDialog([&] {
    EXPECT_FALSE(dialog->btnLoadModulTyp->isEnabled());
    QTest::mouseClick(dialog->btnLoadModulTyp, Qt::LeftButton);  // a disabled button does nothing
    EXPECT_EQ(recorder.messages, QStringList{});
    // The dialog's handler itself, without a module: its message, and no file is asked for.
    TFileDialogAnswer answer("log.csv");
    dialog->btnLoadModulTypClick();
    EXPECT_FALSE(answer.Answered());
  });
  EXPECT_EQ(recorder.messages,
            QStringList{QString::fromUtf8("Modul nicht erkannt. Nutzen Sie den Service-Pin um das Modul einzulesen")});
}

TEST_F(ConfigList, CloseButtonForgetsTheIdentifiedModule) {
  Start();
  Identify(kNidIdentified, "ZZZ01105");
  InDialog([&] { ClickButton(dialog->btnCloseDialog); });
  EXPECT_EQ(Ui().LastProgramId(), "");
  EXPECT_EQ(Ui().LastNeuronId(), QByteArray());
  EXPECT_FALSE(dialog->btnLoadModulTyp->isEnabled());
  // The next identification enables the one-type mode again.
  Identify(kNidIdentified, "ZZZ01105");
  EXPECT_TRUE(dialog->btnLoadModulTyp->isEnabled());
}

TEST_F(ConfigList, AChangedListHasNoPickedLine) {
  Start();
  AddModule(kNidOther, "ZZZ01105", QByteArray::fromHex("11111111"));
  const QStringList modules = Modules();
  InDialog([&] {
    Load(dialog->btnLoadAllModuls, "log.csv");
    ClickLine(kZzz);
    // An identification while the dialog is open empties the list and enables the one-type mode.
    Identify(kNidIdentified, "ZZZ01105");
    EXPECT_EQ(Lines(), QStringList{});
    EXPECT_TRUE(dialog->btnLoadModulTyp->isEnabled());
    ClickButton(dialog->btnLoadHexCode);
    EXPECT_EQ(recorder.messages, QStringList{kNoTemplate});
    recorder.messages.clear();

    // Cancelling the file dialog empties the list as well.
    Load(dialog->btnLoadModulTyp, "log.csv");
    ClickLine(kZzz);
    Load(dialog->btnLoadModulTyp, "");
    EXPECT_EQ(Lines(), QStringList{});
    EXPECT_EQ(dialog->SelectedLine, "");

    // The next showing starts empty in the all-types mode, also after the one-type mode.
    Load(dialog->btnLoadModulTyp, "log.csv");
    ClickLine(kZzz);
  });
  EXPECT_EQ(recorder.messages, QStringList{});
  InDialog([&] {
    EXPECT_EQ(Lines(), QStringList{});
    EXPECT_FALSE(dialog->OneTypeMode);
    ClickButton(dialog->btnLoadHexCode);
  });
  EXPECT_EQ(recorder.messages, QStringList{kNoTemplate});
  QStringList expected = modules;
  expected << "05A100081828|ZZZ01105|AABBCCDD";
  EXPECT_EQ(Modules(), expected);
}

TEST_F(ConfigList, AVeryLongLineIsShownCutAndLoadedWhole) {
  Start();
  // 600 bytes of data: a line of about 1,300 characters.
  QByteArray data;
  for (int i = 0; i < 600; ++i) data += char(i * 7);
  const QString longLine = R"("0A0A0A0A0A0A";"14.12.2026 11:00:00";"4711";"ZZZ01105";")" +
                           QString::fromLatin1(data.toHex().toUpper()) + R"(";"01";)";
  dir.write("long.csv", (QStringList{kHeader, kZzz, longLine}.join("\r\n") + "\r\n").toLatin1());
  InDialog([&] {
    Load(dialog->btnLoadAllModuls, "long.csv");
    // The list shows the start of the long line; the keys pick it.
    const QString shown = longLine.left(1000) + QChar(0x2026);
    EXPECT_EQ(Lines(), (QStringList{kZzz, shown}));
    ClickLine(kZzz);
    PressKey(dialog->lbConfigTypes, Qt::Key_End);
    EXPECT_EQ(dialog->SelectedLine, longLine);
    ClickButton(dialog->btnLoadHexCode);
  });
  EXPECT_EQ(recorder.messages, QStringList{});
  EXPECT_EQ(recorder.errors, QStringList{});
  EXPECT_EQ(Modules(), QStringList{"FFFFFFFFFFFF|ZZZ01-105|" + StringToHex(data)});
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), Module(0));
}

TEST_F(ConfigList, AFileThatCannotBeReadKeepsTheList) {
  Start();
  // Larger than any file the program reads whole; sparse, so it costs no disk.
  {
    QFile big(dir.path("gross.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(65 * 1024 * 1024));
  }
  InDialog([&] {
    Load(dialog->btnLoadAllModuls, "log.csv");
    ClickLine(kZzz);
    Load(dialog->btnLoadAllModuls, "gross.csv");
    EXPECT_EQ(Lines(), kDataLines);
    EXPECT_EQ(dialog->CsvFileName, dir.path("log.csv"));
  });
  ASSERT_EQ(recorder.errors.size(), 1);
  EXPECT_TRUE(recorder.errors[0].contains(dir.path("gross.csv"))) << recorder.errors[0].toStdString();
}

// A file that a broken disk cannot give back (here this process's own memory file, whose first
// bytes no read can have): the message says that reading failed and gives the system's reason.
TEST_F(ConfigList, AFileThatCannotBeReadSaysSoAndWhy) {
  Start();
  ASSERT_TRUE(QFile::link("/proc/self/mem", dir.path("kaputt.csv")));
  InDialog([&] {
    Load(dialog->btnLoadAllModuls, "log.csv");
    Load(dialog->btnLoadAllModuls, "kaputt.csv");
    EXPECT_EQ(Lines(), kDataLines);
    EXPECT_EQ(dialog->CsvFileName, dir.path("log.csv"));
  });
  EXPECT_EQ(recorder.errors, QStringList{"Datei " + dir.path("kaputt.csv") + " kann nicht gelesen werden: " +
                                         QString::fromLocal8Bit(std::strerror(EIO))});
}

}  // namespace
