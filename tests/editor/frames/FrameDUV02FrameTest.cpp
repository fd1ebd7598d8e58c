// The DUV02 record, its header rules and its port layout without widgets, and the frame on its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "frames/FrameDUV02.h"

namespace {
// Turns hex text into bytes for the decoders.
QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }
const std::uint8_t* Data(const QByteArray& bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.constData()); }

// The header as the controls show it after a load when they showed `before`, and what they give.
QByteArray Shown(const QByteArray& record, const TDuv02Values& before = {}) {
  // Decodes the record, shows its fields on the controls as they stood at `before`, then reads
  // them back with the decoded fields as the held bits, and re-encodes. This is the round trip a
  // load followed by a save takes.
  TRecordDUV02 r = TRecordDUV02::Decode(Data(record));
  r.Fields = ReadDuv02Header(ShowDuv02Header(r.Fields, before), r.Fields);
  return r.Encode();
}

// ---------------------------------------------------------------------------------------------
// The record
TEST(RecordDUV02, EveryFieldAndPort) {
  // The 23 bytes are: three header bytes, byte 3, byte 4, bytes 5–6, five three-byte ports and
  // byte 22.
  const QByteArray data = Bytes("2A0107" "D3" "05" "0000" "0C0523" "32C502" "FF0000" "00C580" "1B4000" "0B");
  const TRecordDUV02 r = TRecordDUV02::Decode(Data(data));
  EXPECT_EQ(r.Fields[dfFloor], 42);
  EXPECT_EQ(r.Fields[dfDoor], 1);
  EXPECT_EQ(r.Fields[dfBus], 7);
  // 0xD3: bits 0, 1, 4, 6 and 7.
  EXPECT_EQ(r.Fields[dfBehindert], 1);
  EXPECT_EQ(r.Fields[dfSelektiv], 1);
  EXPECT_EQ(r.Fields[dfArrowControl], 0);
  EXPECT_EQ(r.Fields[dfArrowMeaning], 0);
  EXPECT_EQ(r.Fields[dfOccupied], 1);
  EXPECT_EQ(r.Fields[dfCallButtons], 2);
  EXPECT_EQ(r.Fields[dfShaftReset], 1);
  EXPECT_EQ(r.Fields[dfArrowOption1], 1);
  EXPECT_EQ(r.Fields[dfArrowOption2], 0);
  EXPECT_EQ(r.Fields[dfArrowOption3], 1);
  EXPECT_EQ(r.Ports[0], (TPinBytes{0x0C, 0x05, 0x23}));
  EXPECT_EQ(r.Ports[1], (TPinBytes{0x32, 0xC5, 0x02}));
  EXPECT_EQ(r.Ports[4], (TPinBytes{0x1B, 0x40, 0x00}));
  // Byte 22 (0x0B) gives Letter 3 and NotFireMainPanel 1.
  EXPECT_EQ(r.Fields[dfLetter], 3);
  EXPECT_EQ(r.Fields[dfNotFireMainPanel], 1);
  // Every field and port of this record survives the round trip byte for byte.
  EXPECT_EQ(r.Encode(), data);
}

TEST(RecordDUV02, BitsOutsideTheFieldsAreWrittenZero) {
  // Byte 4 0xFF, bytes 5-6 0x12 0x34, byte 22 0xFB.
  const QByteArray data = Bytes("000000" "00" "FF" "1234" "FF0000FF0000FF0000FF0000FF0000" "FB");
  // Only the field bits survive. Byte 4 keeps its low three bits (0x07), bytes 5–6 become zero and
  // byte 22 keeps its low four bits, matching the masks checked below.
  EXPECT_EQ(TRecordDUV02::Decode(Data(data)).Encode(), Bytes("000000" "00" "07" "0000" "FF0000FF0000FF0000FF0000FF0000" "0B"));
}

// The default text must parse to exactly kLength bytes: all fields zero, every port FF 00 00, and
// an unchanged re-encoding.
TEST(RecordDUV02, DefaultText) {
  const QByteArray bytes = TFrameTelvar::HexStringToBytes(QString::fromLatin1(TRecordDUV02::kDefaultData));
  ASSERT_EQ(bytes.size(), TRecordDUV02::kLength);
  const TRecordDUV02 r = TRecordDUV02::Decode(Data(bytes));
  EXPECT_EQ(r.Fields, TDuv02Values{});
  for (const TPinBytes& port : r.Ports) EXPECT_EQ(port, (TPinBytes{0xFF, 0x00, 0x00}));
  EXPECT_EQ(r.Encode(), bytes);
}

