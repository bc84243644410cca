// Universal's boards against their hardware's description: where each layer lands with the
// screen flipped and not, which layer covers which, the colours, the ports where the program reads
// them, and each sound chip's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include "base/bits.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/layout_probe.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/prom_colors.h"
#include "support/recording_probe.h"
#include "support/sprite_edges.h"
#include "support/state_entries.h"
#include "support/z80_counters.h"
#include "video/generic.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

struct Placed {
    ElementUse use;
    Rectangle unflipped, flipped;
};

// --- Mr. Do! ------------------------------------------------------------------------------------

// Both layers: attributes at +0, codes at +0x400; bit 7 the code's ninth bit, bits 0-5 the colour.
// The flip (0x9800 bit 0) turns both layers round; the sprites, at (x, 256 - y), stay.
TEST(UniversalProbe, MrDosLayersLandWhereTheirCellsAndFlipPutThem) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("mrdo");
        hold_cpus();
        board.write(0x9800, flipped);
        board.write(0x8000 + 10 * 32 + 3, 0x85);  // background: code 0x19b, colour 5
        board.write(0x8400 + 10 * 32 + 3, 0x9b);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x19b, .color = 5}),
                  flipped ? pixel(231, 175) : pixel(24, 80));
        board.write(0x8800 + 12 * 32 + 6, 0x07);  // foreground: code 0x2d, colour 7
        board.write(0x8c00 + 12 * 32 + 6, 0x2d);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x2d, .color = 7}),
                  flipped ? pixel(207, 159) : pixel(48, 96));
        board.write_bytes(0x9000 + 8, {0x21, 100, 0x03, 60});
        EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 3}), pixel(60, 156));
        board.write(0x900a, 0x13);  // flip x
        EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 3}), pixel(75, 156));
        board.write(0x900a, 0x23);  // flip y
        EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 3}), pixel(60, 171));
        board.write(0x9009, 0);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 3}), nowhere) << "y 0 hides it";
    }
}

// Every address of 0xf000-0xf7ff sets the background's x scroll and every address of
// 0xf800-0xffff its y scroll: the background's cell (3, 10) moved left and up by each, the
// foreground's cell (6, 12) staying put.
TEST(UniversalProbe, MrDosScrollWindowsEndWhereTheOtherBegins) {
    struct Case {
        u32 x_at, y_at;
        u8 x, y;
    };
    for (const Case& c :
         {Case{0xf000, 0xf800, 16, 8}, Case{0xf7ff, 0xffff, 8, 16}, Case{0xf7ff, 0xf800, 4, 40}}) {
        SCOPED_TRACE(c.x_at);
        BoardRig board("mrdo");
        hold_cpus();
        board.write(0x8000 + 10 * 32 + 3, 0x85);  // background: code 0x19b, colour 5
        board.write(0x8400 + 10 * 32 + 3, 0x9b);
        board.write(0x8800 + 12 * 32 + 6, 0x07);  // foreground: code 0x2d, colour 7
        board.write(0x8c00 + 12 * 32 + 6, 0x2d);
        board.write(c.x_at, c.x);
        board.write(c.y_at, c.y);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x19b, .color = 5}), pixel(24 - c.x, 80 - c.y));
        EXPECT_EQ(corner_of({.set = 0, .code = 0x2d, .color = 7}), pixel(48, 96));
    }
}

// A Mr. Do! sprite partly off each edge of the dots 8-247 and lines 32-223 in sight, in each of
// its own flips (byte 2 bits 4 and 5), shows its part at that edge: at (byte 3, 256 - byte 1).
// The screen flip leaves the sprites as they are, so only the upright screen is tried.
TEST(UniversalProbe, MrDosSpritesPartlyOffEachEdgeShowTheirPart) {
    const SpriteEdge edges[] = {
        {"left", 0, 100, 8, 5, 7, 5, 8, 105},
        {"right", 240, 100, 7, 5, 8, 5, 247, 105},
        {"top", 100, 24, 5, 8, 5, 7, 105, 32},
        {"bottom", 100, 216, 5, 7, 5, 8, 105, 223},
    };
    expect_sprite_edges(
        "mrdo", edges, {.set = 2, .code = 0x21, .color = 3}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            hold_cpus();
            b.write_bytes(0x9000 + 8,
                          {0x21, u8(256 - e.y), u8(0x03 | flip_x << 4 | flip_y << 5), u8(e.x)});
        });
}

// Mr. Do!'s sprite list is 0x9000-0x90ff: its first entry (0x9000) and its last (0x90fc) each show
// a sprite of its own at (byte 3, 256 - byte 1); an entry written at 0x9100, past the list, shows
// nowhere.
TEST(UniversalProbe, MrDosSpriteListEndsAtItsLastEntry) {
    BoardRig board("mrdo", graphics_of(0x00));
    hold_cpus();
    board.write_bytes(0x9000, {0x21, 156, 0x03, 60});
    board.write_bytes(0x90fc, {0x22, 136, 0x04, 150});
    board.write_bytes(0x9100, {0x23, 176, 0x05, 200});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 3}), pixel(60, 100));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x22, .color = 4}), pixel(150, 120));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x23, .color = 5}), nowhere);
}

