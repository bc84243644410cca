// The cheat engine, as the run loop and the user interface call it while cheats are on.
#pragma once

namespace vesk {

struct Bitmap;

void cheat_start();
void cheat_stop();

// Whether a cheat has been switched on in this run.
bool cheats_used();

// The first applies the cheats and draws the watches; the second only draws, for a paused game.
void cheat_frame_update(Bitmap* bitmap);
void cheat_watches_draw(Bitmap* bitmap);

// A setup screen; see ui/setup_menu.h.
int cheat_setup_menu(Bitmap* bitmap, int selected);

}  // namespace vesk
