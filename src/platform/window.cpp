/*
 * Runs the game's single window, with its state kept in one file-wide `window` record. Opening
 * resets that record, preparing the display fixes the picture's shape and the windowed or
 * full-screen mode, and the first visible area fits the window and shows it. Frames then go
 * through `window_paint`, which tries ddraw and falls back to GDI; until the window is shown they
 * are only noted as missed. Desktop events come in through the pump, which repaints from the last
 * bitmap, corrects the window's shape once a drag has settled, and sets the quit flag that
 * `osd_quit_requested` reads.
 */
#include "platform/window.h"

#include <cstdio>
#include <optional>

#include "base/text.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/osd_input.h"
#include "core/run_options.h"
#include "host/input.h"
#include "host/process.h"
#include "platform/ddraw.h"
#include "platform/input_devices.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// The desktop sizes the window while the user drags, and would undo a correction made meanwhile.
constexpr i64 drag_settling_ticks = ticks_per_second / 4;

struct Window {
    bool exists = false;
    bool shown = false;
    bool full_screen = false;
    bool quit_requested = false;
    i64 last_pump = 0;

    PictureShape shape;
    Picture picture;
    // Borrowed from the caller and null until the first update; an exposed window is repainted
    // from it.
    const Bitmap* last_bitmap = nullptr;
    bool missed_frames = false;  // and with them, what they marked as dirty

    // Empty when the run began in full screen, so that leaving it has no earlier place to return
    // to.
    std::optional<HostRect> before_full_screen;
    // A width of 0 means that no place has been recorded yet.
    HostRect before_maximizing;
    HostRect settled;  // as last placed or accepted
    std::optional<i64> dragged_at;
    bool free_shape = false;  // it was last sized with Ctrl held
} window;

// Kept past the window's closing, for the run's end to see.
bool lost_display = false;

// Nothing more can be shown or read, but the run can still save what a quit saves.
void note_lost_display() {
    lost_display = true;
    std::fputs("error: the display went away, so the game ends as on a quit\n", stderr);
    request_quit();
}

SizingRules sizing_rules(const HostRect& bounds) {
    // A stretched picture takes the monitor's shape, corrected for the mode's pixels; otherwise
    // the shape follows from the visible pixels, such as 256 by 224 giving 1.14 with square ones.
    const double aspect = ddraw_stretches()
                              ? monitor_aspect(window.shape) * ddraw_mode_pixel_aspect()
                              : pixel_grid_aspect(window.shape);
    return {window.shape.visible, aspect, run_options.keepaspect, bounds};
}

// The `resolution` option limits a window's size.
HostRect work_area() {
    const HostRect area = host_work_area();
    const auto limit = [](int size, int most) { return most > 0 ? std::min(size, most) : size; };
    return centered_in(area, limit(area.width, run_options.resolution.width),
                       limit(area.height, run_options.resolution.height));
}

void place_window(HostRect rect) {
    // Rows that start on a 16-byte boundary of the desktop are copied fastest.
    if (const int pixel_size = (host_display_mode().depth + 7) / 8; pixel_size > 0) {
        // With 16-bit pixels the step is 8, so an x of 101 becomes 104. The check above keeps a
        // depth of 0 from dividing by zero.
        const int step = 16 / pixel_size;
        rect.x = (rect.x + step - 1) / step * step;
    }
    host_window_place(rect);
    // The resize event that follows finds this size and so is not taken for a drag.
    window.settled = rect;
    window.dragged_at.reset();
    window.free_shape = false;
}

HostRect smallest_window() {
    return {20, 20, window.shape.visible.width() + PICTURE_MARGIN,
            window.shape.visible.height() + PICTURE_MARGIN};
}

// Rounding can make a window that was fitted look a pixel or two off its shape.
bool nearly_same_size(const HostRect& a, const HostRect& b) {
    return std::abs(a.width - b.width) <= 2 && std::abs(a.height - b.height) <= 2;
}

// Corrects the window's shape as if `edges` had been dragged. The current size is accepted even
// when nothing is corrected, and a target within two pixels of it is ignored, since rounding alone
// would otherwise move the window.
void constrain_window(DraggedEdges edges) {
    const HostRect current = host_window_rect();
    window.settled = current;
    if (window.full_screen || host_window_maximized()) return;
    const HostRect target = window_constrain_sizing(current, edges, sizing_rules(work_area()));
    if (!nearly_same_size(target, current)) place_window(target);
}