// Mr. Do's Castle's and Do! Run Run's second CPU flips the screen off by any access to 0xc004 and
// on by any to 0xc084, and reads 0 there; the input ports beside them (0xc003, 0xc005, 0xc083,
// 0xc085) and the addresses round them that no row names change no flip.
TEST(UniversalProbe, DoCastlesFlipTakesOnlyItsTwoAddresses) {
    for (const char* game : {"docastle", "dorunrun"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        hold_cpus();
        for (const bool on : {true, false}) {
            EXPECT_EQ(board.read(on ? 0xc084 : 0xc004, 1), 0);
            EXPECT_EQ(screen_flipped_x != 0, on);
            for (const u32 at : {0xc003u, 0xc005u, 0xc083u, 0xc085u, 0xc000u, 0xc008u, 0xc044u,
                                 0xc080u, 0xc088u, 0xc0c4u}) {
                board.read(at, 1);
                board.write(at, 0xff, 1);
                EXPECT_EQ(screen_flipped_x != 0, on) << std::hex << at;
            }
        }
        board.write(0xc084, 0x00, 1);
        EXPECT_TRUE(screen_flipped_x) << "a write of any byte";
        board.write(0xc004, 0xff, 1);
        EXPECT_FALSE(screen_flipped_x);
    }
}

// Mr. Do's Castle's main CPU writes its tile codes at 0xb000-0xb3ff and attributes at 0xb400-0xb7ff
// and reads them back 0x800 higher: each window's first and last byte, with a value of its own,
// reads at its own place and no other.
TEST(UniversalProbe, DoCastlesVideoRamReadsBackThroughItsReadWindows) {
    BoardRig board("docastle", graphics_of(0x00));
    hold_cpus();
    const std::pair<u32, u8> bytes[] = {
        {0xb000, 0x12}, {0xb3ff, 0x34}, {0xb400, 0x56}, {0xb7ff, 0x78}};
    for (const auto& [at, data] : bytes) board.write(at, data);
    for (const auto& [at, data] : bytes) EXPECT_EQ(board.read(at + 0x800), data) << std::hex << at;
    EXPECT_EQ(board.read(0xb801), 0) << "the next code";
    EXPECT_EQ(board.read(0xbbfe), 0);
    EXPECT_EQ(board.read(0xbc01), 0) << "the next attribute";
}

// Mr. Do!'s flip latch is 0x9800 alone and Lady Bug's 0xa000, each its bit 0: Mr. Do!'s
// foreground cell (6, 12) lands at (48, 96), and flipped turned round whole, its corner at
// (207, 159); Lady Bug's cell (10, 10) at (80, 80), flipped (175, 175). Writes beside each latch
// flip nothing: Mr. Do!'s sound chips at 0x9801 and 0x9802; on Lady Bug 0xa001, the no-op window's
// last byte 0x8fff, the sound chips' first and last bytes 0xb000 and 0xcfff.
TEST(UniversalProbe, EachFlipLatchIsItsOneAddress) {
    const std::vector<std::pair<u32, u8>> mrdo_cell = {{0x8800 + 12 * 32 + 6, 0x07},
                                                       {0x8c00 + 12 * 32 + 6, 0x2d}};
    const std::vector<std::pair<u32, u8>> ladybug_cell = {{0xd000 + 10 * 32 + 10, 0x21},
                                                          {0xd400 + 10 * 32 + 10, 0x03}};
    const struct {
        const char* game;
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        ElementUse use;
        Rectangle corner;
    } cases[] = {
        {"mrdo", "upright", {}, {0, 0x2d, 7}, pixel(48, 96)},
        {"mrdo", "the sound chips", {{0x9801, 1}, {0x9802, 1}}, {0, 0x2d, 7}, pixel(48, 96)},
        {"mrdo", "flipped", {{0x9800, 1}}, {0, 0x2d, 7}, pixel(207, 159)},
        {"mrdo", "bit 0 alone", {{0x9800, 0xfe}}, {0, 0x2d, 7}, pixel(48, 96)},
        {"ladybug", "upright", {}, {0, 0x21, 3}, pixel(80, 80)},
        {"ladybug",
         "beside the latch",
         {{0xa001, 1}, {0x8fff, 1}, {0xb000, 1}, {0xcfff, 1}},
         {0, 0x21, 3},
         pixel(80, 80)},
        {"ladybug", "flipped", {{0xa000, 1}}, {0, 0x21, 3}, pixel(175, 175)},
        {"ladybug", "bit 0 alone", {{0xa000, 0xfe}}, {0, 0x21, 3}, pixel(80, 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ", " << c.what);
        BoardRig board(c.game, graphics_of(0x00));
        hold_cpus();
        const bool mrdo = std::string_view(c.game) == "mrdo";
        for (const auto& [at, data] : mrdo ? mrdo_cell : ladybug_cell) board.write(at, data);
        for (const auto& [at, data] : c.writes) board.write(at, data);
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

// A large Lady Bug sprite partly off each edge of the dots 8-247 and lines 32-223 in sight, in
// each of its own flips (byte 0 bits 5 and 4), shows its part there: at (byte 3, y0 - 8 + byte 0
// bits 0-3), y0 its block's offset / 4 (block 0x80 for the top edge, 0x380 for the bottom).
TEST(UniversalProbe, LadyBugsSpritesPartlyOffEachEdgeShowTheirPart) {
    const SpriteEdge edges[] = {
        {"left", 0, 128, 8, 5, 7, 5, 8, 133},
        {"right", 240, 128, 7, 5, 8, 5, 247, 133},
        {"top", 100, 24, 5, 8, 5, 7, 105, 32},
        {"bottom", 100, 216, 5, 7, 5, 8, 105, 223},
    };
    expect_sprite_edges(
        "ladybug", edges, {.set = 1, .code = 0x21, .color = 3}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            hold_cpus();
            const u32 y0 = u32(e.y + 8) & ~15u;
            b.write_bytes(0x7000 + 4 * y0, {u8(0xc0 | flip_x << 5 | flip_y << 4 | ((e.y + 8) & 15)),
                                            0x84, 0x03, u8(e.x)});
        });
}

// A foreground tile with attribute bit 6 hides what lies below, its pen 0 too.
TEST(UniversalProbe, MrDosOpaqueTilesHideTheBackground) {
    BoardRig board("mrdo", graphics_of(0x00));
    hold_cpus();
    fill_element(1, 0x9b, 1);
    board.write(0x8000 + 10 * 32 + 3, 0x05);
    board.write(0x8400 + 10 * 32 + 3, 0x9b);
    board.write(0x8c00 + 10 * 32 + 3, 0x2d);
    board.draw();
    const u32 background = Machine->gfx[1]->colortable[5 * 4 + 1];
    EXPECT_EQ(board.color_at(26, 82), background);
    board.write(0x8800 + 10 * 32 + 3, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(26, 82), Machine->gfx[0]->colortable[0]);
}

// Each gun mixes 2 bits of each PROM through 150, 120, 100 and 75 ohms into 200; the sprites'
// entries from the third PROM, the nibble's top bits moved up three places.
TEST(UniversalProbe, MrDosColoursFollowTheResistorNetwork) {
    const auto byte = hashed_byte;
    BoardRig board("mrdo", hashed_regions({REGION_TYPE_PROMS}));
    float p[16];
    for (int n = 0; n < 16; ++n) {
        const float g = float(bit(u32(n), 0)) / 150 + float(bit(u32(n), 1)) / 120 +
                        float(bit(u32(n), 2)) / 100 + float(bit(u32(n), 3)) / 75;
        p[n] = g == 0 ? 0.0f : 200 / (1 / g + 200) - 0.2f;
    }
    const auto level = [&](int n) { return u8(int(p[n] * 255 / p[15])); };
    EXPECT_EQ(level(15), 255);
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = byte(i & 0x1f), b = byte(0x20 + ((i >> 3) & 0x1c) + (i & 3));
        const auto gun = [&](int shift) {
            return level(((a >> shift) & 3) * 4 + ((b >> shift) & 3));
        };
        EXPECT_EQ(palette_get_color(i), (Rgb{gun(0), gun(2), gun(4)})) << "colour " << i;
    }
    const GraphicsElement* sprites = Machine->gfx[2];
    for (u32 i = 0; i < 64; ++i) {
        const u8 v = i < 32 ? byte(0x40 + i) & 0x0f : byte(0x40 + (i & 0x1f)) >> 4;
        EXPECT_EQ(sprites->colortable[i], u32(((v & 0x0c) << 3) | v)) << "sprite entry " << i;
    }
}

// --- Mr. Do's Castle ----------------------------------------------------------------------------

// The tile (code + attribute bit 5 x 256, colour bits 0-4) at (8 sx, 8 sy), turned round to
// (31 - sx, 31 - sy) on a flipped screen (0xc084 on CPU 1, 0xc004 back); a sprite at (x, y),
// flipped to (240 - x, 240 - y) with its flips inverted.
TEST(UniversalProbe, DoCastlesLayersLandWhereTheirCellsAndFlipPutThem) {
    for (const char* game : {"docastle", "dorunrun"}) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << game << (flipped ? " flipped" : ""));
            // Tiles of the pens that lie under the sprites, and a sprite of a shown pen.
            const bool docastle = std::string_view(game) == "docastle";
            BoardRig board(game, graphics_of(docastle ? 0x00 : 0x88));
            hold_cpus();
            fill_element(1, 0x21, 9);
            board.read(flipped ? 0xc084 : 0xc004, 1);
            board.write(0xb000 + 10 * 32 + 3, 0x9b);
            board.write(0xb400 + 10 * 32 + 3, 0x25);
            EXPECT_EQ(corner_of({.set = 0, .code = 0x19b, .color = 5}),
                      flipped ? pixel(231, 175) : pixel(24, 80));
            const u32 sprites = docastle ? 0x9800 : 0x3800;
            board.write_bytes(sprites + 8, {100, 60, 0x03, 0x21});
            EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 3}),
                      flipped ? pixel(195, 155) : pixel(60, 100));
            board.write(sprites + 10, 0x43);  // flip x
            EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 3}),
                      flipped ? pixel(180, 155) : pixel(75, 100));
            board.write(sprites + 10, 0x83);  // flip y
            EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 3}),
                      flipped ? pixel(195, 140) : pixel(60, 115));
        }
    }
}

// A Mr. Do's Castle or Do! Run Run sprite partly off each edge of the dots 8-247 and lines 32-223
// in sight, in each of its own flips (byte 2 bits 6 and 7), shows its part at that edge: at (byte
// 1, byte 0), and on the flipped screen at (240 - byte 1, 240 - byte 0) with both flips inverted,
// the mirror across the 256 x 256 raster. Only pens 8-14 of a sprite are drawn (0-7 and 15 are
// its clear colour), so the element is marked with pen 8; the tiles keep to the pens under the
// sprites.
TEST(UniversalProbe, DoCastlesSpritesPartlyOffEachEdgeShowTheirPart) {
    const SpriteEdge edges[] = {
        {"left", 4, 100, 4, 5, 3, 5, 8, 105},
        {"right", 244, 100, 3, 5, 4, 5, 247, 105},
        {"top", 100, 28, 5, 4, 5, 3, 105, 32},
        {"bottom", 100, 220, 5, 3, 5, 4, 105, 223},
    };
    for (const auto& [game, sprites, tiles] :
         {std::tuple{"docastle", 0x9800u, u8(0x00)}, std::tuple{"dorunrun", 0x3800u, u8(0x88)}}) {
        expect_sprite_edges(
            game, edges, {.set = 1, .code = 0x21, .color = 3, .marked_pen = 8},
            own_flip_x | own_flip_y,
            [sprites](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                hold_cpus();
                for (u32 i = 0; i < 0x200; ++i) b.write(sprites + i, 0);
                b.write_bytes(sprites + 8,
                              {u8(e.y), u8(e.x), u8(0x03 | flip_x << 6 | flip_y << 7), 0x21});
            },
            graphics_of(tiles), [](BoardRig& b) { b.read(0xc084, 1); });
    }
}

