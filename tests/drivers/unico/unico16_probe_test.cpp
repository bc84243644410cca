// The Unico 16-bit board against the values its description gives: each layer's tile and a
// sprite two tiles across pixel by pixel from the 8-plane layout's bit offsets (planes in pairs a
// quarter of the region apart, the first the most significant), where the scroll words, the
// offsets and the sprite's words put them, mirrored by their flip bits; a sprite's priority against
// each layer and the higher entry in front; the back colour and the palette pairs; the ports and
// guns; Zero Point's sample window from its bank, after a state load too; each layer's first and
// last cell in its own layer.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/channel_levels.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 quarter = 0x200000;  // of Zero Point's 8 MB sets

// Row 0 of tile 0x123, pixel i of pen (i << 4) | ((i + 1) & 0xf): pen bit k in the quarter k / 2,
// one byte on for odd k; pixels 0-7 in one byte from bit 7 down, 8-15 two bytes on.
std::vector<GraphicsBytes> tile_row(int region) {
    std::vector<GraphicsBytes> fills;
    for (u32 k = 0; k < 8; ++k) {
        for (u32 half = 0; half < 2; ++half) {
            u8 byte = 0;
            for (u32 i = 0; i < 8; ++i) {
                const u32 pen = (half * 8 + i) << 4 | ((half * 8 + i + 1) & 0xf);
                if (pen >> k & 1) byte |= u8(0x80 >> i);
            }
            fills.push_back({region, k / 2 * quarter + 0x123 * 64 + k % 2 + 2 * half, {byte}});
        }
    }
    return fills;
}
u32 pen_of(int i) { return u32(i << 4 | ((i + 1) & 0xf)); }

RomFiller graphics(std::vector<GraphicsBytes> fills) {
    return inverted_graphics_with({REGION_TYPE_GFX1, REGION_TYPE_GFX2}, std::move(fills));
}

// Each layer's RAM, its x and y scroll words and its x offset.
struct UnicoLayer {
    const char* what;
    u32 ram, x_word, y_word;
    int offset;
};
constexpr UnicoLayer unico_layers[] = {
    {"layer 0", 0x90c000, 0x80010c, 0x80010e, -49},
    {"layer 1", 0x904000, 0x800116, 0x800120, -47},
    {"layer 2", 0x908000, 0x800114, 0x800110, -45},
};

// Cell (3, 2) of each layer, at (48, 32) of its map, with x scroll -41 and y scroll -44: at
// x = 48 + 41 + the layer's offset (-49, -47, -45), y = 32 + 44 - 16.
TEST(Unico16Probe, EachLayersTileLandsPixelByPixelWhereItsScrollsPutIt) {
    for (const UnicoLayer& c : unico_layers) {
        SCOPED_TRACE(c.what);
        BoardRig board("zeropnt", graphics(tile_row(REGION_TYPE_GFX2)));
        board.write<u16>(c.x_word, u16(-41));
        board.write<u16>(c.y_word, u16(-44));
        // Attribute bit 5 mirrors the tile, bit 6 turns it upside down: row 0 at the bottom.
        for (const u16 flips : {0x00, 0x20, 0x40, 0x60}) {
            const bool mirrored = flips & 0x20, upside_down = flips & 0x40;
            const u32 cell = c.ram + 4 * (2 * 64 + 3);
            board.write<u16>(cell, 0x123);
            board.write<u16>(cell + 2, u16(flips | 0x1b));  // colour 27
            board.draw();
            for (int i = 0; i < 16; ++i) {
                const int x = 48 + 41 + c.offset + (mirrored ? 15 - i : i);
                EXPECT_EQ(board.color_at(x, upside_down ? 75 : 60), 27 * 256 + pen_of(i))
                    << "pixel " << i << " flips " << flips;
            }
        }
    }
}

