/*
 * Looks up games in game_list() by exact, wildcard or approximate name, and reshapes descriptions
 * for listings. Wildcard matching expands pattern and name to the same eight-character form, so
 * that comparing them position by position settles it. Approximate search scores each game by name
 * and by description, keeps the smaller score and sorts by it. No state is kept between calls, and
 * the pointers returned are those of the game list.
 */
#include "app/game_names.h"

#include <algorithm>

#include "base/text.h"

namespace vesk {
namespace {

constexpr size_t name_length = 8;

// Exactly eight characters in lower case, with a '*' spelled out and zeros after the end.
std::string expanded(std::string_view text) {
    std::string result = to_lower(text.empty() ? "*" : text.substr(0, name_length));
    const size_t star = result.find('*');
    result.resize(std::min(star, result.size()));
    result.resize(name_length, star == std::string::npos ? '\0' : '?');
    return result;
}

}  // namespace

const GameRecord* find_game_ignoring_case(std::string_view name) {
    for (const GameRecord* game : game_list()) {
        if (equal_ignoring_case(game->name, name)) return game;
    }
    return nullptr;
}

bool wildcard_matches(std::string_view pattern, std::string_view name) {
    // A '?' also matches the zeros after the end, which is how "pac?" finds "pac".
    return std::ranges::equal(expanded(pattern), expanded(name),
                              [](char a, char b) { return a == b || a == '?' || b == '?'; });
}

int fuzzy_distance(std::string_view typed, std::string_view candidate) {
    const std::string wanted = to_lower(typed);
    size_t found = 0;
    int gaps = 0;
    bool was_matching = true;
    for (const char character : to_lower(candidate)) {
        if (found == wanted.size()) break;
        const bool matches = character == wanted[found];
        if (matches) ++found;
        // Counts runs of skipped characters, not the characters: "pmn" in "pacman" skips "ac" and
        // "a", so the distance is 2.
        if (was_matching && !matches) ++gaps;
        was_matching = matches;
    }
    return gaps + int(wanted.size() - found);
}

std::vector<const GameRecord*> best_matches(std::string_view typed) {
    constexpr size_t shown = 10;
    const auto games = game_list();

    // Of equal distances, the earlier game comes first.
    std::vector<std::pair<int, size_t>> ranking;
    for (const GameRecord* game : games) {
        const int distance =
            std::min(fuzzy_distance(typed, game->name), fuzzy_distance(typed, game->description));
        // The size before the append is the game's index in `games`; it breaks ties in the sort
        // and leads back to the game afterwards.
        ranking.emplace_back(distance, ranking.size());
    }
    std::ranges::sort(ranking);
    ranking.resize(std::min(shown, ranking.size()));

    std::vector<const GameRecord*> best;
    best.reserve(ranking.size());
    for (const auto& [distance, index] : ranking) best.push_back(games[index]);
    return best;
}

// A parent with GAMEFLAG_NOT_A_GAME does not make its child a clone. The result of parent() is
// dereferenced unchecked, so it must not be null.
bool is_clone(const GameRecord& game) { return !(game.parent()->flags & GAMEFLAG_NOT_A_GAME); }

std::string sorted_description(std::string_view description, bool variant) {
    constexpr std::string_view article = "The ";
    std::string title(description.substr(0, description.find(" (")));
    if (title.starts_with(article)) title = title.substr(article.size()) + ", The";

    const size_t bracket = description.find('(');
    if (variant && bracket != std::string_view::npos)
        title += " " + std::string(description.substr(bracket));
    return title;
}

}  // namespace vesk
