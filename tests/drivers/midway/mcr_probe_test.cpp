// The MCR boards against their hardware's description: where each layer lands with the screen
// flipped and not, the MCR 1/2 sprites mixed into the tiles' own sprite palettes, the 9-bit
// colours at each board's palette address, and the DAC boards' 10-bit level.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// --- The MCR 3 tiles and sprites ----------------------------------------------------------------

struct Layer {
    const char* game;
    u32 flip_port;  // 0x100: the board has no flip
    u32 tiles;      // 0: none drawn from this RAM
    u32 sprites;
    u32 tile_color_xor;
    u32 code_xor, color_mask;
    int dx, dy;
};

constexpr u32 no_flip = 0x100;

// A tile at column 5, row 7 with attribute 0x10 (colour 1); a sprite of entry 3 with x byte 100, y
// byte 120 and flags 0x01 (colour 2 once inverted). Where the element's own top left pixel lands.
TEST(McrProbe, TilesAndSpritesLandWhereTheFlipRuleSays) {
    const Layer layers[] = {
        {"tapper", 0x00, 0xf000, 0xe800, 0, 0, 3, 0, 0},
        {"sarge", 0x05, 0xf000, 0xe800, 3, 0, 3, 0, 0},  // the mono board's inverted colours
        {"dotron", no_flip, 0xf000, 0xe800, 0, 0, 3, 90, 118},
        {"crater", 0x00, 0, 0xf800, 0, 0x80, 3, -12, 0},
        {"spyhunt", 0x00, 0, 0xf800, 0, 0x80, 0, -12, 0},
        {"journey", 0x00, 0, 0xf000, 0, 0, 3, 0, 0},
    };
    for (const Layer& l : layers) {
        for (const bool flipped : {false, true}) {
            if (flipped && l.flip_port == no_flip) continue;
            SCOPED_TRACE(testing::Message() << l.game << (flipped ? " flipped" : ""));
            BoardRig board(l.game);
            hold_cpus();
            if (l.flip_port != no_flip) board.out(l.flip_port, flipped ? 0x40 : 0x00);
            const bool dotron = l.flip_port == no_flip;
            if (l.tiles) {
                const u32 index = 7 * 32 + 5;
                board.write(l.tiles + 2 * index, 0x45);
                board.write(l.tiles + 2 * index + 1, 0x10);
                int x = 16 * 5, y = 16 * 7;
                if (flipped) x = 16 * (31 - 5) + 15, y = 16 * (29 - 7) + 15;
                if (dotron) x += 90, y += 118;
                EXPECT_EQ(corner_of({.set = 0, .code = 0x45, .color = 1 ^ l.tile_color_xor}),
                          pixel(x, y))
                    << "tile";
            }
            board.write_bytes(l.sprites + 3 * 4, {120, 0x01, 0x21, 100});
            int x = l.dx + 100 * 2 - 6, y = l.dy + 482 - 120 * 2;
            if (flipped) x = 480 - x + 31, y = 452 - y + 31;
            EXPECT_EQ(corner_of({.set = 1, .code = 0x21 ^ l.code_xor, .color = 2 & l.color_mask}),
                      pixel(x, y))
                << "sprite";
        }
    }
}

// The whole MCR 3 picture, the tiles in noise and sprites at and near the edges, upright and
// flipped (control bit 6), against the upright one turned half round. The board mirrors the
// tiles and, across, the sprites; down a flipped sprite lands at 452 - y, 4 lines below its
// mirror over the 480 lines, which the program meets with y bytes 2 less.
TEST(McrProbe, AFlippedMcr3ScreenShowsTheUprightPictureTurnedHalfRound) {
    constexpr u8 sprites[][2] = {{120, 100}, {4, 50}, {250, 255}, {200, 0}, {60, 3}, {236, 240}};
    expect_half_turns({"tapper",
                       {{"tiles", [](BoardRig& b) { write_noise(b, 0xf000, 0x780, 1); }},
                        {"sprites",
                         [&](BoardRig& b) {
                             for (u32 i = 0; i < std::size(sprites); ++i) {
                                 b.write_bytes(0xe800 + 4 * i,
                                               {sprites[i][0], u8(i), u8(0x21 + i), sprites[i][1]});
                             }
                         }}},
                       [&](BoardRig& b, bool on) {
                           b.out(0x00, on ? 0x40 : 0x00);
                           for (u32 i = 0; i < std::size(sprites); ++i)
                               b.write(0xe800 + 4 * i, u8(sprites[i][0] - (on ? 2 : 0)));
                       },
                       [](BoardRig& b) {
                           hold_cpus();
                           for (u32 i = 0; i < 0x200; ++i) b.write(0xe800 + i, 0);
                       },
                       numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2},
                                        [](u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }),
                       true});
}

