// Konami's 16-bit boards put the two halves of a graphics ROM pair one after the other in a
// region, while the chips read them a word of each in turn. These routines interleave such a
// region once, at load time.
//
//     void init_example() { konami_rom_deinterleave_2(REGION_TYPE_GFX1); }
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// Interleaves the two halves of the region word by word: of eight words a b c d e f g h it makes
// a e b f c g d h. A region whose count of words is not a power of two (2 or more) is left as it
// was, and fails the start with a message. True when the region was interleaved.
bool konami_rom_deinterleave_2(int region);

// The same twice over: a word of each quarter in turn.
bool konami_rom_deinterleave_4(int region);

// The same shuffle over bytes, for the boards whose pairs interleave byte by byte.
bool konami_rom_deinterleave_bytes(int region);

// The shuffle itself, over units of `unit` bytes; false, and nothing moved, on a bad count.
bool konami_shuffle(std::span<u8> bytes, size_t unit);

}  // namespace vesk
