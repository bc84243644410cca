// The files that a game asks for: its ROMs and its samples.
#pragma once

#include <span>
#include <vector>

#include "core/game_record.h"
#include "core/rom_loader.h"

namespace vesk {

inline std::vector<RomFile> rom_files(const GameRecord& game) {
    return romlist_files(game.rom_list);
}

inline bool has_crc(const RomFile& file) { return file.entry->checksum == Checksum::known; }
bool same_name(const RomFile& a, const RomFile& b);

// By checksum; by name where either has none recorded.
bool same_dump(const RomFile& a, const RomFile& b);

// What one sample player loads.
struct SampleList {
    const char* shared_set = nullptr;    // where to look after the game's own set, if anywhere
    std::span<const char* const> names;  // some may be empty
};

// One for each sample player that has a list.
std::vector<SampleList> sample_lists(const GameRecord& game);

}  // namespace vesk