// Each layer's first and last cell (64 x 64 of 16 x 16, two words a cell: its area's first and
// last words) lands where that layer's own scroll words put it, at the layer's (x, y) + (offset -
// x scroll, -16 - y scroll) round its 1024 pixels; and the last cell, written between two draws,
// shows as a fresh board drawing it once shows it (the writer marks cell word / 2).
TEST(Unico16Probe, EachLayersFirstAndLastCellReachItsOwnLayer) {
    std::vector<AfterWrite> redrawn;
    for (const UnicoLayer& l : unico_layers) {
        for (const int cell : {0, 4095}) {
            SCOPED_TRACE(testing::Message() << l.what << " cell " << cell);
            const int px = 16 * (cell % 64), py = 16 * (cell / 64);
            const u32 at = l.ram + 4 * u32(cell);
            const auto scrolled = [=](BoardRig& b) {
                b.write<u16>(l.x_word, u16(px + l.offset - 100));
                b.write<u16>(l.y_word, u16(py - 16 - 100));
            };
            BoardRig board("zeropnt", graphics(tile_row(REGION_TYPE_GFX2)));
            scrolled(board);
            board.draw();
            board.write<u16>(at, 0x123);
            board.write<u16>(at + 2, 0x1b);  // colour 27
            board.draw();
            EXPECT_EQ(board.color_at(100, 100), 27 * 256 + pen_of(0));
            EXPECT_EQ(board.color_at(115, 100), 27 * 256 + pen_of(15));
            if (cell == 4095) {
                redrawn.push_back({l.what, "zeropnt", scrolled,
                                   [=](BoardRig& b) { b.write<u16>(at, 0x123); },
                                   graphics(tile_row(REGION_TYPE_GFX2))});
            }
        }
    }
    expect_drawn_as_once(redrawn);
}

// x word 104 less 64 is 40, y word 75 less 15 is 60; two tiles across from 0x123, colour 25; with
// flip x the first tile goes right, with flip y row 0 goes to the bottom.
TEST(Unico16Probe, ASpriteLandsPixelByPixelWhereItsWordsPutIt) {
    std::vector<GraphicsBytes> fill = tile_row(REGION_TYPE_GFX1);
    BoardRig board("zeropnt", graphics(fill));
    // Word 3 bit 5 mirrors the strip, bit 6 turns each tile upside down.
    for (const u16 flips : {0x00, 0x20, 0x40, 0x60}) {
        const bool mirrored = flips & 0x20, upside_down = flips & 0x40;
        const u16 words[4] = {104, 75, 0x122, u16(0x3000 | 1 << 8 | flips | 25)};
        for (u32 n = 0; n < 4; ++n) board.write<u16>(0x930000 + 2 * n, words[n]);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            const int x = mirrored ? 40 + 15 - i : 40 + 16 + i;  // tile 0x123, the second
            EXPECT_EQ(board.color_at(x, upside_down ? 75 : 60), 25 * 256 + pen_of(i))
                << "pixel " << i << " flips " << flips;
        }
    }
    // Sprite x word 0x250 is 0x210, which folds to -496: nowhere.
    board.write<u16>(0x930000, 0x250);
    board.draw();
    EXPECT_LT(board.extent_of(25 * 256 + pen_of(0)).max_x, 0);
}

// A one-tile sprite partly off each edge of the 384 x 224 screen, in each of its own flips, shows
// the part on the screen: the words are the place plus 64 across and 15 down, so x -8 is word 56
// and y -8 word 7. Column or row 8 of the drawn tile is the first on the screen at the left and
// top, 7 the last at the right (x 376) and the bottom (y 216).
TEST(Unico16Probe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 376, 100, 7, 0, 8, 0, 383, 100},
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges(
        "burglarx", edges, {.set = 0, .code = 0x123, .color = 25}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (u32 entry = 1; entry < 256; ++entry) b.write<u16>(0x930000 + 8 * entry, 0x250);
            const u16 flips = u16((flip_x ? 0x20 : 0) | (flip_y ? 0x40 : 0));
            const u16 words[4] = {u16(e.x + 64), u16(e.y + 15), 0x123, u16(0x3000 | flips | 25)};
            for (u32 n = 0; n < 4; ++n) b.write<u16>(0x930000 + 2 * n, words[n]);
        });
}

