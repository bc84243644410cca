// Looks for slips in the ROM lists: one dump under two names, or one name for two dumps.
#include <cstdio>
#include <unordered_map>

#include "app/commands.h"
#include "app/game_files.h"
#include "app/game_names.h"

namespace vesk {
namespace {

struct GameRom {
    const GameRecord* game;
    RomFile file;
};

void print_renamed(const GameRom& a, const GameRom& b) {
    std::printf("%08x %-12s %-8s <-> %-12s %-8s\n", a.file.entry->crc, a.file.entry->name,
                a.game->name, b.file.entry->name, b.game->name);
}

// Takes two passes over the relative's ROMs. The first looks for the same name and prints a line
// where the CRCs disagree. The second runs only if no name agreed, and looks for the same CRC
// under another name.
void check_merge(const GameRom& rom, const GameRecord& relative) {
    const u32 crc = rom.file.entry->crc;
    const std::vector<RomFile> files = rom_files(relative);

    bool name_agrees = false;
    for (const RomFile& other : files) {
        if (!same_name(rom.file, other)) continue;
        // A missing CRC or the bitwise complement also counts as agreement: ffff0000 agrees with
        // 0000ffff.
        if (!has_crc(other) || other.entry->crc == crc || other.entry->crc == ~crc) {
            name_agrees = true;
            continue;
        }
        std::printf("%-12s %08x %-8s <-> %08x %-8s\n", other.entry->name, crc, rom.game->name,
                    other.entry->crc, relative.name);
    }
    if (name_agrees) return;

    for (const RomFile& other : files) {
        if (has_crc(other) && other.entry->crc == crc) print_renamed(rom, {&relative, other});
    }
}

// A game's clones, and the clones of its parent that come after it.
std::vector<const GameRecord*> relatives_of(const GameRecord& game, GameSpan games) {
    std::vector<const GameRecord*> relatives;
    const std::string_view shared_parent = is_clone(game) ? game.parent_name : game.name;
    bool is_later = false;
    for (const GameRecord* other : games) {
        const std::string_view parent = other->parent_name;
        // The game's own clones count wherever they stand, but fellow clones only after it, so
        // that a pair is compared once. With parent P and clones A and B in that order, P gets A
        // and B, A gets B, and B gets none.
        if (parent == game.name || (is_later && parent == shared_parent))
            relatives.push_back(other);
        // Set after the test, or a clone would become its own relative.
        if (other == &game) is_later = true;
    }
    return relatives;
}

}  // namespace

void list_duplicate_crcs(GameSpan games) {
    // Filled completely before anything is printed. Each list keeps the order of `games`, which
    // the search below relies on.
    std::unordered_map<u32, std::vector<GameRom>> holders;
    for (const GameRecord* game : games) {
        for (const RomFile& file : rom_files(*game)) {
            if (has_crc(file)) holders[file.entry->crc].push_back({game, file});
        }
    }

    for (const GameRecord* game : games) {
        for (const RomFile& file : rom_files(*game)) {
            if (!has_crc(file)) continue;
            bool is_later = false;
            // Holders before this game's own entry are passed over, since the pair was handled at
            // the earlier game's turn. Two ROMs with one CRC inside the same game are not
            // reported.
            for (const GameRom& other : holders[file.entry->crc]) {
                if (other.game == game)
                    is_later = true;
                else if (is_later && !same_name(file, other.file))
                    print_renamed({game, file}, other);
            }
        }
    }
}

void list_wrong_merges(GameSpan games) {
    for (const GameRecord* game : games) {
        const std::vector<const GameRecord*> relatives = relatives_of(*game, games);
        for (const RomFile& file : rom_files(*game)) {
            if (!has_crc(file)) continue;
            for (const GameRecord* relative : relatives) check_merge({game, file}, *relative);
        }
    }
}

}  // namespace vesk
