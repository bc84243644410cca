// The Seibu boards' bit arithmetic against their descriptions. Decodes: the first and the last
// address of each case and the first one past it; the Dynamite Duke palette writer by the colours
// that a write to each byte changes (its first 512 colours also fill the background's 32-colour
// view), the common RAM of Raiden, its later board and Dynamite Duke by what each CPU reads where
// the other wrote. Edges: a one-tile sprite partly off each edge of the screen, in each of its own
// flips, shows its part there, on every upright board whose positions reach past the edges.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/colors_changed.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "support/state_entries.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Colour n (two bytes from 0x7000 + 2n on the sub CPU) and, for n below 512 (bytes up to
// 0x3ff), colours 2048 + 32 (n >> 4) + (n & 15) and 16 on from it.
TEST(SeibuDecodeProbe, DynamiteDukesPaletteBytesSetTheirColoursAndTheView) {
    const struct {
        u32 offset;
        std::set<u32> colors;
    } rows[] = {
        {0x000, {0, 2048, 2064}},
        {0x001, {0, 2048, 2064}},
        {0x022, {17, 2048 + 32 + 1, 2048 + 32 + 17}},
        {0x3fe, {511, 2048 + 32 * 31 + 15, 2048 + 32 * 31 + 31}},
        {0x3ff, {511, 2048 + 32 * 31 + 15, 2048 + 32 * 31 + 31}},
        {0x400, {512}},
        {0x401, {512}},
        {0xfff, {2047}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "offset 0x" << std::hex << row.offset);
        BoardRig board("dynduke");
        EXPECT_EQ(colors_changed_by([&] { board.write(0x7000 + row.offset, 0xff, 1); }),
                  row.colors);
    }
}

// The common RAM's first and last bytes, written by each CPU and read by the other; the bytes just
// outside it on the sub CPU's side are its palette RAM and, past it, nothing of the common RAM.
TEST(SeibuDecodeProbe, TheCommonRamIsOneRamFromEitherCpu) {
    const struct {
        const char* game;
        u32 main, sub;  // where each CPU sees the common RAM's first byte
    } boards[] = {
        {"raiden", 0xa000, 0x4000},
        {"raidena", 0x8000, 0x4000},
        {"dynduke", 0xa000, 0x8000},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        board.write(b.main, 0x12, 0);
        board.write(b.main + 0xfff, 0x34, 0);
        board.write(b.sub + 0x001, 0x56, 1);
        board.write(b.sub + 0xffe, 0x78, 1);
        EXPECT_EQ(board.read(b.sub, 1), 0x12);
        EXPECT_EQ(board.read(b.sub + 0xfff, 1), 0x34);
        EXPECT_EQ(board.read(b.main + 0x001, 0), 0x56);
        EXPECT_EQ(board.read(b.main + 0xffe, 0), 0x78);
        // The sub CPU's palette RAM just below holds its own byte.
        board.write(b.sub - 1, 0x9a, 1);
        EXPECT_EQ(board.read(b.sub - 1, 1), 0x9a);
        EXPECT_EQ(board.read(b.sub, 1), 0x12);
        EXPECT_EQ(board.read(b.main + 0xfff, 0), 0x34);
    }
}

// Screens 256 wide: x -8 shows column 8 at the left edge, 248 column 7 at the right.
constexpr SpriteEdge left{"left", -8, 100, 8, 0, 7, 0, 0, 100};
constexpr SpriteEdge right{"right", 248, 100, 7, 0, 8, 0, 255, 100};

