// What the files of the SDL host share.
#pragma once

#include <SDL.h>

#include "host/window.h"

namespace vesk {

// Null while there is none.
SDL_Window* desktop_window();

u32 sdl_pixel_format(const HostPixelFormat& format);

// Where the window is on an X display, a connection to it that breaks (the server ended, or the
// network went) no longer ends the process from inside Xlib, with the game's files unsaved and
// the audio thread still reading what the exit frees. Every later request on the display does
// nothing, and `display_lost` says so, from the moment it happened.
void watch_for_lost_display(SDL_Window* window);
bool display_lost();

// Both keep a press for the next reading, even if it is over by then.
void note_key_press(SDL_Scancode key);
void note_mouse_press(u8 button);

}  // namespace vesk
