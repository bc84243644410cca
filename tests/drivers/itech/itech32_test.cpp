// The Incredible Technologies 32-bit boards: the blitter's raw and run-length images with their
// clip and colour latch, the pixel port, the palette formats and the sound board's handshake.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Time Killers: video register n at word n from 0x080000, colour latch A at 0x060000.
constexpr u32 VIDEO = 0x080000;
constexpr u32 COLOR_A = 0x060000;
constexpr u32 GROM_LENGTH = 0x800000;

void reg_w(BoardRig& board, u32 reg, u16 value) { board.write<u16>(VIDEO + 2 * reg, value); }
u16 reg_r(BoardRig& board, u32 reg) { return board.read<u16>(VIDEO + 2 * reg); }

// Graphics ROMs whose byte j is graphics(j); the four files are interleaved a byte each.
template <u8 (*Graphics)(u32)>
void graphics_of(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    const u32 chip = file.entry->offset;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = Graphics(u32(4 * i + chip));
}

u8 counting(u32 j) { return u8((j & 0x3f) + 1); }

// A run-length stream that begins at the last byte and wraps round to the first: three pixels
// repeating 0xff, then two literal pixels.
u8 wrapping_runs(u32 j) {
    switch (j) {
    case GROM_LENGTH - 1: return 0x03;
    case 0: return 0xff;
    case 1: return 0x82;
    case 2: return 0x11;
    case 3: return 0x22;
    default: return 0x00;
    }
}

struct Blit {
    u16 x, y, width, rows;
    u16 flags = 0;
    u16 x_step = 0x100;
    u32 source = 0;
    u16 command = 1;
};

void blit(BoardRig& board, const Blit& b) {
    reg_w(board, 3, b.flags);
    reg_w(board, 6, b.rows);
    reg_w(board, 7, b.width);
    reg_w(board, 8, u16(b.source));
    reg_w(board, 23, u16(b.source >> 16));
    reg_w(board, 9, b.x);
    reg_w(board, 10, b.y);
    reg_w(board, 11, 0x100);
    reg_w(board, 12, b.x_step);
    reg_w(board, 14, 0x100);
    reg_w(board, 4, b.command);
}

void clip_w(BoardRig& board, u16 left, u16 right, u16 top, u16 bottom) {
    reg_w(board, 18, left);
    reg_w(board, 19, right);
    reg_w(board, 20, top);
    reg_w(board, 21, bottom);
}

// Plane 0 drawn with latch 0x300, plane 1 off; an untouched pixel shows plane 1's 0x00ff.
constexpr u32 LATCH = 0x300;
constexpr u32 UNTOUCHED = 0x00ff;

void plane0_only(BoardRig& board) { board.write<u16>(COLOR_A, 0x83); }

TEST(Itech32, ARawBlitDrawsItsBlockInsideTheClipWithTheColourLatch) {
    BoardRig board("timekill", graphics_of<counting>);
    plane0_only(board);
    clip_w(board, 12, 16, 21, 23);
    blit(board, {.x = 10, .y = 20, .width = 8, .rows = 4, .flags = 0x400});
    board.draw();
    for (int y = 19; y <= 24; ++y) {
        for (int x = 9; x <= 18; ++x) {
            const bool inside = x >= 12 && x < 16 && y >= 21 && y < 23;
            const u32 source = u32((y - 20) * 8 + (x - 10));
            EXPECT_EQ(board.color_at(x, y), inside ? (LATCH | counting(source)) : UNTOUCHED)
                << x << ", " << y;
        }
    }

    EXPECT_EQ(reg_r(board, 1), 0x40) << "the blit is complete";
    reg_w(board, 1, 0x0040);
    EXPECT_EQ(reg_r(board, 1), 0x00);
}

// Without the clip enable, the blit ignores the clip registers and leaves them as they are; a
// source step of one half draws each pixel twice.
TEST(Itech32, AnUnclippedBlitAtHalfStepDrawsEachPixelTwice) {
    BoardRig board("timekill", graphics_of<counting>);
    plane0_only(board);
    clip_w(board, 0, 1, 0, 1);
    blit(board, {.x = 100, .y = 50, .width = 2, .rows = 1, .x_step = 0x80});
    board.draw();
    const u32 expected[] = {UNTOUCHED, 1, 1, 2, 2, UNTOUCHED};
    for (int i = 0; i < 6; ++i) {
        const u32 want = expected[i] == UNTOUCHED ? UNTOUCHED : (LATCH | expected[i]);
        EXPECT_EQ(board.color_at(99 + i, 50), want) << i;
    }
    EXPECT_EQ(reg_r(board, 18), 0);
    EXPECT_EQ(reg_r(board, 19), 1);
    EXPECT_EQ(reg_r(board, 21), 1);
}

