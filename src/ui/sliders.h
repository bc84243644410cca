// The sliders of the on-screen display.
#pragma once

namespace vesk {

struct Bitmap;

void ui_sliders_build();
int ui_slider_count();

// Moves a slider by `increment`, -1 to 1, and draws it.
void ui_slider_update(Bitmap* bitmap, int slider, int increment);

}  // namespace vesk
