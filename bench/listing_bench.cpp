// The whole of "vesk -listfull", less the start of the process.
#include <benchmark/benchmark.h>

#include "app/frontend.h"
#include "core/game_record.h"
#include "core/run_options.h"
#include "support/silence.h"

namespace vesk {
namespace {

void listfull(benchmark::State& state) {
    const std::string arguments[] = {"vesk", "-listfull", "-noreadconfig"};
    const Silence silence;
    for (auto _ : state) {
        use_game_families(game_families());
        frontend_start(arguments);
    }
    run_options = {};
    state.counters["games"] = double(game_list().size());
}

BENCHMARK(listfull)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk
