#include "app/run_loop.h"
#include "host/process.h"

namespace vesk {

[[gnu::weak]] int emulate_game(const GameRecord&) { return 1; }
[[gnu::weak]] void host_install_crash_report(void (*)()) {}

}  // namespace vesk