// Each field's mask shifted into place must fit one byte and overlap no other field of that byte.
// Together the fields fill byte 3 and the low bits of bytes 4 and 22.
TEST(RecordDUV02, EveryFieldNamesAControlAndHoldsItsOwnBits) {
  std::uint32_t seen[TRecordDUV02::kLength] = {};
  for (const TDuv02Field& field : Duv02Fields()) {
    const std::uint32_t bits = std::uint32_t(field.Mask) << field.Shift;
    EXPECT_LE(bits, 0xFFu) << field.Control;
    EXPECT_EQ(seen[field.Byte] & bits, 0u) << field.Control;
    seen[field.Byte] |= bits;
  }
  EXPECT_EQ(seen[3], 0xFFu);
  EXPECT_EQ(seen[4], 0x07u);
  EXPECT_EQ(seen[22], 0x0Fu);
}

// ---------------------------------------------------------------------------------------------
// The header rules
struct HeaderCase {
  const char* name;
  const char* record;  // the five header bytes; the ports are "keine Funktion", byte 22 is 0
  const char* expected;
  int floorBefore = 0;  // the floor item the list showed before the load
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class Duv02Header : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Duv02Header, ShownAndGiven) {
  const HeaderCase& c = GetParam();
  // Bytes 5–6, five "keine Funktion" ports and a zero byte 22 complete the record, and only the
  // first ten hex digits (the five header bytes) are compared.
  const QByteArray ports = Bytes("0000" "FF0000FF0000FF0000FF0000FF0000" "00");
  TDuv02Values before{};
  before[dfFloor] = c.floorBefore;
  EXPECT_EQ(Shown(Bytes(c.record) + ports, before).toHex().toUpper().left(10), QByteArray(c.expected));
}

