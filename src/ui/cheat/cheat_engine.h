// Switching cheats on and off. The patches of those that are on are applied once a frame.
#pragma once

#include "ui/cheat/cheat_list.h"

namespace vesk {

// Nothing happens to a cheat that is in that state already.
void cheat_activate(CheatEntry& cheat, bool on);

// Undoes the Toggle Cheat key's freezing of all cheats.
void cheats_resume();

// For the next frame, keys are the menus' and switch no cheat.
void cheats_ignore_keys();

}  // namespace vesk
