// Cosmic Chasm and the Jack the Giantkiller board against the values their descriptions give:
// Cosmic Chasm's latches, flags, coin bits and timer latches where the 68000 and the Z80 read
// them; Jack's graphics pixel by pixel, its cells and sprites where they land and face with the
// screen flipped and not, its palette RAM's colours, its flip latch and its ports.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/redraw_probe.h"
#include "support/sprite_order_probe.h"
#include "support/z80_counters.h"
#include "video/bitmap.h"
#include "video/generic.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Cosmic Chasm --------------------------------------------------------------------------------

constexpr u32 chasm_io = 0xf80000, chasm_ptm = 0x040000;
constexpr int chasm_z80 = 1;

u8 chasm_register(BoardRig& board, u32 reg) { return u8(board.read<u16>(chasm_io + 2 * reg) >> 8); }

// The 68000 reads the switches at 0x060000, the buttons at register 5 and the dial at register 8,
// each in the upper byte; register 2 holds the flags, the three low bits of port 3 and bit 3 set.
// The Z80's register 0 holds the coins (port 3 bits 4-6) and bit 3 while one is low. Each side's
// registers repeat as their decode of the offset's bits has them.
TEST(CchasmProbe, EachPortReadsWhereItsHandlerReadsIt) {
    BoardRig board("cchasm");
    set_port(0, 0x5a);
    set_port(1, 0x37);
    set_port(2, 0x15);
    set_port(3, 0x31);
    EXPECT_EQ(board.read<u16>(0x060000) & 0xff, 0x5a);
    EXPECT_EQ(chasm_register(board, 5), 0x15);
    EXPECT_EQ(chasm_register(board, 8), 0x37);
    EXPECT_EQ(chasm_register(board, 2), 1 | 8);
    EXPECT_EQ(board.read<u16>(chasm_io + 2 * 3), 0xff00);  // no register
    // The registers are the offset's low four bits: they repeat every 16 words, and the ones
    // between and past the ports read 0xff00.
    EXPECT_EQ(chasm_register(board, 16 + 5), 0x15);
    EXPECT_EQ(chasm_register(board, 0x70 + 8), 0x37);
    for (const u32 reg : {4u, 9u, 15u})
        EXPECT_EQ(board.read<u16>(chasm_io + 2 * reg), 0xff00) << reg;
    EXPECT_EQ(board.read(0x6000, chasm_z80), 3 | 8);
    // The Z80's registers are the offset's bits 0, 5 and 6: 0x6080 and 0x6f9e are register 0;
    // 0x6020 and 0x6060 read nothing.
    EXPECT_EQ(board.read(0x6080, chasm_z80), 3 | 8);
    EXPECT_EQ(board.read(0x6f9e, chasm_z80), 3 | 8);
    EXPECT_EQ(board.read(0x6020, chasm_z80), 0);
    EXPECT_EQ(board.read(0x6060, chasm_z80), 0);
    set_port(3, 0x70);
    EXPECT_EQ(board.read(0x6000, chasm_z80), 7);
}

// A command through register 1 sets flag bit 7 until the Z80 reads 0x6041; its reply through
// 0x6041 sets bit 6 until the 68000 reads register 1. Both sides see both flags.
TEST(CchasmProbe, TheLatchesRaiseTheirFlagsUntilTheOtherSideReads) {
    BoardRig board("cchasm");
    set_port(3, 0x70);
    board.write<u16>(chasm_io + 2 * 0, 0x1200);
    board.write<u16>(chasm_io + 2 * 1, 0x3400);
    EXPECT_EQ(chasm_register(board, 2), 0x80 | 8);
    EXPECT_EQ(board.read(0x6000, chasm_z80), 0x80 | 7);
    board.run_frames(1);  // the latches take their bytes at the next scheduling point
    EXPECT_EQ(board.read(0x6040, chasm_z80), 0x12);
    EXPECT_EQ(board.read(0x6041, chasm_z80), 0x34);
    EXPECT_EQ(chasm_register(board, 2), 8);
    board.write(0x6040, 0x56, chasm_z80);
    board.write(0x6041, 0x78, chasm_z80);
    EXPECT_EQ(board.read(0x6000, chasm_z80), 0x40 | 7);
    board.run_frames(1);
    EXPECT_EQ(chasm_register(board, 0), 0x56);
    EXPECT_EQ(chasm_register(board, 1), 0x78);
    EXPECT_EQ(chasm_register(board, 2), 8);
}