// The run-length stream wraps round the graphics ROMs; with transparency, a repeat of 0xff draws
// nothing but still moves X on.
TEST(Itech32, ARunLengthBlitWrapsRoundTheRomsAndSkipsTransparentRuns) {
    BoardRig board("timekill", graphics_of<wrapping_runs>);
    plane0_only(board);
    blit(board, {.x = 10,
                 .y = 30,
                 .width = 5,
                 .rows = 1,
                 .flags = 0x001,
                 .source = GROM_LENGTH - 1,
                 .command = 2});
    board.draw();
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(board.color_at(x, 30), UNTOUCHED) << x;
    EXPECT_EQ(board.color_at(13, 30), LATCH | 0x11);
    EXPECT_EQ(board.color_at(14, 30), LATCH | 0x22);
    EXPECT_EQ(board.color_at(15, 30), UNTOUCHED);
    EXPECT_EQ(board.color_at(10, 31), UNTOUCHED);
}

// A 2 x 2 transfer takes four writes to the port, each reading back what it replaced, and then
// ignores the port.
TEST(Itech32, ATransferFillsItsRectangleAndThenStops) {
    BoardRig board("timekill", patterned_rom);
    plane0_only(board);
    blit(board, {.x = 5, .y = 6, .width = 2, .rows = 2, .command = 3});
    for (const u16 data : {0x11, 0x12, 0x13, 0x14}) {
        reg_w(board, 2, data);
        EXPECT_EQ(reg_r(board, 2), UNTOUCHED);
    }
    reg_w(board, 2, 0x55);
    board.draw();
    EXPECT_EQ(board.color_at(5, 6), LATCH | 0x11);
    EXPECT_EQ(board.color_at(6, 6), LATCH | 0x12);
    EXPECT_EQ(board.color_at(5, 7), LATCH | 0x13);
    EXPECT_EQ(board.color_at(6, 7), LATCH | 0x14);
    EXPECT_EQ(board.color_at(7, 6), UNTOUCHED);
    EXPECT_EQ(board.color_at(5, 8), UNTOUCHED);
}

TEST(Itech32, EachBoardTakesItsOwnPaletteFormat) {
    {
        BoardRig board("timekill");
        board.write<u16>(0x0c0000 + 4 * 3, 0x2010);      // green, red
        board.write<u16>(0x0c0000 + 4 * 3 + 2, 0x3000);  // blue in the high byte
        EXPECT_EQ(palette_get_color(3), (Rgb{0x10, 0x20, 0x30}));
    }
    {
        BoardRig board("bloodstm");
        board.write<u16>(0x580000 + 4 * 3, 0x2010);
        board.write<u8>(0x580000 + 4 * 3 + 2, 0x30);  // the high byte alone: the low byte's
        EXPECT_EQ(palette_get_color(3), (Rgb{0x10, 0x20, 0x30}));
    }
    {
        BoardRig board("sftm");
        board.write<u32>(0x580000 + 4 * 3, 0x00102030);
        EXPECT_EQ(palette_get_color(3), (Rgb{0x10, 0x20, 0x30}));
    }
}

// Programs that wait in a loop: the 68000's vectors lead to a BRA to itself in the ROM area, and
// the sound 6809's reset vector to another at 0x8000.
void idle_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_USER1) {
        constexpr u8 program[] = {0x00, 0x00, 0x3f, 0xf0, 0x00, 0x10, 0x00, 0x08, 0x60, 0xfe};
        const u32 chip = file.entry->offset;
        for (size_t i = 0; 2 * i + chip < sizeof program; ++i) bytes[i] = program[2 * i + chip];
    } else if (file.region->region == REGION_TYPE_CPU2) {
        bytes[0x18000] = 0x20;  // at 0x8000: BRA *
        bytes[0x18001] = 0xfe;
        bytes[0x1fffe] = 0x80;  // the reset vector
        bytes[0x1ffff] = 0x00;
    }
}

// The main CPU sees a byte waiting for the sound CPU as bit 3 low, until the sound CPU reads it.
TEST(Itech32, TheSoundLinkIsPendingUntilTheSoundCpuReadsIt) {
    BoardRig board("timekill", idle_programs);
    constexpr u32 SOUND_DATA = 0x078000;
    constexpr u32 STATUS_PORT = 0x058000;
    EXPECT_TRUE(board.read<u16>(STATUS_PORT) & 0x08);
    board.write<u16>(SOUND_DATA, 0x5a);
    board.run_frames(1);
    EXPECT_FALSE(board.read<u16>(STATUS_PORT) & 0x08);
    EXPECT_EQ(board.read(0x0400, 1), 0x5a);
    EXPECT_TRUE(board.read<u16>(STATUS_PORT) & 0x08);
}

