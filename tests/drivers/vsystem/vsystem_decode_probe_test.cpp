// Video System's boards at the edges of the windows their handlers split by address: Rabbit
// Punch's tile RAM (layer 0's 0x1000 words, then layer 1's) and the Final Romance boards' tile
// windows (Final Romance 2: two layers of 0x1000 words in each window; Final Romance 4: a side of
// 0x4000 words in each). A word written at the first and last of each part redraws its own
// layer's tile at once, as a fresh board drawing after the same writes shows it. And the parts of
// Turbo Force's and Aero Fighters' tile bank registers, each of which picks one layer's bank, and
// the two fields of Final Romance 2's sub CPU bank port and its status word's handshake flags, and
// Rabbit Punch's sample banks, the sound CPUs' ROM banks (Spinal Breakers' region among them) and
// their fixed ROM below their RAM, the Z80 mahjong boards' data ROM bank, Chinese Casino's palette
// ports and the command latches to a second CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/colors_changed.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

std::function<void(BoardRig&)> word_at(u32 address, u16 data) {
    return [=](BoardRig& b) { b.write<u16>(address, data); };
}

// The graphics of one layer numbered, every byte its own, and the other layers' clear (pen 0, or
// on Rabbit Punch pen 15), so that nothing covers the layer.
RomFiller only_layer(int region, u8 clear = 0) {
    const RomFiller numbered = numbered_graphics({region});
    return [=](const RomFile& file, std::span<u8> bytes) {
        numbered(file, bytes);
        const int r = file.region->region;
        if (r != region && r >= REGION_TYPE_GFX1 && r <= REGION_TYPE_GFX4)
            std::ranges::fill(bytes, clear);
    };
}

// Every colour a value of its own, and each tile of a window a code and colour of its own.
void fill(BoardRig& b, u32 palette, u32 colours, u32 tiles, u32 words) {
    for (u32 i = 0; i < colours; ++i) b.write<u16>(palette + 2 * i, u16(i * 0x1357 + 1));
    for (u32 i = 0; i < words; ++i) b.write<u16>(tiles + 2 * i, u16(i * 0x9e37 + 5));
}

// Rabbit Punch: two 64 x 64-tile layers of 8 x 8 tiles in column order, so that tile 0xfff is the
// last of column 63, at map pixel (504, 504). Scrolls of 500 (whole words, 0 y and 1 x of layer
// 0, 2 and 3 of layer 1) put it at the top left with tile 0 beside it.
void rpunch_shown(BoardRig& b) {
    fill(b, 0xa0000, 0x400, 0x80000, 0x2000);
    for (u32 r = 0; r < 4; ++r) b.write<u16>(0xc0000 + 2 * r, 500);
}

// Final Romance 2: each layer 64 x 64 tiles of 8 x 8 in rows, tile 0xfff at (504, 504); side 0's
// four layers scrolled by 504 (x[0][0] = -d, x[0][1] = 4 - d; x[0][2] = 0x1c0 - d and so on,
// each layer scrolled by the value's negation).
void fromanc2_shown(BoardRig& b) {
    fill(b, 0xa00000, 0x800, 0x800000, 0x2000);
    fill(b, 0xa00000, 0, 0x880000, 0x2000);
    const u16 scrolls[2][4] = {{504, 504, 504 + 4, 504},
                               {504 + 0x1c0, 504 + 0x1ef, 504 + 0x1c3, 504 + 0x1ef}};
    for (u32 r = 0; r < 4; ++r) {
        b.write<u16>(0xd00000 + 2 * r, scrolls[0][r]);
        b.write<u16>(0xd00100 + 2 * r, scrolls[1][r]);
    }
}

// Final Romance 4: each layer 256 x 64 tiles, side 0's tile 0x3fff at (2040, 504); the layer's
// control words 0 and 1 hold 0xfbb (0xfba on layer 1) and 0x1e4 less the scroll's negation.
void fromanc4_shown(BoardRig& b) {
    fill(b, 0xdb0000, 0x800, 0xda0000, 0x8000);
    b.write<u16>(0xe20000, u16(2040 + 0xfbb));
    b.write<u16>(0xe20002, u16(504 + 0x1e4));
}