// Control register 2's bit 0 points offset 0 at register 1, whose bit 0 resets the latches of
// all three timers to 0xff; timer 2's latches read back as written.
TEST(CchasmProbe, AnInternalResetFillsTheTimersLatches) {
    BoardRig board("cchasm");
    board.write<u16>(chasm_ptm + 2 * 5, 0x0034);
    board.write<u16>(chasm_ptm + 2 * 1, 0x0001);  // register 1 selected
    board.write<u16>(chasm_ptm + 2 * 4, 0x0012);
    EXPECT_EQ(board.read<u16>(chasm_ptm + 2 * 4), 0x12);
    EXPECT_EQ(board.read<u16>(chasm_ptm + 2 * 5), 0x34);
    board.write<u16>(chasm_ptm + 2 * 0, 0x0001);
    for (u32 offset = 2; offset < 8; ++offset)
        EXPECT_EQ(board.read<u16>(chasm_ptm + 2 * offset), 0xff) << offset;
    // With register 3 selected, the same write is no reset.
    board.write<u16>(chasm_ptm + 2 * 4, 0x0012);
    board.write<u16>(chasm_ptm + 2 * 1, 0x0000);
    board.write<u16>(chasm_ptm + 2 * 0, 0x0001);
    EXPECT_EQ(board.read<u16>(chasm_ptm + 2 * 4), 0x12);
}

// The display list from the beam's place: y = operand + the centre's y, x = the centre's x less
// the operand, each length moving y by length x y scale and x back by length x x scale (scales of
// 0x400 << 5, half a unit a step), in the colour of the inverted nibbles. Places in units of the
// 1024 x 768 area, drawn at the screen's scale; a point of colour 0 is a move, and nothing shows.
TEST(CchasmProbe, TheDisplayListDrawsFromTheBeamsPlaceInItsColour) {
    struct Case {
        const char* what;
        u16 xpos, yscale, xscale, color, length;
        double from_x, to_x, from_y, to_y;  // units
        u32 rgb;                            // the lit pixels' guns, of the 15-bit screen
    };
    const Case cases[] = {
        {"down from the centre", 0x6000, 0x3400, 0x5000, 0x2000, 0x7100, 511, 511, 383, 511,
         0x7fff},
        {"left of it", 0x6064, 0x3400, 0x5000, 0x2000, 0x7100, 411, 411, 383, 511, 0x7fff},
        {"right of it", 0x6f9c, 0x3400, 0x5000, 0x2000, 0x7100, 611, 611, 383, 511, 0x7fff},
        {"up, by a negative scale", 0x6000, 0x3c00, 0x5000, 0x2000, 0x7100, 511, 511, 255, 383,
         0x7fff},
        {"up, by a negative length", 0x6000, 0x3400, 0x5000, 0x2000, 0x7f00, 511, 511, 255, 383,
         0x7fff},
        {"leftwards, along x", 0x6000, 0x3000, 0x5400, 0x2000, 0x7100, 383, 511, 383, 383, 0x7fff},
        {"red gun off", 0x6000, 0x3400, 0x5000, 0x2f00, 0x7100, 511, 511, 383, 511, 0x03ff},
        {"green and blue off", 0x6000, 0x3400, 0x5000, 0x20ff, 0x7100, 511, 511, 383, 511, 0x7c00},
        {"colour 0, a move", 0x6000, 0x3400, 0x5000, 0x2fff, 0x7100, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BoardRig board("cchasm");
        const u16 list[] = {0x4000, c.xpos, c.yscale, c.xscale, c.color, c.length, 0x0000};
        for (u32 i = 0; i < std::size(list); ++i) board.write<u16>(0xffb000 + 2 * i, list[i]);
        board.write<u16>(0x050000, 0x3700);
        board.draw();
        const Bitmap& screen = *Machine->screen_bitmap;
        const bool turned = Machine->orientation & ORIENT_SWAP_XY;
        const int width = turned ? screen.height : screen.width;
        const int height = turned ? screen.width : screen.height;
        const double scale = width / 1024.0;
        Rectangle lit = nowhere;
        u32 guns = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const u32 pen = board.color_at(x, y);
                if (pen == 0) continue;
                guns |= pen;
                lit = lit.empty() ? pixel(x, y)
                                  : Rectangle{std::min(lit.min_x, x), std::max(lit.max_x, x),
                                              std::min(lit.min_y, y), std::max(lit.max_y, y)};
            }
        }
        if (c.rgb == 0) {
            EXPECT_TRUE(lit.empty()) << c.what;
            continue;
        }
        EXPECT_NEAR(lit.min_x, c.from_x * scale, 1) << c.what;
        EXPECT_NEAR(lit.max_x, c.to_x * scale, 1) << c.what;
        EXPECT_NEAR(lit.min_y, c.from_y * scale, 1) << c.what;
        EXPECT_NEAR(lit.max_y, c.to_y * scale, 1) << c.what;
        EXPECT_EQ(guns, c.rgb) << c.what;
    }
}

