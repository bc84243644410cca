#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

// The tiles are stored inverted, so all ones draw pen 0 everywhere.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
}

constexpr u32 sprite_ram = 0x600000;

// Bit 2 of the flip register: which palette bank the CPU reads and writes, and which the sprites
// take their colours from.
TEST(Suna16, ThePaletteBankServesTheCpuAndTheSprites) {
    BoardRig board("bssoccer", solid_tiles);
    board.write<u16>(0x400000, 0x001f);
    board.write<u16>(0xa00002, 0x0004);
    EXPECT_EQ(board.read<u16>(0x400000), 0);
    board.write<u16>(0x400000, 0x7c00);
    EXPECT_EQ(board.read<u16>(0x400000), 0x7c00);

    // A block of 2 x 2 tiles from the first column of bank 0, in colour 3, at (40, 144).
    for (const u32 word : {0u, 1u, 32u, 33u}) {
        board.write<u16>(sprite_ram + 2 * word, 1);
        board.write<u16>(sprite_ram + 2 * (word + 0x8000), 3);
    }
    board.write<u16>(sprite_ram + 2 * 0x7e00, 0x0060);
    board.write<u16>(sprite_ram + 2 * 0x7e01, 40);
    board.draw();
    EXPECT_EQ(board.extent_of((16 + 3) * 16), (Rectangle{40, 55, 144, 159}));

    board.write<u16>(0xa00002, 0x0000);
    EXPECT_EQ(board.read<u16>(0x400000), 0x001f);
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 16), (Rectangle{40, 55, 144, 159}));
}

// Back Street Soccer's two interrupts a frame: IRQ 1 first, then IRQ 2 on the vertical blank.
TEST(Suna16, BackStreetSoccerTakesLevel1BeforeTheFramesLevel2) {
    constexpr InterruptLog log{.stack = 0x204000, .log = 0x200100};
    BoardRig board("bssoccer", log.program());
    board.run_frames(3);
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(log.entry(board, n), n % 2 ? 2 : 1) << n;
}

}  // namespace
}  // namespace vesk
