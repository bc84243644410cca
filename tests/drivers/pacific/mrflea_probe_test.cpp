// Mr. F. Lea: the tiles' and sprites' places and pens pixel by pixel, the code bits that the
// address and the bank carry, the sprites' clip, wrap and order, the colours, the ports behind the
// first two PSGs' selects and the chips' levels, worked out from the board's own description.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int io_cpu = 1;
constexpr u32 quarter = 0x4000;  // of the sprites' region: one plane each, the top bit first

// Tiles (32 bytes each, a nibble a pixel, the high one on the left): 0x112 with pens 1-8 along
// row 0 and 9 at row 1's first pixel, 0x012 pen 0xc, 0x712 (bank 0x14) pens 0xa and 0xb, 0x312
// (bank 0x10) pen 0xd, 0x512 (bank 0x04) pen 0xe. Sprites (32 bytes a plane, two a row): 0x134
// with pen 8 at (0, 0), 4 at (1, 0), 2 at (8, 0) and 1 at (0, 1); 0x135 pen 4 at (0, 0).
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX2, 0x112 * 32, {0x12, 0x34, 0x56, 0x78, 0x90}},
        {REGION_TYPE_GFX2, 0x012 * 32, {0xc0}},
        {REGION_TYPE_GFX2, 0x712 * 32, {0xab}},
        {REGION_TYPE_GFX2, 0x312 * 32, {0xd0}},
        {REGION_TYPE_GFX2, 0x512 * 32, {0xe0}},
        {REGION_TYPE_GFX1, 0x134 * 32, {0x80}},
        {REGION_TYPE_GFX1, quarter + 0x134 * 32, {0x40}},
        {REGION_TYPE_GFX1, 2 * quarter + 0x134 * 32 + 1, {0x80}},
        {REGION_TYPE_GFX1, 3 * quarter + 0x134 * 32 + 2, {0x80}},
        {REGION_TYPE_GFX1, quarter + 0x135 * 32, {0x80}},
    });
}

// A sprite entry: y, x, then the code's low byte written at byte 2 with its high bit in the
// address (byte 3 written takes 1, byte 2 written takes 0).
void sprite(BoardRig& board, u32 entry, u8 y, u8 x, u32 code) {
    const u32 at = 0xec00 + 4 * entry;
    board.write(at, y);
    board.write(at + 1, x);
    board.write(at + 2 + (code >> 8), u8(code));
}

