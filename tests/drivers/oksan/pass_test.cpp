#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Background tile 1 is solid pen 7; foreground tile 0 is clear pen 255, tile 1 solid pen 3.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        std::fill_n(bytes.begin() + 64 / 2, 64 / 2, 7);  // half of each tile's bytes in each file
    }
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0xff);
        std::fill_n(bytes.begin() + 16 / 2, 16 / 2, 3);
    }
}

constexpr u32 background = 0x200000 + 2 * (2 * 64 + 8);  // the cell at the screen's corner
constexpr u32 foreground = 0x210000 + 2 * (4 * 128 + 16);

TEST(Pass, TheForegroundIsClearAtPen255AndTheBackgroundIgnoresBit13) {
    BoardRig board("pass", marked_roms);
    board.write<u16>(background, 0x2001);
    board.draw();
    EXPECT_EQ(board.color_at(64, 16), 7u);
    board.write<u16>(foreground, 1);
    board.draw();
    EXPECT_EQ(board.color_at(64, 16), 256u + 3);
}

}  // namespace
}  // namespace vesk
