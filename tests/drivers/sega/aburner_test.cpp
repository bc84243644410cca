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
    for (const Case c :
         {Case{0x0001, 0x0007, 0x0002, 0x8003, 1},       // 65543 / 2
          Case{0xffff, 0xfff9, 0x0002, 0xfffd, 0xffff},  // -7 / 2
          Case{0x1234, 0x5678, 0x0000, 0x7fff, 0},
          Case{0x8000, 0x0000, 0xffff, 0x7fff, 0},     // -2^31 / -1
          Case{0x1234, 0x5678, 0x0001, 0x5678, 0},     // the quotient's low 16 bits
          Case{0x0000, 0x0007, 0xfffe, 0xfffd, 1},     // 7 / -2
          Case{0x8000, 0x0001, 0xffff, 0xffff, 0}}) {  // -2^31 + 1 / -1: its low 16 bits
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
                         Case{20, 10, 0xfffb, 0xffff}, Case{20, 10, 0, 0}, Case{20, 10, 5, 1},
                         // Signed bounds and values: -16 to 16 against -32768, 0, 0x7fff, -16, 16.
                         Case{0xfff0, 0x0010, 0x8000, 0xffff}, Case{0xfff0, 0x0010, 0x0000, 0},
                         Case{0xfff0, 0x0010, 0x7fff, 1}, Case{0xfff0, 0x0010, 0xfff0, 0},
                         Case{0xfff0, 0x0010, 0x0010, 0}, Case{0xfff0, 0x0010, 0x0011, 1},
                         Case{0xfff0, 0x0010, 0xffef, 0xffff}}) {
        write_words(board, comparator, {c.bound0, c.bound1, c.value});
        EXPECT_EQ(board.read<u16>(comparator + 6), c.result) << c.value;
    }
}

// Each comparator's fourth register hands its low byte to the sound CPU, on either CPU's write,
// even when only its high byte is written: set A's 0x42, then set B's 0x17 from the sub CPU, then
// set A's high byte alone sends its 0x42 again.
TEST(AfterBurner, TheComparatorsFourthRegisterSendsItsLowByteAsACommand) {
    constexpr int z80 = 1, sub = 2;
    BoardRig board("aburner2");
    const auto command = [&] {
        board.run_frames(1);
        return board.in(0x40, z80);
    };
    board.write<u16>(comparator + 6, 0x7742);
    EXPECT_EQ(command(), 0x42);
    board.write<u16>(0x0e8006, 0x5517, sub);
    EXPECT_EQ(command(), 0x17);
    board.write(comparator + 6, u8(0x99));
    EXPECT_EQ(command(), 0x42);
}

}  // namespace
}  // namespace vesk
