/*
 * Answers the host calls from the fields of the one global `fake_host`, and records there what the
 * program asked for. The clock is a number that moves when it is read, when the program sleeps and
 * when a frame is captured. Each keyboard reading advances the script by a frame, which may queue
 * events for `host_next_event`. Both ways of presenting end in `capture`, and the sound calls
 * share a ring position reckoned in bytes.
 */
#include "support/fake_host.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "base/bits.h"
#include "host/process.h"
#include "host/sound.h"
#include "platform/key_map.h"

namespace vesk {

FakeHost fake_host;

namespace {

constexpr i64 millisecond = 1'000'000;

// `key_mapping` leads from scan code to key, so the way back is a search. The lowest scan code
// wins if several give the same key, and 0 means that none does.
u8 scan_code_of(InputCode key) {
    for (int scan_code = 1; scan_code < HOST_KEY_COUNT; ++scan_code) {
        if (key_mapping(u8(scan_code)).standard_code == key) return u8(scan_code);
    }
    return 0;
}

void capture(const HostImage& image, const HostRect& place, bool accelerated, bool waited) {
    fake_host.now += fake_host.present_time;
    CapturedFrame& screen = fake_host.screen;
    // The old buffer is moved through the temporary and back, so that frames of one size need no
    // new allocation.
    screen = {image.width, image.height, image.format, std::move(screen.bytes),
              place,       accelerated,  waited};

    // Rows are stored without the padding that `pitch` may include, as `CapturedFrame::pixel`
    // reckons with the width alone: 320 pixels of 16 bits take 640 bytes.
    const size_t row_size = size_t(image.width) * image.format.depth / 8;
    screen.bytes.resize(row_size * image.height);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&screen.bytes[y * row_size], image.pixels + size_t(y) * image.pitch, row_size);
    }
    ++fake_host.frames_presented;
}

// The list is a copy, so the devices staged in `fake_host` outlast a smaller limit.
std::vector<HostDevice> first_of(std::vector<HostDevice> devices, size_t limit) {
    devices.resize(std::min(devices.size(), limit));
    return devices;
}

}  // namespace

u32 CapturedFrame::pixel(int x, int y) const {
    const u8* const at = &bytes.at((size_t(y) * width + x) * format.depth / 8);
    return format.depth == 32 ? load_le<u32>(at) : load_le<u16>(at);
}

void FakeHost::tap(InputCode key, int first_frame, int frames) {
    // Both ends are inclusive: a tap at frame 10 for 3 frames covers 10, 11 and 12.
    presses.push_back({key, first_frame, first_frame + frames - 1});
}

void FakeHost::hold(InputCode key) { presses.push_back({key, 0, INT_MAX}); }

// Drops taps of this key that are still to come, as well as a hold.
void FakeHost::release(InputCode key) {
    std::erase_if(presses, [&](const Press& press) { return press.key == key; });
}

// --- The process ---------------------------------------------------------------------------------

std::string host_error() { return "the fake host refuses"; }

// The step is added before the time is given, so a loop that does nothing but poll the clock still
// sees it advance.
i64 host_nanoseconds() { return fake_host.now += fake_host.clock_step; }

HostDateTime host_local_time() { return fake_host.local_time; }

void host_sleep(int milliseconds) {
    fake_host.now += milliseconds * millisecond;
    ++fake_host.sleeps;
}

bool host_has_terminal() { return fake_host.has_terminal; }

// A staged key is used up at once and takes no time; without one the whole wait passes on the fake
// clock.
bool host_take_terminal_key(int milliseconds) {
    if (fake_host.terminal_keys > 0) {
        --fake_host.terminal_keys;
        return true;
    }
    host_sleep(milliseconds);
    return false;
}

// --- The window ----------------------------------------------------------------------------------

bool host_window_open(const std::string& title) {
    fake_host.title = title;
    return fake_host.window_open = fake_host.has_display;
}

void host_window_close() {
    host_window_set_full_screen(false);
    fake_host.window_open = false;
    fake_host.shown = false;
}

void host_window_show() { fake_host.shown = true; }

std::optional<HostEvent> host_next_event() {
    if (fake_host.events.empty()) return std::nullopt;
    const HostEvent event = fake_host.events.front();
    fake_host.events.pop_front();
    return event;
}

// `window` is left alone in full screen, so the old place is there again afterwards.
HostRect host_window_rect() {
    const HostDisplayMode mode = host_display_mode();
    return fake_host.full_screen ? HostRect{0, 0, mode.width, mode.height} : fake_host.window;
}

void host_window_place(const HostRect& rect) { fake_host.window = rect; }
void host_window_set_minimum_size(int, int) {}
HostRect host_work_area() { return fake_host.work_area; }

// Entering and leaving both forget the chosen mode and the gamma ramp, so these have to be set
// after the switch.
void host_window_set_full_screen(bool on) {
    fake_host.full_screen = on;
    fake_host.chosen_mode.reset();
    fake_host.gamma_ramp.clear();
}

bool host_window_focused() { return fake_host.focused; }
bool host_window_minimized() { return fake_host.minimized; }
bool host_window_maximized() { return fake_host.maximized; }
void host_show_cursor(bool shown) { fake_host.cursor_shown = shown; }

