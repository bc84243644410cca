// Each FM chip with all its voices sounding.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/fm/ym2413.h"
#include "audio/fm/ym2608.h"
#include "audio/fm/ym2610.h"
#include "audio/fm/ym2612.h"
#include "audio/fm/ym3812.h"
#include "base/noise.h"
#include "sound_bench.h"
#include "support/fm_notes.h"

namespace vesk {
namespace {

// Sets up one sound chip per benchmark, starts its voices by register writes, and measures how
// many times faster than real time it runs. Each play function writes through the chip's own write
// handler, and fm calls it once, after the machine has started. The sample region is the same for
// every chip, and the interfaces with sample channels name it by the constant below.
constexpr int rom = REGION_TYPE_SOUND1;
constexpr int stereo = stereo_levels(50, 50);

void play_opm() {
    fm_register(YM2151_write, 0x18, 0xc0);
    fm_register(YM2151_write, 0x19, 0xc0);
    for (u32 channel = 0; channel < 8; ++channel) opm_note(YM2151_write, channel, 3, true);
}

void play_opll() {
    for (u32 channel = 0; channel < 9; ++channel) opll_note(YM2413_write, channel, true);
}

// A Delta-T unit whose registers start at `base` repeats the first 256 blocks.
void play_delta_t(FmWrite write, u32 base) {
    // With a base of 0x07 these are registers 0x08, 0x0b, 0x10, 0x11 and 0x12. The write to the
    // base itself comes last, since it starts playback with what these have set.
    for (const u32 reg : {1, 4, 9, 10, 11}) fm_register(write, base + reg, reg == 1 ? 0xc0 : 0xff);
    fm_register(write, base, 0x90);
}

void play_opl() {
    for (u32 channel = 0; channel < 9; ++channel) opl_note(YM3812_write, channel, true);
    // The Y8950 benchmark uses this function too, so both chips get these writes, though only the
    // Y8950 interface names a sample region.
    play_delta_t(YM3812_write, 0x07);
}

template <FmWrite Write, u32 Channels>
void play_opn() {
    fm_register(Write, 0x22, 0x0b);
    for (u32 channel = 0; channel < Channels; ++channel) opn_note(Write, channel, 3, true);
    // Values of 100, 102 and 104 give the three square-wave channels slightly different pitches.
    for (const u32 reg : {0, 2, 4}) fm_register(Write, reg, u8(100 + reg));
    for (const u32 reg : {8, 9, 10}) fm_register(Write, reg, 15);
}

void play_ym2608() {
    play_opn<YM2608_write, 6>();
    play_delta_t(YM2608_write, 0x100);
}

// The ADPCM-A channels run on past the ROM for as long as their addresses allow.
void play_ym2610() {
    play_opn<YM2610_write, 6>();
    play_delta_t(YM2610_write, 0x10);
    // This only prepares the channels; key_adpcm_a starts them.
    for (u32 channel = 0; channel < 6; ++channel) fm_register(YM2610_write, 0x128 + channel, 0x0f);
}

// One bit for each of the six channels. It runs every frame, so a channel that has reached its end
// is started again and the load stays up.
void key_adpcm_a() { fm_register(YM2610_write, 0x100, 0x3f); }

template <typename Interface>
void fm(
    benchmark::State& state, const Interface& interface, void (*play)(),
    void (*each_frame)() = [] {}) {
    SoundMachine machine(interface);
    machine.make_stereo();
    // The region must exist and be filled before the start, and play must follow it, as its writes
    // go to the running chip.
    Noise().fill(machine.add_region(rom, 0x10000));
    machine.start();
    play();
    measure_times_real_time(state, machine, each_frame);
}

constexpr YM2608Interface ym2608{
    .baseclock = 8000000, .mixing_level = {50}, .adpcm_region = {rom}, .fm_mixing_level = {stereo}};
constexpr YM2610BInterface ym2610b{.baseclock = 8000000,
                                   .mixing_level = {50},
                                   .delta_t_region = {rom},
                                   .adpcm_a_region = {rom},
                                   .fm_mixing_level = {stereo}};
constexpr Y8950Interface y8950{.baseclock = 3579545, .mixing_level = {50}, .delta_t_region = {rom}};

BENCHMARK_CAPTURE(fm, YM2151, YM2151Interface{1, 3579545, {stereo}}, play_opm);
BENCHMARK_CAPTURE(fm, YM2413, YM2413Interface{1, 3579545, {50}}, play_opll);
BENCHMARK_CAPTURE(fm, YM2203, YM2203Interface{1, 4000000, {level_pair(50, 50)}},
                  play_opn<YM2203_write, 3>);
BENCHMARK_CAPTURE(fm, YM2608, ym2608, play_ym2608);
BENCHMARK_CAPTURE(fm, YM2610B, ym2610b, play_ym2610, key_adpcm_a);
BENCHMARK_CAPTURE(fm, YM2612, YM2612Interface{1, 8000000, {50}}, play_opn<YM2612_write, 6>);
BENCHMARK_CAPTURE(fm, YM3812, YM3812Interface{1, 3579545, {50}}, play_opl);
BENCHMARK_CAPTURE(fm, Y8950, y8950, play_opl);

}  // namespace
}  // namespace vesk