TEST(VsystemDecodeProbe, EachTileWordRedrawsItsOwnLayersTile) {
    const AfterWrite cases[] = {
        {"layer 0's first word", "rpunch", rpunch_shown, word_at(0x80000, 0x1234),
         only_layer(REGION_TYPE_GFX1, 0xff)},
        {"layer 0's last word", "rpunch", rpunch_shown, word_at(0x81ffe, 0x2345),
         only_layer(REGION_TYPE_GFX1, 0xff)},
        {"layer 1's first word", "rpunch", rpunch_shown, word_at(0x82000, 0x3456),
         only_layer(REGION_TYPE_GFX2, 0xff)},
        {"layer 1's last word", "rpunch", rpunch_shown, word_at(0x83ffe, 0x4567),
         only_layer(REGION_TYPE_GFX2, 0xff)},
        {"layer 0's first word", "fromanc2", fromanc2_shown, word_at(0x800000, 0x1234),
         only_layer(REGION_TYPE_GFX1)},
        {"layer 0's last word", "fromanc2", fromanc2_shown, word_at(0x801ffe, 0x2345),
         only_layer(REGION_TYPE_GFX1)},
        {"layer 1's first word", "fromanc2", fromanc2_shown, word_at(0x802000, 0x3456),
         only_layer(REGION_TYPE_GFX2)},
        {"layer 1's last word", "fromanc2", fromanc2_shown, word_at(0x803ffe, 0x4567),
         only_layer(REGION_TYPE_GFX2)},
        {"layer 2's first word", "fromanc2", fromanc2_shown, word_at(0x880000, 0x5678),
         only_layer(REGION_TYPE_GFX3)},
        {"layer 3's last word", "fromanc2", fromanc2_shown, word_at(0x883ffe, 0x6789),
         only_layer(REGION_TYPE_GFX4)},
        {"side 0's first word", "fromanc4", fromanc4_shown, word_at(0xda0000, 0x1234),
         only_layer(REGION_TYPE_GFX1)},
        {"side 0's last word", "fromanc4", fromanc4_shown, word_at(0xda7ffe, 0x2345),
         only_layer(REGION_TYPE_GFX1)},
    };
    expect_drawn_as_once(cases);
}

// Turbo Force's two bank registers (0xff008 layer A, 0xff00a layer B) give four banks each, a
// nibble a bank from bit 0 up; Aero Fighters' four (0xffff80-0xffff87, the first two layer A's) two
// each, the high byte first. A layer's tile takes bank [bits 11-12] (layer B's from the fifth on)
// times 0x800 plus its bits 0-10: each bank register's part shows its own bank, and its neighbour's
// none.
TEST(VsystemDecodeProbe, EachTileBankRegisterPartPicksItsOwnLayersBank) {
    struct Board {
        const char* game;
        u32 banks, layer_a, layer_b;
        std::vector<u16> registers;  // giving banks 1 to 8 in order
    };
    const Board boards[] = {
        {"turbofrc", 0xff008, 0xd0000, 0xd2000, {0x4321, 0x8765}},
        {"aerofgt", 0xffff80, 0x1b2000, 0x1b4000, {0x0102, 0x0304, 0x0506, 0x0708}},
    };
    constexpr u32 cell = 10 * 64 + 10;
    for (const Board& b : boards) {
        for (int layer = 0; layer < 2; ++layer) {
            for (u32 k = 0; k < 4; ++k) {
                SCOPED_TRACE(std::string(b.game) + ", layer " + std::to_string(layer) + ", bank " +
                             std::to_string(k));
                BoardRig board(b.game, graphics_of(0xff));
                for (u32 r = 0; r < b.registers.size(); ++r)
                    board.write<u16>(b.banks + 2 * r, b.registers[r]);
                board.write<u16>((layer ? b.layer_b : b.layer_a) + 2 * cell,
                                 u16(2 << 13 | k << 11 | 0x123));
                const u32 total = Machine->gfx[layer]->element_count;
                const u32 bank = 4 * u32(layer) + k + 1, neighbour = ((bank - 1) ^ 1) + 1;
                EXPECT_NE(corner_of({layer, (bank * 0x800 + 0x123) % total, 2}), nowhere);
                EXPECT_EQ(corner_of({layer, (neighbour * 0x800 + 0x123) % total, 2}), nowhere);
            }
        }
    }
}

