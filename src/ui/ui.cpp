/*
 * Runs the user interface once per frame of the game: it reads the keys, lets the setup menu or
 * the sliders draw, and lays the pop-up message and the profiler over the picture. The pause and
 * the question for a save slot are loops of their own inside that call, and present the picture
 * themselves while the machine stands still. One shared state tells what is open, paused or
 * showing. A false result travels up from the menus, through the pause if there is one, and ends
 * the run. ui_start builds the menu and the sliders, so it must come before the first update.
 */
#include "ui/ui.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/osd_input.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "ui/cheat/cheat.h"
#include "ui/gfx_viewer.h"
#include "ui/list_menu.h"
#include "ui/profiler.h"
#include "ui/setup_menu.h"
#include "ui/sliders.h"
#include "ui/ui_draw.h"
#include "video/snapshot.h"

namespace vesk {
namespace {

constexpr int slider_repeat_speed = 8;
constexpr size_t longest_popup = 79;

struct UiState {
    bool setup_open = false;
    bool osd_open = false;
    int slider = 0;
    bool paused = false;  // stays set while single frames are stepped through
    bool show_profiler = false;
    std::string popup_text;
    // Counts down in running frames. The text stays after it reaches 0, for ui_last_popup.
    int popup_frames = 0;
};

UiState ui;

void set_popup(int seconds, std::string text) {
    // Without the minimum, a shorter text would be padded with zero bytes up to the limit.
    text.resize(std::min(text.size(), longest_popup));
    ui.popup_text = std::move(text);
    // Two seconds at 60 frames a second make 120 frames. Without a machine description the count
    // is 0: the text is kept but not drawn.
    ui.popup_frames = Machine->mdesc ? int(seconds * Machine->mdesc->frame_rate) : 0;
}

void set_standing_still(bool still) {
    osd_enable_sound(!still);
    osd_set_paused(still);
}

void show_still_frame() {
    present_frame();
    screen_reset_partial_updates();
}

// --- Menus: only one of the two is open at a time -----------------------------------------------

void update_setup_menu(Bitmap* bitmap) {
    if (!ui_setup_menu_active() && ui_type_pressed_once(IPT_UI_CONFIG_MENU)) {
        ui.setup_open = true;
        if (std::exchange(ui.osd_open, false)) screen_request_full_refresh();
    }
    if (ui.setup_open) ui.setup_open = ui_setup_menu(bitmap);
}

void update_slider(Bitmap* bitmap, int count) {
    int increment = 0;
    if (ui_type_pressed_repeat(IPT_UI_LEFT, slider_repeat_speed)) increment = -1;
    if (ui_type_pressed_repeat(IPT_UI_RIGHT, slider_repeat_speed)) increment = 1;
    if (ui_type_pressed_repeat(IPT_UI_DOWN, slider_repeat_speed)) ui.slider += 1;
    // Adding count - 1 is a step back that does not go negative: with 5 sliders, 0 becomes 4, and
    // 3 becomes 7 % 5 = 2.
    if (ui_type_pressed_repeat(IPT_UI_UP, slider_repeat_speed)) ui.slider += count - 1;
    ui.slider %= count;
    ui_slider_update(bitmap, ui.slider, increment);
}

void update_osd(Bitmap* bitmap) {
    if (!ui.osd_open) {
        if (run_options.debug || !ui_type_pressed_once(IPT_UI_ON_SCREEN_DISPLAY)) return;
        ui.osd_open = true;
        if (std::exchange(ui.setup_open, false)) screen_request_full_refresh();
    }
    if (const int count = ui_slider_count(); count > 0) update_slider(bitmap, count);
    // This relies on a press being reported once: the one that opened the display above must not
    // close it again here.
    if (ui_type_pressed_once(IPT_UI_ON_SCREEN_DISPLAY)) {
        ui.osd_open = false;
        screen_request_full_refresh();
    }
}

// False to end the run. In the setup menu, Cancel only leads back.
bool update_menus(Bitmap* bitmap) {
    if (osd_quit_requested()) return false;
    // Tested before the menu runs, so a Cancel that closes the setup menu in this frame does not
    // end the run as well.
    if (!ui_setup_menu_active() && ui_type_pressed_once(IPT_UI_CANCEL)) return false;
    update_setup_menu(bitmap);
    update_osd(bitmap);
    return true;
}

// --- Save states --------------------------------------------------------------------------------

std::optional<char> slot_of_key(InputCode code) {
    // The upper bounds alone tell the groups apart, so InputCode must begin with the letters, then
    // the digits, then the keypad digits, and a value for no key must lie beyond them. KEY_C gives
    // 'c'; a digit gives the same slot from either place.
    if (code <= KEY_Z) return 'a' + (code - KEY_A);
    if (code <= KEY_9) return '0' + (code - KEY_0);
    if (code <= KEY_PAD_9) return '0' + (code - KEY_PAD_0);
    return std::nullopt;
}

std::optional<char> ask_for_slot(Bitmap* bitmap, const char* question) {
    while (true) {
        ui_popup_draw(bitmap, question);
        show_still_frame();
        // A quit request ends the question like a cancel; ending the run is left to update_menus.
        if (osd_quit_requested() || ui_type_pressed_once(IPT_UI_CANCEL)) return std::nullopt;
        if (const std::optional<char> slot = slot_of_key(input_code_read_any())) return slot;
    }
}

void ui_state_slot_prompt(Bitmap* bitmap, StateRequest request) {
    const bool saving = request == STATE_REQUEST_SAVE;
    set_standing_still(true);
    const std::optional<char> slot = ask_for_slot(
        bitmap, saving ? "Select position to save to" : "Select position to load from");
    // When the question was asked inside a pause, the machine must go on standing still
    // afterwards.
    set_standing_still(ui.paused);

    if (!slot) return ui_popup_message(saving ? "Save cancelled" : "Load cancelled");
    // Paused, the machine reaches no slice boundary, and a second request takes the place of the
    // one still waiting there: the message says that one is not carried out.
    const std::string asked =
        string_printf(saving ? "Save to position %c" : "Load from position %c", *slot);
    // Read before the new request is made, which would replace it. With a save to a waiting, a
    // load from b gives "Load from position b (save to a dropped)".
    const PendingStateRequest waiting = pending_state_request();
    if (waiting.type == STATE_REQUEST_NONE || (waiting.type == request && waiting.slot == *slot)) {
        ui_popup_message("%s", asked.c_str());
    } else {
        ui_popup_message("%s (%s %c dropped)", asked.c_str(),
                         waiting.type == STATE_REQUEST_SAVE ? "save to" : "load from",
                         waiting.slot);
    }
    request_state_save_load(request, *slot);
}

void check_state_keys(Bitmap* bitmap) {
    if (ui_type_pressed_once(IPT_UI_SAVE_STATE)) ui_state_slot_prompt(bitmap, STATE_REQUEST_SAVE);
    if (ui_type_pressed_once(IPT_UI_LOAD_STATE)) ui_state_slot_prompt(bitmap, STATE_REQUEST_LOAD);
}

// --- The pause ----------------------------------------------------------------------------------

// False to end the run.
bool run_pause(Bitmap* bitmap) {
    // After a single step the flag is still set and the host still paused, so nothing is switched
    // again.
    if (!std::exchange(ui.paused, true)) set_standing_still(true);

    while (!ui_type_pressed_once(IPT_UI_PAUSE)) {
        if (!osd_frame_skipped()) screen_finish_frame();
        if (ui_type_pressed_once(IPT_UI_SAVE_SNAPSHOT)) osd_take_snapshot(bitmap);
        check_state_keys(bitmap);
        if (ui_type_pressed_once(IPT_UI_SHOW_GFX)) ui_gfx_viewer(bitmap);
        if (!update_menus(bitmap)) return false;
        if (run_options.cheat) cheat_watches_draw(bitmap);
        // The message is not counted down here, so it stays for the length of the pause.
        if (ui.popup_frames > 0) ui_popup_draw(bitmap, ui.popup_text);
        show_still_frame();
    }

    // With Shift, the game runs for one frame and comes back here.
    ui.paused = shift_held();
    if (!ui.paused) set_standing_still(false);
    return true;
}

// --- What lies over the picture -----------------------------------------------------------------

void update_popup(Bitmap* bitmap) {
    if (ui.popup_frames <= 0) return;
    ui_popup_draw(bitmap, ui.popup_text);
    // The last count asks for a refresh so that the message disappears from the picture.
    if (--ui.popup_frames == 0) screen_request_full_refresh();
}

void update_profiler(Bitmap* bitmap) {
    if (ui_type_pressed_once(IPT_UI_SHOW_PROFILER)) {
        ui.show_profiler = !ui.show_profiler;
        if (ui.show_profiler) {
            profiler_start();
        } else {
            profiler_stop();
            screen_request_full_refresh();
        }
    }
    if (ui.show_profiler) profiler_show(bitmap);
}

}  // namespace

void ui_start() {
    // A message from the game's start is still to be shown.
    ui = {.popup_text = ui.popup_text, .popup_frames = ui.popup_frames};
    snapshot_counter = 0;
    ui_setup_menu_build();
    ui_sliders_build();
}

void ui_stop() {
    if (ui.show_profiler) profiler_stop();
    ui = {};
}

bool ui_frame_update(Bitmap* bitmap) {
    if (ui_type_pressed_once(IPT_UI_SAVE_SNAPSHOT)) osd_take_snapshot(bitmap);
    if (run_options.cheat) cheat_frame_update(bitmap);
    if (!update_menus(bitmap)) return false;
    if (ui_type_pressed_once(IPT_UI_RESET_GAME)) request_machine_reset();
    check_state_keys(bitmap);
    // While frames are stepped, the key is not asked for here. A press is left for the loop in
    // run_pause, which it ends at once, to step or to resume.
    if ((ui.paused || ui_type_pressed_once(IPT_UI_PAUSE)) && !run_pause(bitmap)) return false;
    update_popup(bitmap);
    update_profiler(bitmap);
    if (ui_type_pressed_once(IPT_UI_SHOW_GFX)) {
        osd_enable_sound(false);
        ui_gfx_viewer(bitmap);
        // A stepped frame can reach this line with the pause still set; the sound then stays off.
        osd_enable_sound(!ui.paused);
    }
    return true;
}

bool ui_setup_menu_active() { return ui.setup_open; }
bool ui_osd_active() { return ui.osd_open; }

// The view points into the shared state, so the next message or ui_stop can invalidate it.
std::string_view ui_last_popup() { return ui.popup_text; }

void ui_popup_message(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    set_popup(2, string_vprintf(format, arguments));
    va_end(arguments);
}

void ui_popup_message_timed(int seconds, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    set_popup(seconds, string_vprintf(format, arguments));
    va_end(arguments);
}

}  // namespace vesk
