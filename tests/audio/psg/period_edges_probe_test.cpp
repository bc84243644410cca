// The square-wave and wave-table generators at the ends of their period registers: a period of 0,
// the largest period the registers hold, and a write just past a register's bits or past the
// block. Each pitch is the data sheet's formula worked out for the clock the row gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/psg/ay8910.h"
#include "audio/psg/k005289.h"
#include "audio/psg/k051649.h"
#include "audio/psg/sn76496.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

struct PeriodCase {
    std::string name;
    std::function<void(SoundMachine&, int clock)> describe;
    int clock = 0;
    std::function<void()> program;
    double seconds = 0.5;
    double pitch = 0;  // Hz
};

void ay_set(u8 number, u8 data) {
    AY8910_select_0_w(0, number);
    AY8910_data_0_w(0, data);
}

void describe_ay(SoundMachine& machine, int clock) {
    machine.add_sound(AY8910Interface{.num = 1, .baseclock = clock, .mixing_level = {100}});
}

// Tone A alone, at full volume.
void ay_tone_a(u8 low, u8 high) {
    ay_set(0, low);
    ay_set(1, high);
    ay_set(7, 0x3e);
    ay_set(8, 15);
}

// Channel A follows the envelope with its tone and noise off: shape 12 rises again and again, so
// the level is a saw tooth of one ramp (32 steps) per period.
void ay_saw(u8 low, u8 high) {
    ay_set(7, 0x3f);
    ay_set(8, 0x10);
    ay_set(11, low);
    ay_set(12, high);
    ay_set(13, 12);
}

void describe_sn(SoundMachine& machine, int clock) {
    machine.add_sound(SN76496Interface{.num = 1, .baseclock = {clock}, .mixing_level = {100}});
}

void sn_send(std::initializer_list<int> commands) {
    for (const int command : commands) SN76496_write(0, u8(command));
}

// Wave 0 of channel A is high for its first 16 steps and low for the rest.
void describe_k005289(SoundMachine& machine, int clock) {
    machine.add_sound(
        K005289Interface{.master_clock = clock, .volume = 100, .region = REGION_TYPE_SOUND1});
    const std::span<u8> prom = machine.add_region(REGION_TYPE_SOUND1, 0x200);
    std::fill_n(prom.begin(), 16, 0x0f);
}

void k005289_play_a(u32 pitch_offset) {
    K005289_control_A_w(0, 0 << 5 | 15);
    K005289_pitch_A_w(pitch_offset, 0);
    K005289_keylatch_A_w(0, 0);
}

void describe_k051649(SoundMachine& machine, int clock) {
    machine.add_sound(K051649Interface{.master_clock = clock, .volume = 100});
}

// Channel 0 keyed at full volume with a square wave; the frequency bytes as the row writes them.
void k051649_play_0(std::initializer_list<std::pair<u32, u8>> frequency_writes) {
    for (u32 step = 0; step < 32; ++step) K051649_waveform_w(step, u8(step < 16 ? 100 : -100));
    for (const auto& [offset, data] : frequency_writes) K051649_frequency_w(offset, data);
    K051649_volume_w(0, 15);
    K051649_keyonoff_w(0, 0x01);
}

