/*
 * A weak emulate_game that runs nothing and returns 1.
 */
#include "app/run_loop.h"
#include "host/process.h"

namespace vesk {

[[gnu::weak]] int emulate_game(const GameRecord&) { return 1; }

}  // namespace vesk