void window_fit_to_mode() {
    constrain_window(BOTTOM_RIGHT);
    window_update_cursor();
}

// Each further resize restarts the wait. Ctrl is read here because it may be released before the
// drag settles.
void note_resize() {
    const HostRect current = host_window_rect();
    if (window.full_screen || nearly_same_size(current, window.settled)) return;
    window.dragged_at = ticker();
    window.free_shape = host_control_key_held();
}

void finish_drag() {
    window.dragged_at.reset();
    // Must be read before `settled` is overwritten, as comparing the two tells which edges moved.
    // From x 100 and width 400 to x 60 and width 440, the right edge stays at 500, so the left one
    // was dragged.
    const HostRect before = window.settled;
    const HostRect now = host_window_rect();
    window.settled = now;
    if (window.free_shape || !run_options.keepaspect) return;

    // The window may also have been moved since it settled, so only a far edge that stayed tells
    // that the near one was dragged.
    const bool sideways = now.width != before.width;
    const bool upright = now.height != before.height;
    const bool left = sideways && now.right() == before.right();
    const bool top = upright && now.bottom() == before.bottom();
    constrain_window({left, sideways && !left, top, upright && !top});
}

// Where the picture goes inside a window that the desktop may have given any shape.
HostRect picture_place(const HostRect& inside) {
    // In full screen the picture is always fitted; a window sized with Ctrl, or drawn without
    // stretching, offers all its room.
    if (!window.full_screen && (window.free_shape || !ddraw_stretches())) return inside;
    const HostRect fitted = window_constrain_sizing(inside, BOTTOM_RIGHT, sizing_rules(inside));
    if (nearly_same_size(fitted, inside)) return inside;
    return centered_in(inside, fitted.width, fitted.height);
}

void window_draw_gdi(const Frame& frame, const HostRect& inside) {
    const HostPixelFormat format = frame.bitmap->depth == 32 ? HOST_RGB888 : HOST_RGB555;
    const HostImage image = window.picture.draw_to_fit(frame, window.shape, inside, format);
    const HostRect place = centered_in(inside, image.width, image.height);
    host_window_present(image, place.x, place.y);
}

void window_paint(Frame frame) {
    if (!frame.bitmap) return;
    if (!window.shown || host_window_minimized()) {
        window.missed_frames = true;
        return;
    }
    // A dirty map tells only what changed since the frame before, so after a skipped frame the
    // whole picture has to be drawn.
    if (window.missed_frames) frame.dirty_map = nullptr;
    window.missed_frames = false;

    const HostRect rect = host_window_rect();
    const HostRect inside{0, 0, rect.width, rect.height};
    if (!ddraw_draw(window.picture, frame, window.shape, picture_place(inside))) {
        window_draw_gdi(frame, inside);
    }
}

void show_for_the_first_time() {
    if (!window.full_screen) {
        const HostRect rect = host_window_rect();
        // Placed while still hidden. This also sets `settled`, which the toggle below reads as the
        // current size.
        place_window(centered_in(work_area(), rect.width, rect.height));
        window.before_maximizing = window.settled;
        if (run_options.maximize) window_toggle_maximized();
    }
    host_window_show();
    window.shown = true;
    input_devices_pause(false);
}

}  // namespace

bool window_open() {
    window = {};
    lost_display = false;
    const GameRecord& game = *Machine->game;
    window.exists = host_window_open(string_printf("VESK: %s [%s]", game.description, game.name));
    if (!window.exists) std::fprintf(stderr, "Unable to open a window: %s\n", host_error().c_str());
    return window.exists;
}

void window_close() {
    if (!window.exists) return;
    ddraw_close();
    host_window_close();
    window = {};
}

bool window_prepare_display(int width, int height, int depth, u32 video_flags, u32 orientation) {
    if (!window.exists) return false;
    if ((video_flags & VIDEO_VECTOR) && run_options.vector_width && run_options.vector_height) {
        width = run_options.vector_width;
        height = run_options.vector_height;
    }
    const Effect* const named = find_effect(run_options.effect);
    const Effect* const effect = named ? named : effect_table;
    // The visible ranges include both ends: a width of 320 gives 0 to 319, and the `max` keeps a
    // width of 0 from giving -1. Scanlines are dropped when an effect is in use.
    window.shape = {.width = width,
                    .height = height,
                    .depth = depth == 32 ? 32 : 16,
                    .video_flags = video_flags,
                    .swap_xy = (orientation & ORIENT_SWAP_XY) != 0,
                    .frame_rate = Machine->mdesc->frame_rate,
                    .visible = {0, std::max(width - 1, 0), 0, std::max(height - 1, 0)},
                    .effect = effect,
                    .scanlines = run_options.scanlines && effect->id == EffectId::none};

    window.full_screen = !run_options.window;
    if (window.full_screen) {
        host_window_set_full_screen(true);
    } else {
        place_window(smallest_window());
    }
    if (run_options.ddraw) ddraw_open(window.shape, window.full_screen);
    return true;
}

