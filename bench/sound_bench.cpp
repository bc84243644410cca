// The mixer and the simplest chips, with every voice sounding.
#include "sound_bench.h"

#include "audio/pcm/dac.h"
#include "audio/pcm/msm5205.h"
#include "audio/pcm/okim6295.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/namco.h"
#include "audio/psg/sn76496.h"
#include "base/noise.h"
#include "core/timer.h"

namespace vesk {
namespace {

// Each benchmark starts a SoundMachine, sets the mixer or a chip playing, and lets
// measure_times_real_time run it frame by frame. Stereo is chosen before start(), and channels and
// registers are written after it. Sounds that need a steady supply get it from a timer, a chip
// callback or a function run each frame, mostly as noise from machine_noise.
void mixer(benchmark::State& state, bool stereo) {
    // All the channels play this one buffer. It is declared before the machine, so it is destroyed
    // after it.
    std::vector<i16> sample(10000);
    for (i16& value : sample) value = i16(machine_noise.next());
    SoundMachine machine;
    if (stereo) machine.make_stereo();
    machine.start();
    // Each channel has its own rate, from 8000 up to 83000 for the last of 16.
    for (int i = 0; i < MIXER_MAX_CHANNELS; ++i)
        mixer_start_sample_16(mixer_alloc_channel(10), sample, 8000 + 5000 * i, true);
    measure_times_real_time(state, machine);
}
BENCHMARK_CAPTURE(mixer, mono, false)->Name("Sound/mixer/16 filtered channels");
BENCHMARK_CAPTURE(mixer, stereo, true)
    ->Name("Sound/mixer/16 filtered channels, each on both sides");

void ay8910(benchmark::State& state) {
    SoundMachine machine(AY8910Interface{.num = 1, .baseclock = 1789772, .mixing_level = {30}});
    machine.start();
    // The fourteen values go to registers 0 to 13 in order, each selected just before its data is
    // written.
    for (u8 number = 0; const u8 data : {100, 0, 150, 0, 200, 0, 4, 0, 15, 15, 16, 50, 0, 10}) {
        AY8910_select_0_w(0, number++);
        AY8910_data_0_w(0, data);
    }
    measure_times_real_time(state, machine);
}
BENCHMARK(ay8910)->Name("Sound/AY-3-8910");

void sn76496(benchmark::State& state) {
    SoundMachine machine(SN76496Interface{.num = 1, .baseclock = {3579545}, .mixing_level = {100}});
    machine.start();
    // A byte with its top bit set names a register, and 0x05, 0x07 and 0x09 complete the one named
    // just before, so the order matters.
    for (const u8 command : {0x80, 0x05, 0x90, 0xa0, 0x07, 0xb0, 0xc0, 0x09, 0xd0, 0xe4, 0xf0})
        SN76496_write(0, command);
    measure_times_real_time(state, machine);
}
BENCHMARK(sn76496)->Name("Sound/SN76496");

void namco(benchmark::State& state, NamcoInterface interface, WriteFunction<u8> write) {
    std::array<u8, 64> registers{};
    SoundMachine machine(interface);
    machine.make_stereo();
    machine_noise.fill(machine.add_region(REGION_TYPE_SOUND1, 512));
    // The registers live in this local array, which must be in place before the writes below and
    // last as long as the machine.
    namco_sound_registers = registers.data();
    machine.start();
    for (u32 offset = 0; offset < registers.size(); ++offset) write(offset, 0x13);
    measure_times_real_time(state, machine);
}
BENCHMARK_CAPTURE(namco, three, {96000, 3, 100, REGION_TYPE_SOUND1}, namco_nibble_sound_w)
    ->Name("Sound/Namco/3 voices");
BENCHMARK_CAPTURE(namco, six, {48828, 6, 95, REGION_TYPE_SOUND1, true}, namco_polepos_sound_w)
    ->Name("Sound/Namco/6 voices in stereo");

void dac(benchmark::State& state) {
    SoundMachine machine(DACInterface{.num = 1, .mixing_level = {100}});
    machine.start();
    timer_start_periodic(1.0 / 16000, 0, [](int) { DAC_level_w(0, u8(machine_noise.next())); });
    measure_times_real_time(state, machine);
}
BENCHMARK(dac)->Name("Sound/DAC");

void okim6295(benchmark::State& state) {
    SoundMachine machine(OKIM6295Interface{1, {8000}, {REGION_TYPE_SOUND1}, {25}});
    const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x1000);
    machine_noise.fill(rom);
    // This goes over the noise, so it must follow the fill. It is the first entry of the phrase
    // table: start 0x000400 and end 0x000fff, the last byte of the region.
    std::ranges::copy(std::array{0x00, 0x04, 0x00, 0x00, 0x0f, 0xff}, rom.begin());
    machine.start();
    measure_times_real_time(state, machine, [] {
        // 0xff means that all four voices are still busy.
        if (OKIM6295_status_r(0) == 0xff) return;
        // The two bytes form one command: the phrase first, then the voices to play it.
        OKIM6295_data_w(0, 0x80);
        OKIM6295_data_w(0, 0xf0);
    });
}
BENCHMARK(okim6295)->Name("Sound/OKIM6295");

void msm5205(benchmark::State& state) {
    const auto feed = [](int chip) { MSM5205_nibble_w(chip, int(machine_noise.below(16))); };
    SoundMachine machine(MSM5205Interface{1, 384000, {feed}, {MSM5205_SELECT_48_4BIT}, {100}});
    machine.start();
    measure_times_real_time(state, machine);
}
BENCHMARK(msm5205)->Name("Sound/MSM5205");

}  // namespace
}  // namespace vesk
