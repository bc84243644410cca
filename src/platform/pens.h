// The host pixel of every pen, with gamma, brightness and the dimming of a paused game applied.
// The palette's side of this is in core/osd.h.
#pragma once

#include "platform/pixel_layout.h"

namespace vesk {

// At full brightness, and with the gamma of the run's options.
void pens_open();
void pens_close();

void pens_set_paused(bool paused);

// Brings the lookup up to date, for pixels of that layout. True when that changed it.
bool rebuild_pen_lookups(const PixelLayout& layout);

// It has PEN_LOOKUP_SIZE entries; those that are no pens are black.
const u32* pen_lookup();

}  // namespace vesk
