// Haunted Castle's ROM banks, and a playfield tile that changes with its code byte.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Program bytes that name their 8 KB bank; tiles of pen 0 but for tile 1, all pen 1.
void marked_rom(const RomFile& file, std::span<u8> bytes) {
    mark_roms(file, bytes, 13, {{REGION_TYPE_GFX1}, {REGION_TYPE_GFX2, 32, 64}});
}

TEST(HauntedCastle, BanksPastTheRomsWrapRoundThem) {
    BoardRig board("hcastle", marked_rom);
    for (const auto& [number, bank] : {std::pair{3, 3}, {15, 15}, {16, 0}, {0x1f, 15}}) {
        board.write(0x0400, u8(number));
        EXPECT_EQ(board.read(0x6000), (0x10000 >> 13) + bank) << number;
    }
}

TEST(HauntedCastle, ATileRedrawsWhenItsCodeChanges) {
    BoardRig board("hcastle", marked_rom);
    constexpr u32 playfield_2 = 0x4000;
    constexpr u32 tile = 5 * 32 + 3;  // row 5, column 3: attribute at `tile`, code 0x400 on
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), 16u) << "pen 0 of tile 0";
    board.write(playfield_2 + 0x400 + tile, 1);
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), 17u) << "pen 1 of tile 1";
}

}  // namespace
}  // namespace vesk
