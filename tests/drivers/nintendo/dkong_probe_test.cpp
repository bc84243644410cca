// The Donkey Kong and Mario Bros. boards against their hardware's description: where each layer
// lands with the screen flipped and not, the layouts pixel by pixel, the colours from the PROMs,
// the ports where the program reads them, and what the 8035s and the triggers play.
#include <gtest/gtest.h>

#include <cmath>

#include "base/bits.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/i8039/i8039.h"
#include "cpu/s2650/s2650.h"
#include "drivers/namco/layout_probe.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/prom_colors.h"
#include "support/recording_probe.h"
#include "support/sprite_edges.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// --- Where each layer lands ---------------------------------------------------------------------

// The addresses of one board's video.
struct DkWiring {
    const char* game;
    u32 videoram, spriteram, flip, palette_bank;
    u32 gfx_bank;    // 0 where the board has none
    u8 gfx_bank_on;  // the byte that selects characters 256-511
};

constexpr DkWiring dk_wirings[] = {
    {"dkong", 0x7400, 0x6900, 0x7d82, 0x7d86, 0, 0},
    {"dkongjr", 0x7400, 0x6900, 0x7d82, 0x7d86, 0x7c80, 1},
    {"dkong3", 0x7400, 0x6900, 0x7e82, 0x7e86, 0x7e81, 0},  // the bank is NOT bit 0
    {"hunchbkd", 0x1800, 0x1600, 0x1582, 0x1586, 0, 0},
    {"radarscp", 0x7400, 0x6900, 0x7d82, 0x7d86, 0, 0},
};

// A character at column 3, row 5, and sprites in palette bank 2: the colour code of a character
// comes from the third PROM by its column and band of four rows (547 here, which the rig's PROM
// holds as 547 % 16 = 3), taken with the place unflipped. Flipped (bit 0 written 0) the character
// goes to column 28, row 26, turned, and a sprite to (248 - x, y - 7) with its flips inverted.
TEST(DonkeyKongProbe, EveryLayerLandsWhereItsCellAndFlipPutIt) {
    for (const DkWiring& w : dk_wirings) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << w.game << (flipped ? " flipped" : ""));
            BoardRig board(w.game);
            hold_cpus();
            board.write(w.flip, flipped ? 0 : 1);
            board.write(w.palette_bank + 1, 1);
            if (w.gfx_bank) board.write(w.gfx_bank, w.gfx_bank_on);
            board.write(w.videoram + 5 * 32 + 3, 0x9b);
            const u32 code = w.gfx_bank ? 0x19b : 0x9b;
            EXPECT_EQ(corner_of({.set = 0, .code = code, .color = 32 + 3}),
                      flipped ? pixel(231, 215) : pixel(24, 40));

            // Entry 2: code 0x25 (and 0x80 from byte 2 bit 6 where there are 256), colour 5,
            // x 50, y 100.
            const u8 high = w.gfx_bank_on == 0 && w.gfx_bank ? 0x40 : 0;
            const ElementUse sprite{.set = 1, .code = 0x25u + 2u * high, .color = 32 + 5};
            board.write_bytes(w.spriteram + 8, {100, 0x25, u8(high | 5), 50});
            EXPECT_EQ(corner_of(sprite), flipped ? pixel(213, 108) : pixel(42, 147));
            board.write(w.spriteram + 10, u8(0x80 | high | 5));  // flip x
            EXPECT_EQ(corner_of(sprite), flipped ? pixel(198, 108) : pixel(57, 147));
            board.write_bytes(w.spriteram + 8, {100, 0xa5, u8(high | 5), 50});  // flip y
            EXPECT_EQ(corner_of(sprite), flipped ? pixel(213, 93) : pixel(42, 162));
            // At x 0 the sprite lies 8 pixels past the left edge: its copy 256 pixels away shows.
            board.write_bytes(w.spriteram + 8, {100, 0x25, u8(high | 5), 0});
            EXPECT_EQ(corner_of(sprite), flipped ? pixel(7, 108) : pixel(248, 147));
            board.write(w.spriteram + 8, 0);
            EXPECT_EQ(corner_of(sprite), nowhere) << "byte 0 of 0 hides the entry";
        }
    }
}