// The MCR 1 and MCR 2 pictures, the tiles in noise and sprites mixed into them, at and near both
// side edges, upright and flipped, against the upright one turned half round. Flipped, the board
// puts a sprite at dx flipped - (2 x byte - 8) + 466 across and 2 x byte - 30 down: with both
// offsets 0 (Tron) 14 columns and 2 lines off its mirror, which the program meets with x bytes 7
// less and y bytes 1 less; with Kick's and Solar Fox's offsets 2 columns, met with x bytes 1 more.
// The x byte counts round the line's 512 columns, so a sprite at the upright screen's left edge has
// its mirror at the flipped screen's right edge, and one partly off the right edge upright has its
// part at the flipped screen's left edge.
TEST(McrProbe, AFlippedMcr1Or2ScreenShowsTheUprightPictureTurnedHalfRound) {
    struct Row {
        const char* game;
        u32 control_port, tiles, tile_bytes;
        int x_byte_flipped;  // what the program adds to a sprite's x byte for the flipped screen
    };
    constexpr Row rows[] = {
        {"tron", 0x00, 0xf800, 0x780, -7},
        {"kick", 0x03, 0xfc00, 0x3c0, 1},
        {"solarfox", 0x01, 0xfc00, 0x3c0, 1},
    };
    constexpr u8 sprites[][2] = {{120, 100}, {30, 60},   {200, 180}, {150, 20},
                                 {80, 220},  {140, 0},   {60, 3},    {100, 6},
                                 {170, 250}, {230, 255}, {50, 252},  {210, 248}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.game);
        expect_half_turns(
            {r.game,
             {{"tiles", [&](BoardRig& b) { write_noise(b, r.tiles, r.tile_bytes, 1); }},
              {"sprites",
               [&](BoardRig& b) {
                   for (u32 i = 0; i < std::size(sprites); ++i) {
                       b.write_bytes(0xf000 + 4 * i,
                                     {sprites[i][0], u8(0x21 + 0x45 * i), sprites[i][1]});
                   }
               }}},
             [&](BoardRig& b, bool on) {
                 b.out(r.control_port, on ? 0x40 : 0x00);
                 for (u32 i = 0; i < std::size(sprites); ++i) {
                     b.write(0xf000 + 4 * i, u8(sprites[i][0] - (on ? 1 : 0)));
                     b.write(0xf002 + 4 * i, u8(sprites[i][1] + (on ? r.x_byte_flipped : 0)));
                 }
             },
             [](BoardRig& b) {
                 hold_cpus();
                 for (u32 i = 0; i < 0x200; ++i) b.write(0xf000 + i, 0);
             },
             numbered_graphics({REGION_TYPE_GFX1, REGION_TYPE_GFX2}),
             true});
    }
}

// --- The layouts, pixel by pixel ---------------------------------------------------------------

// Each source pixel doubled both ways: x offsets 0, 0, 2, 2, ... and rows `row` bits apart.
std::vector<u32> doubled(int pixels, u32 step) {
    std::vector<u32> offsets;
    for (int n = 0; n < pixels; ++n) offsets.insert(offsets.end(), 2, u32(n) * step);
    return offsets;
}

