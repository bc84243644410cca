// A probe of the System 1 video on each of its three boards: where a tile of each layer lands and
// which way it faces with the screen upright and turned over, its pens plane by plane and pixel by
// pixel, the sprites against each layer at each priority, the colour PROM's guns, and every input
// port read back at the port address its handler answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Tiles 1 and 0x61: the three planes a third of the region apart, the first giving the pen's top
// bit. Its even rows hold pens 7, 6 ... 0 from the left, its odd rows 0, 1 ... 7. Tile 0 is empty.
// The sprite ROM holds one line of pixels 1 to 4 at 0x100, ended by 15. The PROMs give each gun the
// low nibble of its own pattern.
void probe_graphics(const RomFile& file, std::span<u8> bytes) {
    switch (file.region->region) {
    case REGION_TYPE_GFX1: {
        std::ranges::fill(bytes, 0);
        const size_t third = bytes.size() / 3;
        const u8 even[] = {0xf0, 0xcc, 0xaa};
        const u8 odd[] = {0x0f, 0x33, 0x55};
        for (const size_t tile : {1, 0x61}) {
            for (size_t plane = 0; plane < 3; ++plane) {
                for (size_t row = 0; row < 8; ++row) {
                    bytes[plane * third + 8 * tile + row] = row % 2 ? odd[plane] : even[plane];
                }
            }
        }
        return;
    }
    case REGION_TYPE_GFX2: {
        std::ranges::fill(bytes, 0);
        const u8 line[] = {0x12, 0x34, 0xf0};
        std::ranges::copy(line, bytes.begin() + 0x100);
        return;
    }
    case REGION_TYPE_PROMS:
        std::ranges::fill(bytes, 0);
        bytes[0x000 + 0x21] = 0x05;
        bytes[0x100 + 0x21] = 0x0a;
        bytes[0x200 + 0x21] = 0x0f;
        return;
    default: return patterned_rom(file, bytes);
    }
}

// Tile 1's pen at its pixel (x, y), from the planes above.
u32 pen(int x, int y) { return y % 2 ? u32(x) : u32(7 - x); }

struct Layout {
    const char* name;
    const char* game;
    std::function<void(BoardRig&, u16)> program;  // puts the tile word given
    u32 color_base;  // the colour of the tile's pen 0 is what shows behind it
    int x0, y0;      // where the tile's pixel (0, 0) lands
    bool mirrored;   // the element turned over in both axes
};

void put_word(BoardRig& board, u32 address, u16 word) {
    board.write_bytes(address, {u8(word), u8(word >> 8)});
}

constexpr u32 tile_5_3 = 2 * (5 * 32 + 3);  // column 3 of row 5

// The paged board's foreground tile, its four background pages all from the empty 0x800.
void paged_foreground(BoardRig& board, u16 word) {
    for (u32 page = 0; page < 4; ++page) board.write(0xe740 + 2 * page, 1);
    put_word(board, 0xe000 + tile_5_3, word);
}

// Each row: a tile of code 1 and colour code 0 at column 3 of row 5 of one layer. The
// foreground lands at the cell (turned over: column 28, row 26); the standard background is
// copied at x scroll ((register >> 1) + 14) & 0xff and y scroll -register, turned over at x
// scroll (275 - that) & 0xff and y scroll the register; Choplifter's rows move by their own
// scroll, turned over the negated scroll on row 31 - r; the paged board's page 1 starts at
// x 256 - 251 = 5.
const Layout layouts[] = {
    {"foreground", "flicky", [](BoardRig& b, u16 word) { put_word(b, 0xe800 + tile_5_3, word); },
     512, 24, 40, false},
    {"foreground turned over", "flicky",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe800 + tile_5_3, word);
         b.out(0x19, 0x80);
     },
     512, 224, 208, true},
    {"background at rest", "flicky",
     [](BoardRig& b, u16 word) { put_word(b, 0xe000 + tile_5_3, word); }, 1024, 38, 40, false},
    {"background turned over", "flicky",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe000 + tile_5_3, word);
         b.out(0x15, 0x80);
     },
     1024, 229, 208, true},
    {"background scrolled", "flicky",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe000 + tile_5_3, word);
         b.write(0xeffc, 48);  // 24 + 14
         b.write(0xefbd, 8);   // -8
     },
     1024, 62, 32, false},
    {"background scrolled and turned over", "flicky",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe000 + tile_5_3, word);
         b.write(0xeffc, 48);
         b.write(0xefbd, 8);
         b.out(0x15, 0x80);
     },
     1024, 224 + 237 - 256, 216, true},
    {"Choplifter foreground", "chplft",
     [](BoardRig& b, u16 word) { put_word(b, 0xe000 + tile_5_3, word); }, 512, 24, 40, false},
    {"Choplifter background, row scrolled", "chplft",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe800 + tile_5_3, word);
         b.write_bytes(0xe7c0 + 2 * 5, {16, 0});
     },
     1024, 32, 40, false},
    {"Choplifter background, row scrolled and turned over", "chplft",
     [](BoardRig& b, u16 word) {
         put_word(b, 0xe800 + tile_5_3, word);
         b.write_bytes(0xe7c0 + 2 * 5, {16, 0});
         b.out(0x15, 0x80);
     },
     1024, 224 - 8, 208, true},
    {"paged foreground", "wbml", [](BoardRig& b, u16 word) { paged_foreground(b, word); }, 512, 24,
     40, false},
    {"paged foreground turned over", "wbml",
     [](BoardRig& b, u16 word) {
         paged_foreground(b, word);
         b.out(0x15, 0x80);
     },
     512, 224, 208, true},
    {"paged background, page 1", "wbml",
     [](BoardRig& b, u16 word) {
         b.write(0xe742, 1);  // page 1's tiles from 0x800
         put_word(b, 0xe800 + tile_5_3, word);
     },
     1024, 29, 40, false},
    {"paged background, page 1 turned over", "wbml",
     [](BoardRig& b, u16 word) {
         b.write(0xe742, 1);
         put_word(b, 0xe800 + tile_5_3, word);
         b.out(0x15, 0x80);
     },
     1024, 248 - 29, 248 - 40, true},
};

