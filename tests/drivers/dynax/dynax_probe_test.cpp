// The Dynax blitter boards against the values their description gives: Sports Match's colours
// from its two PROMs; where a blitted pixel lands in its maps, flipped and with x and y exchanged,
// and where each layer's map shows under the scrolls, in its colour and palette bank, over the
// backdrop and hidden by its disable bit; the RST the interrupt controller builds from its
// sources, as a program takes it; the ports and the YM2203's two; Rong Rong's key select.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Each 5-bit field turned round, then widened as (v << 3) | (v >> 2).
u8 gun(u32 field) {
    u32 v = 0;
    for (int b = 0; b < 5; ++b) v |= ((field >> b) & 1) << (4 - b);
    return u8(v << 3 | v >> 2);
}

TEST(DynaxProbe, SportsMatchsColoursComeFromItsTwoProms) {
    const std::vector<std::pair<u32, u16>> colours = {
        {0, 0x0001}, {1, 0x0020}, {2, 0x4000}, {3, 0x7fff}, {0x101, 0x8000}, {0x1ff, 0x1234}};
    BoardRig board("sprtmtch", region_with(REGION_TYPE_PROMS, [&] {
                       std::map<u32, std::vector<u8>> pieces;
                       for (const auto& [i, x] : colours) {
                           pieces[i] = {u8(x >> 8)};
                           pieces[i + 0x200] = {u8(x)};
                       }
                       return pieces;
                   }()));
    for (const auto& [i, x] : colours) {
        EXPECT_EQ(palette_get_color(i), (Rgb{gun(x), gun(x >> 5), gun(x >> 10)})) << i;
    }
    EXPECT_EQ(int(palette_get_color(0).red), 0x84);  // bytes 0x00 and 0x01
}

enum Port : u8 {
    START = 0x01,
    X = 0x02,
    Y = 0x03,
    ADDRESS_0 = 0x04,
    SCROLL = 0x07,
    LAYERS_OFF = 0x30,
    DESTINATION = 0x32,
    PALETTES_LOW = 0x34,
    PALETTES_HIGH = 0x35,
    BACKGROUND = 0x36,
    FLIP = 0x41,
    PALETTE_BANK = 0x45,
};

void at_address(BoardRig& board, u32 address) {
    for (u8 n = 0; n < 3; ++n) board.out(ADDRESS_0 + n, u8(address >> 8 * n));
}

// One pixel of pen 3 at the blit's (x, y) into the maps the mask names.
void one_pixel(BoardRig& board, u8 mask, u8 x, u8 y, u8 flags) {
    board.out(DESTINATION, mask);
    at_address(board, 0);
    board.out(X, x);
    board.out(Y, y);
    board.out(START, flags);
}