// The MCR tiles: planes half + 0, half + 1, 0, 1 with every pixel doubled; the 32 x 32 sprites: a
// nibble a pixel, pairs of pixels through the four quarters in turn; Spy Hunter's 64 x 32
// backgrounds and 2-plane characters; Zwackery's 1-bit tiles on all eight planes.
TEST(McrProbe, EachLayoutDecodesPixelByPixelAsItsOffsetsSay) {
    const auto tiles = [](u32 bytes) {
        const u32 half = bytes * 4;
        return Layout{0,
                      REGION_TYPE_GFX1,
                      bytes,
                      0,
                      bytes / 2 / 16,
                      {half, half + 1, 0, 1},
                      doubled(8, 2),
                      doubled(8, 16),
                      128,
                      0,
                      4};
    };
    const auto sprites = [](int set, u32 bytes, int first_color, int colors) {
        const u32 quarter = bytes * 2;
        std::vector<u32> x;
        for (u32 group = 0; group < 4; ++group) {
            for (u32 q = 0; q < 4; ++q)
                x.insert(x.end(), {q * quarter + group * 8, q * quarter + group * 8 + 4});
        }
        return Layout{set, REGION_TYPE_GFX2, bytes, 0,           bytes / 4 / 128, {0, 1, 2, 3},
                      x,   run(0, 32, 32),   1024,  first_color, colors};
    };
    const u32 zw_half = 0x8000 * 4;
    std::vector<u32> zw_x, zw_y;
    for (u32 group = 0; group < 4; ++group) {
        for (const u32 bit : {3u, 2u, 1u, 0u}) zw_x.push_back(group * 8 + bit);
        for (const u32 row : {4u, zw_half + 4, 0u, zw_half}) zw_y.push_back(group * 32 + row);
    }
    const Layout zwackery_tiles{
        0, REGION_TYPE_GFX1, 0x8000, 0, 0x8000 / 2 / 16, std::vector<u32>(8, 0), zw_x, zw_y, 128, 0,
        16};
    struct Board {
        const char* game;
        std::vector<Layout> layouts;
    };
    const Board boards[] = {
        {"tapper", {tiles(0x8000), sprites(1, 0x20000, 0, 4)}},
        {"wacko", {tiles(0x4000), sprites(1, 0x8000, 0, 4)}},
        {"xenophob", {tiles(0x10000), sprites(1, 0x80000, 0, 4)}},
        {"spyhunt",
         {Layout{0,
                 REGION_TYPE_GFX1,
                 0x8000,
                 0,
                 0x8000 / 2 / 128,
                 {0x8000 * 4, 0x8000 * 4 + 1, 0, 1},
                 doubled(32, 2),
                 doubled(16, 64),
                 1024,
                 16,
                 1},
          sprites(1, 0x20000, 0, 4),
          Layout{2,
                 REGION_TYPE_GFX3,
                 0x1000,
                 0,
                 0x1000 / 16,
                 {0, 1},
                 doubled(8, 2),
                 doubled(8, 16),
                 128,
                 64,
                 1}}},
        {"zwackery",
         {zwackery_tiles, sprites(1, 0x20000, 2048, 32),
          [&] {
              Layout copy = zwackery_tiles;
              copy.set = 2;
              return copy;
          }()}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Layout& layout : b.layouts) expect_layout(layout);
    }
}

// Zwackery's tiles are one bit a pixel, stored inverted, each pixel 0 or 255: pixel x of row y at
// bit offset y_offset[y] + x_offset[x] (x offsets 3, 2, 1, 0, 11, ...; y offsets 4, half + 4, 0,
// half, ...). Then each 4 x 4 block takes the colour ROM's pair (d, e) at tile x 32 + 8 x (y / 4) +
// 2 x (x / 4): e for its set pixels, d for its clear ones; the foreground copy keeps only those of
// the two with bit 7.
TEST(McrProbe, ZwackerysTilesTakeTheirBlocksColours) {
    const RomFiller colours =
        paired_graphics_with({{REGION_TYPE_GFX3, 32, {0x85, 0x12, 0x03, 0x9c}}});
    BoardRig board("zwackery", [&](const RomFile& file, std::span<u8> bytes) {
        colours(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0xff);  // clear, once inverted
        const auto put = [&](u32 at, u8 region_byte) {
            if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
                bytes[at - file.entry->offset] = u8(~region_byte);
        };
        put(0x10, 0x11);           // tile 1, rows 0 and 2: pixel 0
        put(0x11, 0x01);           // row 0: pixel 4
        put(0x4000 + 0x10, 0x01);  // row 1: pixel 0
    });
    struct Pixel {
        int x, y;
        u32 background, foreground;
    };
    for (const Pixel& p :
         {Pixel{0, 0, 0x12, 0x00}, Pixel{1, 0, 0x85, 0x85}, Pixel{0, 1, 0x12, 0x00},
          Pixel{0, 2, 0x12, 0x00}, Pixel{1, 2, 0x85, 0x85}, Pixel{4, 0, 0x9c, 0x9c},
          Pixel{5, 0, 0x03, 0x00}}) {
        EXPECT_EQ(decoded_pen(0, 1, p.x, p.y), p.background) << p.x << ", " << p.y;
        EXPECT_EQ(decoded_pen(2, 1, p.x, p.y), p.foreground) << p.x << ", " << p.y;
    }
}

// Y byte 120, code 0x21, x byte 100, a word each.
void write_sprite(BoardRig& board, u32 entry, u8 flags) {
    board.write<u16>(entry, 120);
    board.write<u16>(entry + 2, flags);
    board.write<u16>(entry + 4, 0x21);
    board.write<u16>(entry + 6, 100);
}

// The 68000 boards' sprites: four words, their low bytes y, flags, code, x. MCR/68k: x = dx + 2 x
// byte 3, y = 482 - 2 x byte 0, flags 0x01 colour 2; Zwackery: x = 462 - 2 x byte 3, flags 0x6a
// colour 21 ((NOT flags >> 2) & 15 | (flags & 2) << 3), unflipped since bit 6 is set.
TEST(McrProbe, The68000BoardsSpritesLandWhereTheirWordsSay) {
    struct Case {
        const char* game;
        u32 sprites;
        u8 flags;
        u32 color;
        int x;
    };
    for (const Case& c :
         {Case{"xenophob", 0x080000, 0x01, 2, 200}, Case{"spyhunt2", 0x080000, 0x01, 2, 194},
          Case{"zwackery", 0xc00000, 0x6a, 21, 262}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const u32 entry = c.sprites + 3 * 8;
        write_sprite(board, entry, c.flags);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = c.color}), pixel(c.x, 242));
    }
}

