// The Bagman board against the values its description gives: the graphics sets pixel by pixel,
// the PROM colours, the blank screen, where the characters and sprites land and face with each
// flip, and the ports the AY-8910 and the Z80 read.
#include <gtest/gtest.h>

#include <array>

#include "core/machine.h"
#include "core/regions.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/redraw_probe.h"
#include "support/reset_probe.h"
#include "support/sprite_order_probe.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(BagmanProbe, EveryGraphicsSetPixelByPixel) {
    for (const char* game : {"bagman", "pickin"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_layout(
            {0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0, 0x8000}, run(0, 8), run(0, 8, 8), 64, 0, 16});
        expect_layout({1,
                       REGION_TYPE_GFX1,
                       0x2000,
                       0,
                       128,
                       {0, 0x8000},
                       run(0, 8) + run(64, 8),
                       run(0, 8, 8) + run(128, 8, 8),
                       256,
                       0,
                       16});
        if (std::string_view(game) == "bagman") {
            expect_layout({2,
                           REGION_TYPE_GFX2,
                           0x2000,
                           0,
                           512,
                           {0, 0x8000},
                           run(0, 8),
                           run(0, 8, 8),
                           64,
                           0,
                           16});
        }
    }
}

TEST(BagmanProbe, ThePensComeFromTheProm) {
    BoardRig board("bagman");
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (const u32 i : {0u, 9u, 0x2au, 63u})
        EXPECT_EQ(palette_get_color(i), bbgggrrr(prom[i], {0x4f, 0xa8})) << i;
}

// Cell (5, 10) at (40, 80), mirrored to column or row 31 - n by each flip and turned that way;
// attribute bit 4 takes set 2 on Bagman, bit 5 adds 0x100. A sprite at (byte 3, 240 - byte 2 + 1);
// flipped in x at 241 - byte 3, in y at byte 2 + 1, turned that way, its own flips (byte 0's bits 6
// and 7) inverted; not drawn at x 0.
TEST(BagmanProbe, CharactersAndSpritesLandWhereEachFlipPutsThem) {
    constexpr u32 cell = 10 * 32 + 5;
    struct Case {
        const char* what;
        const char* game;
        bool sprite;
        u8 attributes;  // of the cell, or the sprite's byte 1
        u8 flip_x, flip_y;
        ElementUse element;
        Rectangle corner;
        u8 byte0 = 0x21, byte3 = 100;  // the sprite's code and flips, and its x
    };
    const Case cases[] = {
        {"cell", "bagman", false, 0x03, 0, 0, {0, 0x21, 3}, pixel(40, 80)},
        {"cell, second set", "bagman", false, 0x13, 0, 0, {2, 0x21, 3}, pixel(40, 80)},
        {"cell, code bit 8", "bagman", false, 0x23, 0, 0, {0, 0x121, 3}, pixel(40, 80)},
        {"pickin's cell, bit 4", "pickin", false, 0x13, 0, 0, {0, 0x21, 3}, pixel(40, 80)},
        {"cell flipped in x", "bagman", false, 0x03, 1, 0, {0, 0x21, 3}, pixel(215, 80)},
        {"cell flipped in y", "bagman", false, 0x03, 0, 1, {0, 0x21, 3}, pixel(40, 175)},
        {"sprite", "bagman", true, 0x03, 0, 0, {1, 0x21, 3}, pixel(100, 141)},
        {"sprite, code bit 6", "bagman", true, 0x23, 0, 0, {1, 0x61, 3}, pixel(100, 141)},
        {"sprite flipped in x", "bagman", true, 0x03, 1, 0, {1, 0x21, 3}, pixel(156, 141)},
        {"sprite flipped in y", "bagman", true, 0x03, 0, 1, {1, 0x21, 3}, pixel(100, 116)},
        {"sprite, its own flip x", "bagman", true, 0x03, 0, 0, {1, 0x21, 3}, pixel(115, 141), 0x61},
        {"sprite, its own flip y", "bagman", true, 0x03, 0, 0, {1, 0x21, 3}, pixel(100, 156), 0xa1},
        {"sprite, its own flip x turned back by the screen's",
         "bagman",
         true,
         0x03,
         1,
         0,
         {1, 0x21, 3},
         pixel(141, 141),
         0x61},
        {"sprite at x 0: not drawn", "bagman", true, 0x03, 0, 0, {1, 0x21, 3}, nowhere, 0x21, 0},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        const bool bagman = std::string_view(c.game) == "bagman";
        board.write(0xa003, 1);
        if (c.sprite) {
            board.write_bytes(0x9800, {c.byte0, c.attributes, 100, c.byte3});
        } else {
            board.write((bagman ? 0x9000 : 0x8800) + cell, 0x21);
            board.write(0x9800 + cell, c.attributes);
        }
        board.write(0xa001, c.flip_x);
        board.write(0xa002, c.flip_y);
        EXPECT_EQ(corner_of(c.element), c.corner) << c.what;
    }
}

