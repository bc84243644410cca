// The arithmetic of fitting a game's picture to a window and to a display mode.
#pragma once

#include "base/rectangle.h"
#include "host/window.h"
#include "platform/effects.h"

namespace vesk {

// A window is a black line larger than its picture, on every side.
inline constexpr int PICTURE_MARGIN = 2;

struct PictureShape {
    int width = 0;  // as the display was opened; the visible area may come to differ
    int height = 0;
    int depth = 16;  // 16 or 32
    u32 video_flags = 0;
    bool swap_xy = false;
    double frame_rate = 60;
    Rectangle visible;
    const Effect* effect = effect_table;
    bool scanlines = false;
};

// Width over height: of the game's monitor, and of its visible pixels.
double monitor_aspect(const PictureShape& shape);
double pixel_grid_aspect(const PictureShape& shape);

// The largest that fit that size and suit the effect and the pixels' shape, but at least 1.
Scale integer_scale_factors(const PictureShape& shape, int width, int height);

struct SizingRules {
    Rectangle visible;
    double aspect = 1;
    bool keep_aspect = true;
    HostRect bounds;
};

// The edges being dragged: one, or two for a corner.
struct DraggedEdges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

inline constexpr DraggedEdges BOTTOM_RIGHT{.right = true, .bottom = true};

// The rectangle nearest to `wanted` that holds the picture, has its shape and stays in bounds.
HostRect window_constrain_sizing(const HostRect& wanted, DraggedEdges edges,
                                 const SizingRules& rules);

// A rectangle of that size in the middle of `outer`.
constexpr HostRect centered_in(const HostRect& outer, int width, int height) {
    return {outer.x + (outer.width - width) / 2, outer.y + (outer.height - height) / 2, width,
            height};
}

// How well a full-screen mode suits the game, from 0 for not at all up to 1. Those fields of
// `required` that are not 0 must be met.
double mode_score(const HostDisplayMode& mode, const PictureShape& shape, bool stretched,
                  const HostDisplayMode& required);

}  // namespace vesk
