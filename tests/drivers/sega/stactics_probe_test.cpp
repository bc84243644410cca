// The Space Tactics board against the values its description gives: each of the four layers'
// cells where the mirror, the scrolls and the mount put them, in the colour of layer B's code and
// the palette page through the colour PROM's pairs; the status line's glyphs; the mount's motor
// and its positions; the beam's speed from its latch; the ports; the pens; a state load.
#include <gtest/gtest.h>

#include <functional>

#include "core/cabinet.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A colour PROM whose low nibbles tell its places apart, none of them 0.
u8 prom(u32 at) { return u8(((at >> 4) * 3 + at + (at >> 8) * 5) % 15 + 1); }

RomFiller roms() { return numbered_regions({REGION_TYPE_PROMS}, prom); }

// Pen 1 of the cell's colour c = (B's code >> 4) + 64 x page comes from pairs 0-15 of the page for
// layer B (PROM 0x10 + c), 16-31 for F (0x20), 32-47 for E (0x40 + c), 48-63 for D (0x80 + c).
struct Layer {
    const char* name;
    u32 codes, characters;
    u32 prom_at;  // for colour 3 of page 0
    u32 scroll;   // the scroll RAM's page, or 0
};

constexpr Layer layers[] = {
    {"D", 0xd000, 0xd800, 0x83, 0x8400},
    {"E", 0xe000, 0xe800, 0x43, 0x8500},
    {"F", 0xf000, 0xf800, 0x20, 0x8600},
    {"B", 0xb000, 0xb800, 0x13, 0},
};

// Cell (3, 2) of each layer, its character's first pixel set, is seen in the mirror at
// (255 - 24, 16); a page moves its colour 256 bytes on in the PROM; a scroll of 5 moves it down.
TEST(StacticsProbe, EachLayerShowsInTheMirrorInLayerBsColour) {
    constexpr u32 cell = 2 * 32 + 3;
    for (const Layer& layer : layers) {
        for (const int page : {0, 1, 2}) {
            for (const bool scrolled : {false, true}) {
                if (scrolled && !layer.scroll) continue;
                SCOPED_TRACE(testing::Message()
                             << layer.name << " page " << page << (scrolled ? " scrolled" : ""));
                BoardRig board("stactics", roms());
                const u8 code = layer.codes == 0xb000 ? 0x35 : 0x07;
                board.write(layer.characters + 8 * code, 0x80);
                board.write(layer.codes + cell, code);
                if (layer.codes != 0xb000) board.write(0xb000 + cell, 0x35);  // B's char is blank
                board.write(0x6006, page & 1);
                board.write(0x6007, page >> 1);
                if (scrolled) board.write(layer.scroll + 5, 0x01);
                board.draw();
                const int y = 16 + (scrolled ? 5 : 0);
                EXPECT_EQ(board.color_at(231, y), prom(layer.prom_at + 256u * page) & 0x0fu);
                EXPECT_EQ(board.color_at(230, y), 0u);
            }
        }
    }
}

// A scroll byte counts only when its bit 0 is set and it changed; the palette select's bits each
// from bit 0 of their own address.
TEST(StacticsProbe, TheScrollAndPaletteLatchesTakeOnlyTheirBits) {
    BoardRig board("stactics", roms());
    board.write(0xd800 + 8 * 7, 0x80);
    board.write(0xd000 + 2 * 32 + 3, 7);
    board.write(0x8400 + 9, 0x02);  // bit 0 clear: no scroll
    board.write(0x6006, 0xfe);      // bit 0 clear: page 0
    board.draw();
    EXPECT_EQ(board.color_at(231, 16), prom(0x80) & 0x0fu);
    board.write(0x8400 + 9, 0x03);
    board.write(0x6007, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(231, 16 + 9), prom(0x280) & 0x0fu);
}

// The scroll RAM picks its layer by bits 8-10 of the offset: a set byte at 0x8400-0x84ff scrolls
// layer D by its address's low byte (0x8410: 16 lines down, and again at 0x8c10, which bits 8-10
// read as the same page); 0x83ff, 0x8510 (E's), 0x86ff (F's) and 0x8700 leave D where it is.
TEST(StacticsProbe, EachScrollPageAtItsEdges) {
    const struct {
        u32 address;
        int y;
    } cases[] = {{0x83ff, 16}, {0x8410, 32}, {0x8510, 16},
                 {0x86ff, 16}, {0x8700, 16}, {0x8c10, 32}};
    for (const auto& c : cases) {
        BoardRig board("stactics", roms());
        board.write(0xd800 + 8 * 7, 0x80);
        board.write(0xd000 + 2 * 32 + 3, 7);
        board.write(c.address, 0x01);
        board.draw();
        EXPECT_EQ(board.color_at(231, c.y), prom(0x80) & 0x0fu) << std::hex << c.address;
    }
}

