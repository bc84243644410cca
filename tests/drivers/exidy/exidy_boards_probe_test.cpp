// The Exidy boards' own logic against its description: what a reset leaves, the 440's beam latch
// from the light gun's timers, its sound board's DMA and volume registers, and Victory's status.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "audio/speech/tms5220.h"
#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

void quiet_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
}

// The 440's machine reset goes back to bank 0; Fax's bank, which no reset names, stays.
TEST(ExidyResetProbe, EachResetLeavesWhatItsBoardsDescriptionSays) {
    {
        BoardRig board("crossbow");
        const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
        rom[0x10000] = 0x11;
        rom[0x10000 + 3 * 0x4000] = 0x33;
        board.write(0x2b03, 0x30);
        ASSERT_EQ(board.read(0x4000), 0x33);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4000), 0x11);
        EXPECT_EQ(board.read(0x2e20) & 0x03, 0x03) << "no coin waits";
    }
    {
        BoardRig board("fax");
        region_bytes(REGION_TYPE_CPU1)[0x10000 + 5 * 0x2000] = 0x55;
        board.write(0x2000, 5);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x2000), 0x55);
    }
}

// The gun's 13 timers, from 6 lines above its place to 6 below, each latch the beam's x as
// (((x + 1) / 2) + 3) XOR 2, with x = port 4 x 5 / 4; with FIRQ enable and select both set they
// raise the beam FIRQ, which port 0's bit 6 tells and reading 0x2b01 clears.
TEST(Exidy440Probe, TheGunLatchesTheBeam) {
    BoardRig board("crossbow");
    quiet_cpus();
    board.write(0x2b03, 0x0c);  // FIRQ enabled, from the gun
    board.run_frames(2);
    const u32 x = 0x80 * 5 / 4;
    EXPECT_EQ(board.read(0x2b03) & 0x40, 0x40 ^ (input_port_read(0) & 0x40)) << "beam FIRQ set";
    EXPECT_EQ(board.read(0x2b01), (((x + 1) / 2) + 3) ^ 2);
    EXPECT_EQ(board.read(0x2b03) & 0x40, input_port_read(0) & 0x40) << "cleared by the read";
}

// The sound board's MC6844: a transfer of under 4 bytes ends at once (control bit 7 set, bit 6
// clear, the address moved on by the count); register 21 reports it in bit 7, and a control read
// clears it. The volume registers hold the byte inverted.
TEST(Exidy440Probe, TheSoundBoardsRegisters) {
    BoardRig board("crossbow");
    quiet_cpus();
    constexpr int sound = 1;
    const auto w = [&](u32 address, u8 data) { board.write(address, data, sound); };
    const auto r = [&](u32 address) { return board.read(address, sound); };
    w(0x8004, 0x12);
    w(0x8005, 0x34);
    w(0x8006, 0x00);
    w(0x8007, 0x03);
    w(0x8014, 0x02);  // channel 1
    EXPECT_EQ(r(0x8004), 0x12);
    EXPECT_EQ(r(0x8005), 0x37);
    EXPECT_EQ(r(0x8007), 0x00);
    EXPECT_EQ(r(0x8015) & 0x80, 0x80);
    w(0x8015, 0x00);
    EXPECT_EQ(r(0x8015) & 0x80, 0x80) << "still, after a write";
    EXPECT_EQ(r(0x8011) & 0xc0, 0x80);
    EXPECT_EQ(r(0x8011) & 0x80, 0x00) << "the read cleared it";
    EXPECT_EQ(r(0x8015) & 0x80, 0x00);

    w(0x8402, 0xff);
    w(0x8403, 0x0f);
    EXPECT_EQ(r(0x8402), 0x00);
    EXPECT_EQ(r(0x8403), 0xf0);

    // A command clears the acknowledgement until the sound CPU reads it.
    board.write(0x2e00, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x2e20) & 0x08, 0x00) << "bit 3 inverted while not acknowledged";
    EXPECT_EQ(r(0x8800), 0x5a);
    EXPECT_EQ(board.read(0x2e20) & 0x08, 0x08);
}

// Victory's status at 0xc004: bit 5 clear while the vertical blank's interrupt is pending, and
// set again once 0xc10b acknowledges it; bit 6 and 4 set while no collision waits.
TEST(VictoryProbe, TheStatusTellsOfTheInterrupts) {
    BoardRig board("victory");
    board.run_frames(1);
    EXPECT_EQ(board.read(0xc004) & 0x70, 0x50);
    board.write(0xc10b, 0);
    EXPECT_EQ(board.read(0xc004) & 0x70, 0x70);
}

