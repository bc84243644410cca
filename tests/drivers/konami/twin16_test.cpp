// The twin 68000 board: the sprite list built from the game's object records, when it is built,
// and where a sprite lands; Final Round's sprite codes that reach past its ROM.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int cpu_a = 2;
constexpr u32 spriteram = 0x140000;
constexpr u32 cpua_register = 0x0a0000;

constexpr u32 list_entry(u32 n) { return spriteram + 2 * (0x1800 + 4 * n); }

// Record `record` as an object of list entry `index` with that code, at x and y.
void write_record(BoardRig& board, u32 record, u32 index, u16 code, int x, int y, int cpu) {
    const u32 at = spriteram + 2 * 40 * record;
    board.write<u16>(at, u16(0x8000 | index), cpu);
    board.write<u16>(at + 2 * 2, 0x0000, cpu);  // 16 x 16, colour 0
    board.write<u16>(at + 2 * 3, code, cpu);
    board.write<u16>(at + 2 * 4, u16(x >> 8), cpu);
    board.write<u16>(at + 2 * 5, u16(x << 8), cpu);
    board.write<u16>(at + 2 * 6, u16(y >> 8), cpu);
    board.write<u16>(at + 2 * 7, u16(y << 8), cpu);
}

TEST(Twin16, TheListIsBuiltWhenBitSixFallsAndNotWhileItIsSet) {
    BoardRig board("vulcan");
    write_record(board, 0, 5, 0x0123, 40, 60, cpu_a);
    board.write<u16>(cpua_register, 0x0040, cpu_a);
    board.write<u16>(cpua_register, 0x0000, cpu_a);
    EXPECT_EQ(board.read<u16>(list_entry(5), cpu_a), 0x0123);
    EXPECT_EQ(board.read<u16>(list_entry(5) + 2, cpu_a), 40);
    EXPECT_EQ(board.read<u16>(list_entry(5) + 6, cpu_a), 0x8000);

    board.write<u16>(cpua_register, 0x0040, cpu_a);
    write_record(board, 0, 5, 0x0456, 40, 60, cpu_a);
    board.draw();  // processing is suspended while bit 6 is set
    EXPECT_EQ(board.read<u16>(list_entry(5), cpu_a), 0x0123);
}

TEST(Twin16, OfTwoRecordsOfOneIndexTheLaterWins) {
    BoardRig board("vulcan");
    write_record(board, 0, 9, 0x0111, 0, 0, cpu_a);
    write_record(board, 1, 9, 0x0222, 0, 0, cpu_a);
    board.write<u16>(cpua_register, 0x0040, cpu_a);
    board.write<u16>(cpua_register, 0x0000, cpu_a);
    EXPECT_EQ(board.read<u16>(list_entry(9), cpu_a), 0x0222);
}

void opaque_first_sprite() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    std::fill_n(rom.begin(), 128, 0x11);
}

TEST(Twin16, ASpriteAtFiveHundredShowsTwelvePixelsLeftOfTheScreen) {
    BoardRig board("vulcan", graphics_of(0x00));  // no text in front
    opaque_first_sprite();
    write_record(board, 0, 0, 0x0000, 500, 100, cpu_a);
    board.draw();  // the list is built from the second frame on
    board.draw();
    EXPECT_EQ(board.extent_of(16 * 16 + 1), (Rectangle{0, 3, 100, 115}));
}

// Final Round does not mask the code: it wraps round the ROM as its address lines would.
TEST(Twin16, FinalRoundsSpriteCodesPastItsRomWrapRoundIt) {
    BoardRig board("fround", graphics_of(0x00));
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    std::fill_n(rom.begin(), 128, 0x11);
    write_record(board, 0, 0, 0xe000, 100, 100, 1);  // 0x100000 + 0xe000 * 128 wraps to 0
    board.draw();
    board.draw();
    EXPECT_EQ(board.extent_of(16 * 16 + 1), (Rectangle{100, 115, 100, 115}));
}

}  // namespace
}  // namespace vesk
