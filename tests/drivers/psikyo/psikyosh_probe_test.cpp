// The Psikyo SH-2 boards against the values their description gives: both graphics sets pixel by
// pixel; a sprite's tiles at their places, mirrored either way, through the plane's wrap, in
// either set and colour 255 as code 0, on both boards' maps; the list's end and order; each tile
// grid's scroll word and tile words through its bank test, its set by its nibble, grid B over
// grid A and the sprites over both, and no grid where the game leaves them off; the palette longs;
// the inputs' long, the DIP switches' defaults and the EEPROM's bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "core/regions.h"
#include "devices/eeprom.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/sh2_interrupt_log.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 video;  // sprite RAM, then the tiles' RAM 0x4000 on, the registers 0x5ffe0 on
    u32 inputs;
};
constexpr Wiring first_board{"s1945ii", 0x03000000, 0x05800000};
constexpr Wiring gunbird2_board{"gunbird2", 0x04000000, 0x03000000};

TEST(PsikyoshProbe, BothSetsPixelByPixel) {
    BoardRig board("s1945ii");
    const u32 bytes = u32(region_bytes(REGION_TYPE_GFX1).size());
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   bytes,
                   0,
                   bytes / 128,
                   {0, 1, 2, 3},
                   run(0, 16, 4),
                   run(0, 16, 64),
                   1024,
                   0,
                   255});
    expect_layout({1, REGION_TYPE_GFX1, bytes, 0, bytes / 256, run(0, 8), run(0, 16, 8),
                   run(0, 16, 128), 2048, 0, 255});
}

// One list word naming entry 7, the list's last: tiles from code 0x100 at (100, 50), 2 x 2 save
// where a case says otherwise.
TEST(PsikyoshProbe, ASpritesTilesLandWhereItsEntryPutsThem) {
    struct Case {
        const char* what;
        u32 w0, w1, w2;
        int set;
        u32 color;
        std::vector<Rectangle> at;  // of codes 0x100 on
    } const cases[] = {
        // Three tiles a row, two rows: the codes run along the rows.
        {"three by two",
         50 << 16 | 100,
         0x0100'0200,
         0x0500'0100,
         0,
         5,
         {pixel(100, 50), pixel(116, 50), pixel(132, 50), pixel(100, 66), pixel(116, 66),
          pixel(132, 66)}},
        // x 1000, three wide: the second column at -8 and the third at 8, through the copy 1024
        // to the left; mirrored, the first at 8 and the second at -8.
        {"wrapped in x",
         50 << 16 | 1000,
         0x0000'0200,
         0x0500'0100,
         0,
         5,
         {nowhere, nowhere, pixel(8, 50)}},
        {"wrapped in x, mirrored",
         50 << 16 | 1000,
         0x0000'8200,
         0x0500'0100,
         0,
         5,
         {pixel(23, 50), pixel(7, 50), nowhere}},
        {"upright",
         50 << 16 | 100,
         0x0100'0100,
         0x0500'0100,
         0,
         5,
         {pixel(100, 50), pixel(116, 50), pixel(100, 66), pixel(116, 66)}},
        {"mirrored",
         50 << 16 | 100,
         0x0100'8100,
         0x0500'0100,
         0,
         5,
         {pixel(131, 50), pixel(115, 50), pixel(131, 66), pixel(115, 66)}},
        {"upside down",
         50 << 16 | 100,
         0x8100'0100,
         0x0500'0100,
         0,
         5,
         {pixel(100, 81), pixel(116, 81), pixel(100, 65), pixel(116, 65)}},
        {"eight bits",
         50 << 16 | 100,
         0x0100'0100,
         0x0580'0100,
         1,
         5,
         {pixel(100, 50), pixel(116, 50), pixel(100, 66), pixel(116, 66)}},
        {"colour 255",
         50 << 16 | 100,
         0x0100'0100,
         0xff00'0100,
         0,
         0,
         {pixel(100, 50), pixel(116, 50), pixel(100, 66), pixel(116, 66)}},
        // y 1016: the first row at -8 through the copy 1024 up, the second at 8.
        {"wrapped",
         1016u << 16 | 100,
         0x0100'0100,
         0x0500'0100,
         0,
         5,
         {nowhere, nowhere, pixel(100, 8), pixel(116, 8)}},
    };
    for (const Wiring& wiring : {first_board, gunbird2_board}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << wiring.game << " " << c.what);
            BoardRig board(wiring.game, graphics_of(0x00));
            board.write<u32>(wiring.video + 0x3800, 0x4007'0000);
            const u32 entry = wiring.video + 16 * 7;
            board.write<u32>(entry, c.w0);
            board.write<u32>(entry + 4, c.w1);
            board.write<u32>(entry + 8, c.w2);
            for (u32 k = 0; k < c.at.size(); ++k) {
                EXPECT_EQ(corner_of({c.set, 0x100 + k, c.color}), c.at[k]) << "code " << 0x100 + k;
            }
        }
    }
}