// Screen x = map x + scroll x, y = map y + 8 + scroll y, both round 256; colour code
// ((palettes >> 4n) & 15) + 16 x bank, so pen 3 of layer n is that code x 16 + 3.
TEST(DynaxProbe, EachLayersMapShowsUnderTheScrollsInItsColour) {
    const auto pen = [](u32 colour) { return Machine->pens[colour]; };
    struct Case {
        const char* what;
        u8 mask, x, y, flags;
        bool flip;
        u8 scroll_x, scroll_y, bank, layers_off;
        int seen_x, seen_y;  // -1: not seen
        u32 colour;
    } const cases[] = {
        {"layer 0", 0x01, 10, 20, 0, false, 0, 0, 0, 0, 10, 28, 0x5 * 16 + 3},
        {"layer 1", 0x04, 10, 20, 0, false, 0, 0, 0, 0, 10, 28, 0x7 * 16 + 3},
        {"layer 2, the upper bank", 0x10, 10, 20, 0, false, 0, 0, 1, 0, 10, 28,
         (0x9 + 16) * 16 + 3},
        {"scrolled", 0x01, 10, 20, 0, false, 5, 3, 0, 0, 15, 31, 0x5 * 16 + 3},
        {"scrolled round", 0x01, 250, 20, 0, false, 10, 0, 0, 0, 4, 28, 0x5 * 16 + 3},
        {"x and y exchanged", 0x01, 10, 20, 0x08, false, 0, 0, 0, 0, 20, 18, 0x5 * 16 + 3},
        {"flipped: at 0x100 - x, 0x100 - y", 0x01, 10, 20, 0, true, 0, 0, 0, 0, 246, 244,
         0x5 * 16 + 3},
        {"flipped at x 0: nowhere", 0x01, 0, 20, 0, true, 0, 0, 0, 0, -1, -1, 0x5 * 16 + 3},
        {"hidden by its bit", 0x04, 10, 20, 0, false, 0, 0, 0, 0x02, -1, -1, 0x7 * 16 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprtmtch", patterned_rom_with({{"gfx1-1.bin", {0x31, 0x00}}}));
        board.out(PALETTES_LOW, 0x75);
        board.out(PALETTES_HIGH, 0x09);
        board.out(BACKGROUND, 0x42);
        board.out(PALETTE_BANK, c.bank);
        board.out(FLIP, c.flip ? 1 : 0);
        one_pixel(board, c.mask, c.x, c.y, c.flags);
        board.out(FLIP, 0);
        board.out(LAYERS_OFF, c.layers_off);
        board.out(ADDRESS_0 + 2, 0x00);
        board.out(SCROLL, c.scroll_x);
        board.out(ADDRESS_0 + 2, 0x40);  // bit 22: the scroll port writes y
        board.out(SCROLL, c.scroll_y);
        board.draw();
        const Rectangle seen = board.extent_of(pen(c.colour));
        if (c.seen_x < 0) {
            EXPECT_LT(seen.max_x, 0);
        } else {
            EXPECT_EQ(seen, (Rectangle{c.seen_x, c.seen_x, c.seen_y, c.seen_y}));
        }
        EXPECT_EQ(board.color_at(100, 100), pen((c.bank & 1) * 0x100 + 0x42)) << "the backdrop";
    }
}

// The blit's end replaces the address's bits 0-21 and keeps bit 22: a second start without a new
// address runs the stream after the first one's stop, and the scroll port still writes y. Streams
// at 0: pen 3 x 1, stop; then pen 5 x 2, stop.
TEST(DynaxProbe, ABlitLeavesTheAddressAtItsStopAndKeepsBit22) {
    BoardRig board("sprtmtch", patterned_rom_with({{"gfx1-1.bin", {0x31, 0x00, 0x52, 0x00}}}));
    const auto pen = [](u32 p) { return Machine->pens[5 * 16 + p]; };
    board.out(PALETTES_LOW, 0x05);
    board.out(DESTINATION, 0x01);
    at_address(board, 0x400000);
    board.out(X, 10);
    board.out(Y, 20);
    board.out(START, 0);
    board.out(X, 40);
    board.out(Y, 50);
    board.out(START, 0);
    board.out(SCROLL, 4);  // y, bit 22 being still set
    board.draw();
    EXPECT_EQ(board.color_at(10, 20 + 8 + 4), pen(3));
    EXPECT_EQ(board.color_at(40, 50 + 8 + 4), pen(5));
    EXPECT_EQ(board.color_at(41, 50 + 8 + 4), pen(5));
    EXPECT_NE(board.color_at(42, 50 + 8 + 4), pen(5));
    EXPECT_NE(board.color_at(40, 50 + 8), pen(5)) << "the x scroll written instead";
}

// Six blits, one into each map, overlapping, two streams of runs, skips and line feeds; one blit
// with the pen register's pen, one with x and y exchanged, one from x 0 and one that runs past
// x 255. Flipped, the blitter plots at 0x100 - x and 0x100 - y, one pixel past the mirror of
// either axis, and the maps show 8 lines down under the one pair of scrolls: a program that blits
// each stream one on in x and y and writes the scrolls (0x100 - x, 0xf0 - y) gets the upright
// picture turned half round on every layer.
TEST(DynaxProbe, TheFlippedScreenTurnsEveryLayerWithTheProgramsPlacesAndScrolls) {
    // Stream A: pen 1 x 3, pen 2 x 2, line; skip 5, pen 4 x 3, line; pen 6 x 4. Stream B at
    // 0x20: pen 7 x 11, line; pen 9 x 3, pen 10 x 2.
    std::vector<u8> streams(0x30, 0);
    const u8 a[] = {0x13, 0x22, 0x3f, 0x4d, 0x05, 0x03, 0x5f, 0x6c, 0x04, 0x00};
    const u8 b[] = {0x7b, 0x8f, 0x93, 0xa2, 0x00};
    std::copy(std::begin(a), std::end(a), streams.begin());
    std::copy(std::begin(b), std::end(b), streams.begin() + 0x20);
    struct Blit {
        u8 mask;
        u32 stream;
        u8 x, y, flags;
    };
    const Blit blits[] = {
        {0x01, 0x00, 30, 40, 0},    {0x02, 0x20, 28, 41, 0},    {0x04, 0x00, 32, 39, 0},
        {0x08, 0x20, 29, 42, 0x02}, {0x10, 0x20, 31, 40, 0x08}, {0x01, 0x20, 250, 200, 0},
        {0x20, 0x00, 0, 100, 0},
    };
    const auto draw = [&](bool flipped) {
        BoardRig board("sprtmtch", patterned_rom_with({{"gfx1-1.bin", streams}}));
        board.out(PALETTES_LOW, 0x75);
        board.out(PALETTES_HIGH, 0x09);
        board.out(BACKGROUND, 0x42);
        board.out(0x33, 0xc0);  // the pen register: pen 12
        board.out(FLIP, flipped ? 1 : 0);
        for (const Blit& blit : blits) {
            board.out(DESTINATION, blit.mask);
            at_address(board, blit.stream);
            board.out(X, u8(blit.x + flipped));
            board.out(Y, u8(blit.y + flipped));
            board.out(START, blit.flags);
        }
        board.out(ADDRESS_0 + 2, 0x00);
        board.out(SCROLL, flipped ? u8(0x100 - 5) : 5);
        board.out(ADDRESS_0 + 2, 0x40);
        board.out(SCROLL, flipped ? u8(0xf0 - 3) : 3);
        return picture_of(board);
    };
    expect_half_turn(draw(false), draw(true), "six maps");
}

// Map 2n + 1 is drawn translucent at level 128: each gun is 129/256 of its own and 127/256 of what
// lies under it, each part rounded down.
TEST(DynaxProbe, TheSecondMapOfALayerIsHalfSeenThrough) {
    BoardRig board("sprtmtch", patterned_rom_with({{"gfx1-1.bin", {0x31, 0x00}}}));
    board.out(PALETTES_LOW, 0x05);
    board.out(BACKGROUND, 0x42);
    one_pixel(board, 0x02, 10, 20, 0);
    board.draw();
    const auto gun = [](u32 pixel, int n) {
        const u32 mask = direct_rgb_components[size_t(n)];
        return (pixel & mask) / (mask & (~mask + 1));
    };
    const u32 over = Machine->pens[5 * 16 + 3];
    const u32 under = Machine->pens[0x42];
    const u32 seen = board.color_at(10, 28);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(gun(seen, n), gun(over, n) * 129 / 256 + gun(under, n) * 127 / 256)
            << "gun " << n;
    }
    EXPECT_NE(seen, under);
}

