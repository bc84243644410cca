// The Mosaic board against the values its description gives: both sets a whole byte a pixel from
// the four quarters of their regions, each layer's cell where it lies and its code's high nibble,
// the foreground's clear pen 255, the colour words, and the ports with the YM2203's first port.
#include <gtest/gtest.h>

#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 quarter = 0x10000 * 8;

// Row y of tile t: two bytes at 16t + 2y of each quarter; pixels 0-3 the first bytes of the fourth
// to the first quarter, pixels 4-7 the second bytes in the same order.
TEST(MosaicProbe, BothSetsTakeAByteAPixelFromTheQuarters) {
    BoardRig board("mosaic");
    const std::vector<u32> x = {3 * quarter,     2 * quarter,     quarter,     0,
                                3 * quarter + 8, 2 * quarter + 8, quarter + 8, 8};
    for (const int set : {0, 1}) {
        expect_layout({set, set == 0 ? REGION_TYPE_GFX1 : REGION_TYPE_GFX2, 0x40000, 0, 4096,
                       run(0, 8), x, run(0, 8, 16), 128, 0, 1});
    }
}

// Cell (10, 3) of the foreground at (80, 24), (20, 5) of the background at (160, 40), the graphics
// all pen 255; the second byte's high nibble is not the code's.
TEST(MosaicProbe, EachLayerLandsAtItsCell) {
    expect_places({"mosaic",
                   writes({writes_at(0x23000 + 2 * (3 * 64 + 10), {0x05, 0xf3}),
                           writes_at(0x22000 + 2 * (5 * 64 + 20), {0x06, 0xa2})}),
                   {},
                   {{"foreground", {0, 0x305, 0}, pixel(80, 24), {}},
                    {"background", {1, 0x206, 0}, pixel(160, 40), {}}},
                   graphics_of(0xff)});
}

// The foreground over the background, but where it holds pen 255.
TEST(MosaicProbe, TheForegroundLetsItsPen255Through) {
    const auto cells = [](u8 foreground_code) {
        return writes({writes_at(0x22000 + 2 * (3 * 64 + 10), {0x01, 0x00}),
                       writes_at(0x23000 + 2 * (3 * 64 + 10), {foreground_code, 0x00})});
    };
    const Stack stacks[] = {
        {"foreground pen 7", cells(2), 7},
        {"foreground pen 255", cells(3), 1},
        {"foreground pen 0", cells(4), 0},
    };
    for (const Stack& stack : stacks) {
        BoardRig board("mosaic", graphics_of(0));
        fill_element(1, 1, 1);
        fill_element(0, 2, 7);
        fill_element(0, 3, 255);
        fill_element(0, 4, 0);
        fill_element(1, 0, 9);
        stack.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(84, 28), stack.shown) << stack.what;
    }
}

