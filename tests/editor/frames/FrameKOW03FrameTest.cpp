// The KOW03 record and template files without widgets, and the frame on its own: its
// constructors and the language it takes from the settings file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "win/CodePage1252.h"
#include "TempDir.h"
#include "frames/FrameKOW03.h"

namespace {
// The tests write their data as hex to keep the byte positions easy to see.
QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }

// ---------------------------------------------------------------------------------------------
// The record
TEST(RecordKOW03, PinsLetterAndFlag) {
  // A full record is 49 bytes: X of pin i at byte i, the code at 16 + 2i, P at 17 + 2i, and the
  // letter and flag in byte 48.
  QByteArray data(49, '\0');
  data[3] = char(0x77);   // X of pin 3
  data[22] = char(0x32);  // code of pin 3
  data[23] = char(0x83);  // P of pin 3
  data[46] = char(0xFF);  // code of pin 15
  data[48] = char(0xF3);
  const TRecordKOW03 r = TRecordKOW03::Decode(reinterpret_cast<const std::uint8_t*>(data.constData()), 49);
  // TPinBytes holds the bytes in the order code, P, X.
  EXPECT_EQ(r.Pins[3], (TPinBytes{0x32, 0x83, 0x77}));
  EXPECT_EQ(r.Pins[15], (TPinBytes{0xFF, 0x00, 0x00}));
  EXPECT_EQ(r.Pins[0], (TPinBytes{0x00, 0x00, 0x00}));
  // 0xF3 gives letter 3 from the low three bits, and bit 0x08 is clear, so the flag is false.
  EXPECT_EQ(r.Letter, 3);
  EXPECT_FALSE(r.NotFireMainPanel);
  QByteArray expected = data;
  expected[48] = char(0x03);
  // Encode writes back only the letter and flag bits, so 0xF3 comes back as 0x03.
  EXPECT_EQ(r.Encode(), expected);
}

TEST(RecordKOW03, LetterHWithTheFlag) {
  const QByteArray data = QByteArray(48, '\0') + char(0x0F);
  const TRecordKOW03 r = TRecordKOW03::Decode(reinterpret_cast<const std::uint8_t*>(data.constData()), 49);
  // 0x0F gives letter 7 and sets the flag through bit 0x08, and Encode keeps 0x0F.
  EXPECT_EQ(r.Letter, 7);
  EXPECT_TRUE(r.NotFireMainPanel);
  EXPECT_EQ(r.Encode().at(48), char(0x0F));
}

TEST(RecordKOW03, MissingBytesReadAsZeroAndNothingPastCountIsRead) {
  const QByteArray data = Bytes("0102030405060708090A0B0C0D0E0F1013");
  // Bytes past the count differ; they must not be read.
  const QByteArray longer = data + Bytes("FFFFFFFF");
  // Only 17 bytes are counted: pin 0 takes X from byte 0 and its code from byte 16 (0x13); its P
  // at byte 17 is missing and reads as 0.
  const TRecordKOW03 r = TRecordKOW03::Decode(reinterpret_cast<const std::uint8_t*>(longer.constData()), data.size());
  EXPECT_EQ(r.Pins[0], (TPinBytes{0x13, 0x00, 0x01}));
  EXPECT_EQ(r.Pins[1], (TPinBytes{0x00, 0x00, 0x02}));
  EXPECT_EQ(r.Letter, 0);
  // A null pointer with a count of 0 gives a record that is all zeros.
  const TRecordKOW03 none = TRecordKOW03::Decode(nullptr, 0);
  for (const TPinBytes& pin : none.Pins) EXPECT_EQ(pin, (TPinBytes{0x00, 0x00, 0x00}));
  EXPECT_EQ(none.Letter, 0);
  EXPECT_FALSE(none.NotFireMainPanel);
}

TEST(RecordKOW03, DefaultText) {
  // The default text holds 48 bytes with no byte 48, so the letter and flag come out as 0.
  const QByteArray bytes = TFrameTelvar::HexStringToBytes(QString::fromLatin1(TRecordKOW03::kDefaultData));
  ASSERT_EQ(bytes.size(), 48);
  const TRecordKOW03 r = TRecordKOW03::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 48);
  const int codes[16] = {0x00, 0x05, 0x07, 0x08, 0x0A, 0x0B, 0x0D, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x1C, 0x1D, 0x1E, 0x1F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r.Pins[i], (TPinBytes{std::uint8_t(codes[i]), 0, 0})) << i;
  // Encode always writes 49 bytes: 16 X bytes, 16 code and P pairs, and then byte 48.
  EXPECT_EQ(BytesToHexString(r.Encode()),
            QStringLiteral("00000000000000000000000000000000"
                           "0000050007000800" "0A000B000D000F00" "1000110012001300" "1C001D001E001F00" "00"));
}

