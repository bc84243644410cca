// The innermost loops of element drawing. They see a clipped rectangle of pixel values and nothing
// of codes, orientation, packing or zoom, which drawgfx.cpp has dealt with.
#pragma once

#include "video/drawgfx.h"

namespace vesk {

inline constexpr u8 PRIORITY_CODE = 0x1f;
inline constexpr u8 PRIORITY_SHADOW = 0x80;

// The darker pen, where the palette has one.
inline u32 shadow_of(u32 pen) {
    return shadow_pen_table && pen <= 0xffff ? shadow_pen_table[pen] : pen;
}

// A picture's holes are too ragged for the host to predict, so this chooses without a branch.
constexpr u32 keep_if(bool keep, u32 old_value, u32 new_value) {
    return new_value ^ ((new_value ^ old_value) & -u32{keep});
}

// One byte a pixel. Flips and exchanged axes are a matter of the two steps.
struct BlitSource {
    const u8* first;  // what lands in the top left corner
    std::ptrdiff_t x_step;
    std::ptrdiff_t y_step;
};

// How one pixel and the priority byte under it act on each other.
struct PriorityEffect {
    u8 darkened_by;  // the bits of the byte that put the pixel in shadow
    u8 kept;         // the byte then keeps these bits...
    u8 set;          // ...and gains these, even where the pixel was hidden
};

struct BlitPriority {
    Bitmap* map = nullptr;  // null draws without priority
    u32 mask = 0;
    u32 second_pens = 0;  // a bit for each pixel value, modulo 32, that hides by...
    u32 second_mask = 0;  // ...this mask instead
    PriorityEffect of_pen{};
    PriorityEffect of_shadow{};
};

struct Blit {
    Bitmap* dest;
    Rectangle area;  // inside `dest` and the priority map
    BlitSource source;
    DrawMode mode;  // neither DRAW_COLOR nor DRAW_BLEND
    u32 transparent;
    const u32* pens;      // for each pixel value; not in the raw modes
    u32 pen_base;         // in the raw modes
    const u8* pen_modes;  // for each pixel value, in the pen table modes
    u32 alpha_pen;        // in DRAW_ALPHA_ONE
    BlitPriority priority;
    int value_count = 256;  // every pixel value is below this
};

void blit(const Blit& job);

// Whether every priority byte under the area hides each of the element's pens and is left as it
// was: sprites that mark what they draw find much of the screen so, and then `blit` would change
// no pixel and no byte. The source is not looked at.
bool blit_changes_nothing(const Blit& job);

}  // namespace vesk
