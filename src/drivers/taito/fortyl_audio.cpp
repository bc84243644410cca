// The Forty-Love sound board: see fortyl_audio.h.
#include "drivers/taito/fortyl_audio.h"

#include <array>
#include <cmath>

#include "audio/mixer.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/msm5232.h"
#include "drivers/taito/taito_sound_nmi.h"

namespace vesk {
namespace {

// Implements the sound board's two sides. The sound CPU drives its chips and their volumes through
// the write handlers in its memory map, and answers the main CPU by leaving a byte and raising a
// flag, which the main CPU's read handlers return and clear. Construction adds the CPU and chips,
// and relies on the main CPU having been added before. The start function must run from the
// machine start, since it sets up the state and the NMI gate.
constexpr int sound_cpu = 1;

// The mixer's channels, in the order the chips are added: the AY-8910's three, then the MSM5232's
// two groups.
constexpr int ay8910_channels[] = {0, 1, 2};
constexpr int msm5232_group_channels[] = {3, 4};

struct {
    u8 snd_data = 0;
    u8 snd_flag = 0;
    u8 control_1 = 0;
} sound;

// The volume of each of the control's 16 steps, falling by a growing number of decibels. The
// table is whole before the sound starts, whose reset already writes the AY-8910's ports.
std::array<int, 16> volume_steps() {
    std::array<int, 16> steps{};
    double db = 0.0;
    double step = 1.5;
    // Filled from the top down: step 15 is 100, step 14 is 1.5 dB lower (84), step 13 is 3.125 dB
    // lower (69). Step 0 ends 35.625 dB down and truncates to 1, so the lowest setting is not
    // quite silent.
    for (int i = 0; i < 16; ++i) {
        steps[size_t(15 - i)] = int(100.0 / std::pow(10.0, db / 20.0));
        db += step;
        step += 0.125;
    }
    return steps;
}

const std::array<int, 16> vol_ctrl = volume_steps();

// A second byte sent before the main CPU has read the first replaces it, as there is room for one
// only.
void fortyl_to_main_w(u32, u8 data) {
    sound.snd_data = data;
    sound.snd_flag = 2;
}

void fortyl_sound_control_0_w(u32, u8 data) {
    for (const int channel : ay8910_channels)
        mixer_set_channel_volume(channel, vol_ctrl[data >> 4u]);
}

void fortyl_sound_control_1_w(u32, u8 data) { sound.control_1 = data; }

void sound_control_2_w(u32, u8 data) {
    mixer_set_channel_volume(msm5232_group_channels[0], vol_ctrl[(data >> 4u) & 15u]);
}

void sound_control_3_w(u32, u8 data) {
    mixer_set_channel_volume(msm5232_group_channels[1], vol_ctrl[(data >> 4u) & 15u]);
}

// clang-format off
constexpr MapRow<u8> fortyl_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc800, 0xc800, {},            AY8910_select_0_w},
    {0xc801, 0xc801, {},            AY8910_data_0_w},
    {0xca00, 0xca0d, {},            MSM5232_0_w},
    {0xcc00, 0xcc00, {},            sound_control_2_w},
    {0xce00, 0xce00, {},            sound_control_3_w},
    {0xd800, 0xd800, sound_latch_r, fortyl_to_main_w},
    {0xda00, 0xda00, HANDLER_NOP,   taito_sound_nmi_enable_w},
    {0xdc00, 0xdc00, {},            taito_sound_nmi_disable_w},
    {0xde00, 0xde00, HANDLER_NOP,   DAC_signed_data_0_w},
    {0xe000, 0xefff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

constexpr AY8910Interface fortyl_ay8910{.num = 1,
                                        .baseclock = 2'000'000,
                                        .mixing_level = {10},
                                        .portAwrite = {fortyl_sound_control_0_w},
                                        .portBwrite = {fortyl_sound_control_1_w}};

constexpr MSM5232Interface fortyl_msm5232{
    .num = 1,
    .baseclock = 2'000'000,
    .capacitor = {{1.0e-6, 1.0e-6, 1.0e-6, 1.0e-6, 1.0e-6, 1.0e-6, 1.0e-6, 1.0e-6}},
    .mixing_level = {100}};

constexpr DACInterface fortyl_dac{.num = 1, .mixing_level = {20}};

}  // namespace

void construct_fortyl_sound(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(fortyl_sound_map)
        .vblank_irq(gen_irq0_hold, 2);
    // The order of these calls gives the mixer channels their numbers. A chip added ahead of the
    // MSM5232 would shift the channels that the volume handlers set.
    mdesc_add_sound(md, "ay8910", fortyl_ay8910);
    mdesc_add_sound(md, "msm5232", fortyl_msm5232);
    mdesc_add_sound(md, "dac", fortyl_dac);
}

void fortyl_sound_start() {
    start_state("fortyl_sound", sound, sound.snd_data, sound.snd_flag, sound.control_1);
    taito_sound_nmi_start(sound_cpu);
}

u8 fortyl_snd_data_r(u32) {
    // Reading the answer also takes the flag down, so the main CPU must look at the flag first.
    // The byte itself stays and can be read again.
    sound.snd_flag = 0;
    return sound.snd_data;
}

// Gives 0xff while an answer waits and 0xfd otherwise.
u8 fortyl_snd_flag_r(u32) { return sound.snd_flag | 0xfd; }

}  // namespace vesk