// Final Romance 2's sub CPU bank port: bits 0-1 show a 16 KB page of its ROM at 0x4000; bits 2-3
// show at 0xc000 a 16 KB page of its RAM from 0x10000 of its region (pages 1-3), or, both 0, the
// RAM of its fixed window at 0x8000. Each pair moves only its own window.
TEST(VsystemDecodeProbe, FinalRomance2sSubCpuBanksTakeTheirOwnBits) {
    constexpr int sub = 2;
    BoardRig board("fromanc2");
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU3);
    for (u32 page = 0; page < 4; ++page) region[page * 0x4000 + 0x123] = u8(0x40 + page);
    for (u32 rom = 0; rom < 4; ++rom) {
        for (u32 ram = 0; ram < 4; ++ram) {
            SCOPED_TRACE("ROM page " + std::to_string(rom) + ", RAM page " + std::to_string(ram));
            board.out(0x00, u8(ram << 2 | rom), sub);
            EXPECT_EQ(board.read(0x4123, sub), 0x40 + rom);
            const u8 mark = u8(0x80 + 4 * rom + ram);
            board.write(0xc010, mark, sub);
            EXPECT_EQ(region[(ram ? 0x10000 + ram * 0x4000 : 0x8000) + 0x10], mark);
            if (ram == 0) {
                EXPECT_EQ(board.read(0x8010, sub), mark);
            }
        }
    }
}

// Final Romance 2's status word: bit 4 set once the sub CPU has read a command's high byte (port
// 4; the low byte at port 2 leaves it), cleared by the next command; bit 5 set once the sound CPU
// has taken its command (port 0x0c), cleared by the next; bit 6 set by the sub CPU's done port
// (6), cleared as the 68000 reads the reply, the high byte from port 4 and the low from port 2.
// The init sets all three.
TEST(VsystemDecodeProbe, FinalRomance2sStatusFlagsFollowTheirHandshakes) {
    constexpr int sound = 1, sub = 2;
    BoardRig board("fromanc2");
    const auto flags = [&] { return board.read<u16>(0xd01100) & 0x70; };
    EXPECT_EQ(flags(), 0x70) << "as the init leaves them";
    board.write<u16>(0xd01200, 0x1234);
    board.write<u16>(0xd01000, 0x5678);
    EXPECT_EQ(flags(), 0x40) << "the commands written";
    board.read<u16>(0xd01300);
    EXPECT_EQ(flags(), 0x00) << "the reply read";
    EXPECT_EQ(board.in(0x02, sub), 0x34);
    EXPECT_EQ(flags(), 0x00) << "the low byte";
    EXPECT_EQ(board.in(0x04, sub), 0x12);
    EXPECT_EQ(flags(), 0x10) << "the high byte";
    board.in(0x0c, sound);
    EXPECT_EQ(flags(), 0x30) << "the sound command taken";
    board.out(0x02, 0xcd, sub);
    board.out(0x04, 0xab, sub);
    EXPECT_EQ(flags(), 0x30) << "the reply's bytes";
    board.out(0x06, 0, sub);
    EXPECT_EQ(flags(), 0x70) << "the reply done";
    EXPECT_EQ(board.read<u16>(0xd01300), 0xabcd);
    EXPECT_EQ(flags(), 0x30) << "the reply read";
    board.write<u16>(0xd01200, 0);
    board.write<u16>(0xd01000, 0);
    EXPECT_EQ(flags(), 0x00) << "the next commands";
}

// Rabbit Punch's uPD7759 bank (the sound CPU's 0xf400, bit 0): bank n's 0x20000 bytes from
// 0x20000 + n x 0x20000 of the samples fill the window at 0, first byte to last, when the bank
// changes; the same bank again copies nothing.
TEST(VsystemDecodeProbe, RabbitPunchsSampleBanksFillTheWindow) {
    constexpr int sound = 1;
    BoardRig board("rpunch");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(samples.size(), 0x60000u);
    samples[0x20000] = 0x10;
    samples[0x3ffff] = 0x11;
    samples[0x40000] = 0x20;
    samples[0x5ffff] = 0x21;
    board.write(0xf400, 0x01, sound);
    EXPECT_EQ(samples[0x00000], 0x20);
    EXPECT_EQ(samples[0x1ffff], 0x21);
    board.write(0xf400, 0x00, sound);
    EXPECT_EQ(samples[0x00000], 0x10);
    EXPECT_EQ(samples[0x1ffff], 0x11);
    samples[0] = 0x99;
    board.write(0xf400, 0x80, sound);  // bank 0 again, the chip's reset line high
    EXPECT_EQ(samples[0], 0x99) << "the same bank again";
}

