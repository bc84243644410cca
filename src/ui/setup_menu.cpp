/*
 * Runs the setup menu as a small state machine called once a frame: either the item list or one
 * open screen draws and reads its keys. The build picks the items that suit the game, and has to
 * come before the first frame. The list position, the open screen and the progress of calibration
 * and memory cards are kept in one shared state, which the build clears. A screen's return value
 * decides what follows: it stays open, falls back to the list, or closes the whole menu.
 */
#include "ui/setup_menu.h"

#include <utility>

#include "base/text.h"
#include "core/cabinet.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/memory_card.h"
#include "core/osd_input.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "ui/cheat/cheat.h"
#include "ui/info_screens.h"
#include "ui/info_text.h"
#include "ui/input_menus.h"
#include "ui/list_menu.h"
#include "ui/ui_draw.h"

namespace vesk {
namespace {

struct SetupItem {
    UiString text;
    int (*screen)(Bitmap* bitmap, int selected);  // null for the reset, which has none
    // Asked once, when the menu is built, so a change during the game shows up at the next build.
    bool (*is_offered)() = [] { return true; };
};

// The menu reopens where it was closed, even inside a screen.
struct SetupState {
    std::vector<SetupItem> items;
    // Zero-based, whereas ListMenu and the screens count from 1. It can also rest on the return
    // row, which has no entry in `items`.
    int row = 0;
    Submenu screen;

    bool calibrating = false;
    std::optional<std::string> calibration_step;  // the instruction that the user is following