// An MCR/68k sprite of class 0 lies under a foreground tile (attribute bit 7), one of class 1 over
// it; without the bit the tile is background to both.
TEST(McrProbe, Mcr68SpriteClassesAgainstForegroundTiles) {
    struct Case {
        u8 attributes;
        u8 flags;
        u32 color;  // at the place both cover
    };
    // Tile pen 5 in colour (bits 4-5 ^ 3) 3; sprite pen 3 in colour 2.
    for (const Case& c : {Case{0x80, 0x01, 3 * 16 + 5}, Case{0x80, 0x05, 2 * 16 + 3},
                          Case{0x00, 0x01, 2 * 16 + 3}, Case{0x00, 0x05, 2 * 16 + 3}}) {
        SCOPED_TRACE(testing::Message()
                     << "attributes " << int(c.attributes) << " flags " << int(c.flags));
        BoardRig board("xenophob");
        hold_cpus();
        const u32 tile = 15 * 32 + 12;  // under (200, 242)
        board.write<u16>(0x070000 + 4 * tile, 0x07);
        board.write<u16>(0x070000 + 4 * tile + 2, c.attributes);
        fill_element(0, (u32(c.attributes >> 6) << 10 | 0x07) % Machine->gfx[0]->element_count, 5);
        fill_element(1, 0x21, 3);
        write_sprite(board, 0x080000, c.flags);
        board.draw();
        EXPECT_EQ(board.color_at(205, 250), c.color);
    }
}

// Sprites are drawn from the last entry to the first, front to back: of two that overlap, the
// later entry is on top, whichever colour each has.
TEST(McrProbe, TheLaterOfTwoSpritesLiesOnTop) {
    struct Case {
        const char* game;
        u32 sprites;
        bool words;
        u8 flags[2];  // two colours
        u32 colors[2];
    };
    for (const Case& c : {Case{"tapper", 0xe800, false, {0x01, 0x02}, {2, 1}},
                          Case{"journey", 0xf000, false, {0x01, 0x02}, {2, 1}},
                          Case{"xenophob", 0x080000, true, {0x01, 0x02}, {2, 1}},
                          Case{"zwackery", 0xc00000, true, {0x6a, 0x66}, {21, 22}}}) {
        for (const int later : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.game << " colour " << later << " later");
            BoardRig board(c.game);
            hold_cpus();
            fill_element(1, 0x21, 3);
            for (const u32 entry : {3u, 10u}) {
                const u8 flags = c.flags[entry == 10 ? later : 1 - later];
                if (c.words) {
                    write_sprite(board, c.sprites + entry * 8, flags);
                } else {
                    board.write_bytes(c.sprites + entry * 4, {120, flags, 0x21, 100});
                }
            }
            board.draw();
            EXPECT_EQ(board.color_at(c.game[0] == 'z' ? 270 : 205, 250),
                      (c.game[0] == 'z' ? 2048 : 0) + c.colors[later] * 16 + 3);
        }
    }
}

// --- The Spy Hunter board's layers --------------------------------------------------------------

// Background byte i is a 64 x 32 tile at (((i >> 4) & 63) x 64, ((i & 15) | (i >> 6) & 16) x 32)
// of a 4096 x 1024 bitmap, shown moved by the game's offset less twice the scroll (Crater Raider's
// 0xffa0: 96 to the left); bit 6 flips it. Character j lies at ((j / 32) x 16 - 16, (j % 32) x 16).
TEST(McrProbe, SpyHuntersBackgroundAndCharactersLandWhereTheirIndexSays) {
    BoardRig board("crater");
    hold_cpus();
    board.write(0xe000 + 0x25, 0x45);  // code 5, flipped
    EXPECT_EQ(corner_of({.set = 0, .code = 5}), pixel(128 - 96, 160 + 31));
    board.out(0x84, 8);  // scroll x 8
    board.out(0x86, 4);  // scroll y 4
    EXPECT_EQ(corner_of({.set = 0, .code = 5}), pixel(128 - 96 - 16, 160 - 8 + 31));
    board.write(0xe800 + 3 * 32 + 5, 0x41);
    EXPECT_EQ(corner_of({.set = 2, .code = 0x41}), pixel(32, 80));
}

