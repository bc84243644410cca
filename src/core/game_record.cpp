/*
 * Gathers the records of all game families into one catalogue, split into games and resources and
 * indexed by name. It is built on first use. Lists, lookups and a record's parent all come from
 * it.
 */
#include "core/game_record.h"

#include <unordered_map>
#include <vector>

namespace vesk {
namespace {

struct Catalogue {
    std::vector<const GameRecord*> games;
    std::vector<const GameRecord*> resources;
    std::unordered_map<std::string_view, const GameRecord*> by_name;

    explicit Catalogue(std::span<const GameTable* const> families) {
        for (const GameTable* family : families) {
            for (const GameRecord& record : family->records) {
                // Of two records with one name the first is found; both are listed.
                by_name.emplace(record.name, &record);
                (record.flags & GAMEFLAG_NOT_A_GAME ? resources : games).push_back(&record);
            }
        }
    }
};

Catalogue& catalogue() {
    static Catalogue instance(game_families());
    return instance;
}

}  // namespace

const GameRecord root_game_record{.flags = GAMEFLAG_NOT_A_GAME};

const GameRecord* GameRecord::parent() const {
    // Ends the walk up, since the root would otherwise be its own parent.
    if (this == &root_game_record) return nullptr;
    const GameRecord* const record = find_game_record(parent_name);
    return record ? record : &root_game_record;
}

std::string_view GameRecord::source_file() const {
    const std::string_view path = compiled_from;
    // The last match counts: /a/src/b/src/c.cpp gives src/c.cpp.
    const size_t root = path.rfind("src/");
    return root == std::string_view::npos ? path : path.substr(root);
}

std::span<const GameRecord* const> game_list() { return catalogue().games; }

std::span<const GameRecord* const> resource_list() { return catalogue().resources; }

void use_game_families(std::span<const GameTable* const> families) {
    // Spans handed out earlier by the two lists become invalid here.
    catalogue() = Catalogue(families);
}

const GameRecord* find_game_record(std::string_view name) {
    const auto row = catalogue().by_name.find(name);
    return row == catalogue().by_name.end() ? nullptr : row->second;
}

}  // namespace vesk