// The two PIAs of the 6502 board and its sound board: each one's port A output is the other's
// port B input, and the main PIA's CA2 the sound PIA's CB1, which interrupts the sound CPU.
TEST(ExidySoundBoardProbe, ThePiasTalkToEachOther) {
    BoardRig board("venture");
    quiet_cpus();
    constexpr int sound = 1;
    const auto output = [&](u32 base, int cpu, u32 port, u8 data) {
        board.write(base + 2 * port + 1, 0x00, cpu);  // the direction register
        board.write(base + 2 * port, 0xff, cpu);
        board.write(base + 2 * port + 1, 0x04, cpu);
        board.write(base + 2 * port, data, cpu);
    };
    const auto input = [&](u32 base, int cpu, u32 port) {
        board.write(base + 2 * port + 1, 0x00, cpu);
        board.write(base + 2 * port, 0x00, cpu);
        board.write(base + 2 * port + 1, 0x04, cpu);
        return board.read(base + 2 * port, cpu);
    };
    output(0x5200, 0, 1, 0x5a);
    EXPECT_EQ(input(0x1000, sound, 0), 0x5a) << "main B to sound A";
    output(0x5200, 0, 0, 0xa5);
    EXPECT_EQ(input(0x1000, sound, 1), 0xa5) << "main A to sound B";
    output(0x1000, sound, 0, 0x3c);
    EXPECT_EQ(input(0x5200, 0, 1), 0x3c) << "sound A to main B";

    board.write(0x1003, 0x05, sound);  // CB1 interrupts on a falling edge
    board.write(0x5201, 0x3c);         // CA2 an output, high
    board.write(0x5201, 0x34);         // and low
    EXPECT_EQ(board.read(0x1003, sound) & 0x80, 0x80);
}

// The RIOT's timer counts the data written in periods of 1, 8, 64 or 1024 E clocks, and on its
// end sets bit 7 of the interrupt flag; Mouse Trap's voice board reads port A's bits as (v >> 1 &
// 3) | (v & 1) << 2 | (v & 8).
TEST(ExidySoundBoardProbe, TheRiotsTimerAndPortA) {
    BoardRig board("mtrap");
    quiet_cpus();
    constexpr int sound = 1, voice = 2;
    board.write(0x0815, 100, sound);  // 8 E clocks a period
    const u8 count = board.read(0x0814, sound);
    EXPECT_GE(count, 99);
    EXPECT_LE(count, 100);
    EXPECT_EQ(board.read(0x0805, sound) & 0x80, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0805, sound) & 0x80, 0x80);
    EXPECT_EQ(board.read(0x0805, sound) & 0x80, 0x00) << "read, and cleared";

    board.write(0x0801, 0xff, sound);
    for (const u8 v : {u8(0x1b), u8(0x16), u8(0x19)}) {
        board.write(0x0800, v, sound);
        EXPECT_EQ(board.in(0x00, voice), u8((v >> 1 & 3) | (v & 1) << 2 | (v & 8))) << int(v);
    }
}

// The RIOT answers through the whole of 0x0800-0x0fff by the offset's low seven bits: with bit 2
// clear, port A, its direction, port B and its direction by bits 0-1, each port keeping the bits
// its direction leaves as inputs; with bits 2 and 4 set, the timer, its period by bits 0-1; with
// bit 2 set and bit 4 clear only the edge setting, which starts nothing; read with bit 2 set and
// bit 0 clear, the timer's count.
TEST(ExidySoundBoardProbe, TheRiotsRegistersByTheOffsetsLowBits) {
    BoardRig board("venture");
    quiet_cpus();
    constexpr int sound = 1;
    board.write(0x0801, 0xff, sound);
    board.write(0x0f80, 0x5a, sound);  // 0x780: port A
    for (const u32 at : {0x0800u, 0x0878u, 0x0ff8u}) {
        EXPECT_EQ(board.read(at, sound), 0x5a) << std::hex << at;
    }
    board.write(0x0ff9, 0x0f, sound);  // 0x7f9: port A's direction
    EXPECT_EQ(board.read(0x0801, sound), 0x0f);
    board.write(0x0800, 0x00, sound);
    EXPECT_EQ(board.read(0x0800, sound), 0x50) << "the input bits keep their value";
    board.write(0x0ffb, 0x3c, sound);  // 0x7fb: port B's direction
    EXPECT_EQ(board.read(0x0803, sound), 0x3c);
    board.write(0x0882, 0x00, sound);  // port B from 0xff
    EXPECT_EQ(board.read(0x0802, sound), 0xc3);

    EXPECT_EQ(board.read(0x0804, sound), 0x00) << "an idle timer";
    board.write(0x080c, 0x40, sound);  // bit 4 clear: the edge setting
    EXPECT_EQ(board.read(0x0804, sound), 0x00) << "the edge setting started the timer";
    board.write(0x0ff7, 3, sound);  // 0x7f7: the timer, 1024 E clocks a period
    const u8 count = board.read(0x0ffe, sound);
    EXPECT_GE(count, 2);
    EXPECT_LE(count, 3);
    board.write(0x0894, 200, sound);  // one E clock a period
    EXPECT_GE(board.read(0x0804, sound), 190);
}