// Each bank port shows its own page of its region in its window, the window's first and last
// bytes the page's: the sound CPUs' ROM banks at 0x8000-0xffff (Turbo Force's port 0x00 and Aero
// Fighters' 0x04 0x10000 + (data & 3) x 0x8000, so that 4-7 are 0-3 again; Pipe Dream's 0x04
// 0x18000 with bit 0 set, else 0x10000); Pipe Dream's program bank at 0xa000-0xbfff (port 0x21,
// 0x10000 + (data & 7) x 0x2000); the Z80 mahjong boards' data ROM bank at 0x8000-0xbfff (the sub
// CPU's port 0xe0 on Nekkyoku, 0x20 on the others, 0x10000 + n x 0x4000); the Ojanko boards'
// program bank at 0xc000-0xffff (port 0x01, 0x10000 + (data & 0x3f) x 0x4000, on Ojanko Yakata
// (data & 0x1f), its bit 5 the voice's). Nekkyoku's 0x200000 bytes of banks hold 128; a number
// past them comes round to the first again, inside the ROMs that are there.
TEST(VsystemDecodeProbe, EachBankPortShowsItsOwnPage) {
    struct Case {
        const char* game;
        int cpu, region;
        u32 port, window, size;
        u8 data;
        u32 bank;  // pages of `size` from 0x10000 of the region
    };
    constexpr int cpu2 = REGION_TYPE_CPU2, cpu1 = REGION_TYPE_CPU1;
    const Case cases[] = {
        {"turbofrc", 1, cpu2, 0x00, 0x8000, 0x8000, 0, 0},
        {"turbofrc", 1, cpu2, 0x00, 0x8000, 0x8000, 1, 1},
        {"turbofrc", 1, cpu2, 0x00, 0x8000, 0x8000, 3, 3},
        {"turbofrc", 1, cpu2, 0x00, 0x8000, 0x8000, 7, 3},
        // Spinal Breakers' sound region: its 32 KB ROM at 0 and its 64 KB at 0x10000, the banks
        // from there through 0x2ffff.
        {"spinlbrk", 1, cpu2, 0x00, 0x8000, 0x8000, 0, 0},
        {"spinlbrk", 1, cpu2, 0x00, 0x8000, 0x8000, 1, 1},
        {"spinlbrk", 1, cpu2, 0x00, 0x8000, 0x8000, 3, 3},
        {"spinlbrk", 1, cpu2, 0x00, 0x8000, 0x8000, 6, 2},
        {"aerofgt", 1, cpu2, 0x04, 0x8000, 0x8000, 2, 2},
        {"aerofgt", 1, cpu2, 0x04, 0x8000, 0x8000, 5, 1},
        {"pipedrm", 1, cpu2, 0x04, 0x8000, 0x8000, 1, 1},
        {"pipedrm", 1, cpu2, 0x04, 0x8000, 0x8000, 0xfe, 0},
        {"pipedrm", 0, cpu1, 0x21, 0xa000, 0x2000, 0x07, 7},
        {"pipedrm", 0, cpu1, 0x21, 0xa000, 0x2000, 0x48, 0},
        {"nekkyoku", 1, cpu2, 0xe0, 0x8000, 0x4000, 1, 1},
        {"nekkyoku", 1, cpu2, 0xe0, 0x8000, 0x4000, 127, 127},
        {"nekkyoku", 1, cpu2, 0xe0, 0x8000, 0x4000, 128, 0},
        {"nekkyoku", 1, cpu2, 0xe0, 0x8000, 0x4000, 255, 127},
        {"fromance", 1, cpu2, 0x20, 0x8000, 0x4000, 255, 255},
        {"ojankohs", 0, cpu1, 0x01, 0xc000, 0x4000, 0x00, 0},
        {"ojankohs", 0, cpu1, 0x01, 0xc000, 0x4000, 0x1f, 31},
        {"ojankohs", 0, cpu1, 0x01, 0xc000, 0x4000, 0x41, 1},
        {"ojankoy", 0, cpu1, 0x01, 0xc000, 0x4000, 0x0f, 15},
        {"ojankoy", 0, cpu1, 0x01, 0xc000, 0x4000, 0x2e, 14},
        {"ccasino", 0, cpu1, 0x0001, 0xc000, 0x4000, 0x1e, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ", port " + std::to_string(c.port) + ", " +
                     std::to_string(c.data));
        BoardRig board(c.game);
        const std::span<u8> region = region_bytes(c.region);
        const auto mark = [](u32 n) { return u8(n * 7 + 1); };  // a value of its own for each page
        for (u32 n = 0; 0x10000 + (n + 1) * c.size <= region.size(); ++n) {
            region[0x10000 + n * c.size] = mark(n);
            region[0x10000 + (n + 1) * c.size - 1] = u8(~mark(n));
        }
        board.out(c.port, c.data, c.cpu);
        EXPECT_EQ(board.read(c.window, c.cpu), mark(c.bank));
        EXPECT_EQ(board.read(c.window + c.size - 1, c.cpu), u8(~mark(c.bank)));
    }
}

