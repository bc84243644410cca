/*
 * Weak versions of the setup menu, slider, viewer, cheat, profiler and history calls, so that a
 * program links without the real ones; a strong definition takes precedence over each. They draw
 * and change nothing, and those with a result give 0 or an empty optional.
 */
#include "core/osd.h"
#include "core/osd_input.h"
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

}  // namespace vesk