// Spy Hunter's lamps change only as port 4's bit 5 falls; lamp 0's "OIL" stands at x 480, its
// characters down from line 464.
TEST(McrProbe, SpyHuntersLampsLightOnAFallOfBit5) {
    BoardRig board("spyhunt");
    hold_cpus();
    EXPECT_EQ(corner_of({.set = 2, .code = 'O'}), nowhere);
    board.out(4, 0x08);  // bit 5 stays low: no change
    EXPECT_EQ(corner_of({.set = 2, .code = 'O'}), nowhere);
    board.out(4, 0x28);
    board.out(4, 0x08);
    EXPECT_EQ(corner_of({.set = 2, .code = 'O'}), pixel(480, 464));
    EXPECT_EQ(corner_of({.set = 2, .code = 'L'}), pixel(480, 432));
}

// --- The MCR 1 and 2 sprites, mixed into the tiles ----------------------------------------------

// Sprite code 1's pixels in the ROM: row 0 starts 3, 5 (quarter 0), 6 (quarter 1); row 1 starts 1.
// Code 2's first pixel is 4, to OR with code 1's 3; code 3's is 8, which alone shows nothing.
RomFiller mixed_sprites(u32 quarter) {
    return graphics_with({{REGION_TYPE_GFX2, 0x80, {0x35}},
                          {REGION_TYPE_GFX2, quarter + 0x80, {0x60}},
                          {REGION_TYPE_GFX2, 0x84, {0x10}},
                          {REGION_TYPE_GFX2, 0x100, {0x40}},
                          {REGION_TYPE_GFX2, 0x180, {0x80}}});
}

// x = 2 x byte 2 - 8 + dx, y = 480 - 2 x byte 0; flipped y = 2 x byte 0 - 30, x = dx flipped -
// (2 x byte 2 - 8) + 466 with both flips inverted. MCR 1's sprites are pens 16-31; MCR 2's take the
// sprite bank of the tile under each pixel (attribute bits 6-7), here 2.
TEST(McrProbe, Mcr1And2SpritesMixIntoTheirTiles) {
    struct Case {
        const char* game;
        u32 flip_port;
        u32 tiles;  // 0: MCR 1, one byte a tile
        int dx, dx_flipped;
        u32 pens;
    };
    for (const Case& c :
         {Case{"wacko", 0x00, 0xf800, 0, 0, 32}, Case{"domino", 0x01, 0xf800, 0, 0, 32},
          Case{"solarfox", 0x01, 0, 16, 0, 16}, Case{"kick", 0x03, 0, 0, 16, 16}}) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.game << (flipped ? " flipped" : " upright"));
            BoardRig board(c.game, mixed_sprites(0x2000));
            hold_cpus();
            board.out(c.flip_port, flipped ? 0x40 : 0x00);
            for (u32 index = 0; c.tiles && index < 32 * 30; ++index)
                board.write(c.tiles + 2 * index + 1, 0x80);
            board.write_bytes(0xf000, {120, 0x01, 100, 0});
            board.draw();
            const int x = flipped ? c.dx_flipped - 192 + 466 + 31 : 192 + c.dx;
            const int y = flipped ? 210 + 31 : 240;
            const int step = flipped ? -1 : 1;
            EXPECT_EQ(board.color_at(x, y), c.pens + 3);
            EXPECT_EQ(board.color_at(x + step, y), c.pens + 5);
            EXPECT_EQ(board.color_at(x + 2 * step, y), c.pens + 6);
            EXPECT_EQ(board.color_at(x, y + step), c.pens + 1);

            // A second sprite over the first ORs its pixels in: 3 | 4; a lone 8 is clear.
            board.write_bytes(0xf004, {120, 0x02, 100, 0});
            board.write_bytes(0xf008, {110, 0x03, 60, 0});
            board.draw();
            EXPECT_EQ(board.color_at(x, y), c.pens + 7);
            const int lone_x = flipped ? c.dx_flipped - 112 + 466 + 31 : 112 + c.dx;
            const int lone_y = flipped ? 190 + 31 : 260;
            EXPECT_LT(board.color_at(lone_x, lone_y), 16u) << "the tile's own pen";
        }
    }
}

// Solar Fox's battery RAM, with no file, starts with its 11 bytes of settings.
TEST(McrProbe, SolarFoxsSettingsStartFromItsTable) {
    BoardRig board("solarfox");
    const u8 table[] = {0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x03, 0x03, 0x03, 0x07};
    for (u32 i = 0; i < std::size(table); ++i) EXPECT_EQ(board.read(0x7000 + i), table[i]) << i;
}

// --- The controls and ports ---------------------------------------------------------------------