// A 68000 program in the ROM area at `Rom`, spread over `Files` interleaved files: it opens its
// interrupt mask and waits, and the autovector of level n writes n to 0x0100 and waits.
template <u32 Rom, u32 Files>
void level_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_USER1) return;
    std::vector<u8> program(0x400);
    const auto put32 = [&](u32 at, u32 value) {
        for (u32 i = 0; i < 4; ++i) program[at + i] = u8(value >> (24 - 8 * i));
    };
    const auto put16 = [&](u32 at, u16 value) {
        program[at] = u8(value >> 8);
        program[at + 1] = u8(value);
    };
    put32(0, 0x3ff0);
    put32(4, Rom + 0x200);
    put16(0x200, 0x46fc);  // move #$2000, sr
    put16(0x202, 0x2000);
    put16(0x204, 0x60fe);  // bra *
    for (u16 level = 1; level <= 7; ++level) {
        const u32 handler = 0x300 + 0x10 * level;
        put32(0x60 + 4 * level, Rom + handler);
        put16(handler, 0x31fc);  // move.w #level, $0100.w
        put16(handler + 2, level);
        put16(handler + 4, 0x0100);
        put16(handler + 6, 0x60fe);
    }
    const u32 chip = file.entry->offset;
    for (size_t i = 0; Files * i + chip < program.size(); ++i) bytes[i] = program[Files * i + chip];
}

// VBLANK alone is level 1, with the scanline interrupt level 3; Driver's Edge raises both by 2.
TEST(Itech32, TheMainCpuTakesTheHighestPendingInterruptsLevel) {
    struct Case {
        const char* game;
        RomFiller fill;
        u32 video;
        u32 stride;
        bool scanline;
        u16 level;
    };
    const Case cases[] = {
        {"timekill", level_programs<0x100000, 2>, VIDEO, 2, false, 1},
        {"timekill", level_programs<0x100000, 2>, VIDEO, 2, true, 3},
        {"drivedge", level_programs<0x600000, 4>, 0x1e0000, 4, false, 3},
        {"drivedge", level_programs<0x600000, 4>, 0x1e0000, 4, true, 5},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, c.fill);
        board.write<u16>(0x0100, 0);
        if (c.scanline) {
            board.write<u16>(c.video + c.stride * 22, 10);
            board.write<u16>(c.video + c.stride * 5, 0x04);
        }
        board.run_frames(2);
        EXPECT_EQ(board.read<u16>(0x0100), c.level)
            << c.game << (c.scanline ? " with" : " without") << " the scanline interrupt";
    }
}

// Blood Storm's sound CPU idles at 0x8ebf reading 0x2011 until it matches 0x2012: there a read
// that finds them equal sends it to sleep until its next interrupt, which never comes here. The
// loop counts its rounds at 0x2100.
void sound_idle_loop(const RomFile& file, std::span<u8> bytes) {
    level_programs<0x800000, 2>(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    constexpr u32 LOOP = 0x8ebf - 0x8000 + 0x18000;  // the file's last 32 KB sit at 0x8000
    constexpr u8 loop[] = {0xb6, 0x20, 0x11,         // lda $2011
                           0x7c, 0x21, 0x00,         // inc $2100
                           0x20, 0xf8};              // bra to the lda
    std::copy(std::begin(loop), std::end(loop), bytes.begin() + LOOP);
    bytes[0x1fffe] = 0x8e;  // the reset vector
    bytes[0x1ffff] = 0xbf;
}

TEST(Itech32, TheSoundCpuSleepsInItsIdleLoopOnlyWhileTheBytesMatch) {
    for (const bool matching : {true, false}) {
        BoardRig board("bloodstm", sound_idle_loop);
        constexpr int SOUND = 1;
        board.write(0x2011, 0x5a, SOUND);
        board.write(0x2012, matching ? 0x5a : 0xa5, SOUND);
        board.write(0x2100, 0, SOUND);
        board.run_frames(2);
        if (matching) {
            EXPECT_EQ(board.read(0x2100, SOUND), 0) << "asleep from the first read";
        } else {
            EXPECT_NE(board.read(0x2100, SOUND), 0);
        }
    }
}

// Read a scanline or more after the last time, a ball's count follows its control by at most 7;
// the read gives Y in the high nibble and X in the low one, in both halves.
TEST(Itech32, ATrackballFollowsItsControlBySevenCountsARead) {
    BoardRig board("shufshot", level_programs<0x800000, 4>);
    fake_host.hold(KEY_RIGHT);
    board.run_frames(4);
    fake_host.release(KEY_RIGHT);
    constexpr u32 PLAYER1 = 0x180800;
    EXPECT_EQ(board.read<u32>(PLAYER1), 0x00070007u);
    EXPECT_EQ(board.read<u32>(PLAYER1), 0x00070007u) << "within a scanline nothing moves";
    board.run_frames(1);
    EXPECT_EQ(board.read<u32>(PLAYER1), 0x000e000eu);
}

}  // namespace
}  // namespace vesk
