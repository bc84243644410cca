// The user interface's font: Windows-1252 in cells of 6 x 8, doubled where the pixels call for it.
#pragma once

namespace vesk {

// Once `Machine->ui_area` is known. Sets `Machine->ui_font` and its cell size; the platform then
// fills the font's colour table with black, white, white, black.
[[nodiscard]] bool ui_font_build();
void ui_font_free();

}  // namespace vesk
