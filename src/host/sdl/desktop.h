// What the files of the SDL host share.
#pragma once

#include <SDL.h>

#include "host/window.h"

namespace vesk {

// Null while there is none.
SDL_Window* desktop_window();

u32 sdl_pixel_format(const HostPixelFormat& format);

// Both keep a press for the next reading, even if it is over by then.
void note_key_press(SDL_Scancode key);
void note_mouse_press(u8 button);

}  // namespace vesk