// Visible from line 16: y 8 shows row 8 on the top line; to line 239: y 232 shows row 7 last.
constexpr SpriteEdge edges_from_16[] = {
    left,
    right,
    {"top", 100, 8, 0, 8, 0, 7, 100, 16},
    {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
};

u16 nine_bits(int v) { return u16(v & 0x1ff); }

// Blood Bros.: x and y nine bits signed; word 0 bit 15 hides an entry, bits 13 and 14 flip it.
// Cabal: y eight bits with bit 8 showing the entry; x nine bits, past 256 less 512; bit 10 of the
// x word flips it across. Dynamite Duke: y byte 0; x byte 4 less 256 by byte 5's bit 0; byte 1
// bits 5 and 6 flip it; byte 7 0x0f shows it; byte 5 bits 5-6 at 3 put it over every layer.
// Raiden's entries are Dynamite Duke's.
TEST(SeibuDecodeProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    // Graphics of pen 15 alone, so that no layer hides the sprite.
    const RomFiller clear = graphics_of(0xff);
    expect_sprite_edges(
        "bloodbro", edges_from_16, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (u32 at = 0x8b000; at < 0x8c000; at += 8) b.write<u16>(at, 0x8000);
            b.write<u16>(0x8b000, u16((flip_x ? 0x2000 : 0) | (flip_y ? 0x4000 : 0) | 5));
            b.write<u16>(0x8b002, 0x123);
            b.write<u16>(0x8b004, nine_bits(e.x));
            b.write<u16>(0x8b006, nine_bits(e.y));
        },
        clear);
    expect_sprite_edges(
        "cabal", edges_from_16, {.set = 2, .code = 0x123, .color = 5}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            b.write<u16>(0x43800, u16(0x100 | e.y));
            b.write<u16>(0x43802, 0x123);
            b.write<u16>(0x43804, u16(5 << 11 | (flip_x ? 0x400 : 0) | nine_bits(e.x)));
        },
        clear);
    expect_sprite_edges(
        "dynduke", edges_from_16, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write(0xb006, 0);
            b.write_bytes(0x7000, {u8(e.y), u8((flip_x ? 0x20 : 0) | (flip_y ? 0x40 : 0) | 5), 0x23,
                                   0x01, u8(e.x), u8(0x60 | (e.x < 0 ? 1 : 0)), 0, 0x0f});
            spriteram_buffer_eof();
        },
        clear);
    // Raiden, turned on its side but placed in the board's own lines 16-239: as Dynamite Duke,
    // byte 5 bit 7 putting it over the foreground.
    expect_sprite_edges(
        "raiden", edges_from_16, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x7000, {u8(e.y), u8((flip_x ? 0x20 : 0) | (flip_y ? 0x40 : 0) | 5), 0x23,
                                   0x01, u8(e.x), u8(0x80 | (e.x < 0 ? 1 : 0)), 0, 0x0f});
            spriteram_buffer_eof();
        },
        clear);
    // Toki: visible lines 0-239; x = ((word 0 & 0xf0) + word 2) & 0x1ff and y = ((word 0 & 0x0f)
    // x 16 + word 3) & 0x1ff, past 256 less 512; word 0 bit 8 flips it across; buffered. Scroll
    // word 40's bit 15 keeps the screen upright.
    const SpriteEdge toki_edges[] = {
        left,
        right,
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "toki", toki_edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            for (u32 at = 0x6d800; at < 0x6e000; at += 8) b.write<u16>(at, 0xffff);
            b.write<u16>(0xa0000 + 2 * 40, 0x8000);  // the screen upright
            b.write<u16>(0x6d800, flip_x ? 0x0100 : 0);
            b.write<u16>(0x6d802, 0x5123);
            b.write<u16>(0x6d804, nine_bits(e.x));
            b.write<u16>(0x6d806, nine_bits(e.y));
            spriteram_buffer_eof();
        },
        clear);
    // D-Con: 320 x 224 from (0, 0); nine bits of place, bit 15 taking 0x200 off; word 0 bit 15
    // shows the entry, bit 14 flips it across.
    const SpriteEdge dcon_edges[] = {
        left,
        {"right", 312, 100, 7, 0, 8, 0, 319, 100},
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    const auto dcon_place = [](int v) { return u16((v < 0 ? 0x8000 : 0) | nine_bits(v)); };
    expect_sprite_edges(
        "dcon", dcon_edges, {.set = 4, .code = 0x123, .color = 5}, own_flip_x,
        [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            b.write<u16>(0x8f800, u16(0x8000 | (flip_x ? 0x4000 : 0) | 5));
            b.write<u16>(0x8f802, 0x123);
            b.write<u16>(0x8f804, dcon_place(e.x));
            b.write<u16>(0x8f806, dcon_place(e.y));
        },
        clear);
}