// With the motor on, port 3 bit 5 low moves the mount right and port 4 bit 1 low down, one a
// frame, read at 0xa000 as h + 0x80 and at 0x9000 as 0x70 - v; with it off, each drifts back to
// 0 one a frame.
TEST(StacticsProbe, TheMotorMovesTheMountAndThePicture) {
    BoardRig board("stactics", roms());
    board.write(0xd800 + 8 * 7, 0x80);
    board.write(0xd000 + 2 * 32 + 3, 7);
    const u32 lit = prom(0x80) & 0x0fu;
    board.write(0x6016, 1);
    set_port(3, 0xdf);
    set_port(4, 0xfd);
    board.run_frames(3);
    EXPECT_EQ(board.read(0xa000), 0x83);
    EXPECT_EQ(board.read(0x9000), 0x70 - 3);
    board.draw();
    EXPECT_EQ(board.color_at(231 + 3, 16 + 3), lit);
    set_port(3, 0xbf);  // bit 6: left
    set_port(4, 0xfe);  // bit 0: up
    board.run_frames(5);
    EXPECT_EQ(board.read(0xa000), 0x80 - 2);
    EXPECT_EQ(board.read(0x9000), 0x70 + 2);
    board.write(0x6016, 0);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa000), 0x80 - 1);
    EXPECT_EQ(board.read(0x9000), 0x70 + 1);
    board.run_frames(3);
    EXPECT_EQ(board.read(0xa000), 0x80);
    EXPECT_EQ(board.read(0x9000), 0x70);
}

// The labels in colour 0 (pen 1 from PROM 0x10), the digits in colour 0x10 (PROM 0x20), at y 248,
// not mirrored: "S" and the colon at 16 and 22, score entries 1-6 from x 28 six apart, credit
// entries 7-8 as glyph (~n & 0x0f) + 0x10 at 92 and 94.
TEST(StacticsProbe, TheStatusLineShowsItsGlyphs) {
    BoardRig board("stactics", roms());
    board.write(0x6061, 0x0e);  // glyph 0x0e: the column at pixel 3
    board.write(0x6067, 0x0e);  // glyph 0x11: a dot at pixel 0
    board.write(0x6068, 0x0e);
    board.draw();
    const u32 label = prom(0x10) & 0x0fu, digit = prom(0x20) & 0x0fu;
    struct Pixel {
        int x, y;
        u32 pen;
    } const pixels[] = {
        {16, 248, 0},     {17, 248, label}, {18, 248, label}, {16, 249, label},
        {22, 248, 0},     {23, 249, label}, {31, 248, digit}, {30, 248, 0},
        {92, 248, digit}, {93, 248, 0},     {94, 248, digit}, {92, 249, 0},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << p.x << ", " << p.y;
}

// The speed is 19 / 8 of the falling edges round the latch's byte; a shot arrives once the beam,
// from 0, passes 0x8a.
TEST(StacticsProbe, TheBeamsSpeedComesFromItsLatchsEdges) {
    struct Case {
        u8 latch;
        int frames;  // until it arrives; 0 for never
    } const cases[] = {{0x01, 70}, {0x5a, 20}, {0xaa, 16}, {0x00, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.latch));
        BoardRig board("stactics");
        board.write(0x6030, c.latch);
        EXPECT_EQ(board.read(0x8000) & 0x82, 0x82) << "standing by, not arrived";
        board.write(0x6040, 0);
        int frame = 0;
        while (frame < 100 && (board.read(0x8000) & 0x80)) {
            board.draw();
            ++frame;
        }
        EXPECT_EQ(frame, c.frames ? c.frames : 100);
    }
}

// Port 0 at 0x5000, the switches at 0x6000; port 2's high nibble at 0x7000 with the frame count's
// bit 3; port 3 at 0x8000 but bits 1 and 7; the coin lockouts while bit 0 is low.
TEST(StacticsProbe, EachPortIsReadWhereTheHandlerLooks) {
    expect_port_reads("stactics", {{0x5000, 0}, {0x6000, 1}, {0x5fff, 0}, {0x6fff, 1}});
    BoardRig board("stactics");
    set_port(2, 0xa5);
    set_port(3, 0x7f);
    EXPECT_EQ(board.read(0x7000) & 0xf8, 0xa0);
    EXPECT_EQ(board.read(0x8000), (0x7f & 0x7d) | 0x02 | 0x80);
    for (int frame = 0; frame < 8; ++frame) board.draw();
    EXPECT_EQ(board.read(0x7000) & 0xf8, 0xa8) << "frame 8";
    board.write(0x6000, 0x00);
    board.write(0x6001, 0x01);
    EXPECT_TRUE(coin_lockouts[0]);
    EXPECT_FALSE(coin_lockouts[1]);
}

TEST(StacticsProbe, TheSixteenPens) {
    BoardRig board("stactics");
    const u8 greens[4] = {0x00, 0xff, 0x34, 0x33};
    for (u32 pen = 0; pen < 16; ++pen) {
        const Rgb expected{u8(pen & 1 ? 0xff : 0), greens[(pen >> 1 & 1) | (pen >> 3 & 1) << 1],
                           u8(pen & 4 ? 0xff : 0)};
        EXPECT_EQ(palette_get_color(pen), expected) << pen;
    }
}

// The layers' characters, codes and the page come back with a loaded state.
TEST(StacticsProbe, AStateLoadBringsBackTheLayers) {
    BoardRig board("stactics", roms());
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            for (u32 at = 0; at < 0x800; at += 3) board.write(0xd800 + at, u8(at * 5));
            for (u32 at = 0; at < 0x400; at += 2) board.write(0xd000 + at, u8(at));
            board.write(0x6006, 1);
        },
        [&] {
            for (u32 at = 0; at < 0x800; at += 3) board.write(0xd800 + at, 0x18);
            board.write(0x6006, 0);
        },
        draw_picture);
}

}  // namespace
}  // namespace vesk