// ---------------------------------------------------------------------------------------------
// The template files
struct ApplyCase {
  // Used as the test name through PrintTo and the name generator.
  const char* name;
  const char* line;
  // The value that replaces the line's byte 48.
  int byte48;
  const char* expected;  // empty: refused
};
// gtest prints the case by its name instead of dumping its raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class Kow03TemplateLine : public ::testing::TestWithParam<ApplyCase> {};

// Apply yields the line with byte 48 replaced, or an empty string when it refuses the line.
TEST_P(Kow03TemplateLine, Apply) {
  const ApplyCase& c = GetParam();
  EXPECT_EQ(TKow03Templates::Apply(QString::fromLatin1(c.line), static_cast<std::uint8_t>(c.byte48)),
            QString::fromLatin1(c.expected));
}

// Ninety-six zero digits, that is 48 bytes, so ZEROS48 followed by one pair is exactly 49 bytes.
#define ZEROS48 "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
// Blanks between pairs are dropped and the hex case of the other bytes is kept ("ab"); lines of 48
// or 50 bytes, a lone digit, a non-hex digit, a tab, or an empty line are all refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, Kow03TemplateLine,
    ::testing::Values(ApplyCase{"Byte48Replaced", ZEROS48 "07", 0x0A, ZEROS48 "0A"},
                      ApplyCase{"BlanksBetweenPairs",
                                "13 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ab 07 ",
                                0x03,
                                "1305000000000000000000000000000000000000000000000000000000000000"
                                "000000000000000000000000000000ab03"},
                      ApplyCase{"OneByteShort", ZEROS48, 0x00, ""},
                      ApplyCase{"OneByteLong", ZEROS48 "0000", 0x00, ""},
                      ApplyCase{"LoneDigit", ZEROS48 "0", 0x00, ""},
                      ApplyCase{"NotHex", "0G" ZEROS48, 0x00, ""},
                      ApplyCase{"Tab", "00\t" ZEROS48, 0x00, ""},
                      ApplyCase{"Empty", "", 0x00, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Kow03TemplateFile, LinesInWindows1252WithAnyLineEnd) {
  TempDir dir;
  // CR LF, a lone LF, and a lone CR each end a line, so "\r\r" yields an empty line, and the file
  // is decoded as Windows-1252 so that ü reads correctly.
  const QString path = dir.write(QStringLiteral("t.txt"), ToCp1252(QStringLiteral("Türen\r\nzwei\ndrei\r\rfünf\r\n")));
  QStringList lines;
  ASSERT_TRUE(TKow03Templates::ReadLines(path, lines));
  EXPECT_EQ(lines, QStringList({"Türen", "zwei", "drei", "", "fünf"}));
  // An empty file still succeeds, with no lines.
  ASSERT_TRUE(TKow03Templates::ReadLines(dir.write(QStringLiteral("e.txt"), QByteArray()), lines));
  EXPECT_TRUE(lines.isEmpty());
  // A last line with no line end still counts, and a missing file makes ReadLines return false.
  ASSERT_TRUE(TKow03Templates::ReadLines(dir.write(QStringLiteral("n.txt"), "ohne Zeilenende"), lines));
  EXPECT_EQ(lines, QStringList({"ohne Zeilenende"}));
  EXPECT_FALSE(TKow03Templates::ReadLines(dir.path(QStringLiteral("missing.txt")), lines));
}

// ---------------------------------------------------------------------------------------------
// The frame on its own
class Kow03Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The German, English, and byte template files are placed in the folder that becomes
    // HostFolder.
    dir.write(QStringLiteral("KOBF_Schablonen.txt"), ToCp1252(QStringLiteral("Schablone\r\n")));
    dir.write(QStringLiteral("KOBF_SchablonenEN.txt"), "Template\r\n");
    dir.write(QStringLiteral("KOBF_SchablonenBytes.txt"), ZEROS48 "00\r\n");
  }
  void Settings(const QByteArray& language) {
    // The settings file goes under progfiles, with the value quoted.
    dir.write(QStringLiteral("progfiles/TelvarCenter.ini"), "[Default]\r\nlanguage=\"" + language + "\"\r\n");
  }
  // Built the way the control's form builds it, then given LanguageId 0.
  void Create(QLocale::Language userLanguage) {
    frame = std::make_unique<TFrameKOW03>();
    frame->HostFolder = dir.path() + '/';
    // The unary plus turns each captureless lambda into a plain function pointer, so both arms of
    // ?: have one type.
    frame->UserLanguage = userLanguage == QLocale::German ? +[] { return QLocale::German; }
                                                          : +[] { return QLocale::French; };
    frame->SetLanguageId(0);
  }
  // English is detected from the first item of the first combo box.
  bool English() const { return frame->cb[0]->itemText(0) == QStringLiteral("Landing call"); }

  TempDir dir;
  std::unique_ptr<TFrameKOW03> frame;
};

