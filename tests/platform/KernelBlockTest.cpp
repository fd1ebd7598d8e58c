// The named fields of the kernel's request and event blocks lie where the library's header and the
// bus protocol's table put them. This is the one place the tests spell those offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ambrel/KernelBlock.h"

namespace {

const uint8_t kBytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

template <class Writer>
struct FieldCase {
  const char* name;
  size_t offset;  // where the field starts
  size_t size;    // the bytes it covers
  std::function<void(Writer&)> set;    // puts a value with no zero byte into the field
  std::function<bool(const uint8_t*)> readsBack;  // the reader returns that value
};
template <class Writer>
void PrintTo(const FieldCase<Writer>& c, std::ostream* os) { *os << c.name; }

// Sets one field in a zero-filled block: exactly the field's bytes change, and they read back.
template <class Writer>
void CheckField(const FieldCase<Writer>& c) {
  std::vector<uint8_t> block(64, 0);
  Writer writer(block.data());
  c.set(writer);
  for (size_t i = 0; i < block.size(); ++i) {
    const bool inField = i >= c.offset && i < c.offset + c.size;
    EXPECT_EQ(block[i] != 0, inField) << "byte " << i;
  }
  EXPECT_TRUE(c.readsBack(block.data()));
}

using EventField = FieldCase<knl::TEventWriter>;
class EventFields : public ::testing::TestWithParam<EventField> {};
TEST_P(EventFields, LieAtTheirDocumentedOffsets) { CheckField(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    KernelBlock, EventFields,
    ::testing::Values(
        EventField{"Code", 8, 2, [](auto& w) { w.SetCode(0x0A16); },
                   [](const uint8_t* b) { return knl::TEventReader(b).Code() == 0x0A16; }},
        EventField{"TransferStatus", 12, 4, [](auto& w) { w.SetTransferStatus(0x04030201); },
                   [](const uint8_t* b) { return knl::TEventReader(b).TransferStatus() == 0x04030201u; }},
        EventField{"Address", 12, 2, [](auto& w) { w.SetAddress(0xF108); },
                   [](const uint8_t* b) { return knl::TEventReader(b).Address() == 0xF108; }},
        EventField{"NeuronId", 14, 6, [](auto& w) { w.SetNeuronId(kBytes, sizeof kBytes); },
                   [](const uint8_t* b) { return std::equal(kBytes, kBytes + 6, knl::TEventReader(b).NeuronId()); }},
        EventField{"ProgramId", 20, 8, [](auto& w) { w.SetProgramId("KOP30101", 8); },
                   [](const uint8_t* b) {
                     return std::string(reinterpret_cast<const char*>(knl::TEventReader(b).ProgramId()), 8) ==
                            "KOP30101";
                   }},
        EventField{"CountAndData", 22, 1 + 5, [](auto& w) { w.SetData(kBytes, 5); },
                   [](const uint8_t* b) {
                     const knl::TEventReader r(b);
                     return r.Count() == 5 && std::equal(kBytes, kBytes + 5, r.Data());
                   }},
        EventField{"Result160", 28, 1, [](auto& w) { w.SetResult160(1); },
                   [](const uint8_t* b) { return knl::TEventReader(b).Result160() == 1; }},
        EventField{"Result16F", 31, 1, [](auto& w) { w.SetResult16F(4); },
                   [](const uint8_t* b) { return knl::TEventReader(b).Result16F() == 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

using RequestField = FieldCase<knl::TRequestWriter>;
class RequestFields : public ::testing::TestWithParam<RequestField> {};
TEST_P(RequestFields, LieWhereTheLibraryHeaderPutsThem) { CheckField(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    KernelBlock, RequestFields,
    ::testing::Values(
        RequestField{"Code", 0, 2, [](auto& w) { w.SetCode(0x016C); },
                     [](const uint8_t* b) { return knl::TRequestReader(b).Code() == 0x016C; }},
        RequestField{"NeuronId", 6, 6, [](auto& w) { w.SetNeuronId(kBytes, sizeof kBytes); },
                     [](const uint8_t* b) { return std::equal(kBytes, kBytes + 6, knl::TRequestReader(b).NeuronId()); }},
        RequestField{"SubCommand", 12, 1, [](auto& w) { w.SetSubCommand(3); },
                     [](const uint8_t* b) { return knl::TRequestReader(b).SubCommand() == 3; }},
        RequestField{"Address", 13, 2, [](auto& w) { w.SetAddress(0xF010); },
                     [](const uint8_t* b) { return knl::TRequestReader(b).Address() == 0xF010; }},
        RequestField{"Count", 15, 1, [](auto& w) { w.SetCount(8); },
                     [](const uint8_t* b) { return knl::TRequestReader(b).Count() == 8; }},
        RequestField{"Data", 17, 8, [](auto& w) { w.SetData(kBytes, sizeof kBytes); },
                     [](const uint8_t* b) { return std::equal(kBytes, kBytes + 8, knl::TRequestReader(b).Data()); }},
        RequestField{"TypeCodeAndMark", 12, 5 + 3, [](auto& w) { w.SetTypeCode("KOP30", 5); },
                     [](const uint8_t* b) {
                       return std::string(reinterpret_cast<const char*>(knl::TRequestReader(b).TypeCode()), 8) ==
                              "KOP30XXX";
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KernelBlock, SizesOfTheBlocks) {
  EXPECT_EQ(knl::kRequestHeadSize, 12u);
  EXPECT_EQ(knl::kMemoryRequestSize, 25u);
  EXPECT_EQ(knl::kProgramCheckRequestSize, 20u);
  // An event block holds at least 32 bytes, and a read answer's data besides.
  EXPECT_EQ(knl::EventBlockSize(), 32u);
  EXPECT_EQ(knl::EventBlockSize(8), 32u);
  EXPECT_EQ(knl::EventBlockSize(20), 43u);
}

// A setter copies no more than its field holds and leaves the bytes past what it was given alone:
// a short last write chunk keeps the bytes of the chunk before in its later data positions.
TEST(KernelBlock, SettersKeepToTheirFieldAndLeaveTheRestAlone) {
  std::vector<uint8_t> block(knl::kMemoryRequestSize + 4, 0xEE);
  knl::TRequestWriter writer(block.data());
  const uint8_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  writer.SetData(twelve, sizeof twelve);
  writer.SetData(kBytes, 3);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 17, block.end()),
            (std::vector<uint8_t>{0x11, 0x22, 0x33, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}));
  writer.SetNeuronId(kBytes, 2);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 6, block.begin() + 12),
            (std::vector<uint8_t>{0x11, 0x22, 0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
