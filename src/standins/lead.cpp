/*
 * Weak high score hooks that do nothing, and a cheats_used that answers false.
 */
#include "core/hooks.h"
#include "ui/cheat/cheat.h"

namespace vesk {

[[gnu::weak]] void hiscore_init(const char*) {}
[[gnu::weak]] void hiscore_arm() {}
[[gnu::weak]] void hiscore_poll_load() {}
[[gnu::weak]] void hiscore_save() {}
[[gnu::weak]] bool cheats_used() { return false; }

}  // namespace vesk