// Victory's speech chip hangs on the RIOT's port B: bit 0 falling puts the TMS5220's status on
// port A, bit 0 rising does not; port B reads bit 2 set while the chip is not ready and bit 3 while
// its interrupt line is low, over the output's other bits.
TEST(ExidySoundBoardProbe, VictorysSpeechStrobesOnTheRiotsPortB) {
    BoardRig board("victory");
    quiet_cpus();
    constexpr int sound = 1;
    board.write(0x1003, 0xff, sound);  // port B all outputs
    board.write(0x1001, 0xff, sound);  // port A all outputs
    board.write(0x1000, 0xa5, sound);
    board.write(0x1002, 0x00, sound);  // from 0xff: bit 0 falling
    const u8 status = tms5220_status_r();
    EXPECT_EQ(board.read(0x1000, sound), status) << "the status on port A";
    board.write(0x1000, 0x5a, sound);
    board.write(0x1002, 0x01, sound);  // bit 0 rising
    EXPECT_EQ(board.read(0x1000, sound), 0x5a) << "a rising edge fetched the status";
    board.write(0x1002, 0xf1, sound);
    const u8 lines = u8((tms5220_ready_r() ? 0 : 0x04) | (tms5220_int_r() ? 0 : 0x08));
    EXPECT_EQ(board.read(0x1002, sound), 0xf1 | lines);
}

// Port B's bit 1 rising writes port A's output (its outputs by the direction register, the rest
// as they were) to the TMS5220, seen as a byte come into the chip's buffer; bit 1 held high, or
// falling, writes nothing. Bit 0 stays high throughout, so no status read takes port A.
TEST(ExidySoundBoardProbe, VictorysDataStrobeWritesPortAOnBit1Rising) {
    BoardRig board("victory");
    quiet_cpus();
    constexpr int sound = 1;
    board.write(0x1003, 0xff, sound);  // port B all outputs
    board.write(0x1001, 0x0f, sound);  // port A: the low four bits out, from 0xff
    struct Row {
        const char* what;
        int port_a;  // written first, below 0: not written
        u8 port_b;
        int bytes;  // in the chip's buffer afterwards
        u8 last;    // the last of them
    };
    const Row rows[] = {
        {"bit 1 falling", 0xa5, 0x01, 0, 0},
        {"bit 1 rising: port A's output, 0xf5", -1, 0x03, 1, 0xf5},
        {"bit 1 held high", 0x5a, 0x03, 1, 0xf5},
        {"bit 1 falling again", -1, 0x01, 1, 0xf5},
        {"bit 1 rising again: 0xfa", -1, 0xf3, 2, 0xfa},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.port_a >= 0) board.write(0x1000, u8(r.port_a), sound);
        board.write(0x1002, r.port_b, sound);
        const std::vector<u8> image = state_image_save();
        const int count = state_entry<int>(image, "TMS5220 0 fifo count");
        const int head = state_entry<int>(image, "TMS5220 0 fifo head");
        const auto fifo = state_entry<std::array<u8, 16>>(image, "TMS5220 0 fifo");
        EXPECT_EQ(count, r.bytes);
        if (count > 0 && r.bytes > 0) {
            EXPECT_EQ(fifo[size_t(head + count - 1) % fifo.size()], r.last);
        }
    }
}

