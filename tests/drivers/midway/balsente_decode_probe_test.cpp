// The Bally/Sente handlers that choose by the bits of their offset, from the first address of each
// case to the last and the first address past it, each case holding a value of its own: the
// palette's groups of four bytes, Spiker's bit expander, Shrike Avenger's shared words from both
// of their CPUs, and Gridlee's sound registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "audio/analog/cem3394.h"
#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/heard.h"
#include "video/palette.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u8>>;

void hold_all_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
}

// Colour n is the low nibbles of bytes 4n to 4n + 2, each doubled; byte 4n + 3 is not used.
TEST(BalsenteDecodeProbe, ThePaletteFromItsFirstColourToItsLast) {
    BoardRig board("stocker");
    struct Case {
        const char* what;
        Writes writes;
        u32 color;
        Rgb expected;
    };
    const Case cases[] = {
        {"colour 0", {{0x8000, 0xf1}, {0x8001, 0x02}, {0x8002, 0x03}}, 0, {0x11, 0x22, 0x33}},
        {"colour 1023", {{0x8ffc, 0x04}, {0x8ffd, 0x05}, {0x8ffe, 0xa6}}, 1023, {0x44, 0x55, 0x66}},
        {"colour 1023's unused byte", {{0x8fff, 0x0f}}, 1023, {0x44, 0x55, 0x66}},
        {"past the palette",
         {{0x9000, 0x0e}, {0x9001, 0x0e}, {0x9002, 0x0e}},
         0,
         {0x11, 0x22, 0x33}},
    };
    for (const Case& c : cases) {
        for (const auto& [address, value] : c.writes) board.write(address, value);
        EXPECT_EQ(palette_get_color(c.color), c.expected) << c.what;
    }
}

// Spiker's expander takes its bits at offset 0 and its two colours at offsets 1 and 2 of
// 0x9f80-0x9f8f; the other offsets change nothing, and any address of the window reads it. With
// bits 0x88 both pixels take colour 1 (0x34); with bits 0 both take colour 0 (0x12).
TEST(BalsenteDecodeProbe, SpikersExpanderFromItsFirstAddressToItsLast) {
    struct Case {
        const char* what;
        Writes writes;
        u32 read_at;
        u8 expected;
    };
    const Writes colors = {{0x9f81, 0x12}, {0x9f82, 0x34}};
    const auto with = [&](Writes more) {
        Writes all = colors;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"bits at the first address", with({{0x9f80, 0x88}}), 0x9f80, 0x34},
        {"read at the last address", with({{0x9f80, 0x88}}), 0x9f8f, 0x34},
        {"offset 3 is not the bits", with({{0x9f80, 0x00}, {0x9f83, 0x88}}), 0x9f80, 0x12},
        {"the last offset is not the bits", with({{0x9f80, 0x00}, {0x9f8f, 0x88}}), 0x9f80, 0x12},
        {"past the window", with({{0x9f80, 0x00}, {0x9f90, 0x88}}), 0x9f80, 0x12},
    };
    for (const Case& c : cases) {
        BoardRig board("spiker");
        for (const auto& [address, value] : c.writes) board.write(address, value);
        EXPECT_EQ(board.read(c.read_at), c.expected) << c.what;
    }
}

// Shrike Avenger's 16 shared words: the 6809 sees their low bytes at 0x9e00-0x9e0f (offsets 0 and
// 9 read fixed values), the 68000 the words at 0x010000-0x01001f; past them, each CPU reaches
// memory of its own.
TEST(BalsenteDecodeProbe, ShrikesSharedWordsFromTheFirstToTheLast) {
    BoardRig board("shrike");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    constexpr int m68k = 2;
    board.write<u16>(0x010002, 0x1101, m68k);  // word 1
    board.write<u16>(0x01001e, 0x2202, m68k);  // word 15
    board.write<u16>(0x010020, 0x3303, m68k);  // past the words
    EXPECT_EQ(board.read(0x9e01), 0x01);
    EXPECT_EQ(board.read(0x9e0f), 0x02);
    EXPECT_EQ(board.read(0x9e00), 0x00) << "offset 0 reads 0";
    board.write(0x9e0e, 0x44);  // word 14
    board.write(0x9e10, 0x55);  // past the words: the 6809's RAM
    EXPECT_EQ(board.read<u16>(0x01001c, m68k), 0x0044);
    EXPECT_EQ(board.read<u16>(0x010000, m68k), 0x0000) << "word 0 stays as it was";
    EXPECT_EQ(board.read(0x9e10), 0x55);
}

