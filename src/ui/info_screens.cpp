/*
 * Runs the prompts that come before a game and two text screens of the setup menu. The start-up
 * screens present frames themselves until the user answers, and a quit request or a refused prompt
 * makes them return false. The setup screens draw once per call and return a number that is to
 * come back as `selected` in the next one. What the history screen must remember between calls
 * lives in one shared record, filled on entry and emptied on leaving.
 */
#include "ui/info_screens.h"

#include <optional>

#include "base/version.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/osd_input.h"
#include "core/screen.h"
#include "ui/history.h"
#include "ui/info_text.h"
#include "ui/list_menu.h"
#include "ui/ui_draw.h"
#include "ui/ui_text.h"
#include "video/bitmap.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int scroll_repeat_speed = 4;
constexpr int history_reading = 2;  // the screen's result once it has its text

// For as long as the history screen is open.
struct HistoryVisit {
    bool open = false;
    std::optional<std::string> text;
    int scroll = 0;
};

HistoryVisit history;

void clear_screen(Bitmap* bitmap) {
    bitmap_fill(bitmap, palette_black_pen());
    screen_request_full_refresh();
}

// The user types O and K, or moves the stick left and right.
bool confirm(Bitmap* bitmap, const std::string& text) {
    clear_screen(bitmap);
    ui_message_window_draw(bitmap, text);

    bool o_seen = false;
    do {
        present_frame();
        if (osd_quit_requested() || ui_type_pressed_once(IPT_UI_CANCEL)) return false;
        // O has to come first: while `o_seen` is false, the loop condition stops before it looks
        // at K. The two ways of answering may be mixed, as in O and then Right.
        if (input_code_pressed_once(KEY_O) || ui_type_pressed_once(IPT_UI_LEFT)) o_seen = true;
    } while (!o_seen || !(input_code_pressed_once(KEY_K) || ui_type_pressed_once(IPT_UI_RIGHT)));

    clear_screen(bitmap);
    return true;
}

bool show_game_info_until_key(Bitmap* bitmap) {
    const std::string text = game_info_text() + "\n\t" + ui_string_lookup(UI_STR_TITLE) + " " +
                             build_version + "\n\t" + ui_string_lookup(UI_STR_PRESS_ANY_KEY);

    // Keys still held from the screen before do not count.
    while (!osd_quit_requested() && input_code_read_any() != INPUT_CODE_NONE) {
    }

    // A quit during the wait above ends up here too, skips the loop and returns false.
    while (!osd_quit_requested()) {
        ui_draw_box(bitmap, 0, 0, Machine->ui_area.width, Machine->ui_area.height);
        ui_message_window_draw(bitmap, text);
        if (input_code_read_any() != INPUT_CODE_NONE) return true;
        present_frame();
    }
    return false;
}

// Position 1 would only trade the first line for the arrow, so it is passed over.
void scroll_history(int& scroll) {
    if (scroll > 0 && ui_type_pressed_repeat(IPT_UI_UP, scroll_repeat_speed)) {
        // Down goes 0, 2, 3 and Up goes 3, 2, 0.
        scroll = scroll == 2 ? 0 : scroll - 1;
    }
    if (ui_type_pressed_repeat(IPT_UI_DOWN, scroll_repeat_speed)) {
        scroll = scroll == 0 ? 2 : scroll + 1;
    }
}

}  // namespace

bool ui_disclaimer_screen(Bitmap* bitmap) {
    if (!confirm(bitmap, disclaimer_text())) return false;
    present_frame();
    return true;
}

bool ui_warnings_screen(Bitmap* bitmap) {
    if (Machine->game->flags & GAMEFLAG_WARNINGS && !confirm(bitmap, warnings_text())) return false;

    clear_screen(bitmap);
    if (!show_game_info_until_key(bitmap)) return false;

    // Enough frames to clear every buffer that the display may have.
    clear_screen(bitmap);
    for (int frame = 0; frame < 4; ++frame) present_frame();
    return true;
}

int ui_game_info_screen(Bitmap* bitmap, int selected) {
    ui_message_window_draw(bitmap, game_info_text() + choice_line(UI_STR_RETURN_TO_MAIN));
    return stay_or_leave(selected);
}

int ui_history_screen(Bitmap* bitmap, int selected) {
    const int width = ui_area_columns() - 3;
    const int height = ui_window_line_limit() - 8;
    // Looking up and wrapping happen once per visit. `open` is kept apart from `text` so that a
    // game without an entry is not looked up again in every frame.
    if (selected != history_reading || !history.open) {
        history = {true, history_text_load(*Machine->game)};
        if (history.text) {
            // The closing line is added after the wrapping, which could otherwise break it at its
            // blanks. The width must be the one that the text is drawn with.
            history.text =
                wrap_text(*history.text, width) + choice_line(UI_STR_RETURN_TO_MAIN) + "\n";
        }
    }

    if (history.text) {
        ui_scroll_text_draw(bitmap, history.scroll, width, height, *history.text);
    } else {
        ui_message_window_draw(bitmap, "\t" + ui_string_lookup(UI_STR_NO_HISTORY) + "\n" +
                                           choice_line(UI_STR_RETURN_TO_MAIN));
    }
    scroll_history(history.scroll);

    // Staying returns 2, by which the next call knows that the text is already there. Leaving
    // drops the record, so the next visit starts at the top again.
    selected = stay_or_leave(history_reading);
    if (selected <= SCREEN_BACK) history = {};
    return selected;
}

}  // namespace vesk