// Each with bit 11 clear and set: a tile in front of the sprites is drawn again by the pass over
// them, at the same place, so that its pen 7 stands in its own cell alone. Tile 0x61 is in colour
// code 3, from its code's bits 5-10.
TEST(System1Probe, EachLayerDrawsItsTilePixelByPixelWhereItsFlipPutsIt) {
    for (const Layout& layout : layouts) {
        for (const u16 word : {u16(0x0001), u16(0x0801), u16(0x0061)}) {
            SCOPED_TRACE(testing::Message() << layout.name << " " << std::hex << word);
            BoardRig board(layout.game, probe_graphics);
            layout.program(board, word);
            board.draw();
            const u32 color = layout.color_base + 8 * (word >> 5 & 63);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const int at_x = layout.x0 + (layout.mirrored ? 7 - x : x);
                    const int at_y = layout.y0 + (layout.mirrored ? 7 - y : y);
                    // The background is opaque; behind a foreground pen 0 stands the empty
                    // background in colour code 64.
                    const u32 p = pen(x, y);
                    const u32 expected = p != 0                     ? color + p
                                         : layout.color_base == 512 ? 1024
                                                                    : color;
                    EXPECT_EQ(board.color_at(at_x, at_y), expected) << x << ", " << y;
                }
            }
            EXPECT_EQ(board.extent_of(color + 7),
                      (Rectangle{layout.x0, layout.x0 + 7, layout.y0, layout.y0 + 7}));
        }
    }
}

// Sprite 0's line of pixels 1 to 4 on line 101 from x 50, over a tile of code 1 of each layer
// covering its first pixel, the tile's bit 11 set or not. Pixel (50, 101) is pixel (4, 5) of the
// background tile at column 4 of row 12 (the background stands 14 pixels right), pen 4, and
// pixel (2, 5) of the foreground's at column 6, pen 2.
TEST(System1Probe, ASpriteStandsBetweenTheLayersTilesByTheirPriorityBit) {
    struct Case {
        u32 layer;  // the RAM of the tile
        u32 tile;
        u16 word;
        u32 expected;
    };
    for (const Case c :
         {Case{0xe000, 12 * 32 + 4, 0x0001, 1}, Case{0xe000, 12 * 32 + 4, 0x0801, 1028},
          Case{0xe800, 12 * 32 + 6, 0x0001, 1}, Case{0xe800, 12 * 32 + 6, 0x0801, 514}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.layer << " " << c.word);
        BoardRig board("flicky", probe_graphics);
        put_word(board, c.layer + 2 * c.tile, c.word);
        board.write_bytes(0xd000, {100, 101, 99, 0, 0, 0, 0x00, 0x01});
        board.draw();
        EXPECT_EQ(board.color_at(50, 101), c.expected);
    }
}

// Behind the sprites the background's tiles are drawn again over the foreground's of bit 11 clear,
// so that where both show a pen the background's stands in front.
TEST(System1Probe, TheBackgroundCoversTheForegroundBehindTheSprites) {
    BoardRig board("flicky", probe_graphics);
    put_word(board, 0xe000 + 2 * (12 * 32 + 4), 0x0001);
    put_word(board, 0xe800 + 2 * (12 * 32 + 6), 0x0001);
    board.draw();
    EXPECT_EQ(board.color_at(50, 101), 1024u + 4);
    EXPECT_EQ(board.color_at(54, 101), 512u + 6) << "past the background's tile";
}