// A program of the test's own in interrupt mode 0: each RST it is handed logs its address and
// acknowledges the vblank and the blitter, and with `timer` the YM2203's timer A, which it loads
// and lets run on.
std::vector<u8> rst_logger(bool timer = false) {
    std::vector<u8> p(0x300, 0);
    const auto put = [&](u32 at, std::initializer_list<u8> bytes) {
        for (const u8 b : bytes) p[at++] = b;
    };
    put(0x00, {0xc3, 0x40, 0x00});  // jp 0x40
    for (u8 n = 0x08; n <= 0x38; n = u8(n + 8)) {
        put(n, {0xc3, u8(n), 0x01});                  // jp 0x100 + n
        put(0x100 + n, {0x3e, n, 0xc3, 0x00, 0x02});  // ld a, n; jp 0x200
    }
    // di; im 0; ld sp, 0x8000; ld hl, 0x7010; wait for 0x7002; ei; jr $
    put(0x40, {0xf3, 0xed, 0x46, 0x31, 0x00, 0x80, 0x21, 0x10, 0x70, 0x3a, 0x02, 0x70, 0xb7, 0x28,
               0xfa, 0xfb, 0x18, 0xfe});
    // ld (hl), a; inc hl; out (0x37), a; out (0x44), a
    put(0x200, {0x77, 0x23, 0xd3, 0x37, 0xd3, 0x44});
    // ld a, 0x27; out (0x10), a; ld a, 0x15; out (0x11), a: timer A loaded, on and its flag reset
    if (timer) put(0x206, {0x3e, 0x27, 0xd3, 0x10, 0x3e, 0x15, 0xd3, 0x11});
    put(timer ? 0x20e : 0x206, {0xfb, 0xc9});  // ei; ret
    return p;
}