// A sprite partly off each edge, in each of its own flips (byte 2 bit 7 across, byte 1 bit 7
// down), at x = byte 3 - 8 and y = 247 - byte 0 (lines 16-239) and again 256 pixels on: the
// sprite's column or row on the edge shows there and the one before it nowhere, but for the left
// edge, where the copy puts the columns before it at the right edge. Flipped (248 - byte 3,
// byte 0 - 7, the copy 256 pixels back, both flips inverted) each lands at the mirror of its
// upright place, (255 - x, 255 - y).
TEST(DonkeyKongProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    struct Edge {
        const char* what;
        u8 byte3, byte0;
        int column, row;  // of the sprite as drawn
        Rectangle shown;
    };
    const Edge edges[] = {
        {"left: column 4 on the edge", 4, 147, 4, 5, pixel(0, 105)},
        {"left: column 3 through the copy at the right edge", 4, 147, 3, 5, pixel(255, 105)},
        {"right: column 11 on the edge", 252, 147, 11, 5, pixel(255, 105)},
        {"right: column 12 past it", 252, 147, 12, 5, nowhere},
        {"top: row 6 on line 16", 108, 237, 5, 6, pixel(105, 16)},
        {"top: row 5 past it", 108, 237, 5, 5, nowhere},
        {"bottom: row 7 on line 239", 108, 15, 5, 7, pixel(105, 239)},
        {"bottom: row 8 past it", 108, 15, 5, 8, nowhere},
    };
    for (const DkWiring& w : {dk_wirings[0], dk_wirings[3]}) {
        for (const bool flipped : {false, true}) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                for (const Edge& e : edges) {
                    SCOPED_TRACE(testing::Message()
                                 << w.game << ", " << e.what << (flip_x ? ", flip x" : "")
                                 << (flip_y ? ", flip y" : "") << (flipped ? ", flipped" : ""));
                    BoardRig board(w.game);
                    hold_cpus();
                    board.write(w.flip, flipped ? 0 : 1);
                    board.write_bytes(w.spriteram + 8, {e.byte0, u8(0x25 | flip_y << 7),
                                                        u8(0x05 | flip_x << 7), e.byte3});
                    const Rectangle seen = e.shown == nowhere || !flipped
                                               ? e.shown
                                               : pixel(255 - e.shown.min_x, 255 - e.shown.min_y);
                    EXPECT_EQ(own_pixel_of({.set = 1, .code = 0x25, .color = 5},
                                           flip_x ? 15 - e.column : e.column,
                                           flip_y ? 15 - e.row : e.row),
                              seen);
                }
            }
        }
    }
}

// The S2650 boards' sprite RAM holds 128 entries, the Z80 boards' 96; the later drawn on top.
TEST(DonkeyKongProbe, LaterSpritesLieOnTopToTheEndOfTheList) {
    struct Case {
        const char* game;
        u32 spriteram;
        u32 last;  // the last entry's offset
    };
    for (const Case& c : {Case{"dkong", 0x6900, 0x17c}, Case{"hunchbkd", 0x1600, 0x1fc}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        board.write(c.spriteram == 0x6900 ? 0x7d82 : 0x1582, 1);
        for (const bool swapped : {false, true}) {
            const u8 first = swapped ? 6 : 9, second = swapped ? 9 : 6;
            board.write_bytes(c.spriteram + 4, {100, 0x21, first, 50});
            board.write_bytes(c.spriteram + c.last, {100, 0x22, second, 50});
            board.draw();
            EXPECT_EQ(board.color_at(42 + 15, 147 + 15), second * 4u + 3) << "the later entry";
        }
    }
}

// A palette bank written forces the character layer to be drawn again in it.
TEST(DonkeyKongProbe, APaletteBankRedrawsTheCharacters) {
    BoardRig board("dkong");
    hold_cpus();
    board.write(0x7d82, 1);
    board.write(0x7400 + 5 * 32 + 3, 0x10);
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), 3 * 4u + 3);
    board.write(0x7d86, 1);
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), (16 + 3) * 4u + 3);
    const std::vector<u8> image = state_image_save();
    board.write(0x7d86, 0);
    board.draw();
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), (16 + 3) * 4u + 3) << "after a state load";
}

// --- Layouts ------------------------------------------------------------------------------------

