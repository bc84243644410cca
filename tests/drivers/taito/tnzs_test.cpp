#include <gtest/gtest.h>

#include <tuple>

#include "core/game_record.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/control_probe.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Tile 0 solid in pen 1, every other tile empty.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0x00);
        for (u32 plane = 0; plane < 4; ++plane) {
            for (u32 i = 0; i < 32; ++i)
                bytes[plane * (bytes.size() / 4) + i] = plane == 0 ? 0xff : 0;
        }
    } else {
        patterned_rom(file, bytes);
    }
}

// Every sprite is tile 0, and one whose y byte is 0 lies below the visible area. A sprite stands
// its y byte above 240; on a flipped screen a y byte of 0 with tile 0 stays out of sight.
TEST(Tnzs, ASpriteStandsByItsYByteAndTheFlipMovesIt) {
    BoardRig board("tnzs", solid_tiles);
    board.write(0xc200, 0x40);  // sprite 0 at x 0x40
    board.write(0xf000, 0x20);  // y byte
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0x40, 0x4f, 240 - 0x20 + 2, 240 - 0x20 + 17}));

    board.write(0xf300, 0x40);
    board.write(0xf000, 0x00);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{256, -1, 240, -1}));  // at y 242
}

// A column count of 1 stands for all sixteen columns.
TEST(Tnzs, AColumnCountOfOneDrawsAllSixteen) {
    BoardRig board("tnzs", solid_tiles);
    board.write(0xf301, 0x00);
    board.draw();
    const Rectangle nothing{256, -1, 240, -1};
    EXPECT_EQ(board.extent_of(1), nothing);
    board.write(0xf301, 0x01);
    board.draw();
    EXPECT_NE(board.extent_of(1), nothing);
}

