// Missile Command: the opcode of the access picks the four-pixel or the single-pixel path, and a
// single pixel above the screen is kept in pixel memory without being drawn; the switches of the
// coin doors and the start buttons each read on their own bit.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

// The last program ROM also answers at 0xf800, where the reset vector points to its start.
std::vector<u8> program(std::span<const u8> code) {
    std::vector<u8> rom(0x800, 0xea);
    std::ranges::copy(code, rom.begin());
    rom[0x7fc] = 0x00;
    rom[0x7fd] = 0x78;
    return rom;
}

// clang-format off
constexpr u8 pixel_paths[] = {
    0xa2, 0x00,                    // X = 0
    0x86, 0x80, 0x86, 0x82,        // pointers: 0x2000 at 0x80, 0x0700 at 0x82
    0xa9, 0x20, 0x85, 0x81,
    0xa9, 0x07, 0x85, 0x83,
    0xa9, 0xe0, 0x81, 0x80,        // STA (0x80,X): the one pixel 0x2000, line 7
    0xa9, 0xc0, 0x81, 0x82,        // STA (0x82,X): pixel 0x0700, above the screen
    0xa9, 0xf0, 0x8d, 0x00, 0x20,  // STA 0x2000: the four pixels 0x8000-0x8003, line 103
    0x8d, 0x00, 0x3e,              // STA 0x3e00: pixels 0xf800-0xf803, line 223
    0xa1, 0x80, 0x85, 0x90,        // LDA (0x80,X) reads the single pixel back
    0x4c, 0x22, 0x78,              // and waits
};
// clang-format on

TEST(MissileCommand, TheOpcodePicksThePixelPath) {
    BoardRig board("missile", patterned_rom_with({{"035825.02", program(pixel_paths)}}));
    board.run_frames(1);
    board.draw();
    // Above line 199 a pixel shows only even pens: 0xe0 is pen 7, drawn as 6.
    EXPECT_EQ(board.color_at(0, 7), 6u);
    EXPECT_EQ(board.color_at(1, 7), 0u);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(x, 103), 4u) << x;
    EXPECT_EQ(board.color_at(4, 103), 0u);
    // The bottom lines take the third bit: 0x80 with it is pen 5.
    EXPECT_EQ(board.color_at(0, 223), 5u);
    EXPECT_EQ(board.read(0x90), 0xe0);
    // Nothing of pixel 0x0700 reached the screen.
    const Rectangle sixes = board.extent_of(6u);
    EXPECT_EQ(sixes.width() * sixes.height(), 1);
}

// A program that waits, so that no access is taken for the single-pixel path.
constexpr u8 wait_here[] = {0x4c, 0x00, 0x78};

// Port 0 reads at 0x4800 while the program has not chosen the trackballs.
TEST(MissileCommand, EachCoinAndStartClearsItsOwnBit) {
    struct Case {
        u32 type;
        int player;
        u8 cleared;
    };
    const Case cases[] = {
        {IPT_BUTTON3, 2, 0x01}, {IPT_BUTTON2, 2, 0x02}, {IPT_BUTTON1, 2, 0x04},
        {IPT_START2, 1, 0x08},  {IPT_START1, 1, 0x10},  {IPT_COIN1, 1, 0x20},
        {IPT_COIN2, 1, 0x40},   {IPT_COIN3, 1, 0x80},
    };
    BoardRig board("missile", patterned_rom_with({{"035825.02", program(wait_here)}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        board.run_frames(1);
        const u8 idle = board.read(0x4800);
        hold_active_low(c.type, c.player, true);
        board.run_frames(1);
        EXPECT_EQ(u8(idle & ~board.read(0x4800)), c.cleared);
        hold_active_low(c.type, c.player, false);
    }
}

}  // namespace
}  // namespace vesk
