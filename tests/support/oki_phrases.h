// Phrases for an OKI M6295's sample ROM, as pieces of a region for `region_with`.
//
//     region_with(REGION_TYPE_SOUND1, {{8, oki_phrase_entry(0x400, 0x3fff)},
//                                      {0x400, oki_swing(0x3c00)}});
#pragma once

#include <vector>

#include "base/types.h"

namespace vesk {

// Entry n of the phrase table, at 8n: the first and last byte addresses, 24-bit big-endian.
inline std::vector<u8> oki_phrase_entry(u32 start, u32 end) {
    return {u8(start >> 16), u8(start >> 8), u8(start), u8(end >> 16), u8(end >> 8), u8(end)};
}

// Codes 7 and 15 in turn: the step climbs to its largest, 1552, within six nibbles, where each
// code moves the signal by 1552 / 8 + 1552 + 1552 / 2 + 1552 / 4 = 2910, so that it swings
// between its top, 2047, and -863, at half the nibble rate.
inline std::vector<u8> oki_swing(u32 bytes) { return std::vector<u8>(bytes, 0x7f); }

// That swing at the chip's output at full volume (times 256, shifted down 4), and so at the
// machine's output through a channel at level 100.
inline constexpr double oki_swing_heard = 2910 * 16;

}  // namespace vesk
