// The keyboard, mice and joysticks, read once a frame. The core's side of this is in
// core/osd_input.h.
#pragma once

namespace vesk {

void input_devices_init();
void input_devices_exit();
void input_devices_poll();

// A paused game lets go of the mice.
void input_devices_pause(bool paused);

// Mice are taken only once a game has asked for an analog control.
bool input_mouse_captured();

}  // namespace vesk
