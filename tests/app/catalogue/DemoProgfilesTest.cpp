// The demo program folder that the build stages: every type code the program serves has a type
// whose blocks add up to its editor's record, and a program file that carries its program ID.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "catalogue/ImageList.h"
#include "catalogue/ModuleClass.h"
#include "TempDir.h"

namespace {

// Record length of every type code's editor.
const std::map<QString, int> kRecordLength = {
    {"KOP20", 11}, {"KOP21", 11}, {"KOP22", 11}, {"KOP30", 20}, {"KOP31", 18}, {"KOP32", 20},
    {"KOP33", 18}, {"KOP50", 23}, {"TAV10", 6},  {"TAV12", 6},  {"TAV13", 2},  {"TAV14", 6},
    {"NEF00", 1},  {"MOZ00", 1},  {"KOW01", 30}, {"KOW02", 14}, {"KOW03", 49}, {"GUW02", 16},
    {"GUW03", 16}, {"HEV66", 4},  {"PYR01", 8},  {"PYR24", 26}, {"PYR30", 139}, {"PYR31", 141},
    {"PYR45", 30}, {"SOF01", 30}, {"DUV02", 23},
};

// Copies the staged demo progfiles folder into a temporary folder and builds catalogues on that
// copy.
class DemoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work on a copy: building the catalogue writes the list files into the folder.
    const QDir source(QStringLiteral(TELVAR_DATA_DIR "/progfiles"));
    ASSERT_TRUE(source.exists());
    for (const QString& name : source.entryList(QDir::Files)) {
      QFile f(source.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      dir.write("progfiles/" + name, f.readAll());
    }
  }
  // The catalogue reads the copied settings file and adds pictures to tree. Any message it reports
  // goes into messages, which every test expects to stay empty.
  std::unique_ptr<TModuleList> Build(const QString& language) {
    return std::make_unique<TModuleList>(dir.path("progfiles/TelvarCenter.ini"), &tree, &chips,
                                         language, [this](const QString& t) { messages << t; });
  }
  TempDir dir;
  TImageList tree = TImageList::TreeImages();
  TImageList chips = TImageList::ChipImages();
  QStringList messages;
};

TEST_F(DemoFolder, EveryTypeCodeHasAnEntryWithItsRecord) {
  auto list = Build("DE");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  // The extra entry is entry 0, which answers for unknown program IDs.
  ASSERT_EQ(list->Count(), int(kRecordLength.size()) + 1);
  for (const auto& [code, length] : kRecordLength) {
    SCOPED_TRACE(code.toStdString());
    // Appending 101 to a type code gives a program ID such as KOP20101, which the lookups resolve
    // to that type's entry.
    const QString programId = code + "101";
    ASSERT_TRUE(list->IsKnownType(programId));
    const TModuleClass& e = list->FindType(programId);
    EXPECT_FALSE(e.Name.isEmpty());
    EXPECT_NE(e.HwClass, 0);
    EXPECT_NE(e.NeuronTyp, 0);
    int total = 0;
    // GetDataSize returns 0 past the last block, so the loop sums the sizes up to the first zero.
    // The sum must equal the editor's record length, for example 11 for KOP20.
    for (int i = 0; list->GetDataSize(programId, i) > 0; ++i) total += list->GetDataSize(programId, i);
    EXPECT_EQ(total, length);
  }
  // The found list holds a heading, then the keys of entries 1 onward in entry order, each ended
  // by CRLF, and then an empty line.
  QStringList expected{"gefundende INI-Dateien:"};
  for (int i = 1; i < list->Count(); ++i) expected << list->GetKey(i);
  EXPECT_EQ(dir.read("progfiles/log_sModule.txt"), expected.join("\r\n").toLatin1() + "\r\n\r\n");
  // No type lacks its program file, so only the heading is written.
  EXPECT_EQ(dir.read("progfiles/log_fehlendeModule.txt"), "fehlende lfs-Files:\r\n");
}

TEST_F(DemoFolder, TypesHaveGermanAndEnglishNames) {
  auto german = Build("DE");
  auto english = Build("EN");
  EXPECT_TRUE(messages.isEmpty());
  ASSERT_EQ(german->Count(), english->Count());
  // Entry 0 is skipped; every real type must have a different name in each language.
  for (int i = 1; i < german->Count(); ++i) EXPECT_NE(german->Items(i).Name, english->Items(i).Name);
}

TEST_F(DemoFolder, ProgramFilesCarryTheirProgramId) {
  auto list = Build("DE");
  for (int i = 1; i < list->Count(); ++i) {
    const QString key = list->GetKey(i);
    QByteArray text = dir.read("progfiles/" + key + ".lfs");
    // Only the text before the first \x1a byte counts. A file without one fails the test.
    const qsizetype end = text.indexOf('\x1a');
    ASSERT_GE(end, 0) << key.toStdString();
    text.truncate(end);
    ASSERT_GE(text.size(), 40);
    // Bytes 32 to 39 hold the type's key followed by 01.
    EXPECT_EQ(QString::fromLatin1(text.mid(32, 8)), key + "01");
  }
}

}  // namespace
