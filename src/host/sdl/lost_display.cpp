// A display that goes away under a running game, on X.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

#include "host/sdl/desktop.h"

namespace vesk {
namespace {

std::atomic<bool> lost = false;

// Xlib calls both once the connection has failed, in the thread that met the failure: the first
// for every display, the second for this one. Its own would print a line and exit; returning
// leaves the display marked as failed, taking no further requests, and the run goes on to end as
// a quit does.
int note_failed_connection(Display*) {
    lost = true;
    return 0;
}
void note_lost_display(Display*, void*) { lost = true; }

}  // namespace

void watch_for_lost_display(SDL_Window* window) {
    lost = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(note_failed_connection);
        XSetIOErrorExitHandler(info.info.x11.display, note_lost_display, nullptr);
    }
}

bool display_lost() { return lost; }

}  // namespace vesk