// The sound CPUs' fixed ROM (Spinal Breakers' 32 KB file at 0 of its region) reads at 0x0000-0x77ff
// and does not take a write; the RAM at 0x7800-0x7fff lies over the rest of it, a byte written at
// either end reading back.
TEST(VsystemDecodeProbe, TheSoundCpusRamLiesOverTheEndOfItsFixedRom) {
    for (const char* game : {"spinlbrk", "turbofrc", "pipedrm"}) {
        SCOPED_TRACE(game);
        constexpr int sound = 1;
        BoardRig board(game);
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU2);
        region[0x0000] = 0x11;
        region[0x77ff] = 0x22;
        EXPECT_EQ(board.read(0x0000, sound), 0x11);
        EXPECT_EQ(board.read(0x77ff, sound), 0x22);
        board.write(0x77ff, 0x99, sound);
        EXPECT_EQ(board.read(0x77ff, sound), 0x22) << "the ROM";
        board.write(0x7800, 0x44, sound);
        board.write(0x7fff, 0x45, sound);
        EXPECT_EQ(board.read(0x7800, sound), 0x44);
        EXPECT_EQ(board.read(0x7fff, sound), 0x45);
    }
}

// Tail to Nose's sound bank rides on the YM2608's port B (register 15, an output while register
// 7's bit 7 is set): bit 0 shows 0x18000 of the sound region at 0x8000-0xffff, clear 0x10000.
TEST(VsystemDecodeProbe, TailToNosesSoundBankRidesOnTheYm2608sPortB) {
    constexpr int sound = 1;
    BoardRig board("tail2nos");
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU2);
    region[0x10000] = 0x10;
    region[0x17fff] = 0x17;
    region[0x18000] = 0x18;
    region[0x1ffff] = 0x1f;
    const auto ssg = [&](u8 reg, u8 data) {
        board.out(0x08, reg, sound);
        board.out(0x09, data, sound);
    };
    ssg(7, 0xbf);  // port B an output
    for (const u8 data : {0x01, 0xfe, 0x03, 0x00}) {
        SCOPED_TRACE(data);
        ssg(15, data);
        const bool upper = (data & 1) != 0;
        EXPECT_EQ(board.read(0x8000, sound), upper ? 0x18 : 0x10);
        EXPECT_EQ(board.read(0xffff, sound), upper ? 0x1f : 0x17);
    }
}