// The refresh's end raises IRQ 2 (a list of one halt, 1.66e-7 s on), and timer 2's time-out
// IRQ 4 where control register 2's bit 6 lets it: the first levels a program of the test's own
// logs. The lines stay asserted, so only the first entry is looked at.
TEST(CchasmProbe, TheRefreshAndTimerTwoRaiseTheirLevels) {
    constexpr InterruptLog log{0xffd000, 0xffe000};
    struct Case {
        const char* what;
        std::initializer_list<std::pair<u32, u16>> writes;
        u16 first;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"a refresh", {{0xffb000, 0x0000}, {0x050000, 0x3700}}, 2},
        {"timer 2, interrupting",
         {{chasm_ptm + 2, 0x40}, {chasm_ptm + 10, 0x10}, {chasm_ptm + 8, 0}},
         4},
        {"timer 2, silent", {{chasm_ptm + 2, 0x00}, {chasm_ptm + 10, 0x10}, {chasm_ptm + 8, 0}}, 0},
    };
    for (const Case& c : cases) {
        BoardRig board("cchasm", log.program());
        board.run_frames(1);
        ASSERT_EQ(log.entry(board, 0), 0) << c.what;
        for (const auto& [address, data] : c.writes) board.write<u16>(address, data);
        board.run_frames(1);
        EXPECT_EQ(log.entry(board, 0), c.first) << c.what;
    }
}

// Each tone channel toggles on its CTC channel's zero count: channel 1 or 2 set to time out (a
// control word with a time constant to follow, then the constant) is heard, a silent board not.
TEST(CchasmProbe, TheCtcsZeroCountsToggleTheTones) {
    for (const int channel : {0, 1, 2}) {
        BoardRig board("cchasm");
        if (channel != 0) {
            board.out(u32(channel), 0x07, chasm_z80);
            board.out(u32(channel), 0x10, chasm_z80);
        }
        fake_host.keep_samples = true;
        EXPECT_EQ(heard(board, 2).is_silent(), channel == 0) << "CTC channel " << channel;
        fake_host.keep_samples = false;
    }
}

// A coin held low sets CTC trigger 0 once a frame, and the sound program's write to 0x6061 drops
// it: a program of the test's own counts CTC channel 0 in counter mode, one count a time constant,
// interrupting in mode 2; its handler counts at 0x4000 and writes 0x6061.
TEST(CchasmProbe, ACoinCountsOnCtcChannelZero) {
    const std::map<u32, std::vector<u8>> program = {
        // ld a,8; ld i,a; im 2; xor a; out (0),a (the vector); ld a,0xd7; out (0),a (counter,
        // interrupting, a constant to follow); ld a,1; out (0),a; ei; jr $
        {0x0000, {0x3e, 0x08, 0xed, 0x47, 0xed, 0x5e, 0xaf, 0xd3, 0x00, 0x3e,
                  0xd7, 0xd3, 0x00, 0x3e, 0x01, 0xd3, 0x00, 0xfb, 0x18, 0xfe}},
        {0x0800, {0x00, 0x01}},  // channel 0's vector: the handler at 0x0100
        // ld hl,0x4000; inc (hl); xor a; ld (0x6061),a; ei; reti
        {0x0100, {0x21, 0x00, 0x40, 0x34, 0xaf, 0x32, 0x61, 0x60, 0xfb, 0xed, 0x4d}},
    };
    for (const bool coin : {false, true}) {
        BoardRig board("cchasm", region_with(REGION_TYPE_CPU2, program));
        set_port(3, coin ? 0x61 : 0x71);
        board.run_frames(12);
        EXPECT_NEAR(board.read(0x4000, chasm_z80), coin ? 12 : 0, 1) << (coin ? "coin" : "idle");
    }
}

TEST(CchasmProbe, EachSoundChipMixesAtItsLevel) {
    BoardRig board("cchasm");
    expect_channel_levels(
        {{{"AY-8910 #0", 20}, {"AY-8910 #1", 20}, {"CTC sound 1", 50}, {"CTC sound 2", 50}}});
}

