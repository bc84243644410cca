// The C2 board: its VDP's ports, a plane's name table that wraps round video RAM, sprites that
// shadow and highlight what lies below, and the colours that the 68000 sees through its window.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/sega/segac2_rig.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 vdp_data = 0xc00000;
constexpr u32 vdp_control = 0xc00004;
constexpr u32 io_chip = 0x840000;
constexpr u32 palette_ram = 0x8c0000;

constexpr u32 plane_a = 0xe000;       // register 2 = 0x38
constexpr u32 sprite_table = 0xd800;  // register 5 = 0x6c, as at start
constexpr u32 shadow_pen = 0x800;     // + the colour below
constexpr u32 highlight_pen = 0x1000;

TEST(SegaC2, DataPortWritesAndReadsVideoRam) {
    C2 c2;
    c2.vram(0x100, {0x1234, 0x5678});
    EXPECT_EQ(c2.vram_word(0x100), 0x1234);
    EXPECT_EQ(c2.vram_word(0x102), 0x5678);
    // The fill of 0xffff bytes after its first reached all but the last even byte.
    EXPECT_EQ(c2.vram_word(0xfffc), 0);
    EXPECT_EQ(c2.vram_word(0xfffe) & 0xff, 0);

    // A byte stands in both halves of the word; at an odd address the halves change places.
    c2.at(0x200, 1);
    c2.board.write<u8>(vdp_data + 1, 0x12);
    EXPECT_EQ(c2.vram_word(0x200), 0x1212);
    c2.vram(0x301, {0xabcd});
    EXPECT_EQ(c2.vram_word(0x300), 0xcdab);

    // A second address word in the form of a register write sets no register: the increment
    // stays 4, and the address is 0x8000 + 0x200.
    c2.reg(15, 4);
    c2.control(0x4000 | 0x200);
    c2.control(0x8f02);
    c2.data(0x1111);
    c2.data(0x2222);
    c2.reg(15, 2);
    EXPECT_EQ(c2.vram_word(0x8200), 0x1111);
    EXPECT_EQ(c2.vram_word(0x8202), 0);
    EXPECT_EQ(c2.vram_word(0x8204), 0x2222);
}

// A 128 x 128 plane at 0xe000 runs 0x7f00 bytes past it by its last row: that wraps to 0x5f00.
TEST(SegaC2, APlaneNameTableWrapsRoundVideoRam) {
    C2 c2;
    c2.reg(16, 0x33);
    c2.reg(2, plane_a >> 10);
    c2.at(0, 5);
    c2.data(127 * 8);  // line 0 shows the plane's last row
    c2.pattern(2, 0x11111111);
    c2.vram((plane_a + (127 * 128 + 1) * 2) & 0xffff, {0x2000 | 2});  // column 1, palette line 1
    c2.board.draw();
    for (int x = 16; x < 24; ++x) EXPECT_EQ(c2.board.color_at(x, 0), 16 + 1) << x;
    EXPECT_EQ(c2.board.color_at(24, 0), 0);
    EXPECT_EQ(c2.board.color_at(16, 8), 0);  // the row below the last is row 0
}

// Palette line 3 of a sprite shadows with pixel 15 and highlights with 14, over the planes'
// colours; over another sprite's it shows that colour unchanged.
TEST(SegaC2, SpritesShadowAndHighlightTheColoursBelow) {
    C2 c2;
    c2.reg(12, 0x09);
    c2.reg(7, 5);  // the backdrop
    c2.pattern(3, 0xeeffffff);
    c2.pattern(4, 0x11111111);
    // y and x 128 are the screen's top left. The first sprite links to the second, behind it.
    c2.vram(sprite_table, {0x0080, 0x0001, 0x6000 | 3, 0x0080});
    c2.vram(sprite_table + 8, {0x0080, 0x0000, 0x0000 | 4, 0x0084});
    c2.board.draw();

    const u32 sprite_colour = 0x100 + 1;
    struct Case {
        int x;
        u32 pen;
    };
    for (const Case c :
         {Case{8, highlight_pen + 5}, Case{9, highlight_pen + 5}, Case{10, shadow_pen + 5},
          Case{11, shadow_pen + 5}, Case{12, sprite_colour}, Case{15, sprite_colour},
          Case{19, sprite_colour}, Case{20, 5}}) {
        EXPECT_EQ(c2.board.color_at(c.x, 0), c.pen) << c.x;
    }
    EXPECT_EQ(c2.board.color_at(8, 8), 5);  // one cell high
}

