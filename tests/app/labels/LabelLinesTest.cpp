// The lines of a label, the template they are filled into and the printer routes.
#include <gtest/gtest.h>

#include <QSet>

#include "labels/LabelLines.h"

namespace {

// ---- The lines ----

struct LinesCase {
  // A test case: its name, the data a label is built from, and the three lines expected.
  const char* name;
  TLabelSource source;
  TLabelLines lines;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

// Group-type source; Order "4711" reappears as "Werk-Nr: 4711" and busPart becomes the start of
// the second line for PYR24.
TLabelSource Group(const char* programId, const char* hex, const char* floor = "", const char* busPart = "") {
  TLabelSource s;
  s.ProgramId = programId;
  s.TypeName = "Name";
  s.Data = QByteArray::fromHex(hex);
  s.FloorText = QString::fromUtf8(floor);
  s.Order = "4711";
  s.Pyr24TypePart = busPart;
  return s;
}
// An empty floor text is filled with the low six bits of the first data byte as two decimal
// digits, 0 for no data: 0x05 gives "05", 0xFF gives "63", 0x0A gives "10".
TLabelSource WithGroupFloor(TLabelSource s) {
  if (s.FloorText.isEmpty()) s.FloorText = QStringLiteral("%1").arg(s.Data.isEmpty() ? 0 : uint8_t(s.Data[0]) & 0x3F, 2, 10, QChar('0'));
  return s;
}
TLabelSource Tav(const char* programId, int type, int letter, int base, bool shown = true) {
  TLabelSource s;
  s.ProgramId = programId;
  s.TypeName = "TAV";
  s.TavShown = shown;
  s.TavType = type;
  s.TavHostLetter = letter;
  s.TavSignalBase = base;
  return s;
}
TLabelSource Page(const char* programId, bool nef, int nefLetter, bool pyr, int mode) {
  TLabelSource s;
  s.ProgramId = programId;
  s.TypeName = "Typ";
  s.NefShown = nef;
  s.NefLetter = nefLetter;
  s.PyrShown = pyr;
  s.PyrInputMode = mode;
  return s;
}

class LabelLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LabelLines, ByType) {
  const LinesCase& c = GetParam();
  // Every case passes through WithGroupFloor, so group cases without a floor text show the floor
  // taken from their data.
  const TLabelLines lines = BuildLabelLines(WithGroupFloor(c.source));
  EXPECT_EQ(lines[0], c.lines[0]);
  EXPECT_EQ(lines[1], c.lines[1]);
  EXPECT_EQ(lines[2], c.lines[2]);
}

// Second line of a group label: type letter, bus from byte 3 masked to three bits, door letter
// from byte 2 masked to two, floor, and letter from byte 4 masked to three; FFFFFFFF gives
// 7/D/63/H. TAV ports start at 8 + 12 * base: base 2 gives 32-43, base 5 gives 68-79.
INSTANTIATE_TEST_SUITE_P(
    Label, LabelLines,
    ::testing::Values(
        LinesCase{"Kop30", Group("KOP30105", "05010302"), {"Typ/Bus/Tuer/Etg/F", "Z/3/B/05/C", "Werk-Nr: 4711"}},
        LinesCase{"Kop33WithDash", Group("KOP33-105", "05010302"), {"Typ/Bus/Tuer/Etg/F", "Z/3/B/05/C", "Werk-Nr: 4711"}},
        LinesCase{"Kop30FloorTextOfTheEditor", Group("KOP30105", "05010302", "E1"),
                  {"Typ/Bus/Tuer/Etg/F", "Z/3/B/E1/C", "Werk-Nr: 4711"}},
        LinesCase{"Kop30UpperBitsMasked", Group("KOP30105", "FFFFFFFF"), {"Typ/Bus/Tuer/Etg/F", "Z/7/D/63/H", "Werk-Nr: 4711"}},
        LinesCase{"Kop30ShortDataReadsZero", Group("KOP30105", "05"), {"Typ/Bus/Tuer/Etg/F", "Z/0/A/05/A", "Werk-Nr: 4711"}},
        LinesCase{"Kop50DoubleUnit", Group("KOP50101", "05010321"), {"Typ/Bus/Tuer/Etg/F", "D/3/B/05/BC", "Werk-Nr: 4711"}},
        LinesCase{"Kop50SingleUnit", Group("KOP50101", "0501030F"), {"Typ/Bus/Tuer/Etg/F", "S/3/B/05/H", "Werk-Nr: 4711"}},
        LinesCase{"Pyr24BusPart", Group("PYR24101", "05010302", "", "T/5/"), {"Typ/Bus/Tuer/Etg/F", "T/5/B/05/C", "Werk-Nr: 4711"}},
        LinesCase{"Pyr01", Group("PYR01101", "0A020001"), {"Typ/Bus/Tuer/Etg/F", "E/-/C/10/B", "Werk-Nr: 4711"}},
        // PYR30 belongs to the group: its page's input mode does not reach the label.
        LinesCase{"Pyr30IsInTheGroup", [] { TLabelSource s = Group("PYR30101", "00000000"); s.PyrShown = true; s.PyrInputMode = 2; return s; }(),
                  {"Typ/Bus/Tuer/Etg/F", "E/-/A/00/A", "Werk-Nr: 4711"}},
        LinesCase{"Tav10Normal", Tav("TAV10101", 0, 2, 2), {"TAV-KOB", "QPX-C", "Ports 32-43"}},
        LinesCase{"Tav10Asv", Tav("TAV10101", 1, 2, 2), {"TAV-ASV", "", ""}},
        LinesCase{"Tav10NothingChecked", Tav("TAV10101", 0, -1, -1), {"TAV-KOB", "QPX-", ""}},
        LinesCase{"Tav10LastBase", Tav("TAV10101", 0, 7, 5), {"TAV-KOB", "QPX-H", "Ports 68-79"}},
        // The TAV13 page has no type choice: the window gives the normal type for it.
        LinesCase{"Tav13", Tav("TAV13101", 0, 0, 0), {"TAV-KOB", "QPX-A", "Ports 8-19"}},
        LinesCase{"TavPageHidden", Tav("TAV10101", 0, 2, 2, false), {"TAV", "", ""}},
        LinesCase{"Nef", Page("NEF00101", true, 4, false, -1), {"Typ", "QPX-E", ""}},
        LinesCase{"MozNothingChecked", Page("MOZ00101", true, -1, false, -1), {"Typ", "", ""}},
        LinesCase{"OtherType", Page("KOW02101", false, -1, false, -1), {"Typ", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// PYR99 counts and XPYR1 does not, so the PYR codes match only at the start of the code.
TEST(Label, GroupMembers) {
  for (const char* code : {"KOP30", "KOP31", "KOP32", "KOP33", "KOP50", "PYR01", "PYR24", "PYR99"})
    EXPECT_TRUE(InLabelGroup(code)) << code;
  for (const char* code : {"KOP20", "KOP34", "KOP51", "TAV10", "KOW01", "XPYR1", ""}) EXPECT_FALSE(InLabelGroup(code)) << code;
}

// Bus indices 0 to 7 map to 0,4,1,5,2,6,3,7; blanks around the index are trimmed, and a leading
// zero, a sign, a letter or anything out of range gives "T/-/".
TEST(Label, Pyr24BusIndexToTypePart) {
  const char* expected[8] = {"T/0/", "T/4/", "T/1/", "T/5/", "T/2/", "T/6/", "T/3/", "T/7/"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Pyr24TypePart(QString::number(i)), expected[i]) << i;
  EXPECT_EQ(Pyr24TypePart(" 3 "), "T/5/");
  for (const char* other : {"", "8", "-1", "03", "3x", "x"}) EXPECT_EQ(Pyr24TypePart(other), "T/-/") << other;
}

// Tab, escape, CR, LF and DEL are removed while Ä is kept.
TEST(Label, ControlCharactersAreStripped) {
  EXPECT_EQ(CleanLabelLine(QString::fromUtf8("Z/3\t/B\x1b/05\r\n/Ä\x7f")), QString::fromUtf8("Z/3/B/05/Ä"));
}

// ---- Templates ----

struct FillCase {
  const char* name;
  const char* line;
  TLabelLines lines;
  const char* filled;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTemplate : public ::testing::TestWithParam<FillCase> {};

// Each of LINE1 to LINE3 is replaced at its first occurrence only, case-sensitively, and text
// already inserted is not searched again.
TEST_P(FillTemplate, FirstOccurrencesFromTheTemplateOnly) {
  const FillCase& c = GetParam();
  EXPECT_EQ(FillTemplateLine(QString::fromUtf8(c.line), c.lines), QString::fromUtf8(c.filled));
}

INSTANTIATE_TEST_SUITE_P(
    Label, FillTemplate,
    ::testing::Values(FillCase{"AllThree", "A LINE1 B LINE2 C LINE3 D", {"1", "2", "3"}, "A 1 B 2 C 3 D"},
                      FillCase{"OutOfOrder", "LINE3|LINE1|LINE2", {"a", "b", "c"}, "c|a|b"},
                      FillCase{"SecondOccurrenceStays", "LINE1 LINE1", {"x", "", ""}, "x LINE1"},
                      FillCase{"CaseSensitive", "line1 Line2", {"x", "y", "z"}, "line1 Line2"},
                      FillCase{"NoPlaceholder", "^XA^FS", {"x", "y", "z"}, "^XA^FS"},
                      // A label line that holds a placeholder is not filled again.
                      FillCase{"LineHoldsAPlaceholder", "LINE1 LINE2", {"LINE2", "two", ""}, "LINE2 two"},
                      FillCase{"Adjacent", "LINE1LINE2LINE3", {"a", "b", "c"}, "abc"},
                      FillCase{"Umlaut", "ÄLINE1", {"ö", "", ""}, "Äö"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exists answers from the set the test points this at; it is reset to null before the test ends so
// no pointer to the local set remains.
QSet<QString>* gExisting = nullptr;
bool Exists(const QString& path) { return gExisting->contains(path); }

// The path is the folder, "printer", the key and ".txt"; group members share the KOP50 key, other
// types keep their own, and a missing file falls back to printer.txt, as for TAV131.
TEST(Label, TemplateOfTheTypeOrOfTheGroupOrTheCommonOne) {
  QSet<QString> existing{"/p/printerKOP50.txt", "/p/printerTAV101.txt"};
  gExisting = &existing;
  EXPECT_EQ(TemplateNameKey("KOP311"), "KOP50");
  EXPECT_EQ(TemplateNameKey("PYR241"), "KOP50");
  EXPECT_EQ(TemplateNameKey("TAV101"), "TAV101");
  EXPECT_EQ(LabelTemplateFile("/p/", "KOP301", Exists), "/p/printerKOP50.txt");
  EXPECT_EQ(LabelTemplateFile("/p/", "PYR011", Exists), "/p/printerKOP50.txt");
  EXPECT_EQ(LabelTemplateFile("/p/", "TAV101", Exists), "/p/printerTAV101.txt");
  EXPECT_EQ(LabelTemplateFile("/p/", "TAV131", Exists), "/p/printer.txt");
  // A key that is no plain name never names a file.
  existing << "/p/printer../x.txt";
  // "../x" would form a path that exists, yet the common template is chosen.
  EXPECT_EQ(LabelTemplateFile("/p/", "../x", Exists), "/p/printer.txt");
  gExisting = nullptr;
}

// ---- Routes ----

struct RouteCase {
  const char* name;
  bool nt;
  int n;
  TLabelRoute route;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Routes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routes, ByFamilyAndPort) {
  const RouteCase& c = GetParam();
  // The route is the program to run and its arguments, chosen by the family flag and the port
  // number.
  const TLabelRoute route = LabelRoute(c.nt, c.n, "/p/");
  EXPECT_EQ(route.Program, c.route.Program);
  EXPECT_EQ(route.Arguments, c.route.Arguments);
}

// NT family: 0 runs Etikor, any other number runs printxplpt with that number. Older family: -1
// and -2 copy to /dev/lp0 and /dev/lp1, positive numbers run printlpt, and 0 or -3 give an empty
// route.
INSTANTIATE_TEST_SUITE_P(
    Label, Routes,
    ::testing::Values(RouteCase{"NtZeroLabelProgram", true, 0, {"/p/Etikor", {"/p/printer.tmp"}}},
                      RouteCase{"NtOne", true, 1, {"/p/printxplpt1.sh", {"/p/printer.tmp"}}},
                      RouteCase{"NtTwo", true, 2, {"/p/printxplpt2.sh", {"/p/printer.tmp"}}},
                      RouteCase{"NtMinusOne", true, -1, {"/p/printxplpt-1.sh", {"/p/printer.tmp"}}},
                      RouteCase{"OlderMinusOneFirstPort", false, -1, {"/bin/cp", {"/p/printer.tmp", "/dev/lp0"}}},
                      RouteCase{"OlderMinusTwoSecondPort", false, -2, {"/bin/cp", {"/p/printer.tmp", "/dev/lp1"}}},
                      RouteCase{"OlderZeroNothing", false, 0, {}},
                      RouteCase{"OlderMinusThreeNothing", false, -3, {}},
                      RouteCase{"OlderOne", false, 1, {"/p/printlpt1.sh", {"/p/printer.tmp"}}},
                      RouteCase{"OlderTwo", false, 2, {"/p/printlpt2.sh", {"/p/printer.tmp"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
