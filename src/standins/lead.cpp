#include "core/hooks.h"
#include "core/screen.h"

namespace vesk {

[[gnu::weak]] void ui_popup_message(const char*, ...) {}
[[gnu::weak]] void hiscore_init(const char*) {}
[[gnu::weak]] void hiscore_arm() {}
[[gnu::weak]] void hiscore_poll_load() {}
[[gnu::weak]] void hiscore_save() {}
[[gnu::weak]] bool highscores_allowed() { return true; }
[[gnu::weak]] bool screen_frame_update() { return true; }
[[gnu::weak]] void screen_reset_partial_updates() {}
[[gnu::weak]] void input_port_vblank_start() {}
[[gnu::weak]] void input_port_vblank_end() {}

}  // namespace vesk