// --- Jack the Giantkiller ------------------------------------------------------------------------

TEST(JackProbe, TheGraphicsPixelByPixel) {
    for (const char* game : {"jack", "zzyzzyxx", "sucasino"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x4000,
                       0,
                       1024,
                       {0, 0x10000},
                       run(0, 8),
                       run(0, 8, 8),
                       64,
                       0,
                       8});
    }
}

// Cell i at x = 8 (i / 32), y = 8 (31 - i % 32); flipped at 8 (31 - i / 32), 8 (i % 32), turned
// round. A sprite at (byte 1, byte 0); flipped at (248 - x, 248 - y), its flips inverted.
TEST(JackProbe, CellsAndSpritesLandWhereTheFlipPutsThem) {
    constexpr u32 cell = 5 * 32 + 10;  // at (40, 168)
    struct Case {
        const char* what;
        u8 color_byte;  // of the cell, or byte 3 of the sprite
        bool sprite, flipped;
        ElementUse element;
        Rectangle corner;
    };
    const Case cases[] = {
        {"cell", 0x03, false, false, {0, 0x21, 3}, pixel(40, 168)},
        {"cell, code bits", 0x1b, false, false, {0, 0x321, 3}, pixel(40, 168)},
        {"cell flipped", 0x03, false, true, {0, 0x21, 3}, pixel(215, 87)},
        {"sprite", 0x03, true, false, {0, 0x21, 3}, pixel(60, 100)},
        {"sprite turned", 0xcb, true, false, {0, 0x121, 3}, pixel(67, 107)},
        {"sprite turned across", 0x83, true, false, {0, 0x21, 3}, pixel(67, 100)},
        {"sprite flipped", 0x03, true, true, {0, 0x21, 3}, pixel(195, 155)},
    };
    for (const Case& c : cases) {
        BoardRig board("jack", graphics_of(0));
        if (c.sprite) {
            board.write_bytes(0xb000, {100, 60, 0x21, c.color_byte});
        } else {
            board.write(0xb800 + cell, 0x21);
            board.write(0xbc00 + cell, c.color_byte);
        }
        if (c.flipped) board.write(0xb507, 0);
        EXPECT_EQ(corner_of(c.element), c.corner) << c.what;
    }
}

