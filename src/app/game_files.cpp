/*
 * Compares entries of ROM lists and collects the sample names from a game's machine description.
 */
#include "app/game_files.h"

#include <cstring>

#include "audio/pcm/samples.h"

namespace vesk {

bool same_name(const RomFile& a, const RomFile& b) {
    return std::strcmp(a.entry->name, b.entry->name) == 0;
}

// Names decide as soon as one side has no recorded checksum; otherwise equal checksums make the
// same dump, whatever the files are called.
bool same_dump(const RomFile& a, const RomFile& b) {
    if (a.entry->checksum == Checksum::unrecorded || b.entry->checksum == Checksum::unrecorded)
        return same_name(a, b);
    return a.entry->crc == b.entry->crc;
}

std::vector<SampleList> sample_lists(const GameRecord& game) {
    std::vector<SampleList> lists;
    // A record without a constructor has no machine to describe, and so no samples.
    if (!game.construct_fn) return lists;

    const MachineDescription md = build_machine_description(game.construct_fn);
    for (const SoundSlot& slot : md.used_sounds()) {
        if (slot.sound_type != SOUND_SAMPLES) continue;
        const std::span<const char* const> names =
            sound_interface<SamplesInterface>(slot).samplenames;
        if (names.empty()) continue;
        // A leading asterisk marks a shared set: "*abc", "x.wav" gives the set "abc" and the one
        // name "x.wav".
        if (names[0][0] == '*')
            lists.push_back({&names[0][1], names.subspan(1)});
        else
            lists.push_back({nullptr, names});
    }
    return lists;
}

}  // namespace vesk