// Do's Castle's tile pens 8-15 lie over the sprites, 0-7 under them; Do! Run Run's the other way.
TEST(UniversalProbe, DoCastlesTilePensOfOneHalfCoverTheSprites) {
    struct Case {
        const char* game;
        u32 sprites;
        u8 tile_pen;
        bool covers;
    };
    for (const Case& c : {Case{"docastle", 0x9800, 9, true}, Case{"docastle", 0x9800, 1, false},
                          Case{"dorunrun", 0x3800, 1, true}, Case{"dorunrun", 0x3800, 9, false}}) {
        SCOPED_TRACE(testing::Message() << c.game << " tile pen " << int(c.tile_pen));
        BoardRig board(c.game, graphics_of(0x00));
        hold_cpus();
        board.read(0xc004, 1);
        fill_element(0, 0x9b, c.tile_pen);
        fill_element(1, 0x21, 0x0a);  // pen 10, one of the sprite's shown pens
        board.write(0xb000 + 10 * 32 + 3, 0x9b);
        board.write(0xb400 + 10 * 32 + 3, 0x04);
        board.write_bytes(c.sprites + 8, {76, 20, 0x06, 0x21});
        board.draw();
        const u32 tile = 8 * 4 + (c.tile_pen & 7);
        const u32 sprite = 8 * 6 + 2;
        EXPECT_EQ(board.color_at(26, 82), c.covers ? tile : sprite);
    }
}

// --- Lady Bug -----------------------------------------------------------------------------------

// Tiles: code + attribute bit 3 x 256, colour the attribute; row i scrolled left by the byte at
// (i % 4) x 32 + i / 4 of the video RAM, turned round (with row 31 - i taking that byte, and
// scrolled right) on a flipped screen. Sprites in 64-byte blocks from 0x80: a row y0 of block / 4,
// 16 x 16 at y0 - 8
// + the low nibble, 8 x 8 at y0 + it; they do not turn with the screen.
TEST(UniversalProbe, LadyBugsLayersLandWhereTheirCellsAndScrollPutThem) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("ladybug");
        hold_cpus();
        board.write(0xa000, flipped);
        board.write(0xd000 + 10 * 32 + 3, 0x9b);
        board.write(0xd400 + 10 * 32 + 3, 0x0d);  // code bit 8, colour 13 (5 of 8)
        EXPECT_EQ(corner_of({.set = 0, .code = 0x19b, .color = 5}),
                  flipped ? pixel(231, 175) : pixel(24, 80));
        board.write(0xd000 + 2 * 32 + 2, 8);  // row 10's scroll, the other way when flipped
        EXPECT_EQ(corner_of({.set = 0, .code = 0x19b, .color = 5}),
                  flipped ? pixel(239, 175) : pixel(16, 80));
        board.write_bytes(0x7000 + 0x100, {0xc3, 0x50, 0x05, 100});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x14, .color = 5}), pixel(100, 59));
        board.write_bytes(0x7000 + 0x100, {0x83, 0x33, 0x15, 100});
        EXPECT_EQ(corner_of({.set = 2, .code = 0x73, .color = 5}), pixel(100, 67));
        board.write(0x7000 + 0x100, 0xa3);  // flip x
        EXPECT_EQ(corner_of({.set = 2, .code = 0x73, .color = 5}), pixel(107, 67));
        board.write(0x7000 + 0x100, 0x93);  // flip y
        EXPECT_EQ(corner_of({.set = 2, .code = 0x73, .color = 5}), pixel(100, 74));
    }
}

// Lady Bug's flip marks every tile dirty: a tile drawn upright lands turned round at the next
// frame.
TEST(UniversalProbe, LadyBugsFlipRedrawsTheTiles) {
    BoardRig board("ladybug", graphics_of(0x00));
    hold_cpus();
    fill_element(0, 0x9b, 1);
    board.write(0xd000 + 10 * 32 + 3, 0x9b);
    board.write(0xd400 + 10 * 32 + 3, 0x05);
    board.draw();
    const u32 lit = Machine->gfx[0]->colortable[5 * 4 + 1];
    EXPECT_EQ(board.extent_of(lit), (Rectangle{24, 31, 80, 87}));
    board.write(0xa000, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(lit), (Rectangle{224, 231, 168, 175}));
}

// --- Red Clash ----------------------------------------------------------------------------------

// The text byte is code and colour (bits 4-6), turned round with the screen (0x5807 bit 0); the
// sprites' 32-byte blocks place an entry at block / 4 + the low three bits - 16, unturned.
TEST(UniversalProbe, RedClashsLayersLandWhereTheirCellsPutThem) {
    for (const char* game : {"redclash", "zerohour"}) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << game << (flipped ? " flipped" : ""));
            BoardRig board(game, graphics_of(0x00));  // no text over the sprites
            hold_cpus();
            board.write(0x5807, flipped);
            board.write(0x4000 + 10 * 32 + 3, 0x5b);
            EXPECT_EQ(corner_of({.set = 0, .code = 0x5b, .color = 5}),
                      flipped ? pixel(231, 175) : pixel(24, 80));
            const u32 sprites = std::string_view(game) == "redclash" ? 0x6800 : 0x3800;
            board.write_bytes(sprites + 0x100, {0x8a, 0x33, 0x05, 100});
            EXPECT_EQ(corner_of({.set = 1, .code = 0x33, .color = 5}), pixel(100, 50));
        }
    }
}

// Red Clash's sprites partly off each edge of dots 8-247 and lines 32-223, at x = byte 3 and y =
// block offset / 4 + (byte 0 AND 7) - 16 (the fixture's y names the block's offset / 4 + the low
// bits): a 16 x 16 one (size 2, byte 0 bit 5 clear: set 2, code byte 1 >> 4) shows the column or
// row on the edge and nothing before it; a 24 x 24 one (size 3: set 3), drawn again 256 dots to
// the left, shows across the right edge and, through that copy, across the left one. Sprites
// have no flips of their own, and the screen flip leaves them as they are.
TEST(UniversalProbe, RedClashsSpritesPartlyOffEachEdgeShowTheirPart) {
    const SpriteEdge sixteen[] = {
        {"left", 4, 116, 4, 5, 3, 5, 8, 105},
        {"right", 244, 116, 3, 5, 4, 5, 247, 105},
        {"top", 100, 44, 5, 4, 5, 3, 105, 32},
        {"bottom", 100, 232, 5, 7, 5, 8, 105, 223},
    };
    const SpriteEdge twenty_four[] = {
        {"right", 244, 116, 3, 5, 4, 5, 247, 105},
        {"left, through the copy 256 dots back", 244, 116, 20, 5, 19, 5, 8, 105},
    };
    const auto placed = [](u8 size) {
        return [=](BoardRig& b, const SpriteEdge& e, bool, bool) {
            hold_cpus();
            // y = block / 4 + the low three bits - 16, with those bits at most 7.
            const u32 block = u32(e.y & ~7) * 4;
            b.write_bytes(0x6800 + block, {u8(0x80 | size << 3 | (e.y & 7)), 0x50, 0x05, u8(e.x)});
        };
    };
    expect_sprite_edges("redclash", sixteen, {.set = 2, .code = 5, .color = 5}, no_own_flips,
                        placed(2), graphics_of(0x00));
    expect_sprite_edges("redclash", twenty_four, {.set = 3, .code = 5, .color = 5}, no_own_flips,
                        placed(3), graphics_of(0x00));
}

// --- Space Panic and the other bitmap boards ----------------------------------------------------

// A byte's 8 pixels, bit 7 leftmost, in the colour the colour map gives its column and line:
// Space Panic's from PROM (x / 16) x 32 + base + y / 8, Magical Spot II's from y / 16 + (x / 8)
// x 16, the low nibble while colour register 1 is 0. The flip turns the picture round.
TEST(UniversalProbe, TheBitmapBoardsPlotTheirBytesInTheirColourMaps) {
    struct Case {
        const char* game;
        u32 videoram, flip, colour_register1;
    };
    const auto byte = hashed_byte;
    for (const Case& c :
         {Case{"panic", 0x4000, 0x700f, 0x700d}, Case{"cosmica", 0x4000, 0x700f, 0x700d},
          Case{"magspot2", 0x6000, 0x480f, 0x480d}}) {
        for (const bool flipped : {false, true}) {
            for (const bool high : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.game << (flipped ? " flipped" : "") << (high ? " high" : ""));
                BoardRig board(c.game, hashed_regions({REGION_TYPE_USER1}, 0x77));
                hold_cpus();
                board.write(c.flip, flipped ? 0x80 : 0);
                board.write(c.colour_register1, high ? 0x80 : 0);
                const u32 o = 32 * 100 + 5, x0 = 40, y = 100;
                board.write(c.videoram + o, 0x5a);
                board.draw();
                const bool magspot = std::string_view(c.game) == "magspot2";
                const u8 entry =
                    byte(magspot ? y / 16 + (x0 / 8) * 16 : (x0 / 16) * 32 + y / 8) & 0x77;
                const u32 color = high ? entry >> 4 : entry & 15;
                for (int n = 0; n < 8; ++n) {
                    const int x = int(x0) + n;
                    const bool set = bit(0x5a, unsigned(7 - n));
                    const u32 seen =
                        flipped ? board.color_at(255 - x, 255 - int(y)) : board.color_at(x, int(y));
                    EXPECT_EQ(seen, set ? color : 0u) << "pixel " << n;
                }
            }
        }
    }
}

