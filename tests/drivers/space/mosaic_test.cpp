#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Tile 0x305's first row: pixel 0 from the fourth ROM, pixel 1 from the third, pixel 4 from the
// fourth's second byte. The foreground is clear everywhere.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);  // all clear
    if (file.region->region != REGION_TYPE_GFX2) return;
    std::ranges::fill(bytes, 0);
    const std::string_view name = file.entry->name;
    if (name == "mosaic.8") {
        bytes[16 * 0x305] = 0x42;
        bytes[16 * 0x305 + 1] = 0x44;
    }
    if (name == "mosaic.7") bytes[16 * 0x305] = 0x43;
}

TEST(Mosaic, ATileGathersItsRowFromTheFourQuartersAndTheCodeTakesFourBits) {
    BoardRig board("mosaic", marked_roms);
    board.write_bytes(0x22000 + 2 * (2 * 64 + 8), {0x05, 0xf3});  // tile 0x305
    board.draw();
    EXPECT_EQ(board.color_at(64, 16), 0x42u);
    EXPECT_EQ(board.color_at(65, 16), 0x43u);
    EXPECT_EQ(board.color_at(68, 16), 0x44u);
}

}  // namespace
}  // namespace vesk