// The second CPU reads the players, starts and coins at 0xc000-0xc002 on the boards that have
// those rows, and the dials at 0xf000-0xf003; the others reach them only through a part of the
// board that is not imitated, and are flagged.
TEST(Tnzs, EveryControlReachesTheSecondCpuOrTheGameIsFlagged) {
    struct Case {
        const char* game;
        bool playable;
    };
    for (const auto& [game, playable] :
         {Case{"kageki", true}, Case{"tnzsb", true}, Case{"insectx", true}, Case{"tnzs", false},
          Case{"arknoid2", false}, Case{"drtoppel", false}, Case{"chukatai", false},
          Case{"plumppop", false}, Case{"extrmatn", false}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        constexpr int second_cpu = 1;
        const bool reached =
            controls_out_of_bytes(board, {0xc000, 0xc001, 0xc002, 0xf000, 0xf001, 0xf002, 0xf003},
                                  second_cpu)
                .empty();
        EXPECT_EQ(reached, playable);
        EXPECT_EQ((find_game_record(game)->flags & GAMEFLAG_PROTECTION) != 0, !playable);
    }
}

// What the program writes to a page of its bank stays there while another page is in place, and
// a state holds it.
TEST(Tnzs, AStateHoldsEveryPageOfTheBank) {
    BoardRig board("tnzs");
    const auto select = [&](u8 page) { board.write(0xf600, u8(0x10 | page)); };
    select(2);
    board.write(0x8000, 0x5a);
    select(3);
    const std::vector<u8> image = state_image_save();
    select(2);
    board.write(0x8000, 0x00);
    ASSERT_TRUE(state_image_load(image));
    select(2);
    EXPECT_EQ(board.read(0x8000), 0x5a);
}

// --- From the board's own words -----------------------------------------------------------------

// Tile 1 of the tnzs layout (planes 0x40000 bytes apart, the last the low bit; x bits 0-7, then
// 64-71): in row 0 pixels 0-3 one on each plane from the low one up, pixel 8 on the second plane;
// pixel (0, 8) on the third.
RomFiller marked_tile() {
    return graphics_with({{REGION_TYPE_GFX1, 0x00020, {0x80}},
                          {REGION_TYPE_GFX1, 0x40020, {0x40}},
                          {REGION_TYPE_GFX1, 0x80020, {0x20}},
                          {REGION_TYPE_GFX1, 0xc0020, {0x10}},
                          {REGION_TYPE_GFX1, 0x40028, {0x80}},
                          {REGION_TYPE_GFX1, 0x80030, {0x80}}});
}

// A sprite at (x low - 256 x colour bit 0, 240 - y byte), drawn 2 lower; flipped, at the y byte
// itself, turned round. A background tile of column 0 at (x byte + 16t, 1 - y byte + 16r), its
// entries at 32 x (0 ^ 8) + 2r + t; flipped, at (1 + y byte - 16r - 16), turned round. Colour byte
// bits 3-7 give the colour of 16 pens.
TEST(Tnzs, EachLayerLandsAndFacesWhereTheBoardPutsIt) {
    struct Case {
        const char* name;
        bool background;
        u8 flip;
        u8 x;
        u8 y;
        u8 attr;
        u8 color;
        u8 mask;
        std::vector<Dot> dots;
    };
    const Case cases[] = {
        {"a sprite",
         false,
         0,
         0x40,
         0x80,
         0x00,
         0x18,
         0,
         {{64, 114, 49},
          {65, 114, 50},
          {66, 114, 52},
          {67, 114, 56},
          {72, 114, 50},
          {64, 122, 52}}},
        {"its flip x", false, 0, 0x40, 0x80, 0x80, 0x18, 0, {{79, 114, 49}, {71, 114, 50}}},
        {"its flip y", false, 0, 0x40, 0x80, 0x40, 0x18, 0, {{64, 129, 49}, {64, 121, 52}}},
        {"its x bit 8", false, 0, 0xf8, 0x80, 0x00, 0x19, 0, {{0, 114, 50}}},
        {"the screen flipped",
         false,
         0x40,
         0x40,
         0x80,
         0x00,
         0x18,
         0,
         {{79, 145, 49}, {71, 145, 50}, {79, 137, 52}}},
        {"a background tile",
         true,
         0,
         0x30,
         0x00,
         0x00,
         0x10,
         0,
         {{64, 33, 33}, {65, 33, 34}, {72, 33, 34}, {64, 41, 36}}},
        {"its y scroll", true, 0, 0x30, 0x10, 0x00, 0x10, 0, {{64, 17, 33}}},
        {"its flips", true, 0, 0x30, 0x00, 0xc0, 0x10, 0, {{79, 48, 33}, {79, 40, 36}}},
        {"its column's mask bit", true, 0, 0xf0, 0x00, 0x00, 0x10, 1, {{0, 33, 33}}},
        {"the screen flipped",
         true,
         0x40,
         0x30,
         0x00,
         0x00,
         0x10,
         0,
         {{79, 224, 33}, {71, 224, 34}, {79, 216, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("tnzs", marked_tile());
        board.write(0xf300, c.flip);
        if (c.background) {
            const u32 i = 32 * 8 + 2 * 2 + 1;  // row 2, second tile
            board.write(0xc400 + i, 0x01);
            board.write(0xd400 + i, c.attr);
            board.write(0xd600 + i, c.color);
            board.write(0xf301, 0x02);
            board.write(0xf302, c.mask);
            board.write(0xf200, c.y);
            board.write(0xf204, c.x);
        } else {
            board.write(0xc000, 0x01);
            board.write(0xc200, c.x);
            board.write(0xd000, c.attr);
            board.write(0xd200, c.color);
            board.write(0xf000, c.y);
        }
        board.draw();
        expect_dots(board, c.dots);
    }
}

// The attribute's bits 0-4 are the tile's bits 8-12 and the colour byte's bits 3-7 its colour on
// both layers: tile 0x1501, lit only at its own pixel (0, 0), in colour 31 (pens 496 up). A sprite
// at (0x40, 240 - 0x80 + 2), a background tile of column 0 at (0x30 + 16, 1 + 32).
TEST(Tnzs, TheAttributesTileBitsAndTheColoursFiveBits) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "a background tile" : "a sprite");
        BoardRig board("tnzs", graphics_with({{REGION_TYPE_GFX1, 0x1501 * 32, {0x80}}}));
        if (background) {
            const u32 i = 32 * 8 + 2 * 2 + 1;
            board.write(0xc400 + i, 0x01);
            board.write(0xd400 + i, 0x15);
            board.write(0xd600 + i, 0xf8);
            board.write(0xf301, 0x02);
            board.write(0xf204, 0x30);
        } else {
            board.write(0xc000, 0x01);
            board.write(0xc200, 0x40);
            board.write(0xd000, 0x15);
            board.write(0xd200, 0xf8);
            board.write(0xf000, 0x80);
        }
        board.draw();
        const int y = background ? 33 : 114;
        expect_dots(board, std::vector<Dot>{{64, y, 497}, {65, y, 0}});
    }
}

// Sprites lie over the background, and sprite 0 over sprite 1.
TEST(Tnzs, SpriteZeroLiesOnTopOfTheRest) {
    BoardRig board("tnzs", marked_tile());
    for (const u32 i : {0u, 1u}) {
        board.write(0xc000 + i, 0x01);
        board.write(0xc200 + i, 0x40);
        board.write(0xd200 + i, i == 0 ? 0x18 : 0x28);
        board.write(0xf000 + i, 0x80);
    }
    board.write(0xc400 + 32 * 8, 0x01);
    board.write(0xd600 + 32 * 8, 0x10);
    board.write(0xf301, 0x02);
    board.write(0xf204, 0x40);
    board.write(0xf200, u8(1 - 114));  // the background's tile under the sprites
    board.draw();
    EXPECT_EQ(board.color_at(64, 114), 49u);
    board.write(0xd200, 0x00);
    board.write(0xc000, 0x00);  // sprite 0 empty: sprite 1 shows
    board.draw();
    EXPECT_EQ(board.color_at(64, 114), 81u);
}

// The PROM boards' colour i is PROM[i] << 8 | PROM[i + 512] as xRRRRRGGGGGBBBBB, each component
// shifted left by 3; the others' RAM holds the same format as little-endian words.
TEST(Tnzs, EachColourComesFromItsFormat) {
    {
        BoardRig board("arknoid2", numbered_regions({REGION_TYPE_PROMS}, [](u32 offset) {
                           return u8(offset < 512 ? 0x7c : 0x1f);
                       }));
        EXPECT_EQ(palette_get_color(7), (Rgb{248, 0, 248}));
    }
    {
        BoardRig board("arknoid2", numbered_regions({REGION_TYPE_PROMS}, [](u32 offset) {
                           return u8(offset < 512 ? 0x03 : 0xe0);
                       }));
        EXPECT_EQ(palette_get_color(300), (Rgb{0, 248, 0}));
    }
    // The RAM boards: the main CPU's 0xf800, the bootleg's second CPU's 0xf000; Dr. Toppel's main
    // CPU writes there to no effect.
    struct RamPalette {
        const char* game;
        int cpu;
        u32 base;
        bool heeded;
    };
    for (const RamPalette& c :
         {RamPalette{"tnzs", 0, 0xf800, true}, RamPalette{"tnzsb", 1, 0xf000, true},
          RamPalette{"drtoppel", 0, 0xf800, false}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const Rgb before = palette_get_color(5);
        board.write(c.base + 10, 0x1f, c.cpu);
        board.write(c.base + 11, 0x7c, c.cpu);
        if (c.heeded) {
            EXPECT_EQ(palette_get_color(5).green, 0);
            EXPECT_GT(palette_get_color(5).blue, 0xf0);
            EXPECT_GT(palette_get_color(5).red, 0xf0);
        } else {
            EXPECT_EQ(palette_get_color(5), before);
        }
    }
    // Three different guns: 0x4862 gives red 18, green 3 and blue 2, from the PROM pair and from
    // a RAM word (whose low bits the board may fill out from the high ones).
    {
        BoardRig board("arknoid2", numbered_regions({REGION_TYPE_PROMS}, [](u32 offset) {
                           return u8(offset < 512 ? 0x48 : 0x62);
                       }));
        EXPECT_EQ(palette_get_color(9), (Rgb{144, 24, 16}));
    }
    for (const auto& [game, cpu, base] : {std::tuple{"tnzs", 0, 0xf800u}, {"tnzsb", 1, 0xf000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write(base + 10, 0x62, cpu);
        board.write(base + 11, 0x48, cpu);
        const Rgb colour = palette_get_color(5);
        EXPECT_EQ(colour.red & 0xf8, 144);
        EXPECT_EQ(colour.green & 0xf8, 24);
        EXPECT_EQ(colour.blue & 0xf8, 16);
    }
}

// Bank 1 starts at 0x18000 and takes 0x10000 + (v & 7) x 0x4000; bank 2 starts at 0x10000 and
// takes 0x10000 + (v & 3) x 0x2000.
TEST(Tnzs, EachBankTakesThePageItsLatchNames) {
    BoardRig board("tnzs", numbered_regions({REGION_TYPE_CPU1, REGION_TYPE_CPU2},
                                            [](u32 offset) { return u8(offset >> 13); }));
    EXPECT_EQ(board.read(0x8000), 0x18000 >> 13);
    EXPECT_EQ(board.read(0x8000, 1), 0x10000 >> 13);
    board.write(0xf600, 0x1b);
    EXPECT_EQ(board.read(0x8000), 0x1c000 >> 13);
    board.write(0xa000, 0xfe, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0x14000 >> 13);
}

// Kageki's sound port gives bits k and k + 4 of each switch bank, k = 0, 2, 1, 3 for selections
// 0 to 3 written to port B.
TEST(Tnzs, KagekisSoundPortReadsTheSwitchPairItsSelectionNames) {
    BoardRig board("kageki");
    set_switches(0, 0xa5);
    set_switches(1, 0x3c);
    const auto ym = [&](u8 reg, u8 data) {
        board.write(0xb000, reg, 1);
        board.write(0xb001, data, 1);
    };
    ym(7, 0xbf);  // port A in, port B out
    const u8 expected[] = {0x9, 0x5, 0xa, 0x6};
    for (u8 selection = 0; selection < 4; ++selection) {
        ym(15, u8(0x40 | selection));
        board.write(0xb000, 14, 1);
        EXPECT_EQ(board.read(0xb001, 1) & 0x0f, expected[selection]) << int(selection);
    }
}

// Bit 4 of 0xf600 lets the second CPU run; clear, it holds it in reset.
TEST(Tnzs, Bit4OfTheBankLatchHoldsOrReleasesTheSecondCpu) {
    BoardRig board("tnzs", region_with(REGION_TYPE_CPU1, {}));
    board.write(0xf600, 0x00);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(1));
    board.write(0xf600, 0x10);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(1));
}

}  // namespace
}  // namespace vesk