// Characters: two planes in the region's halves, plane 0 the high bit. Sprites: two planes in the
// halves, the right eight pixels of each row a quarter of the region further on.
TEST(DonkeyKongProbe, LayoutsPixelByPixel) {
    struct Case {
        const char* game;
        u32 characters, sprites;
    };
    for (const Case& c :
         {Case{"dkong", 256, 128}, Case{"dkongjr", 512, 128}, Case{"dkong3", 512, 256}}) {
        SCOPED_TRACE(c.game);
        const Words chars{{c.characters * 64, 0}, run(0, 8), run(0, 8, 8), 64};
        const Words sprites{
            {c.sprites * 256, 0}, run(0, 8) + run(c.sprites * 128, 8), run(0, 16, 8), 128};
        BoardRig board(c.game, scrambled_graphics());
        hold_cpus();
        const u32 flip = std::string_view(c.game) == "dkong3" ? 0x7e82 : 0x7d82;
        board.write(flip, 1);
        board.write(0x7400 + 5 * 32 + 3, 0x9b);
        board.write_bytes(0x6900, {100, 0x2d, 0x06, 50});
        board.draw();
        expect_drawn(board, 0, 0x9b, 3, 24, 40, chars);
        expect_drawn(board, 1, 0x2d, 6, 42, 147, sprites, 0);
    }
}

// Mario: two planes for the characters; three for the sprites in the region's thirds, the right
// half of a row 4 KB on.
TEST(MarioProbe, LayoutsPixelByPixel) {
    const Words chars{{512 * 64, 0}, run(0, 8), run(0, 8, 8), 64};
    const Words sprites{{131072, 65536, 0}, run(0, 8) + run(32768, 8), run(0, 16, 8), 128};
    BoardRig board("mario", scrambled_graphics());
    hold_cpus();
    board.write(0x7400 + 10 * 32 + 3, 0x9b);
    board.write_bytes(0x6900, {100, 0x05, 0x2d, 50});
    board.draw();
    expect_drawn(board, 0, 0x9b, 4, 24, 80 - 17, chars);
    expect_drawn(board, 1, 0x2d, 5, 42, 148, sprites, 0);
}

// --- Mario's layers -----------------------------------------------------------------------------

// The whole picture moves 17 lines above the scroll byte; the colour is the palette bank x 8 plus
// the code's top three bits; sprites at (x - 8, 248 - y).
TEST(MarioProbe, EveryLayerLandsWhereItsCellAndScrollPutIt) {
    struct Case {
        u8 scroll;
        u8 bank;  // graphics and palette
        int y;
    };
    for (const Case& c :
         {Case{0, 0, 80 - 17}, Case{0x20, 1, 80 - 32 - 17}, Case{0x60, 0, 256 + 80 - 96 - 17}}) {
        SCOPED_TRACE(testing::Message() << "scroll " << int(c.scroll) << " bank " << int(c.bank));
        BoardRig board("mario");
        hold_cpus();
        board.write(0x7d00, c.scroll);
        board.write(0x7e80, c.bank);
        board.write(0x7e83, c.bank);
        board.write(0x7400 + 10 * 32 + 3, 0x9b);
        const Rectangle at = c.y <= 239 && c.y >= 16 ? pixel(24, c.y) : nowhere;
        EXPECT_EQ(corner_of({.set = 0, .code = c.bank * 256u + 0x9b, .color = c.bank * 8u + 4}),
                  at);
        board.write_bytes(0x6900, {100, 0x05, 0x2d, 50});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x2d, .color = c.bank * 16u + 5}), pixel(42, 148));
        board.write(0x6901, 0x85);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x2d, .color = c.bank * 16u + 5}), pixel(57, 148));
        board.write(0x6901, 0x45);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x2d, .color = c.bank * 16u + 5}), pixel(42, 163));
    }
}

// A Mario Bros. sprite partly off each edge (lines 16-239), in each of its own flips (byte 1 bits
// 7 and 6), at (byte 3 - 8, 248 - byte 0): no copy, so the column or row before each edge shows
// nowhere. The board has no screen flip.
TEST(MarioProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    // x and y as the board's bytes: byte 3, byte 0.
    const SpriteEdge edges[] = {
        {"left", 4, 148, 4, 5, 3, 5, 0, 105},
        {"right", 252, 148, 11, 5, 12, 5, 255, 105},
        {"top", 108, 238, 5, 6, 5, 5, 105, 16},
        {"bottom", 108, 16, 5, 7, 5, 8, 105, 239},
    };
    expect_sprite_edges(
        "mario", edges, {.set = 1, .code = 0x2d, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            hold_cpus();
            b.write_bytes(0x6900, {u8(e.y), u8(0x05 | flip_x << 7 | flip_y << 6), 0x2d, u8(e.x)});
        });
}

