// Colours that resistor weights make of a PROM byte, as a board's description gives them: each gun
// the sum of the weights of its set bits, the first weight for the lowest bit.
//
//     Rgb{weighted(b, 0, {0x21, 0x47, 0x97}), weighted(b, 3, {0x21, 0x47, 0x97}),
//         weighted(b, 6, {0x47, 0x97})}
#pragma once

#include <initializer_list>

#include "base/types.h"
#include "support/hashed_rom.h"
#include "video/palette.h"

namespace vesk {

inline u8 weighted(u32 byte, int first_bit, std::initializer_list<int> weights) {
    int sum = 0;
    int n = first_bit;
    for (const int weight : weights) sum += (byte >> n++ & 1) * weight;
    return u8(sum);
}

// Red in bits 0-2 and green in bits 3-5 through 0x21, 0x47, 0x97; blue in bits 6-7 through its own.
inline Rgb bbgggrrr(u32 byte, std::initializer_list<int> blue) {
    return {weighted(byte, 0, {0x21, 0x47, 0x97}), weighted(byte, 3, {0x21, 0x47, 0x97}),
            weighted(byte, 6, blue)};
}

// Colour n of three 256-byte PROMs of `hashed_byte`, red, green and blue, each low nibble through
// the weights.
inline Rgb hashed_proms(u32 n, std::initializer_list<int> weights) {
    return {weighted(hashed_byte(n) & 15u, 0, weights),
            weighted(hashed_byte(0x100 + n) & 15u, 0, weights),
            weighted(hashed_byte(0x200 + n) & 15u, 0, weights)};
}

}  // namespace vesk