// An 8-bit tile's colour code c takes pens from 16c on; a colour byte of 255 is code 0.
TEST(PsikyoshProbe, AnEightBitTilesColourStepsSixteenPens) {
    for (const auto& [color, first] : {std::pair{5u, 80u}, {255u, 0u}, {254u, 254u * 16}}) {
        BoardRig board("s1945ii", graphics_of(0x00));
        fill_element(1, 0x100, 0x21);
        board.write<u32>(0x03000000 + 0x3800, 0x4000'0000);
        board.write<u32>(0x03000000, 50 << 16 | 100);
        board.write<u32>(0x03000000 + 8, color << 24 | 0x80'0100);
        board.draw();
        EXPECT_EQ(board.color_at(105, 55), first + 0x21) << "colour " << color;
    }
}

// Entries 1 at (40, 40) and 2 at (48, 40), all pen 1 of their colours: the later list word on top
// where they overlap, and a list that ends at its first word draws no more. The list's words run
// in the CPU's order, the first in a long's high half.
TEST(PsikyoshProbe, TheListsOrderAndItsEnd) {
    struct Case {
        const char* what;
        u32 list;  // the first two words
        u32 first_alone, both;
        std::optional<u32> second_alone;  // none: the black background
    } const cases[] = {
        {"entry 2 later", 0x0001'4002, 1 * 16 + 1, 2 * 16 + 1, 2 * 16 + 1},
        {"entry 1 later", 0x0002'4001, 1 * 16 + 1, 1 * 16 + 1, 2 * 16 + 1},
        {"the list ends at entry 1", 0x4001'0002, 1 * 16 + 1, 1 * 16 + 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("s1945ii", graphics_of(0x00));
        fill_element(0, 0x10, 1);
        for (const u32 entry : {1u, 2u}) {
            board.write<u32>(0x03000000 + 16 * entry, 40 << 16 | (32 + 8 * entry));
            board.write<u32>(0x03000000 + 16 * entry + 8, entry << 24 | 0x10);
        }
        board.write<u32>(0x03000000 + 0x3800, c.list);
        board.draw();
        EXPECT_EQ(board.color_at(45, 45), c.first_alone);
        EXPECT_EQ(board.color_at(50, 45), c.both);
        EXPECT_EQ(board.color_at(60, 45), c.second_alone.value_or(palette_black_pen()));
    }
}

// Cell (3, 2) of each grid, scroll x 5 and y 3 added to its place: (53, 35). The bank test's
// 0x0b moves both the scroll word and the tile words 0x800 on; a nibble of 8 picks the 4-bit set.
TEST(PsikyoshProbe, EachGridsTileLandsWhereItsScrollWordPutsIt) {
    struct Case {
        const char* what;
        u32 word7, word6;
        u32 scroll, tiles;
        int set;
    } const cases[] = {
        {"A, 4 bits", 0x8000, 0, 0x13f0, 0x2000, 0},
        {"A, 8 bits", 0x1000, 0, 0x13f0, 0x2000, 1},
        {"A, banked", 0x8000, 0x0b00'0000, 0x1bf0, 0x2800, 0},
        {"B, 4 bits", 0x0800, 0, 0x13f4, 0x3000, 0},
        {"B, 8 bits", 0x0300, 0, 0x13f4, 0x3000, 1},
        {"B, banked", 0x0800, 0x000b'0000, 0x1bf4, 0x3800, 0},
    };
    for (const Wiring& wiring : {Wiring{"sbomberb", 0x03000000, 0}, gunbird2_board}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << wiring.game << " " << c.what);
            BoardRig board(wiring.game, graphics_of(0x00));
            board.write<u32>(wiring.video + 0x3800, 0x4000'0000);
            board.write<u32>(wiring.video, 600);  // the one sprite, out of sight
            board.write<u32>(wiring.video + 0x5ffe0 + 28, c.word7);
            board.write<u32>(wiring.video + 0x5ffe0 + 24, c.word6);
            board.write<u32>(wiring.video + 0x4000 + c.scroll, 3 << 16 | 5);
            board.write<u32>(wiring.video + 0x4000 + c.tiles + 4 * (2 * 32 + 3), 0x0600'0105);
            EXPECT_EQ(corner_of({c.set, 0x105, 6}), pixel(53, 35));
        }
    }
    // The 512-pixel plane wraps both ways: scroll x 0x1f8 puts column 0 at 504 and -8, scroll y
    // 0x1f8 row 0 at 504 and -8.
    for (const auto& [scroll, cell, x, y] :
         {std::tuple{0x0003'01f8u, 2 * 32u, 2, 36}, {0x01f8'0005u, 3u, 54, 2}}) {
        SCOPED_TRACE(testing::Message() << "scroll " << std::hex << scroll);
        BoardRig board("sbomberb", graphics_of(0x00));
        fill_element(0, 0x105, 1);
        board.write<u32>(0x03000000 + 0x3800, 0x4000'0000);
        board.write<u32>(0x03000000, 600);
        board.write<u32>(0x0305ffe0 + 28, 0x8000);
        board.write<u32>(0x03004000 + 0x13f0, scroll);
        board.write<u32>(0x03004000 + 0x2000 + 4 * cell, 0x0600'0105);
        board.draw();
        EXPECT_EQ(board.color_at(x, y), 6 * 16 + 1u);
    }
    // Strikers 1945 II leaves the grids off, whatever the registers say.
    BoardRig board("s1945ii", graphics_of(0x00));
    board.write<u32>(0x03000000 + 0x3800, 0x4000'0000);
    board.write<u32>(0x0305ffe0 + 28, 0x8000);
    board.write<u32>(0x03004000 + 0x2000 + 4 * (2 * 32 + 3), 0x0600'0105);
    EXPECT_EQ(corner_of({0, 0x105, 6}), nowhere);
}

// At one place: grid A's tile, grid B's over it, a sprite over both; all pen 1 of their colours.
TEST(PsikyoshProbe, GridBLiesOverGridAAndTheSpritesOverBoth) {
    BoardRig board("sbomberb", graphics_of(0x00));
    fill_element(0, 0x20, 1);
    const u32 cell = 4 * (2 * 32 + 3);  // at (48, 32)
    board.write<u32>(0x03000000 + 0x3800, 0x4000'0000);
    board.write<u32>(0x03000000, 600);
    board.write<u32>(0x03000000 + 8, 9u << 24 | 0x20);
    board.write<u32>(0x0305ffe0 + 28, 0x8800);
    board.write<u32>(0x03004000 + 0x2000 + cell, 0x0300'0020);
    board.draw();
    EXPECT_EQ(board.color_at(50, 34), 3 * 16 + 1);
    board.write<u32>(0x03004000 + 0x3000 + cell, 0x0400'0020);
    board.draw();
    EXPECT_EQ(board.color_at(50, 34), 4 * 16 + 1);
    board.write<u32>(0x03000000, 32 << 16 | 48);
    board.draw();
    EXPECT_EQ(board.color_at(50, 34), 9 * 16 + 1);
}

// A colour a long: red in bits 24-31, green 16-23, blue 8-15, on both boards.
TEST(PsikyoshProbe, EachPaletteLongIsAColour) {
    for (const Wiring& wiring : {first_board, gunbird2_board}) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        board.write<u32>(wiring.video + 0x40000 + 4 * 77, 0x1234'5678);
        EXPECT_EQ(palette_get_color(77), (Rgb{0x12, 0x34, 0x56}));
        board.write<u8>(wiring.video + 0x40000 + 4 * 77 + 1, 0x9a);
        EXPECT_EQ(palette_get_color(77), (Rgb{0x12, 0x9a, 0x56}));
    }
}

// Each idle-loop reader gives the program the main-RAM long it covers.
TEST(PsikyoshProbe, EachIdleLoopReaderReadsTheLongItCovers) {
    for (const auto& [game, at] : {std::pair{"s1945ii", 0x0600000cu},
                                   {"soldivid", 0x0600000cu},
                                   {"sbomberb", 0x0600000cu},
                                   {"daraku", 0x0600000cu},
                                   {"gunbird2", 0x0604000cu}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u32>(at, 0x1234'5678);
        EXPECT_EQ(board.read<u32>(at), 0x1234'5678u);
        board.write<u16>(at + 2, 0x9abc);
        EXPECT_EQ(board.read<u32>(at), 0x1234'9abcu);
    }
}

// The YM3812 takes its register select from the top byte and its data from the next: a long that
// sets timer 1 to 0xff and starts it (register 2, then 4) raises the timer's flag and the IRQ bit
// in the status's top byte a frame later; the same values through the two low bytes change nothing.
TEST(PsikyoshProbe, TheYm3812TakesItsSelectAndDataFromTheTopBytes) {
    for (const auto& [wiring, shift] :
         {std::pair{first_board, 16}, {first_board, 0}, {gunbird2_board, 16}}) {
        SCOPED_TRACE(testing::Message() << wiring.game << " bytes at " << shift);
        BoardRig board(wiring.game);
        const u32 port = wiring.inputs == 0x05800000 ? 0x05000000 : 0x03100000;
        for (const u32 pair : {0x0480u, 0x02ffu, 0x0401u}) {
            board.write<u32>(port, pair << shift);
        }
        board.run_frames(1);
        EXPECT_EQ(board.read<u32>(port) >> 24 & 0xc0, shift ? 0xc0u : 0u);
    }
}

// The one sound chip heard, the YM3812, at 35 on both boards.
TEST(PsikyoshProbe, TheYm3812PlaysAtItsLevel) {
    for (const char* game : {"s1945ii", "gunbird2"}) {
        BoardRig board(game);
        expect_channel_levels({{{"YM3812 #0", 35}}});
    }
}

// Ports 0 to 3 from the top byte down; the DIP switches read 0xff as they start (bits 0-5 off,
// 6-7 on); the EEPROM's
// bit in bit 28 of the next long when its top byte is read, 0 through the low half.
TEST(PsikyoshProbe, TheInputsLongAndTheEepromsBit) {
    for (const Wiring& wiring : {first_board, gunbird2_board, Wiring{"daraku", 0, 0x05800000}}) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        if (wiring.video) {  // daraku's third port holds buttons
            EXPECT_EQ(board.read<u32>(wiring.inputs) >> 8 & 0xff, 0xffu) << "the switches at rest";
        }
        for (int port = 0; port < 4; ++port) set_port(port, port_probe_values[port]);
        const u32 value = board.read<u32>(wiring.inputs);
        for (int port = 0; port < 4; ++port) {
            const u32 mask = named_bits(port) & 0xffu;
            EXPECT_EQ(value >> (24 - 8 * port) & mask, port_probe_values[port] & mask)
                << "port " << port;
        }
        EXPECT_EQ(board.read<u32>(wiring.inputs + 4) & ~0x1000'0000u, 0u);
        EXPECT_EQ(board.read<u32>(wiring.inputs + 4) >> 28, u32(eeprom_read_bit()));
        EXPECT_EQ(board.read<u16>(wiring.inputs + 6), 0u);
    }
}

// IRQ line 4 held once a frame and taken at level 4; the YM3812's IRQ on line 12 while its flag
// stands: timer 1 started at 0xff (80 us) between frames is taken at level 12 once, beside the
// frames' level 4, its handler stopping the timer and resetting the flags.
TEST(PsikyoshProbe, TheFrameAndTheYm3812EachTakeTheirLevel) {
    for (const Wiring& wiring : {first_board, gunbird2_board}) {
        SCOPED_TRACE(wiring.game);
        const u32 ym = wiring.inputs == 0x05800000 ? 0x05000000 : 0x03100000;
        const Sh2InterruptLog log{{0x06001000, 0x06000100},
                                  {{12, ym, 0x04000000}, {12, ym, 0x04800000}}};
        BoardRig board(wiring.game, log.program());
        ASSERT_EQ(board.read<u32>(4), 0x06001000u) << "the program's stack vector";
        EXPECT_EQ(log.taken_in_frames(board, 4), std::vector<u16>(4, 4));
        const size_t before = log.logged(board, 64).size();
        for (const u32 pair : {0x0480u, 0x02ffu, 0x0401u}) board.write<u32>(ym, pair << 16);
        board.run_frames(3);
        std::vector<u16> all = log.logged(board, 64);
        std::sort(all.begin() + std::ptrdiff_t(before), all.end());
        EXPECT_EQ(std::vector<u16>(all.begin() + std::ptrdiff_t(before), all.end()),
                  (std::vector<u16>{4, 4, 4, 12}));
    }
}

}  // namespace
}  // namespace vesk
