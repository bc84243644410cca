// The whole of "vesk -listfull", less the start of the process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/frontend.h"
#include "core/game_record.h"
#include "core/run_options.h"

namespace vesk {
namespace {

// Throws standard output away for as long as it lives.
class Silence {
public:
    Silence() { redirect(open("/dev/null", O_WRONLY)); }
    ~Silence() { redirect(console_); }

private:
    static void redirect(int descriptor) {
        std::fflush(stdout);
        dup2(descriptor, STDOUT_FILENO);
        close(descriptor);
    }

    int console_ = dup(STDOUT_FILENO);
};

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
