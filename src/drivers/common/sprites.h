// Walking a board's sprite list: whole entries of a stride, never a part of one past the RAM's end.
//
//     walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto entry, u32 number) {
//         drawgfx(bitmap, Machine->gfx[1], entry[1], entry[2] & 0x0f, ...);
//     }, {.backwards = true});
//
// The visitor takes the entry (a span of `Stride` elements), and may take its number too, for
// boards that keep more of a sprite in further tables at the same number.
#pragma once

#include <algorithm>
#include <concepts>
#include <span>

#include "base/types.h"

namespace vesk {

// Which entries, and in what order: `count` of them from number `first`, or as many as there are.
struct SpriteWalk {
    u32 first = 0;
    u32 count = ~0u;
    bool backwards = false;  // last to first, so that the first entry is drawn on top
};

template <size_t Stride, typename T, size_t Extent, typename Visit>
void walk_sprites(std::span<T, Extent> ram, Visit visit, SpriteWalk walk = {}) {
    static_assert(Stride > 0);
    const size_t entries = ram.size() / Stride;
    if (walk.first >= entries) return;
    const size_t count = std::min<size_t>(walk.count, entries - walk.first);
    for (size_t n = 0; n < count; ++n) {
        const u32 number = u32(walk.backwards ? walk.first + count - 1 - n : walk.first + n);
        const std::span<T, Stride> entry{&ram[size_t{number} * Stride], Stride};
        if constexpr (std::invocable<Visit, std::span<T, Stride>, u32>) {
            visit(entry, number);
        } else {
            visit(entry);
        }
    }
}

// Where a sprite stands across a flipped screen when its place is a counter of `span` columns (a
// power of two) that wraps: upright its places run `span` columns from `upright_first`, and
// flipped the place is taken round the counter among the mirrors of those across a screen
// `screen_width` wide. A sprite `width` wide partly off one side edge upright then has its mirror
// partly off the other; places that mirror no upright one go to the edge no upright sprite crosses.
constexpr int place_among_mirrors(int x, int upright_first, int width, int screen_width, int span) {
    const int first = screen_width - width - (upright_first + span - 1);
    return first + int(u32(x - first) & u32(span - 1));
}

}  // namespace vesk
