// The 2C03 against its description, on the PlayChoice-10's game board (one chip, its colours from
// pen 256, its picture on the lower monitor): a pattern pixel by pixel through the name table and
// the scroll, the colours before the palette is written, a sprite upright and flipped, the order of
// two sprites and their priority against the background, and the 8 x 16 sprites' pattern table.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int game_cpu = 1;
constexpr int lower_monitor = 240;

// Two planes a row, the low one first: every pixel of a row a pen of its own.
constexpr std::array<u8, 8> low_plane{0xf0, 0x0f, 0xaa, 0x55, 0x81, 0x42, 0x24, 0x18};
constexpr std::array<u8, 8> high_plane{0xcc, 0x33, 0xf0, 0x0f, 0xff, 0x00, 0x3c, 0xc3};

// The pen of pixel x of row y: bit 7 - x of the row's two planes, the second the higher.
u32 pen_by_hand(int x, int y) {
    return u32(bit(high_plane[size_t(y)], 7 - x) * 2 + bit(low_plane[size_t(y)], 7 - x));
}

struct Ppu {
    BoardRig& board;

    void reg(int n, u8 data) { board.write(0x2000 + u32(n), data, game_cpu); }
    void address(u16 at) {
        board.read(0x2002, game_cpu);
        reg(6, u8(at >> 8));
        reg(6, u8(at));
    }
    void fill(u16 at, std::initializer_list<u8> bytes) {
        address(at);
        for (const u8 byte : bytes) reg(7, byte);
    }
    void pattern(u32 n, const std::array<u8, 8>& low, const std::array<u8, 8>& high) {
        address(u16(16 * n));
        for (const u8 byte : low) reg(7, byte);
        for (const u8 byte : high) reg(7, byte);
    }
    void sprite(int n, u8 y, u8 tile, u8 attributes, u8 x) {
        reg(3, u8(n * 4));
        for (const u8 byte : {y, tile, attributes, x}) reg(4, byte);
    }
    // The scroll last, after every address write, which also sets the scroll's latch.
    void show(u8 x, u8 y, u8 control = 0x00, u8 mask = 0x1e) {
        reg(0, control);
        board.read(0x2002, game_cpu);
        reg(5, x);
        reg(5, y);
        reg(1, mask);
        // The picture under way when the registers change is drawn partly with the address
        // writes' scroll; the third frame is drawn whole with these.
        board.run_frames(3);
        board.draw();
    }
    u32 shown(int x, int y) { return board.color_at(x, lower_monitor + y); }
};

u32 ppu_pen(u32 color) { return Machine->pens[256 + color]; }

constexpr std::array<u8, 8> solid{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

struct Rig {
    BoardRig board{"pc_rnatk"};
    Ppu ppu{board};
    Rig() {
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        ppu.pattern(1, low_plane, high_plane);
        ppu.pattern(2, solid, solid);
    }
    void colors() {
        ppu.fill(0x3f00, {0x0f, 0x11, 0x12, 0x13});
        ppu.fill(0x3f11, {0x21, 0x22, 0x23, 0x20, 0x25, 0x26, 0x27, 0x20, 0x29, 0x2a, 0x2b});
    }
};

// Cell (3, 2) of the first name table holds pattern 1: with the scroll at (sx, sy) its pixel (x, y)
// lands at (24 + x - sx, 16 + y - sy), pen 0 in the background colour of 0x3f00 and pens 1-3 in
// 0x3f01-0x3f03; before the palette is written pen p shows PPU colour p.
TEST(Ppu2C03Probe, APatternLandsPixelByPixelWhereTheScrollPutsIt) {
    struct Case {
        const char* what;
        u8 scroll_x, scroll_y;
        bool colors;
    };
    for (const Case& c : {
             Case{"no scroll", 0, 0, true},
             Case{"fine x 3", 3, 0, true},
             Case{"x 13, y 5", 13, 5, true},
             Case{"before the palette is written", 0, 0, false},
         }) {
        SCOPED_TRACE(c.what);
        Rig rig;
        if (c.colors) rig.colors();
        rig.ppu.fill(0x2000 + 2 * 32 + 3, {0x01});
        rig.ppu.show(c.scroll_x, c.scroll_y);
        const std::array<u32, 4> colors =
            c.colors ? std::array<u32, 4>{0x0f, 0x11, 0x12, 0x13} : std::array<u32, 4>{0, 1, 2, 3};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(rig.ppu.shown(24 + x - c.scroll_x, 16 + y - c.scroll_y),
                          ppu_pen(colors[pen_by_hand(x, y)]))
                    << x << ", " << y;
            }
        }
    }
}