// --- Layouts ------------------------------------------------------------------------------------

std::vector<u32> descending(u32 from, u32 count, u32 step) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(from - i * step);
    return v;
}

// Mr. Do!'s tiles: two planes in the region's halves, each row's pixels from bit 7 down; its
// sprites: two planes 4 bits apart, four pixels a byte from bit 3 down, rows 32 bits apart.
TEST(UniversalProbe, MrDosLayoutsPixelByPixel) {
    const Words tiles{{0, 512 * 64}, descending(7, 8, 1), run(0, 8, 8), 64};
    const Words sprites{
        {4, 0},
        descending(3, 4, 1) + descending(11, 4, 1) + descending(19, 4, 1) + descending(27, 4, 1),
        run(0, 16, 32),
        512};
    // The foreground's code 0 cleared, so that it hides nothing.
    BoardRig board("mrdo", scrambled_graphics_clearing(
                               {{REGION_TYPE_GFX1, 0, 8}, {REGION_TYPE_GFX1, 0x1000, 8}}));
    hold_cpus();
    board.write(0x8000 + 10 * 32 + 3, 0x85);
    board.write(0x8400 + 10 * 32 + 3, 0x9b);
    board.write(0x8800 + 12 * 32 + 6, 0x07);
    board.write(0x8c00 + 12 * 32 + 6, 0x2d);
    board.write_bytes(0x9000 + 8, {0x21, 100, 0x03, 120});
    board.draw();
    expect_drawn(board, 1, 0x19b, 5, 24, 80, tiles, 0);
    expect_drawn(board, 0, 0x2d, 7, 48, 96, tiles, 0);
    expect_drawn(board, 2, 0x21, 3, 120, 156, sprites, 0);
}

// Lady Bug's tiles as Mr. Do!'s; its sprites two planes of each 2-bit pair, rows from the bottom
// up, a 16 x 16 one's right half 128 bits on and its top half 256.
TEST(UniversalProbe, LadyBugsLayoutsPixelByPixel) {
    const Words tiles{{0, 512 * 64}, descending(7, 8, 1), run(0, 8, 8), 64};
    const Words large{{1, 0},
                      run(0, 8, 2) + run(128, 8, 2),
                      descending(368, 8, 16) + descending(112, 8, 16),
                      512};
    const Words small{{1, 0}, run(0, 8, 2), descending(112, 8, 16), 128};
    BoardRig board("ladybug", scrambled_graphics());
    hold_cpus();
    board.write(0xd000 + 10 * 32 + 3, 0x9b);
    board.write(0xd400 + 10 * 32 + 3, 0x0d);
    board.write_bytes(0x7000 + 0x100, {0xc3, 0x50, 0x05, 100});
    board.draw();
    expect_drawn(board, 0, 0x19b, 5, 24, 80, tiles);
    expect_drawn(board, 1, 0x14, 5, 100, 59, large, 0);
    board.write_bytes(0x7000 + 0x100, {0x83, 0x33, 0x15, 100});
    board.draw();
    expect_drawn(board, 2, 0x73, 5, 100, 67, small, 0);
}

// Red Clash's 24 x 24 sprites: two planes of each 2-bit pair, rows 64 bits apart from the bottom
// up.
TEST(UniversalProbe, RedClashsLargeSpritesPixelByPixel) {
    const Words large{{1, 0}, run(0, 24, 2), descending(1472, 24, 64), 2048};
    BoardRig board("redclash", scrambled_graphics_clearing({{REGION_TYPE_GFX1, 0, 16}}));
    hold_cpus();
    board.write_bytes(0x6800 + 0x100, {0x9a, 0x30, 0x05, 100});
    board.draw();
    expect_drawn(board, 3, 3, 5, 100, 50, large, 0);
}

// Do's Castle's tiles and sprites: four bits a pixel, the first pixel of a byte in its high nibble.
TEST(UniversalProbe, DoCastlesLayoutsPixelByPixel) {
    const Words tiles{{0, 1, 2, 3}, run(0, 8, 4), run(0, 8, 32), 256};
    const Words sprites{{0, 1, 2, 3}, run(0, 16, 4), run(0, 16, 64), 1024};
    BoardRig board("docastle", scrambled_graphics_clearing({{REGION_TYPE_GFX1, 0, 32}}));
    hold_cpus();
    board.read(0xc004, 1);
    board.write(0xb000 + 10 * 32 + 3, 0x9b);
    board.write(0xb400 + 10 * 32 + 3, 0x25);
    board.write_bytes(0x9800 + 8, {100, 60, 0x03, 0x21});
    board.draw();
    expect_drawn(board, 0, 0x19b, 5, 24, 80, tiles);
    expect_drawn(board, 1, 0x21, 3, 60, 100, sprites, 256, true);
}

// Cheeky Mouse's tiles: two planes in the region's halves; its sprites two planes in the halves,
// 16 bits a row. A latch entry with byte 0 bit 7 draws code (NOT byte 0 x 2) & 0x1f, plus 1.
TEST(UniversalProbe, CheekyMousesLayoutsPixelByPixel) {
    const Words tiles{{0, 256 * 64}, run(0, 8), run(0, 8, 8), 64};
    const Words sprites{{64 * 256, 0}, run(0, 16), run(0, 16, 16), 256};
    BoardRig board("cheekyms", scrambled_graphics_clearing(
                                   {{REGION_TYPE_GFX1, 0, 8}, {REGION_TYPE_GFX1, 0x800, 8}}));
    hold_cpus();
    board.write(0x3800 + 10 * 32 + 3, 0x9b);
    for (u32 n = 0; n < 4; ++n) board.out(0x20 + n, std::array<u8, 4>{0xfc, 80, 156, 0x0d}[n]);
    board.draw();
    expect_drawn(board, 0, 0x9b, 0, 24, 80, tiles, 0);
    expect_drawn(board, 1, 7, 5, 100, 80, sprites, 0);
}

// --- Sprites of the bitmap boards ---------------------------------------------------------------

// From the last entry to the first, at (256 - byte 2, byte 1). Space Panic's code byte (bit 3
// aside) picks code and set through its table, byte 3 bit 3 forcing set 1; the colour NOT byte 3
// & 7; flip x the screen's, flip y byte 0 bit 6 inverted on a flipped screen. Cosmic Alien: byte 0
// bit 7 a 16 x 16 code NOT byte 0 & 0x3f, else a 32 x 32 code (byte 0 >> 2 & 15) ^ 15, colour NOT
// byte 3 & 15 (Magical Spot II & 7), turned round by the flipped screen in place.
TEST(UniversalProbe, TheBitmapBoardsSpritesLandWhereTheirBytesPutThem) {
    struct Case {
        const char* game;
        u32 sprites, flip;
        std::vector<u8> entry;
        ElementUse use;
        Rectangle unflipped, flipped;
    };
    const Case cases[] = {
        {"panic",
         0x6000,
         0x700f,
         {0x12, 100, 156, 0x02},
         {.set = 0, .code = 21, .color = 5},
         pixel(100, 100),
         pixel(115, 115)},
        {"panic",
         0x6000,
         0x700f,
         {0x1a, 100, 156, 0x02},
         {.set = 0, .code = 21, .color = 5},
         pixel(100, 100),
         pixel(115, 115)},
        {"panic",
         0x6000,
         0x700f,
         {0x52, 100, 156, 0x02},
         {.set = 0, .code = 21, .color = 5},
         pixel(100, 115),
         pixel(115, 100)},
        {"panic",
         0x6000,
         0x700f,
         {0x33, 100, 156, 0x02},
         {.set = 2, .code = 4, .color = 5},
         pixel(100, 100),
         pixel(115, 115)},
        {"panic",
         0x6000,
         0x700f,
         {0x12, 100, 156, 0x0a},
         {.set = 1, .code = 21, .color = 5},
         pixel(100, 100),
         pixel(115, 115)},
        {"cosmica",
         0x6000,
         0x700f,
         {0x85, 100, 156, 0x0e},
         {.set = 0, .code = 0x3a, .color = 1},
         pixel(100, 100),
         pixel(115, 115)},
        {"cosmica",
         0x6000,
         0x700f,
         {0x14, 100, 156, 0x0e},
         {.set = 1, .code = 10, .color = 1},
         pixel(100, 100),
         pixel(131, 131)},
        {"magspot2",
         0x4000,
         0x480f,
         {0x85, 100, 156, 0x02},
         {.set = 0, .code = 0x3a, .color = 5},
         pixel(100, 100),
         pixel(115, 115)},
    };
    for (const Case& c : cases) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << int(c.entry[0]) << " "
                                            << int(c.entry[3]) << (flipped ? " flipped" : ""));
            BoardRig board(c.game, graphics_of(0x00));
            hold_cpus();
            board.write(c.flip, flipped ? 0x80 : 0);
            board.write_bytes(c.sprites + 4, {c.entry[0], c.entry[1], c.entry[2], c.entry[3]});
            EXPECT_EQ(corner_of(c.use), flipped ? c.flipped : c.unflipped);
        }
    }
}

