// The screens under the cheat menu (see ui/setup_menu.h), and what they share.
#pragma once

#include "ui/cheat/cheat_list.h"
#include "ui/list_menu.h"

namespace vesk {

int cheat_menu_edit_list(Bitmap* bitmap, int selected);
int search_menu_start(Bitmap* bitmap, int selected);
int search_menu_continue(Bitmap* bitmap, int selected);
int search_menu_results(Bitmap* bitmap, int selected);
int watch_menu_list(Bitmap* bitmap, int selected);
int cheat_menu_options(Bitmap* bitmap, int selected);

// The highlighted row of an editor can take typed text, digits or a key.
class TextEntry {
public:
    bool is_on() const { return on_; }
    void toggle();
    void end();

private:
    bool on_ = false;
};

// One path through the menus is open at a time, so they all share this.
struct CheatMenuState {
    Submenu screen;  // opened from the cheat menu
    Submenu inner;   // opened from that
    TextEntry entry;
    std::optional<int> picked_value;  // while the inner screen is the value picker
    int preset = 0;                   // the ready-made name last chosen in the editor
};

extern CheatMenuState cheat_menus;

void cheat_menus_reset();

// Each takes this frame's key, if there is one.
void type_text(std::string& text, size_t longest);
void type_address(u32& address, int cpu);
void type_byte(u8& value);

// To the next CPU up or down, whose addresses may be shorter.
void step_cpu(int& cpu, u32& address, int direction);

// The Save Cheat and Watch Value keys, for a cheat or for a row that has none.
void check_cheat_keys(const CheatEntry* cheat);
CheatEntry* highlighted_cheat(const ListMenu& menu);

const std::string& text_or_none(const std::string& text);

// In hexadecimal and in decimal.
std::string value_text(int value);

// The next of the enumerators from 0 to `count` - 1, up or down and round the ends.
template <typename Enum>
void step_choice(Enum& choice, int direction, size_t count) {
    choice = Enum(wrap_around(choice + direction, int(count)));
}

}  // namespace vesk