TEST(MrfleaProbe, TilesAndSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::function<void(BoardRig&)> write;
        std::vector<Dot> dots;
    };
    // Tile 5 is at (40, 0); sprites at (x - 3, y - 13) and again 256 lower, colours 16 on, clipped
    // to x 16-231.
    const Case cases[] = {
        {"a tile whose address gives code bit 8",
         [](BoardRig& b) { b.write(0xe405, 0x12); },
         {{40, 0, 1}, {41, 0, 2}, {42, 0, 3}, {45, 0, 6}, {47, 0, 8}, {40, 1, 9}, {48, 0, 0}}},
        {"the same byte at the lower address",
         [](BoardRig& b) { b.write(0xe005, 0x12); },
         {{40, 0, 0xc}}},
        {"bank 0x14 adds 0x400 and 0x200",
         [](BoardRig& b) {
             b.write(0xe405, 0x12);
             b.out(0x60, 0x14);
         },
         {{40, 0, 0xa}, {41, 0, 0xb}}},
        {"bank 0x10 adds 0x200",
         [](BoardRig& b) {
             b.write(0xe405, 0x12);
             b.out(0x60, 0x10);
         },
         {{40, 0, 0xd}}},
        {"bank 0x04 adds 0x400",
         [](BoardRig& b) {
             b.write(0xe405, 0x12);
             b.out(0x60, 0x04);
         },
         {{40, 0, 0xe}}},
        {"a sprite",
         [](BoardRig& b) { sprite(b, 1, 100, 80, 0x134); },
         {{77, 87, 24}, {78, 87, 20}, {85, 87, 18}, {77, 88, 17}, {79, 87, 0}}},
        {"a sprite at the top comes again at the bottom",
         [](BoardRig& b) { sprite(b, 1, 2, 80, 0x134); },
         {{77, 245, 24}, {77, 246, 17}}},
        {"the clip on the left",
         [](BoardRig& b) { sprite(b, 0, 100, 15, 0x134); },
         {{12, 87, 0}, {20, 87, 18}}},
        {"the clip on the right",
         [](BoardRig& b) { sprite(b, 0, 100, 232, 0x134); },
         {{229, 87, 24}, {237, 87, 0}}},
        {"the later entry on top",
         [](BoardRig& b) {
             sprite(b, 0, 100, 80, 0x134);
             sprite(b, 1, 100, 80, 0x135);
         },
         {{77, 87, 20}}},
        {"the later entry on top, swapped",
         [](BoardRig& b) {
             sprite(b, 0, 100, 80, 0x135);
             sprite(b, 1, 100, 80, 0x134);
         },
         {{77, 87, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("mrflea", marked_elements());
        c.write(board);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Two bytes a colour, low byte first: xxxxRRRR GGGGBBBB read as a little-endian word.
TEST(MrfleaProbe, EachColourIsALittleEndianWord) {
    BoardRig board("mrflea");
    board.write(0xe800 + 2 * 17, 0x5a);
    board.write(0xe800 + 2 * 17 + 1, 0xf3);
    EXPECT_EQ(palette_get_color(17), (Rgb{0x33, 0x55, 0xaa}));
}

// The PSGs' port reads: register 15 gives the first port of each pair, 14 the second, any other
// register 0; the third chip and port 0x42 read 0.
TEST(MrfleaProbe, EachPortReadsBehindItsPsgSelect) {
    BoardRig board("mrflea");
    constexpr u8 values[] = {0x3c, 0x5a, 0xa6, 0x69};
    for (int port = 0; port < 4; ++port) set_port(port, values[port]);
    struct Read {
        u8 select_port;
        u8 select;
        u8 read_port;
        u8 expected;
    } const reads[] = {
        {0x41, 0x0f, 0x40, values[0]}, {0x41, 0x0e, 0x40, values[1]}, {0x41, 0x07, 0x40, 0},
        {0x45, 0x0f, 0x44, values[2]}, {0x45, 0x0e, 0x44, values[3]}, {0x45, 0x00, 0x44, 0},
        {0x47, 0x0f, 0x46, 0},         {0x41, 0x0f, 0x42, 0},
    };
    for (const Read& r : reads) {
        board.out(r.select_port, r.select, io_cpu);
        EXPECT_EQ(board.in(r.read_port, io_cpu), r.expected)
            << std::hex << int(r.read_port) << " select " << int(r.select);
    }
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"AY-8910 #2", 25}}});
}

// The code bit that the address carried stays with the tile across a state load.
TEST(MrfleaProbe, ALoadedStateShowsTheSavedTiles) {
    BoardRig board("mrflea", marked_elements());
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xe405, 0x12); }, [&] { board.write(0xe005, 0x12); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(40, 0), board.color_at(41, 0)};
        });
}

// The I/O CPU's two calls a frame: the second always interrupts, the first only while a command
// waits (the program here never takes it).
TEST(MrfleaProbe, TheIoCpusInterruptsWaitOnACommand) {
    const Z80Counters counters{.stack = 0x80f0, .nmi = 0x8002, .irq = 0x8000, .width = 2};
    BoardRig board("mrflea", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    EXPECT_EQ(counters.taken_over(board, io_cpu, 3).irqs, 3u) << "one a frame";
    board.out(0x40, 0x55);
    EXPECT_EQ(counters.taken_over(board, io_cpu, 3).irqs, 7u) << "the command's, then two a frame";
}

}  // namespace
}  // namespace vesk
