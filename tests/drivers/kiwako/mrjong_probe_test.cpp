// The Mr. Jong board against the values its description gives: both sets pixel by pixel, a cell
// and a sprite where the flip puts them with their own flips, the sprites' order, the colours
// through the lookup PROM and the ports.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Two planes half the ROM apart, the rows stored from the bottom up; the sprites' right half first.
TEST(MrjongProbe, BothSetsDecodeFromTheirBitOffsets) {
    BoardRig board("mrjong");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   512,
                   {0, 0x8000},
                   run(0, 8),
                   run(56, 8, u32(-8)),
                   64,
                   0,
                   32});
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   128,
                   {0, 0x8000},
                   run(64, 8) + run(0, 8),
                   run(184, 8, u32(-8)) + run(56, 8, u32(-8)),
                   256,
                   0,
                   32});
}

// Cell 325 at column 31 - 5, row 31 - 10, mirrored by its colour byte 0x63 (colour 3, code bit 8);
// flipped at column 5, row 10, its own flips inverted. Sprite entry 2 with byte 3 = 0x25 and
// byte 1 = 0xfe: code 0x7f in colour 5, upside down, at x 224 - 100; flipped at x 100 - 16 and
// y 240 - 100, mirrored instead. Cell 326 with 0xb2 (colour 18, code bit 8, upside down) and sprite
// entry 3 (byte 1 0x41: code 0x10, mirrored; byte 3 0x13: colour 19) show each other flip and the
// colours' bit 4, through a lookup whose upper 16 codes give other pens than the lower 16. Port 0's
// bit 2 alone flips the screen: 0xfb leaves it upright.
TEST(MrjongProbe, EachLayerLandsWhereItsFlipPutsIt) {
    const RomFiller proms = [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0x20; i < bytes.size(); ++i) {
            const u32 entry = i - 0x20;
            bytes[i] = u8(entry < 64 ? entry & 0x0f : 0x0f - (entry & 0x0f));
        }
    };
    expect_places(
        {"mrjong",
         writes({writes_at(0xe000 + 325, {0x21}), writes_at(0xe400 + 325, {0x63}),
                 writes_at(0xe000 + 8, {100, 0xfe, 100, 0x25}), writes_at(0xe000 + 326, {0x22}),
                 writes_at(0xe400 + 326, {0xb2}), writes_at(0xe000 + 12, {60, 0x41, 150, 0x13})}),
         [](BoardRig& b, bool flipped) { b.out(0, flipped ? 0x04 : 0xfb); },
         {{"character",
           {.set = 0, .code = 0x121, .color = 3},
           pixel(208 + 7, 168),
           pixel(40, 80 + 7)},
          {"sprite",
           {.set = 1, .code = 0x7f, .color = 5},
           pixel(124, 100 + 15),
           pixel(84 + 15, 140)},
          {"character upside down",
           {.set = 0, .code = 0x122, .color = 18},
           pixel(200, 168 + 7),
           pixel(48 + 7, 80)},
          {"sprite mirrored",
           {.set = 1, .code = 0x10, .color = 19},
           pixel(74 + 15, 60),
           pixel(134, 180 + 15)}},
         proms});
}

