// Accelerated output, which the `ddraw` option switches on: it chooses the full-screen mode, and
// draws through the host's renderer.
#pragma once

#include "platform/picture.h"

namespace vesk {

// A failure is reported, and leaves it off.
void ddraw_open(const PictureShape& shape, bool full_screen);
void ddraw_close();

// Closes and opens the renderer, in the same mode.
void ddraw_recreate_surfaces();

// Whether pictures are stretched to their place, and not just enlarged by whole factors.
bool ddraw_stretches();

// What a shape's width must be multiplied by to look right in the current mode.
double ddraw_mode_pixel_aspect();

// Draws in `place`, or centred there. False when it is off, as it is after a failure.
bool ddraw_draw(Picture& picture, const Frame& frame, const PictureShape& shape,
                const HostRect& place);

}  // namespace vesk
