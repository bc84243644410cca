// A K053245 or K053247 sprite entry in noise for the flipped-picture probes: flags, code, zooms
// whose halves are whole pixels (0x20, 0x40 or 0x80: a tile 32, 16 or 8 pixels across), colour
// with the mirror and shadow bits, at a centre the probe chooses.
//
// On a flipped screen the chips invert every sprite's own flip but for the axes it is mirrored in.
// A sprite two or more tiles across is symmetric when mirrored, so that is right; one tile wide
// (or high) it is not, and the program inverts that entry's flip itself.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/noise.h"

namespace vesk {

enum class KonamiSprites { k053247, k053245, k051960 };

inline std::array<u16, 8> noise_sprite_entry(Noise& noise, KonamiSprites chip, u16 y, u16 x,
                                             bool flipped) {
    constexpr u16 zooms[3] = {0x20, 0x40, 0x80};
    const bool k053247 = chip == KonamiSprites::k053247;
    const int mirror_x = k053247 ? 14 : 8, mirror_y = k053247 ? 15 : 9;
    std::array<u16, 8> words{};
    words[0] = u16(0x8000 | (noise.next() & 0x7fff));
    words[1] = u16(noise.next());
    words[2] = y;
    words[3] = x;
    words[4] = zooms[noise.next() % 3];
    words[5] = zooms[noise.next() % 3];
    words[6] = u16(noise.next());
    if (flipped && bit(words[6], mirror_x) && bits(words[0], 8, 2) == 0) words[0] ^= 0x1000;
    if (flipped && bit(words[6], mirror_y) && bits(words[0], 10, 2) == 0) words[0] ^= 0x2000;
    return words;
}

}  // namespace vesk
