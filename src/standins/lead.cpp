#include "core/hooks.h"
#include "core/screen.h"

namespace vesk {

[[gnu::weak]] void hiscore_init(const char*) {}
[[gnu::weak]] void hiscore_arm() {}
[[gnu::weak]] void hiscore_poll_load() {}
[[gnu::weak]] void hiscore_save() {}
[[gnu::weak]] bool highscores_allowed() { return true; }
[[gnu::weak]] bool screen_frame_update() { return true; }
[[gnu::weak]] void screen_reset_partial_updates() {}

}  // namespace vesk
