// The window, its events and the screen's modes, on SDL.
#include "host/window.h"

#include <algorithm>
#include <csignal>
#include <string_view>
#include <utility>

#include "host/sdl/desktop.h"

namespace vesk {
namespace {

struct Desktop {
    SDL_Window* window = nullptr;

    // SDL sets a mode only once the window is shown, but the picture is laid out before that.
    std::optional<HostDisplayMode> chosen_mode;
    bool ramp_changed = false;

    // Where the inside of the window was last asked to go, and whether a window manager puts a
    // frame round it, once that is known.
    HostRect placed;
    std::optional<bool> framed;

    bool loss_reported = false;
} desktop;

// A terminal that is closed ends the run as SIGTERM does, so that what the run saves is saved.
void hang_up(int) { std::raise(SIGTERM); }

// With no display to open, SDL falls back on a driver that shows nothing.
bool driver_is_unseen() {
    const char* const asked_for = SDL_getenv("SDL_VIDEODRIVER");
    if (asked_for && *asked_for) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool frame_known() {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(desktop.window, &top, &left, &bottom, &right);
    return top || left || bottom || right;
}

// A window manager frames the window once it is shown, and anew when it leaves the full screen.
// Until it has, SDL puts the frame where the inside was to go: the window would start a title bar
// too low, and every round trip would move it down by another.
void await_frame() {
    constexpr u64 longest_wait_ms = 100;
    const u64 give_up = SDL_GetTicks64() + longest_wait_ms;
    while (desktop.framed.value_or(true) && !frame_known() && SDL_GetTicks64() < give_up) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    desktop.framed = frame_known();
}

int display_index() { return std::max(SDL_GetWindowDisplayIndex(desktop.window), 0); }

HostDisplayMode from_sdl(const SDL_DisplayMode& mode) {
    const bool padded = SDL_BYTESPERPIXEL(mode.format) == 4;
    return {mode.w, mode.h, padded ? 32 : int(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

std::optional<HostEvent> translate(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return HostEvent::quit;
    case SDL_WINDOWEVENT_SIZE_CHANGED: return HostEvent::resized;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: return HostEvent::exposed;
    default: return std::nullopt;
    }
}

std::optional<HostEvent> translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return HostEvent::quit;
    case SDL_WINDOWEVENT: return translate(event.window);
    case SDL_RENDER_DEVICE_RESET: return HostEvent::renderer_lost;
    case SDL_MOUSEBUTTONDOWN: note_mouse_press(event.button.button); return std::nullopt;
    case SDL_KEYDOWN: note_key_press(event.key.keysym.scancode); return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

SDL_Window* desktop_window() { return desktop.window; }

u32 sdl_pixel_format(const HostPixelFormat& format) {
    if (format == HOST_RGB555) return SDL_PIXELFORMAT_RGB555;
    return format == HOST_RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

bool host_window_open(const std::string& title) {
    // SDL's events turn SIGINT and SIGTERM into SDL_QUIT, and SIGHUP is passed on as SIGTERM. They
    // are never shut down, so that a repeated signal cannot cut short the files that are closed
    // after the window.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    std::signal(SIGHUP, hang_up);
    if (driver_is_unseen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("there is no display to open");
        return false;
    }

    // The plain copy is the way out when renderers fail, so it must not be built on one.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    desktop.window =
        SDL_CreateWindow(title.c_str(), 0, 0, 100, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!desktop.window) return false;
    watch_for_lost_display(desktop.window);

    // Keys are switches here: no input method may hold them back.
    SDL_StopTextInput();
    return true;
}

void host_window_close() {
    if (!desktop.window) return;
    // A window on a display that went away is left for the process's end to take: SDL would wait
    // without end for the server to say that it is gone.
    if (!display_lost()) {
        SDL_DestroyWindow(desktop.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    desktop = {};
}

void host_window_show() {
    SDL_ShowWindow(desktop.window);
    SDL_RaiseWindow(desktop.window);

    // A hidden window has no frame yet, so what was placed before went by the frame's corner.
    if (SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_FULLSCREEN) return;
    await_frame();
    if (desktop.framed.value_or(false) && desktop.placed.width > 0) {
        host_window_place(desktop.placed);
    }
}

std::optional<HostEvent> host_next_event() {
    if (display_lost()) {
        if (std::exchange(desktop.loss_reported, true)) return std::nullopt;
        return HostEvent::display_lost;
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (const auto translated = translate(event)) return translated;
    }
    return std::nullopt;
}

HostRect host_window_rect() {
    HostRect rect;
    SDL_GetWindowPosition(desktop.window, &rect.x, &rect.y);
    SDL_GetWindowSize(desktop.window, &rect.width, &rect.height);
    return rect;
}

void host_window_place(const HostRect& rect) {
    desktop.placed = rect;
    SDL_SetWindowSize(desktop.window, rect.width, rect.height);
    SDL_SetWindowPosition(desktop.window, rect.x, rect.y);
}

void host_window_set_minimum_size(int width, int height) {
    SDL_SetWindowMinimumSize(desktop.window, width, height);
}

HostRect host_work_area() {
    SDL_Rect area{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(display_index(), &area);

    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(desktop.window, &top, &left, &bottom, &right);

    // A frame that is yet to come either grows upwards or pushes the window down.
    constexpr int usual_title_height = 32;
    if (top == 0) top = bottom = usual_title_height;
    return {area.x + left, area.y + top, area.w - left - right, area.h - top - bottom};
}

void host_window_set_full_screen(bool on) {
    if (desktop.ramp_changed) SDL_SetWindowBrightness(desktop.window, 1);
    desktop.ramp_changed = false;
    desktop.chosen_mode.reset();

    // Without a window manager nobody else would size the window.
    if (SDL_Rect screen; on && SDL_GetDisplayBounds(display_index(), &screen) == 0) {
        host_window_place({screen.x, screen.y, screen.w, screen.h});
    }
    SDL_SetWindowFullscreen(desktop.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) await_frame();
}

bool host_window_focused() { return SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_INPUT_FOCUS; }
bool host_window_minimized() { return SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_MINIMIZED; }
bool host_window_maximized() { return SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_MAXIMIZED; }
void host_show_cursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void host_window_present(const HostImage& image, int x, int y) {
    if (display_lost()) return;
    SDL_Surface* const screen = SDL_GetWindowSurface(desktop.window);
    if (!screen) return;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));

    SDL_Surface* const source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<u8*>(image.pixels), image.width, image.height, image.format.depth, image.pitch,
        sdl_pixel_format(image.format));
    SDL_Rect place{x, y, image.width, image.height};
    SDL_BlitSurface(source, nullptr, screen, &place);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(desktop.window);
}

std::vector<HostDisplayMode> host_display_modes() {
    std::vector<HostDisplayMode> modes;
    const int display = display_index();
    for (int index = 0; index < SDL_GetNumDisplayModes(display); ++index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) == 0) modes.push_back(from_sdl(mode));
    }
    return modes;
}

HostDisplayMode host_display_mode() {
    if (desktop.chosen_mode) return *desktop.chosen_mode;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display_index(), &mode) != 0) return {640, 480, 32, 0};
    return from_sdl(mode);
}

bool host_set_display_mode(const HostDisplayMode& mode) {
    // Format 0 is the desktop's.
    const u32 format = mode.depth == 16 ? SDL_PIXELFORMAT_RGB565 : 0;
    const SDL_DisplayMode wanted{format, mode.width, mode.height, mode.refresh, nullptr};
    if (SDL_SetWindowDisplayMode(desktop.window, &wanted) != 0 ||
        SDL_SetWindowFullscreen(desktop.window, SDL_WINDOW_FULLSCREEN) != 0) {
        return false;
    }
    desktop.chosen_mode = mode;
    return true;
}

bool host_set_gamma_ramp(std::span<const u16, 256> ramp) {
    desktop.ramp_changed =
        SDL_SetWindowGammaRamp(desktop.window, ramp.data(), ramp.data(), ramp.data()) == 0;
    return desktop.ramp_changed;
}

}  // namespace vesk