// A sprite's x counts the board's 256 columns. Upright it stands at 224 - byte 2: byte 250 puts it
// at -26, that is 230, its columns 0-9 in the last columns shown (230-239); byte 230 at -6, its
// columns 6-15 at the left edge. Flipped at byte 2 - 16, turned: byte 250 at 234, byte 10 at -6.
// The y byte 100 puts it at 100, or flipped at 140 turned.
TEST(MrjongProbe, ASpritePartlyOffASideShowsItsPartThere) {
    const struct {
        const char* what;
        u8 x_byte, look;  // byte 2; byte 1, whose bit 0 mirrors it
        bool flipped;
        int column;  // the sprite's own
        Rectangle at;
    } cases[] = {
        {"at the right edge", 250, 0x14, false, 9, pixel(239, 100)},
        {"at the right edge, column 10", 250, 0x14, false, 10, nowhere},
        {"at the right edge, mirrored", 250, 0x15, false, 6, pixel(239, 100)},
        {"at the left edge", 230, 0x14, false, 6, pixel(0, 100)},
        {"at the left edge, column 5", 230, 0x14, false, 5, nowhere},
        {"flipped, at the right edge", 250, 0x14, true, 10, pixel(239, 155)},
        {"flipped, at the left edge", 10, 0x14, true, 9, pixel(0, 155)},
        {"flipped, at the left edge, column 10", 10, 0x14, true, 10, nowhere},
    };
    for (const auto& c : cases) {
        BoardRig board("mrjong", graphics_of(0));
        board.write_bytes(0xe000, {100, c.look, c.x_byte, 0x03});
        board.out(0, c.flipped ? 0x04 : 0x00);
        EXPECT_EQ(own_pixel_of({1, 5, 3}, c.column, 0), c.at) << c.what;
    }
}

// Entry 0 lies over entry 1, whichever colour each has.
TEST(MrjongProbe, TheFirstSpriteIsOnTop) {
    const Stack stacks[] = {
        {"entry 0 over entry 1",
         writes(
             {writes_at(0xe000, {100, 1 << 2, 100, 2}), writes_at(0xe004, {100, 2 << 2, 100, 1})}),
         4 * 2 + 1},
        {"the colours swapped",
         writes(
             {writes_at(0xe000, {100, 1 << 2, 100, 1}), writes_at(0xe004, {100, 2 << 2, 100, 2})}),
         4 * 1 + 1},
    };
    // Pens through a colour table that counts up.
    const RomFiller proms = [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(i < 0x20 ? 0 : (i - 0x20) & 0x0f);
    };
    expect_stacks("mrjong", stacks, 130, 105, {{1, 1}, {1, 2}}, proms);
}

// 16 pens from the PROM; entry i of the colour table is pen PROM[0x20 + i] & 0x0f.
TEST(MrjongProbe, ColoursComeThroughTheLookupProm) {
    BoardRig board("mrjong", numbered_prom_bytes());
    expect_prom_colors(16);
    expect_color_lookup(0, 128, 0x20, 0x0f);
}

TEST(MrjongProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("mrjong", {{0, 0, false, true}, {1, 1, false, true}, {2, 2, false, true}});
    BoardRig board("mrjong");
    EXPECT_EQ(board.in(3), 0);
}

// The characters and sprites in noise, drawn upright and then with bit 2 of port 0 set. The board
// mirrors its cells across its 256 columns, of which the first 240 show, and puts a flipped sprite
// at byte 2 - 16: the program meets both, writing each cell's code and colour two columns lower
// (the two columns past the flipped screen's edge stay as they were) and each sprite's x 16 more,
// round the 256 columns, so that one coming in at the upright right edge comes in flipped at the
// left. The sprite list
// in the first 64 cells lies below the visible area either way. The flipped screen then shows the
// upright picture turned half round.
void mirror_for_the_flip(BoardRig& b, bool on) {
    if (on) {
        for (u32 cell = 64; cell < 1024; ++cell) {
            if (cell % 32 >= 30) continue;
            b.write(0xe000 + cell, b.read(0xe000 + cell + 2));
            b.write(0xe400 + cell, b.read(0xe400 + cell + 2));
        }
        for (u32 entry = 0xe000; entry < 0xe040; entry += 4) {
            b.write(entry + 2, u8(b.read(entry + 2) + 16));
        }
    }
    b.out(0x00, on ? 4 : 0);
}

TEST(MrjongProbe, TheFlippedScreenTurnsTheWholePicture) {
    expect_flip_sweep({"Mr. Jong", "mrjong", 1, {}, mirror_for_the_flip});
    expect_flip_sweep({"Mr. Jong", "mrjong", 2, {}, mirror_for_the_flip});
}

}  // namespace
}  // namespace vesk