// Mario's graphics and palette banks redraw every character when they change: a character drawn
// before takes the new bank's colours and code at the next frame.
TEST(MarioProbe, TheBanksRedrawTheCharacters) {
    BoardRig board("mario", graphics_of(0x00));
    hold_cpus();
    fill_element(0, 0x9b, 1);
    fill_element(0, 0x19b, 2);
    board.write(0x7400 + 10 * 32 + 3, 0x9b);
    board.draw();
    const GraphicsElement* chars = Machine->gfx[0];
    EXPECT_EQ(board.color_at(24, 63), chars->colortable[4 * 4 + 1]);
    board.write(0x7e83, 1);
    board.draw();
    EXPECT_EQ(board.color_at(24, 63), chars->colortable[12 * 4 + 1]) << "the palette bank";
    board.write(0x7e80, 1);
    board.draw();
    EXPECT_EQ(board.color_at(24, 63), chars->colortable[12 * 4 + 2]) << "the graphics bank";
}

// --- Colours ------------------------------------------------------------------------------------

// Donkey Kong's 4-bit PROMs are active low; Donkey Kong 3's guns weigh 0x0e, 0x1f, 0x43 and 0x8f;
// Mario's single PROM gives its three guns from bits 5-7, 2-4 and 0-1.
TEST(DonkeyKongProbe, TheColoursAreThePromsByTheirWeights) {
    for (const char* game : {"dkong", "dkong3", "mario"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, hashed_regions({REGION_TYPE_PROMS}));
        const std::string_view name = game;
        for (u32 i = 0; i < 256; ++i) {
            const u8 a = hashed_byte(i), b = hashed_byte(256 + i);
            Rgb expected;
            if (name == "dkong") {
                expected = {u8(255 - weighted(b, 1, {0x21, 0x47, 0x97})),
                            u8(255 - weighted(a, 2, {0x21, 0x47}) - weighted(b, 0, {0x97})),
                            u8(255 - weighted(a, 0, {0x55, 0xaa}))};
            } else if (name == "dkong3") {
                const auto w = [](u8 x) {
                    return u8(255 - weighted(x, 0, {0x0e, 0x1f, 0x43, 0x8f}));
                };
                expected = {w(a >> 4), w(a & 15), w(b & 15)};
            } else {
                expected = {u8(255 - weighted(a, 5, {0x21, 0x47, 0x97})),
                            u8(255 - weighted(a, 2, {0x21, 0x47, 0x97})), u8(255 - 0x55 * (a & 3))};
            }
            EXPECT_EQ(palette_get_color(i), expected) << "colour " << i;
        }
    }
}

// Mario's character code c takes colours 64 + 8c on (codes 8-15 192 + 8(c - 8)), its sprites'
// entries the colours themselves.
TEST(MarioProbe, TheColourTableSpreadsTheCharacterCodes) {
    BoardRig board("mario");
    const GraphicsElement* chars = Machine->gfx[0];
    for (u32 c = 0; c < 16; ++c) {
        for (u32 pen = 0; pen < 4; ++pen) {
            const u32 first = c < 8 ? 64 + 8 * c : 192 + 8 * (c - 8);
            EXPECT_EQ(chars->colortable[c * 4 + pen], first + pen)
                << "code " << c << " pen " << pen;
        }
    }
    const GraphicsElement* sprites = Machine->gfx[1];
    for (u32 i = 0; i < 256; ++i) EXPECT_EQ(sprites->colortable[i], i);
}

// --- Radar Scope's grid, Donkey Kong 3's sound CPUs ---------------------------------------------

// The grid PROM's second half on an upright screen, its first half on a flipped one; colour 257
// blue once 0x7c80 is written, colour 256 red from the frame.
TEST(DonkeyKongProbe, RadarScopesGridTakesItsPromsHalfByTheFlip) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("radarscp", [](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_GFX3) {
                // One dot a line: x 64 in the first half, x 128 in the second.
                for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i < 0x400 ? 0x10 : 0x20;
            }
            if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
        });
        hold_cpus();
        board.write(0x7d82, flipped ? 0 : 1);
        board.write(0x7d81, 1);
        board.write(0x7c80, 0);
        board.draw();
        EXPECT_EQ(palette_get_color(257), (Rgb{0, 0, 0xff}));
        EXPECT_EQ(palette_get_color(256), (Rgb{0xff, 0, 0}));
        const int x = flipped ? 64 : 128;
        EXPECT_EQ(board.extent_of(257), (Rectangle{x, x, 16, 239}));
    }
}