// Star Guards' port 0 has bit 4 turned over on every other read, from the first; Max RPM's
// shifters step their gear on a press (a falling bit), from 0 to 4 and no further, shown as
// NOT (shift[gear 0] << 4 + shift[gear 1]) with shift 0, 5, 6, 1, 2; a start button puts its
// player's gear back to neutral. A fast turn of Discs of Tron's dial presses "Aim Up" for 5 reads.
TEST(McrProbe, TheGamesHandlersTurnTheirControlsIntoWhatTheProgramReads) {
    {
        BoardRig board("stargrds");
        set_port(0, 0xff);
        EXPECT_EQ(board.in(0x00) & 0x10, 0x00);
        EXPECT_EQ(board.in(0x00) & 0x10, 0x10);
        EXPECT_EQ(board.in(0x00) & 0x10, 0x00);
    }
    {
        BoardRig board("maxrpm");
        set_port(0, 0xff);
        const u8 shift[] = {0, 5, 6, 1, 2};
        for (int gear = 1; gear <= 5; ++gear) {
            set_port(10, 0xff);
            board.in(0x02);
            set_port(10, 0xfe);  // gear 0 up
            EXPECT_EQ(board.in(0x02), u8(~(shift[std::min(gear, 4)] << 4))) << "press " << gear;
        }
        set_port(10, 0xf7);  // gear 1 down, from 0: stays
        EXPECT_EQ(board.in(0x02), u8(~0x20));
        set_port(0, 0xf7);  // 1 Player Start
        EXPECT_EQ(board.in(0x02), 0xff);
    }
    {
        BoardRig board("dotron");
        set_port(2, 0xff);
        board.in(0x02);
        set_analog(6, 6);
        for (int read = 1; read <= 5; ++read) EXPECT_EQ(board.in(0x02), 0xef) << "read " << read;
        EXPECT_EQ(board.in(0x02), 0xff);
    }
}

// The 68000 games' sticks made analog: a direction of each 4-way pair gives 0x40 or 0x90, 4 or 9;
// Spy Hunter 2's control word bits 3-4 choose which of ports 3-6 fills port 0's high byte.
TEST(McrProbe, The68000GamesHandlersBuildTheirWordsAsTheySay) {
    struct Case {
        const char* game;
        u32 control;  // the control word's address, 0: none written
        u16 word;
        std::vector<std::pair<int, u16>> ports;
        u32 address;
        u16 expected;
    };
    const Case cases[] = {
        {"archrivl", 0, 0, {{3, 0x05}}, 0x0e0000, 0x0044},
        {"archrivl", 0, 0, {{3, 0xa0}}, 0x0e0000, 0x9900},
        {"pigskin", 0, 0, {{1, 0x0000}, {3, 0x0a}}, 0x080000, 0x9900},
        {"pigskin", 0, 0, {{2, 0x0000}, {3, 0x50}}, 0x0a0000, 0x4400},
        {"trisport", 0, 0, {{1, 0x0000}, {3, 0x24}, {4, 0x18}}, 0x080000, 0x24 << 6 | 0x18 << 10},
        {"spyhunt2", 0x0c0000, 2 << 3, {{0, 0x0000}, {5, 0x5a}}, 0x0d0000, 0x5a00},
        {"spyhunt2", 0x0c0000, 1 << 3, {{0, 0x0000}, {4, 0x3c}}, 0x0d0000, 0x3c00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " at " << std::hex << c.address);
        BoardRig board(c.game);
        hold_cpus();
        if (c.control) board.write<u16>(c.control, c.word);
        for (const auto& [port, value] : c.ports) set_port(port, value);
        const u16 mask = c.game == std::string_view("archrivl") ? 0xffff : 0xff00;
        EXPECT_EQ(board.read<u16>(c.address) & mask, c.expected & mask);
    }
}

// The Z80 boards read ports 0-4 at 0x00-0x04 and port 0 again at 0x10, the SSIO its DIP bank (port
// 5) at 0xf000; the 68000 boards ports 0-2 as words at 0x0d0000, 0x0e0000 and 0x0f0000.
TEST(McrProbe, EachPortIsReadWhereTheHandlersSay) {
    for (const char* game : {"tapper", "tron"}) {
        expect_port_reads(game, {{0x00, 0, false, true},
                                 {0x01, 1, false, true},
                                 {0x02, 2, false, true},
                                 {0x03, 3, false, true},
                                 {0x04, 4, false, true},
                                 {0x10, 0, false, true},
                                 {0xf000, 5, false, false, 1}});
    }
    expect_port_reads("xenophob", {{0x0d0000, 0}, {0x0e0000, 1}, {0x0f0000, 2}}, 16);
}

// --- The CTC's triggers --------------------------------------------------------------------------

