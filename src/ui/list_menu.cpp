/*
 * Keeps a highlight on a list of rows and turns key presses into a screen's result. A menu object
 * lasts for one frame: rows are added, `show` appends the way back and draws, then `move` and
 * `result` read the keys, and the returned number restores the row in the next frame. Results at
 * or below `SCREEN_BACK` mean leaving. Key acceleration is the one thing remembered here between
 * frames, in a record that all menus share.
 */
#include "ui/list_menu.h"

#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/screen.h"

namespace vesk {
namespace {

// The speed doubles after so many repeats' time.
constexpr int repeats_per_speed = 10;

struct Acceleration {
    std::optional<u32> type;  // the one that is held
    int speed = 1;
    int frames_left = 0;
};

Acceleration acceleration;

// A row takes one and a half times the font's height: an area 240 high with a font of 8 holds 240
// / 12 = 20 rows.
int page_rows() { return Machine->ui_area.height / (3 * Machine->ui_font_height / 2); }

bool either_held(InputCode left, InputCode right) {
    return input_code_pressed(left) || input_code_pressed(right);
}

}  // namespace

bool pressed_accelerating(u32 type, int speed) {
    if (!input_seq_pressed(input_type_default_seq(type))) {
        // Only the key that owns the record may clear it. Otherwise asking about Right would end
        // the acceleration of a held Left.
        if (acceleration.type == type) acceleration.type.reset();
    } else if (acceleration.type != type) {
        acceleration = {type, speed, repeats_per_speed * speed};
    } else if (--acceleration.frames_left <= 0) {
        acceleration.frames_left = repeats_per_speed * acceleration.speed;
        // A lower number means faster repeats. A key that starts at 8 goes to 4, 2 and 1, and
        // stays there, because 1 / 2 would give 0.
        acceleration.speed = std::max(acceleration.speed / 2, 1);
    }
    return ui_type_pressed_repeat(type, acceleration.speed);
}

int sideways_step() {
    const bool left = ui_type_pressed_repeat(IPT_UI_LEFT, ROW_SPEED);
    // Both keys repeating in the same call cancel out: 1 - 1 = 0.
    return ui_type_pressed_repeat(IPT_UI_RIGHT, ROW_SPEED) - left;
}

int accelerating_sideways_step(int speed) {
    const bool left = pressed_accelerating(IPT_UI_LEFT, speed);
    return pressed_accelerating(IPT_UI_RIGHT, speed) - left;
}

bool shift_held() { return either_held(KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT); }
bool control_held() { return either_held(KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL); }
bool alt_held() { return either_held(KEY_LEFT_ALT, KEY_RIGHT_ALT); }

int finish_screen(int result) {
    if (ui_type_pressed_once(IPT_UI_CANCEL)) result = SCREEN_BACK;
    // Tested last, so that closing everything wins over going back one screen.
    if (ui_type_pressed_once(IPT_UI_CONFIG_MENU)) result = SCREEN_CLOSE_ALL;
    if (result <= SCREEN_BACK) screen_request_full_refresh();
    return result;
}

int stay_or_leave(int selected) {
    return finish_screen(ui_type_pressed_once(IPT_UI_SELECT) ? SCREEN_BACK : selected);
}

const std::string& on_or_off(bool on) { return ui_string_lookup(on ? UI_STR_ON : UI_STR_OFF); }

void ListMenu::add(std::string text, Value value, bool highlighted) {
    rows_.push_back({std::move(text), std::move(value), highlighted});
    is_heading_.push_back(false);
}

void ListMenu::add(UiString text, Value value, bool highlighted) {
    add(ui_string_lookup(text), std::move(value), highlighted);
}

void ListMenu::add_heading(std::string text) {
    add(std::move(text));
    is_heading_.back() = true;
}

void ListMenu::show(Bitmap* bitmap, MenuArrows arrows) {
    // The way back goes into `rows_` alone. `item_count` therefore still counts just the items,
    // and a `row_` equal to it means the way back. A second call would add another such row.
    rows_.push_back({ui_string_lookup(style_.last_row)});
    settle();
    ui_menu_draw(bitmap, rows_, row_, arrows);
}

bool ListMenu::move() {
    const int before = row_;
    if (repeats(IPT_UI_DOWN)) step(+1);
    if (repeats(IPT_UI_UP)) step(-1);
    if (style_.turns_pages && repeats(IPT_UI_PAN_UP)) turn_page(-1);
    if (style_.turns_pages && repeats(IPT_UI_PAN_DOWN)) turn_page(+1);
    return row_ != before;
}

bool ListMenu::item_selected() {
    if (!ui_type_pressed_once(IPT_UI_SELECT)) return false;
    leaving_ = !on_item();
    return on_item();
}

bool ListMenu::item_key(u32 type) const { return ui_type_pressed_once(type) && on_item(); }

int ListMenu::result() {
    // Catches Select on the way back for screens that never ask for it. If the screen has already
    // asked, `leaving_` keeps that answer, since a call without a press does not touch it.
    item_selected();
    return finish_screen(leaving_ ? SCREEN_BACK : row_ + 1);
}

bool ListMenu::repeats(u32 type) const {
    return style_.accelerates ? pressed_accelerating(type, ROW_SPEED)
                              : ui_type_pressed_repeat(type, ROW_SPEED);
}

void ListMenu::step(int direction) {
    do {
        // The ring includes the way back: with three items, Down from row 3 gives 0 and Up from
        // row 0 gives 3. That last row is no heading, so the loop ends even if all others are.
        row_ = wrap_around(row_ + direction, item_count() + 1);
    } while (is_heading(row_));
}

void ListMenu::turn_page(int direction) {
    // Pages overlap by one row and stop at the ends, where single steps go round.
    row_ = std::clamp(row_ + direction * (page_rows() - 1), 0, item_count());
    while (direction < 0 && row_ > 0 && is_heading(row_)) --row_;
    // Going up, headings are skipped upwards first. If they reach to the top, this turns back down
    // to the first row that can be chosen.
    settle();
}

void ListMenu::settle() {
    row_ = std::min(row_, item_count());
    while (is_heading(row_)) ++row_;
}

void Submenu::open() {
    selected_ = 1;
    screen_request_full_refresh();
}

int Submenu::update(int result, int parent_selected) {
    // Closing everything is stored as `SCREEN_BACK`, so that `is_open` turns false for it too. The
    // parent gets the full result in that case and otherwise keeps its own row.
    selected_ = std::max(result, SCREEN_BACK);
    return result == SCREEN_CLOSE_ALL ? result : parent_selected;
}

}  // namespace vesk
