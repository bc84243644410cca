// The host's one window, and the two ways to get a picture into it: a plain copy, and a renderer
// that can stretch and wait for the monitor. Where a call fails, `host_error` says why.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/types.h"

namespace vesk {

struct HostRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool operator==(const HostRect&) const = default;
};

struct HostPixelFormat {
    int depth = 32;  // 16 or 32
    u32 red_mask = 0xff0000;
    u32 green_mask = 0x00ff00;
    u32 blue_mask = 0x0000ff;

    constexpr bool operator==(const HostPixelFormat&) const = default;
};

inline constexpr HostPixelFormat HOST_RGB555{16, 0x7c00, 0x03e0, 0x001f};
inline constexpr HostPixelFormat HOST_RGB565{16, 0xf800, 0x07e0, 0x001f};
inline constexpr HostPixelFormat HOST_RGB888{};

// Pixels that stay the caller's.
struct HostImage {
    const u8* pixels = nullptr;
    int pitch = 0;  // in bytes
    int width = 0;
    int height = 0;
    HostPixelFormat format;
};

struct HostDisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int refresh = 0;  // 0 for whichever the host likes

    constexpr bool operator==(const HostDisplayMode&) const = default;
};

enum class HostEvent {
    quit,           // the window was closed, or the process was interrupted or told to terminate
    exposed,        // the picture has to be drawn again
    resized,        // by anyone
    renderer_lost,  // it has to be closed and opened again
    display_lost,   // the display itself went away: nothing can be shown or read from here on
};

// --- The window ----------------------------------------------------------------------------------

// It starts out hidden. Fails where there is no display on which anyone could see it.
[[nodiscard]] bool host_window_open(const std::string& title);
void host_window_close();
void host_window_show();

std::optional<HostEvent> host_next_event();

// Rectangles are those of the window's inside, on the desktop.
HostRect host_window_rect();
void host_window_place(const HostRect& rect);
void host_window_set_minimum_size(int width, int height);

// As much as the window's inside can cover while its frame stays clear of the desktop's panels.
HostRect host_work_area();

// Covers the screen, in the desktop's mode. Switching off undoes any change of mode and ramp.
void host_window_set_full_screen(bool on);

bool host_window_focused();
bool host_window_minimized();
bool host_window_maximized();  // by the desktop, which then keeps the size to itself
void host_show_cursor(bool shown);

// Copies the image to that place in the window, as far as it fits. The rest becomes black.
void host_window_present(const HostImage& image, int x, int y);

// --- The screen ----------------------------------------------------------------------------------

std::vector<HostDisplayMode> host_display_modes();
HostDisplayMode host_display_mode();

// Both only while the window covers the screen.
[[nodiscard]] bool host_set_display_mode(const HostDisplayMode& mode);
[[nodiscard]] bool host_set_gamma_ramp(std::span<const u16, 256> ramp);

// --- The renderer --------------------------------------------------------------------------------

// While it is open, `host_window_present` must not be used.
[[nodiscard]] bool host_renderer_open();
void host_renderer_close();

// Whether stretching is done by hardware, and the format that suits the current mode.
bool host_renderer_stretches();
HostPixelFormat host_renderer_format();

// Stretches the image over that part of the window. The rest becomes black.
[[nodiscard]] bool host_renderer_present(const HostImage& image, const HostRect& destination,
                                         bool wait_for_vblank);

}  // namespace vesk
