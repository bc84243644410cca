// How many times faster than real time a machine's sound runs, mixer included. A chip's benchmark
// starts a SoundMachine, sets all its voices sounding, and ends with this.
#pragma once

#include <benchmark/benchmark.h>

#include "support/sound_machine.h"

namespace vesk {

// `each_frame` is for voices that have to be started again. Silence is an error: it would be fast.
template <typename EachFrame = void (*)()>
void measure_times_real_time(
    benchmark::State& state, SoundMachine& machine, EachFrame each_frame = [] {}) {
    for (auto _ : state) {
        each_frame();
        machine.skip_frames(1);
    }
    each_frame();
    if (machine.record_frames(2).left.swing() == 0) state.SkipWithError("nothing was heard");

    const double seconds = double(state.iterations()) / machine.md.frame_rate;
    state.counters["times_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

}  // namespace vesk
