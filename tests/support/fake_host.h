// The host that tests, benchmarks and fuzz targets run on. It is always there; a test sets its
// fields to stage something and reads them to see what came of it. `fake_host = {}` starts afresh.
//
//     fake_host.tap(KEY_5, 10);         // a coin in the tenth frame
//     fake_host.quit_at_frame = 120;
//     emulate_game(game);
//     EXPECT_EQ(fake_host.screen.pixel(1, 1), 0xff0000);
#pragma once

#include <deque>
#include <functional>

#include "core/input_code.h"
#include "host/input.h"
#include "host/process.h"
#include "host/window.h"

namespace vesk {

// The last image presented. A stretched one has a black line around the game's picture, so that the
// visible area starts at (1, 1).
struct CapturedFrame {
    int width = 0;
    int height = 0;
    HostPixelFormat format;
    std::vector<u8> bytes;
    HostRect place;  // in the window
    bool accelerated = false;
    bool waited_for_vblank = false;

    u32 pixel(int x, int y) const;
};

struct FakeHost {
    // --- Time: it passes only while the program sleeps, and by a step for each look at the clock.
    i64 now = 1'000'000'000;
    i64 clock_step = 1000;
    i64 present_time = 0;     // that showing a frame takes, as on a slow machine
    HostDateTime local_time;  // the wall clock, which stands still
    int sleeps = 0;

    // --- The script. The platform reads the keyboard once a frame, and once for each idle wait;
    // `frame` counts those readings, and `on_frame` is called before each.
    struct Press {
        InputCode key;
        int first_frame;
        int last_frame;
    };
    int frame = 0;
    std::vector<Press> presses;
    std::function<void(int frame)> on_frame;
    int quit_at_frame = 0;  // 0 for never
    std::deque<HostEvent> events;

    void tap(InputCode key, int first_frame, int frames = 1);
    void hold(InputCode key);  // from the next frame on
    void release(InputCode key);

    // --- Devices
    bool control_held = false;
    std::vector<HostDevice> mice;
    std::array<HostMouseState, 4> mouse_states;
    bool mice_captured = false;
    std::vector<HostDevice> joysticks;
    std::array<HostJoystickState, 4> joystick_states;
    bool has_terminal = false;
    int terminal_keys = 0;

    // --- The desktop
    bool has_display = true;
    HostDisplayMode desktop_mode{1024, 768, 32, 60};
    std::vector<HostDisplayMode> modes{desktop_mode};
    HostRect work_area{0, 20, 1024, 720};
    std::optional<HostDisplayMode> chosen_mode;
    std::vector<u16> gamma_ramp;

    // --- The window
    bool window_open = false;
    std::string title;
    HostRect window;
    bool shown = false;
    bool full_screen = false;
    bool focused = true;
    bool minimized = false;
    bool maximized = false;
    bool cursor_shown = true;

    bool renderer_works = true;
    bool renderer_stretches = true;
    bool renderer_open = false;

    int frames_presented = 0;
    CapturedFrame screen;

    // --- Sound: the ring is played at its rate as the clock runs.
    bool has_sound = true;
    bool sound_open = false;
    i64 sound_opened_at = 0;
    int sample_rate = 0;
    int channels = 0;
    int ring_size = 0;
    int write_position = 0;
    int volume = 0;
    // Set, the ring holds this many bytes ahead of the play position at every look, however the
    // clock runs: a card whose clock is just so much faster or slower than the emulation's.
    int queued_bytes = -1;
    bool keep_samples = false;
    std::vector<i16> samples;  // all that were written while `keep_samples` was set
};

extern FakeHost fake_host;

}  // namespace vesk