// A sprite is y, tile, attributes (7 flip y, 6 flip x, 5 behind, 0-1 the palette of 0x3f1x), x,
// its top line y + 1; pen 0 shows what lies behind.
TEST(Ppu2C03Probe, ASpriteLandsPixelByPixelUprightAndFlipped) {
    struct Case {
        const char* what;
        u8 attributes;
        bool flip_x, flip_y;
    };
    for (const Case& c : {Case{"upright", 0x01, false, false}, Case{"flip x", 0x41, true, false},
                          Case{"flip y", 0x81, false, true}, Case{"both", 0xc1, true, true}}) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.colors();
        rig.ppu.sprite(0, 99, 0x01, c.attributes, 120);
        rig.ppu.show(0, 0);
        const std::array<u32, 4> colors{0x0f, 0x25, 0x26, 0x27};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int sx = 120 + (c.flip_x ? 7 - x : x);
                const int sy = 100 + (c.flip_y ? 7 - y : y);
                EXPECT_EQ(rig.ppu.shown(sx, sy), ppu_pen(colors[pen_by_hand(x, y)]))
                    << x << ", " << y;
            }
        }
    }
}

// A sprite's x is a byte counted from the line's first dot, and columns past 255 are dropped: at
// x 252 its first four columns (its last four, flipped in x) show at dots 252-255, and nothing of
// it comes round to the left end, which keeps the background colour. The left end is reached by x 0
// and the left column's mask (the stacking probe below).
TEST(Ppu2C03Probe, ASpritePartlyOffTheRightEdgeShowsItsPartAndNoneAtTheLeft) {
    for (const bool flip_x : {false, true}) {
        SCOPED_TRACE(flip_x ? "flip x" : "upright");
        Rig rig;
        rig.colors();
        rig.ppu.sprite(0, 99, 0x01, u8(flip_x ? 0x41 : 0x01), 252);
        rig.ppu.show(0, 0);
        const std::array<u32, 4> colors{0x0f, 0x25, 0x26, 0x27};
        for (int y = 0; y < 8; ++y) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(rig.ppu.shown(252 + i, 100 + y),
                          ppu_pen(colors[pen_by_hand(flip_x ? 7 - i : i, y)]))
                    << i << ", " << y;
                EXPECT_EQ(rig.ppu.shown(i, 100 + y), ppu_pen(0x0f)) << i << ", " << y;
            }
        }
    }
}

// The lower-numbered sprite lies on top whatever its palette; a sprite behind the background shows
// only over its pen 0, and still hides the later sprites where it lies; with the left column's
// bits clear the first 8 pixels show neither background nor sprites.
TEST(Ppu2C03Probe, SpritesStackByNumberAndHideBehindTheBackground) {
    struct Case {
        const char* what;
        u8 first_attributes, second_attributes;
        bool background;  // an opaque tile under the sprites
        u8 mask;
        int x;
        u32 shown;  // the PPU colour at the sprites' corner
    };
    for (const Case& c : {
             Case{"first over second", 0x01, 0x02, false, 0x1e, 120, 0x27},
             Case{"first over second, palettes swapped", 0x02, 0x01, false, 0x1e, 120, 0x2b},
             Case{"behind, over the background's pen 0", 0x21, 0x02, false, 0x1e, 120, 0x27},
             Case{"behind an opaque tile, and hiding the second", 0x21, 0x02, true, 0x1e, 120,
                  0x13},
             Case{"in front of an opaque tile", 0x01, 0x02, true, 0x1e, 120, 0x27},
             Case{"left column hidden", 0x01, 0x02, true, 0x18, 0, 0x0f},
             Case{"left column shown", 0x01, 0x02, true, 0x1e, 0, 0x27},
         }) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.colors();
        if (c.background) rig.ppu.fill(u16(0x2000 + 12 * 32 + c.x / 8), {0x02});
        rig.ppu.sprite(0, 95, 0x02, c.first_attributes, u8(c.x));
        rig.ppu.sprite(1, 95, 0x02, c.second_attributes, u8(c.x));
        rig.ppu.show(0, 0, 0x00, c.mask);
        EXPECT_EQ(rig.ppu.shown(c.x, 96), ppu_pen(c.shown));
    }
}