// Red Clash: a size-0 entry is skipped with its message, the entries before it still drawn; a 24 x
// 24 sprite is drawn again 256 pixels to the left.
TEST(UniversalProbe, RedClashsSpriteSizes) {
    BoardRig board("redclash", graphics_of(0x00));
    hold_cpus();
    board.write_bytes(0x6800 + 0x100, {0x8a, 0x33, 0x05, 100, 0x82, 0x34, 0x05, 120});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x33, .color = 5}), pixel(100, 50));
    board.write_bytes(0x6800 + 0x200, {0x9a, 0x30, 0x05, 250});
    EXPECT_EQ(corner_of({.set = 3, .code = 3, .color = 5}), nowhere)
        << "250 lies past the right edge";
    fill_element(3, 3, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(Machine->gfx[3]->colortable[5 * 4 + 1]),
              (Rectangle{8, 250 + 23 - 256, 114, 114 + 23}))
        << "its copy at x - 256";
}

// Lady Bug's 32 colours from NOT the PROM, red from bits 5 and 0, green 6 and 2, blue 7 and 4; the
// tiles' pen j of code i colour i + 8j (pen 0 colour 0); the sprites' entries the nibbles of the
// second PROM, reversed.
TEST(UniversalProbe, LadyBugsColoursComeFromItsProms) {
    const auto byte = hashed_byte;
    BoardRig board("ladybug", hashed_regions({REGION_TYPE_PROMS}));
    for (u32 i = 0; i < 32; ++i) {
        const u8 v = u8(~byte(i));
        const Rgb expected{u8(0x97 * bit(v, 5) + 0x47 * bit(v, 0)),
                           u8(0x97 * bit(v, 6) + 0x47 * bit(v, 2)),
                           u8(0x97 * bit(v, 7) + 0x47 * bit(v, 4))};
        EXPECT_EQ(palette_get_color(i), expected) << "colour " << i;
    }
    const auto reversed = [](u32 n) {
        return bit(n, 0) << 3 | bit(n, 1) << 2 | bit(n, 2) << 1 | u32(bit(n, 3));
    };
    const std::span<const u16> table = Machine->lookup_colortable;
    for (u32 code = 0; code < 8; ++code) {
        for (u32 pen = 0; pen < 4; ++pen)
            EXPECT_EQ(table[code * 4 + pen], pen ? code + 8 * pen : 0);
    }
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(table[32 + i], reversed(byte(0x20 + i) & 15)) << i;
        EXPECT_EQ(table[64 + i], reversed(byte(0x20 + i) >> 4)) << i;
    }
}

// Cheeky Mouse: an entry with byte 0 bit 7 clear draws code + 32 at (x, y) and code + 33 8 pixels
// away, across when byte 0 bit 1 is set and down when it is clear.
TEST(UniversalProbe, CheekyMousesTwoPartSprites) {
    for (const u8 b0 : {u8(0x7e), u8(0x7c)}) {
        SCOPED_TRACE(int(b0));
        BoardRig board("cheekyms", graphics_of(0x00));
        hold_cpus();
        const u32 code = (u32(~b0) * 2) & 0x1f;
        for (u32 n = 0; n < 4; ++n) board.out(0x20 + n, std::array<u8, 4>{b0, 80, 156, 0x0d}[n]);
        EXPECT_EQ(corner_of({.set = 1, .code = code + 32, .color = 5}), pixel(100, 80));
        const bool across = bit(b0, 1);
        EXPECT_EQ(corner_of({.set = 1, .code = code + 33, .color = 5}),
                  across ? pixel(116, 80) : pixel(100, 96));
    }
}

// The sprite latch's first and last entries (ports 0x20-0x23 and 0x3c-0x3f), each with bytes of
// its own: one sprite each (b0 bit 7), code ((NOT b0) x 2 AND 0x1f) + 1, at (256 - b2, b1) in
// colour b3 AND 7. Port 0x40, the first past the latch, is the sound bit and moves neither.
TEST(UniversalProbe, CheekyMousesLatchHoldsEachSpriteAtItsOwnPorts) {
    BoardRig board("cheekyms", graphics_of(0x00));
    hold_cpus();
    const std::array<u8, 4> first{0xfc, 120, 96, 0x0a};  // code 7 at (160, 120), colour 2
    const std::array<u8, 4> last{0xfe, 80, 156, 0x0d};   // code 3 at (100, 80), colour 5
    for (u32 n = 0; n < 4; ++n) {
        board.out(0x20 + n, first[n]);
        board.out(0x3c + n, last[n]);
    }
    board.out(0x40, 0xff);
    EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 2}), pixel(160, 120));
    EXPECT_EQ(corner_of({.set = 1, .code = 3, .color = 5}), pixel(100, 80));
}

// A Cheeky Mouse sprite partly off the right, top and bottom edges of the dots 0-255 and lines
// 32-223 in sight shows its part there: at (256 - b2, b1), so that it never reaches past the
// left edge. It has no flips of its own.
TEST(UniversalProbe, CheekyMousesSpritesPartlyOffEachEdgeShowTheirPart) {
    const SpriteEdge edges[] = {
        {"right", 252, 100, 3, 5, 4, 5, 255, 105},
        {"top", 100, 24, 5, 8, 5, 7, 105, 32},
        {"bottom", 100, 216, 5, 7, 5, 8, 105, 223},
    };
    expect_sprite_edges(
        "cheekyms", edges, {.set = 1, .code = 3, .color = 5}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            hold_cpus();
            const std::array<u8, 4> bytes{0xfe, u8(e.y), u8(256 - e.x), 0x0d};
            for (u32 n = 0; n < 4; ++n) b.out(0x20 + n, bytes[n]);
        },
        graphics_of(0x00));
}

// Lady Bug's coin in port 5 bit 0 is an NMI, taken with the maskable interrupts off; bit 1 an IRQ.
TEST(UniversalProbe, LadyBugsCoinsRaiseTheirInterrupts) {
    // DI; LD SP; then a loop; NMI at 0x66 and IRQ (mode 0: RST 38h) count at 0x6000 and 0x6001.
    const RomFiller program =
        program_of(REGION_TYPE_CPU1,
                   {
                       {0x00, {0xf3, 0x31, 0x00, 0x6f, 0x18, 0xfe}},
                       {0x38, {0xf5, 0x3a, 0x01, 0x60, 0x3c, 0x32, 0x01, 0x60, 0xf1, 0xfb, 0xc9}},
                       {0x66, {0xf5, 0x3a, 0x00, 0x60, 0x3c, 0x32, 0x00, 0x60, 0xf1, 0xed, 0x45}},
                   });
    for (const bool maskable : {false, true}) {
        SCOPED_TRACE(maskable ? "IRQ" : "NMI");
        BoardRig board("ladybug", program);
        set_port(5, maskable ? 0x02 : 0x01);
        board.run_frames(3);
        EXPECT_GE(board.read(0x6000), maskable ? 0 : 2);
        EXPECT_EQ(board.read(0x6001), 0) << "the IRQ waits, masked";
        if (maskable) {
            EXPECT_EQ(board.read(0x6000), 0);
        }
    }
}

