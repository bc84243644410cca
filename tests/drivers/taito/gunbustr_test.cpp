// The 68EC020 boards' sprites from the sprite-map ROM (Gunbuster's and Under Fire's forms), and
// Super Chase's view of the RAM it shares with its 68000.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

void set_chunk(u32 word, u16 code) {
    const std::span<u8> map = region_bytes(REGION_TYPE_USER1);
    map[2 * word] = u8(code >> 8);
    map[2 * word + 1] = u8(code);
}

void sprite(BoardRig& board, u32 at, const u32 (&words)[4]) {
    for (u32 i = 0; i < 4; ++i) board.write<u32>(at + 4 * i, words[i]);
}

// Bit 23 reverses the map's columns and leaves the chunks unflipped; bit 17 keeps the rows in
// order.
TEST(Gunbustr, TwoByTwoChunksFromTheMap) {
    BoardRig board("gunbustr", graphics_of(0x00));
    set_chunk(1 * 4 + 1, 0x33);  // sprite 1, map column 1, row 0
    sprite(board, 0x300000, {1 | 31 << 16 | 1 << 23, 0, 100 | 3 << 18, 200 | 31 << 10 | 1 << 17});
    EXPECT_EQ(corner_of({.code = 0x33, .color = 0x80}), pixel(100 - 48, 200 - 116));
    set_chunk(1 * 4 + 1, 0xffff);  // invalid: not drawn
    EXPECT_EQ(corner_of({.code = 0x33, .color = 0x80}), nowhere);
}

// The colour takes the priority; y counts upwards, and bit 17 reverses the rows.
TEST(Undrfire, TheColourTakesThePriority) {
    BoardRig board("undrfire", graphics_of(0x00));
    set_chunk(1 * 4 + 1, 0x33);
    sprite(board, 0x300000, {1 | 31 << 16 | 1 << 23, 0, 100 | 1 << 18, 350 | 31 << 10});
    EXPECT_EQ(corner_of({.code = 0x33, .color = 0xa0}), pixel(100 - 44, 1024 - 350 - 574));
}

TEST(Superchs, TheSecond68000SeesTheSharedRamAsWords) {
    BoardRig board("superchs", graphics_of(0x00));
    board.write<u8>(0x800003, 0x5a, 2);  // word 1's low byte: bits 0-7 of dword 0
    board.write<u8>(0x800000, 0xa5, 2);  // word 0's high byte: bits 24-31
    EXPECT_EQ(board.read<u32>(0x200000), 0xa500005au);
    EXPECT_EQ(board.read<u16>(0x800002, 2), 0x005a);
}

TEST(Superchs, TheControlWordsSecondByteHoldsTheSecond68000) {
    BoardRig board("superchs", graphics_of(0x00));
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(2));
    board.write<u32>(0x240000, 0x0000);  // bit 9 clear
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(2));
    board.write<u8>(0x240003, 0xff);  // the lowest byte alone: nothing
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(2));
    board.write<u32>(0x240000, 0x0200);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(2));
}

}  // namespace
}  // namespace vesk
