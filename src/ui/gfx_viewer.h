// The viewer of the palette and the decoded graphics.
#pragma once

namespace vesk {

struct Bitmap;

// Presents frames until the user closes it or the host asks to quit.
void ui_gfx_viewer(Bitmap* bitmap);

}  // namespace vesk