// Gridlee's sound registers 0x9828-0x993f: the tone's step at offset 0x10 (0x9838) and its volume
// at 0x11; every other offset of the window only keeps what it is given, the last (0x993f)
// included, and the first address past the window is no register. A step written anywhere but
// offset 0x10 leaves the tone silent.
TEST(BalsenteDecodeProbe, GridleesToneStepOnlyAtItsOwnOffset) {
    struct Case {
        const char* what;
        u32 address;
        bool tone;
    };
    const Case cases[] = {
        {"offset 0x10", 0x9838, true},
        {"offset 0x28", 0x9850, false},
        {"the last offset", 0x993f, false},
        {"past the window", 0x9940, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("gridlee");
        fake_host.keep_samples = true;
        board.write(0x9839, 100);
        board.write(c.address, 20);
        heard(board, 1);
        const auto [low, high] = std::ranges::minmax(heard(board, 10).samples);
        EXPECT_EQ(low != high, c.tone);
        fake_host.keep_samples = false;
    }
}

// The 6809's ADC, random and link windows from their first address to their last, and the first
// past each.
// - ADC select, 0x9000-0x9007, channel = offset & 7 (Goalie Ghost, shift 1, its dial on port 7 at
//   0xfd, i.e. -3): channel 7 the magnitude 14 (|-3 x 2| + 8), channel 6 the sign 0xff, channel 0
//   the sign of port 4 (no inputs: 0, so 0x00); 0x9008 starts no conversion. The value reads at
//   0x9400 and at 0x9401 alike.
// - Random, 0x9a00-0x9a03: each reads rand17[(c x 12 + c / 2) & 0x1ffff], c the 6809's cycles,
//   the table built as the board's reset builds it (x from 0, rand17[i] = x >> 3, then x = ((x <<
//   7) + (x >> 10) + 0x18000) & 0x1ffff).
// - The link: the 6809's data register at 0x9a05 sends, 0x9a06 past it does not; the Z80's data
//   register is every address of its windows but the first (writes 0x6001-0x7fff, reads
//   0xe001-0xffff), its status and control at offset 0.
TEST(BalsenteDecodeProbe, TheAdcRandomAndLinkWindowsAtTheirEnds) {
    {
        SCOPED_TRACE("the ADC");
        BoardRig board("gghost");
        set_analog(7, 0xfd);
        board.run_frames(1);
        ASSERT_EQ(input_port_read(4), 0u);
        const struct {
            u32 select;
            u8 value;
        } steps[] = {{0x9007, 14}, {0x9008, 14}, {0x9006, 0xff}, {0x9000, 0x00}};
        for (const auto& s : steps) {
            board.write(s.select, 0);
            board.run_frames(1);
            EXPECT_EQ(board.read(0x9400), s.value) << std::hex << s.select;
            EXPECT_EQ(board.read(0x9401), s.value) << std::hex << s.select;
        }
    }
    {
        SCOPED_TRACE("random");
        BoardRig board("stocker");
        board.run_frames(1);
        hold_all_cpus();
        std::vector<u8> rand17(0x20000);
        u32 x = 0;
        for (u32 i = 0; i < 0x1ffff; ++i) {
            rand17[i] = u8(x >> 3);
            x = ((x << 7) + (x >> 10) + 0x18000) & 0x1ffff;
        }
        u32 c = 0;
        {
            const CpuContextScope scope(0);
            c = cpu_gettotalcycles();
        }
        ASSERT_NE(c, 0u);
        const u8 expected = rand17[(c * 12 + c / 2) & 0x1ffff];
        EXPECT_EQ(board.read(0x9a00), expected) << "the first address";
        EXPECT_EQ(board.read(0x9a03), expected) << "the last address";
    }
    {
        SCOPED_TRACE("the link");
        constexpr int z80 = 1;
        BoardRig board("stocker");
        hold_all_cpus();
        board.write(0x9a04, 0x00);  // both ends out of master reset
        board.write(0x6000, 0x00, z80);
        board.write(0x9a06, 0x11);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe000, z80) & 0x01, 0) << "nothing sent from 0x9a06";
        board.write(0x9a05, 0x22);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe000, z80) & 0x01, 0x01) << "sent from 0x9a05";
        EXPECT_EQ(board.read(0xffff, z80), 0x22) << "received at the Z80's last address";
        board.write(0x7fff, 0x33, z80);
        EXPECT_EQ(board.read(0x9a04) & 0x01, 0x01) << "the 6809's receive flag";
        EXPECT_EQ(board.read(0x9a05), 0x33) << "sent from the Z80's last address";
        board.write(0x6001, 0x44, z80);
        EXPECT_EQ(board.read(0x9a05), 0x44) << "sent from the Z80's first data address";
        board.write(0x9a05, 0x55);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe001, z80), 0x55) << "received at the Z80's first data address";
    }
}