// AY-3-8910: a tone of period N toggles every 8 N clocks (clock / (16 N) Hz), N = 0 acting as 1;
// the coarse registers keep 4 bits, the latch 4. An envelope of period E steps every 8 E clocks,
// E = 0 every 4; one ramp is 32 steps, so the saw tooth is clock / (256 E) Hz.
// SN76496: a tone of period N is clock / (32 N) Hz, N = 0 acting as 1; a data byte gives the upper
// six bits of the ten.
// K005289: a write at offset o of the pitch window latches 4096 - o, and the wave of 32 steps
// repeats clock / (16 x latch) times a second. K051649: frequency f (12 bits, the odd byte giving
// bits 8-11) repeats the wave clock / (16 (f + 1)) times a second; offsets 0-9 only.
const PeriodCase period_cases[] = {
    {"AY-3-8910 tone period 0 plays as 1", describe_ay, 16000, [] { ay_tone_a(0, 0); }, 0.5, 1000},
    {"AY-3-8910 tone period 0xfff, the largest, from 0xff in both registers", describe_ay, 2048000,
     [] { ay_tone_a(0xff, 0xff); }, 1.0, 2048000.0 / (16 * 4095)},
    {"AY-3-8910 select 0x10 and 0x11, past the sixteen, latch registers 0 and 1", describe_ay,
     1024000,
     [] {
         ay_tone_a(0, 0);
         ay_set(0x10, 0x40);
         ay_set(0x11, 0x00);
     },
     0.5, 1000},
    {"AY-3-8910 envelope period 0 steps twice as fast as period 1", describe_ay, 128000,
     [] { ay_saw(0, 0); }, 0.5, 1000},
    {"AY-3-8910 envelope period 1", describe_ay, 128000, [] { ay_saw(1, 0); }, 0.5, 500},
    {"AY-3-8910 envelope period 0xffff, the largest", describe_ay, 65535 * 256 * 8,
     [] { ay_saw(0xff, 0xff); }, 2.5, 8},
    {"SN76496 tone period 0 plays as 1", describe_sn, 32000,
     [] {
         sn_send({0x80, 0x00, 0x90});
     },
     0.5, 1000},
    {"SN76496 tone period 0x3ff, the largest", describe_sn, 32 * 1023 * 100,
     [] {
         sn_send({0x8f, 0x3f, 0x90});
     },
     1.0, 100},
    {"SN76496 a data byte's bit 6 lies past the period", describe_sn, 32 * 1023 * 100,
     [] {
         sn_send({0x8f, 0x7f, 0x90});
     },
     1.0, 100},
    {"K005289 the pitch window's first byte latches 4096", describe_k005289, 16 * 4096 * 1000,
     [] { k005289_play_a(0); }, 0.5, 1000},
    {"K005289 the pitch window's last byte latches 1", describe_k005289, 16000,
     [] { k005289_play_a(4095); }, 0.5, 1000},
    {"K051649 frequency 0xfff, the largest: the odd byte gives its low four bits", describe_k051649,
     16 * 4096 * 1000,
     [] {
         k051649_play_0({{0, 0xff}, {1, 0xff}});
     },
     0.5, 1000},
    {"K051649 frequency 1 divides by two", describe_k051649, 32000,
     [] {
         k051649_play_0({{0, 0x01}, {1, 0x00}});
     },
     0.5, 1000},
    {"K051649 a frequency byte past the ten reaches no channel", describe_k051649, 32000,
     [] {
         k051649_play_0({{0, 0x01}, {1, 0x00}, {10, 0x03}, {11, 0x0f}});
     },
     0.5, 1000},
};

TEST(PeriodEdgesProbe, EachPeriodAtItsEdgesSoundsAtItsPitch) {
    for (const PeriodCase& row : period_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine;
        row.describe(machine, row.clock);
        machine.start();
        row.program();
        machine.skip_frames(2);
        const Waveform tone = machine.record(row.seconds).left;
        EXPECT_NEAR(tone.pitch(), row.pitch, row.pitch / 100);
    }
}

// The K051649's channel is silent at frequency 0, keyed or not; the K005289's until a pitch is
// keyed; each plays as soon as it has both.
TEST(PeriodEdgesProbe, AFrequencyOf0IsSilent) {
    {
        SoundMachine machine;
        describe_k051649(machine, 32000);
        machine.start();
        k051649_play_0({{0, 0x00}, {1, 0x00}});
        EXPECT_TRUE(machine.record(0.1).left.is_silent());
    }
    {
        SoundMachine machine;
        describe_k005289(machine, 16000);
        machine.start();
        K005289_control_A_w(0, 15);
        EXPECT_TRUE(machine.record(0.1).left.is_silent());
    }
}