// The first N2A03 reads latches 1 and 2 at 0x4016 and 0x4017, the second latch 3 at 0x4016;
// 0x7d80 bit 0 lets both run, 0 holds them in reset.
TEST(DonkeyKongProbe, DonkeyKong3sSoundCpusTakeTheirLatches) {
    BoardRig board("dkong3");
    hold_cpus();
    board.write(0x7c00, 0x11);
    board.write(0x7c80, 0x22);
    board.write(0x7d00, 0x33);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4016, 1), 0x11);
    EXPECT_EQ(board.read(0x4017, 1), 0x22);
    EXPECT_EQ(board.read(0x4016, 2), 0x33);
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, false, SUSPEND_REASON_DISABLE);
    board.write(0x7d80, 0);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(1));
    EXPECT_FALSE(cpu_is_running(2));
    board.write(0x7d80, 1);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(1));
    EXPECT_TRUE(cpu_is_running(2));
}

// Radar Scope's init writes 0xc3 and 0xbd to 0x1e9c and 0x1e9d of the program.
TEST(DonkeyKongProbe, RadarScopesInitPatchesItsProgram) {
    BoardRig board("radarscp");
    hold_cpus();
    EXPECT_EQ(board.read(0x1e9c), 0xc3);
    EXPECT_EQ(board.read(0x1e9d), 0xbd);
}

// Masao's sound Z80 is interrupted (vector 0xff) when a 0 follows a 1 at 0x7f00, and only then. Its
// program counts the interrupts at 0x2000.
TEST(MarioProbe, MasaosSoundInterruptFollowsAOneAndAZero) {
    const Z80Counters counters{.stack = 0x2400, .nmi = 0x2001, .irq = 0x2000};
    BoardRig board("masao", counters.program(REGION_TYPE_CPU2));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(1);
    struct Step {
        u8 data;
        u8 count;  // after it
    };
    for (const Step& step : {Step{2, 0}, Step{0, 0}, Step{1, 0}, Step{1, 0}, Step{0, 1}, Step{0, 1},
                             Step{1, 1}, Step{0, 2}}) {
        board.write(0x7f00, step.data);
        board.run_frames(1);
        EXPECT_EQ(counters.taken(board, 1).irqs, u32{step.count}) << "after " << int(step.data);
    }
}

// Hunchback's S2650 is interrupted once a frame with vector 3, a branch to 0x0003, where its
// program counts at 0x1c00 (LODA, ADDI 1, STRA, RETE); Herbie at the Olympics has no interrupt.
TEST(DonkeyKongProbe, HunchbacksInterruptBranchesToThree) {
    // BCTR,UN $; at 3 the count.
    const RomFiller program = program_of(
        REGION_TYPE_CPU1, {
                              {0x00, {0x1b, 0x7e}},
                              {0x03, {0x0c, 0x1c, 0x00, 0x84, 0x01, 0xcc, 0x1c, 0x00, 0x37}},
                          });
    for (const char* game : {"hunchbkd", "herbiedk"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, program);
        cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        board.run_frames(4);
        const u8 count = board.read(0x1c00);
        if (std::string_view(game) == "hunchbkd") {
            EXPECT_GE(count, 3);
            EXPECT_LE(count, 4);
        } else {
            EXPECT_EQ(count, 0);
        }
    }
}

// --- Ports --------------------------------------------------------------------------------------

struct PortsAt {
    const char* game;
    std::vector<u32> addresses;  // of input ports 0, 1, ...
    bool io = false;             // the last one a port of the CPU's own
};

TEST(DonkeyKongProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    const PortsAt cases[] = {
        {"dkong", {0x7c00, 0x7c80, 0x7d00, 0x7d80}},
        {"dkongjr", {0x7c00, 0x7c80, 0x7d00, 0x7d80}},
        {"radarscp", {0x7c00, 0x7c80, 0x7d00, 0x7d80}},
        {"dkong3", {0x7c00, 0x7c80, 0x7d00, 0x7d80}},
        {"hunchbkd", {0x1400, 0x1480, 0x1500, 0x1580, S2650_IO_SENSE}, true},
        {"herbiedk", {0x5400, 0x3480, 0x7500, 0x1580, S2650_IO_SENSE}, true},
        {"mario", {0x7c00, 0x7c80, 0x7f80}},
        {"masao", {0x7c00, 0x7c80, 0x7f80}},
    };
    for (const PortsAt& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(int(c.addresses.size()));
        for (size_t port = 0; port < c.addresses.size(); ++port) {
            const bool io = c.io && port + 1 == c.addresses.size();
            const u8 read = io ? board.in(c.addresses[port]) : board.read(c.addresses[port]);
            EXPECT_EQ(read, u8(own[port])) << "port " << port;
        }
    }
}

