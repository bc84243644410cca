// What all menus have in common: a list of rows that ends in a way back, and the keys that move
// over it. A screen builds its list anew in every frame:
//
//     ListMenu menu(selected, SETUP_LIST);
//     menu.add(UI_STR_VOLUME, "11");
//     menu.show(bitmap);
//     menu.move();
//     if (menu.item_selected()) ...
//     return menu.result();
#pragma once

#include <algorithm>
#include <vector>

#include "base/types.h"
#include "ui/setup_menu.h"
#include "ui/ui_menu.h"
#include "ui/ui_text.h"

namespace vesk {

// Speeds are sixtieths of a second between the repeats of a held key.
inline constexpr int ROW_SPEED = 8;
inline constexpr int VALUE_SPEED = 5;

// Like `ui_type_pressed_repeat`, but ever faster the longer the key is held.
bool pressed_accelerating(u32 type, int speed);

// -1 for Left, +1 for Right, else 0.
int sideways_step();
int accelerating_sideways_step(int speed);

bool shift_held();
bool control_held();
bool alt_held();

// `value` brought into 0 to `count` - 1, as on a ring.
constexpr int wrap_around(int value, int count) { return (value % count + count) % count; }

// A screen's result once Cancel and Config Menu have had their say. Leaving clears the screen.
int finish_screen(int result);

// The same for a screen with nothing to choose, which Select leaves too.
int stay_or_leave(int selected);

struct ListStyle {
    UiString last_row = UI_STR_RETURN_TO_MAIN;
    bool accelerates = false;
    bool turns_pages = false;
};

inline constexpr ListStyle SETUP_LIST;
inline constexpr ListStyle CHEAT_FORM{UI_STR_RETURN_TO_PRIOR, true, false};
inline constexpr ListStyle CHEAT_LIST{UI_STR_RETURN_TO_PRIOR, true, true};

class ListMenu {
public:
    using Value = std::optional<std::string>;

    ListMenu(int selected, ListStyle style) : style_(style), row_(std::max(selected - 1, 0)) {}

    void add(std::string text, Value value = {}, bool highlighted = false);
    void add(UiString text, Value value = {}, bool highlighted = false);

    // A row on which the highlight never rests.
    void add_heading(std::string text);

    // Once all rows are there, and before any key is looked at.
    void show(Bitmap* bitmap, MenuArrows arrows = {});

    int row() const { return row_; }
    bool on_item() const { return row_ < item_count(); }

    // True when a key moved the highlight.
    bool move();

    // Whether a key was pressed with the highlight on an item, and not on the way back.
    bool item_selected();
    bool item_key(u32 type) const;

    int result();

private:
    int item_count() const { return int(is_heading_.size()); }
    bool is_heading(int row) const { return row < item_count() && is_heading_[row]; }
    bool repeats(u32 type) const;
    void step(int direction);
    void turn_page(int direction);
    void settle();

    ListStyle style_;
    int row_;
    bool leaving_ = false;
    std::vector<MenuItem> rows_;
    std::vector<bool> is_heading_;  // for each row but the last
};

// A screen that another has opened, and which takes its place until it is left.
class Submenu {
public:
    bool is_open() const { return selected_ != SCREEN_BACK; }
    int selected() const { return selected_; }
    void open();

    // Takes the screen's result, and gives that of the one that opened it.
    int update(int result, int parent_selected);

private:
    int selected_ = SCREEN_BACK;
};

const std::string& on_or_off(bool on);

}  // namespace vesk