// Ignored while the renderer is open, so that a frame is captured by one path only.
void host_window_present(const HostImage& image, int x, int y) {
    if (!fake_host.renderer_open) capture(image, {x, y, image.width, image.height}, false, false);
}

std::vector<HostDisplayMode> host_display_modes() { return fake_host.modes; }

HostDisplayMode host_display_mode() {
    return fake_host.chosen_mode.value_or(fake_host.desktop_mode);
}

bool host_set_display_mode(const HostDisplayMode& mode) {
    if (fake_host.full_screen) fake_host.chosen_mode = mode;
    return fake_host.full_screen;
}

bool host_set_gamma_ramp(std::span<const u16, 256> ramp) {
    fake_host.gamma_ramp.assign(ramp.begin(), ramp.end());
    return true;
}

bool host_renderer_open() { return fake_host.renderer_open = fake_host.renderer_works; }
void host_renderer_close() { fake_host.renderer_open = false; }
bool host_renderer_stretches() { return fake_host.renderer_stretches; }

HostPixelFormat host_renderer_format() {
    return host_display_mode().depth == 16 ? HOST_RGB565 : HOST_RGB888;
}

bool host_renderer_present(const HostImage& image, const HostRect& destination,
                           bool wait_for_vblank) {
    // `renderer_works` is looked at again here, so a test can clear it after opening to stage a
    // renderer that fails midway. Such a frame is neither captured nor counted.
    if (!fake_host.renderer_open || !fake_host.renderer_works) return false;
    capture(image, destination, true, wait_for_vblank);
    return true;
}

// --- Input devices -------------------------------------------------------------------------------

std::string host_key_name(int scan_code) {
    const KeyMapping key = key_mapping(u8(scan_code));
    if (key.character > ' ') return std::string(1, char(key.character));
    if (key.standard_code == INPUT_CODE_UNASSIGNED && key.virtual_key == 0) return "";
    return "Key " + std::to_string(scan_code);
}

HostKeys host_read_keyboard() {
    // The count goes up first, so the first reading is frame 1 and a `quit_at_frame` of 0 never
    // matches. `on_frame` runs before the presses are looked at, so a tap it adds for this very
    // frame still counts.
    const int frame = ++fake_host.frame;
    if (fake_host.on_frame) fake_host.on_frame(frame);
    if (frame == fake_host.quit_at_frame) fake_host.events.push_back(HostEvent::quit);

    HostKeys keys{};
    for (const FakeHost::Press& press : fake_host.presses) {
        if (frame >= press.first_frame && frame <= press.last_frame) {
            keys[scan_code_of(press.key)] = true;
        }
    }
    return keys;
}

bool host_control_key_held() { return fake_host.control_held; }

std::vector<HostDevice> host_open_mice(size_t limit) { return first_of(fake_host.mice, limit); }

std::vector<HostDevice> host_open_joysticks(size_t limit) {
    return first_of(fake_host.joysticks, limit);
}

void host_close_input_devices() { fake_host.mice_captured = false; }
void host_capture_mice(bool captured) { fake_host.mice_captured = captured; }

HostMouseState host_read_mouse(size_t index) {
    HostMouseState& mouse = fake_host.mouse_states.at(index);
    // Movement is handed over once and then reads zero until a test sets it again, while buttons
    // stay as they are.
    return {std::exchange(mouse.x, 0), std::exchange(mouse.y, 0), mouse.buttons};
}

HostJoystickState host_read_joystick(size_t index) { return fake_host.joystick_states.at(index); }

// --- Sound ---------------------------------------------------------------------------------------

bool host_sound_open(int sample_rate, int channels, int ring_size) {
    fake_host.sound_opened_at = fake_host.now;
    fake_host.sample_rate = sample_rate;
    fake_host.channels = channels;
    fake_host.ring_size = ring_size;
    fake_host.write_position = 0;
    return fake_host.sound_open = fake_host.has_sound;
}

void host_sound_close() { fake_host.sound_open = false; }

int host_sound_play_position() {
    if (fake_host.queued_bytes >= 0) {
        // With a ring of 4096 bytes, a write position of 1000 and 1500 queued, this is -500, which
        // wraps to 3596. The remainder keeps it to one wrap at most.
        const int behind = fake_host.write_position - fake_host.queued_bytes % fake_host.ring_size;
        return behind < 0 ? behind + fake_host.ring_size : behind;
    }
    const double seconds = double(fake_host.now - fake_host.sound_opened_at) / 1e9;
    // Whole sample frames are counted before they become bytes. Half a second of stereo at 44100
    // is 22050 frames or 88200 bytes, which is 6280 in a ring of 16384. `host_sound_open` must
    // have set the ring size first.
    const i64 played = i64(seconds * fake_host.sample_rate) * fake_host.channels * i64{sizeof(i16)};
    return int(played % fake_host.ring_size);
}

bool host_sound_write(int position, std::span<const i16> samples) {
    // Where the next write would follow on: 200 bytes at 4000 in a ring of 4096 end at 104.
    fake_host.write_position = int(position + samples.size_bytes()) % fake_host.ring_size;
    if (fake_host.keep_samples) {
        fake_host.samples.insert(fake_host.samples.end(), samples.begin(), samples.end());
    }
    return true;
}

void host_sound_set_volume(int volume) { fake_host.volume = volume; }

}  // namespace vesk