TEST(SegaC2, TheWindowOfColoursFollowsTheBankAndMergesBytes) {
    C2 c2;
    struct Case {
        u32 bank;
        bool high_byte_only;
        u16 word;
        Rgb colour;
    };
    // Bits 12-14 are a fifth, lower bit of each gun; each value is widened by its top bits.
    for (const Case c :
         {Case{0, false, 0x0f0f, {0xf7, 0x00, 0xf7}}, Case{0, true, 0x7000, {0xff, 0x08, 0x08}},
          Case{1, false, 0x00f0, {0x00, 0xf7, 0x00}}}) {
        c2.board.write<u16>(io_chip + 7 * 2, u16(c.bank));
        if (c.high_byte_only) {
            c2.board.write<u8>(palette_ram + 5 * 2, u8(c.word >> 8));
        } else {
            c2.board.write<u16>(palette_ram + 5 * 2, c.word);
        }
        const Rgb colour = palette_get_color(c.bank * 0x200 + 5);
        EXPECT_EQ(colour.red, c.colour.red) << c.word;
        EXPECT_EQ(colour.green, c.colour.green) << c.word;
        EXPECT_EQ(colour.blue, c.colour.blue) << c.word;
    }
    EXPECT_EQ(c2.board.read<u16>(palette_ram + 5 * 2), 0x00f0);  // bank 1's
    c2.board.write<u16>(io_chip + 7 * 2, 0);
    EXPECT_EQ(c2.board.read<u16>(palette_ram + 5 * 2), 0x700f);
}

TEST(SegaC2, TheIoChipSpellsTheMakersName) {
    C2 c2;
    EXPECT_EQ(c2.board.read<u16>(io_chip + 8 * 2), 0xff53);
    EXPECT_EQ(c2.board.read<u16>(io_chip + 9 * 2), 0xff45);
    EXPECT_EQ(c2.board.read<u16>(io_chip + 10 * 2), 0xff47);
    EXPECT_EQ(c2.board.read<u16>(io_chip + 11 * 2), 0xff41);
}

// --- A probe of the VDP's layers -----------------------------------------------------------------

constexpr u32 start_plane_a = 0xc000;  // registers 2, 3, 4 and 5 as at start
constexpr u32 start_window = 0xf000;
constexpr u32 start_plane_b = 0xe000;
constexpr u32 start_sprites = 0xd800;
constexpr int plane_width = 64;  // register 16 = 1

// Pixel x of row r of the probe pattern: a value of its own for each place in the row and each
// row, 0 (clear) at one place of row 7.
u32 probe_pixel(int x, int r) { return u32(x + 2 * r + 1) & 15; }

void probe_pattern(C2& c2, u32 number) {
    c2.at(number * 32, 1);
    for (int r = 0; r < 8; ++r) {
        u32 row = 0;
        for (int x = 0; x < 8; ++x) row |= probe_pixel(x, r) << (28 - 4 * x);
        c2.data(u16(row >> 16));
        c2.data(u16(row));
    }
}