TEST_F(Kow03Frame, AutoFollowsTheUsersLanguage) {
  Settings("AUTO");
  Create(QLocale::German);
  // AUTO with a German user keeps German, and any other user language gives id 1 (English) and the
  // English templates.
  EXPECT_EQ(frame->LanguageId(), 0);
  EXPECT_FALSE(English());
  Create(QLocale::French);
  EXPECT_EQ(frame->LanguageId(), 1);
  EXPECT_TRUE(English());
  EXPECT_EQ(frame->cBFnktSchablonen->itemText(0), QStringLiteral("Template"));
}

TEST_F(Kow03Frame, WithoutTheKeyTheDefaultIsAuto) {
  // This settings file has no language key, so it behaves as AUTO: a French user gets English.
  dir.write(QStringLiteral("progfiles/TelvarCenter.ini"), "[DEFAULT]\r\nQPX=2\r\n");
  Create(QLocale::French);
  EXPECT_EQ(frame->LanguageId(), 1);
}

TEST_F(Kow03Frame, WithoutASettingsFileTheFrameFollowsItsIds) {
  // With no settings file, the id the frame was given (0) stays in force.
  Create(QLocale::French);
  EXPECT_EQ(frame->LanguageId(), 0);
  EXPECT_FALSE(English());
}

TEST_F(Kow03Frame, OtherValuesKeepGerman) {
  // Only the exact values switch the language; "en" in lower case keeps German.
  Settings("en");  // the values are compared exactly
  Create(QLocale::French);
  EXPECT_EQ(frame->LanguageId(), 0);
  EXPECT_FALSE(English());
}

TEST_F(Kow03Frame, TheSettingIsReadOnce) {
  Settings("DE");
  Create(QLocale::French);
  ASSERT_EQ(frame->LanguageId(), 0);
  // Changing the file after the first read has no effect, and the language and templates stay
  // German.
  Settings("EN");
  frame->SetLanguageId(0);
  EXPECT_EQ(frame->LanguageId(), 0);
  EXPECT_FALSE(English());
  EXPECT_EQ(frame->cBFnktSchablonen->itemText(0), QStringLiteral("Schablone"));
}

TEST_F(Kow03Frame, CreateWithLanguageSetsTheTypeCode) {
  const QByteArray saved = qgetenv("TELVAR_PROGRAM_FOLDER");
  // The constructor takes HostFolder from TELVAR_PROGRAM_FOLDER, so the variable is set just
  // around it and then restored for the other tests.
  qputenv("TELVAR_PROGRAM_FOLDER", QFile::encodeName(dir.path()));
  TFrameKOW03 english(1, nullptr);
  qputenv("TELVAR_PROGRAM_FOLDER", saved);
  EXPECT_EQ(english.ProgId(), QStringLiteral("KOW03"));
  EXPECT_EQ(english.LanguageId(), 1);
  EXPECT_EQ(english.btnSetOnNull->text(), QStringLiteral("Clear all to \"0\""));
  EXPECT_EQ(english.HostFolder, dir.path() + '/');
  // A frame built by the default constructor has no type code and fills no combo until
  // SetLanguageId runs.
  TFrameKOW03 formFrame;
  EXPECT_EQ(formFrame.ProgId(), QString());
  EXPECT_EQ(formFrame.cb[0]->count(), 0);  // nothing before the form gives it its language
}
}  // namespace