void window_resize_for_area(const Rectangle& visible) {
    if (!window.exists) return;
    // Set first, because the minimum size and the fitting below are worked out from it.
    window.shape.visible = visible;
    const HostRect least = smallest_window();
    host_window_set_minimum_size(least.width, least.height);

    // Some boards set their area again in every frame, which must not fight a drag.
    if (!window.dragged_at && !window.free_shape) window_fit_to_mode();
    if (!window.shown) show_for_the_first_time();
}

bool window_visible() { return window.shown; }

void window_update(const Frame& frame) {
    window.last_bitmap = frame.bitmap;
    window_paint(frame);
}

void window_toggle_full_screen() {
    ddraw_close();
    window.full_screen = !window.full_screen;
    if (window.full_screen) window.before_full_screen = host_window_rect();
    host_window_set_full_screen(window.full_screen);
    if (run_options.ddraw) ddraw_open(window.shape, window.full_screen);

    if (!window.full_screen) {
        place_window(window.before_full_screen.value_or(smallest_window()));
        // A run that began in full screen has no earlier window, so the smallest one is enlarged
        // instead.
        if (!window.before_full_screen) window_toggle_maximized();
    }
    window_fit_to_mode();
}

void window_toggle_maximized() {
    const HostRect area = work_area();
    const HostRect current = window.settled;
    // Reaching the work area in one direction is enough to count as maximized, since a picture
    // that keeps its shape seldom fills both.
    if (current.width >= area.width || current.height >= area.height) {
        return place_window(window.before_maximizing.width ? window.before_maximizing : current);
    }
    window.before_maximizing = current;

    HostRect largest = window_constrain_sizing(area, BOTTOM_RIGHT, sizing_rules(area));
    // Without stretching, only whole multiples are usable. A 320 by 240 picture in 1386 by 1040
    // has room for 4 each way, so, if the effect allows 4, the window becomes 1282 by 962.
    if (!ddraw_stretches()) {
        const Scale scale = integer_scale_factors(window.shape, largest.width - PICTURE_MARGIN,
                                                  largest.height - PICTURE_MARGIN);
        largest.width = window.shape.visible.width() * scale.x + PICTURE_MARGIN;
        largest.height = window.shape.visible.height() * scale.y + PICTURE_MARGIN;
    }
    place_window(centered_in(area, largest.width, largest.height));
}

void window_update_cursor() {
    if (window.exists) host_show_cursor(!window.full_screen && !input_mouse_captured());
}

void pump_window_messages() {
    if (!window.exists) return;
    window.last_pump = ticker();

    // Several exposures in one batch lead to a single repaint, made after any correction of the
    // window's shape.
    bool repaint = false;
    while (const std::optional<HostEvent> event = host_next_event()) {
        switch (*event) {
        case HostEvent::quit: request_quit(); break;
        case HostEvent::exposed: repaint = true; break;
        case HostEvent::resized: note_resize(); break;
        case HostEvent::renderer_lost: ddraw_recreate_surfaces(); break;
        case HostEvent::display_lost: note_lost_display(); break;
        }
    }
    // Checked outside the loop, because no event tells that the user has stopped dragging.
    if (window.dragged_at && ticker() - *window.dragged_at >= drag_settling_ticks) finish_drag();
    if (repaint) window_paint({.bitmap = window.last_bitmap});
}

void pump_window_messages_if_stale() {
    if (window.exists && ticker() - window.last_pump >= ticks_per_second / 8)
        pump_window_messages();
}

void request_quit() { window.quit_requested = true; }

bool osd_display_lost() { return lost_display; }

bool osd_quit_requested() {
    // Pumps first, so that code which only polls for a quit still sees one waiting in the queue.
    pump_window_messages_if_stale();
    return window.quit_requested;
}

}  // namespace vesk