// A floor of 0x40 reads back as 00 when the list showed floor 5 and as 01 when it showed 0 or no
// choice. Door 3 and bus 8 become 1. Byte 3 at 0x08 becomes 00, while 0x0C and 0xFF are kept. Bits
// F8 of byte 4 are dropped.
INSTANTIATE_TEST_SUITE_P(
    Rules, Duv02Header,
    ::testing::Values(HeaderCase{"InRange", "3F0207" "DF" "07", "3F0207DF07"},
                      HeaderCase{"FloorBeyondAfterFloor5", "400000" "00" "00", "0000000000", 5},
                      HeaderCase{"FloorBeyondAfterFloor0", "400000" "00" "00", "0100000000", 0},
                      HeaderCase{"FloorBeyondWithoutChoice", "FF0000" "00" "00", "0100000000", kNoDuv02Choice},
                      HeaderCase{"DoorBeyond", "000300" "00" "00", "0001000000"},
                      HeaderCase{"BusBeyond", "000008" "00" "00", "0000010000"},
                      HeaderCase{"OnwardArrowsNeedPyr", "000000" "08" "00", "0000000000"},
                      HeaderCase{"OnwardArrowsWithPyr", "000000" "0C" "00", "000000" "0C00"},
                      HeaderCase{"CallButtonsWithoutItemKeepTheirBits", "000000" "FF" "00", "000000FF00"},
                      HeaderCase{"UnusedBitsOfByte4", "000000" "00" "F8", "0000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields shown as kNoDuv02Choice give back the held values (12, 3, 5), while the chosen bus gives
// its shown 4.
TEST(Duv02HeaderRead, AControlWithoutAChoiceGivesTheBitsItHeld) {
  TDuv02Values held{};
  held[dfFloor] = 12;
  held[dfCallButtons] = 3;
  held[dfLetter] = 5;
  TDuv02Values shown{};
  shown[dfFloor] = kNoDuv02Choice;
  shown[dfCallButtons] = kNoDuv02Choice;
  shown[dfLetter] = kNoDuv02Choice;
  shown[dfBus] = 4;
  const TDuv02Values bits = ReadDuv02Header(shown, held);
  EXPECT_EQ(bits[dfFloor], 12);
  EXPECT_EQ(bits[dfCallButtons], 3);
  EXPECT_EQ(bits[dfLetter], 5);
  EXPECT_EQ(bits[dfBus], 4);
}

// ---------------------------------------------------------------------------------------------
// The ports
TEST(Duv02Ports, TheFireAlarmHasAFourthBox) {
  // Code 0x0C has six fields. The last is a check box on byte X with bit 0x08, placed at top 160.
  const auto fields = Duv02PinProfile().Fields(PinPositionOfCode(0x0C));
  ASSERT_EQ(fields.size(), 6u);
  const TPinField& box = fields.back();
  EXPECT_EQ(box.Name(2), QStringLiteral("Input_Chb_23_2"));
  EXPECT_EQ(box.Top, 160);
  EXPECT_EQ(box.Byte, TPinByte::X);
  EXPECT_EQ(box.Bits(), 0x08);
  const TPinBytes bytes{0x0C, 0x45, 0x78};
  EXPECT_EQ(EncodePin(Duv02PinProfile(), DecodePin(Duv02PinProfile(), bytes)), bytes);
  // A third byte of FF comes back as 78, so only the bits the profile's fields hold survive.
  EXPECT_EQ(EncodePin(Duv02PinProfile(), DecodePin(Duv02PinProfile(), {0x0C, 0x05, 0xFF})), (TPinBytes{0x0C, 0x05, 0x78}));
}

TEST(Duv02Ports, BoxesStandLower) {
  struct Place {
    std::uint8_t code;
    char field;
    int top;
  };
  // For each code and field, exactly one field on byte digit '2' must exist, at the given top.
  for (const Place& place : {Place{0x11, '0', 120}, Place{0x11, '1', 150}, Place{0x12, '0', 125}, Place{0x12, '1', 160},
                             Place{0x3C, '0', 125}, Place{0x3C, '1', 160}, Place{0x3D, '0', 125}, Place{0x3D, '1', 160}}) {
    int found = 0;
    for (const TPinField& field : Duv02PinProfile().Fields(PinPositionOfCode(place.code))) {
      if (field.Field != place.field || field.ByteDigit != '2') continue;
      EXPECT_EQ(field.Top, place.top) << int(place.code) << place.field;
      ++found;
    }
    EXPECT_EQ(found, 1) << int(place.code) << place.field;
  }
  // Everything else as the shared table lays it out.
  EXPECT_EQ(Duv02PinProfile().Fields(PinPositionOfCode(0x1F)).back().Top, 120);
  // Apart from those places, the layout and field count match the Kow03 table.
  EXPECT_EQ(Duv02PinProfile().Fields(PinPositionOfCode(0x11)).size(), TPinProfile::Kow03().Fields(0x11).size());
}

TEST(Duv02Ports, CodesThatNameNoFunctionBecomeNoFunction) {
  // Codes that name no function decode to kNoFunctionPosition and re-encode as FF 00 00, dropping
  // the other two bytes.
  for (int code : {0x49, 0x50, 0xA0, 0xFE}) {
    const TPinState state = DecodePin(Duv02PinProfile(), {std::uint8_t(code), 0x12, 0x34});
    EXPECT_EQ(state.Position, kNoFunctionPosition) << code;
    EXPECT_EQ(EncodePin(Duv02PinProfile(), state), (TPinBytes{0xFF, 0x00, 0x00})) << code;
  }
}

// ---------------------------------------------------------------------------------------------
// The frame on its own
TEST(Duv02Frame, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  // The language constructor fills the combo boxes. Item 73 of the first one is the "no Function"
  // entry.
  TFrameDUV02 english(1, nullptr);
  EXPECT_EQ(english.ProgId(), QStringLiteral("DUV02"));
  EXPECT_EQ(english.LanguageId(), 1);
  EXPECT_EQ(english.HeaderLabels[0]->text(), QStringLiteral("KOB floor:"));
  EXPECT_EQ(english.cb[0]->itemText(73), QStringLiteral("no Function"));
  TFrameDUV02 formFrame;
  EXPECT_EQ(formFrame.ProgId(), QString());
  // A default-built frame has no items until SetLanguageId. After that, ComboBox1 holds 64 items
  // with the first one current, and every pin label shows "--".
  EXPECT_EQ(formFrame.cb[0]->count(), 0);  // nothing before the form gives it its language
  formFrame.SetLanguageId(0);
  EXPECT_EQ(formFrame.ComboBox1->count(), 64);
  EXPECT_EQ(formFrame.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(formFrame.ComboBox8->itemText(0), QStringLiteral("über Außenruf-Taster (\"Morde-Code\")"));
  for (QLabel* label : formFrame.lbPin) EXPECT_EQ(label->text(), QStringLiteral("--"));
}

TEST(Duv02Frame, ADecoderThatIsGivenNoRecordShowsNothingAndReportsNothing) {
  TFrameDUV02 frame(0, nullptr);
  QStringList reports;
  frame.OnDataChange = [&](const QString& hex) { reports << hex; };
  const QByteArray record = Bytes("050107" "03" "01" "0000" "000000FF0000FF0000FF0000FF0000" "02");
  // The full record is reported once. A 22-byte length and a null pointer are then refused without
  // a report, and neither leaves the loading flag set.
  frame.InitializeDataBin(Data(record), static_cast<int>(record.size()));
  ASSERT_EQ(reports.size(), 1);
  frame.InitializeDataBin(Data(record), 22);
  frame.InitializeDataBin(nullptr, 23);
  EXPECT_EQ(reports.size(), 1);
  EXPECT_TRUE(frame.IsRefused());
  EXPECT_FALSE(frame.IsLoading());
}
}  // namespace
