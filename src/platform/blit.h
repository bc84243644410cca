// The converting copy that every shown frame goes through: from the screen bitmap's pens to host
// pixels, enlarged by whole factors and given an effect.
#pragma once

#include "platform/dirty_map.h"
#include "platform/effects.h"
#include "platform/pixel_layout.h"

namespace vesk {

// Every 16-bit value is a pen that a lookup must answer for.
inline constexpr size_t PEN_LOOKUP_SIZE = 0x10000;

struct BlitRequest {
    u8* target = nullptr;   // the picture's top left pixel, with room for all of it
    int target_pitch = 0;   // in bytes
    int target_depth = 32;  // 16, 24 or 32
    PixelLayout target_layout;

    Scale scale;         // up to 3 x 4
    int blank_rows = 0;  // black ones below each enlarged row
    EffectId effect = EffectId::none;

    const u8* source = nullptr;  // the visible area's top left pixel
    int source_pitch = 0;
    int source_depth = 16;        // 15 or 16 for pens, 32 for pixels 0xRRGGBB
    const u32* lookup = nullptr;  // the target pixel of each pen
    int width = 0;
    int height = 0;

    const DirtyMap* dirty_map = nullptr;

    // What the target shows, in source pixels: `width` by `height` of them, row after row. Kept
    // by the caller from one call to the next, and brought up to date here; null if none is kept.
    u8* shown = nullptr;
};

// Unless `full`, the blank rows, the blocks that a dirty map has as clean and the groups whose
// source pixels are the same as those shown are left alone. `full` must be asked for whenever the
// target or `shown` may not hold what the last call left there, or the lookup has changed.
void blit_run(const BlitRequest& request, bool full);

}  // namespace vesk
