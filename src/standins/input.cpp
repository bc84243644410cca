#include "core/osd.h"
#include "core/osd_input.h"
#include "core/screen.h"
#include "ui/cheat/cheat.h"
#include "ui/gfx_viewer.h"
#include "ui/history.h"
#include "ui/profiler.h"
#include "ui/setup_menu.h"
#include "ui/sliders.h"

namespace vesk {

[[gnu::weak]] void ui_setup_menu_build() {}
[[gnu::weak]] int ui_setup_menu(Bitmap*, int) { return 0; }
[[gnu::weak]] void ui_sliders_build() {}
[[gnu::weak]] int ui_slider_count() { return 0; }
[[gnu::weak]] void ui_slider_update(Bitmap*, int, int) {}
[[gnu::weak]] void ui_gfx_viewer(Bitmap*) {}
[[gnu::weak]] void cheat_start() {}
[[gnu::weak]] void cheat_stop() {}
[[gnu::weak]] void cheat_frame_update(Bitmap*) {}
[[gnu::weak]] void cheat_watches_draw(Bitmap*) {}
[[gnu::weak]] void profiler_start() {}
[[gnu::weak]] void profiler_stop() {}
[[gnu::weak]] void profiler_show(Bitmap*) {}
[[gnu::weak]] std::optional<std::string> history_text_load(const GameRecord&) { return {}; }

[[gnu::weak]] void present_frame() {}
[[gnu::weak]] void screen_finish_frame() {}
[[gnu::weak]] void screen_request_full_refresh() {}

[[gnu::weak]] i64 ticker() { return 0; }
[[gnu::weak]] bool osd_frame_skipped() { return false; }
[[gnu::weak]] void osd_set_paused(bool) {}
[[gnu::weak]] void osd_enable_sound(bool) {}
[[gnu::weak]] void osd_take_snapshot(const Bitmap*) {}
[[gnu::weak]] std::span<const OsCodeInfo> osd_get_keyboard_codes() { return {}; }
[[gnu::weak]] std::span<const OsCodeInfo> osd_get_joystick_codes() { return {}; }
[[gnu::weak]] bool osd_key_is_down(u32) { return false; }
[[gnu::weak]] bool osd_joystick_is_down(u32) { return false; }
[[gnu::weak]] AnalogPair osd_read_analog_joystick(int) { return {}; }
[[gnu::weak]] AnalogPair osd_read_trackball(int) { return {}; }
[[gnu::weak]] void osd_customize_input_defaults(std::span<InputPortDefault>) {}
[[gnu::weak]] bool osd_quit_requested() { return false; }
[[gnu::weak]] bool osd_await_key() { return false; }

}  // namespace vesk
