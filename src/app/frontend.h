// What happens between the command line and the game: options, option files, commands, the choice
// of the game, and the files that stay open while it runs.
#pragma once

#include <span>
#include <string>

namespace vesk {

struct GameRecord;

struct FrontendResult {
    const GameRecord* game = nullptr;  // null when the program is done,
    int exit_status = 0;               // with this status
};

// Starts from the defaults. `arguments` begins with the program's path.
FrontendResult frontend_start(std::span<const std::string> arguments);

// Closes the log and the recordings. False when the recording could not be written.
bool frontend_stop();

}  // namespace vesk