// Toki's scroll registers: each 9-bit scroll is a pair of words (k, k + 1): playfield 1's x 5/6
// and y 13/14, playfield 2's x 21/22 and y 29/30. With playfield 1 at x 5, y 3 (its tile column 3,
// row 2 at (43, 29)) and playfield 2 at x 16 (its tile at (32, 32)), the words just before and
// just past each pair, all bits set, move neither playfield.
TEST(SeibuDecodeProbe, TheWordsBesideTokisScrollPairsMoveNoPlayfield) {
    for (const u32 beside : {4u, 7u, 12u, 15u, 20u, 23u, 28u, 31u}) {
        SCOPED_TRACE(testing::Message() << "word " << beside);
        BoardRig board("toki", graphics_of(0xff));
        for (const auto& [n, value] :
             {std::pair{6u, u16(0x82)}, {14u, u16(0x81)}, {22u, u16(0x08)}, {40u, u16(0x8000)}}) {
            board.write<u16>(0xa0000 + 2 * n, value);
        }
        board.write<u16>(0x6e800 + 2 * 67, 0x6123);
        board.write<u16>(0x6f000 + 2 * 67, 0x7123);
        board.write<u16>(0xa0000 + 2 * beside, 0xffff);
        board.run_frames(1);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 6}), pixel(43, 29));
        EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 7}), pixel(32, 32));
    }
}

// Knuckle Joe: visible x 8-247, the sprites kept out of the 64 lines at the top; (byte 3, byte
// 0), byte 1 bit 6 flips it across and a clear bit 7 upside down; bit 5 adds 0x100 to the code.
// x 0 and 240 put it across the side edges, y 56 across line 64 and 248 across the bottom line.
// Empire City: visible lines 16-239; (byte 3, byte 2), byte 3 from 240 on less 256 where byte 1
// bit 7 is set, bit 4 flips it across; byte 2 = 0 is an empty slot; latch 7 bit 6 shows sprites.
TEST(SeibuDecodeProbe, AByteSpritePartlyOffEachEdgeShowsItsPartThere) {
    const RomFiller clear = graphics_of(0x00);
    const SpriteEdge kncljoe_edges[] = {
        {"left", 0, 100, 8, 0, 7, 0, 8, 100},
        {"right", 240, 100, 7, 0, 8, 0, 247, 100},
        {"top", 100, 56, 0, 8, 0, 7, 100, 64},
        {"bottom", 100, 248, 0, 7, 0, 8, 100, 255},
    };
    expect_sprite_edges(
        "kncljoe", kncljoe_edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(
                0xe800 + 0x7fc,
                {u8(e.y), u8((flip_x ? 0x40 : 0) | (flip_y ? 0 : 0x80) | 0x20 | 5), 0x23, u8(e.x)});
        },
        clear);
    expect_sprite_edges(
        "empcity", edges_from_16, {.set = 4, .code = 0x123, .color = 5}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            b.write(0xd807, 0x40);
            b.write(0xc807, 0x01);  // sprite codes from 0x100
            b.write_bytes(0xf000, {0x23, u8((e.x < 0 ? 0x80 : 0) | (flip_x ? 0x10 : 0) | 5),
                                   u8(e.y), u8(e.x)});
        },
        clear);
}

