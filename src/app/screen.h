// The run loop's side of the screen; core/screen.h has what drivers and the user interface use.
#pragma once

namespace vesk {

struct Bitmap;

// Opens the display and makes the bitmaps. Closing is due after a failure too.
[[nodiscard]] bool screen_open();
void screen_close();

// What the user interface draws on and the platform shows: the screen, or its composition with
// the artwork.
Bitmap* presented_bitmap();

}  // namespace vesk
