#include "app/run_loop.h"
#include "host/process.h"
#include "ui/history.h"

namespace vesk {

[[gnu::weak]] int emulate_game(const GameRecord&) { return 1; }
[[gnu::weak]] void host_install_crash_report(void (*)()) {}
[[gnu::weak]] std::optional<std::string> history_text_load(const GameRecord&) { return {}; }

}  // namespace vesk
