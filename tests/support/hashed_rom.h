// ROM contents that tell every place apart, for the PROMs, colour maps and programs whose bytes a
// probe works out by hand, and small programs of a probe's own:
//
//     BoardRig board("mrdo", hashed_regions({REGION_TYPE_PROMS}));
//     ... palette_get_color(i) against the weights of hashed_byte(i) ...
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "support/board_rig.h"

namespace vesk {

// A byte for each place of a region, repeating in no short period: every byte of the place counts,
// so that banks 64 KB apart differ too.
inline u8 hashed_byte(u32 at) {
    return u8((at * 0x9d + (at >> 8) * 0x35 + (at >> 16) * 0x6b + (at >> 24) * 0x1f) ^ 0x5a);
}

// Patterned ROMs, but with these regions holding `hashed_byte` of each place, through `mask`.
inline RomFiller hashed_regions(std::initializer_list<int> regions, u8 mask = 0xff) {
    const std::vector<int> chosen(regions);
    return [chosen, mask](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (std::ranges::find(chosen, file.region->region) == chosen.end()) return;
        for (u32 i = 0; i < bytes.size(); ++i)
            bytes[i] = u8(hashed_byte(file.entry->offset + i) & mask);
    };
}

// A program in pieces, each at its place in the first file of a CPU's region; the rest empty.
struct ProgramPiece {
    u32 at;
    std::vector<u8> code;
};

inline RomFiller program_of(int region, std::vector<ProgramPiece> pieces) {
    return [region, pieces = std::move(pieces)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != region || file.entry->offset != 0) return;
        std::ranges::fill(bytes, 0);
        for (const ProgramPiece& piece : pieces) {
            if (piece.at + piece.code.size() <= bytes.size())
                std::ranges::copy(piece.code, bytes.begin() + piece.at);
        }
    };
}

}  // namespace vesk
