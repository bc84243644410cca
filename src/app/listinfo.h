// The structured listing of everything that Vesk knows about its games, for other programs.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "core/game_record.h"

namespace vesk {

// A block for each game, then one for each resource. The caller checks the stream for errors.
void listinfo_write_all(std::FILE* out, std::span<const GameRecord* const> games);

// In double quotes, with every byte outside printable ASCII escaped.
std::string listinfo_quoted(std::string_view text);

}  // namespace vesk