// A cell's either byte redraws it: a second write of the first byte alone, or of the second alone,
// after a frame has been drawn, shows the new code at once.
TEST(MosaicProbe, EitherByteOfACellRedrawsIt) {
    struct Case {
        const char* what;
        u32 layer, offset;
        u8 data;
        u32 shown;
    } const cases[] = {
        {"the foreground's first byte", 0x23000, 0, 0x06, 5},
        {"the foreground's second byte", 0x23000, 1, 0x01, 4},
        {"the background's first byte", 0x22000, 0, 0x06, 5},
        {"the background's second byte", 0x22000, 1, 0x01, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mosaic", graphics_of(0xff));
        for (const int set : {0, 1}) {
            fill_element(set, 0x305, 3);
            fill_element(set, 0x105, 4);
            fill_element(set, 0x306, 5);
        }
        const u32 cell = c.layer + 2 * (3 * 64 + 10);
        board.write_bytes(cell, {0x05, 0x03});
        board.draw();
        EXPECT_EQ(board.color_at(84, 28), 3u);
        board.write(cell + c.offset, c.data);
        board.draw();
        EXPECT_EQ(board.color_at(84, 28), c.shown);
    }
}

// A colour's low byte at the even address: red in bits 14-10, green 9-5, blue 4-0.
TEST(MosaicProbe, EachColourWordGivesItsEntry) {
    BoardRig board("mosaic");
    board.write_bytes(0x24000 + 2 * 5, {0x1f, 0x7c});
    board.write_bytes(0x24000 + 2 * 200, {0xe0, 0x03});
    board.write_bytes(0x24000 + 2 * 255, {0x21, 0x04});
    board.write_bytes(0x24000 + 2 * 17, {0x00, 0x7c});
    board.write_bytes(0x24000 + 2 * 18, {0x1f, 0x00});
    board.write_bytes(0x24000 + 2 * 19, {0x22, 0x40});
    EXPECT_EQ(palette_get_color(5), (Rgb{0xff, 0, 0xff}));
    EXPECT_EQ(palette_get_color(200), (Rgb{0, 0xff, 0}));
    EXPECT_EQ(palette_get_color(255), (Rgb{0x08, 0x08, 0x08}));
    EXPECT_EQ(palette_get_color(17), (Rgb{0xff, 0, 0})) << "red alone";
    EXPECT_EQ(palette_get_color(18), (Rgb{0, 0, 0xff})) << "blue alone";
    EXPECT_EQ(palette_get_color(19), (Rgb{0x84, 0x08, 0x10})) << "each gun its own value";
}

// The players at ports 0x74 and 0x76, the DIP switches through the YM2203's port A (register 14).
TEST(MosaicProbe, EachPortIsReadWhereTheProgramLooks) {
    expect_port_reads("mosaic", {{0x74, 0, false, true}, {0x76, 1, false, true}});
    BoardRig board("mosaic");
    expect_channel_levels({{{"YM2203", 50}}});
    for (const u8 value : {0x5a, 0xa5}) {
        set_port(2, value);
        board.out(0x70, 14);
        EXPECT_EQ(board.in(0x71), value);
    }
    // The YM2203's two ports end at 0x71: writes to 0x72 and 0x73 reach none of its registers.
    board.out(0x70, 2);
    board.out(0x71, 0x5a);
    board.out(0x72, 0x07);
    board.out(0x73, 0x33);
    EXPECT_EQ(board.in(0x71), 0x5a);
}

// Each RAM's first and last bytes read back. Both layers lie fixed over the 512 x 256 bitmap, of
// which x 64-383 and y 16-239 show, so a layer's first and last cells (at (0, 0) and (504, 248))
// never show; its first and last cells in sight, 136 at (64, 16) and 1903 at (376, 232), show the
// code their two bytes give, one layer at a time: the background under a clear foreground (pen
// 255 all over), the foreground over a background of pen 255. A byte past the colours (0x24200)
// changes none of them.
TEST(MosaicProbe, EachRamAndEachLayersCellsInSightAtTheirEdges) {
    BoardRig board("mosaic", graphics_of(0xff));
    for (const u32 at :
         {0x20000u, 0x21fffu, 0x22000u, 0x22fffu, 0x23000u, 0x23fffu, 0x24000u, 0x241ffu}) {
        board.write(at, u8(at >> 4));
        EXPECT_EQ(board.read(at), u8(at >> 4)) << std::hex << at;
    }
    board.write_bytes(0x22000, {0, 0});
    board.write_bytes(0x22ffe, {0, 0});
    board.write_bytes(0x23000, {0, 0});
    board.write_bytes(0x23ffe, {0, 0});
    fill_element(1, 0x305, 3);
    fill_element(0, 0x306, 5);
    struct Cell {
        const char* what;
        u32 layer, cell;
        u8 code, high;
        int x, y;
        u32 shown;
    } const cells[] = {
        {"background cell 136", 0x22000, 136, 0x05, 0x03, 64, 16, 3},
        {"background cell 1903", 0x22000, 1903, 0x05, 0x03, 376, 232, 3},
        {"foreground cell 136", 0x23000, 136, 0x06, 0x03, 64, 16, 5},
        {"foreground cell 1903", 0x23000, 1903, 0x06, 0x03, 376, 232, 5},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        board.write_bytes(c.layer + 2 * c.cell, {c.code, c.high});
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.shown);
        EXPECT_EQ(board.color_at(c.x + 7, c.y + 7), c.shown);
        EXPECT_EQ(board.color_at(c.x == 64 ? 72 : 375, c.y), 255u) << "the cell beside it";
        board.write_bytes(c.layer + 2 * c.cell, {0, 0});
    }
    const Rgb first = palette_get_color(0);
    board.write(0x24200, u8(~board.read(0x24000)));
    EXPECT_EQ(palette_get_color(0), first);
}

