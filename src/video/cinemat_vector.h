// The Cinematronics vector boards. Their CPU draws each line itself; this puts the lines on the
// vector monitor and chooses the cabinet's artwork.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "video/artwork.h"

namespace vesk {

// The monitor. Only the first two have artwork.
inline constexpr int CINEMAT_BILEVEL = 0;
inline constexpr int CINEMAT_16_LEVELS = 1;
inline constexpr int CINEMAT_64_LEVELS = 2;
inline constexpr int CINEMAT_COLOR = 3;

// For a game's init function. Without a table, the overlay comes from a file.
void cinemat_select_artwork(int color_mode, bool overlay, bool backdrop,
                            std::span<const OverlayPiece> overlay_table = {});

// Forgets the last machine's selection and panel.
void cinemat_video_forget();

// The `palette_init_fn`, which carries the selection out.
void cinemat_load_artwork(std::span<u8>, std::span<u16>, std::span<const u8>);

[[nodiscard]] bool cinemat_video_start();
void cinemat_video_eof();

// In pixels, with y counted upward.
void cinemat_draw_vector(int sx, int sy, int ex, int ey, int shade);

// The `palette_init_fn` and `video_update_fn` of the cabinet with option buttons below its screen.
void cinemat_panel_load(std::span<u8>, std::span<u16>, std::span<const u8>);
void cinemat_panel_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
