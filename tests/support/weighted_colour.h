// Colours that resistor weights make of a PROM byte, as a board's description gives them: each gun
// the sum of the weights of its set bits, the first weight for the lowest bit.
//
//     Rgb{weighted(b, 0, {0x21, 0x47, 0x97}), weighted(b, 3, {0x21, 0x47, 0x97}),
//         weighted(b, 6, {0x47, 0x97})}
#pragma once

#include <initializer_list>

#include "base/types.h"

namespace vesk {

inline u8 weighted(u32 byte, int first_bit, std::initializer_list<int> weights) {
    int sum = 0;
    int n = first_bit;
    for (const int weight : weights) sum += (byte >> n++ & 1) * weight;
    return u8(sum);
}

}  // namespace vesk
