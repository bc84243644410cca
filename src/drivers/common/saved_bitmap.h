// A bitmap that a board draws into only as the picture changes, so that its pixels are part of
// the machine's state and go into saved states.
//
//     canvas = tracked_bitmap_create(width, height);
//     if (!canvas) return false;
//     state_save_add_bitmap("shangha3", "canvas", canvas);
#pragma once

#include <string_view>

#include "core/save_state.h"
#include "video/bitmap.h"

namespace vesk {

inline void state_save_add_bitmap(std::string_view module, std::string_view name, Bitmap* bitmap) {
    const size_t pixels = size_t(bitmap->row_pixels) * size_t(bitmap->height);
    if (bitmap->depth == 32) {
        state_save_add_u32(module, 0, name, static_cast<u32*>(bitmap->pixels), pixels);
    } else if (bitmap->depth == 8) {
        state_save_add_u8(module, 0, name, static_cast<u8*>(bitmap->pixels), pixels);
    } else {
        state_save_add_u16(module, 0, name, static_cast<u16*>(bitmap->pixels), pixels);
    }
}

}  // namespace vesk
