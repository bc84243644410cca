// The user interface of a running game: its keys, the pause, and the message over the picture.
// The pop-up messages and `ui_set_visible_area` are in core/hooks.h, for the layers below.
#pragma once

#include <string_view>

#include "core/hooks.h"

namespace vesk {

struct Bitmap;

// After the start-up screens, and at the end of the run.
void ui_start();
void ui_stop();

// Once a frame, when the game has drawn. It returns only when a pause has ended. False when the
// user or the host asked to end the run.
[[nodiscard]] bool ui_frame_update(Bitmap* bitmap);

bool ui_setup_menu_active();
bool ui_osd_active();

// The latest message, whether or not it still shows.
std::string_view ui_last_popup();

}  // namespace vesk
