// The commands that answer questions about the games instead of running one. They print on
// standard output, and give the program's exit status.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/options.h"
#include "core/game_record.h"

namespace vesk {

using GameSpan = std::span<const GameRecord* const>;

// Runs what `frontend_options` asks for. Nothing when that is to start the game.
std::optional<int> run_frontend_command(const std::string& argument);

// What a listing is asked about.
struct Listing {
    GameSpan games;
    std::string pattern;
    bool with_clones;
};

int run_listing(ListCommand command, const Listing& listing);

// Two listings of their own kind: the table of how well games work, and the checks of ROM lists.
void print_game_table(GameSpan shown, bool with_clones);
void list_duplicate_crcs(GameSpan games);
void list_wrong_merges(GameSpan games);

// `what` is made of the VERIFY_ bits. The status is 1 when no set was found, 2 when one is bad.
int verify_sets(GameSpan games, const std::string& pattern, int what);

// Names the ROMs in a file, an archive or a directory by their checksums. The status is 1 when
// something could not be read.
int identify_path(GameSpan games, const std::string& path, IdentCommand how);

}  // namespace vesk