// Layer n's pixels mark the priority value 1, 2 or 4; a sprite of priority p hides where its
// mask (0xfe, 0xf0, 0xfc, 0) has that value's bit.
TEST(Unico16Probe, ASpritesPriorityHidesItBehindTheLayersItsMaskNames) {
    std::vector<GraphicsBytes> fills;
    for (u32 q = 0; q < 4; ++q) {  // tile 1 of pen 3 in every pixel; sprite tiles 1 and 2 of 0xff
        fills.push_back(
            {REGION_TYPE_GFX2, q * quarter + 64, std::vector<u8>(64, q == 0 ? 0xff : 0)});
        fills.push_back({REGION_TYPE_GFX1, q * quarter + 64, std::vector<u8>(128, 0xff)});
    }
    const u32 layer_ram[3] = {0x90c000, 0x904000, 0x908000};
    const u32 x_words[3] = {0x80010c, 0x800116, 0x800114};
    const u32 y_words[3] = {0x80010e, 0x800120, 0x800110};
    const int offsets[3] = {-49, -47, -45};
    const u32 sprite_pen = 2 * 256 + 0xff;
    const u32 layer_pen = 5 * 256 + 3;
    struct Case {
        int layer;
        u16 priority;
        bool shown;
    } const cases[] = {
        {0, 0, false}, {0, 1, true},  {0, 2, true},  {0, 3, true},  {1, 0, false},
        {1, 1, true},  {1, 2, false}, {2, 1, false}, {2, 2, false}, {2, 3, true},
    };
    BoardRig board("zeropnt", graphics(fills));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " priority " << c.priority);
        // The layer's cell (0, 0) at (0, 0), the others' tile 0, all clear; the sprite over
        // (0-15, 0-15).
        for (int n = 0; n < 3; ++n) board.write<u16>(layer_ram[n], 0);
        board.write<u16>(x_words[c.layer], u16(offsets[c.layer]));
        board.write<u16>(y_words[c.layer], u16(-16));
        board.write<u16>(layer_ram[c.layer], 1);
        board.write<u16>(layer_ram[c.layer] + 2, 5);
        const u16 words[4] = {64, 15, 1, u16(c.priority << 12 | 2)};
        for (u32 n = 0; n < 4; ++n) board.write<u16>(0x930000 + 2 * n, words[n]);
        board.draw();
        EXPECT_EQ(board.color_at(8, 8), c.shown ? sprite_pen : layer_pen);
    }

    // Two sprites over one another: the higher entry in front.
    for (int n = 0; n < 3; ++n) board.write<u16>(layer_ram[n], 0);
    const auto sprite = [&](u32 entry, u16 colour) {
        const u16 words[4] = {64, 15, 1, u16(3 << 12 | colour)};
        for (u32 n = 0; n < 4; ++n) board.write<u16>(0x930000 + 8 * entry + 2 * n, words[n]);
    };
    sprite(3, 6);
    sprite(7, 4);
    board.draw();
    EXPECT_EQ(board.color_at(8, 8), 4 * 256 + 0xffu);
    sprite(7, 2);  // entry 7 now in colour 2, and entry 1 below entry 3
    sprite(3, 4);
    sprite(1, 6);
    board.draw();
    EXPECT_EQ(board.color_at(8, 8), 2 * 256 + 0xffu);
    // Entry 7 of priority 0 hidden behind layer 0 still hides the entries under it.
    board.write<u16>(x_words[0], u16(offsets[0]));
    board.write<u16>(y_words[0], u16(-16));
    board.write<u16>(layer_ram[0], 1);
    board.write<u16>(layer_ram[0] + 2, 5);
    const u16 hidden[4] = {64, 15, 1, 2};
    for (u32 n = 0; n < 4; ++n) board.write<u16>(0x930000 + 8 * 7 + 2 * n, hidden[n]);
    board.draw();
    EXPECT_EQ(board.color_at(8, 8), layer_pen) << "the layer, not entry 3";
}

TEST(Unico16Probe, TheBackColourAndThePalettePairs) {
    BoardRig board("burglarx", graphics({}));  // every tile clear
    board.draw();
    EXPECT_EQ(board.color_at(200, 100), 0x1f00u);
    struct Case {
        u16 first, second;
        Rgb rgb;
    } const cases[] = {
        {0xfc00, 0, {0xfc, 0, 0}},
        {0x00fc, 0, {0, 0xfc, 0}},
        {0, 0xfc00, {0, 0, 0xfc}},
        {0x0303, 0x03ff, {0, 0, 0}},
        {0x84a8, 0x5400, {0x84, 0xa8, 0x54}},
    };
    for (const Case& c : cases) {
        board.write<u16>(0x940000 + 4 * 0x456, c.first);
        board.write<u16>(0x940000 + 4 * 0x456 + 2, c.second);
        EXPECT_EQ(palette_get_color(0x456), c.rgb) << std::hex << c.second;
    }
    // The first and the last colour, 0x1fff at 0x947ffc, each from its own pair.
    board.write<u16>(0x940000, 0xfc00);
    board.write<u16>(0x947ffc, 0x84a8);
    board.write<u16>(0x947ffe, 0x5400);
    EXPECT_EQ(palette_get_color(0), (Rgb{0xfc, 0, 0}));
    EXPECT_EQ(palette_get_color(0x1fff), (Rgb{0x84, 0xa8, 0x54}));
}

