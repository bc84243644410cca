// Double Dribble's ROM banks, and a tile that changes with its code byte.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Program bytes that name their 8 KB bank; background tiles of pen 0 but tile 1, all pen 1.
void marked_rom(const RomFile& file, std::span<u8> bytes) {
    mark_roms(file, bytes, 13, {{REGION_TYPE_GFX1}, {REGION_TYPE_GFX2, 16, 32}});
}

TEST(DoubleDribble, BanksPastTheFiveRomBanksWrapRoundThem) {
    BoardRig board("ddribble", marked_rom);
    for (const auto& [number, bank] : {std::pair{0, 0}, {4, 4}, {5, 0}, {0x0f, 0}, {7, 2}}) {
        board.write(0x8000, u8(number));
        EXPECT_EQ(board.read(0x8000), 8 + bank) << number;
    }
}

TEST(DoubleDribble, ATileRedrawsWhenItsCodeChanges) {
    BoardRig board("ddribble", marked_rom);
    constexpr u32 background = 0x6000;
    constexpr u32 tile = 5 * 32 + 3;  // row 5, column 3: attribute at `tile`, code 0x400 on
    board.draw();
    const u32 before = board.color_at(24, 40);
    board.write(background + 0x400 + tile, 1);
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), before + 1) << "pen 1 of the same colour";
}

}  // namespace
}  // namespace vesk