TEST(DynaxProbe, TheInterruptControllerHandsTheZ80AnRstOfItsSources) {
    BoardRig board("sprtmtch", patterned_rom_with({{"cpu1-1.bin", rst_logger()}}));
    board.run_frames(1);
    board.out(DESTINATION, 0);
    board.out(START, 0x01);  // a clear of no map: the blitter's source
    board.run_frames(1);     // and the vblank's
    board.write(0x7002, 1);
    board.run_frames(3);  // a vblank is taken in the frame after it
    std::vector<u8> log;
    for (u32 n = 0; n < 3; ++n) log.push_back(board.read(0x7010 + n));
    // Blitter and vblank together: 0xc7 | 0x30, RST 30h; then each frame's vblank, RST 10h.
    EXPECT_EQ(log, (std::vector<u8>{0x30, 0x10, 0x10}));
}

// The YM2203's interrupt is the sound source: alone it gives RST 08h, with the vblank RST 18h.
TEST(DynaxProbe, TheSoundChipsInterruptIsRstEight) {
    BoardRig board("sprtmtch", patterned_rom_with({{"cpu1-1.bin", rst_logger(true)}}));
    const std::pair<u8, u8> timer[] = {{0x24, 0xc0}, {0x25, 0x00}, {0x27, 0x15}};
    for (const auto& [reg, value] : timer) {
        board.out(0x10, reg);
        board.out(0x11, value);
    }
    board.write(0x7002, 1);
    board.run_frames(3);
    std::vector<u8> log;
    for (u32 n = 0; n < 0x100 && board.read(0x7010 + n); ++n) log.push_back(board.read(0x7010 + n));
    EXPECT_NE(std::ranges::find(log, 0x08), log.end()) << testing::PrintToString(log);
    for (const u8 rst : log) {
        EXPECT_TRUE(rst == 0x08 || rst == 0x10 || rst == 0x18) << int(rst);
    }
}

TEST(DynaxProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads("sprtmtch",
                      {{0x20, 0, false, true}, {0x21, 1, false, true}, {0x22, 2, false, true}});
    // The YM2203's ports A and B read ports 3 and 4.
    BoardRig board("sprtmtch");
    set_port(3, 0x5a);
    set_port(4, 0xc3);
    EXPECT_EQ(board.in(0x23), 0xff);
    board.out(0x10, 0x0e);
    EXPECT_EQ(board.in(0x11), 0x5a);
    board.out(0x10, 0x0f);
    EXPECT_EQ(board.in(0x11), 0xc3);
}

// Rong Rong: the first clear bit of the select latch picks port 3, 4, 0 or 1; the second select
// at 2 gives port 2 at 0xa2 and 0xa3.
TEST(DynaxProbe, RongRongsKeySelectPicksAPort) {
    BoardRig board("rongrong");
    for (int port = 0; port < 5; ++port) set_port(port, u16(0x11 * (port + 1)));
    struct Case {
        u8 select;
        u8 read;
    } const cases[] = {
        {0xfe, 0x44}, {0xf2, 0x44}, {0xfd, 0x55}, {0xfb, 0x11}, {0xf7, 0x22}, {0xff, 0xff},
    };
    for (const Case& c : cases) {
        board.out(0x1e, c.select);
        EXPECT_EQ(board.in(0x1c), c.read) << std::hex << int(c.select);
    }
    board.out(0xa0, 2);
    EXPECT_EQ(board.in(0xa2), 0x33);
    EXPECT_EQ(board.in(0xa3), 0x33);
    board.out(0xa0, 3);
    EXPECT_EQ(board.in(0xa2), 0xff);
}

// After a machine reset in the middle of a run, with its registers and maps full of noise, Sports
// Match draws what its maps hold.
TEST(DynaxProbe, AResetLeavesThePictureAgreeingWithTheMaps) {
    expect_reset_keeps_caches({"sprtmtch", 1});
}

}  // namespace
}  // namespace vesk
