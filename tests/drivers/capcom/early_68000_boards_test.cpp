// Capcom's 68000 boards before CPS: where each layer lands, flipped and not, Bionic Commando's
// tiles beneath the 8x8 layer, Tiger Road's background tiles whose upper pens lie over the
// sprites, and Mad Gear's sprites behind its foreground.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"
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

struct Landing {
    const char* game;
    const char* what;
    std::vector<std::pair<u32, u16>> words;
    std::vector<std::pair<u32, u8>> map;  // bytes of the tile-map ROM
    ElementUse use;
    Rectangle corner;
};

// Every graphics ROM 0xff: the clear pen of every set, so that only the element found shows. A
// flipped screen puts a 16x16 sprite at (240 - x, 240 - y), or (496 - x, 240 - y) on the
// 512-pixel screens, and an 8x8 cell at (248 - x, 248 - y) or (504 - x, 248 - y), each turned.
// Cell 130 of a 32-column layer lies at (16, 32), cell 268 of a 64-column one at (96, 32).
TEST(Early68000Boards, EveryLayerLandsWhereItsFlipPutsIt) {
    constexpr u32 bionicc_text = 0xfec000;
    constexpr u32 tigeroad_text = 0xfec000;
    const Landing landings[] = {
        // Bionic Commando: 0xfe4000 bit 8 flips, bit 13 shows the 8x8 layer, bit 12 the 16x16.
        {"bionicc",
         "character",
         {{bionicc_text + 2 * 130, 0x15}, {bionicc_text + 2 * (130 + 0x400), 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"bionicc",
         "character, flipped",
         {{0xfe4000, 0x0100},
          {bionicc_text + 2 * 130, 0x15},
          {bionicc_text + 2 * (130 + 0x400), 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"bionicc",
         "sprite turned sideways",
         {{0xfe0800, 0x21}, {0xfe0802, 0x06}, {0xfe0804, 64}, {0xfe0806, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 1},
         pixel(115, 64)},
        {"bionicc",
         "sprite turned sideways, flipped",
         {{0xfe4000, 0x0100}, {0xfe0800, 0x21}, {0xfe0802, 0x06}, {0xfe0804, 64}, {0xfe0806, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 1},
         pixel(140, 191)},
        // Cell 388 of the 64-column 8x8 layer: column 4, row 6.
        {"bionicc",
         "8x8 layer tile",
         {{0xfe4000, 0x2000}, {0xff4000 + 4 * 388, 0x15}, {0xff4002 + 4 * 388, 0x08}},
         {},
         {.set = 1, .code = 0x15, .color = 1},
         pixel(32, 48)},
        // Tile 260 of the 16x16 layer: column 4, row 4. Bits 6-7 at 10: turned sideways only.
        {"bionicc",
         "16x16 layer tile turned sideways",
         {{0xfe4000, 0x1000}, {0xff0000 + 4 * 260, 0x2a}, {0xff0002 + 4 * 260, 0x88}},
         {},
         {.set = 2, .code = 0x2a, .color = 1},
         pixel(79, 64)},
        {"bionicc",
         "16x16 layer tile beneath the 8x8 layer",
         {{0xfe4000, 0x1000}, {0xff0000 + 4 * 260, 0x2a}, {0xff0002 + 4 * 260, 0xc8}},
         {},
         {.set = 2, .code = 0x2a, .color = 1},
         pixel(64, 64)},

        // Tiger Road: its own flip flag, bit 9 of 0xfe4000. Text words: attributes high.
        {"tigeroad",
         "character",
         {{tigeroad_text + 2 * 130, 0x0115}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"tigeroad",
         "character, flipped",
         {{0xfe4000, 0x0200}, {tigeroad_text + 2 * 130, 0x0115}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        // A sprite's y counts up from the bottom: y 64 is drawn at 240 - 64.
        {"tigeroad",
         "sprite",
         {{0xfe0800, 0x21}, {0xfe0802, 0x04}, {0xfe0804, 64}, {0xfe0806, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 176)},
        {"tigeroad",
         "sprite, flipped",
         {{0xfe4000, 0x0200}, {0xfe0800, 0x21}, {0xfe0802, 0x04}, {0xfe0804, 64}, {0xfe0806, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 79)},
        // Map row 2, column 3 at (96, 224 - 64): byte 2 x 16 + 3 x 2.
        {"tigeroad",
         "background tile",
         {},
         {{38, 0x2a}, {39, 0x01}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(96, 160)},
        {"tigeroad",
         "background tile, flipped",
         {{0xfe4000, 0x0200}},
         {{38, 0x2a}, {39, 0x01}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(128 + 31, 64 + 31)},

        // Bit 10 of 0xfe4000 (bit 2 of its high byte) is the background's bank: codes 0x400 up.
        {"tigeroad",
         "background tile of bank 1",
         {{0xfe4000, 0x0400}},
         {{38, 0x2a}, {39, 0x01}},
         {.set = 1, .code = 0x42a, .color = 1},
         pixel(96, 160)},
        // Last Duel: bit 0 of 0xfc4000 flips.
        {"lastduel",
         "sprite",
         {{0xfc0800, 0x21}, {0xfc0802, 0x01}, {0xfc0804, 64}, {0xfc0806, 100}},
         {},
         {.set = 0, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"lastduel",
         "sprite, flipped",
         {{0xfc4000, 0x0001}, {0xfc0800, 0x21}, {0xfc0802, 0x01}, {0xfc0804, 64}, {0xfc0806, 100}},
         {},
         {.set = 0, .code = 0x21, .color = 1},
         pixel(411, 191)},
        {"lastduel",
         "character",
         {{0xfcc000 + 2 * 268, 0x1015}},
         {},
         {.set = 1, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"lastduel",
         "character, flipped",
         {{0xfc4000, 0x0001}, {0xfcc000 + 2 * 268, 0x1015}},
         {},
         {.set = 1, .code = 0x15, .color = 1},
         pixel(415, 223)},

        // Street Fighter: 0xc0001a bit 2 flips, bit 3 shows the text, bit 7 the sprites. Code
        // 0x31 is drawn as 0x29; a 2 x 2 sprite's codes c + 16, c + 17 make its lower row.
        {"sf1",
         "sprite",
         {{0xc0001a, 0x80}, {0xffe000, 0x21}, {0xffe002, 0x01}, {0xffe004, 64}, {0xffe006, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"sf1",
         "sprite, flipped",
         {{0xc0001a, 0x84}, {0xffe000, 0x21}, {0xffe002, 0x01}, {0xffe004, 64}, {0xffe006, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(411, 191)},
        {"sf1",
         "lower left of a 2 x 2 sprite",
         {{0xc0001a, 0x80}, {0xffe000, 0x21}, {0xffe002, 0x0401}, {0xffe004, 64}, {0xffe006, 100}},
         {},
         {.set = 2, .code = 0x29, .color = 1},
         pixel(100, 80)},
        {"sf1",
         "2 x 2 sprite, flipped: its first code at the lower right",
         {{0xc0001a, 0x84}, {0xffe000, 0x21}, {0xffe002, 0x0401}, {0xffe004, 64}, {0xffe006, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(396 + 15, 176 + 15)},
        {"sf1",
         "character",
         {{0xc0001a, 0x08}, {0x800000 + 2 * 268, 0x1015}},
         {},
         {.set = 3, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"sf1",
         "character, flipped",
         {{0xc0001a, 0x0c}, {0x800000 + 2 * 268, 0x1015}},
         {},
         {.set = 3, .code = 0x15, .color = 1},
         pixel(415, 223)},
    };
    for (const Landing& landing : landings) {
        BoardRig board(landing.game, graphics_of(0xff));
        for (const auto& [address, word] : landing.words) board.write<u16>(address, word);
        if (std::string_view(landing.game) == "tigeroad") {
            std::ranges::fill(region_bytes(REGION_TYPE_GFX4), 0);  // opaque tiles, under sprites
        }
        for (const auto& [offset, byte] : landing.map)
            region_bytes(REGION_TYPE_GFX4)[offset] = byte;
        spriteram_buffer_eof();
        EXPECT_EQ(corner_of(landing.use), landing.corner) << landing.game << ", " << landing.what;
    }
}

}  // namespace
}  // namespace vesk