// A sprite's line starts at x / 2 + 1 (+ 15 on the paged board); turned over, at the mirror of
// that across the 256 columns, running left, its lines from 257 - bottom.
TEST(System1Probe, ASpriteLandsWhereItsFlipPutsIt) {
    struct Case {
        const char* game;
        bool flipped;
        int first_x;
        int step;
        int first_y;
    };
    for (const Case c : {Case{"flicky", false, 50, 1, 101}, Case{"flicky", true, 255 - 50, -1, 155},
                         Case{"wbml", false, 57, 1, 101}, Case{"wbml", true, 255 - 57, -1, 155}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.flipped);
        BoardRig board(c.game, probe_graphics);
        board.write_bytes(0xd000, {100, 102, 99, 0, 0, 0, 0x00, 0x01});
        if (c.flipped) board.out(0x15, 0x80);
        board.draw();
        for (int line = 0; line < 2; ++line) {
            for (int n = 0; n < 4; ++n) {
                EXPECT_EQ(board.color_at(c.first_x + c.step * n, c.first_y + line), u32(n + 1))
                    << n << " of line " << line;
            }
        }
    }
}

// Each gun weighs bits 0-3 of its PROM byte as 0x0e, 0x1f, 0x43 and 0x8f.
TEST(System1Probe, AColourPromGivesEachGunItsWeights) {
    BoardRig board("wbml", probe_graphics);
    board.write(0xd800 + 7, 0x21);
    EXPECT_EQ(palette_get_color(7), (Rgb{0x0e + 0x43, 0x1f + 0x8f, 0xff}));
}

// After a state load the picture is the saved run's: the background bitmap is drawn anew from
// the loaded RAM, the paged RAM and Choplifter's row scroll come back with it.
TEST(System1Probe, ALoadedStateShowsWhatTheSavedRunShowed) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&, u8)> program;  // the tile's code or scroll, by `n`
    };
    for (const Case& c :
         {Case{"flicky", [](BoardRig&b, u8 n) { put_word(b, 0xe000 + tile_5_3, n); }},
          Case{"wbml",
               [](BoardRig&b, u8 n) {
                   b.write(0xe742, 1);
                   put_word(b, 0xe800 + tile_5_3, n);
               }},
          Case{"chplft", [](BoardRig&b, u8 n) {
                   put_word(b, 0xe800 + tile_5_3, 1);
                   b.write_bytes(0xe7c0 + 2 * 5, {u8(16 * n), 0});
               }}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, probe_graphics);
        c.program(board, 1);
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> image = state_image_save();
        c.program(board, 2);
        ASSERT_NE(draw_picture(), saved);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(draw_picture(), saved);
    }
}

// A reset starts the bootleg's counter again from 0.
TEST(System1Probe, AResetStartsTheBootlegsCounterAgain) {
    BoardRig board("noboranb");
    for (int n = 0; n < 5; ++n) board.in(0x23);
    board.run_frames(1);
    request_machine_reset();
    board.run_frames(2);
    EXPECT_EQ(board.in(0x23), 0);
    EXPECT_EQ(board.in(0x23), 1);
}

// --- Ports ---------------------------------------------------------------------------------------

constexpr u16 port_value[5] = {0x5a, 0x63, 0x74, 0x5c, 0xa3};

// The port addresses of each read map and the port of the game's list each returns.
struct PortRead {
    u8 address;
    int port;
};
const PortRead standard_reads[] = {{0x00, 0}, {0x04, 1}, {0x08, 2}, {0x0c, 3},
                                   {0x0e, 3}, {0x0d, 4}, {0x10, 4}};
const PortRead paged_reads[] = {{0x00, 0}, {0x04, 1}, {0x08, 2}, {0x0c, 3}, {0x0d, 4}, {0x10, 4}};
const PortRead bootleg_reads[] = {{0x00, 0}, {0x04, 1}, {0x08, 2}, {0x0c, 3}, {0x0d, 4}};

std::span<const PortRead> reads_of(const GameRecord& game) {
    const GameRecord* root = &game;
    while (root->parent() && root->parent() != &root_game_record) root = root->parent();
    const std::string_view name = root->name;
    if (name == "noboranb") return bootleg_reads;
    for (const char* paged :
         {"hvymetal", "shtngmst", "chplft", "dakkochn", "ufosensi", "tokisens", "wbml"}) {
        if (name == paged) return paged_reads;
    }
    return standard_reads;
}

