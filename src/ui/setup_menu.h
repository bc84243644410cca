// The setup menu. Each of its screens is a function `int (Bitmap*, int selected)`, called once a
// frame with 1 at first and then with its last result: 1 + its own state to stay open, or one of
// the two values below.
#pragma once

namespace vesk {

struct Bitmap;

inline constexpr int SCREEN_BACK = 0;        // to the menu it was opened from
inline constexpr int SCREEN_CLOSE_ALL = -1;  // to the game

void ui_setup_menu_build();

// Once a frame while it is open. False when the user has closed it.
[[nodiscard]] bool ui_setup_menu(Bitmap* bitmap);

}  // namespace vesk
