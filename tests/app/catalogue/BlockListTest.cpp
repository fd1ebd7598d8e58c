// Block lists of the module-type files: items, their integer rules and the limits of a module.
#include <gtest/gtest.h>

#include "catalogue/ModuleClass.h"

namespace {

// One parsing case: the text given to ParseBlockInteger, whether it must be accepted, and the
// value it must produce (only checked when accepted).
struct IntegerCase {
  const char* text;
  bool valid;
  int32_t value;
};

class BlockInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(BlockInteger, FollowsTheIntegerRules) {
  const IntegerCase& c = GetParam();
  // The value starts at a number no case expects, so an accepted case passes only if the parser
  // writes its result; what a refused text leaves in value is not checked.
  int32_t value = -12345;
  EXPECT_EQ(ParseBlockInteger(QString::fromLatin1(c.text), value), c.valid) << c.text;
  if (c.valid) {
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Leading blanks are accepted, but trailing or inner blanks and tabs are refused. A sign may stand
// before a decimal number or a $ hex number; 0x and bare hex digits are refused. The int32 bounds
// hold: 2147483647 and -2147483648 (INT32_MIN) pass, while 2147483648 and $80000000 are refused.
INSTANTIATE_TEST_SUITE_P(
    Items, BlockInteger,
    ::testing::Values(IntegerCase{"16", true, 16}, IntegerCase{"  16", true, 16},
                      IntegerCase{"16 ", false, 0}, IntegerCase{"1 6", false, 0},
                      IntegerCase{"+7", true, 7}, IntegerCase{"-7", true, -7},
                      IntegerCase{"$F000", true, 0xF000}, IntegerCase{"$f0a0", true, 0xF0A0},
                      IntegerCase{" $10", true, 16}, IntegerCase{"-$10", true, -16},
                      IntegerCase{"$", false, 0}, IntegerCase{"", false, 0}, IntegerCase{" ", false, 0},
                      IntegerCase{"-", false, 0}, IntegerCase{"0x10", false, 0},
                      IntegerCase{"1A", false, 0}, IntegerCase{"\t5", false, 0},
                      IntegerCase{"2147483647", true, 2147483647},
                      IntegerCase{"2147483648", false, 0},
                      IntegerCase{"-2147483648", true, INT32_MIN},
                      IntegerCase{"$7FFFFFFF", true, 0x7FFFFFFF}, IntegerCase{"$80000000", false, 0},
                      IntegerCase{"99999999999999999999", false, 0}));

struct Block {
  int32_t addr;
  int32_t size;
};

// The name becomes the test suffix; addrs and sizes are the two comma lists that are paired item
// by item; blocks and refused are the blocks kept and the refusal that ended the list, if any.
struct ListCase {
  const char* name;
  const char* addrs;
  const char* sizes;
  std::vector<Block> blocks;
  TBlockList::Refusal refused;
};

class BlockLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(BlockLists, ReadsBlocksUntilTheListEnds) {
  const ListCase& c = GetParam();
  const TBlockList list = ParseBlockList(QString::fromLatin1(c.addrs), QString::fromLatin1(c.sizes));
  // The count must match before the arrays are indexed, so a short list cannot be read past its
  // kept blocks.
  ASSERT_EQ(list.BlockCount, int(c.blocks.size()));
  for (size_t i = 0; i < c.blocks.size(); ++i) {
    EXPECT_EQ(list.DataAddr[i], c.blocks[i].addr) << i;
    EXPECT_EQ(list.DataSize[i], c.blocks[i].size) << i;
  }
  EXPECT_EQ(list.Refused, c.refused);
  // RefusedBlock is the zero-based index of the refused block, one past the kept ones. In
  // past_ffff, block 0 is kept and index 1 is refused.
  if (c.refused != TBlockList::Refusal::None) {
    EXPECT_EQ(list.RefusedBlock, list.BlockCount);
  }
}

using R = TBlockList::Refusal;
// An invalid item, a blank before a comma, or a size of zero or below ends the list; at most ten
// blocks are kept. A block may end exactly at $10000 ($FFF0 + 16), but $FFF1 + 16 = $10001 is
// OutsideAddresses. Blocks may total 32768 ($4000 + $4000), but one more byte gives TooLarge.
INSTANTIATE_TEST_SUITE_P(
    Lists, BlockLists,
    ::testing::Values(
        ListCase{"two_pairs", "0,16", "16,8", {{0, 16}, {16, 8}}, R::None},
        ListCase{"size_without_comma", "0,16", "16", {}, R::None},
        ListCase{"address_without_comma", "0", "16,8", {}, R::None},
        ListCase{"empty", "", "", {}, R::None},
        ListCase{"sizes_missing", "0", "", {}, R::None},
        ListCase{"extra_sizes_ignored", "0,16", "4,4,4", {{0, 4}}, R::None},
        ListCase{"trailing_comma", "0,", "4,", {{0, 4}}, R::None},
        ListCase{"invalid_item_ends", "0,x,32", "4,4,4", {{0, 4}}, R::None},
        ListCase{"blank_after_item_is_invalid", "0 ,16", "4,4", {}, R::None},
        ListCase{"eleven_pairs_give_ten", "0,1,2,3,4,5,6,7,8,9,10", "1,1,1,1,1,1,1,1,1,1,1",
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
                 R::None},
        ListCase{"size_zero_ends", "0,16,32", "4,0,4", {{0, 4}}, R::None},
        ListCase{"negative_size_ends", "0,16", "-4,4", {}, R::None},
        ListCase{"reaches_ffff", "$FFF0", "16", {{0xFFF0, 16}}, R::None},
        ListCase{"past_ffff", "0,$FFF1", "4,16", {{0, 4}}, R::OutsideAddresses},
        ListCase{"negative_address", "-1", "4", {}, R::OutsideAddresses},
        ListCase{"huge_size", "0", "2147483647", {}, R::OutsideAddresses},
        ListCase{"exactly_32768", "0,$4000", "$4000,$4000", {{0, 0x4000}, {0x4000, 0x4000}}, R::None},
        ListCase{"above_32768", "0,$4000,$8000", "$4000,$4000,1", {{0, 0x4000}, {0x4000, 0x4000}},
                 R::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