// Each board's colours from its PROM as the hardware weighs the bits: Red Clash's guns from bits 0
// and 5, 2 and 6, 4 and 7; Cheeky Mouse's three passes of 32 bytes, each giving 32 colours from
// bits 0-2 then 32 from bits 4-6; Mr. Do's Castle's 256 weighed 0x23, 0x4b, 0x91 with its two
// marker colours; the Cosmic boards' counted colours.
TEST(UniversalProbe, TheColoursComeFromTheirProms) {
    const auto byte = hashed_byte;
    const auto on = [](u32 v, unsigned n, int level = 255) { return u8(bit(v, n) ? level : 0); };
    struct Case {
        const char* game;
        u32 colours;
        std::function<Rgb(u32 i)> colour;
    };
    const Case cases[] = {
        {"redclash", 32,
         [&](u32 i) {
             const u8 v = byte(i);
             return Rgb{u8(weighted(v, 0, {0x47}) + weighted(v, 5, {0x97})),
                        u8(weighted(v, 2, {0x47}) + weighted(v, 6, {0x97})),
                        u8(weighted(v, 4, {0x47}) + weighted(v, 7, {0x97}))};
         }},
        {"cheekyms", 192,
         [&](u32 i) {
             const u32 pass = i / 64, half = i % 64 / 32;
             const u8 v = u8(byte(32 * pass + i % 32) >> (4 * half));
             return Rgb{on(v, 0), on(v, 1), on(v, 2)};
         }},
        {"docastle", 258,
         [&](u32 i) {
             if (i >= 256) return Rgb{u8(i - 255), u8(i - 255), u8(i - 255)};
             const u8 v = byte(i);
             return Rgb{u8(0x23 * bit(v, 5) + 0x4b * bit(v, 6) + 0x91 * bit(v, 7)),
                        u8(0x23 * bit(v, 2) + 0x4b * bit(v, 3) + 0x91 * bit(v, 4)),
                        u8(0x4b * bit(v, 0) + 0x91 * bit(v, 1))};
         }},
        {"panic", 16,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 1), (i & 0x0c) == 8 ? u8(0xaa) : on(i, 2)};
         }},
        {"cosmica", 8,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 1), on(i, 2)};
         }},
        {"cosmicg", 16,
         [&](u32 i) {
             return Rgb{i >= 9 ? u8(0xff) : on(i, 0, 0xaa), on(i, 1, 0xaa), on(i, 2, 0xaa)};
         }},
        {"magspot2", 16,
         [&](u32 i) {
             return Rgb{(i & 9) == 8 ? u8(0xaa) : on(i, 0), on(i, 1), on(i, 2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, hashed_regions({REGION_TYPE_PROMS}));
        for (u32 i = 0; i < c.colours; ++i)
            EXPECT_EQ(palette_get_color(i), c.colour(i)) << "colour " << i;
    }
}

// Mr. Do's Castle's colour table: the background's pens both halves alike; the foreground's pens
// 0-7 clear (Do! Run Run: 8-15); the sprites' pens 8-14 shown; their priority copy only pen 15.
TEST(UniversalProbe, DoCastlesColourTableSplitsEachSetsPens) {
    for (const bool dorunrun : {false, true}) {
        SCOPED_TRACE(dorunrun ? "dorunrun" : "docastle");
        BoardRig board(dorunrun ? "dorunrun" : "docastle");
        const std::span<const u16> table = Machine->lookup_colortable;
        for (u32 i = 0; i < 32; ++i) {
            for (u32 j = 0; j < 16; ++j) {
                const u32 shown = 8 * i + (j & 7);
                EXPECT_EQ(table[16 * i + j], shown);
                EXPECT_EQ(table[512 + 16 * i + j], (j < 8) == dorunrun ? shown : 256u)
                    << i << " " << j;
                EXPECT_EQ(table[1024 + 16 * i + j], j >= 8 && j < 15 ? shown : 256u)
                    << i << " " << j;
                EXPECT_EQ(table[1536 + 16 * i + j], j == 15 ? 257u : 256u) << i << " " << j;
            }
        }
    }
}

// --- Interrupts ---------------------------------------------------------------------------------

// Red Clash: port 4 bit 0 holds the IRQ asserted until 0x7800 acknowledges it, bit 1 an NMI; Space
// Intruder and Cheeky Mouse: port 2 bit 0 an NMI, else an IRQ; Magical Spot II: port 4 bit 0 an
// IRQ, else bit 1 an NMI; Cosmic Alien: an NMI each time its counter of 32 interrupts a frame comes
// round to 0 with port 3 bit 0 set. Each once a frame.
TEST(UniversalProbe, EachBoardsInterruptsComeFromItsPorts) {
    struct Case {
        const char* game;
        u16 ram;
        std::optional<u16> ack;
        int port;
        u8 value;
        int irqs_min, irqs_max, nmis;  // over 4 frames
    };
    const Case cases[] = {
        {"redclash", 0x6000, 0x7800, 4, 0x01, 3, 5, 0},
        {"redclash", 0x6000, {}, 4, 0x01, 100, 65535, 0},
        {"redclash", 0x6000, 0x7800, 4, 0x02, 0, 0, 4},
        {"redclash", 0x6000, 0x7800, 4, 0x00, 0, 0, 0},
        {"spaceint", 0x2000, {}, 2, 0x00, 3, 5, 0},
        {"spaceint", 0x2000, {}, 2, 0x01, 0, 0, 4},
        {"magspot2", 0x6000, {}, 4, 0x01, 3, 5, 0},
        {"magspot2", 0x6000, {}, 4, 0x02, 0, 0, 4},
        {"magspot2", 0x6000, {}, 4, 0x03, 3, 5, 0},
        {"cosmica", 0x4000, {}, 3, 0x01, 0, 0, 4},
        {"cosmica", 0x4000, {}, 3, 0x00, 0, 0, 0},
        {"cheekyms", 0x3000, {}, 2, 0x00, 3, 5, 0},
        {"cheekyms", 0x3000, {}, 2, 0x01, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " port " << c.port << " = " << int(c.value)
                                        << (c.ack ? "" : ", no acknowledge"));
        const Z80Counters counters{.stack = u16(c.ram + 0x300),
                                   .nmi = u16(c.ram + 2),
                                   .irq = c.ram,
                                   .width = 2,
                                   .ack = c.ack};
        BoardRig board(c.game, counters.program(REGION_TYPE_CPU1));
        set_port(c.port, c.value);
        board.run_frames(4);
        const Z80Taken taken = counters.taken(board);
        const int irqs = int(taken.irqs), nmis = int(taken.nmis);
        EXPECT_GE(irqs, c.irqs_min);
        EXPECT_LE(irqs, c.irqs_max);
        EXPECT_GE(nmis, c.nmis - 1);
        EXPECT_LE(nmis, c.nmis);
    }
}

// --- Game inits ---------------------------------------------------------------------------------

// Cosmic Guerilla's program has the bits of each nibble reversed, then 0x1e9e := 4 and 0x1e9f :=
// 0xc0; Red Clash's 8 x 8 sprites are the 16 x 16 ROM with address bits 1-3 and 4-5 exchanged.
TEST(UniversalProbe, TheGameInitsRewriteTheirRegions) {
    {
        BoardRig board("cosmicg", hashed_regions({REGION_TYPE_CPU1}));
        const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
        const auto reversed = [](u8 b) {
            u8 r = 0;
            for (unsigned n = 0; n < 4; ++n)
                r = u8(r | bit(b, n) << (3 - n) | bit(b, 4 + n) << (7 - n));
            return r;
        };
        for (u32 at = 0; at < 0x2000; ++at) {
            const u8 expected = at == 0x1e9e ? 4 : at == 0x1e9f ? 0xc0 : reversed(hashed_byte(at));
            if (program[at] != expected) {
                ADD_FAILURE() << "cosmicg byte " << std::hex << at;
                break;
            }
        }
    }
    BoardRig board("redclash", hashed_regions({REGION_TYPE_GFX2}));
    const std::span<const u8> sprites = region_bytes(REGION_TYPE_GFX3);
    ASSERT_EQ(sprites.size(), 0x2000u);
    for (u32 i = 0; i < sprites.size(); ++i) {
        const u32 from = (i & ~0x3eu) | ((i & 0x0e) << 2) | ((i & 0x30) >> 3);
        if (sprites[i] != hashed_byte(from)) {
            ADD_FAILURE() << "redclash gfx3 byte " << std::hex << i;
            break;
        }
    }
}

// No Man's Land reads its sticks through a translation: 0xff while input port 3's bits 6-7 are
// both 0; otherwise the first of the pairs 0x82, 0x0a, 0x28, 0xa0 that are both 0 gives 0xfe,
// 0xfb, 0xef or 0xbf, and none gives the port itself.
TEST(UniversalProbe, NoMansLandTranslatesItsSticks) {
    struct Case {
        u8 port3, stick, read;
    };
    BoardRig board("nomnlnd");
    hold_cpus();
    for (const Case& c : {Case{0x00, 0x7d, 0xff}, Case{0xc0, 0x7d, 0xfe}, Case{0x40, 0xf5, 0xfb},
                          Case{0x80, 0xd7, 0xef}, Case{0xc0, 0x5f, 0xbf}, Case{0xc0, 0xff, 0xff},
                          Case{0xc0, 0xf7, 0xf7}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.port3) << " " << int(c.stick));
        set_port(3, c.port3);
        set_port(0, c.stick);
        set_port(1, c.stick);
        EXPECT_EQ(board.read(0x5000), c.read);
        EXPECT_EQ(board.read(0x5001), c.read);
    }
}

// Cheeky Mouse on a flipped screen (port 0x80 bit 7): the tiles turned round; a one-part
// sprite's code no longer takes the 1, its place unmoved.
TEST(UniversalProbe, CheekyMouseFlipped) {
    BoardRig board("cheekyms", graphics_of(0x00));
    hold_cpus();
    board.out(0x80, 0x80);
    board.write(0x3800 + 10 * 32 + 3, 0x9b);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x9b, .color = 0}), pixel(231, 175));
    for (u32 n = 0; n < 4; ++n) board.out(0x20 + n, std::array<u8, 4>{0xfc, 80, 156, 0x0d}[n]);
    EXPECT_EQ(corner_of({.set = 1, .code = 6, .color = 5}), pixel(100, 80));
}