// The sound board's Z80 ports at their ends: the DAC at 0x0a (bits 6-11 from data bits 0-5) and
// 0x0b (bits 0-5 from data bits 2-7), the register select at 0x0c-0x0d (data & 7; register 7 the
// wave select, whose parameter is the voltage itself), the chip select at 0x0e-0x0f; while a chip
// is selected (its bit 0) each DAC write is sampled by it at dac x 8 / 4096 - 4 volts, and a chip
// left unselected keeps its voltage. 0x10, past the chip select, selects nothing. The counter
// state reads alike at 0x08 and 0x0f (bit 0 the flip-flop inverted); the counter control at 0x09
// sets the flip-flop while its bit 2 is clear (bit 4 set, so that no clock clears it again).
TEST(BalsenteDecodeProbe, TheSoundBoardsPortsAtTheirEnds) {
    constexpr int z80 = 1;
    const auto volts = [](u32 dac) { return dac * 8.0 / 4096.0 - 4.0; };
    const auto wave = [](int chip) { return CEM3394_get_parameter(chip, CEM3394_WAVE_SELECT); };
    BoardRig board("stocker");
    hold_all_cpus();
    const double chip_1 = wave(1), chip_2 = wave(2);

    board.out(0x0c, 0x0f, z80);  // register 7
    board.out(0x0e, 0x3e, z80);  // chip 0
    board.out(0x0a, 0x2a, z80);
    board.out(0x0b, 0x54, z80);
    EXPECT_DOUBLE_EQ(wave(0), volts(0x2a << 6 | 0x54 >> 2)) << "the first ports, chip 0";
    EXPECT_DOUBLE_EQ(wave(1), chip_1) << "chip 1 not selected";

    board.out(0x0d, 0x07, z80);
    board.out(0x0f, 0x3d, z80);  // chip 1
    const double chip_0 = wave(0);
    board.out(0x0a, 0x10, z80);
    board.out(0x0b, 0xfc, z80);
    EXPECT_DOUBLE_EQ(wave(1), volts(0x10 << 6 | 0xfc >> 2)) << "the last ports, chip 1";
    EXPECT_DOUBLE_EQ(wave(0), chip_0) << "chip 0 no longer selected";

    board.out(0x0e, 0x3f, z80);
    board.out(0x10, 0x3b, z80);  // past the chip select: chip 2 stays unselected
    board.out(0x0a, 0x3f, z80);
    board.out(0x0b, 0xfc, z80);
    EXPECT_DOUBLE_EQ(wave(2), chip_2) << "past the chip select";

    board.out(0x09, 0x14, z80);
    EXPECT_EQ(board.in(0x08, z80) & 1, 1) << "the flip-flop clear";
    EXPECT_EQ(board.in(0x0f, z80) & 1, 1) << "the flip-flop clear, the last state port";
    board.out(0x09, 0x10, z80);
    EXPECT_EQ(board.in(0x08, z80) & 1, 0) << "the flip-flop set";
    EXPECT_EQ(board.in(0x0f, z80) & 1, 0) << "the flip-flop set, the last state port";
}

}  // namespace
}  // namespace vesk
