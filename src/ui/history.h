// The history and driver-information databases.
#pragma once

#include <optional>
#include <string>

namespace vesk {

struct GameRecord;

// What they say about a game or its ancestors; nothing when neither has an entry.
std::optional<std::string> history_text_load(const GameRecord& game);

}  // namespace vesk