// The Z180's own 64 registers answer the ports whose bits 7-6 equal IOCR's (port 0x3f) and whose
// upper byte is 0, the board's map seeing each access too; the board answers 0x70-0x71 (the
// YM2203), 0x74 and 0x76 (the players) and drops writes to 0x00-0x3f. A program of the test's own
// reads each port with IN0 and stores what it read at 0x20000 on (logical 0xf000 once CBR is 0x11):
// before the block moves, after IOCR = 0x40 moves it over the board's ports, and after it is moved
// back. Unmapped ports read 0.
TEST(MosaicProbe, TheCpusRegisterBlockAndTheBoardsPortsBesideIt) {
    struct Step {
        const char* what;
        std::vector<u8> code;  // run before the read
        u8 port;
        u8 read;
    } const steps[] = {
        {"CBAR, in the block at 0x00", {}, 0x3a, 0xf0},
        {"CNTLA0, the block's first register", {}, 0x00, 0x10},
        {"the first port past the block", {}, 0x40, 0x00},
        {"player 1 at 0x74", {}, 0x74, 0x5a},
        {"player 2 at 0x76", {}, 0x76, 0xa5},
        {"0x75, between the players", {}, 0x75, 0x00},
        {"0x77, past the players", {}, 0x77, 0x00},
        {"0x73, below the players", {}, 0x73, 0x00},
        // ld a,0x40; out0 (0x3f),a: the block moves to 0x40-0x7f.
        {"IOCR, now at 0x7f", {0x3e, 0x40, 0xed, 0x39, 0x3f}, 0x7f, 0x40},
        {"CBAR, now at 0x7a", {}, 0x7a, 0xf0},
        {"CNTLA0, now at 0x40", {}, 0x40, 0x10},
        {"ITC over player 1's port", {}, 0x74, 0x01},
        {"0x3a, the board's now", {}, 0x3a, 0x00},
        {"the first port past the moved block", {}, 0x80, 0x00},
        // ld a,0; out0 (0x38),a: to the board alone, so CBR keeps 0x11 and the stores land.
        {"a write to 0x38, dropped by the board", {0x3e, 0x00, 0xed, 0x39, 0x38}, 0x78, 0x11},
        // ld a,14; out0 (0x70),a: the YM2203's register 14 is selected, and DSTAT written.
        {"DMODE over the YM2203's data port", {0x3e, 0x0e, 0xed, 0x39, 0x70}, 0x71, 0x00},
        // ld a,0; out0 (0x7f),a: the block moves back.
        {"player 1 at 0x74 again", {0x3e, 0x00, 0xed, 0x39, 0x7f}, 0x74, 0x5a},
        {"the switches through register 14, selected while the block lay over it", {}, 0x71, 0x3c},
        {"CBAR at 0x3a again", {}, 0x3a, 0xf0},
    };
    // ld a,0x11; out0 (0x38),a
    std::vector<u8> program = {0x3e, 0x11, 0xed, 0x39, 0x38};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        program.insert(program.end(), step.code.begin(), step.code.end());
        // in0 a,(port); ld (0xf000 + i),a
        program.insert(program.end(), {0xed, 0x38, step.port, 0x32, u8(i), 0xf0});
    }
    program.insert(program.end(), {0x18, 0xfe});  // jr *
    BoardRig board("mosaic", region_with(REGION_TYPE_CPU1, {{0, program}}));
    set_port(0, 0x5a);
    set_port(1, 0xa5);
    set_port(2, 0x3c);
    board.run_frames(2);
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(board.read(0x20000 + u32(i)), steps[i].read) << steps[i].what;
    }
}

// The board drives neither DMA request, so the program's DMA moves memory to memory. With the
// register block moved to 0x40-0x7f, the program sets channel 0 up at the moved ports (SAR0 at
// 0x60, DMODE at 0x71, DSTAT at 0x70 over the YM2203's ports) to burst a cell's two bytes from the
// program ROM at 0x1000 into foreground cell (10, 3): the cell shows its new tile on the next
// drawing, after one drawn before the copy, and DSTAT (0x31) and BCR0L (0) read back through the
// moved block show the transfer ended.
TEST(MosaicProbe, TheProgramsDmaThroughTheMovedBlockRedrawsTheCellItFills) {
    const u32 cell = 0x23000 + 2 * (3 * 64 + 10);
    std::vector<u8> program = {0x3e, 0x11, 0xed, 0x39, 0x38,   // ld a,0x11; out0 (0x38),a
                               0x3e, 0x40, 0xed, 0x39, 0x3f};  // the block to 0x40
    const std::pair<u8, u8> writes[] = {
        {0x60, 0x00},     {0x61, 0x10},          {0x62, 0x00},            // SAR0
        {0x63, u8(cell)}, {0x64, u8(cell >> 8)}, {0x65, u8(cell >> 16)},  // DAR0
        {0x66, 0x02},     {0x67, 0x00},                                   // BCR0
        {0x71, 0x02},     {0x70, 0x60},  // DMODE: memory up, a burst; DSTAT: DE0, DME
    };
    for (const auto& [port, value] : writes) {
        program.insert(program.end(), {0x3e, value, 0xed, 0x39, port});  // ld a; out0 (port),a
    }
    // in0 a,(0x70); ld (0xf000),a; in0 a,(0x66); ld (0xf001),a; jr *
    program.insert(program.end(), {0xed, 0x38, 0x70, 0x32, 0x00, 0xf0, 0xed, 0x38, 0x66, 0x32, 0x01,
                                   0xf0, 0x18, 0xfe});
    BoardRig board("mosaic", region_with(REGION_TYPE_CPU1, {{0, program}, {0x1000, {0x05, 0x03}}}));
    fill_element(0, 0x305, 3);
    board.draw();
    board.run_frames(1);
    EXPECT_EQ(board.read(cell), 0x05);
    EXPECT_EQ(board.read(cell + 1), 0x03);
    EXPECT_EQ(board.read(0x20000), 0x31) << "DSTAT";
    EXPECT_EQ(board.read(0x20001), 0x00) << "BCR0L";
    board.draw();
    EXPECT_EQ(board.color_at(84, 28), 3u);
}

}  // namespace
}  // namespace vesk