// Pattern 5 in palette line 1 at one cell of each layer, with its flip bits: the cell's pixel
// (x, y) lands at (8 + 8 column + x, 8 row + y), mirrored within the cell by each flip, in
// colour 16 + the pixel; the backdrop (colour 0) stands where the pixel is 0.
TEST(SegaC2, EachLayerDrawsItsCellPixelByPixelWithItsFlips) {
    struct Case {
        const char* layer;
        u32 name_table;
        int table_width;
        u16 flips;          // bits 11 and 12 of the name word
        u8 window_line;     // register 18
        u8 plane_size = 1;  // register 16
    };
    for (const Case c : {Case{"plane A", start_plane_a, plane_width, 0, 0},
                         Case{"plane A mirrored", start_plane_a, plane_width, 0x0800, 0},
                         Case{"plane A upside down", start_plane_a, plane_width, 0x1000, 0},
                         Case{"plane B turned round", start_plane_b, plane_width, 0x1800, 0},
                         Case{"window", start_window, 64, 0, 0x02},
                         Case{"window mirrored", start_window, 64, 0x0800, 0x02},
                         Case{"plane A of 32 cells", start_plane_a, 32, 0, 0, 0x00},
                         Case{"window beside planes of 32 cells", start_window, 64, 0, 0x02, 0x00},
                         Case{"plane B of 128 cells", start_plane_b, 128, 0, 0, 0x03}}) {
        SCOPED_TRACE(c.layer);
        C2 c2;
        c2.reg(18, c.window_line);
        c2.reg(16, c.plane_size);
        probe_pattern(c2, 5);
        const int column = 3;
        const int row = 1;
        c2.vram(c.name_table + (row * c.table_width + column) * 2, {u16(0x2000 | c.flips | 5)});
        c2.board.draw();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int px = c.flips & 0x0800 ? 7 - x : x;
                const int py = c.flips & 0x1000 ? 7 - y : y;
                const u32 value = probe_pixel(px, py);
                EXPECT_EQ(c2.board.color_at(8 + 8 * column + x, 8 * row + y),
                          value ? 16 + value : 0)
                    << x << ", " << y;
            }
        }
    }
}

// A sprite of two cells by two: each column runs down its patterns (8, 9 and then 10, 11), and a
// mirrored sprite takes its columns from the right.
TEST(SegaC2, ASpritesCellsRunDownEachColumn) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        C2 c2;
        for (u32 p = 8; p < 12; ++p) c2.pattern(p, (p - 7) * 0x11111111u);
        // Screen x 16, line 8: 128 on.
        c2.vram(start_sprites, {128 + 8, 0x0500, u16((mirrored ? 0x0800 : 0) | 8), 128 + 16});
        c2.board.draw();
        struct Cell {
            int x, y;
            u32 pattern;
        };
        for (const Cell cell :
             {Cell{24, 8, mirrored ? 10u : 8u}, Cell{24, 16, mirrored ? 11u : 9u},
              Cell{32, 8, mirrored ? 8u : 10u}, Cell{32, 16, mirrored ? 9u : 11u}}) {
            EXPECT_EQ(c2.board.color_at(cell.x, cell.y), 0x100 + cell.pattern - 7)
                << cell.x << ", " << cell.y;
        }
        EXPECT_EQ(c2.board.color_at(24, 24), 0u);
        EXPECT_EQ(c2.board.color_at(40, 8), 0u);
    }
}

// Two overlapping sprites, their list order and colours swapped: the first of the list is in
// front. A sprite against plane A's tile of each priority: the high layer is in front.
TEST(SegaC2, TheFirstSpriteOfTheListAndTheHighLayerStandInFront) {
    struct Case {
        const char* name;
        u16 first_line, second_line;  // palette lines of the sprites, 0 for none
        u16 first_priority;
        u16 tile_priority;  // 1: plane A's tile of priority 0, 2: of priority 1; 0 none
        u32 expected;
    };
    for (const Case c : {Case{"first in line 1", 1, 2, 0, 0, 0x100 + 16 + 1},
                         Case{"first in line 2", 2, 1, 0, 0, 0x100 + 32 + 1},
                         Case{"over a low tile", 1, 0, 0, 1, 0x100 + 16 + 1},
                         Case{"under a high tile", 1, 0, 0, 2, 16 * 3 + 2},
                         Case{"high, over a high tile", 1, 0, 0x8000, 2, 0x100 + 16 + 1}}) {
        SCOPED_TRACE(c.name);
        C2 c2;
        c2.pattern(6, 0x11111111);
        c2.pattern(7, 0x22222222);
        c2.vram(start_sprites, {128, u16(c.second_line ? 0x0001 : 0),
                                u16(c.first_priority | c.first_line << 13 | 6), 128});
        if (c.second_line) c2.vram(start_sprites + 8, {128, 0, u16(c.second_line << 13 | 6), 128});
        if (c.tile_priority) {
            c2.vram(start_plane_a, {u16((c.tile_priority == 2 ? 0x8000 : 0) | 3 << 13 | 7)});
        }
        c2.board.draw();
        EXPECT_EQ(c2.board.color_at(8, 0), c.expected);
    }
}

