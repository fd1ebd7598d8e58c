// Reading configurations back from CSV log lines: the type code and data field of a line, and the
// lines of one module type.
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

TEST(LinesOfType, KeepsTheLinesHoldingTheTypeCodeInTheirOrder) {
  const QStringList lines{LogHeaderLine(),
                          R"("01";"d";"o";"KOP30105";"01";"07";)",
                          R"("02";"d";"o";"KOP31101";"02";"07";)",
                          R"("03";"d";"o";"kop30105";"03";"07";)",
                          R"("04";"d";"KOP30";"KOP50101";"04";"07";)",
                          R"("05";"d";"o";"KOP30107";"05";"07";)"};
  EXPECT_EQ(LinesOfType(lines, "KOP30"), (QStringList{lines[1], lines[4], lines[5]}));
  EXPECT_EQ(LinesOfType(lines, "TAV12"), QStringList{});
  EXPECT_EQ(LinesOfType(lines, ""), QStringList{});
}

}  // namespace