// 8 x 16 sprites: an odd tile takes its two patterns from the table at 0x1000 (tile - 1 and tile),
// an even one from 0x0000, the upper half first.
TEST(Ppu2C03Probe, TallSpritesTakeTheirTableFromTheTilesLowBit) {
    Rig rig;
    rig.colors();
    rig.ppu.pattern(0x102, solid, {});  // pen 1
    rig.ppu.pattern(0x103, {}, solid);  // pen 2
    rig.ppu.pattern(3, solid, solid);   // pen 3, in the other table
    rig.ppu.sprite(0, 99, 0x03, 0x00, 120);
    rig.ppu.sprite(1, 99, 0x02, 0x00, 160);
    rig.ppu.show(0, 0, 0x20);
    EXPECT_EQ(rig.ppu.shown(120, 100), ppu_pen(0x21));
    EXPECT_EQ(rig.ppu.shown(120, 108), ppu_pen(0x22));
    EXPECT_EQ(rig.ppu.shown(160, 100), ppu_pen(0x23)) << "tile 2: patterns 2 and 3 at 0x0000";
    EXPECT_EQ(rig.ppu.shown(160, 108), ppu_pen(0x23));
}

// Eight sprites with pixels on a line set the overflow bit, which the last drawn line leaves for
// the vertical blank, and the ninth is not drawn; in greyscale (mask bit 0) every colour keeps only
// its level bits, 0x30.
TEST(Ppu2C03Probe, TheNinthSpriteOfALineAndTheGreyscale) {
    for (const int sprites : {8, 6}) {  // and one more at x 200
        SCOPED_TRACE(sprites);
        Rig rig;
        rig.colors();
        for (int n = 0; n < sprites; ++n) rig.ppu.sprite(n, 232, 0x02, 0x01, u8(16 * n));
        rig.ppu.sprite(sprites, 232, 0x02, 0x02, 200);
        rig.ppu.show(0, 0);
        EXPECT_EQ(rig.board.read(0x2002, game_cpu) & 0x20, sprites == 8 ? 0x20 : 0x00);
        EXPECT_EQ(rig.ppu.shown(200, 236), ppu_pen(sprites == 8 ? 0x0f : 0x2b));
    }
    Rig rig;
    rig.colors();
    rig.ppu.fill(0x2000 + 2 * 32 + 3, {0x01});
    rig.ppu.show(0, 0, 0x00, 0x1f);
    EXPECT_EQ(rig.ppu.shown(24, 16), ppu_pen(0x13 & 0x30)) << "pen 3";
    EXPECT_EQ(rig.ppu.shown(30, 16), ppu_pen(0x0f & 0x30)) << "pen 0, the background colour";
}

// The PPU's address decode through register 7: each name table page's first and last byte reads
// back 0x1000 on (0x3000-0x3eff mirror 0x2000-0x2eff), the last of the mirror included; a palette
// read at 0x3f00 is buffered from the name table page under it, and 0x3ff0 on from the palette
// bytes themselves. A read returns the byte the read before it fetched.
TEST(Ppu2C03Probe, RegisterSevenDecodesNameTablesMirrorsAndPalette) {
    Rig rig;
    Ppu& ppu = rig.ppu;
    const auto read_at = [&](u16 at) {
        ppu.address(at);
        ppu.board.read(0x2007, game_cpu);
        return ppu.board.read(0x2007, game_cpu);
    };
    for (const u16 at : {0x2000, 0x23ff, 0x2400, 0x27ff, 0x2800, 0x2bff, 0x2c00, 0x2eff}) {
        const u8 value = u8(at ^ (at >> 8));
        ppu.fill(at, {value});
        EXPECT_EQ(read_at(at), value) << std::hex << at;
        EXPECT_EQ(read_at(u16(at + 0x1000)), value) << std::hex << at << " + 0x1000";
    }
    ppu.fill(0x3eff, {0x5e});
    EXPECT_EQ(read_at(0x2eff), 0x5e);
    ppu.fill(0x2f00, {0x6b});
    ppu.fill(0x3f00, {0x0d});
    EXPECT_EQ(read_at(0x3f00), 0x6b) << "the name table byte under the palette";
    ppu.fill(0x3ff0, {0x2c});
    EXPECT_EQ(read_at(0x3ff0), 0x2c) << "the palette byte itself";
}