// A sprite partly off each edge shows its part there, upright at (byte 1, byte 0) and flipped at
// (248 - byte 1, 248 - byte 0) turned both ways: the part it shows at an upright edge shows at
// the opposite edge flipped. Each row names one of the sprite's own pixels and where it shows, or
// that it lies past the edge (the visible lines are 16-239).
TEST(JackProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    struct Case {
        const char* what;
        u8 x, y;  // bytes 1 and 0
        bool flipped;
        int own_x, own_y;
        Rectangle at;
    };
    const Case cases[] = {
        {"right edge", 250, 100, false, 5, 3, pixel(255, 103)},
        {"past it", 250, 100, false, 6, 3, nowhere},
        {"flipped, left edge", 250, 100, true, 5, 3, pixel(0, 152)},
        {"flipped, past it", 250, 100, true, 6, 3, nowhere},
        {"bottom", 60, 236, false, 2, 3, pixel(62, 239)},
        {"past it", 60, 236, false, 2, 4, nowhere},
        {"flipped, top", 60, 236, true, 2, 3, pixel(193, 16)},
        {"flipped, past it", 60, 236, true, 2, 4, nowhere},
        {"top", 60, 10, false, 2, 6, pixel(62, 16)},
        {"past it", 60, 10, false, 2, 5, nowhere},
        {"flipped, bottom", 60, 10, true, 2, 6, pixel(193, 239)},
        {"flipped, past it", 60, 10, true, 2, 5, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("jack", graphics_of(0));
        board.write_bytes(0xb000, {c.y, c.x, 0x21, 0x03});
        if (c.flipped) board.write(0xb507, 0);
        EXPECT_EQ(own_pixel_of({0, 0x21, 3}, c.own_x, c.own_y), c.at);
    }
}

// The address alone says which way the screen faces: a read of 0xb507 flips it and reads 0, any
// byte written to 0xb506 turns it back.
TEST(JackProbe, TheFlipLatchTakesItsStateFromTheAddress) {
    BoardRig board("jack");
    EXPECT_EQ(board.read(0xb507), 0);
    EXPECT_TRUE(screen_flipped_x && screen_flipped_y);
    board.write(0xb506, 0xff);
    EXPECT_FALSE(screen_flipped_x || screen_flipped_y);
    board.write(0xb507, 0x00);
    EXPECT_TRUE(screen_flipped_x && screen_flipped_y);
    EXPECT_EQ(board.read(0xb506), 0);
    EXPECT_FALSE(screen_flipped_x || screen_flipped_y);
}

// The byte is stored inverted as BBGGGRRR: red and green weigh 33, 71 and 151, blue 71 and 151.
TEST(JackProbe, ThePaletteRamTakesItsBytesInverted) {
    struct Case {
        u8 written;
        Rgb rgb;
    };
    const Case cases[] = {
        {0x00, {255, 255, 222}}, {0xff, {0, 0, 0}},   {0xfe, {33, 0, 0}}, {0xfb, {151, 0, 0}},
        {0xf7, {0, 33, 0}},      {0xdf, {0, 151, 0}}, {0xbf, {0, 0, 71}}, {0x7f, {0, 0, 151}},
    };
    for (const Case& c : cases) {
        BoardRig board("jack");
        board.write(0xb605, c.written);
        EXPECT_EQ(palette_get_color(5), c.rgb) << int(c.written);
    }
}

// The AY-8910's port B counts the sound CPU's cycles: a frame of 1,500,000 / 60 = 25,000 cycles
// moves it by 25,000 / 128 = 195 on Jack, by 25,000 / 16 = 1,562, which is 26 modulo 256, on
// Zzyzzyxx.
TEST(JackProbe, TheSoundTimerCountsTheSoundCpusCyclesByTheGamesDivisor) {
    for (const auto& [game, counted] : {std::pair{"jack", 195}, std::pair{"zzyzzyxx", 26}}) {
        BoardRig board(game);
        const auto timer = [&] {
            board.out(0x80, 15, 1);
            return board.in(0x40, 1);
        };
        board.run_frames(1);
        const u8 before = timer();
        board.run_frames(1);
        EXPECT_NEAR(u8(timer() - before), counted, 1) << game;
    }
}

// A flip redraws every cell at its new place.
TEST(JackProbe, AFlipRedrawsEveryCell) {
    const Redraw redraws[] = {
        {"a flip",
         "jack",
         0,
         [](BoardRig& b) {
             b.write(0xb800 + 5 * 32 + 10, 0x21);
             b.write(0xbc00 + 5 * 32 + 10, 0x03);
         },
         [](BoardRig& b) { b.write(0xb507, 0); },
         {0, 0x21, 3},
         {0, 0x21, 3},
         {42, 170},
         {210, 82}},
    };
    expect_redraws(redraws);
}

// Jack's main Z80 takes an IRQ once a frame; its sound Z80 one only for a command, until taken.
TEST(JackProbe, EachCpuTakesItsInterrupts) {
    const Z80Counters counters{.nmi = 0x4000, .irq = 0x4001};
    const Z80InterruptCount counts[] = {
        {"jack", 0, counters, 0, 12},
        {"jack", 1, counters, 0, 0},
    };
    expect_z80_interrupt_counts(counts);
    BoardRig board("jack", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    board.write(0xb400, 0x12);
    board.run_frames(2);
    EXPECT_EQ(counters.taken(board, 1).irqs, 1u) << "one command, one interrupt";
    board.out(0x80, 14, 1);
    EXPECT_EQ(board.in(0x40, 1), 0x12) << "port A reads the command";
}

// The last entry goes down first, so entry 0 is in front.
TEST(JackProbe, TheFirstSpriteIsInFront) {
    const SpriteOrder orders[] = {
        {"jack",
         {0, 0},
         [](BoardRig& b, int e, u32 code, u32 color) {
             b.write_bytes(0xb000 + 4 * u32(e), {100, 60, u8(code), u8(color)});
         },
         62,
         102,
         0},
    };
    expect_sprite_orders(orders);
}

TEST(JackProbe, EachPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"jack", "zzyzzyxx", "freeze", "sucasino"}) {
        expect_port_reads(
            game, {{0xb500, 0}, {0xb501, 1}, {0xb502, 2}, {0xb503, 3}, {0xb504, 4}, {0xb505, 5}});
    }
    BoardRig board("jack");
    expect_channel_levels({{{"AY-8910 #0", 100}}});
}

}  // namespace
}  // namespace vesk