// The vertical blank comes twice a frame and pulses trigger 2 each time, trigger 3 only once a
// frame: channels counting them from 200 stand 6 and 3 lower after three frames.
TEST(McrProbe, TheVerticalBlankPulsesTriggersTwoAndThree) {
    BoardRig board("tapper");
    for (const u32 channel : {2u, 3u}) {
        board.out(0xf0 + channel, 0x57);  // counts rising edges, a constant follows
        board.out(0xf0 + channel, 200);
    }
    board.run_frames(3);
    EXPECT_EQ(board.in(0xf2), 194);
    EXPECT_EQ(board.in(0xf3), 197);
}

// --- After a reset -----------------------------------------------------------------------------

// A machine reset clears the flip latch, and leaves the MC6840's counters at 0xffff, idle, with no
// expiry in the status.
TEST(McrProbe, AResetLeavesTheFlipAndTheTimerAsAtStart) {
    {
        BoardRig board("tapper");
        board.write_bytes(0xf000 + 2 * (7 * 32 + 5), {0x45, 0x10});
        board.out(0x00, 0x40);
        board.run_frames(1);
        request_machine_reset();
        board.run_frames(1);
        hold_cpus();
        board.write_bytes(0xf000 + 2 * (7 * 32 + 5), {0x45, 0x10});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x45, .color = 1}), pixel(16 * 5, 16 * 7));
    }
    BoardRig board("xenophob");
    const auto ptm = [&](u32 reg) { return u8(board.read<u16>(0x0a0000 + 2 * reg) >> 8); };
    board.write<u16>(0x0a0000 + 2 * 1, 0x4200);  // counter 1 on the E clock, interrupting
    board.write<u16>(0x0a0000 + 2 * 4, 0x0000);
    board.write<u16>(0x0a0000 + 2 * 5, 0x1000);
    board.run_frames(1);
    request_machine_reset();
    board.run_frames(1);
    hold_cpus();
    EXPECT_EQ(ptm(1) & 0x82, 0x00) << "the status";
    EXPECT_EQ(ptm(4), 0xff);
    EXPECT_EQ(ptm(5), 0xff);
}

// --- The colours --------------------------------------------------------------------------------

