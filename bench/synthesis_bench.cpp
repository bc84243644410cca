// The tone generators, organs and analog circuits, with every voice sounding.
#include "audio/analog/cem3394.h"
#include "audio/analog/discrete.h"
#include "audio/analog/sn76477.h"
#include "audio/psg/astrocade.h"
#include "audio/psg/k005289.h"
#include "audio/psg/k051649.h"
#include "audio/psg/msm5232.h"
#include "audio/psg/nes_apu.h"
#include "audio/psg/pokey.h"
#include "audio/psg/saa1099.h"
#include "audio/psg/tms36xx.h"
#include "base/noise.h"
#include "sound_bench.h"

namespace vesk {
namespace {

// Each benchmark configures one generator or circuit, starts a SoundMachine with it, sets it
// sounding and times it with measure_times_real_time. write_registers does most of the setting up:
// it writes a list of bytes to consecutive offsets, so the place of a value in the list decides
// its register. Regions and stereo are settled before start(), and registers are written after it.
// The order of writes matters too, as shared settings generally go in before the write that sets
// the voices off.
void write_registers(WriteFunction<u8> write, u32 offset, std::initializer_list<u8> values) {
    for (const u8 data : values) write(offset++, data);
}

void tms36xx(benchmark::State& state) {
    SoundMachine machine(TMS36XXInterface{
        .num = 1, .mixing_level = {100}, .basefreq = {247}, .decay = {{1, 1, 1, 1, 1, 1}}});
    machine.start();
    // The note is struck again every frame, so it does not die away while it is being timed.
    measure_times_real_time(state, machine, [] { TMS36XX_note_w(0, 1, 5); });
}
BENCHMARK(tms36xx)->Name("Sound/TMS36xx");

void pokey(benchmark::State& state) {
    SoundMachine machine(POKEYInterface{.num = 1, .baseclock = 1789790, .mixing_level = {100}});
    machine.start();
    // Registers 0 to 7 are frequency and control pairs for four channels, and the ninth value goes
    // to register 8, which governs them all.
    write_registers(POKEY_0_w, 0, {40, 0x88, 30, 0xa8, 3, 0x08, 7, 0xc8, 0x40});
    measure_times_real_time(state, machine);
}
BENCHMARK(pokey)->Name("Sound/POKEY");

void astrocade(benchmark::State& state) {
    SoundMachine machine(AstrocadeInterface{.num = 1, .baseclock = 1789773, .volume = {100}});
    machine.start();
    write_registers(astrocade_chip0_w, 0, {70, 30, 40, 50, 0x44, 0x3f, 0xff, 0x1f});
    measure_times_real_time(state, machine);
}
BENCHMARK(astrocade)->Name("Sound/Astrocade");

void nes_apu(benchmark::State& state) {
    SoundMachine machine(NESInterface{.num = 1, .region = {REGION_TYPE_CPU1}, .volume = {100}});
    // The interface names this region, and the chip's sample channel plays from it. 0x10000 bytes
    // cover the whole 16-bit address space.
    machine_noise.fill(machine.add_region(REGION_TYPE_CPU1, 0x10000));
    machine.start();
    // Register 0x15 goes first because on this hardware a channel takes its length only while it
    // is enabled.
    NESAPU_0_w(0x15, 0x1f);
    write_registers(NESAPU_0_w, 0x00, {0xa2, 0, 0x80, 0, 0x63, 0, 0xc0, 0, 0xff, 0, 0x90, 0});
    // The twelve values above end at register 0x0b, and these eight carry on to 0x13.
    write_registers(NESAPU_0_w, 0x0c, {0x3f, 0, 0x03, 0, 0x4f, 0x40, 0, 0xff});
    measure_times_real_time(state, machine);
}
BENCHMARK(nes_apu)->Name("Sound/NES APU");

// In an attack so slow that every envelope keeps moving.
void msm5232(benchmark::State& state) {
    MSM5232Interface interface {
        .num = 1, .baseclock = 2000000, .mixing_level = { 100 }
    };
    // Large capacitors make the attack slow. They are filled in before the machine is built, since
    // it takes its settings from the interface.
    std::ranges::fill(interface.capacitor[0], 1e-4);
    SoundMachine machine(interface);
    machine.start();
    // Registers 8 to 13 are shared settings, so they go in before registers 0 to 7, which strike
    // the eight voices one by one.
    write_registers(MSM5232_0_w, 8, {7, 7, 0, 0, 0x1f, 0x1f});
    write_registers(MSM5232_0_w, 0, {0x90, 0x98, 0xa0, 0xa8, 0xb0, 0xb8, 0xc0, 0xd8});
    // With so slow an attack the voices start out almost silent, so 60 frames pass untimed to let
    // them rise.
    machine.skip_frames(60);
    measure_times_real_time(state, machine);
}
BENCHMARK(msm5232)->Name("Sound/MSM5232");

void saa1099(benchmark::State& state) {
    SoundMachine machine(SAA1099Interface{.numchips = 1, .volume = {{100, 100}}});
    machine.make_stereo();
    machine.start();
    // The chip has one port to select a register and another for its data, and this makes the two
    // look like a single write to write_registers.
    const auto write = [](u32 reg, u8 data) {
        SAA1099_select(0, u8(reg));
        SAA1099_write(0, data);
    };
    write_registers(write, 0x00, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 1, 40, 80, 120, 160});
    // This run ends at register 0x1c, so the final 1 is written after all the other settings.
    write_registers(write, 0x10, {0x34, 0x45, 0x53, 0, 0x3f, 0x3f, 0x10, 0, 0x8a, 0x86, 0, 0, 1});
    measure_times_real_time(state, machine);
}
BENCHMARK(saa1099)->Name("Sound/SAA1099");

void k005289(benchmark::State& state) {
    SoundMachine machine(
        K005289Interface{.master_clock = 1789772, .volume = 100, .region = REGION_TYPE_SOUND1});
    machine_noise.fill(machine.add_region(REGION_TYPE_SOUND1, 0x200));
    machine.start();
    // The six functions share a signature, so one call serves for all. For both A and B the pitch
    // is written before the keylatch.
    for (const auto write : {K005289_pitch_A_w, K005289_keylatch_A_w, K005289_control_A_w,
                             K005289_pitch_B_w, K005289_keylatch_B_w, K005289_control_B_w})
        write(3900, 0x2f);
    measure_times_real_time(state, machine);
}
BENCHMARK(k005289)->Name("Sound/Konami 005289");

void k051649(benchmark::State& state) {
    SoundMachine machine(K051649Interface{.master_clock = 1789772, .volume = 100});
    machine.start();
    // The value climbs by 8 and wraps every 32 bytes, from 248 at offset 31 to 0 at offset 32, so
    // the 0x80 bytes hold four identical ramps.
    for (u32 offset = 0; offset < 0x80; ++offset) K051649_waveform_w(offset, u8(offset * 8));
    write_registers(K051649_frequency_w, 0, {100, 0, 150, 0, 200, 0, 250, 0, 50, 1});
    write_registers(K051649_volume_w, 0, {15, 15, 15, 15, 15});
    // The voices are keyed on last, with one bit for each of the five given a frequency and a
    // volume above.
    K051649_keyonoff_w(0, 0x1f);
    measure_times_real_time(state, machine);
}
BENCHMARK(k051649)->Name("Sound/Konami 051649");

void cem3394(benchmark::State& state) {
    // This supplies the chip's external input with noise from 0 to 4095.
    const auto hiss = [](int, std::span<i16> buffer) {
        for (i16& sample : buffer) sample = i16(machine_noise.below(0x1000));
    };
    SoundMachine machine(CEM3394Interface{.numchips = 1,
                                          .volume = {100},
                                          .vco_zero_freq = {431.894},
                                          .filter_zero_freq = {1300},
                                          .external = {hiss}});
    machine.start();
    // The inputs are numbered from 0 to 7 by their place in the list, so the voltages must stay in
    // the order of CEM3394Input.
    for (int input = 0; const double volts : {0.1, 1.0, 1.0, 1.0, 0.1, 1.0, -0.5, 4.0})
        CEM3394_set_voltage(0, CEM3394Input(input++), volts);
    measure_times_real_time(state, machine);
}
BENCHMARK(cem3394)->Name("Sound/CEM3394");

void sn76477(benchmark::State& state) {
    SoundMachine machine(SN76477Interface{.num = 1,
                                          .mixing_level = {100},
                                          .noise_res = {47e3},
                                          .amplitude_res = {100e3},
                                          .feedback_res = {22e3},
                                          .vco_cap = {1e-7},
                                          .vco_res = {8.2e3},
                                          .slf_res = {12e3},
                                          .slf_cap = {1e-6}});
    machine.start();
    SN76477_mixer_w(0, 5);
    SN76477_vco_w(0, true);
    // The enable line is active low, so false is what lets the sound out. It comes after the mixer
    // and oscillator are set.
    SN76477_enable_w(0, false);
    measure_times_real_time(state, machine);
}
BENCHMARK(sn76477)->Name("Sound/SN76477");

// Five voices of eight nodes each, which is as large as boards come.
void discrete(benchmark::State& state) {
    std::vector<DiscreteNodeDesc> table;
    // This carries the sum of the voices so far. The first voice adds the default value, and each
    // later one adds node 8 of the voice before, so the last node 8 holds all five.
    DiscreteInput mix;
    for (int voice = 0; voice < 5; ++voice) {
        // Ten numbers are set aside for each voice, so no two voices share a node: voice 0 uses 1
        // to 8 and voice 4 uses 41 to 48.
        const auto node = [voice](int n) { return discrete_node(voice * 10 + n); };
        // In each voice a slow square wave, smoothed by the filter and raised by 500, sets the
        // frequency of the sine wave. Noise with gain is then added to it.
        table.insert(
            table.end(),
            {dss_input(node(1), voice, 7, 1, 0, 1),
             dss_squarewave(node(2), node(1), 3 + voice, 1000, 50),
             dst_rcfilter(node(3), 1, node(2), 10e3, 1e-6), dst_adder(node(4), 1, node(3), 500),
             dss_sinewave(node(5), node(1), node(4), 1000), dss_noise(node(6), node(1), 12000, 100),
             dst_gain(node(7), 1, node(6), 5), dst_adder(node(8), 1, node(5), node(7), mix)});
        mix = node(8);
    }
    // The output node brings the table to 5 * 8 + 1 = 41 nodes.
    table.push_back(dso_output(mix, mix));
    SoundMachine machine(DiscreteInterface{table});
    machine.start();
    measure_times_real_time(state, machine);
}
BENCHMARK(discrete)->Name("Sound/discrete circuit of 41 nodes");

}  // namespace
}  // namespace vesk
