// The sound ports of the 8080 bitmap boards. Most bits start a sample as they rise; the ports
// remember their last value to find the edges.
#include "drivers/midway/bw8080_audio.h"

#include <array>

#include "audio/mixer.h"
#include "cpu/i8039/i8039.h"
#include "devices/ttl74123.h"
#include "drivers/driver.h"
#include "drivers/midway/bw8080_video.h"

namespace vesk {
namespace {

// Two separate groups share this struct: the port history of Space Invaders' boards and the inputs
// of Sheriff's 8035. Each machine start registers only the group its board uses.
struct {
    std::array<u8, 2> last_port3{};  // for each player
    std::array<u8, 2> last_port5{};
    u8 sheriff_command = 0;
    u8 sheriff_t0 = 0;
    u8 sheriff_t1 = 0;
    u8 sheriff_p2 = 0;
    // Refreshed only when bit 4 changes, and used to log that change once.
    u8 sheriff_last_port4 = 0;
} sound;

// The dot sound's channel is made by the sound's start, not by the program.
int dot_channel = NO_CHANNEL;

// An edge needs both values: 0x00 followed by 0x02 rises at bit 1, and a repeated 0x02 does not,
// so a held bit does not restart its sample.
bool rose(u8 before, u8 now, int n) { return !bit(before, n) && bit(now, n); }
bool fell(u8 before, u8 now, int n) { return bit(before, n) && !bit(now, n); }

// --- Space Invaders -----------------------------------------------------------------------------

void invaders_sound_port3(int player, u8 data) {
    // Each player owns four channels and a block of samples starting at 9 times the player number,
    // so the second player uses channels 4 to 7 and samples from 9 on.
    const int channel = 4 * player;
    const int sample = 9 * player;
    const u8 before = sound.last_port3[size_t(player)];
    // Follows the bit's level, not its edge. The chip's enable is active low, hence the inversion.
    SN76477_enable_w(player, !bit(data, 0));  // the saucer
    if (rose(before, data, 1)) sample_start(channel, sample + 0, false);
    if (rose(before, data, 2)) sample_start(channel + 1, sample + 1, false);
    // The one sample here that is cut short when its bit falls; the others play to their end.
    if (fell(before, data, 2)) sample_stop(channel + 1);
    if (rose(before, data, 3)) sample_start(channel, sample + 2, false);
    // The number is fixed at 8 for both players, because the second player's block has no ninth
    // sample.
    if (rose(before, data, 4)) sample_start(channel + 2, 8, false);
    bw8080_screen_red_w(data & 0x04);
    // Has to come after the comparisons above, or no edge would ever be seen.
    sound.last_port3[size_t(player)] = data;
}

// The four notes of the marching fleet, and the saucer's hit.
void invaders_sound_port5(int player, u8 data) {
    // All four notes share this channel, so a new note replaces the last. It is also the channel
    // of the sample that port 3 starts with bit 2.
    const int channel = 4 * player + 1;
    const int sample = 9 * player;
    const u8 before = sound.last_port5[size_t(player)];
    for (int note = 0; note < 4; ++note) {
        // For the second player, bit 2 starts sample 9 + 3 + 2 = 14 on channel 5.
        if (rose(before, data, note)) sample_start(channel, sample + 3 + note, false);
    }
    if (rose(before, data, 4)) sample_start(4 * player + 3, sample + 7, false);
    bw8080_flip_screen_w(data & 0x20);
    sound.last_port5[size_t(player)] = data;
}

// Sets the inputs that stay fixed while the game runs; the enable is left to port 3.
void set_up_invaders_chip(int chip) {
    SN76477_envelope_1_w(chip, true);
    SN76477_envelope_2_w(chip, false);
    SN76477_mixer_a_w(chip, false);
    SN76477_mixer_b_w(chip, false);
    SN76477_mixer_c_w(chip, false);
    SN76477_vco_w(chip, true);
}

// --- Sheriff: the command to the 8035 is put together from bits of two ports --------------------

constexpr int sheriff_sound_cpu = 1;

// The latch is written before the line is raised, so the 8035 finds the new command when it is
// interrupted. Bits 4 to 6 must all be set: 0x70 asserts the line and 0x30 clears it. Since bits 4
// and 5 come from port 4 and bit 6 from port 5, either write can complete the pattern.
void sheriff_post_command() {
    sound_latch_write(1, sound.sheriff_command);
    const bool interrupt = (sound.sheriff_command & 0x70) == 0x70;
    cpu_set_irq_line(sheriff_sound_cpu, 0, interrupt ? LINE_ASSERT : LINE_CLEAR);
}

// The chip sounds while at least one of the two one-shots is running, so both callbacks end here.
void sheriff_update_chip() {
    const bool sounding = TTL74123_output_r(0) || TTL74123_output_r(1);
    SN76477_enable_w(0, !sounding);
}

// While this one-shot runs it selects the VCO and turns mixer input B off; when it ends, both go
// back.
void sheriff_74123_0_output() {
    error_log_printf("74123 0 triggered\n");
    const bool output = TTL74123_output_r(0);
    SN76477_vco_w(0, output);
    SN76477_mixer_b_w(0, !output);
    sheriff_update_chip();
}

void sheriff_74123_1_output() {
    error_log_printf("74123 1 triggered\n");
    SN76477_vco_voltage_w(0, TTL74123_output_r(1) ? 5.0 : 0.0);
    sheriff_update_chip();
}

// Resistance in ohms, capacitance in farads and the function called for the output. Both one-shots
// have the same parts and so the same pulse length.
constexpr Ttl74123Interface sheriff_74123_0{33'000, 33e-6, sheriff_74123_0_output};
constexpr Ttl74123Interface sheriff_74123_1{33'000, 33e-6, sheriff_74123_1_output};

// Port 1 reads the command that sheriff_post_command latched under the same number, 1.
u8 sheriff_sh_p1_r(u32) { return u8(sound_latch_read(1)); }
u8 sheriff_sh_p2_r(u32) { return sound.sheriff_p2; }
u8 sheriff_sh_t0_r(u32) { return sound.sheriff_t0; }
u8 sheriff_sh_t1_r(u32) { return sound.sheriff_t1; }

// The byte is kept so that the 8035 can read it back, and bit 7 alone swings the DAC between its
// extremes.
void sheriff_sh_p2_w(u32, u8 data) {
    sound.sheriff_p2 = data;
    DAC_level_w(0, bit(data, 7) ? 0xff : 0x00);
}

// --- Space Chaser's dot sound: a square wave on a mixer channel of its own -----------------------

constexpr auto dot_wave = [] {
    // One period: 16 samples high, then 16 low.
    std::array<i16, 32> wave{};
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = i < 16 ? 32767 : -32768;
    return wave;
}();

// The wave loops from the start at volume 0, so it stays silent until port 3 raises the volume. If
// no channel can be had, the function reports failure and leaves dot_channel at NO_CHANNEL.
bool schaser_dot_start(const SoundSlot&) {
    dot_channel = mixer_alloc_channel(50);
    if (dot_channel == NO_CHANNEL) return false;
    mixer_set_channel_name(dot_channel, "Dot Sound");
    mixer_set_channel_volume(dot_channel, 0);
    mixer_start_sample_16(dot_channel, dot_wave, 1000, true);
    return true;
}

void schaser_dot_stop() {
    if (dot_channel != NO_CHANNEL) mixer_stop_channel(dot_channel);
    // Forgetting the channel keeps schaser_sh_port3_w from touching it after the stop.
    dot_channel = NO_CHANNEL;
}

constexpr const char* invaders_names[] = {"*invaders", "1.wav", "2.wav", "3.wav", "4.wav",
                                          "5.wav",     "6.wav", "7.wav", "8.wav", "9.wav"};

constexpr const char* invad2ct_names[] = {
    "*invaders", "1.wav",  "2.wav",  "3.wav",  "4.wav",  "5.wav",  "6.wav",  "7.wav",  "8.wav",
    "9.wav",     "11.wav", "12.wav", "13.wav", "14.wav", "15.wav", "16.wav", "17.wav", "18.wav"};

constexpr const char* boothill_names[] = {"*boothill", "addcoin.wav", "endgame.wav", "gunshot.wav",
                                          "killed.wav"};

}  // namespace

// --- Chips --------------------------------------------------------------------------------------

const SamplesInterface invaders_samples{4, 25, invaders_names};
// Eight channels, four for each player, as the sound port functions reckon them.
const SamplesInterface invad2ct_samples{8, 25, invad2ct_names};
const SamplesInterface boothill_samples{9, 25, boothill_names};

const SN76477Interface invaders_sn76477{
    .num = 1,
    .mixing_level = {25},
    .attack_res = {100'000},
    .amplitude_res = {56'000},
    .feedback_res = {10'000},
    .vco_cap = {1e-7},
    .vco_res = {8'200},
    .pitch_voltage = {5.0},
    .slf_res = {120'000},
    .slf_cap = {1e-6},
};

// The second chip differs from the first only in its VCO's capacitor and resistor.
const SN76477Interface invad2ct_sn76477{
    .num = 2,
    .mixing_level = {25, 25},
    .attack_res = {100'000, 100'000},
    .amplitude_res = {56'000, 56'000},
    .feedback_res = {10'000, 10'000},
    .vco_cap = {1e-7, 4.7e-8},
    .vco_res = {8'200, 39'000},
    .pitch_voltage = {5.0, 5.0},
    .slf_res = {120'000, 120'000},
    .slf_cap = {1e-6, 1e-6},
};

const SN76477Interface sheriff_sn76477{
    .num = 1,
    .mixing_level = {50},
    .noise_res = {36'000},
    .filter_res = {100'000},
    .filter_cap = {1e-9},
    .decay_res = {620'000},
    .attack_decay_cap = {1e-6},
    .attack_res = {20'000},
    .amplitude_res = {150'000},
    .feedback_res = {47'000},
    .vco_cap = {1e-9},
    .vco_res = {1'500'000},
    .slf_res = {1'500'000},
    .slf_cap = {4.7e-8},
    .oneshot_cap = {4.7e-8},
    .oneshot_res = {560'000},
};

// The amplitude resistor and the one-shot capacitor are left out here because schaser_sh_port3_w
// sets both at run time.
const SN76477Interface schaser_sn76477{
    .num = 1,
    .mixing_level = {50},
    .noise_res = {47'000},
    .filter_res = {330'000},
    .filter_cap = {4.7e-10},
    .decay_res = {2'200'000},
    .attack_decay_cap = {1e-6},
    .attack_res = {4'700},
    .feedback_res = {33'000},
    .vco_cap = {1e-7},
    .vco_res = {39'000},
    .pitch_voltage = {5.0},
    .slf_res = {120'000},
    .slf_cap = {1e-6},
    .oneshot_res = {220'000},
};

const DACInterface bw8080_dac{.num = 1, .mixing_level = {50}};

const CustomSoundInterface schaser_dot_sound{.start = schaser_dot_start, .stop = schaser_dot_stop};

void bw8080_audio_start() {
    start_state("bw8080_audio", sound, sound.last_port3, sound.last_port5);
}

void sheriff_audio_start() {
    start_state("sheriff_audio", sound, sound.sheriff_command, sound.sheriff_t0, sound.sheriff_t1,
                sound.sheriff_p2, sound.sheriff_last_port4);
    // The one-shots must be configured before machine_init_sheriff drives their inputs.
    TTL74123_config(0, sheriff_74123_0);
    TTL74123_config(1, sheriff_74123_1);
}

// --- Machine resets -----------------------------------------------------------------------------

void machine_init_invaders() { set_up_invaders_chip(0); }

void machine_init_invad2ct() {
    set_up_invaders_chip(0);
    set_up_invaders_chip(1);
}

// Input A is held low on both one-shots, which lets a rising B trigger them; port 4 supplies B.
// The first one's clear is released here for good, while the second's is worked by port 4.
void machine_init_sheriff() {
    TTL74123_clear_w(0, 1);
    TTL74123_A_w(0, 0);
    TTL74123_A_w(1, 0);
    SN76477_envelope_1_w(0, true);
    SN76477_envelope_2_w(0, false);
    SN76477_noise_clock_w(0, false);
    SN76477_mixer_a_w(0, false);
    SN76477_mixer_c_w(0, false);
}

// Mixer input B and the enable are left out, since port 3 drives them.
void machine_init_schaser() {
    SN76477_mixer_a_w(0, false);
    SN76477_mixer_c_w(0, false);
    SN76477_envelope_1_w(0, true);
    SN76477_envelope_2_w(0, false);
}

// --- Port handlers ------------------------------------------------------------------------------

void invaders_sh_port3_w(u32, u8 data) { invaders_sound_port3(0, data); }
void invaders_sh_port5_w(u32, u8 data) { invaders_sound_port5(0, data); }
// Player 1 is the second player, with the second chip and channels 4 to 7.
void invad2ct_sh_port1_w(u32, u8 data) { invaders_sound_port3(1, data); }
void invad2ct_sh_port7_w(u32, u8 data) { invaders_sound_port5(1, data); }

// Matches whole bytes, not edges, so writing a listed value again restarts its sample, and an
// unlisted mixture such as 0x38 plays nothing.
void boothill_sh_port3_w(u32, u8 data) {
    switch (data) {
    case 0x0c: sample_start(0, 0, false); break;
    case 0x18:
    case 0x28: sample_start(1, 2, false); break;
    case 0x48:
    case 0x88: sample_start(2, 3, false); break;
    default: break;
    }
}

// Shares channel 2 with the samples for 0x48 and 0x88.
void boothill_sh_port5_w(u32, u8 data) {
    if (data == 0x3b) sample_start(2, 1, false);
}

void ballbomb_sh_port3_w(u32, u8 data) { bw8080_screen_red_w(data & 0x04); }
void ballbomb_sh_port5_w(u32, u8 data) { bw8080_flip_screen_w(data & 0x20); }

// Bit 2 locks the coin slots and bit 5 flips the screen.
void polaris_sh_port6_w(u32, u8 data) {
    coin_lockout_set_all(bit(data, 2));
    bw8080_flip_screen_w(data & 0x20);
}

void sheriff_sh_port4_w(u32, u8 data) {
    if (bit(data, 4) != bit(sound.sheriff_last_port4, 4)) {
        error_log_printf("***Gun: %02X %04X\n", data & 0x14,
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)));
        sound.sheriff_last_port4 = data;
    }
    sound.sheriff_t0 = bit(data, 0);
    // Replaces bits 4, 5 and 7 and keeps the five that port 5 supplies; the two masks, 0x4f and
    // 0xb0, are complements. Data 0x2a sets all three, giving 0xb0.
    sound.sheriff_command = u8((sound.sheriff_command & 0x4f) | bit(data, 1) << 4 |
                               bit(data, 3) << 5 | bit(data, 5) << 7);
    sheriff_post_command();
    TTL74123_B_w(0, data & 0x04);
    // Bit 2 holds the second one-shot cleared while it is set. The clear is updated before input
    // B, so a write that drops bit 2 and raises bit 4 can still trigger.
    TTL74123_clear_w(1, !bit(data, 2));
    TTL74123_B_w(1, data & 0x10);
}

void sheriff_sh_port5_w(u32, u8 data) {
    sound.sheriff_t1 = bit(data, 5);
    // The low four bits arrive in reverse order, and bit 4 becomes bit 6: data 0x11 gives 0x48. T1
    // is set beforehand, so it is current when the command interrupts.
    sound.sheriff_command =
        u8((sound.sheriff_command & 0xb0) | bit(data, 0) << 3 | bit(data, 1) << 2 |
           bit(data, 2) << 1 | bit(data, 3) << 0 | bit(data, 4) << 6);
    sheriff_post_command();
}

void sheriff_sh_port6_w(u32, u8 data) { screen_flip_set(bit(data, 5)); }

void schaser_sh_port3_w(u32, u8 data) {
    // Without a channel the dot is skipped, and the chip below is still served.
    if (dot_channel != NO_CHANNEL) {
        mixer_set_channel_volume(dot_channel, bit(data, 0) ? 100 : 0);
        // Setting bit 1 halves the frequency.
        mixer_set_channel_frequency(dot_channel, bit(data, 1) ? 1147 : 2294);
    }
    SN76477_amplitude_res_w(0, bit(data, 5) ? 200'000 : 50'746.26865671642);
    SN76477_oneshot_cap_w(0, 1e-7);
    // Bit 5 enables the chip, whose enable is active low, and also picks the amplitude and mixer
    // input B.
    SN76477_enable_w(0, !bit(data, 5));
    SN76477_mixer_b_w(0, bit(data, 5));
}

// Bit 0 drives the DAC from end to end, and bit 1 switches the mixer's sound as a whole, the dot
// and chip included.
void schaser_sh_port5_w(u32, u8 data) {
    DAC_level_w(0, bit(data, 0) ? 0xff : 0x00);
    mixer_set_sound_enable(bit(data, 1));
    coin_lockout_set_all(bit(data, 2));
    bw8080_flip_screen_w(data & 0x20);
}

// clang-format off
const MapRow<u8> sheriff_sound_io[4] = {
    {MCS48_PORT_P1, MCS48_PORT_P1, sheriff_sh_p1_r, {}},
    {MCS48_PORT_P2, MCS48_PORT_P2, sheriff_sh_p2_r, sheriff_sh_p2_w},
    {MCS48_PORT_T0, MCS48_PORT_T0, sheriff_sh_t0_r, {}},
    {MCS48_PORT_T1, MCS48_PORT_T1, sheriff_sh_t1_r, {}},
};
// clang-format on

}  // namespace vesk