// Red from the address's bit 0 and data bits 6-7, green bits 0-2, blue bits 3-5; each 3-bit value
// spread to 8 bits as v << 5 | v << 2 | v >> 1.
TEST(McrProbe, EachBoardsPaletteAddressGivesItsColour) {
    struct Case {
        const char* game;
        u32 address;  // of colour 5's even byte
    };
    const auto spread = [](u32 v) { return u8(v << 5 | v << 2 | v >> 1); };
    for (const Case& c : {Case{"tapper", 0xf80a}, Case{"sarge", 0xec0a}, Case{"spyhunt", 0xfa0a},
                          Case{"wacko", 0xff8a}, Case{"xenophob", 0}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        if (c.address == 0) {
            // The 68000 boards: one word a colour, red in bits 6-8.
            board.write<u16>(0x090000 + 5 * 2, 0x1d6);
            EXPECT_EQ(palette_get_color(5), (Rgb{spread(7), spread(6), spread(2)}));
            continue;
        }
        board.write(c.address + 1, 0x96);  // red 4 | 2, green 6, blue 2
        EXPECT_EQ(palette_get_color(5), (Rgb{spread(6), spread(6), spread(2)}));
        board.write(c.address, 0x96);
        EXPECT_EQ(palette_get_color(5), (Rgb{spread(2), spread(6), spread(2)}));
    }
}

// --- The sound boards' levels -------------------------------------------------------------------

// The SSIO's two AY-8910s at 33, one a side; each DAC board's DAC at 100, or TCS and SG at 75 each
// in one slot; the SNT's TMS5220 at 60.
TEST(McrProbe, EachSoundBoardsChannelsHaveTheirLevels) {
    expect_games_channel_levels({
        {"tapper", {{"AY-8910 #0", 33}, {"AY-8910 #1", 33}}},
        {"dotron", {{"AY-8910 #0", 33}, {"AY-8910 #1", 33}, {"TMS5220", 60}}},
        {"spyhunt", {{"AY-8910 #0", 33}, {"AY-8910 #1", 33}, {"DAC", 100}}},
        {"demoderb", {{"DAC", 100}}},
        {"rampage", {{"DAC", 100}}},
        {"spyhunt2", {{"DAC #0", 75}, {"DAC #1", 75}}},
    });
}

// The duty registers on the AY-8910s' ports set each channel's volume, 15 silencing it; bit 7 of
// chip 1's port B mutes the machine's whole sound.
TEST(McrProbe, TheSsiosDutyPortsSetItsVolumes) {
    BoardRig board("tapper");
    hold_cpus();
    fake_host.keep_samples = true;
    const auto ay = [&](u32 chip, u8 reg, u8 data) {
        board.write(0xa000 + chip * 0x1000, reg, 1);
        board.write(0xa002 + chip * 0x1000, data, 1);
    };
    ay(0, 0, 0x40);  // channel A: a tone
    ay(0, 1, 0x00);
    ay(0, 8, 0x0f);
    ay(0, 7, 0xfe);  // the tone on, both ports out
    ay(1, 7, 0xc0);
    const auto swing = [&] {
        heard(board, 1);
        return heard(board, 2).swing();
    };
    const int loud = swing();
    EXPECT_GT(loud, 1000);
    ay(0, 14, 0x0f);  // channel A's duty 15
    EXPECT_LT(swing(), loud / 50);
    ay(0, 14, 0x07);  // duty 7: (8 x 100) / 15 = 53
    EXPECT_NEAR(swing(), loud * 53 / 100, loud / 20);
    ay(0, 14, 0x00);
    EXPECT_NEAR(swing(), loud, loud / 20);
    ay(1, 15, 0x80);
    EXPECT_EQ(swing(), 0) << "muted";
    ay(1, 15, 0x00);
    EXPECT_NEAR(swing(), loud, loud / 20);
    fake_host.keep_samples = false;
}

// --- The DAC boards -----------------------------------------------------------------------------

struct DacBoard {
    const char* game;
    int cpu;
    u32 pia;  // port A at +0, port B at +1, their controls at +2 and +3
    u32 stride;
};

void pia_write(BoardRig& board, const DacBoard& d, u32 reg, u8 data) {
    if (d.stride == 2) {
        board.write<u16>(d.pia + reg * 2, u16(data << 8), d.cpu);
    } else {
        board.write(d.pia + reg, data, d.cpu);
    }
}

// The mean output while the PIA's ports hold these values.
double dac_level(BoardRig& board, const DacBoard& d, u8 a, u8 b) {
    pia_write(board, d, 0, a);
    pia_write(board, d, 1, b);
    heard(board, 1);
    return heard(board, 2).mean();
}

// Port A gives the DAC's bits 2-9, port B's bits 6-7 its bits 0-1; the 10 bits are a signed DAC's
// top bits, so that 0x200 is silence and the swing is even round it.
TEST(McrProbe, TheDacBoardsTenBitsAreHeardRoundTheirMiddle) {
    for (const DacBoard& d :
         {DacBoard{"demoderb", 1, 0x4000, 1}, DacBoard{"rampage", 1, 0x060000, 2},
          DacBoard{"zwackery", 1, 0x018000, 2}}) {
        SCOPED_TRACE(d.game);
        BoardRig board(d.game);
        hold_cpus();
        fake_host.keep_samples = true;
        for (const u32 side : {0u, 1u}) {
            pia_write(board, d, 2 + side, 0x00);  // the direction register
            pia_write(board, d, side, 0xff);
            pia_write(board, d, 2 + side, 0x04);
        }
        const double middle = dac_level(board, d, 0x80, 0x00);
        const double top = dac_level(board, d, 0xff, 0xc0);
        const double bottom = dac_level(board, d, 0x00, 0x00);
        const double step = dac_level(board, d, 0x81, 0x00) - middle;  // 4 of the 10 bits' steps
        const double low_bits = dac_level(board, d, 0x80, 0xc0) - middle;
        ASSERT_GT(step, 0.0);
        EXPECT_NEAR(middle, 0.0, step / 8);
        EXPECT_NEAR(top, -bottom * 1023.0 / 1024.0, step);
        EXPECT_NEAR(low_bits, step * 3 / 4, step / 8) << "port B's bits 6-7 are bits 0-1";
    }
    fake_host.keep_samples = false;
}

// What a write fills on MCR 2: a tile drawn into the background bitmap, up to the last before the
// palette in the video RAM's last 0x80 bytes. After a picture, a write and another picture, the
// screen is the one a board drawing once after the same writes shows.
TEST(McrProbe, WhatAnMcr2WriteFillsShowsAsTheMemoryHoldsIt) {
    const auto scene = [](BoardRig& b) {
        hold_cpus();
        write_noise(b, 0xf800, 0x800, 3);
    };
    const RomFiller roms = numbered_graphics();
    const AfterWrite cases[] = {
        {"a tile's code", "tron", scene, byte_at(0xf800 + 2 * (7 * 32 + 5), 0x45), roms},
        {"a tile's attributes", "tron", scene, byte_at(0xf800 + 2 * (7 * 32 + 5) + 1, 0x1a), roms},
        {"the last tile", "tron", scene, byte_at(0xf800 + 2 * (29 * 32 + 31), 0x12), roms},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
