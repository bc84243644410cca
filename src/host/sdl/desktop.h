// What the files of the SDL host share.
#pragma once

#include <SDL.h>

#include "host/window.h"

namespace vesk {

// Null while there is none.
SDL_Window* desktop_window();

u32 sdl_pixel_format(const HostPixelFormat& format);

// Keeps a press for the next reading, even if the key is up again by then.
void note_key_press(SDL_Scancode key);

}  // namespace vesk