// --- The 8035's inputs --------------------------------------------------------------------------

// Donkey Kong's start at p1 = p2 = 0xff and T0 = T1 = 1, and are not set back by a reset: the main
// CPU's writes invert bit 0 into T1 (0x7d04), T0 (0x7d05) and bit 5 of p2 (0x7d03; Jr. 0x7c81 bit
// 6). Mario's start at p1 = 0xf0, p2 = 0, T0 = T1 = 0; 0x7f01 stores the whole byte as T0, and
// 0x7f03-0x7f05 bits 0-2 of p1 as they are.
TEST(DonkeyKongProbe, TheSoundCpusInputsStartAndFollowTheMainCpu) {
    struct Write {
        u32 address;
        u8 data;
    };
    struct Case {
        const char* game;
        std::vector<u8> start;  // p1, p2, T0, T1
        std::vector<Write> writes;
        std::vector<u8> after;
    };
    const Case cases[] = {
        {"dkong", {0xff, 0xff, 1, 1}, {{0x7d04, 1}, {0x7d05, 0}, {0x7d03, 1}}, {0xff, 0xdf, 1, 0}},
        {"dkongjr",
         {0xff, 0xff, 1, 1},
         {{0x7d04, 0}, {0x7d05, 1}, {0x7c81, 1}},
         {0xff, 0xbf, 0, 1}},
        {"mario",
         {0xf0, 0x00, 0, 0},
         {{0x7f01, 0x5a}, {0x7f03, 1}, {0x7f05, 3}},
         {0xf5, 0x00, 0x5a, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const auto inputs = [&] {
            return in_each(board, {MCS48_PORT_P1, MCS48_PORT_P2, MCS48_PORT_T0, MCS48_PORT_T1}, 1);
        };
        EXPECT_EQ(inputs(), c.start);
        for (const Write& w : c.writes) board.write(w.address, w.data);
        EXPECT_EQ(inputs(), c.after);
        request_machine_reset();
        board.run_frames(1);
        hold_cpus();
        EXPECT_EQ(inputs(), c.after) << "after a reset";
    }
}

// --- Sound --------------------------------------------------------------------------------------

TEST(DonkeyKongProbe, EachChannelHasItsBoardsLevel) {
    expect_games_channel_levels({
        {"dkong", {{"DAC #0", 55}, {"Sample #", 25}}},
        {"dkongjr", {{"DAC #0", 55}, {"Sample #", 25}}},
        {"hunchbkd", {{"DAC #0", 55}}},
        {"dkong3", {{"Nintendo #", 50}}},
        {"mario", {{"DAC #0", 100}, {"Sample #", 25}}},
        {"masao", {{"AY-8910 #0", 50}}},
    });
}

// The DAC is unsigned: a byte d is heard as 257 d / 2 at the board's level. Donkey Kong's 8035
// scales each byte by e^-tt, tt growing by 0.001 for each byte written while the decay is on
// (port 2 bit 7 clear) and set back to 0 by a byte written with it off.
TEST(DonkeyKongProbe, TheDacIsUnsignedAndDecays) {
    const auto heard = [](BoardRig& board, double level, u8 data) {
        EXPECT_NEAR(listen(board, 2).mean, 257 * data / 2 * level, 60 + 0.01 * 257 * data)
            << int(data);
    };
    {
        BoardRig board("mario");
        hold_cpus();
        fake_host.keep_samples = true;
        for (const u8 data : {u8(0x00), u8(0x80), u8(0xff), u8(0x40)}) {
            board.out(0x00, data, 1);
            heard(board, 1.0, data);
        }
    }
    BoardRig board("dkong");
    hold_cpus();
    fake_host.keep_samples = true;
    board.out(MCS48_PORT_P2, 0x80, 1);  // decay off
    board.out(MCS48_PORT_P1, 0xc0, 1);
    heard(board, 0.55, 0xc0);
    board.out(MCS48_PORT_P2, 0x00, 1);  // decay on
    for (int n = 0; n < 1000; ++n) board.out(MCS48_PORT_P1, 0xff, 1);
    board.out(MCS48_PORT_P1, 0xff, 1);  // the 1001st: tt = 1
    heard(board, 0.55, u8(255 * std::exp(-1.0)));
    board.out(MCS48_PORT_P2, 0x80, 1);
    board.out(MCS48_PORT_P1, 0xff, 1);
    board.out(MCS48_PORT_P1, 0xff, 1);
    heard(board, 0.55, 0xff);
    fake_host.keep_samples = false;
}

constexpr int period0 = 147, period1 = 98, period2 = 49, period3 = 21;  // 300, 450, 900, 2100 Hz

// Donkey Kong's 0x7d00-0x7d02 start samples 0-2 on channels 0-2 when the byte changes to nonzero:
// 1, 1 plays once; 1, 0, 1 twice.
TEST(DonkeyKongProbe, TheTriggersPlayOnAChangeToNonzero) {
    BoardRig board("dkong");
    hold_cpus();
    load_tones({period0, period1, period2});
    fake_host.keep_samples = true;
    for (u32 n = 0; n < 3; ++n) {
        const int period = n == 0 ? period0 : n == 1 ? period1 : period2;
        SCOPED_TRACE(n);
        board.write(0x7d00 + n, 1);
        EXPECT_TRUE(sample_playing(int(n)));
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / period, 15);
        board.run_frames(40);
        board.write(0x7d00 + n, 1);
        EXPECT_LT(listen(board, 6).swing, 100) << "the same byte again";
        board.write(0x7d00 + n, 0);
        board.write(0x7d00 + n, 2);
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / period, 15) << "after a zero";
        board.run_frames(40);
    }
    fake_host.keep_samples = false;
}

