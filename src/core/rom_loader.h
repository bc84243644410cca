// Loads a game's ROM list into memory regions, and walks such lists for listings and audits.
#pragma once

#include <vector>

#include "core/rom_module.h"

namespace vesk {

enum class RomLoadResult {
    loaded,         // perhaps with warnings, which the user has seen
    files_missing,  // the report has told the user, who needs no further message
    failed,         // the list is at fault, memory ran out, or the user gave up at the warnings
};

// Files are looked for in the running game's set, then in its parents'. Only `loaded` leaves any
// region behind.
[[nodiscard]] RomLoadResult load_rom_list(RomList list);
[[nodiscard]] RomLoadResult readroms();

// A ROM_REGION entry and what follows it up to the next one.
struct RomRegion {
    const RomModule* header = nullptr;
    RomList entries;
};

// A ROM_LOAD entry.
struct RomFile {
    const RomModule* entry = nullptr;
    const RomModule* region = nullptr;
    RomList chunks;  // the entry and its ROM_CONTINUE entries
    u32 length = 0;  // of all chunks
};

std::vector<RomRegion> romlist_regions(RomList list);
std::vector<RomFile> romlist_files(const RomRegion& region);
std::vector<RomFile> romlist_files(RomList list);
int rom_count_files(RomList list);

// Tells on standard output which files a game needs.
void print_rom_list(RomList list, const char* game_name);

}  // namespace vesk
