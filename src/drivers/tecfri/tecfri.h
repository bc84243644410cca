// What Tecfri's Z80 boards share: a sprite list of four-byte entries that starts at the third
// byte of its RAM, and a sound Z80 with a YM3812.
#pragma once

#include <span>

#include "audio/fm/ym3812.h"
#include "video/generic.h"

namespace vesk {

// The entries run from byte 3 on; bytes 0-2 and the last are no sprite's.
inline std::span<const u8> tecfri_sprite_entries() {
    return std::span<const u8>(spriteram, spriteram_size).subspan(3);
}

inline constexpr YM3812Interface tecfri_ym3812{
    .num = 1, .baseclock = 3'600'000, .mixing_level = {255}};

}  // namespace vesk
