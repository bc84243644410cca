#include <gtest/gtest.h>

#include "devices/eeprom.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every pixel of the tile ROM is pen 1 when read with four bits a pixel.
void pen_1_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x11);
}

constexpr u32 sprite_ram = 0x03000000;
constexpr u32 bg_ram = 0x03004000;
constexpr u32 vregs = 0x0305ffe0;

// Sprite coordinates wrap round 1024: of three columns from x = 1000, the second shows from -8.
TEST(Psikyosh, SpritesWrapRoundTheirPlane) {
    BoardRig board("s1945ii", pen_1_tiles);
    board.write<u32>(sprite_ram + 0x3800, 0x4000'0000);  // entry 0, and the list ends
    board.write<u32>(sprite_ram, 50 << 16 | 1000);
    board.write<u32>(sprite_ram + 4, 2 << 8);  // 3 x 1 tiles
    board.write<u32>(sprite_ram + 8, 2u << 24);
    board.draw();
    EXPECT_EQ(board.extent_of(2 * 16 + 1), (Rectangle{0, 23, 50, 65}));
}

// The grid wraps round 512: its first column, scrolled to 0x1f8, shows at -8 as well.
TEST(Psikyosh, TileGridsWrapRoundTheirPlane) {
    BoardRig board("sbomberb", pen_1_tiles);
    board.write<u32>(sprite_ram + 0x3800, 0x4000'0000);
    board.write<u32>(sprite_ram, 600);     // the one sprite, out of sight
    board.write<u32>(vregs + 28, 0x8000);  // grid A, four bits a pixel
    board.write<u32>(bg_ram + 0x13f0, 0x1f8);
    board.write<u32>(bg_ram + 0x2000, 3u << 24);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3 * 16 + 1);
    EXPECT_EQ(board.color_at(7, 15), 3 * 16 + 1);
    EXPECT_EQ(board.color_at(8, 0), 1u);
}

// A new EEPROM holds the factory settings on the games that ask for them, and zeros elsewhere.
TEST(Psikyosh, ANewEepromHoldsTheFactorySettings) {
    for (const auto& [game, second_byte] : {std::pair{"s1945ii", 0x02}, {"soldivid", 0x00}}) {
        BoardRig board(game, pen_1_tiles);
        const std::span<u8> data = eeprom_get_data();
        ASSERT_GE(data.size(), 16u);
        EXPECT_EQ(data[1], second_byte) << game;
        EXPECT_EQ(data[10], second_byte ? 0x03 : 0x00) << game;
        EXPECT_EQ(data[16], 0) << game;
    }
}

}  // namespace
}  // namespace vesk
