#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Port 2's low nibble after the balloon is drawn at (100, 100), over characters of these ROMs.
u8 collision_bits(const RomFiller& fill, u32 port = 0x02) {
    BoardRig board("crbaloon", fill);
    board.out(0x03, 100);
    board.out(0x04, 132);
    board.draw();
    return board.in(port)&0x0f;
}

// It reads 0111 until the balloon covers a drawn character, then 1000.
TEST(Crbaloon, TheBalloonOverTheBackgroundCollides) {
    EXPECT_EQ(collision_bits(patterned_rom_with({{"gfx1.bin", {}}})), 0x07);
    EXPECT_EQ(collision_bits(patterned_rom), 0x08);
    EXPECT_EQ(collision_bits(patterned_rom, 0x0e), 0x08);  // the ports repeat every four
}

TEST(Crbaloon, PortThreesHighNibbleNeedsTheSelect) {
    BoardRig board("crbaloon");
    EXPECT_EQ(board.in(0x03) & 0xf0, 0x00);
    board.out(0x08, 0x02);
    EXPECT_EQ(board.in(0x03) & 0xf0, 0xf0);  // switches that read high
}

// --- Probes of the board against its description
// ---------------------------------------------------

// Characters of a byte a row, the bottom row first; sprites of four strips of 32 bytes, the
// leftmost eight pixels in the fourth, each strip from the bottom row up.
TEST(CrbaloonProbe, EveryLayoutPixelByPixel) {
    BoardRig board("crbaloon");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x800, 0, 256, {0}, run(0, 8), run(56, 8, u32(-8)), 64, 0, 16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x800,
                   0,
                   16,
                   {0},
                   run(768, 8) + run(512, 8) + run(256, 8) + run(0, 8),
                   run(248, 32, u32(-8)),
                   1024,
                   0,
                   16});
}

// Cell (3, 5) with code 0x21 in colour 5: not flipped at column 31 - 3, row 31 - 5, the character
// upright; flipped (port 8 bit 0) at (24, 40), mirrored both ways. The balloon (image 3 in colour
// 5) at (x, y - 32), flipped at (x, y), never mirrored.
TEST(CrbaloonProbe, TheCharactersAndTheBalloonLandWhereTheFlipPutsThem) {
    const auto flip = [](BoardRig& b, bool on) { b.out(0x08, on ? 1 : 0); };
    const auto balloon = [](BoardRig& b) {
        b.out(0x02, 0x53);
        b.out(0x03, 100);
        b.out(0x04, 150);
    };
    const PlacedBoard boards[] = {
        {"crbaloon",
         writes({writes_at(0x4800 + 5 * 32 + 3, {0x21}), writes_at(0x5000 + 5 * 32 + 3, {0xf5})}),
         flip,
         {{"a character", {0, 0x21, 5}, pixel(224, 208), pixel(31, 47)}}},
        {"crbaloon", balloon, flip, {{"the balloon", {1, 3, 5}, pixel(100, 118), pixel(100, 150)}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// The balloon (image 3, solid) at (100, 118) over cell (18, 15), which shows at (104, 128): a
// solid character in colour 5 there collides; a blank one, or one in colour 15, the balloon's first
// colour, does not. Port 2 (and 6, 10, 14) reads bits 0-2 set and 3 clear without, 1000 with,
// the high nibble from the port; port 3 only its low nibble unless port 8 bit 1 is set.
TEST(CrbaloonProbe, TheBalloonOverADrawnCharacterShowsInPortTwo) {
    struct Case {
        const char* what;
        u8 code, color;
        bool collides;
        u8 x = 100;
        u32 column = 18;
    };
    const Case cases[] = {
        {"a blank character", 0, 5, false},
        {"a character in colour 15", 1, 15, false},
        {"a character in colour 5", 1, 5, true},
        // The balloon at x 250 runs on past column 255: its part at x 0-25 covers cell (29, 15),
        // at (16, 128).
        {"a character under the part run on at the left", 1, 5, true, 250, 29},
        {"that character, the balloon at x 200", 1, 5, false, 200, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("crbaloon", graphics_of(0));
        fill_element(0, 1, 1);
        fill_element(1, 3, 1);
        set_port(2, 0xa5);
        board.write(0x4800 + 15 * 32 + c.column, c.code);
        board.write(0x5000 + 15 * 32 + c.column, c.color);
        board.out(0x02, 0x53);
        board.out(0x03, c.x);
        board.out(0x04, 150);
        board.draw();
        for (const u32 port : {0x02u, 0x06u, 0x0au, 0x0eu})
            EXPECT_EQ(board.in(port), c.collides ? 0xa8 : 0xa7) << port;
    }
    BoardRig board("crbaloon");
    for (int port = 0; port < 4; ++port) set_port(port, u16(0x31 + 0x44 * port));
    for (const u32 port : {0x00u, 0x04u, 0x08u, 0x0cu}) EXPECT_EQ(board.in(port), 0x31) << port;
    for (const u32 port : {0x01u, 0x05u, 0x09u, 0x0du}) EXPECT_EQ(board.in(port), 0x75) << port;
    EXPECT_EQ(board.in(0x03), 0x0d);
    board.out(0x08, 0x02);
    EXPECT_EQ(board.in(0x03), 0xfd);
    EXPECT_EQ(board.in(0x0f), 0xfd);
}

// Colour i: 0x55 with bit 3 else 0xff in each gun whose bit (0 red, 1 green, 2 blue) is clear.
// Colour code c: pen 0 colour 15, pen 1 colour c.
TEST(CrbaloonProbe, TheColoursAndTheirTable) {
    BoardRig board("crbaloon");
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(palette_get_color(6), (Rgb{255, 0, 0}));
    EXPECT_EQ(palette_get_color(9), (Rgb{0, 0x55, 0x55}));
    EXPECT_EQ(palette_get_color(15), (Rgb{0, 0, 0}));
    for (const int set : {0, 1}) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        for (const u32 code : {0u, 5u, 15u}) {
            EXPECT_EQ(gfx.colortable[2 * code], Machine->pens[15]) << set << " " << code;
            EXPECT_EQ(gfx.colortable[2 * code + 1], Machine->pens[code]) << set << " " << code;
        }
    }
}

// Port 6 bit 0 lets the frame's IRQ through; the SN76477 at 100.
TEST(CrbaloonProbe, PortSixGatesTheInterruptAndTheLevel) {
    const Z80Counters counters{.stack = 0x4300, .nmi = 0x4002, .irq = 0x4000};
    BoardRig board("crbaloon", counters.program(REGION_TYPE_CPU1));
    board.out(0x06, 0x00);
    EXPECT_EQ(counters.taken_over(board, 0, 4), Z80Taken{});
    board.out(0x06, 0x01);
    board.run_frames(1);  // a frame's IRQ is taken as the next one begins
    EXPECT_EQ(counters.taken_over(board, 0, 3), Z80Taken{.irqs = 3});
    expect_channel_levels({{{"SN76477", 100}}});
}

}  // namespace
}  // namespace vesk
