// The framing of the serial line and the kernel event blocks built from it.
#include <gtest/gtest.h>

#include "ambrel/Ambrel.h"
#include "ambrel/BusFrame.h"
#include "ambrel/EventBlock.h"
#include "ambrel/KernelBlock.h"

namespace {

// Passing a decoder lets a caller keep decoder state across calls. A piece of 0 feeds all bytes at
// once; otherwise they arrive in pieces of that size with a shorter last piece. For 10 bytes and a
// piece of 3, Feed gets 3, 3, 3 and 1 bytes. Each complete frame reaches the callback and is
// collected in arrival order.
std::vector<bus::Frame> decode(const std::vector<uint8_t>& bytes, size_t piece = 0,
                               bus::TFrameDecoder* d = nullptr) {
  bus::TFrameDecoder local;
  if (!d) d = &local;
  std::vector<bus::Frame> out;
  const auto collect = [&](const bus::Frame& f) { out.push_back(f); };
  if (piece == 0) piece = bytes.size();
  for (size_t i = 0; i < bytes.size(); i += piece)
    d->Feed(bytes.data() + i, std::min(piece, bytes.size() - i), collect);
  return out;
}

// Joins the byte vectors in order, used to put damage in front of a good frame.
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(BusFrame, CrcIsTheCcittValueOfTheCheckString) {
  const char* check = "123456789";
  // The length 9 covers the nine characters without the terminating zero.
  EXPECT_EQ(bus::Crc16(reinterpret_cast<const uint8_t*>(check), 9), 0x29B1);
}

TEST(BusFrame, FlagAndEscapeBytesInsideAFrameAreEscapedAndComeBackWhole) {
  const std::vector<uint8_t> body = {0x7E, 0x7D, 0x00, 0xFF, 0x5E, 0x5D, 0x7E};
  const auto bytes = bus::EncodeFrame(bus::kEvent, body);
  // The body contains flag and escape bytes. They must come out escaped, so only the frame's two
  // delimiting flags remain in the output.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bus::kFlag), 2);
  // The same bytes are decoded whole, one byte at a time and three at a time, so escapes split
  // across Feed calls must still decode.
  for (size_t piece : {size_t(0), size_t(1), size_t(3)}) {
    const auto frames = decode(bytes, piece);
    ASSERT_EQ(frames.size(), 1u) << piece;
    EXPECT_EQ(frames[0].kind, bus::kEvent);
    EXPECT_EQ(frames[0].body, body);
  }
}

// One kind of line damage, named for the test output, and the bytes that precede a good frame.
struct Damage {
  const char* name;
  std::vector<uint8_t> before;  // what comes before a good frame
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class BusFrameResync : public ::testing::TestWithParam<Damage> {};

// Whatever the damage, the decoder must drop it and still deliver the following good frame intact,
// as the only frame.
TEST_P(BusFrameResync, TheGoodFrameAfterTheDamageStillArrives) {
  const auto good = bus::EncodeFrame(bus::kStatus, {1});
  bus::TFrameDecoder d;
  const auto frames = decode(cat({GetParam().before, good}), 0, &d);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].kind, bus::kStatus);
  EXPECT_EQ(frames[0].body, std::vector<uint8_t>{1});
}

std::vector<uint8_t> corrupted() {
  auto f = bus::EncodeFrame(bus::kEvent, {1, 2, 3, 4});
  // Flips one bit inside the encoded frame, so it no longer matches what was encoded and must not
  // be delivered.
  f[2] ^= 0x10;
  return f;
}

// The test names come from each case's name; the overlong case is 2000 bytes with no flag among
// them.
INSTANTIATE_TEST_SUITE_P(
    Line, BusFrameResync,
    ::testing::Values(Damage{"noise", {0x01, 0x55, 0xAA, 0xFF}},
                      Damage{"open_frame", {0x7E, 0x90, 0x12, 0x7D}},
                      Damage{"short_frame", {0x7E, 0x81, 0x7E}},
                      Damage{"bad_checksum", corrupted()},
                      Damage{"dangling_escape", {0x7E, 0x7D}},
                      Damage{"overlong", std::vector<uint8_t>(2000, 0x41)}),
    [](const auto& info) { return std::string(info.param.name); });

// The block a module event should give: zero-filled, with the fields `fill` sets.
template <class Fill>
std::vector<uint8_t> expectedBlock(uint16_t code, size_t dataCount, Fill fill) {
  // The block starts zero-filled, so every field that fill leaves unset is expected to be zero in
  // the built block.
  std::vector<uint8_t> b(knl::EventBlockSize(dataCount), 0);
  knl::TEventWriter fields(b.data());
  fields.SetCode(code);
  fill(fields);
  return b;
}