// Chinese Casino's sixteen-bit ports: a low byte of 0x08-0x0f is a palette write to byte
// (low & 7) x 256 + the high byte, the even byte of a colour its high one (xRRRRRGGGGGBBBBB); the
// low bytes 0x07 (the AY-8910's register select) and 0x10 (ignored) are not. Each write's colour
// is the pair's, from the first byte (0x0008) to the last (0xff0f), with 0x350b at byte 0x335.
TEST(VsystemDecodeProbe, ChineseCasinosPaletteRidesOnThePortsHighByte) {
    struct Case {
        u16 high_port, low_port;
        u32 color;
    };
    const Case cases[] = {
        {0x0008, 0x0108, 0x000},  // bytes 0 and 1
        {0xfe0f, 0xff0f, 0x3ff},  // bytes 0x7fe and 0x7ff
        {0x340b, 0x350b, 0x19a},  // bytes 0x334 and 0x335
        {0x000c, 0x010c, 0x200},  // bytes 0x400 and 0x401
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        BoardRig board("ccasino");
        board.out(c.high_port, 0x7c);  // red 31
        board.out(c.low_port, 0x1f);   // blue 31
        EXPECT_EQ(palette_get_color(c.color), (Rgb{0xff, 0, 0xff}));
        board.out(u16((c.high_port & 0xff00) | 0x07), 0x00);
        board.out(u16((c.high_port & 0xff00) | 0x10), 0x00);
        EXPECT_EQ(palette_get_color(c.color), (Rgb{0xff, 0, 0xff})) << "ports 0x07 and 0x10";
    }
}

// The command latches to a second CPU: the byte lands at the next scheduling point with its
// pending flag, reads back on the other side, and the other side's acknowledge clears the flag.
// Turbo Force's, Aero Fighters' and Rabbit Punch's sound commands, below; Pipe Dream: the main
// CPU's port 0x20, pending at its 0x25, the sound CPU's 0x16 and 0x17; Hatris the same but the
// sound CPU's 0x04, its pending flag and acknowledge at 0x05; the Z80 mahjong boards: the main
// CPU's base + 3 (0xe003 on Final Romance), reading 0xff while pending, the sub CPU's 0x26 and,
// pending, 0xff at 0x21.
TEST(VsystemDecodeProbe, EachCommandLatchCarriesItsByteAndPendingFlag) {
    const auto hold = [] {
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    };
    {
        BoardRig board("pipedrm");
        hold();
        board.out(0x20, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x25), 1);
        EXPECT_EQ(board.in(0x16, 1), 0x5a);
        EXPECT_EQ(board.in(0x25), 1) << "reading the command leaves it pending";
        board.out(0x16, 0, 1);
        EXPECT_EQ(board.in(0x25), 1) << "port 0x16 takes no acknowledge";
        board.out(0x17, 0, 1);
        EXPECT_EQ(board.in(0x25), 0);
    }
    {
        BoardRig board("hatris");
        hold();
        board.out(0x20, 0xa5);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x05, 1), 1);
        EXPECT_EQ(board.in(0x04, 1), 0xa5);
        EXPECT_EQ(board.in(0x05, 1), 1) << "reading the command leaves it pending";
        board.out(0x05, 0, 1);
        EXPECT_EQ(board.in(0x05, 1), 0);
        EXPECT_EQ(board.in(0x25), 0);
    }
    {
        // Turbo Force posts the high byte of its word at 0xff00e (a write of the low byte alone
        // posts nothing), pending at 0xff006; the Z80 reads and acknowledges at its port 0x14.
        BoardRig board("turbofrc");
        hold();
        board.write<u8>(0xff00f, 0x12);
        EXPECT_EQ(board.read<u16>(0xff006), 0) << "the low byte alone";
        board.write<u16>(0xff00e, 0x7712);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xff006), 1);
        EXPECT_EQ(board.in(0x14, 1), 0x77);
        board.out(0x14, 0, 1);
        EXPECT_EQ(board.read<u16>(0xff006), 0);
    }
    {
        // Aero Fighters the low byte at 0xffffc0, pending at 0xffffac, the Z80's 0x0c and 0x08.
        BoardRig board("aerofgt");
        hold();
        board.write<u16>(0xffffc0, 0x1234);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xffffac), 1);
        EXPECT_EQ(board.in(0x0c, 1), 0x34);
        board.out(0x08, 0, 1);
        EXPECT_EQ(board.read<u16>(0xffffac), 0);
    }
    {
        // Rabbit Punch the low byte at 0xc000e, busy at 0xc001e until the Z80 reads 0xf200.
        BoardRig board("rpunch");
        hold();
        board.write<u8>(0xc000e, 0x12);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xc001e), 0) << "the high byte alone";
        board.write<u16>(0xc000e, 0x3456);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xc001e), 1);
        EXPECT_EQ(board.read(0xf200, 1), 0x56);
        EXPECT_EQ(board.read<u16>(0xc001e), 0);
    }
    {
        BoardRig board("fromance");
        hold();
        board.write(0xe003, 0x33);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe003), 0xff);
        EXPECT_EQ(board.in(0x21, 1), 0xff);
        EXPECT_EQ(board.in(0x26, 1), 0x33);
        board.out(0x26, 0, 1);
        EXPECT_EQ(board.read(0xe003), 0x00);
        EXPECT_EQ(board.in(0x21, 1), 0x00);
    }
}

