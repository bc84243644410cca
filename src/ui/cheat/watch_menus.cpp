// The list of watches, and the editor for one of them.
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/screen.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/cheat/cheat_menus.h"
#include "ui/cheat/watches.h"

namespace vesk {
namespace {

constexpr size_t longest_label = 254;
// Indexed by WatchDisplay, as label_names is by WatchLabel. Their sizes bound the stepping in
// step_row.
constexpr UiString display_names[] = {UI_STR_HEX, UI_STR_DECIMAL, UI_STR_BINARY};
constexpr UiString label_names[] = {UI_STR_NONE, UI_STR_ADDRESS, UI_STR_TEXT};

enum WatchRow {
    ROW_CPU,
    ROW_ADDRESS,
    ROW_BYTES,
    ROW_DISPLAY,
    ROW_LABEL_TYPE,
    ROW_LABEL,
    ROW_X,
    ROW_Y
};

void free_watch(CheatWatch& watch) {
    // A byte count of 0 is what marks a slot as free. The other fields stay as they are until the
    // slot is opened again.
    watch.num_bytes = 0;
    screen_request_full_refresh();
}

void step_row(CheatWatch& watch, int row, int direction) {
    switch (row) {
    case ROW_CPU: step_cpu(watch.cpu, watch.address, direction); break;
    case ROW_ADDRESS:
        // The mask keeps the address within the CPU's range and makes it wrap: with a mask of
        // FFFF, one step down from 0 gives FFFF, and one up from there gives 0.
        watch.address = (watch.address + direction) & cpunum_address_mask(watch.cpu);
        break;
    // The choices run from 0 to MAX_WATCH_BYTES, hence the one extra. Stepping to 0 frees the
    // slot.
    case ROW_BYTES: step_choice(watch.num_bytes, direction, MAX_WATCH_BYTES + 1); break;
    case ROW_DISPLAY: step_choice(watch.display_type, direction, std::size(display_names)); break;
    case ROW_LABEL_TYPE: step_choice(watch.label_type, direction, std::size(label_names)); break;
    // A label has nothing to step through, so a sideways key just ends the typing.
    case ROW_LABEL: cheat_menus.entry.end(); break;
    case ROW_X: step_choice(watch.x, direction, Machine->ui_area.width); break;
    case ROW_Y: step_choice(watch.y, direction, Machine->ui_area.height); break;
    }
    screen_request_full_refresh();
}

int watch_menu_edit(Bitmap* bitmap, int selected, CheatWatch& watch) {
    TextEntry& entry = cheat_menus.entry;
    ListMenu menu(selected, CHEAT_FORM);
    // There is one text entry for both rows that can be typed in. The row the user is on tells
    // which of the two it belongs to.
    const auto is_typing = [&](WatchRow row) { return entry.is_on() && menu.row() == row; };

    menu.add(UI_STR_CPU, std::to_string(watch.cpu));
    menu.add(UI_STR_ADDRESS, address_text(watch.cpu, watch.address), is_typing(ROW_ADDRESS));
    menu.add(UI_STR_BYTE_COUNT, std::to_string(watch.num_bytes));
    menu.add(UI_STR_DISPLAY_TYPE, ui_string_lookup(display_names[watch.display_type]));
    menu.add(UI_STR_LABEL_TYPE, ui_string_lookup(label_names[watch.label_type]));
    menu.add(UI_STR_LABEL, text_or_none(watch.label), is_typing(ROW_LABEL));
    menu.add(UI_STR_X_POSITION, std::to_string(watch.x));
    menu.add(UI_STR_Y_POSITION, std::to_string(watch.y));
    menu.show(bitmap);
    // Without this, an entry begun on the address would go on in the label as soon as the user
    // moved there.
    if (menu.move()) entry.end();

    if (const int step = accelerating_sideways_step(VALUE_SPEED)) step_row(watch, menu.row(), step);
    // Selecting the row starts the typing, and selecting it again ends it.
    if (menu.item_selected() && (menu.row() == ROW_ADDRESS || menu.row() == ROW_LABEL)) {
        entry.toggle();
    }

    // The keys for saving, adding and deleting are read only when nothing is being typed, so a key
    // meant for the text cannot also delete the watch.
    if (is_typing(ROW_ADDRESS)) {
        type_address(watch.address, watch.cpu);
    } else if (is_typing(ROW_LABEL)) {
        type_text(watch.label, longest_label);
    } else {
        if (ui_type_pressed_once(IPT_UI_SAVE_CHEAT)) watch_save_as_cheat(watch);
        if (ui_type_pressed_once(IPT_UI_ADD_CHEAT)) watch_add_as_cheat(watch);
        if (ui_type_pressed_once(IPT_UI_DELETE_CHEAT)) free_watch(watch);
    }

    const int result = menu.result();
    // The entry is shared through cheat_menus and outlives this call, so it has to be ended on the
    // way out.
    if (result <= SCREEN_BACK) entry.end();
    return result;
}

}  // namespace

int watch_menu_list(Bitmap* bitmap, int selected) {
    Submenu& editor = cheat_menus.inner;
    if (editor.is_open()) {
        // `selected` counts from 1 and the slots from 0: with 3 selected, the editor works on
        // watches[2].
        return editor.update(watch_menu_edit(bitmap, editor.selected(), watches[selected - 1]),
                             selected);
    }

    ListMenu menu(selected, CHEAT_LIST);
    // Free slots are listed too, which keeps the menu's row equal to the slot's index for the keys
    // below.
    for (int slot = 0; const CheatWatch& watch : watches) {
        menu.add(ui_string_lookup(UI_STR_WATCHPOINT) + string_printf(" %d: ", slot++) +
                 (watch.num_bytes != 0 ? address_text(watch.cpu, watch.address)
                                       : ui_string_lookup(UI_STR_DISABLED)));
    }
    menu.show(bitmap);
    menu.move();

    if (ui_type_pressed_once(IPT_UI_DELETE_CHEAT)) {
        // With shift every slot is freed. The current one is then freed a second time, which
        // changes nothing.
        if (shift_held()) std::ranges::for_each(watches, free_watch);
        if (menu.on_item()) free_watch(watches[menu.row()]);
    }
    if (menu.item_key(IPT_UI_ADD_CHEAT)) watch_add_as_cheat(watches[menu.row()]);
    if (menu.item_key(IPT_UI_SAVE_CHEAT)) watch_save_as_cheat(watches[menu.row()]);
    if (menu.item_selected()) editor.open();
    return menu.result();
}

}  // namespace vesk
