/*
 * Owns the bitmap that the game draws into and hands the finished picture to the platform.
 * `screen_open` opens the display, creates the bitmaps and publishes plain pointers to them in
 * `Machine`; `screen_close` clears those again. Within a frame the picture is drawn in bands from
 * the top, with `last_partial_scanline` remembering where the next one starts.
 * `screen_frame_update` draws what is left, lets the user interface draw over it, and presents the
 * result.
 */
#include "app/screen.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "core/cabinet.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/screen.h"
#include "ui/ui.h"
#include "ui/ui_draw.h"
#include "video/artwork.h"
#include "video/bitmap.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct {
    BitmapPtr bitmap;
    BitmapPtr debugger_bitmap;
    int last_partial_scanline = 0;  // the first that has not been drawn
    int partial_update_count = 0;
    bool refresh_pending = false;
} screen;

struct Size {
    int width;
    int height;

    Size on_the_monitor() const {
        return Machine->orientation & ORIENT_SWAP_XY ? Size{height, width} : *this;
    }
};

bool is_vector_game() { return Machine->mdesc->video_flags & VIDEO_VECTOR; }

// A vector game's picture is as large as fits the size that the user has chosen.
Size scaled_for_vectors(Size size) {
    const int wanted_width = run_options.vector_width != 0 ? run_options.vector_width : 640;
    const int wanted_height = run_options.vector_height != 0 ? run_options.vector_height : 480;
    const double scale = std::min(double(wanted_width) / size.on_the_monitor().width,
                                  double(wanted_height) / size.on_the_monitor().height);
    // One scale for both axes keeps the proportions, and clearing the low two bits rounds down to
    // a multiple of 4. An unturned 400 by 271 at the default 640 by 480 has a scale of 1.6 and
    // gives 640 by 432, from 433.6.
    return {int(size.width * scale) & ~3, int(size.height * scale) & ~3};
}

void clear_screen() {
    const UiArea& area = Machine->ui_area;
    bitmap_fill(Machine->screen_bitmap, palette_black_pen());
    // The far corner is inclusive, hence the -1.
    osd_mark_dirty_area(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
}

}  // namespace

bool screen_open() {
    const MachineDescription& md = *Machine->mdesc;
    const Rectangle& area = md.initial_visible_area;
    Size size{md.screen_width, md.screen_height};
    if (is_vector_game()) size = scaled_for_vectors(size);

    // A vector game shows its whole bitmap, others only their visible area. Just the display size
    // is exchanged for a turned monitor; the bitmap below is requested in the game's own width and
    // height.
    const Size shown =
        (is_vector_game() ? size : Size{area.width(), area.height()}).on_the_monitor();
    const int depth = Machine->screen_depth;
    if (!osd_open_display(shown.width, shown.height, depth, md.video_flags, Machine->orientation)) {
        return false;
    }

    // Assigning the whole struct also resets the scanline, the counter and the refresh request.
    screen = {bitmap_create_depth(size.width, size.height, depth)};
    Machine->screen_bitmap = screen.bitmap.get();
    if (run_options.debug) {
        const UiOrientation upright;
        screen.debugger_bitmap =
            bitmap_create_depth(run_options.debug_width, run_options.debug_height, depth);
        Machine->debugger_bitmap = screen.debugger_bitmap.get();
    }
    // Must precede setting the visible area, which dereferences the screen bitmap.
    if (!screen.bitmap || (run_options.debug && !screen.debugger_bitmap)) return false;

    screen_set_visible_area(area.min_x, area.max_x, area.min_y, area.max_y);
    return true;
}

void screen_close() {
    osd_shutdown_display();
    screen = {};
    Machine->screen_bitmap = Machine->debugger_bitmap = nullptr;
}

Bitmap* presented_bitmap() {
    return artwork_active() ? artwork_composition : Machine->screen_bitmap;
}

void screen_set_visible_area(int min_x, int max_x, int min_y, int max_y) {
    Machine->visible_area = {min_x, max_x, min_y, max_y};
    // For a vector game null is passed in place of the visible area.
    const Rectangle area = bitmap_physical_area(
        *Machine->screen_bitmap, is_vector_game() ? nullptr : &Machine->visible_area);
    osd_set_display_area(area.min_x, area.max_x, area.min_y, area.max_y);
    Machine->physical_visible_area = area;
}

void screen_update_partial(int scanline) {
    // Lines already drawn are not drawn again, and a skipped frame leaves the position untouched.
    if (osd_frame_skipped() || scanline < screen.last_partial_scanline) return;
    // Clearing is allowed only before the frame's first band, since it would wipe the bands
    // already drawn. A request made in mid-frame waits for the next frame.
    if (screen.refresh_pending && screen.last_partial_scanline == 0) {
        clear_screen();
        screen.refresh_pending = false;
    }

    Rectangle clip = Machine->visible_area;
    clip.min_y = std::max(clip.min_y, screen.last_partial_scanline);
    clip.max_y = std::min(clip.max_y, scanline);
    if (!clip.empty() && Machine->mdesc->video_update_fn) {
        Machine->mdesc->video_update_fn(Machine->screen_bitmap, &clip);
        ++screen.partial_update_count;
    }
    screen.last_partial_scanline = scanline + 1;
}

void screen_finish_frame() {
    screen_update_partial(Machine->visible_area.max_y);
    if (artwork_active()) artwork_draw(artwork_composition, Machine->screen_bitmap);
}

// Due once a frame: until it is called, updates for lines already passed return at once.
void screen_reset_partial_updates() {
    screen.last_partial_scanline = screen.partial_update_count = 0;
}
int screen_partial_update_count() { return screen.partial_update_count; }
void screen_request_full_refresh() { screen.refresh_pending = true; }
void present_frame() { osd_update_frame(presented_bitmap(), led_state); }

// Sound and user interface run on skipped frames too. When the user interface returns false the
// frame is neither presented nor followed by the driver's end-of-frame function.
bool screen_frame_update() {
    sound_frame_update();
    if (!osd_frame_skipped()) screen_finish_frame();
    if (!ui_frame_update(presented_bitmap())) return false;
    present_frame();
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
    return true;
}

}  // namespace vesk