// Pipe Dream's and Hatris' main CPU map at the ends of each window, each holding a value of its
// own: the ROM at 0x0000-0x7fff (not written), the RAM at 0x8000-0x9fff, the bank at 0xa000, the
// palette at 0xc000-0xcfff one colour a byte pair, low byte first, of which Pipe Dream's last 1 KB
// (0xcc00-0xcfff) is its sprite RAM and no colour, and the two video pages at 0xd000-0xffff, the
// page chosen by bit 3 of Pipe Dream's bank port (set: the second page) and by bit 1 of Hatris'
// control port (clear: the second page).
TEST(VsystemDecodeProbe, PipeDreamsMainWindowsAtTheirEnds) {
    const struct {
        const char* game;
        u8 first_page, second_page;  // port 0x21
        bool sprites_at_cc00;
    } rows[] = {{"pipedrm", 0x00, 0x08, true}, {"hatris", 0x02, 0x00, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.game);
        BoardRig board(r.game);
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
        region[0x0000] = 0x11;
        region[0x7fff] = 0x22;
        region[0x10000] = 0x5a;
        board.write(0x7fff, 0x99);
        EXPECT_EQ(board.read(0x0000), 0x11);
        EXPECT_EQ(board.read(0x7fff), 0x22) << "the ROM";
        board.write(0x8000, 0x31);
        board.write(0x9fff, 0x32);
        EXPECT_EQ(board.read(0x8000), 0x31);
        EXPECT_EQ(board.read(0x9fff), 0x32);
        EXPECT_EQ(board.read(0xa000), 0x5a) << "the bank";

        EXPECT_EQ(colors_changed_by([&] { board.write(0xc000, 0x5a); }), (std::set<u32>{0}));
        EXPECT_EQ(colors_changed_by([&] { board.write(0xcbff, 0x25); }), (std::set<u32>{0x5ff}));
        const std::set<u32> at_cc00 = r.sprites_at_cc00 ? std::set<u32>{} : std::set<u32>{0x600};
        const std::set<u32> at_cfff = r.sprites_at_cc00 ? std::set<u32>{} : std::set<u32>{0x7ff};
        EXPECT_EQ(colors_changed_by([&] { board.write(0xcc00, 0x5a); }), at_cc00);
        EXPECT_EQ(colors_changed_by([&] { board.write(0xcfff, 0x25); }), at_cfff);
        EXPECT_EQ(board.read(0xc000), 0x5a);
        EXPECT_EQ(board.read(0xcbff), 0x25);
        EXPECT_EQ(board.read(0xcc00), 0x5a);
        EXPECT_EQ(board.read(0xcfff), 0x25);

        board.out(0x21, r.first_page);
        board.write(0xd000, 0x41);
        board.write(0xffff, 0x42);
        board.out(0x21, r.second_page);
        board.write(0xd000, 0x43);
        board.write(0xffff, 0x44);
        EXPECT_EQ(board.read(0xd000), 0x43);
        EXPECT_EQ(board.read(0xffff), 0x44);
        board.out(0x21, r.first_page);
        EXPECT_EQ(board.read(0xd000), 0x41);
        EXPECT_EQ(board.read(0xffff), 0x42);
        EXPECT_EQ(board.read(0xcfff), 0x25) << "the page below the palette's last byte";
    }
}

}  // namespace
}  // namespace vesk
