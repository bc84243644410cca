// For boards that keep their characters drawn in `generic_bitmap`, and redraw only what changed.
#pragma once

#include <utility>

#include "core/tracking.h"
#include "video/drawgfx.h"
#include "video/generic.h"

namespace vesk {

// As `video_start_generic`, for a layer that is not the size of the screen.
[[nodiscard]] inline bool start_character_bitmap(int width, int height) {
    videoram_dirty = tracked_array<u8>(videoram_size);
    for (u8& dirty : videoram_dirty) dirty = 1;
    generic_bitmap = tracked_bitmap_create(width, height);
    return !videoram_dirty.empty() && generic_bitmap;
}

// Calls `draw` with each dirty offset of the video RAM, or with all of them, from the last down.
template <typename Draw>
void redraw_characters(Draw draw, bool all) {
    for (u32 offset = u32(videoram_dirty.size()); offset-- > 0;) {
        if (std::exchange(videoram_dirty[offset], 0) || all) draw(offset);
    }
}

// All offsets are dirty after a change made with `vh_set_attribute`, after a flip, and after a
// state has been loaded.
template <typename Draw>
void redraw_dirty_characters(Draw draw) {
    redraw_characters(draw, vh_attribute_changed());
}

// As above, for a layer with cells that no offset draws, and which a flip moves: a full redraw
// fills the layer with `blank_pen` first, so that those cells do not keep what was drawn before.
template <typename Draw>
void redraw_dirty_characters(Draw draw, u32 blank_pen) {
    const bool all = vh_attribute_changed();
    if (all) bitmap_fill(generic_bitmap, blank_pen);
    redraw_characters(draw, all);
}

inline void copy_generic_bitmap(Bitmap* bitmap, const Rectangle* clip) {
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
}

}  // namespace vesk
