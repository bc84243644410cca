// The platform's start and end, and its side of each frame: pacing, the frame-rate text, the keys
// that control both, and handing the picture to the window.
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "core/hooks.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "platform/input_devices.h"
#include "platform/pacing.h"
#include "platform/pens.h"
#include "platform/window.h"
#include "video/snapshot.h"
#include "video/vector.h"

namespace vesk {
namespace {

struct Display {
    double frame_rate = 0;
    bool vector = false;
    bool marks_dirty = false;
    DirtyMap dirty_block_map;

    bool fps_text_on = false;
    int fps_text_frames = 0;  // for which it is shown anyway, after a change of the skip level

    int vector_update_credit = 0;
    int vector_updates_shown = 0;
} display;

// Moves the running count to the shown one about once per second of game time. At a rate of 60 and
// a weight of 1 this happens on every 60th call. Credit beyond the rate is carried over, so uneven
// weights do not make the period drift.
void count_vector_updates() {
    const int frames_per_second = int(display.frame_rate);
    display.vector_update_credit += pacing_frame_weight();
    if (display.vector_update_credit < frames_per_second) return;
    display.vector_update_credit -= frames_per_second;
    display.vector_updates_shown = std::exchange(vector_update_count, 0);
}

// Counts on every character being `ui_font_width` wide: 10 characters of 6 pixels in a width of
// 320 start at x = 260.
void draw_right_aligned(Bitmap* screen, const std::string& text, int line) {
    const int x = Machine->ui_area.width - int(text.size()) * Machine->ui_font_width;
    ui_draw_text(screen, text, x, line * Machine->ui_font_height);
}

void draw_fps_text(Bitmap* screen) {
    draw_right_aligned(screen, pacing_status_text(), 0);
    if (display.vector) {
        draw_right_aligned(screen,
                           string_printf(" %d vector updates", display.vector_updates_shown), 1);
    } else if (const int bands = screen_partial_update_count(); bands > 1) {
        draw_right_aligned(screen, string_printf(" %d partial updates", bands), 1);
    }

    // The countdown runs only on frames that are shown. When it ends with the text switched off, a
    // full refresh is asked for, as nothing else here would remove the text from the screen.
    if (display.fps_text_frames > 0 && --display.fps_text_frames == 0 && !display.fps_text_on) {
        screen_request_full_refresh();
    }
}

// The text must be drawn before `window_update`, as it goes into the same bitmap. The dirty map is
// cleared only after the window has used it, so marks made during skipped frames add up until a
// frame is shown.
void show_frame(Bitmap* screen) {
    pacing_wait_for_frame();
    count_vector_updates();
    if (display.fps_text_on || display.fps_text_frames > 0) draw_fps_text(screen);

    window_update({screen, display.marks_dirty ? &display.dirty_block_map : nullptr});
    if (display.marks_dirty) display.dirty_block_map.clear();
    pacing_frame_shown(cpu_frame_number());
}

void flash_fps_text() {
    // At a rate of 60 this is 120 shown frames, which lasts longer than two seconds while frames
    // are skipped. Text that is switched on needs no countdown, so the two are not active
    // together.
    if (!display.fps_text_on) display.fps_text_frames = int(display.frame_rate * 2);
}

void toggle_fps_text() {
    // While the text is only flashing, the key ends the flash and leaves the switch off. Otherwise
    // it flips the switch.
    if (std::exchange(display.fps_text_frames, 0) == 0) display.fps_text_on = !display.fps_text_on;
    if (!display.fps_text_on) screen_request_full_refresh();
}

void check_display_keys() {
    if (ui_type_pressed_once(IPT_UI_FRAMESKIP_INC)) {
        pacing_raise_frameskip();
        flash_fps_text();
    }
    if (ui_type_pressed_once(IPT_UI_FRAMESKIP_DEC)) {
        pacing_lower_frameskip();
        flash_fps_text();
    }
    if (ui_type_pressed_once(IPT_UI_THROTTLE)) pacing_toggle_throttle();
    if (ui_type_pressed_once(IPT_UI_SHOW_FPS)) toggle_fps_text();
    if (ui_type_pressed_once(IPT_OS_TOGGLE_FULLSCREEN)) window_toggle_full_screen();
}

}  // namespace

bool osd_init() {
    if (!window_open()) return false;
    input_devices_init();
    return true;
}

void osd_exit() {
    input_devices_exit();
    keyboard_leds_set(0);
    window_close();
}

bool osd_open_display(int width, int height, int depth, u32 video_flags, u32 orientation) {
    error_log_printf("width %d, height %d depth %d\n", width, height, depth);
    // Replaces all state of an earlier display. Dirty blocks are tracked only if both the option
    // and the video flags ask for it.
    display = {.frame_rate = Machine->mdesc->frame_rate,
               .vector = (video_flags & VIDEO_VECTOR) != 0,
               .marks_dirty = run_options.dirty && (video_flags & VIDEO_MARKS_DIRTY)};
    pacing_start(display.frame_rate);
    pens_open();
    if (!window_prepare_display(width, height, depth, video_flags, orientation)) return false;
    osd_set_display_area(0, 0, 0, 0);
    return true;
}

void osd_shutdown_display() {
    window_close();
    pacing_stop();
    pens_close();
    // This also turns `marks_dirty` off, so later marks are ignored.
    display = {};
}

void osd_set_display_area(int min_x, int max_x, int min_y, int max_y) {
    error_log_printf("set visible area %d-%d %d-%d\n", min_x, max_x, min_y, max_y);
    ui_set_visible_area(min_x, min_y, max_x, max_y);

    const Rectangle area{min_x, max_x, min_y, max_y};
    // The zeros passed by `osd_open_display` stop here: they set the UI's area, but neither the
    // dirty map nor the window's size.
    if (area.width() <= 1 || area.height() <= 1) return;
    if (display.marks_dirty) display.dirty_block_map = DirtyMap(area);
    window_resize_for_area(area);
}

void osd_update_frame(Bitmap* screen, u32 leds) {
    keyboard_leds_set(leds);
    pacing_begin_frame();
    // Only the drawing is left out for a skipped frame; keys, messages and input devices are still
    // handled.
    if (!osd_frame_skipped()) show_frame(screen);
    check_display_keys();
    pacing_end_frame();

    pump_window_messages();
    input_devices_poll();
}

void osd_mark_dirty_area(int min_x, int min_y, int max_x, int max_y) {
    // The order changes here: the parameters go corner by corner, while `Rectangle` takes both x
    // values first.
    if (display.marks_dirty) display.dirty_block_map.mark({min_x, max_x, min_y, max_y});
}

void osd_set_paused(bool paused) {
    pacing_set_paused(paused);
    input_devices_pause(paused);
    pens_set_paused(paused);
}

void osd_take_snapshot(const Bitmap* bitmap) { snapshot_save(bitmap); }

}  // namespace vesk
