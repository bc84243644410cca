// After Burner: the divider's undefined quotients and the comparator's three answers.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 divider = 0x0e4000;
constexpr u32 comparator = 0x0e8000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

TEST(AfterBurner, TheDividerGivesItsOverflowValueWhereTheQuotientIsUndefined) {
    BoardRig board("aburner2");
    struct Case {
        u16 high, low, divisor, quotient, remainder;
    };
    for (const Case c : {Case{0x0001, 0x0007, 0x0002, 0x8003, 1},       // 65543 / 2
                         Case{0xffff, 0xfff9, 0x0002, 0xfffd, 0xffff},  // -7 / 2
                         Case{0x1234, 0x5678, 0x0000, 0x7fff, 0},
                         Case{0x8000, 0x0000, 0xffff, 0x7fff, 0}}) {  // -2^31 / -1
        write_words(board, divider, {c.high, c.low, c.divisor});
        EXPECT_EQ(board.read<u16>(divider + 8), c.quotient) << c.divisor;
        EXPECT_EQ(board.read<u16>(divider + 10), c.remainder) << c.divisor;
    }
}

TEST(AfterBurner, TheComparatorPlacesAValueAgainstItsBounds) {
    BoardRig board("aburner2");
    struct Case {
        u16 bound0, bound1, value, result;
    };
    for (const Case c : {Case{10, 20, 5, 0xffff}, Case{10, 20, 15, 0}, Case{10, 20, 25, 1},
                         Case{20, 10, 0xfffb, 0xffff}, Case{20, 10, 0, 0}}) {
        write_words(board, comparator, {c.bound0, c.bound1, c.value});
        EXPECT_EQ(board.read<u16>(comparator + 6), c.result) << c.value;
    }
}

}  // namespace
}  // namespace vesk
