// A machine reset in the middle of a note: the chips whose data sheet gives a reset step start
// again from it (the AY-3-8910 writes 0 to registers 0-13; the MSM5205 clears its decoder and
// takes its wired mode again), and those that have none keep playing what the program set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/pcm/msm5205.h"
#include "audio/pcm/okim6295.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/k051649.h"
#include "audio/psg/sn76496.h"
#include "audio/sound_system.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

struct ResetCase {
    std::string name;
    std::function<void(SoundMachine&)> describe;
    std::function<void()> before;  // what the program sets before the reset
    std::function<void(SoundMachine&)> expect_after;
};

// The sound's part of a machine reset: the reset step of every chip type that has one.
void reset_machine() { sound_system_reset(); }

// 1000 Hz at a clock of 2,048,000: 80h latches tone 0 with its period's low nibble 0, 04h gives
// the upper six bits 4, a period of 4 x 16 = 64 and 2,048,000 / (32 x 64) = 1000; 90h sets its
// attenuation 0, full volume.
void sn_send_tone() {
    for (const u8 command : {0x80, 0x04, 0x90}) SN76496_write(0, command);
}

void ay_set(u8 number, u8 data) {
    AY8910_select_0_w(0, number);
    AY8910_data_0_w(0, data);
}

u8 ay_get(u8 number) {
    AY8910_select_0_w(0, number);
    return AY8910_data_0_r(0);
}

int msm5205_ticks;

const ResetCase reset_cases[] = {
    {"AY-3-8910: registers 0-13 are 0, the latch on register 0",
     [](SoundMachine& machine) {
         machine.add_sound(AY8910Interface{.num = 1, .baseclock = 1024000, .mixing_level = {100}});
     },
     [] {
         ay_set(0, 0x40);  // channel A's period 64: 1,024,000 / (16 x 64) = 1000 Hz
         ay_set(7, 0x3e);  // the mixer: channel A's tone alone
         ay_set(8, 15);    // channel A's loudest fixed level
         ay_set(11, 0x34);
         ay_set(13, 0x0e);
         AY8910_select_0_w(0, 8);
     },
     [](SoundMachine& machine) {
         EXPECT_EQ(AY8910_data_0_r(0), 0) << "the latch is register 0";
         for (const u8 number : {0, 7, 8, 11, 13}) EXPECT_EQ(ay_get(number), 0) << int(number);
         EXPECT_TRUE(machine.record(0.1).left.is_silent());
     }},
    {"MSM5205: the decoder at 0 and the wired mode again (4000 a second, 4-bit codes)",
     [](SoundMachine& machine) {
         machine.add_sound(MSM5205Interface{
             1, 384000, {[](int) { ++msm5205_ticks; }}, {MSM5205_SELECT_96_4BIT}, {100}});
     },
     [] {
         MSM5205_mode_w(0, MSM5205_SELECT_48_3BIT);
         MSM5205_nibble_w(0, 3);
     },
     [](SoundMachine& machine) {
         // Before the reset code 6 (3-bit 3) had taken the signal to its top, 2047; from 0, code 0
         // adds 2 a tick, some 70 ticks a frame. (The mixer hands a frame on one frame late.)
         machine.skip_frames(1);
         EXPECT_LT(machine.record_frames(1).left.highest(), 400 * 16);
         msm5205_ticks = 0;
         machine.run_for(0.1);
         EXPECT_NEAR(msm5205_ticks, 400, 1);
         // Code 8 at step 0 takes 2 off a tick as a 4-bit code (as a 3-bit one it would be 0, +2).
         MSM5205_nibble_w(0, 8);
         machine.skip_frames(1);
         const Waveform falling = machine.record(0.05).left;
         EXPECT_LT(falling.samples.back(), falling.samples.front());
     }},
    {"SN76496: no reset; the tone plays on",
     [](SoundMachine& machine) {
         machine.add_sound(
             SN76496Interface{.num = 1, .baseclock = {32000 * 64}, .mixing_level = {100}});
     },
     [] { sn_send_tone(); },
     [](SoundMachine& machine) { EXPECT_NEAR(machine.record(0.5).left.pitch(), 1000, 10); }},
    {"K051649: no reset; waveform, pitch, volume and key play on",
     [](SoundMachine& machine) {
         machine.add_sound(K051649Interface{.master_clock = 32000 * 64, .volume = 100});
     },
     [] {
         for (u32 step = 0; step < 32; ++step) K051649_waveform_w(step, u8(step < 16 ? 100 : -100));
         K051649_frequency_w(0, 63);  // 64 x 16 clocks a wave: 2,048,000 / 1024 = 2000 Hz
         K051649_frequency_w(1, 0);
         K051649_volume_w(0, 15);
         K051649_keyonoff_w(0, 0x01);
     },
     [](SoundMachine& machine) { EXPECT_NEAR(machine.record(0.5).left.pitch(), 2000, 20); }},
    {"OKIM6295: no reset; a phrase number latched before it waits for its voices",
     [](SoundMachine& machine) {
         machine.add_sound(OKIM6295Interface{1, {8000}, {REGION_TYPE_SOUND1}, {100}});
         const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x1000);
         rom[8 * 1 + 1] = 0x04;  // phrase 1 from 0x400 to 0x7ff
         rom[8 * 1 + 4] = 0x07;
         rom[8 * 1 + 5] = 0xff;
     },
     [] { OKIM6295_data_0_w(0, 0x81); },
     [](SoundMachine&) {
         // The second byte: bit 4 chooses voice 0, attenuation 0; the status is f0h with bit 0
         // set while voice 0 plays.
         OKIM6295_data_0_w(0, 0x10);
         EXPECT_EQ(OKIM6295_status_0_r(0), 0xf1);
     }},
};

TEST(ChipResetProbe, EachChipAfterAMachineResetIsAsItsResetLeavesIt) {
    for (const ResetCase& row : reset_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine;
        row.describe(machine);
        machine.start();
        row.before();
        machine.skip_frames(2);
        reset_machine();
        row.expect_after(machine);
    }
}

}  // namespace
}  // namespace vesk
