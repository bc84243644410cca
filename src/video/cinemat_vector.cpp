/*
 * Turns lines with a start, an end and a shade into points on the vector monitor's list, and adds
 * the cabinet's artwork. The selection waits in `cabinet` until `cinemat_load_artwork` acts on it,
 * so it has to be made first. Lines then gather in the list until the end of the frame starts a
 * new one. The cabinet with a button panel has its own load and update functions, which lay the
 * panel over the bottom of the drawn picture.
 */
#include "video/cinemat_vector.h"

#include <array>
#include <string>
#include <vector>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/save_state.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/vector.h"

namespace vesk {
namespace {

// The place on the panel, in two rows of five, of the button on each bit of input port 1.
constexpr std::array<int, 10> BUTTON_PLACES = {3, 8, 4, 9, 1, 6, 2, 7, 5, 0};
constexpr double PANEL_DESIGN_WIDTH = 1024;
constexpr double PANEL_SHAPE = 0.16;

struct Cabinet {
    int color_mode = CINEMAT_BILEVEL;
    bool overlay = false;
    bool backdrop = false;
    std::vector<OverlayPiece> overlay_table;

    bool color_vectors = false;
    int screen_height = 0;
    // Where the last line ended, with y already flipped.
    int beam_x = 0;
    int beam_y = 0;

    Artwork* panel = nullptr;
    Artwork* lit_panel = nullptr;
};

Cabinet cabinet;

// Place 8 is column 3 of row 1, so its corner is at 525, 59 in the design; on a panel 512 wide
// that halves to x 262 and, below `panel_top`, y 29.
Rectangle button_area(int place, int panel_width, int panel_top) {
    const double scale = panel_width / PANEL_DESIGN_WIDTH;
    const int left = 465 + 20 * (place % 5);
    const int top = 39 + 20 * (place / 5);
    return {int(left * scale), int((left + 18) * scale), int(top * scale + panel_top),
            int((top + 18) * scale + panel_top)};
}

}  // namespace

void cinemat_select_artwork(int color_mode, bool overlay, bool backdrop,
                            std::span<const OverlayPiece> overlay_table) {
    cabinet.color_mode = color_mode;
    cabinet.overlay = overlay;
    cabinet.backdrop = backdrop;
    cabinet.overlay_table.assign(overlay_table.begin(), overlay_table.end());
}

void cinemat_video_forget() { cabinet = {}; }

void cinemat_load_artwork(std::span<u8>, std::span<u16>, std::span<const u8>) {
    cabinet.color_vectors = cabinet.color_mode == CINEMAT_COLOR;
    // `color_vectors` is set before this return because the colour mode leaves here, without
    // artwork.
    if (cabinet.color_mode != CINEMAT_BILEVEL && cabinet.color_mode != CINEMAT_16_LEVELS) return;

    const std::string game = Machine->game->name;
    if (cabinet.backdrop) artwork_load_backdrop(game + "b.png", 0);
    if (!cabinet.overlay) return;
    if (cabinet.overlay_table.empty()) return artwork_load_overlay_file(game + "o.png", 0);

    // Scaling works on a copy, so the selection keeps its own units and could be loaded again.
    std::vector<OverlayPiece> table = cabinet.overlay_table;
    artwork_scale_overlay(table, Machine->screen_bitmap->width, Machine->screen_bitmap->height);
    artwork_build_overlay(table, 0);
}

bool cinemat_video_start() {
    vector_set_fraction_bits(16);
    // One less than the number of lines: with rows 0 to 767 this is 767, and y 0 flips to the
    // bottom row.
    cabinet.screen_height = Machine->visible_area.max_y - Machine->visible_area.min_y;
    // Whether the next line needs a move to its start.
    state_save_add("cinemat", 0, "beam x", cabinet.beam_x);
    state_save_add("cinemat", 0, "beam y", cabinet.beam_y);
    return vector_video_start();
}

void cinemat_video_eof() { vector_new_list(); }

void cinemat_draw_vector(int sx, int sy, int ex, int ey, int shade) {
    sy = cabinet.screen_height - sy;
    ey = cabinet.screen_height - ey;
    // A point of zero intensity moves the beam unseen; a line that starts where the last one ended
    // needs none. The shift matches the 16 fraction bits set at the start.
    if (sx != cabinet.beam_x || sy != cabinet.beam_y) vector_append_point(sx << 16, sy << 16, 0, 0);
    if (cabinet.color_vectors) {
        // Bits 2, 1 and 0 switch red, green and blue, and bit 3 picks the brighter level: shade 10
        // is green at 0x80.
        const u32 color = 0xff0000 * bit(shade, 2) | 0xff00 * bit(shade, 1) | 0xff * bit(shade, 0);
        vector_append_point(ex << 16, ey << 16, color, bit(shade, 3) ? 0x80 : 0x40);
    } else {
        vector_append_point(ex << 16, ey << 16, 0xffffff, shade * 12);
    }
    cabinet.beam_x = ex;
    cabinet.beam_y = ey;
}

void cinemat_panel_load(std::span<u8>, std::span<u16>, std::span<const u8>) {
    cabinet.color_vectors = false;
    const int width = Machine->screen_bitmap->width;
    const int height = int(width * PANEL_SHAPE);
    cabinet.panel = artwork_load_sized("spacewr1.png", 0, width, height);
    if (!cabinet.panel) return;
    // The panel is kept only if both pictures load, since the update tests just the first.
    cabinet.lit_panel = artwork_load_sized("spacewr2.png", 0, width, height);
    if (!cabinet.lit_panel) artwork_free(cabinet.panel);
}

void cinemat_panel_video_update(Bitmap* bitmap, const Rectangle*) {
    vector_video_update(bitmap, nullptr);
    if (!cabinet.panel) return;

    const Bitmap& panel = *cabinet.panel->composed;
    const int top = bitmap->height - panel.height;
    copybitmap(bitmap, &panel, false, false, 0, top, nullptr, DRAW_OPAQUE, 0);

    // The buttons are active low.
    const u32 buttons = input_port_read(1);
    for (unsigned n = 0; n < BUTTON_PLACES.size(); ++n) {
        const Rectangle area = button_area(BUTTON_PLACES[n], panel.width, top);
        const Artwork* look = bit(buttons, n) ? cabinet.panel : cabinet.lit_panel;
        // The whole picture is placed as before but clipped to one button, so a pressed button
        // changes without disturbing its neighbours.
        copybitmap(bitmap, look->composed, false, false, 0, top, &area, DRAW_OPAQUE, 0);
        osd_mark_dirty_area(area.min_x, area.min_y, area.max_x, area.max_y);
    }
}

}  // namespace vesk
