// Capcom's 68000 boards before CPS: Bionic Commando's tiles beneath the 8x8 layer, Tiger Road's
// background tiles whose upper pens lie over the sprites, and Mad Gear's sprites behind its
// foreground.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Graphics of one byte each region; characters of the clear pen 3.
RomFiller graphics(std::initializer_list<std::pair<int, u8>> fills) {
    std::vector<std::pair<int, u8>> list(fills);
    return [list](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (const auto& [region, value] : list) {
            if (file.region->region == region) std::ranges::fill(bytes, value);
        }
    };
}

bool pen_in(u32 pen, u32 first, u32 count) {
    return pen >= Machine->pens[first] && pen < Machine->pens[first + count];
}

// Attributes 11 in bits 6-7 put a 16x16 tile beneath the 8x8 layer; others go above it.
TEST(Bionicc, MarkedTilesLieBeneathTheFineLayer) {
    for (const bool beneath : {false, true}) {
        BoardRig board("bionicc", graphics({{REGION_TYPE_GFX1, 0xff},
                                            {REGION_TYPE_GFX2, 0x00},
                                            {REGION_TYPE_GFX3, 0x00}}));
        board.write<u16>(0xfe4000, 0x3000);  // both tile layers on
        for (u32 tile = 0; tile < 64 * 64; ++tile) {
            board.write<u16>(0xff0000 + 4 * tile + 2, beneath ? 0xc0 : 0x80);
        }
        board.draw();
        const u32 pen = board.color_at(40, 40);
        EXPECT_EQ(pen_in(pen, 0x000, 0x40), beneath);
        EXPECT_EQ(pen_in(pen, 0x100, 0x40), !beneath);
    }
}

// Tiles with bit 4 of their attributes draw pens 0 to 8 beneath the sprites and 9 to 15 above.
TEST(Tigeroad, MarkedTilesShowTheirUpperPensOverTheSprites) {
    const auto map_of_marked_tiles = [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_GFX4) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i & 1 ? 0x10 : 0x00;
    };
    for (const u8 tiles : {u8(0x00), u8(0xff)}) {  // pens 0 and 15
        const RomFiller base = graphics(
            {{REGION_TYPE_GFX1, 0xff}, {REGION_TYPE_GFX2, tiles}, {REGION_TYPE_GFX3, 0x00}});
        BoardRig board("tigeroad", [&](const RomFile& file, std::span<u8> bytes) {
            base(file, bytes);
            map_of_marked_tiles(file, bytes);
        });
        // Code 0 at x 100 and y 100, drawn 240 - 100 down.
        const u16 sprite[] = {0x0000, 0x0000, 100, 100};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0xfe0800 + 2 * i, sprite[i]);
        spriteram_buffer_eof();
        board.draw();
        const u32 pen = board.color_at(108, 148);
        EXPECT_EQ(pen_in(pen, 0x100, 0x100), tiles == 0x00) << int(tiles);
        EXPECT_EQ(pen_in(pen, 0x000, 0x100), tiles == 0xff) << int(tiles);
    }
}

// Pen 12 of the foreground's second group lies in front; sprites with bit 4 go beneath it.
TEST(Madgear, SpritesWithBit4GoBehindTheForeground) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        graphics({{REGION_TYPE_GFX1, 0x00}, {REGION_TYPE_GFX2, 0xff}})(file, bytes);
        if (file.region->region != REGION_TYPE_GFX4) return;
        std::ranges::fill(bytes.first(bytes.size() / 2), 0x00);  // pen 12: the upper two planes
        std::ranges::fill(bytes.subspan(bytes.size() / 2), 0xff);
    };
    for (const bool behind : {false, true}) {
        BoardRig board("madgear", fill);
        for (u32 tile = 0; tile < 64 * 32; ++tile) {
            board.write<u16>(0xfd4000 + 2 * (tile + 0x800), 0x10);  // group 1
        }
        const u16 sprite[] = {0x0000, u16(behind ? 0x10 : 0x00), 100, 100};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0xfc1800 + 2 * i, sprite[i]);
        spriteram_buffer_eof();
        board.draw();
        const u32 pen = board.color_at(104, 104);
        EXPECT_EQ(pen_in(pen, 0x100, 0x100), behind);
        EXPECT_EQ(pen_in(pen, 0x200, 0x100), !behind);
    }
}

}  // namespace
}  // namespace vesk
