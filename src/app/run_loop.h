// Runs one game from its start to its end.
#pragma once

namespace vesk {

struct GameRecord;

// Gives the program's exit status.
int emulate_game(const GameRecord& game);

}  // namespace vesk