struct RiotLook {
    u8 count = 0, flag = 0;
};
RiotLook riot_looks[3];

void look_at_the_riot(int n) {
    const CpuContextScope scope(1);
    riot_looks[n] = {mem_read<u8>(0x0804), mem_read<u8>(0x0805)};
}

// The RIOT's timer set to 10 periods of 8 E clocks (0x0895) counts them down; at its end it sets
// the interrupt flag's bit 7 and counts on for 255 E clocks at the E clock's own rate, reading
// the E clocks still to go; then it is idle and reads 0. Each look is made at its moment inside a
// frame: 40.5 E clocks in (4.9 periods left: 4), 100.5 into the count after the end (154.5 left:
// 154) and 20 past its end. Reading the flag clears it.
TEST(ExidySoundBoardProbe, TheRiotsTimerAfterItsEndCountsTheEClock) {
    BoardRig board("venture");
    quiet_cpus();
    constexpr double e = 1 / 894'886.0;
    board.write(0x0895, 10, 1);
    timer_fire_once(40.5 * e, 0, look_at_the_riot);
    timer_fire_once((80 + 100.5) * e, 1, look_at_the_riot);
    timer_fire_once((80 + 255 + 20) * e, 2, look_at_the_riot);
    board.run_frames(1);
    EXPECT_EQ(riot_looks[0].count, 4);
    EXPECT_EQ(riot_looks[0].flag & 0x80, 0x00);
    EXPECT_EQ(riot_looks[1].count, 154);
    EXPECT_EQ(riot_looks[1].flag & 0x80, 0x80);
    EXPECT_EQ(riot_looks[2].count, 0);
    EXPECT_EQ(riot_looks[2].flag & 0x80, 0x00);
}

struct Seen {
    u8 condition = 0, port2 = 0;
};
Seen seen_at_line_200;

void look_at_the_condition(int) {
    const CpuContextScope scope(0);
    seen_at_line_200 = {mem_read<u8>(0x5103), u8(input_port_read(2))};
}

// Sprite 1 laid over the background and sprite 2 at the end of a frame interrupts in the next as
// the beam meets each pixel, the condition then (port 2 AND 0xeb) OR ((bits XOR invert) AND mask):
// bits 0x04 where the background is lit, 0x10 where sprite 2 is. Venture's mask is 0x04 and its
// invert 0x04, Mouse Trap's 0x14 and 0, Pepper II's 0x14 and 0x04.
TEST(ExidyCollisionProbe, TheConditionOfEachMeeting) {
    const std::vector<u8> solid(0x800, 0xff);
    struct Case {
        const char* game;
        const char* sprites;
        u32 charram;
        bool over_background, over_sprite2;
        u8 bits;  // in the condition
    } const cases[] = {
        {"venture", "11d-cpu", 0x4800, true, false, 0x00},
        {"mtrap", "mtl11d.bin", 0x4800, true, false, 0x04},
        {"mtrap", "mtl11d.bin", 0x4800, false, true, 0x10},
        {"mtrap", "mtl11d.bin", 0x4800, true, true, 0x14},
        {"pepper2", "main_11d", 0x6000, false, true, 0x14},
        {"pepper2", "main_11d", 0x6000, true, false, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + std::string(c.over_background ? " background" : "") +
                     (c.over_sprite2 ? " sprite 2" : ""));
        BoardRig board(c.game, patterned_rom_with({{c.sprites, solid}}));
        quiet_cpus();
        for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x4000 + cell, 0);
        for (u32 row = 0; row < 8; ++row) {
            board.write(c.charram + row, c.over_background ? 0xff : 0x00);
            if (c.charram == 0x6000) board.write(0x6800 + row, 0x00);
        }
        board.write(0x5000, 232 - 40);
        board.write(0x5040, 240 - 100);
        board.write(0x5080, c.over_sprite2 ? 232 - 40 : 232 - 200);
        board.write(0x50c0, c.over_sprite2 ? 240 - 100 : 240 - 20);
        board.write(0x5101, 0x00);
        board.run_frames(2);
        timer_fire_once(cpu_time_until_scanline(200), 0, look_at_the_condition);
        board.run_frames(1);
        EXPECT_EQ(seen_at_line_200.condition, (seen_at_line_200.port2 & 0xeb) | c.bits);
    }
}

}  // namespace
}  // namespace vesk