// The chip's eight registers repeat every eight bytes through 0x2000-0x3fff: the sprite RAM's
// address and data (registers 3 and 4) and the PPU address and data (6 and 7) reached at their
// mirrors up to the window's last byte.
TEST(Ppu2C03Probe, TheRegistersRepeatEveryEightBytesToTheWindowsEnd) {
    Rig rig;
    BoardRig& board = rig.board;
    board.write(0x3ffb, 0x10, game_cpu);  // register 3
    board.write(0x200c, 0x5a, game_cpu);  // register 4: sprite byte 0x10, then 0x11
    board.write(0x2fe4, 0xa5, game_cpu);
    board.write(0x200b, 0x10, game_cpu);
    EXPECT_EQ(board.read(0x3ffc, game_cpu), 0x5a);
    board.write(0x2003, 0x11, game_cpu);
    EXPECT_EQ(board.read(0x2004, game_cpu), 0xa5);
    board.read(0x3ffa, game_cpu);  // register 2: the address toggle starts again
    board.write(0x3ffe, 0x21, game_cpu);
    board.write(0x200e, 0x05, game_cpu);
    board.write(0x3fff, 0x77, game_cpu);
    rig.ppu.address(0x2105);
    board.read(0x2007, game_cpu);
    EXPECT_EQ(board.read(0x2fff, game_cpu), 0x77);
}

// The PlayChoice-10's BIOS reads its two switch banks at ports 1 and 2, and port 0 bit 3 low only
// after a game NMI, until port 3 is read.
TEST(PlayChoice10Probe, TheBiosReadsItsSwitchesAndTheGamesNmi) {
    Rig rig;
    BoardRig& board = rig.board;
    set_switches(1, 0x2a);
    set_switches(2, 0x95);
    EXPECT_EQ(board.in(0x01), 0x2a);
    EXPECT_EQ(board.in(0x02), 0x95);
    EXPECT_EQ(board.in(0x00) & 0x08, 0x08);
    rig.ppu.reg(0, 0x80);  // the chip's NMI on
    board.run_frames(3);
    EXPECT_EQ(board.in(0x00) & 0x08, 0x00);
    board.in(0x03);
    EXPECT_EQ(board.in(0x00) & 0x08, 0x08);
}

// The PlayChoice-10's pads load on a strobe with bit 0 clear and shift out at bit 0 with bit 6
// set; while the controller mask is on (its reset value) pad 1's START and SELECT, bits 2-3, are
// hidden from the game.
TEST(PlayChoice10Probe, ThePadsLoadOnAClearStrobeAndHideStartUnderTheMask) {
    for (const bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "open");
        Rig rig;
        BoardRig& board = rig.board;
        const std::vector<u16> own = ports_of_their_own(5);
        if (!masked) board.out(0x01, 0x01);
        board.write(0x4016, 0x01, game_cpu);
        board.write(0x4016, 0x00, game_cpu);
        u8 pad1 = 0, pad2 = 0;
        for (int n = 0; n < 8; ++n) {
            const u8 one = board.read(0x4016, game_cpu);
            const u8 two = board.read(0x4017, game_cpu);
            EXPECT_EQ(one & 0xfe, 0x40);
            pad1 |= u8((one & 1) << n);
            pad2 |= u8((two & 1) << n);
        }
        EXPECT_EQ(pad1, u8(own[3] & (masked ? 0xf3 : 0xff)));
        EXPECT_EQ(pad2, u8(own[4]));
    }
}

// --- The VS. System boards ----------------------------------------------------------------------