// --- A probe of the board
// -------------------------------------------------------------------------

// The I/O chip reads player 1 at register 0, player 2 at 1, the system port at 4, the coinage at 5
// and the game's switches at 6, each in its low byte with 0xff above.
TEST(SegaC2, EveryPortReadsWhereItsHandlerReadsIt) {
    constexpr u16 value[5] = {0x5a, 0x63, 0x74, 0x5c, 0xa3};
    struct Read {
        u32 reg;
        int port;
    };
    int games = 0;
    for (const GameRecord* game : game_list()) {
        if (!game->source_file().ends_with("sega/segac2.cpp")) continue;
        ++games;
        SCOPED_TRACE(game->name);
        BoardRig board(game->name);
        for (int port = 0; port < 5; ++port) set_port(port, value[port]);
        for (const Read read : {Read{0, 1}, Read{1, 2}, Read{4, 0}, Read{5, 3}, Read{6, 4}}) {
            EXPECT_EQ(board.read<u16>(io_chip + 2 * read.reg), 0xff00 | value[read.port])
                << "register " << read.reg;
        }
    }
    EXPECT_EQ(games, 20);
}

// The palette select moves the planes' colours by 0x40 a step and the sprites' from 0x100 by
// 0x40 a step; I/O register 7 adds its quarter of the 2,048 to both, and the backdrop. The
// ThunderForce AC bootleg's board ignores the select.
TEST(SegaC2, ThePaletteSelectAndBankMoveThePlanesAndSprites) {
    struct Case {
        u16 select;
        u16 bank;
        u32 tile, sprite, backdrop;
        const char* game = "columns";
    };
    for (const Case c :
         {Case{0x00, 0, 16 + 1, 0x100 + 16 + 2, 5}, Case{0x01, 0, 0x40 + 16 + 1, 0x100 + 16 + 2, 5},
          Case{0x0a, 0, 0x80 + 16 + 1, 0x100 + 0x80 + 16 + 2, 5},
          Case{0x03, 2, 0x400 + 0xc0 + 16 + 1, 0x400 + 0x100 + 16 + 2, 0x405},
          Case{0x0a, 0, 16 + 1, 0x100 + 16 + 2, 5, "tfrceacb"},
          Case{0x0a, 0, 0x80 + 16 + 1, 0x100 + 0x80 + 16 + 2, 5, "tfrceac"}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.select << " " << c.bank);
        C2 c2(c.game);
        c2.reg(7, 5);
        c2.pattern(6, 0x11111111);
        c2.pattern(7, 0x22222222);
        // Below the lines that a change of colours renders first, at the beam.
        c2.vram(start_plane_a + 2 * plane_width * 2, {0x2000 | 6});   // row 2, palette line 1
        c2.vram(start_sprites, {128 + 24, 0x0000, 0x2000 | 7, 128});  // line 24, palette line 1
        c2.board.write<u16>(0x800000, c.select);
        c2.board.write<u16>(io_chip + 7 * 2, c.bank);
        c2.board.draw();
        EXPECT_EQ(c2.board.color_at(8, 16), c.tile);
        EXPECT_EQ(c2.board.color_at(8, 24), c.sprite);
        EXPECT_EQ(c2.board.color_at(20, 16), c.backdrop);
    }
}