// The two flip latches are bit 0 of 0xa001 (x) and 0xa002 (y): the cell (5, 10) stays at (40, 80)
// through writes to the latches beside them (0xa000, the interrupt enable; 0xa004, the coin
// counters) and through the latches' other bits.
TEST(BagmanProbe, TheFlipLatchesTakeBit0OfTheirOwnAddresses) {
    constexpr u32 cell = 10 * 32 + 5;
    const std::vector<std::vector<std::pair<u32, u8>>> cases = {
        {{0xa000, 1}, {0xa004, 1}},
        {{0xa001, 0xfe}, {0xa002, 0xfe}},
    };
    for (const auto& writes : cases) {
        BoardRig board("bagman", graphics_of(0));
        board.write(0xa003, 1);
        board.write(0x9000 + cell, 0x21);
        board.write(0x9800 + cell, 0x03);
        for (const auto& [at, data] : writes) board.write(at, data);
        EXPECT_EQ(corner_of({0, 0x21, 3}), pixel(40, 80)) << std::hex << writes[0].first;
    }
}

// The Z80 takes an IRQ once a frame unless 0xa000 disables it.
TEST(BagmanProbe, TheCpuTakesItsFrameInterruptUnlessDisabled) {
    const Z80InterruptCount counts[] = {
        {"bagman", 0, {.nmi = 0x6000, .irq = 0x6001, .enable = 0xa000}, 0, 12},
        {"pickin", 0, {.nmi = 0x7000, .irq = 0x7001, .enable = 0xa000}, 0, 12},
        {"bagman", 0, {.nmi = 0x6000, .irq = 0x6001, .enable = 0xa000, .enable_value = 0}, 0, 0},
    };
    expect_z80_interrupt_counts(counts);
}

// Entry 7 goes down first, so entry 0 is in front.
TEST(BagmanProbe, TheFirstSpriteIsInFront) {
    const SpriteOrder orders[] = {
        {"bagman",
         {1, 1},
         [](BoardRig& b, int e, u32 code, u32 color) {
             b.write(0xa003, 1);
             b.write_bytes(0x9800 + 4 * u32(e), {u8(code), u8(color), 100, 100});
         },
         104,
         145,
         0},
    };
    expect_sprite_orders(orders);
}

// A flip redraws every cell at its new place.
TEST(BagmanProbe, AFlipRedrawsEveryCell) {
    const Redraw redraws[] = {
        {"a flip",
         "bagman",
         0,
         [](BoardRig& b) {
             b.write(0xa003, 1);
             b.write(0x9000 + 10 * 32 + 5, 0x21);
             b.write(0x9800 + 10 * 32 + 5, 0x03);
         },
         [](BoardRig& b) { b.write(0xa001, 1); },
         {0, 0x21, 3},
         {0, 0x21, 3},
         {42, 82},
         {210, 82}},
    };
    expect_redraws(redraws);
}

// Until the program writes 0xa003, and once it writes 0 there, the screen shows pen 0 alone.
TEST(BagmanProbe, TheScreenIsBlankWhileTheEnableIsZero) {
    BoardRig board("bagman", graphics_of(0xff));  // every character pixel pen 3
    const auto shown = [&] {
        board.draw();
        return std::array{board.color_at(8, 24), board.color_at(128, 128),
                          board.color_at(250, 230)};
    };
    EXPECT_EQ(shown(), (std::array<u32, 3>{0, 0, 0}));
    board.write(0xa003, 1);
    EXPECT_EQ(shown(), (std::array<u32, 3>{3, 3, 3}));
    board.write(0xa003, 0);
    EXPECT_EQ(shown(), (std::array<u32, 3>{0, 0, 0}));
}

// The AY-8910's port A reads player 1's port, its port B player 2's; the switches at 0xb000, or
// 0xa800 on Pickin'.
TEST(BagmanProbe, EachPortReadsWhereItsHandlerReadsIt) {
    for (const auto& [game, switches] :
         {std::pair{"bagman", 0xb000u}, std::pair{"pickin", 0xa800u}}) {
        expect_port_reads(game, {{switches, 2}});
        BoardRig board(game);
        set_port(0, 0x5a);
        set_port(1, 0xc3);
        board.out(0x08, 14);
        EXPECT_EQ(board.in(0x0c), 0x5a) << game;
        board.out(0x08, 15);
        EXPECT_EQ(board.in(0x0c), 0xc3) << game;
    }
    BoardRig board("bagman");
    expect_channel_levels({{{"AY-8910 #0", 10}, {"TMS5110", 100}}});
}

// After a machine reset over noise, the cells kept drawn (their dirty marks, the flip latches'
// redraws) agree with the memory: each board, its screen enabled, draws what a fresh board draws
// from it.
TEST(BagmanProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    const auto shown = [](BoardRig& b) { b.write(0xa003, 1); };  // the screen enabled
    expect_reset_keeps_caches({"bagman", 1, shown});
    expect_reset_keeps_caches({"sbagman", 2, shown});
    expect_reset_keeps_caches({"pickin", 3, shown});
}

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, Bagman's and Pickin's boards draw what their memory holds.
TEST(BagmanProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"bagman", "pickin"}) expect_reset_keeps_caches({game, 1});
}

}  // namespace
}  // namespace vesk