// The dual board's second chip draws from pen 64 at x 256 on, for its own CPU; each CPU reads its
// own pads and switches: the cabinet bits and the first two switches in 0x4016 (bits 3-4), the
// other six in 0x4017, ports 4-7 standing for the second CPU as ports 0-3 for the first.
TEST(VsSystemProbe, TheDualBoardsSecondChipAndPortsAreItsOwn) {
    BoardRig board("vstennis");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    for (const int cpu : {0, 1}) {
        const auto on = [&](int n, u8 data) { board.write(0x2000 + u32(n), data, cpu); };
        board.read(0x2002, cpu);
        on(6, 0x3f);
        on(6, 0x00);
        on(7, cpu == 0 ? 0x16 : 0x21);
        on(1, 0x0a);
    }
    board.run_frames(3);
    board.draw();
    // Pattern rows of 0x80: pixel 7 of each row is pen 0, the background colour.
    EXPECT_EQ(board.color_at(7, 0), Machine->pens[0x16]);
    EXPECT_EQ(board.color_at(256 + 7, 0), Machine->pens[64 + 0x21]);

    set_switches(3, 0xa5);
    set_switches(7, 0x5a);
    EXPECT_EQ(board.read(0x4016, 0) & 0x18, (0xa5 & 3) << 3);
    EXPECT_EQ(board.read(0x4017, 0) & 0xfc, 0xa5 & 0xfc);
    EXPECT_EQ(board.read(0x4016, 1) & 0x18, (0x5a & 3) << 3);
    EXPECT_EQ(board.read(0x4017, 1) & 0xfc, 0x5a & 0xfc);
}

// The single boards' APU and DAC at 50, the dual board's four at 25, the PlayChoice-10's at 50.
TEST(VsSystemProbe, EachSoundChipPlaysAtItsLevel) {
    {
        BoardRig board("suprmrio");
        expect_channel_levels({{{"Nintendo #0", 50}, {"DAC #0", 50}}});
    }
    {
        BoardRig board("vstennis");
        expect_channel_levels(
            {{{"Nintendo #0", 25}, {"Nintendo #1", 25}, {"DAC #0", 25}, {"DAC #1", 25}}});
    }
    BoardRig board("pc_rnatk");
    expect_channel_levels({{{"Nintendo #0", 50}, {"DAC #0", 50}}});
}

// The gun games' fifth 0x4016 read after the strobe falls is 1, whatever the pad holds.
TEST(VsSystemProbe, TheGunGamesFifthReadAfterTheStrobeIsOne) {
    BoardRig board("duckhunt");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const std::vector<u16> own = ports_of_their_own(4);
    board.write(0x4016, 0x01);
    board.write(0x4016, 0x00);
    u8 latch = u8(own[0]);
    for (int n = 0; n < 8; ++n) {
        const u8 normal = u8((latch & 1) | own[2] | (own[3] & 3) << 3);
        EXPECT_EQ(board.read(0x4016), n == 4 ? 1 : normal) << "read " << n;
        latch >>= 1;
    }
}

// The VS. boards' strobe at 0x4016 also picks the 8 KB pattern bank of their picture chip by its
// bit 2 alone (the plain and the gun boards for the one chip, the dual board's each CPU for its
// own), as the chip reads it at pattern address 0 through 0x2007 (the second read, past the
// chip's read buffer). Each bank's bytes are its number + 0xa0.
TEST(VsSystemProbe, TheStrobesBitTwoPicksThePatternBank) {
    struct Step {
        int cpu;
        u8 data;
        int banks[2];  // each chip's bank after the write; the second -1 on a single board
    };
    struct Case {
        const char* game;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"starlstr",
         {{0, 0x04, {1, -1}},
          {0, 0x00, {0, -1}},
          {0, 0xfb, {0, -1}},
          {0, 0x05, {1, -1}},
          {0, 0x02, {0, -1}}}},
        {"duckhunt", {{0, 0x04, {1, -1}}, {0, 0x03, {0, -1}}}},
        {"vstennis", {{0, 0x06, {1, 0}}, {1, 0x06, {1, 1}}, {0, 0xfa, {0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2},
                                                [](u32 at) { return u8(0xa0 + (at >> 13)); }));
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        const auto pattern_byte = [&](int cpu) {
            board.read(0x2002, cpu);
            board.write(0x2006, 0x00, cpu);
            board.write(0x2006, 0x00, cpu);
            board.read(0x2007, cpu);
            return board.read(0x2007, cpu);
        };
        for (const Step& step : c.steps) {
            board.write(0x4016, step.data, step.cpu);
            for (int chip = 0; chip < 2; ++chip) {
                if (step.banks[chip] < 0) continue;
                EXPECT_EQ(pattern_byte(chip), u8(0xa0 + step.banks[chip]))
                    << "CPU " << step.cpu << " wrote " << int(step.data) << ", chip " << chip;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
