// Finding games by what the user typed, and naming them in listings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_record.h"

namespace vesk {

// Null unless a listed game has that name.
const GameRecord* find_game_ignoring_case(std::string_view name);

// Looks at eight characters, in any case. '?' stands for one or none, '*' for all the rest.
bool wildcard_matches(std::string_view pattern, std::string_view name);

// How often `typed` has to skip ahead in `candidate`, plus the characters that it never finds.
int fuzzy_distance(std::string_view typed, std::string_view candidate);

// The ten games nearest to `typed` by name or description, the best first.
std::vector<const GameRecord*> best_matches(std::string_view typed);

// Whether the game's parent is a game too.
bool is_clone(const GameRecord& game);

// "The Name (set 2)" as "Name, The", and with `variant` as "Name, The (set 2)".
std::string sorted_description(std::string_view description, bool variant);

}  // namespace vesk
