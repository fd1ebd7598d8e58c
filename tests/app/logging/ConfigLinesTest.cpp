// Reading configurations back from CSV log lines: the lines of a log file, the lines of one module
// type, and the type code and data field of a line.
#include <gtest/gtest.h>

#include "logging/ConfigLines.h"
#include "logging/CsvLog.h"

namespace {

struct LineCase {
  const char* name;
  const char* line;
  const char* typeCode;
  const char* dataField;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ConfigOfLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConfigOfLine, GivesTypeCodeAndDataField) {
  const LineCase& c = GetParam();
  const TConfigLine config = ConfigOfLogLine(QString::fromUtf8(c.line));
  EXPECT_EQ(config.TypeCode, QString::fromUtf8(c.typeCode));
  EXPECT_EQ(config.DataField, QString::fromUtf8(c.dataField));
}

INSTANTIATE_TEST_SUITE_P(
    ConfigLines, ConfigOfLine,
    ::testing::Values(
        LineCase{"LogLine", R"("0102030405A6";"14.12.2026 09:30:00";"4711A";"KOP30105";"00FF1020";"07";)", "KOP30",
                 "00FF1020"},
        // Blanks stay in the field; the hex conversion skips them.
        LineCase{"DataWithBlanks", R"("0102030405A6";"14.12.2026";"4711";"TAV12101";"00 FF 10 20";"Ü1";)", "TAV12",
                 "00 FF 10 20"},
        // Quotes go wherever they stand, also inside a field.
        LineCase{"QuotesInsideFields", R"("01"02";"x";"a"b";"KO"P30105";"0"0FF";"07";)", "KOP30", "00FF"},
        LineCase{"NoQuotes", "0102030405A6;14.12.2026;;KOP50101;AB;12;", "KOP50", "AB"},
        LineCase{"EmptyOrder", R"("0102030405A6";"14.12.2026";"";"KOP30105";"0102";"07";)", "KOP30", "0102"},
        LineCase{"ShortProgramId", R"("01";"d";"o";"KO";"0102";"07";)", "KO;01", "0102"},
        // The header has no ";" at its end but one after "CfgData".
        LineCase{"HeaderLine", R"("NID";"DateTime";"AuftragsNr";"PID";"CfgData";"EtagenText")", "PID;C", "CfgData"},
        LineCase{"NoEndAfterData", R"("01";"d";"o";"KOP30105";"0102")", "KOP30", ""},
        // Fewer fields: what is not dropped stays, so the type code shifts.
        LineCase{"NeuronIdMissing", R"("d";"o";"KOP30105";"0102";"07";)", "0102;", "07"},
        LineCase{"OnlyThreeFields", R"("d";"KOP30105";"0102";)", "", ""},
        LineCase{"NoSemicolon", "KOP30105", "KOP30", ""}, LineCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigOfLine, ReadsWhatTheLogWrites) {
  TLogRecord record;
  record.NeuronId = QByteArray::fromHex("0102030405A6");
  record.DateTime = "14.12.2026 09:30:00";
  record.Order = "4711A";
  record.ProgramId = "KOW03104";
  record.Data = QByteArray::fromHex("00FF10207F80");
  record.FloorText = "07";
  const TConfigLine config = ConfigOfLogLine(BuildLogLine(record));
  EXPECT_EQ(config.TypeCode, "KOW03");
  EXPECT_EQ(QByteArray::fromHex(config.DataField.toLatin1()), record.Data);
}

// ---- The lines of a log file ----

QStringList AllLines(const TLogLines& lines) {
  QStringList out;
  for (qsizetype i = 0; i < lines.Count(); ++i) out << lines.Line(i);
  return out;
}

TEST(LogLines, EndAtCrLfLfOrCrAndKeepALastLineWithoutEnd) {
  EXPECT_EQ(AllLines(TLogLines("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(AllLines(TLogLines("a\r\n\r\n")), (QStringList{"a", ""}));
  EXPECT_EQ(AllLines(TLogLines("\n\r\r\n")), (QStringList{"", "", ""}));
  EXPECT_EQ(TLogLines("").Count(), 0);
  // Windows-1252 text.
  EXPECT_EQ(AllLines(TLogLines("\xE4\x80;\r\n")), QStringList{QString::fromUtf8("ä€;")});
}

TEST(LogLines, StartOfALineAndItsLength) {
  const TLogLines lines("abcdef\r\n\xE4x\r\n");
  EXPECT_EQ(lines.LineLength(0), 6);
  EXPECT_EQ(lines.LineStart(0, 4), "abcd");
  EXPECT_EQ(lines.LineStart(0, 99), "abcdef");
  EXPECT_EQ(lines.LineStart(1, 1), QString::fromUtf8("ä"));
}

TEST(LogLines, DropFirstDropsTheHeader) {
  TLogLines lines(LogHeaderLine().toLatin1() + "\r\n" + R"("01";"d";"o";"KOP30105";"01";"07";)");
  lines.DropFirst();
  EXPECT_EQ(AllLines(lines), QStringList{R"("01";"d";"o";"KOP30105";"01";"07";)"});
  lines.DropFirst();
  lines.DropFirst();
  EXPECT_TRUE(lines.IsEmpty());
}

TEST(LogLines, OfTypeKeepsTheLinesHoldingTheTypeCodeInTheirOrder) {
  const QStringList text{LogHeaderLine(),
                         R"("01";"d";"o";"KOP30105";"01";"07";)",
                         R"("02";"d";"o";"KOP31101";"02";"07";)",
                         R"("03";"d";"o";"kop30105";"03";"07";)",
                         R"("04";"d";"KOP30";"KOP50101";"04";"07";)",
                         R"("05";"d";"o";"KOP30107";"05";"07";)"};
  const TLogLines lines(text.join("\r\n").toLatin1());
  EXPECT_EQ(AllLines(lines.OfType("KOP30")), (QStringList{text[1], text[4], text[5]}));
  EXPECT_EQ(AllLines(lines.OfType("TAV12")), QStringList{});
  EXPECT_EQ(AllLines(lines.OfType("")), QStringList{});
  // A code that reaches over a line's end is in neither line.
  EXPECT_EQ(AllLines(lines.OfType(";\r\n\"")), QStringList{});
  // Characters beyond ASCII are matched as the file holds them.
  const TLogLines ansi("\"01\";\"\xC4\x80X\";\r\n\"02\";\"AX\";\r\n");
  EXPECT_EQ(AllLines(ansi.OfType(QString::fromUtf8("Ä€"))), QStringList{QString::fromUtf8("\"01\";\"Ä€X\";")});
  EXPECT_EQ(AllLines(ansi.OfType(QString::fromUtf8("\u0100X"))), QStringList{});
}

}  // namespace
