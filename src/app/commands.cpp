/*
 * Decides whether the program answers a question or starts a game, going by `frontend_options` and
 * the one free argument. Help comes first, then one of the listing, verifying and identifying
 * commands, which get the game list in the requested order. An empty result tells the caller that
 * a game is to be started.
 */
#include "app/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/version.h"

namespace vesk {
namespace {

void print_disclaimer() {
    std::puts(
        "Vesk emulates the behaviour of arcade machines. Their hardware does nothing\n"
        "without its programs, so it needs images of the machines' ROMs. These are\n"
        "protected like any other commercial software, and you may use them only if you\n"
        "own the arcade machine. They are not distributed with Vesk. Distributing them\n"
        "together with it is unlawful, and should be reported.\n");
}

void print_help() {
    std::printf("V.E.S.K. v%s - Various Electronic Systems Keeper\n\n", build_version);
    print_disclaimer();
    std::puts(
        "Usage:  VESK gamename [options]\n"
        "\n"
        "        VESK -list         for a brief list of supported games\n"
        "        VESK -listfull     for a full list of supported games\n"
        "        VESK -showusage    for a brief list of options\n"
        "        VESK -showconfig   for a list of configuration options\n"
        "        VESK -createconfig to create a vesk.ini\n"
        "\n"
        "See readme.txt for a complete list of options.");
}

// Sorts a copy of the pointers, leaving the game list as it is. The sort is stable, so games with
// equal keys keep their order in the list.
std::vector<const GameRecord*> sorted_games(int order) {
    std::vector<const GameRecord*> games(game_list().begin(), game_list().end());
    if (order == SORT_NOTHING) return games;
    std::ranges::stable_sort(games, {}, [order](const GameRecord* game) {
        // The string_view makes the sort compare the text; bare pointers would be ordered by
        // address.
        return std::string_view(order == SORT_BY_NAME ? game->name : game->description);
    });
    return games;
}

}  // namespace

std::optional<int> run_frontend_command(const std::string& argument) {
    const FrontendOptions& options = frontend_options;
    const bool has_command =
        options.list_command || options.verify_command || options.ident_command;
    // Without a command or a game there is nothing to do but help, and that counts as success.
    if (options.show_help || (!has_command && argument.empty())) {
        print_help();
        return EXIT_SUCCESS;
    }
    if (!has_command) return std::nullopt;

    const std::string pattern = argument.empty() ? "*" : argument;
    const std::vector<const GameRecord*> games = sorted_games(options.sort_command);
    // With several commands given, one runs: listing goes before verifying, and verifying before
    // identifying.
    if (options.list_command)
        return run_listing(ListCommand(options.list_command),
                           {games, pattern, options.list_clones});
    if (options.verify_command) return verify_sets(games, pattern, options.verify_command);
    return identify_path(games, pattern, IdentCommand(options.ident_command));
}

}  // namespace vesk
