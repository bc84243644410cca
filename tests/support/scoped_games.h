// Makes a test's own records the only games there are, for as long as it lives.
#pragma once

#include <array>

#include "core/game_record.h"

namespace vesk {

class ScopedGames {
public:
    explicit ScopedGames(std::span<const GameRecord> records) {
        const GameTable table{records};
        use_game_families(std::array{&table});
    }
    ~ScopedGames() { use_game_families(game_families()); }
    ScopedGames(const ScopedGames&) = delete;
    ScopedGames& operator=(const ScopedGames&) = delete;
};

}  // namespace vesk
