// The demo, and every machine in `game_list` on ROMs of noise, with every frame drawn and sound on.
#include <benchmark/benchmark.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/silence.h"

namespace vesk {
namespace {

void time_frames(benchmark::State& state, HeadlessMachine& machine) {
    for (auto _ : state) machine.run_frames(1);
    const double seconds = double(state.iterations()) / Machine->mdesc->frame_rate;
    state.counters["times_real_time"] = {seconds, benchmark::Counter::kIsRate};
}

void demo(benchmark::State& state) {
    const Silence silence;
    HeadlessMachine machine(*find_game_record("pacman"));
    machine.use_demo_roms();
    machine.start();
    // Whenever a game is lost, the next begins.
    fake_host.on_frame = [](int frame) {
        if (frame % 60 == 0)
            fake_host.presses = {{KEY_5, frame, frame + 5}, {KEY_1, frame + 10, frame + 15}};
    };
    time_frames(state, machine);
}
BENCHMARK(demo)->Unit(benchmark::kMicrosecond);

void run_machine(benchmark::State& state, const GameRecord* game) {
    const Silence silence;
    HeadlessMachine machine(*game);
    machine.write_noise_roms(1);
    machine.start();

    // A program of noise may never write to the video and sound hardware, and leave both idle.
    Noise noise(2);
    stir_buses(noise);
    machine.run_frames(2);

    time_frames(state, machine);
}

[[maybe_unused]] const bool registered = [] {
    for (const GameRecord* game : one_game_per_machine()) {
        benchmark::RegisterBenchmark((std::string("machine/") + game->name).c_str(), run_machine,
                                     game)
            ->Iterations(120)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace vesk
