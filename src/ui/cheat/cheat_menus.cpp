// The cheat menu, and the list that switches cheats on and off.
#include "ui/cheat/cheat_menus.h"

#include <cctype>

#include "base/bits.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/input_defaults.h"
#include "core/osd_input.h"
#include "core/screen.h"
#include "ui/cheat/cheat.h"
#include "ui/cheat/cheat_engine.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/cheat/search.h"
#include "ui/cheat/watches.h"
#include "ui/info_text.h"
#include "ui/ui_draw.h"

namespace vesk {
namespace {

void switch_cheat(CheatEntry& cheat, bool on) {
    cheat_activate(cheat, on);
    cheats_resume();
}

// Shared by the help and info screens: the text gets one "return" choice under it, and
// stay_or_leave() turns this frame's input into the row to pass back to the caller.
int notice_screen(Bitmap* bitmap, int selected, const std::string& text) {
    ui_message_window_draw(bitmap, text + "\n" + choice_line(UI_STR_RETURN_TO_PRIOR));
    return stay_or_leave(selected);
}

int cheat_menu_help(Bitmap* bitmap, int selected) {
    return notice_screen(bitmap, selected, ui_string_lookup(UI_STR_NO_HELP));
}

int cheat_menu_info(Bitmap* bitmap, int selected, const CheatEntry& cheat) {
    const std::string title = "\t" + ui_string_lookup(UI_STR_MORE_INFO_FOR) + "\n\t" + cheat.name;
    return notice_screen(bitmap, selected, title + "\n\n" + cheat.comment);
}

// --- Choosing a value ---------------------------------------------------------------------------

bool is_bcd(int value) { return bits(value, 0, 4) <= 9 && bits(value, 4, 4) <= 9; }

// The added one comes before the BCD correction, and only the text changes, never the stored
// value. In BCD, data 0x09 with shows_plus_one becomes 0x0A, which is not valid, and the loop runs
// on to 0x10, shown as "10". The loop ends even from 0x9A, because is_bcd() looks at the low two
// digits alone and accepts 0x100.
std::string picked_text(const CheatType& kind, int value) {
    if (kind.shows_plus_one) ++value;
    if (kind.picker != CheatPicker::bcd) return value_text(value);
    while (!is_bcd(value)) ++value;
    return string_printf("%.2X", value);
}

// Round the ends of the first patch's range and, in BCD, on to the next valid value if there is
// one.
int stepped_value(const CheatEntry& cheat, int value, int step) {
    const SubCheat& patch = cheat.subcheats.front();
    // The limit is what ends the loop when a BCD range holds no valid value, such as 0x0A to 0x0F.
    for (int tries = 0; tries <= 0xff; ++tries) {
        value += step;
        // These tests matter with a step of 0 too, since they bring a typed number into the range.
        // Passing an end lands exactly on the other end, whatever the size of the step: with a
        // range of 0x00 to 0x20, both 0x21 and 0x35 give 0x00.
        if (value < patch.type.min) {
            value = patch.max;
        } else if (value > patch.max) {
            value = patch.type.min;
        }
        if (cheat.kind.picker != CheatPicker::bcd || is_bcd(value)) break;
        // A typed BCD value can be invalid while no sideways key is down. It then moves upwards:
        // 0x1A goes through 0x1B to 0x1F and stops at 0x20, if the range reaches that far.
        if (step == 0) step = 1;
    }
    return value;
}

int cheat_menu_select_value(Bitmap* bitmap, int selected, CheatEntry& cheat) {
    // A reference into the optional, so the caller must have made sure that it holds a value, and
    // nothing may use it after the reset below.
    int& value = *cheat_menus.picked_value;
    ui_message_window_draw(bitmap, "\t" + ui_string_lookup(UI_STR_SELECT_VALUE) + "\n\t" +
                                       picked_text(cheat.kind, value) + choice_line(UI_STR_OK));

    if (ui_type_pressed_once(IPT_UI_SELECT)) {
        // The data has to be in the patch before the cheat is switched on. It is the plain value,
        // without the one that picked_text() may add.
        cheat.subcheats.front().data = u8(value);
        switch_cheat(cheat, true);
        selected = SCREEN_BACK;
    }
    u8 typed = u8(value);
    type_byte(typed);
    // Runs each frame, with or without a key, so that a number just typed is corrected before it
    // is drawn or accepted on the next one.
    value = stepped_value(cheat, typed, accelerating_sideways_step(VALUE_SPEED));

    selected = finish_screen(selected);
    // cheat_menu_enable() tells the picker from the info screen by this optional. Left set, it
    // would turn the next info screen into a picker.
    if (selected <= SCREEN_BACK) cheat_menus.picked_value.reset();
    return selected;
}

// --- Switching cheats on and off ----------------------------------------------------------------

void add_cheat_row(ListMenu& menu, const CheatEntry& cheat) {
    // Every cheat must give exactly one row, headings included, because highlighted_cheat() uses
    // the row number as an index into cheat_list. The plus sign marks a cheat whose comment can be
    // opened with Shift and Select.
    const std::string text = (cheat.comment.empty() ? "" : "+") + cheat.name;
    if (cheat.kind.is_comment()) return menu.add_heading(text);
    menu.add(text, cheat.kind.once ? ui_string_lookup(UI_STR_SET) : on_or_off(cheat.active));
}

// A cheat with a value to choose is not switched on here. The picker opens with the first patch's
// present data, and only Select in there activates the cheat, so leaving the picker changes
// nothing.
void switch_on_or_pick(CheatEntry& cheat) {
    if (!cheat.kind.is_selectable()) return switch_cheat(cheat, true);
    cheat_menus.picked_value = cheat.subcheats.front().data;
    cheat_menus.inner.open();
}

int cheat_menu_enable(Bitmap* bitmap, int selected) {
    if (Submenu& inner = cheat_menus.inner; inner.is_open()) {
        // While an inner screen is open, `selected` still holds the one-based row it was opened
        // from, which is how the cheat is found again each frame.
        CheatEntry& cheat = cheat_list[selected - 1];
        return inner.update(cheat_menus.picked_value
                                ? cheat_menu_select_value(bitmap, inner.selected(), cheat)
                                : cheat_menu_info(bitmap, inner.selected(), cheat),
                            selected);
    }

    ListMenu menu(selected, CHEAT_LIST);
    for (const CheatEntry& cheat : cheat_list) add_cheat_row(menu, cheat);
    menu.show(bitmap);
    menu.move();

    CheatEntry* const cheat = highlighted_cheat(menu);
    // Sideways in either direction flips the cheat. One-time cheats are left out, since their row
    // shows no on or off state to flip.
    if (accelerating_sideways_step(ROW_SPEED) != 0 && cheat && !cheat->kind.once) {
        cheat->active ? switch_cheat(*cheat, false) : switch_on_or_pick(*cheat);
    }
    if (menu.item_selected()) {
        if (!shift_held()) {
            // Select only ever switches on, even when the cheat is active already; switching off
            // is left to the sideways keys.
            switch_on_or_pick(*cheat);
        } else if (!cheat->comment.empty()) {
            // With picked_value unset, the inner screen that opens is the one showing the comment.
            cheat_menus.inner.open();
        }
    }
    check_cheat_keys(cheat);
    return menu.result();
}

// --- The cheat menu -----------------------------------------------------------------------------

struct CheatMenuItem {
    UiString text;
    int (*screen)(Bitmap* bitmap, int selected);  // null for the restoring, which has none
};

// The order here is the order of the rows, and cheat_setup_menu() finds the open screen by row
// number.
constexpr CheatMenuItem cheat_menu_items[] = {
    {UI_STR_ENABLE_CHEAT, cheat_menu_enable},    {UI_STR_EDIT_CHEAT, cheat_menu_edit_list},
    {UI_STR_START_SEARCH, search_menu_start},    {UI_STR_CONTINUE_SEARCH, search_menu_continue},
    {UI_STR_VIEW_RESULTS, search_menu_results},  {UI_STR_RESTORE_RESULTS, nullptr},
    {UI_STR_CONFIGURE_WATCHES, watch_menu_list}, {UI_STR_GENERAL_HELP, cheat_menu_help},
    {UI_STR_OPTIONS, cheat_menu_options},
};

void discard_typed_characters() { osd_read_typed_char(true); }

// Nothing that was opened from a screen outlasts it, even when both keys came in one frame.
void close_screen() { cheat_menus = {.preset = cheat_menus.preset}; }

}  // namespace

CheatMenuState cheat_menus;

void cheat_menus_reset() { cheat_menus = {}; }

int cheat_setup_menu(Bitmap* bitmap, int selected) {
    cheats_ignore_keys();
    if (Submenu& screen = cheat_menus.screen; screen.is_open()) {
        // From further in, even Config Menu only leads back to here.
        screen.update(cheat_menu_items[selected - 1].screen(bitmap, screen.selected()), selected);
        if (!screen.is_open()) close_screen();
        // Must stay unchanged while a screen is open, because the next frame uses it to find that
        // screen's function in the table.
        return selected;
    }

    ListMenu menu(selected, {.accelerates = true});
    for (const CheatMenuItem& item : cheat_menu_items) menu.add(item.text);
    menu.show(bitmap);
    menu.move();
    if (!menu.item_selected()) return menu.result();

    // Restoring acts at once and opens nothing, so the list simply stays up on the same row.
    if (cheat_menu_items[menu.row()].screen) {
        cheat_menus.screen.open();
    } else {
        search_restore_previous();
    }
    return menu.row() + 1;
}

// --- What the screens share ---------------------------------------------------------------------

// The key that began the entry is no part of it.
void TextEntry::toggle() {
    on_ = !on_;
    if (on_) input_code_spend_all();
    // Done at both ends of an entry: characters typed earlier must not run into the text, nor
    // leftovers into a later one.
    discard_typed_characters();
}

// Does nothing when no entry is on, so callers need not check first.
void TextEntry::end() {
    if (on_) toggle();
}

void type_text(std::string& text, size_t longest) {
    const char typed = osd_read_typed_char(false);
    if (typed == '\b' && !text.empty()) text.pop_back();
    // The cast keeps a negative char away from std::isprint(), for which it would be undefined
    // behaviour. A backspace is not printable and so is never added, even when the text was empty.
    if (std::isprint(u8(typed)) && text.size() < longest) text += typed;
    if (typed != 0) screen_request_full_refresh();
}

void type_address(u32& address, int cpu) {
    if (const std::optional<int> digit = input_code_read_hex()) {
        // The new digit comes in at the right and the mask drops what no longer fits. With a mask
        // of 0xffff, typing 5 after 0x1234 gives 0x2345.
        address = (address << 4 | *digit) & cpunum_address_mask(cpu);
    }
}

void type_byte(u8& value) {
    if (const std::optional<int> digit = input_code_read_hex()) value = u8(value << 4 | *digit);
}

void step_cpu(int& cpu, u32& address, int direction) {
    cpu = cpu_step(cpu, direction);
    // Needs the new CPU's mask, so it comes after the step. Going to a CPU with a mask of 0xffff
    // turns 0x12345 into 0x2345.
    address &= cpunum_address_mask(cpu);
}

void check_cheat_keys(const CheatEntry* cheat) {
    if (ui_type_pressed_once(IPT_UI_SAVE_CHEAT) && cheat) cheat_save(*cheat);
    if (ui_type_pressed_once(IPT_UI_WATCH_VALUE) && cheat) cheat_watch_all(*cheat);
}

CheatEntry* highlighted_cheat(const ListMenu& menu) {
    return menu.on_item() ? &cheat_list[menu.row()] : nullptr;
}

// The result can refer to the argument itself, so a temporary passed in must not be used beyond
// the same full expression.
const std::string& text_or_none(const std::string& text) {
    return text.empty() ? ui_string_lookup(UI_STR_NONE) : text;
}

std::string value_text(int value) { return string_printf("%.2X (%d)", value, value); }

}  // namespace vesk