// Donkey Kong Jr.'s triggers, each on its channel; the climb plays the climb or the walk by the
// walk state, nothing from 2 on, and keeps its byte all the same.
TEST(DonkeyKongProbe, JuniorsTriggersTakeTheirChannels) {
    struct Case {
        u32 address;
        u8 walk;
        int channel;  // -1: nothing plays
        int sample;
    };
    const Case cases[] = {
        {0x7d00, 0, 3, 3}, {0x7d00, 1, 3, 6}, {0x7d00, 2, -1, 0},
        {0x7d01, 0, 6, 0}, {0x7d02, 0, 4, 1}, {0x7d03, 0, 7, 2},
        {0x7d06, 0, 4, 7}, {0x7d80, 0, 6, 4}, {0x7d81, 0, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " walk " << int(c.walk));
        BoardRig board("dkongjr");
        hold_cpus();
        load_tones({20, 30, 40, 50, 60, 70, 80, 90});
        board.write(0x7d07, c.walk);
        board.write(c.address, 1);
        expect_only_playing(c.channel, 8);
        if (c.channel < 0) {
            board.write(0x7d07, 0);
            board.write(c.address, 1);
            EXPECT_FALSE(sample_playing(3)) << "the byte was kept";
            continue;
        }
        fake_host.keep_samples = true;
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / (20 + 10 * c.sample), 30);
        fake_host.keep_samples = false;
    }
}

// Mario's steps start again only once the last have ended; 0x7f02, 0x7f06 and 0x7f07 play the ice,
// the coin and the skid on channel 2.
TEST(MarioProbe, TheTriggersPlayTheirSamples) {
    struct Case {
        u32 address;
        int channel, sample;
    };
    for (const Case& c : {Case{0x7c00, 0, 3}, Case{0x7c80, 1, 4}, Case{0x7f02, 2, 0},
                          Case{0x7f06, 2, 1}, Case{0x7f07, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        BoardRig board("mario");
        hold_cpus();
        load_tones({20, 30, 40, 50, 60});
        board.write(c.address, 1);
        EXPECT_TRUE(sample_playing(c.channel));
        fake_host.keep_samples = true;
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / (20 + 10 * c.sample), 30);
        fake_host.keep_samples = false;
    }
    BoardRig board("mario");
    hold_cpus();
    load_tones({20, 30, 40, 50, 60});
    board.write(0x7f01, 1);  // T0, not a trigger
    board.write(0x7f03, 1);
    board.write(0x7f00, 1);
    for (int channel = 0; channel < 3; ++channel) EXPECT_FALSE(sample_playing(channel));
}

}  // namespace
}  // namespace vesk
