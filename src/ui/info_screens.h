// The screens before a game starts, and the two that tell about it in the setup menu.
#pragma once

namespace vesk {

struct Bitmap;

// These present frames until the user answers. False when the user or the host ends the run. The
// second shows the game's known problems, if any, and then the game information.
[[nodiscard]] bool ui_disclaimer_screen(Bitmap* bitmap);
[[nodiscard]] bool ui_warnings_screen(Bitmap* bitmap);

// Setup screens; see ui/setup_menu.h.
int ui_game_info_screen(Bitmap* bitmap, int selected);
int ui_history_screen(Bitmap* bitmap, int selected);

}  // namespace vesk