TEST(Unico16Probe, ThePortsAndTheGuns) {
    expect_port_reads("burglarx", {{0x800000, 0}, {0x800018, 1}, {0x80001a, 2}, {0x80001c, 3}}, 16);
    expect_port_reads("zeropnt", {{0x800018, 0}, {0x80001a, 1}, {0x80001c, 2}}, 16);
    // Each gun's byte in the high byte, its bit 8 turned every other frame.
    BoardRig board("zeropnt");
    for (int port = 3; port < 7; ++port) set_port(port, u16(0x40 + 0x11 * port));
    for (int frame = 0; frame < 2; ++frame) {
        const std::pair<u32, int> guns[] = {
            {0x800170, 3}, {0x800174, 4}, {0x800178, 5}, {0x80017c, 6}};
        std::vector<u16> reads;
        for (const auto& [address, port] : guns) reads.push_back(board.read<u16>(address));
        board.run_frames(1);
        std::vector<u16> after;
        for (const auto& [address, port] : guns) after.push_back(board.read<u16>(address));
        for (size_t n = 0; n < 4; ++n) {
            const u16 value = u16((0x40 + 0x11 * guns[n].second) << 8);
            EXPECT_EQ(reads[n] & 0xfe00, value & 0xfe00) << n;
            EXPECT_EQ((reads[n] ^ after[n]) & 0xffff, 0x0100) << n;
        }
    }
}

// The bank write copies 128 KB from 0xa0000 + bank x 0x20000 of the region, the ROM's second
// copy, into the chip's window at 0x20000: bank 1 plays ROM bytes 0x40000-0x5ffff there. A loaded
// state shows the bank it held.
TEST(Unico16Probe, ZeroPointsSampleWindowHoldsItsBank) {
    const auto rom_byte = [](u32 offset) { return u8(offset * 7 >> 9 ^ offset); };
    BoardRig board("zeropnt", numbered_regions({REGION_TYPE_SOUND1}, rom_byte));
    const std::span<u8> sound = region_bytes(REGION_TYPE_SOUND1);
    const auto window_holds = [&](u32 rom_offset) {
        for (const u32 k : {0u, 0x1234u, 0x1ffffu}) {
            if (sound[0x20000 + k] != rom_byte(rom_offset + k)) return false;
        }
        return true;
    };
    board.write<u16>(0x80018e, 0x0100);
    EXPECT_TRUE(window_holds(0x40000));
    board.write<u16>(0x80018e, 0x0000);
    EXPECT_TRUE(window_holds(0x20000));
    board.write<u16>(0x80018e, 0x0100);
    const std::vector<u8> image = state_image_save();
    board.write<u16>(0x80018e, 0x0000);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_TRUE(window_holds(0x40000)) << "after the load";
}

// Level 2 once a frame, taken by a program of the test's own.
TEST(Unico16Probe, AFrameGivesLevelTwoOnce) {
    const InterruptLog log{0x1000000, 0xff0100};
    BoardRig board("burglarx", log.split_program());
    EXPECT_EQ(log.taken_in_frames(board, 3), std::vector<u16>(3, 2));
}

// The YM3812 at 20 and the M6295 at 80, on both machines.
TEST(Unico16Probe, TheChipsPlayAtTheirLevels) {
    expect_games_channel_levels({{"burglarx", {{"YM3812", 20}, {"OKI6295", 80}}},
                                 {"zeropnt", {{"YM3812", 20}, {"OKI6295", 80}}}});
}

// After a machine reset over the layers, scrolls and sprite list in noise, the picture is the one
// the memory holds.
TEST(Unico16Probe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"burglarx", 1});
    expect_reset_keeps_caches({"zeropnt", 2});
}

}  // namespace
}  // namespace vesk