    int card_number = 0;
    std::string card_message;
};

SetupState setup;

// --- Joystick calibration -----------------------------------------------------------------------

int ui_calibration_screen(Bitmap* bitmap, int selected) {
    // Begins on the first frame alone; later frames find the flag set.
    if (!std::exchange(setup.calibrating, true)) osd_calibration_begin();

    if (!setup.calibration_step) {
        screen_request_full_refresh();
        const char* const instruction = osd_calibration_step_text();
        if (!instruction) {
            osd_calibration_end();
            setup.calibrating = false;
            return SCREEN_BACK;
        }
        setup.calibration_step = instruction;
    }

    ui_message_window_draw(bitmap, *setup.calibration_step);
    // Taking the step drops the instruction, so the next frame fetches the following one, or null
    // once the calibration is complete.
    if (ui_type_pressed_once(IPT_UI_SELECT)) {
        osd_calibration_take_step();
        setup.calibration_step.reset();
    }
    selected = finish_screen(selected);
    // SCREEN_CLOSE_ALL leaves both fields alone, so a reopened menu carries on with the same step;
    // going back makes the next visit begin anew.
    if (selected == SCREEN_BACK) {
        setup.calibrating = false;
        setup.calibration_step.reset();
    }
    return selected;
}

// --- Bookkeeping --------------------------------------------------------------------------------

int ui_bookkeeping_screen(Bitmap* bitmap, int selected) {
    std::string text;
    if (dispensed_tickets != 0) {
        text = ui_string_lookup(UI_STR_TICKETS) + string_printf(": %u\n\n", dispensed_tickets);
    }
    for (int slot = 0; slot < COIN_SLOTS; ++slot) {
        text += ui_string_lookup(UI_STR_COIN) + string_printf(" %c: ", 'A' + slot);
        text += coin_counts[slot] ? std::to_string(coin_counts[slot])
                                  : ui_string_lookup(UI_STR_NOT_AVAILABLE);
        if (coin_lockouts[slot]) text += " " + ui_string_lookup(UI_STR_LOCKED);
        text += "\n";
    }
    ui_message_window_draw(bitmap, text + choice_line(UI_STR_RETURN_TO_MAIN));
    return stay_or_leave(selected);
}

// --- Memory cards -------------------------------------------------------------------------------

constexpr int card_count = 1000;
// The values are row numbers in ui_memcard_menu, so both must keep the same order.
enum CardRow { CARD_LOAD, CARD_EJECT, CARD_CREATE, CARD_MANAGER };

// Gives what to tell the user.
std::string change_card(int row, int number) {
    // CARD_MANAGER must not come here: what is neither create nor eject is treated as a load.
    if (row == CARD_CREATE) {
        if (neogeo_memcard_create(number)) return ui_string_lookup(UI_STR_CARD_CREATED);
        return ui_string_lookup(UI_STR_CARD_CREATE_FAILED) + "\n" +
               ui_string_lookup(UI_STR_CARD_EXISTS);
    }
    // A load ejects first as well, so when it fails the former card is not put back.
    neogeo_memcard_eject();
    if (row == CARD_EJECT) return ui_string_lookup(UI_STR_CARD_EJECTED);
    if (!neogeo_memcard_load(number)) return ui_string_lookup(UI_STR_CARD_LOAD_FAILED);
    neogeo_memcard_inserted = true;
    neogeo_memcard_number = number;
    return ui_string_lookup(UI_STR_CARD_LOADED);
}

int ui_memcard_menu(Bitmap* bitmap, int selected) {
    // While a message waits, it takes the place of the list, and Select dismisses it without
    // acting on a row.
    if (!setup.card_message.empty()) {
        ui_message_window_draw(bitmap, "\n" + setup.card_message + "\n\n");
        if (ui_type_pressed_once(IPT_UI_SELECT)) {
            setup.card_message.clear();
            screen_request_full_refresh();
        }
        return selected;
    }

    ListMenu menu(selected, SETUP_LIST);
    menu.add(ui_string_lookup(UI_STR_LOAD_CARD) + string_printf(" %03d", setup.card_number));
    for (const UiString text : {UI_STR_EJECT_CARD, UI_STR_CREATE_CARD, UI_STR_CARD_MANAGER}) {
        menu.add(text);
    }
    menu.show(bitmap);
    // The load row was drawn with the old number, so a step shows from the next frame. Sideways
    // keys work on whichever row is chosen.
    setup.card_number = wrap_around(setup.card_number + sideways_step(), card_count);
    menu.move();
    if (!menu.item_selected()) return menu.result();

    screen_request_full_refresh();
    if (menu.row() == CARD_MANAGER) {
        neogeo_memcard_manager_request = true;
        request_machine_reset();
        return SCREEN_CLOSE_ALL;
    }
    setup.card_message = change_card(menu.row(), setup.card_number);
    return menu.result();
}

// --- The menu itself ----------------------------------------------------------------------------

const SetupItem setup_items[] = {
    {UI_STR_INPUT_GENERAL, ui_input_general_menu},
    {UI_STR_INPUT_THIS_GAME, ui_input_game_menu},
    {UI_STR_DIP_SWITCHES, ui_dip_switch_menu},
    {UI_STR_ANALOG_CONTROLS, ui_analog_menu, game_has_analog_controls},
    {UI_STR_CALIBRATE, ui_calibration_screen, osd_calibration_wanted},
    {UI_STR_BOOKKEEPING, ui_bookkeeping_screen},
    {UI_STR_GAME_INFO, ui_game_info_screen},
    {UI_STR_GAME_HISTORY, ui_history_screen},
    {UI_STR_CHEAT, cheat_setup_menu, [] { return run_options.cheat; }},
    {UI_STR_MEMORY_CARD, ui_memcard_menu, [] { return is_neogeo_game(*Machine->game); }},
    {UI_STR_RESET_GAME, nullptr},
};

bool run_open_screen(Bitmap* bitmap) {
    const int result = setup.items[setup.row].screen(bitmap, setup.screen.selected());
    // Returns before the update, so the screen stays open in the state and the next opening of the
    // menu leads straight back into it.
    if (result == SCREEN_CLOSE_ALL) return false;
    setup.screen.update(result, setup.row + 1);
    return true;
}

bool run_item_list(Bitmap* bitmap) {
    ListMenu menu(setup.row + 1, {.last_row = UI_STR_RETURN_TO_GAME});
    for (const SetupItem& item : setup.items) menu.add(item.text);
    menu.show(bitmap);
    menu.move();
    setup.row = menu.row();

    if (ui_type_pressed_once(IPT_UI_SELECT)) {
        // This test has to come before `items` is indexed, as the return row has no item.
        // Resetting the row lets the menu start at the top next time.
        if (!menu.on_item()) {
            setup.row = 0;
            screen_request_full_refresh();
            return false;
        }
        if (setup.items[setup.row].screen) {
            setup.screen.open();
        } else {
            request_machine_reset();
        }
    }
    // This is the top level, so back and close-all both close the menu.
    return menu.result() > SCREEN_BACK;
}

}  // namespace

void ui_setup_menu_build() {
    setup = {};
    for (const SetupItem& item : setup_items) {
        if (item.is_offered()) setup.items.push_back(item);
    }
    input_menus_reset();
}

bool ui_setup_menu(Bitmap* bitmap) {
    return setup.screen.is_open() ? run_open_screen(bitmap) : run_item_list(bitmap);
}

}  // namespace vesk