TEST(EventBlock, IdentityReportsCarryNeuronIdAndProgramIdAndZeroElsewhere) {
  std::vector<uint8_t> body = {0x57, 0x01, 1, 2, 3, 4, 5, 6};
  for (char c : std::string("KOP30101")) body.push_back(uint8_t(c));
  // The six bytes 1 to 6 are expected back as the Neuron ID and the eight characters as the
  // program ID; all other fields are zero.
  const auto b = bus::BuildEventBlock(body);
  ASSERT_TRUE(b);
  const uint8_t nid[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(*b, expectedBlock(KNL_EV_SERVICE_PIN, 0, [&](knl::TEventWriter& f) {
              f.SetNeuronId(nid, sizeof nid);
              f.SetProgramId("KOP30101", 8);
            }));
  // An identity report carries no data bytes, so its block has the least size, EventBlockSize()
  // with no data count.
  EXPECT_EQ(b->size(), knl::EventBlockSize());
}

TEST(EventBlock, AReadAnswerCarriesAddressCountAndData) {
  const auto b = bus::BuildEventBlock({0x6D, 0x01, 9, 9, 9, 9, 9, 9, 0x08, 0xF1, 3, 0xA, 0xB, 0xC});
  ASSERT_TRUE(b);
  const knl::TEventReader fields(b->data());
  EXPECT_EQ(fields.Code(), KNL_EV_MEMORY_READ);
  // The expected address 0xF108 is the bytes 0x08 and 0xF1 taken low byte first.
  EXPECT_EQ(fields.Address(), 0xF108);
  EXPECT_EQ(fields.Count(), 3);
  EXPECT_EQ(std::vector<uint8_t>(fields.Data(), fields.Data() + 3), (std::vector<uint8_t>{0xA, 0xB, 0xC}));
  EXPECT_EQ(std::vector<uint8_t>(fields.NeuronId(), fields.NeuronId() + 6), std::vector<uint8_t>(6, 9));
  EXPECT_EQ(b->size(), fields.Size());

  // A short read answer fits in the least block (above); a longer one makes the block longer.
  std::vector<uint8_t> body = {0x6D, 0x01, 9, 9, 9, 9, 9, 9, 0x00, 0x01, 20};
  // The count byte says 20, and exactly 20 data bytes of 0x5A follow, so the block grows to the
  // size for 20 data bytes and ends with the last of them.
  body.resize(body.size() + 20, 0x5A);
  const auto longer = bus::BuildEventBlock(body);
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->size(), knl::EventBlockSize(20));
  EXPECT_EQ(longer->back(), 0x5A);
}

TEST(EventBlock, ProgrammingResultsAndTransferStatusAreInTheirFields) {
  auto b = bus::BuildEventBlock({0x60, 0x01, 0, 0, 0, 0, 0, 0, 1});
  ASSERT_TRUE(b);
  EXPECT_EQ(knl::TEventReader(b->data()).Result160(), 1);
  b = bus::BuildEventBlock({0x6F, 0x01, 0, 0, 0, 0, 0, 0, 4});
  ASSERT_TRUE(b);
  EXPECT_EQ(knl::TEventReader(b->data()).Result16F(), 4);
  // The transfer-end block is built from the status alone and must match a zero block with only
  // the code and status set.
  b = bus::BuildTransferEndBlock(1);
  EXPECT_EQ(*b, expectedBlock(KNL_EV_TRANSFER_END, 0, [](knl::TEventWriter& f) { f.SetTransferStatus(1); }));
}

TEST(EventBlock, MalformedBodiesGiveNoBlock) {
  EXPECT_FALSE(bus::BuildEventBlock({0x6D, 0x01, 0, 0}));                       // no Neuron ID
  EXPECT_FALSE(bus::BuildEventBlock({0x6D, 0x01, 0, 0, 0, 0, 0, 0, 0, 1, 5, 1, 2}));  // count past the bytes
  EXPECT_FALSE(bus::BuildEventBlock({0x6D, 0x01, 0, 0, 0, 0, 0, 0, 0, 1}));  // no count
  EXPECT_FALSE(bus::BuildEventBlock({0x5F, 0x01, 0, 0, 0, 0, 0, 0, 'K'}));      // program ID cut short
  EXPECT_FALSE(bus::BuildEventBlock({0x07, 0x00, 0, 0, 0, 0, 0, 0}));           // the library's own code
}

}  // namespace