// The AY-3-8910 keeps 4 bits of each coarse tone register and of the envelope shape, 5 of the noise
// period and of each volume: a value with a bit past those plays exactly as the value without
// it and reads back without it, and another value within them plays otherwise.
TEST(PeriodEdgesProbe, EachAy8910RegisterKeepsItsOwnBits) {
    struct BitsCase {
        const char* name;
        std::vector<std::pair<u8, u8>> setting;  // R7 and the rest, before the register
        u8 reg;
        u8 value;  // with bits past the register's
        u8 kept;   // the same within them
        u8 other;  // another value within them
    };
    const BitsCase bits_cases[] = {
        {"noise period, 5 bits", {{7, 0x37}, {8, 15}}, 6, 0x3f, 0x1f, 0x1e},
        {"volume A, 5 bits", {{0, 0x40}, {7, 0x3e}}, 8, 0x2f, 0x0f, 0x0e},
        {"tone B coarse, 4 bits", {{2, 0x10}, {7, 0x3d}, {9, 15}}, 3, 0xf2, 0x02, 0x01},
        {"envelope shape, 4 bits", {{7, 0x3f}, {8, 0x10}, {11, 0x20}}, 13, 0x1e, 0x0e, 0x0c},
    };
    u8 read_back = 0;
    const auto played = [&read_back](const BitsCase& row, u8 value) {
        SoundMachine machine;
        describe_ay(machine, 1000000);
        machine.start();
        for (const auto& [reg, data] : row.setting) ay_set(reg, data);
        ay_set(row.reg, value);
        AY8910_select_0_w(0, row.reg);
        read_back = AY8910_data_0_r(0);
        return machine.record(0.2).left.samples;
    };
    for (const BitsCase& row : bits_cases) {
        SCOPED_TRACE(row.name);
        const std::vector<i16> kept = played(row, row.kept);
        EXPECT_EQ(played(row, row.value), kept);
        EXPECT_EQ(read_back, row.kept) << "read back";
        EXPECT_NE(played(row, row.other), kept);
    }
}

// The K005289's control byte: volume in bits 0-3, the wave in bits 5-7 (bit 4 is no part of
// either), channel A's eight waves in the PROM's first 256 bytes and B's in the second. Each wave
// here holds one sample throughout (A's wave w the value 8 + w, B's 7 - w), so a keyed channel
// holds (value - 8) x volume x 128.
TEST(PeriodEdgesProbe, TheK005289ControlChoosesWaveAndVolume) {
    struct ControlCase {
        bool channel_b;
        u8 control;
        int level;
    };
    constexpr ControlCase control_cases[] = {
        {false, 3 << 5 | 0x10 | 10, 3 * 10 * 128},
        {false, 7 << 5 | 1, 7 * 1 * 128},
        {true, 0 << 5 | 0x10 | 15, -1 * 15 * 128},
        {true, 5 << 5 | 6, -6 * 6 * 128},
    };
    for (const ControlCase& row : control_cases) {
        SCOPED_TRACE(testing::Message() << (row.channel_b ? "B" : "A") << ", control 0x" << std::hex
                                        << int(row.control));
        SoundMachine machine;
        machine.add_sound(
            K005289Interface{.master_clock = 1600000, .volume = 100, .region = REGION_TYPE_SOUND1});
        const std::span<u8> prom = machine.add_region(REGION_TYPE_SOUND1, 0x200);
        for (int wave = 0; wave < 8; ++wave) {
            std::fill_n(prom.begin() + 32 * wave, 32, u8(8 + wave));
            std::fill_n(prom.begin() + 0x100 + 32 * wave, 32, u8(7 - wave));
        }
        machine.start();
        if (row.channel_b) {
            K005289_control_B_w(0, row.control);
            K005289_pitch_B_w(4096 - 100, 0);
            K005289_keylatch_B_w(0, 0);
        } else {
            K005289_control_A_w(0, row.control);
            K005289_pitch_A_w(4096 - 100, 0);
            K005289_keylatch_A_w(0, 0);
        }
        machine.skip_frames(1);
        const Waveform held = machine.record(0.1).left;
        EXPECT_EQ(held.lowest(), row.level);
        EXPECT_EQ(held.highest(), row.level);
    }
}

}  // namespace
}  // namespace vesk