// Scion (the Stinger board): list 1 at 0xe840, four bytes an entry: y = 240 - byte 0, code byte
// 1, colour byte 2 & 7, x = byte 3; turned with the screen's flips (x = 240 - byte 3 under flip
// x) and clipped to the visible area, x 0-255 and lines 16-239. An entry with byte 3 = 0 is
// not drawn, either way up: that is how the program hides one. At byte 3 = 1 the sprite stands
// whole one column in from the left edge, and flipped one column in from the right. Byte 3 = 248
// and 8 put it across the right edge, upright and flipped; byte 0 = 232 and 8 across the top and
// the bottom.
TEST(SeibuDecodeProbe, AStingerBoardSpriteAtEachEdgeShowsWhatTheScreenHoldsOfIt) {
    const struct {
        const char* what;
        bool flip_x;
        u8 y_byte, x_byte;
        int column, row;  // of the sprite's own pixels
        Rectangle shown;
    } cases[] = {
        {"x 0: hidden", false, 140, 0, 0, 0, nowhere},
        {"x 0 flipped: hidden", true, 140, 0, 15, 0, nowhere},
        {"x 1: its first column beside the left edge", false, 140, 1, 0, 0, pixel(1, 100)},
        {"x 1: its last column", false, 140, 1, 15, 0, pixel(16, 100)},
        {"x 1 flipped: its first column at the right edge", true, 140, 1, 0, 0, pixel(254, 100)},
        {"x 1 flipped: its last column", true, 140, 1, 15, 0, pixel(239, 100)},
        {"x 248: column 7 at the right edge", false, 140, 248, 7, 0, pixel(255, 100)},
        {"x 248: column 8 past it", false, 140, 248, 8, 0, nowhere},
        {"x 248 flipped: column 7 at the left edge", true, 140, 248, 7, 0, pixel(0, 100)},
        {"x 248 flipped: column 8 past it", true, 140, 248, 8, 0, nowhere},
        {"y 8: row 8 on the top line", false, 232, 100, 0, 8, pixel(100, 16)},
        {"y 8: row 7 past it", false, 232, 100, 0, 7, nowhere},
        {"y 232: row 7 on the bottom line", false, 8, 100, 0, 7, pixel(100, 239)},
        {"y 232: row 8 past it", false, 8, 100, 0, 8, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("scion", graphics_of(0x00));
        board.write(0xf006, c.flip_x ? 1 : 0);
        board.write_bytes(0xe840, {c.y_byte, 0x23, 0x05, c.x_byte});
        EXPECT_EQ(own_pixel_of({.set = 5, .code = 0x23, .color = 5}, c.column, c.row), c.shown);
    }
}

// The Stinger board's first sprite list is 0xe840-0xe85f, eight entries: its last entry (0xe85c)
// shows at (byte 3, 240 - byte 0), as its first does above; the same bytes at 0xe860, just past the
// list, show nowhere.
TEST(SeibuDecodeProbe, AStingerBoardsFirstListEndsAtItsLastEntry) {
    for (const auto& [at, shown] : {std::pair{0xe85cu, pixel(60, 100)}, {0xe860u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("scion", graphics_of(0x00));
        board.write_bytes(at, {140, 0x23, 0x05, 60});
        EXPECT_EQ(corner_of({.set = 5, .code = 0x23, .color = 5}), shown);
    }
}

// The palette bank is bit 0 of 0xf002 plus twice bit 0 of 0xf003, and a sprite's colour is the
// bank x 8 + byte 2 AND 7: colour 5 becomes 13, 21 or 29. The registers beside them (0xf001, the
// interrupt enable; 0xf004, the first character bank) and the other bits of 0xf002 leave it.
TEST(SeibuDecodeProbe, AStingerBoardsPaletteBankIsItsTwoRegistersBit0) {
    const struct {
        std::vector<std::pair<u32, u8>> writes;
        u32 color;
    } cases[] = {
        {{}, 5},
        {{{0xf002, 1}}, 13},
        {{{0xf003, 1}}, 21},
        {{{0xf002, 1}, {0xf003, 1}}, 29},
        {{{0xf002, 0xfe}}, 5},
        {{{0xf001, 1}, {0xf004, 1}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.color);
        BoardRig board("scion", graphics_of(0x00));
        board.write_bytes(0xe840, {140, 0x23, 0x05, 60});
        for (const auto& [at, data] : c.writes) board.write(at, data);
        EXPECT_EQ(corner_of({.set = 5, .code = 0x23, .color = c.color}), pixel(60, 100));
    }
}

// Raiden's flip is bit 1 of 0x0b006 alone, of the eight bytes its row covers: a sprite at (100,
// 100) stays there through every other byte of the row written 0xff and through 0x0b006 = 0xfd, and
// leaves it once 0x0b006 = 2 turns the screen.
TEST(SeibuDecodeProbe, RaidensFlipIsBit1OfItsSeventhByte) {
    const struct {
        std::vector<std::pair<u32, u8>> writes;
        bool flipped;
    } cases[] = {
        {{}, false},
        {{{0x0b000, 0xff}, {0x0b001, 0xff}, {0x0b005, 0xff}, {0x0b007, 0xff}}, false},
        {{{0x0b006, 0xfd}}, false},
        {{{0x0b006, 0x02}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flipped ? "flipped" : "upright");
        BoardRig board("raiden", graphics_of(0xff));
        for (const auto& [at, data] : c.writes) board.write(at, data);
        board.write_bytes(0x7000, {100, 5, 0x23, 0x01, 100, 0x80, 0, 0x0f});
        spriteram_buffer_eof();
        const Rectangle at = own_pixel_of({.set = 3, .code = 0x123, .color = 5}, 0, 0);
        if (c.flipped) {
            EXPECT_NE(at, pixel(100, 100));
        } else {
            EXPECT_EQ(at, pixel(100, 100));
        }
    }
}

// Raiden's sub CPU writes its 2048 colours at 0x03000-0x03fff, a word each, low byte first (green
// and red), then blue in the high byte's low nibble. Empire City's 256 colours take their red and
// green from 0xc000-0xc0ff and their blue from the low nibble of 0xc100-0xc1ff. Each byte at the
// ends of each case changes its own colour alone, a blue byte's top nibble none, and the bytes
// either side (Raiden's front layer's last and common RAM's first; Empire City's bank's last and
// first input port) none.
TEST(SeibuDecodeProbe, EachPaletteByteSetsTheColourItNames) {
    const struct {
        const char* game;
        int cpu;
        u32 at;
        u8 data;
        std::set<u32> colors;
    } cases[] = {
        {"raiden", 1, 0x02fff, 0xff, {}},     {"raiden", 1, 0x03000, 0xff, {0}},
        {"raiden", 1, 0x03001, 0xff, {0}},    {"raiden", 1, 0x03001, 0xf0, {}},
        {"raiden", 1, 0x03ffe, 0xff, {2047}}, {"raiden", 1, 0x03fff, 0xff, {2047}},
        {"raiden", 1, 0x04000, 0xff, {}},     {"empcity", 0, 0xbfff, 0xff, {}},
        {"empcity", 0, 0xc000, 0xff, {0}},    {"empcity", 0, 0xc0ff, 0xff, {255}},
        {"empcity", 0, 0xc100, 0xff, {0}},    {"empcity", 0, 0xc1ff, 0xff, {255}},
        {"empcity", 0, 0xc100, 0xf0, {}},     {"empcity", 0, 0xc200, 0xff, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.at << " " << int(c.data));
        BoardRig board(c.game);
        EXPECT_EQ(colors_changed_by([&] { board.write(c.at, c.data, c.cpu); }), c.colors);
    }
}

// Dynamite Duke's control byte is the seventh of 0xb000-0xb007 (0xb006): its bit 0 clear turns the
// background on. The other bytes of the row, and 0xb008 past it, leave the background off as the
// board starts. The tile at column 5, row 4 of the sub CPU's background RAM (0x6000, columns of
// 32 tiles) is code 0x023 in colour 1, at (80, 64).
TEST(SeibuDecodeProbe, DynamiteDukesControlIsItsSeventhByte) {
    const struct {
        std::vector<std::pair<u32, u8>> writes;
        bool shown;
    } cases[] = {
        {{}, false},
        {{{0x0b000, 0x00}, {0x0b005, 0x00}, {0x0b007, 0x00}, {0x0b008, 0x00}}, false},
        {{{0x0b006, 0x00}}, true},
        {{{0x0b006, 0x01}}, false},
    };
    constexpr u32 tile = 0x6000 + 2 * (4 + 5 * 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writes.size());
        BoardRig board("dynduke", graphics_of(0xff));
        board.write(tile, 0x23, 1);
        board.write(tile + 1, 0x10, 1);
        for (const auto& [at, data] : c.writes) board.write(at, data);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x023, .color = 1}),
                  c.shown ? pixel(80, 64) : nowhere);
    }
}

// The Cabal bootleg's two command latches, 0xff from the reset: the main CPU's word at 0xe8000
// fills latch 0, whose low byte the sound CPU reads at 0x400a, and the word at 0xe8002 latch 1,
// read at 0x4008; 0x4006 reads the coins (input port 3, active high: 0 at rest), and every other
// byte of the sound CPU's window 0x4000-0x400d reads 0xff. A word at 0xe8004, past the latches,
// fills neither; the answer the sound CPU writes at 0x400c reads there.
TEST(SeibuDecodeProbe, TheCabalBootlegsLatchesAtTheEdgesOfItsWindows) {
    BoardRig board("cabalbl");
    const auto sound_window = [&](u8 latch0, u8 latch1) {
        for (u32 at = 0x4000; at <= 0x400d; ++at) {
            const u8 expected = at == 0x4006   ? 0x00
                                : at == 0x4008 ? latch1
                                : at == 0x400a ? latch0
                                               : 0xff;
            EXPECT_EQ(board.read(at, 1), expected) << std::hex << "sound CPU at 0x" << at;
        }
    };
    sound_window(0xff, 0xff);  // the reset's values
    board.write<u16>(0xe8000, 0x1234);
    board.write<u16>(0xe8002, 0xab56);
    sound_window(0x34, 0x56);
    board.write<u16>(0xe8004, 0x789a);
    sound_window(0x34, 0x56);
    for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write(0x400c, 0xc3, 1);
    board.run_frames(1);  // a latch write lands at the next point the CPUs meet
    EXPECT_EQ(board.read<u16>(0xe8004) & 0xff, 0xc3);
}

// The Cabal bootleg's sample starts: a byte at 0x4000 starts voice 0 from the first 64 KB of the
// samples, one at 0x4002 voice 1 from the second, 0x4001 nothing. The data's low seven bits n
// choose the little-endian word at 0x100 + 2n of that half, the sample's place a; the big-endian
// word at a counts its byte pairs (a length of twice that in samples), and it plays from a + 2.
// 0xff, and n = 0, start nothing. Read as the voice's start and length in a state.
TEST(SeibuDecodeProbe, TheCabalBootlegsVoicesStartWhereTheirTablesPoint) {
    struct VoiceCase {
        u32 address;
        u8 data;
        int voice;  // -1: neither voice starts
        u32 start, length;
    };
    constexpr VoiceCase cases[] = {
        {0x4000, 0x01, 0, 0x01236, 0x246},   // the first entry past n = 0
        {0x4000, 0x85, 0, 0x04002, 0x20},    // bit 7 is not part of n
        {0x4000, 0x7f, 0, 0x08002, 0xfffe},  // the table's last entry, at 0x1fe
        {0x4002, 0x01, 1, 0x12002, 10},
        {0x4002, 0x05, 1, 0x1fff2, 0x400},  // near the top of the second half
        {0x4001, 0x01, -1, 0, 0},
        {0x4000, 0xff, -1, 0, 0},
        {0x4000, 0x80, -1, 0, 0},  // n = 0
        {0x4003, 0x01, -1, 0, 0},  // past the window
    };
    const std::map<u32, std::vector<u8>> samples = {
        {0x00102, {0x34, 0x12}}, {0x01234, {0x01, 0x23}},  // voice 0, n = 1
        {0x0010a, {0x00, 0x40}}, {0x04000, {0x00, 0x10}},  // n = 5
        {0x001fe, {0x00, 0x80}}, {0x08000, {0x7f, 0xff}},  // n = 127
        {0x10102, {0x00, 0x20}}, {0x12000, {0x00, 0x05}},  // voice 1, n = 1
        {0x1010a, {0xf0, 0xff}}, {0x1fff0, {0x02, 0x00}},  // n = 5
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "0x" << int(c.data) << " at 0x" << c.address);
        BoardRig board("cabalbl", region_with(REGION_TYPE_SOUND1, samples));
        board.write(c.address, c.data, 1);
        const std::vector<u8> image = state_image_save();
        for (const int voice : {0, 1}) {
            const std::string name = "ADPCM " + std::to_string(voice) + " ";
            const bool started = voice == c.voice;
            EXPECT_EQ(state_entry<u32>(image, name + "base_offset"), started ? c.start : 0u)
                << "voice " << voice;
            EXPECT_EQ(state_entry<u32>(image, name + "count"), started ? c.length : 0u)
                << "voice " << voice;
        }
    }
}

}  // namespace
}  // namespace vesk