// A loaded state brings back the registers' decoded bases: plane A's name table that register 2
// named when the state was saved.
TEST(SegaC2, ALoadedStateKeepsTheDecodedBases) {
    C2 c2;
    c2.pattern(6, 0x11111111);
    c2.pattern(7, 0x22222222);
    c2.vram(0x8000, {0x2000 | 6});
    c2.vram(0xa000, {0x2000 | 7});
    c2.reg(2, 0x8000 >> 10);
    const std::vector<u8> image = state_image_save();
    c2.reg(2, 0xa000 >> 10);
    c2.board.draw();
    ASSERT_EQ(c2.board.color_at(8, 0), 16u + 2);
    ASSERT_TRUE(state_image_load(image));
    c2.board.draw();
    EXPECT_EQ(c2.board.color_at(8, 0), 16u + 1);
}

// The three DMA kinds: from the 68000's bus at register 21 x 2 + register 22 x 0x200 + (register
// 23 & 0x7f) x 0x20000 into video RAM or the scroll RAM by the address's code; a copy within
// video RAM a byte at a time from register 22 << 8 | register 21; a fill of the high byte.
TEST(SegaC2, EachDmaKindFillsWhatItsRegistersName) {
    C2 c2;
    c2.board.write<u16>(0xff0000, 0x1234);
    c2.board.write<u16>(0xff0002, 0x5678);
    c2.vram(0x300, {0xabcd, 0xef01});
    c2.reg(1, 0x54);  // DMA on
    c2.reg(19, 2);
    c2.reg(20, 0);
    c2.reg(21, 0x00);
    c2.reg(22, 0x80);
    c2.reg(23, 0x7f);  // 0xff0000
    c2.at(0x100, 0x21);
    EXPECT_EQ(c2.vram_word(0x100), 0x1234);
    EXPECT_EQ(c2.vram_word(0x102), 0x5678);

    c2.reg(19, 2);
    c2.reg(23, 0x7f);
    c2.at(0x10, 0x25);  // into the scroll RAM
    c2.at(0x10, 4);
    EXPECT_EQ(c2.board.read<u16>(vdp_data), 0x1234);
    EXPECT_EQ(c2.board.read<u16>(vdp_data), 0x5678);

    c2.reg(15, 1);
    c2.reg(19, 3);
    c2.reg(21, 0x01);
    c2.reg(22, 0x03);
    c2.reg(23, 0xc0);  // a copy from 0x301
    c2.at(0x400, 0x21);
    c2.reg(15, 2);
    EXPECT_EQ(c2.vram_word(0x400), 0xcdef);
    EXPECT_EQ(c2.vram_word(0x402) & 0xff00, 0x0100);

    c2.reg(19, 3);
    c2.reg(23, 0x80);  // a fill
    c2.at(0x500, 0x21);
    c2.data(0x9a55);  // the low byte at 0x500, then the high byte at 0x501, 0x503 and 0x505
    EXPECT_EQ(c2.vram_word(0x500), 0x559a);
    EXPECT_EQ(c2.vram_word(0x504), 0x009a);
    EXPECT_EQ(c2.vram_word(0x506), 0x0000);
}

// The board's display switch at 0x800200: bit 0 clear shows the layers, set leaves the backdrop.
TEST(SegaC2, TheDisplaySwitchShowsTheLayersWithBit0Clear) {
    for (const u16 data : {u16(0), u16(1)}) {
        C2 c2;
        c2.reg(7, 5);
        c2.pattern(6, 0x11111111);
        c2.vram(start_plane_a, {0x2000 | 6});
        c2.board.write<u16>(0x800200, data);
        c2.board.draw();
        EXPECT_EQ(c2.board.color_at(8, 0), data ? 5u : 16u + 1) << data;
    }
}

}  // namespace
}  // namespace vesk
