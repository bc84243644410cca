// The setup screens that change how a game is controlled; see ui/setup_menu.h. They edit the input
// ports in place, and the settings keep what they did.
#pragma once

namespace vesk {

struct Bitmap;

void input_menus_reset();
bool game_has_analog_controls();

int ui_input_general_menu(Bitmap* bitmap, int selected);
int ui_input_game_menu(Bitmap* bitmap, int selected);
int ui_dip_switch_menu(Bitmap* bitmap, int selected);
int ui_analog_menu(Bitmap* bitmap, int selected);

}  // namespace vesk
