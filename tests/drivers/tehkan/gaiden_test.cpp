// The Tecmo 68000 board: sprites' 9-bit positions and their blinking.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "words.h"

namespace vesk {
namespace {

constexpr u32 sprite_ram = 0x076000;

// An x of 500 is -12: of a block four tiles wide, the third column is the first to show.
TEST(Gaiden, ASpritePositionIsNineBitsSigned) {
    BoardRig board("gaiden", graphics_of(0));
    write_words(board, sprite_ram, {0x0004, 0x0005, 0x0002, 0x0040, 500});
    EXPECT_EQ(corner_of({.set = 3, .code = 5 + 4, .color = 0}), pixel(4, 0x40));
}

TEST(Gaiden, ABlinkingSpriteShowsInOddFramesOnly) {
    BoardRig board("gaiden", graphics_of(0));
    write_words(board, sprite_ram, {0x0024, 0x0005, 0x0000, 0x0040, 0x0050});
    const bool odd = cpu_frame_number() & 1;
    EXPECT_EQ(corner_of({.set = 3, .code = 5}), odd ? pixel(0x50, 0x40) : nowhere);
    board.run_frames(1);
    EXPECT_EQ(corner_of({.set = 3, .code = 5}), odd ? nowhere : pixel(0x50, 0x40));
}

}  // namespace
}  // namespace vesk
