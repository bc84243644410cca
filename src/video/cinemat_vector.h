// The Cinematronics vector boards. Their CPU draws each line itself (`cinemat_draw_vector`); this
// puts the lines on the vector monitor and chooses the cabinet's artwork.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "core/cinemat_monitor.h"
#include "video/artwork.h"

namespace vesk {

// For a game's init function. Without a table, the overlay comes from a file.
void cinemat_select_artwork(int color_mode, bool overlay, bool backdrop,
                            std::span<const OverlayPiece> overlay_table = {});

// Forgets the last machine's selection and panel.
void cinemat_video_forget();

// The `palette_init_fn`, which carries the selection out.
void cinemat_load_artwork(std::span<u8>, std::span<u16>, std::span<const u8>);

[[nodiscard]] bool cinemat_video_start();
void cinemat_video_eof();

// The `palette_init_fn` and `video_update_fn` of the cabinet with option buttons below its screen.
void cinemat_panel_load(std::span<u8>, std::span<u16>, std::span<const u8>);
void cinemat_panel_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