TEST(System1Probe, EveryPortReadsWhereItsHandlerReadsIt) {
    int games = 0;
    for (const GameRecord* game : game_list()) {
        if (!game->source_file().ends_with("sega/system1.cpp")) continue;
        ++games;
        SCOPED_TRACE(game->name);
        BoardRig board(game->name);
        for (int port = 0; port < 5; ++port) set_port(port, port_value[port]);
        for (const PortRead read : reads_of(*game)) {
            EXPECT_EQ(board.in(read.address), port_value[read.port])
                << "at port " << std::hex << int(read.address);
        }
    }
    EXPECT_EQ(games, 59);
}

// Both collision RAMs, from their first byte to their last: a write of any value leaves 0x7e (no
// collision) there, and reads return what is stored.
TEST(System1Probe, EveryCollisionByteClearsToNoCollision) {
    BoardRig board("flicky");
    for (const u32 address : {0xf000u, 0xf3ffu, 0xf800u, 0xfbffu}) {
        board.write(address, 0x12);
        EXPECT_EQ(board.read(address), 0x7e) << std::hex << address;
    }
    board.write(0xf400, 0x34);
    board.write(0xf7ff, 0x34);
    EXPECT_EQ(board.read(0xf3ff), 0x7e);
    EXPECT_EQ(board.read(0xf800), 0x7e);
}

// The paged board's window at 0xe000-0xefff shows page (latch >> 1) & 3 of its 16 KB video RAM
// (port 0x16, which reads back the whole latch): each page's first and last byte its own, and
// 0xf000 past the window another memory.
TEST(System1Probe, ThePagedWindowShowsThePageTheLatchPicks) {
    BoardRig board("wbmljb");
    for (u8 page = 0; page < 4; ++page) {
        board.out(0x16, u8(page << 1 | 0x81));
        board.write(0xe000, u8(0x10 + page));
        board.write(0xefff, u8(0x20 + page));
    }
    EXPECT_EQ(board.in(0x16), 0x87);
    board.write(0xf000, 0x99);
    for (u8 page = 0; page < 4; ++page) {
        SCOPED_TRACE(int(page));
        board.out(0x16, u8(page << 1));
        EXPECT_EQ(board.read(0xe000), 0x10 + page);
        EXPECT_EQ(board.read(0xefff), 0x20 + page);
    }
}

// The banked boards' window at 0x8000-0xbfff: 16 KB of the program from 0x10000 on, picked by
// bits 2 and 6 of the video mode byte (Heavy Metal, Brain and the Noboranka bootleg) or by bits 2
// and 3 (Choplifter and the Wonder Boy in Monster Land boards), from the window's first byte to
// its last; the mode byte's other bits, and a write to the port that board does not bank on,
// leave it.
TEST(System1Probe, EachBankedWindowFillsFromItsFirstByteToItsLast) {
    std::map<u32, std::vector<u8>> program;
    for (u8 w = 0; w < 4; ++w) {
        program[0x10000 + w * 0x4000u] = {u8(0x10 + w), u8(0x20 + w)};
        program[0x13fff + w * 0x4000u] = {u8(0x30 + w)};
    }
    struct Case {
        const char* game;
        u32 port;
        u8 data;
        u8 window;
    };
    for (const Case c : {Case{"hvymetal", 0x19, 0x04, 1}, Case{"hvymetal", 0x19, 0x40, 2},
                         Case{"hvymetal", 0x19, 0x44, 3}, Case{"hvymetal", 0x19, 0xbb, 0},
                         Case{"hvymetal", 0x15, 0x44, 0}, Case{"brain", 0x19, 0x44, 3},
                         Case{"brain", 0x19, 0x3b, 0}, Case{"brain", 0x19, 0xc4, 3},
                         Case{"noboranb", 0x15, 0x40, 2}, Case{"noboranb", 0x15, 0x04, 1},
                         Case{"chplft", 0x15, 0x04, 1}, Case{"chplft", 0x15, 0x08, 2},
                         Case{"chplft", 0x15, 0x0c, 3}, Case{"chplft", 0x15, 0xf3, 0},
                         Case{"chplft", 0x19, 0x0c, 0}, Case{"wbml", 0x15, 0x08, 2},
                         Case{"wbml", 0x15, 0xcc, 3}}) {
        SCOPED_TRACE(c.game);
        SCOPED_TRACE(int(c.data));
        BoardRig board(c.game, region_with(REGION_TYPE_CPU1, program));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.out(c.port, c.data);
        EXPECT_EQ(board.read(0x8000), 0x10 + c.window);
        EXPECT_EQ(board.read(0x8001), 0x20 + c.window);
        EXPECT_EQ(board.read(0xbfff), 0x30 + c.window);
    }
}

}  // namespace
}  // namespace vesk