// Space Panic's outputs, while 0x700b is nonzero: 0x7000 the walk on channel 0, 0x7001 and 0x7005
// an enemy killed, 0x7008 up or down, 0x7800 the death, 0x7801 the laugh on channel 5, 0x7002 the
// fall on channel 1, 0x7003 the oxygen looped on channel 6, 0x7007 the escape on channel 3,
// 0x7009 the extra life on channel 4; 0x700b written 0 stops them all.
TEST(UniversalProbe, SpacePanicsOutputsPlayTheirSamples) {
    struct Case {
        u32 address;
        int channel, sample;
    };
    const Case cases[] = {{0x7000, 0, 0}, {0x7001, 0, 5}, {0x7005, 0, 5}, {0x7008, 0, 1},
                          {0x7800, 0, 6}, {0x7801, 5, 7}, {0x7002, 1, 3}, {0x7003, 6, 9},
                          {0x7007, 3, 4}, {0x7009, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        BoardRig board("panic");
        hold_cpus();
        load_tones({20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
        board.write(c.address, 1);
        EXPECT_FALSE(sample_playing(c.channel)) << "the sound is off";
        board.write(0x700b, 1);
        board.write(c.address, 1);
        expect_only_playing(c.channel, 9);
        fake_host.keep_samples = true;
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / (20 + 10 * c.sample), 40);
        fake_host.keep_samples = false;
        board.write(0x700b, 0);
        EXPECT_FALSE(sample_playing(c.channel));
    }
}

// Mr. Do's Castle's buffers are not cleared by a reset: what CPU 0 left in bytes 0-7 CPU 1 still
// reads.
TEST(UniversalProbe, AResetLeavesDoCastlesBuffers) {
    BoardRig board("docastle");
    hold_cpus();
    for (u32 n = 0; n < 8; ++n) board.write(0xa000 + n, u8(0x11 * (n + 1)));
    request_machine_reset();
    board.run_frames(1);
    hold_cpus();
    for (u32 n = 0; n < 8; ++n) EXPECT_EQ(board.read(0xa000 + n, 1), u8(0x11 * (n + 1))) << n;
}

// Both buffers byte by byte, from each CPU's own window (Do! Run Run's second CPU has them at
// 0xe000, with its sound chips at 0xa000): each byte 0-8 written by one CPU is read by the other
// at the same byte, and the first address past each window reaches neither buffer.
TEST(UniversalProbe, DoCastlesBuffersHoldEachByteWhereBothWindowsPutIt) {
    struct Case {
        const char* game;
        u32 second_window;
    };
    for (const Case& c : {Case{"docastle", 0xa000}, Case{"dorunrun", 0xe000}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        for (u32 n = 0; n < 9; ++n) {
            board.write(0xa000 + n, u8(0x31 + 0x11 * n), 0);
            board.write(c.second_window + n, u8(0x97 - 0x0b * n), 1);
        }
        hold_cpus();
        board.write(0xa009, 0xee, 0);
        board.write(c.second_window + 9, 0xdd, 1);
        if (c.second_window != 0xa000) board.write(0xa000, 0xcc, 1);
        for (u32 n = 0; n < 9; ++n) {
            EXPECT_EQ(board.read(c.second_window + n, 1), u8(0x31 + 0x11 * n)) << "to CPU 1, " << n;
        }
        for (u32 n = 0; n < 8; ++n) {
            EXPECT_EQ(board.read(0xa000 + n, 0), u8(0x97 - 0x0b * n)) << "to CPU 0, " << n;
        }
        hold_cpus();
    }
}

// Cosmic Guerilla: a byte in the colour of PROM (y / 16) x 16 + base + x / 16, the base 256 x
// register 0 + 512 x register 1 (CRU bits 0x16 and 0x17, whole values); port 0 input port 0's top
// nibble over the interrupt counter, port 1 input port 1.
TEST(UniversalProbe, CosmicGuerillasColourMapAndPorts) {
    const auto byte = hashed_byte;
    for (const u8 r0 : {u8(0), u8(1)}) {
        for (const u8 r1 : {u8(0), u8(1)}) {
            SCOPED_TRACE(testing::Message() << "registers " << int(r0) << ", " << int(r1));
            BoardRig board("cosmicg", hashed_regions({REGION_TYPE_USER1}));
            hold_cpus();
            board.out(0x16, r0);
            board.out(0x17, r1);
            const u32 o = 32 * 100 + 5, x0 = 40, y = 100;
            board.write(0x2000 + o, 0x80);
            board.draw();
            const u32 base = 256u * r0 + 512u * r1;
            EXPECT_EQ(board.color_at(int(x0), int(y)),
                      byte((y / 16) * 16 + base + x0 / 16) & 0x0fu);
            const std::vector<u16> own = ports_of_their_own(3);
            EXPECT_EQ(board.in(0) & 0xf0, own[0] & 0xf0);
            EXPECT_EQ(board.in(1), u8(own[1]));
        }
    }
}

// Cosmic Guerilla's outputs, while CRU bit 12 is set: bit 2 the march note that bits 3-5 chose, on
// channel 0; bit 6 the attack looped on channel 1; bit 9 sample 11 on channel 3; bit 13 the gun or
// the death (13 less bit 14) on channel 8; bit 15 sample 14 on channel 5.
TEST(UniversalProbe, CosmicGuerillasOutputsPlayTheirSamples) {
    struct Write {
        u32 bit;
        u8 data;
    };
    struct Case {
        std::vector<Write> before;
        u32 bit;
        int channel, sample;
    };
    const Case cases[] = {
        {{{3, 1}, {5, 1}}, 2, 0, 5},
        {{}, 2, 0, 0},
        {{}, 6, 1, 8},
        {{}, 9, 3, 11},
        {{}, 13, 8, 13},
        {{{14, 1}}, 13, 8, 12},
        {{}, 15, 5, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bit " << c.bit << " sample " << c.sample);
        BoardRig board("cosmicg");
        hold_cpus();
        load_tones({20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90});
        for (const Write& w : c.before) board.out(w.bit, w.data);
        board.out(c.bit, 1);
        EXPECT_FALSE(sample_playing(c.channel)) << "the sound is off";
        board.out(12, 1);
        board.out(c.bit, 1);
        expect_only_playing(c.channel, 9);
        fake_host.keep_samples = true;
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / (20 + 5 * c.sample), 40);
        fake_host.keep_samples = false;
    }
}

// Mr. Do!'s y scroll byte means the same whether it is written with the screen flipped or upright:
// the flipped background mirrors the scrolled layer itself.
TEST(UniversalProbe, MrDosYScrollMeansTheSameWrittenFlipped) {
    const auto picture = [](bool flip_first, u8 scroll) {
        // One background tile on layers otherwise clear.
        BoardRig board("mrdo", scrambled_graphics_clearing({{REGION_TYPE_GFX1, 0, 8},
                                                            {REGION_TYPE_GFX1, 0x1000, 8},
                                                            {REGION_TYPE_GFX2, 0, 8},
                                                            {REGION_TYPE_GFX2, 0x1000, 8}}));
        hold_cpus();
        board.write(0x8400 + 10 * 32 + 3, 0x9b);
        if (flip_first) board.write(0x9800, 1);
        board.write(0xf800, scroll);
        board.write(0x9800, 1);
        return draw_picture();
    };
    const std::vector<u32> flipped = picture(true, 0x10);
    EXPECT_EQ(flipped, picture(false, 0x10));
    EXPECT_NE(flipped, picture(false, 0xf0));
}

// Space Panic's two interrupts of a frame restart at 0x08 (vector 0xcf) and 0x10 (0xd7), counted
// by a Z80 program in mode 0; the first of them plays the coin (sample 10 on channel 0) while
// input port 3's bits 6-7 are not both set.
TEST(UniversalProbe, SpacePanicsInterruptsAlternateAndTakeTheCoin) {
    // DI; LD SP; IM 0; EI; JR $
    const RomFiller program =
        program_of(REGION_TYPE_CPU1,
                   {
                       {0x00, {0xf3, 0x31, 0x00, 0x5e, 0xed, 0x46, 0xfb, 0x18, 0xfe}},
                       {0x08, {0xc3, 0x40, 0x00}},
                       {0x10, {0xc3, 0x50, 0x00}},
                       {0x40, {0xf5, 0x3a, 0x00, 0x5f, 0x3c, 0x32, 0x00, 0x5f, 0xf1, 0xfb, 0xc9}},
                       {0x50, {0xf5, 0x3a, 0x01, 0x5f, 0x3c, 0x32, 0x01, 0x5f, 0xf1, 0xfb, 0xc9}},
                   });
    for (const bool coin : {false, true}) {
        SCOPED_TRACE(coin ? "a coin" : "no coin");
        BoardRig board("panic", program);
        load_tones({20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
        board.write(0x700b, 1);
        set_port(3, coin ? 0x80 : 0xc0);
        board.run_frames(4);
        EXPECT_GE(board.read(0x5f00), 3);
        EXPECT_LE(board.read(0x5f00), 4);
        EXPECT_GE(board.read(0x5f01), 3);
        EXPECT_LE(board.read(0x5f01), 4);
        EXPECT_EQ(sample_playing(0), coin);
    }
}

// --- Ports --------------------------------------------------------------------------------------

struct PortAt {
    u32 address;
    int input;
};

TEST(UniversalProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        int cpu;
        std::vector<PortAt> reads;
    };
    const Case cases[] = {
        {"mrdo", 0, {{0xa000, 0}, {0xa001, 1}, {0xa002, 2}, {0xa003, 3}}},
        {"docastle",
         1,
         {{0xc001, 4},
          {0xc081, 4},
          {0xc002, 3},
          {0xc082, 3},
          {0xc003, 0},
          {0xc083, 0},
          {0xc005, 1},
          {0xc085, 1},
          {0xc007, 2},
          {0xc087, 2}}},
        {"dorunrun", 1, {{0xc001, 4}, {0xc002, 3}, {0xc003, 0}, {0xc005, 1}, {0xc007, 2}}},
        {"ladybug", 0, {{0x9000, 0}, {0x9001, 1}, {0x9002, 3}, {0x9003, 4}, {0xe000, 2}}},
        {"redclash", 0, {{0x4800, 0}, {0x4801, 1}, {0x4802, 2}, {0x4803, 3}}},
        {"zerohour", 0, {{0x4800, 0}, {0x4801, 1}, {0x4802, 2}, {0x4803, 3}}},
        {"panic", 0, {{0x6800, 0}, {0x6801, 1}, {0x6802, 2}, {0x6803, 3}}},
        {"cosmica", 0, {{0x6800, 0}, {0x6801, 1}, {0x6802, 2}}},
        {"magspot2", 0, {{0x5000, 0}, {0x5001, 1}, {0x5002, 2}, {0x5003, 3}}},
        {"nomnlnd", 0, {{0x5002, 2}, {0x5003, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(6);
        for (const PortAt& r : c.reads) {
            EXPECT_EQ(board.read(r.address, c.cpu), u8(own[size_t(r.input)]))
                << std::hex << r.address;
        }
    }
}

// Magical Spot II reads its second switch bank a bit an address: 0x3800 + n is NOT bit 7 - n of
// input port 5.
TEST(UniversalProbe, MagicalSpotReadsItsSwitchesABitAnAddress) {
    BoardRig board("magspot2");
    hold_cpus();
    const std::vector<u16> own = ports_of_their_own(6);
    for (u32 n = 0; n < 8; ++n) {
        EXPECT_EQ(board.read(0x3800 + n) & 1, bit(own[5], 7 - n) ? 0 : 1) << "address " << n;
    }
}

// --- Sound --------------------------------------------------------------------------------------

TEST(UniversalProbe, EachChannelHasItsBoardsLevel) {
    expect_games_channel_levels({
        {"mrdo", {{"SN76496 #0", 50}, {"SN76496 #1", 50}}},
        {"docastle", {{"SN76496 #", 25}}},
        {"ladybug", {{"SN76496 #0", 100}, {"SN76496 #1", 100}}},
        {"cheekyms", {{"DAC #0", 100}}},
        {"panic", {{"Sample #", 25}, {"DAC #0", 100}}},
        {"cosmicg", {{"Sample #", 25}, {"DAC #0", 100}}},
        {"magspot2", {{"DAC #0", 100}}},
    });
}

// Cheeky Mouse's DAC takes bit 7 of port 0x40 as 0 or 128, unsigned; Magical Spot II's 0x4800 the
// byte itself.
TEST(UniversalProbe, TheDacsTakeTheirBytes) {
    struct Case {
        const char* game;
        bool port;
        u32 address;
        u8 data, level;
    };
    for (const Case& c :
         {Case{"cheekyms", true, 0x40, 0x80, 0x80}, Case{"cheekyms", true, 0x40, 0x7f, 0},
          Case{"magspot2", false, 0x4800, 0xc0, 0xc0},
          Case{"nomnlnd", false, 0x480a, 0x60, 0x60}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << int(c.data));
        BoardRig board(c.game);
        hold_cpus();
        fake_host.keep_samples = true;
        if (c.port) {
            board.out(c.address, u8(c.data ^ 0x80));
            board.out(c.address, c.data);
        } else {
            board.write(c.address, c.data);
        }
        EXPECT_NEAR(listen(board, 2).mean, 257 * c.level / 2, 40 + 0.01 * 257 * c.level);
        fake_host.keep_samples = false;
    }
}

// Each sound chip at its own addresses, seen by the register its latch byte 0xd0 names (5): Lady
// Bug's at 0xb000-0xbfff and 0xc000-0xcfff; Mr. Do!'s at 0x9801 and 0x9802; Mr. Do's Castle's
// four on its second CPU at 0xe000, 0xe400, 0xe800 and 0xec00, Do! Run Run's at 0xa000-0xac00.
// The addresses beside them reach no chip.
TEST(UniversalProbe, EachSoundChipTakesOnlyItsOwnAddresses) {
    struct Case {
        const char* game;
        int cpu;
        u32 address;
        int chip;  // -1: none
        int chips;
    };
    const Case cases[] = {
        {"ladybug", 0, 0xb000, 0, 2},   {"ladybug", 0, 0xbfff, 0, 2},
        {"ladybug", 0, 0xc000, 1, 2},   {"ladybug", 0, 0xcfff, 1, 2},
        {"ladybug", 0, 0xafff, -1, 2},  {"ladybug", 0, 0xd000, -1, 2},
        {"mrdo", 0, 0x9801, 0, 2},      {"mrdo", 0, 0x9802, 1, 2},
        {"mrdo", 0, 0x9800, -1, 2},     {"mrdo", 0, 0x9803, -1, 2},
        {"docastle", 1, 0xe000, 0, 4},  {"docastle", 1, 0xe400, 1, 4},
        {"docastle", 1, 0xe800, 2, 4},  {"docastle", 1, 0xec00, 3, 4},
        {"docastle", 1, 0xdfff, -1, 4}, {"docastle", 1, 0xe001, -1, 4},
        {"docastle", 1, 0xe3ff, -1, 4}, {"docastle", 1, 0xec01, -1, 4},
        {"docastle", 1, 0xe401, -1, 4}, {"dorunrun", 1, 0xa000, 0, 4},
        {"dorunrun", 1, 0xa400, 1, 4},  {"dorunrun", 1, 0xa800, 2, 4},
        {"dorunrun", 1, 0xac00, 3, 4},  {"dorunrun", 1, 0xa001, -1, 4},
        {"dorunrun", 1, 0xabff, -1, 4}, {"dorunrun", 1, 0xe000, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        hold_cpus();
        const auto latched = [](int chip) {
            return state_entry<int>(state_image_save(),
                                    "SN76496 " + std::to_string(chip) + " last_register");
        };
        std::vector<int> before;
        for (int chip = 0; chip < c.chips; ++chip) before.push_back(latched(chip));
        board.write(c.address, 0xd0, c.cpu);
        for (int chip = 0; chip < c.chips; ++chip) {
            EXPECT_EQ(latched(chip), chip == c.chip ? 5 : before[size_t(chip)]) << "chip " << chip;
        }
    }
}

// The main CPU's write to 0xe000 on Mr. Do's Castle, 0xb800 on Do! Run Run, gives the second CPU
// one NMI; the addresses beside it, and the other board's, give none.
TEST(UniversalProbe, DoCastlesNmiRowIsItsOneAddress) {
    struct Case {
        const char* game;
        u32 address;
        u32 nmis;
    };
    const Case cases[] = {
        {"docastle", 0xe000, 1}, {"docastle", 0xdfff, 0}, {"docastle", 0xe001, 0},
        {"docastle", 0xb800, 0}, {"dorunrun", 0xb800, 1}, {"dorunrun", 0xb7ff, 0},
        {"dorunrun", 0xb801, 0}, {"dorunrun", 0xe000, 0},
    };
    const Z80Counters counters{.stack = 0x8800, .nmi = 0x8000, .irq = 0x8001, .ei = false};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game, counters.program(REGION_TYPE_CPU2));
        board.run_frames(1);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        cpu_suspend_for_reason(2, true, SUSPEND_REASON_DISABLE);
        board.run_frames(1);
        const Z80Taken before = counters.taken(board, 1);
        board.write(c.address, 0x00, 0);
        board.run_frames(1);
        EXPECT_EQ(counters.since(before, board, 1).nmis, c.nmis);
    }
}

}  // namespace
}  // namespace vesk
