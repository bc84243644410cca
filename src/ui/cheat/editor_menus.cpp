// The list in which cheats are added and deleted, and the editor for one of them.
#include "core/cpu_interface.h"
#include "core/input_defaults.h"
#include "core/screen.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/cheat/cheat_menus.h"

namespace vesk {
namespace {

constexpr int delete_speed = 4;
constexpr size_t longest_text = 1000;

// clang-format off
constexpr const char* cheat_presets[] = {
    "Infinite Lives", "Infinite Lives PL1", "Infinite Lives PL2",
    "Infinite Time", "Infinite Time PL1", "Infinite Time PL2",
    "Invincibility", "Invincibility PL1", "Invincibility PL2",
    "Infinite Energy", "Infinite Energy PL1", "Infinite Energy PL2",
    "Select next level", "Select current level",
    "Infinite Ammo", "Infinite Ammo PL1", "Infinite Ammo PL2",
    "Infinite Bombs", "Infinite Bombs PL1", "Infinite Bombs PL2",
    "Infinite Smart Bombs", "Infinite Smart Bombs PL1", "Infinite Smart Bombs PL2",
    "Select Score PL1", "Select Score PL2",
    "Drain all Energy Now! PL1", "Drain all Energy Now! PL2",
    "Watch me for good answer", "Infinite", "Always have", "Get", "Lose", "Finish this",
    "---> <ENTER> To Edit <---",
};

// By input code.
constexpr const char* key_names[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "ESC", "~", "-", "=", "BACKSPACE", "TAB", "[", "]", "ENTER", ":", "'", "\\", "\\", ",", ".", "/",
    "SPACE", "INS", "DEL", "HOME", "END", "PGUP", "PGDN", "LEFT", "RIGHT", "UP", "DOWN",
    "[/]", "[*]", "[-]", "[+]", "[DEL]", "[ENT]", "PTSCR", "PAUSE",
    "LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LALT", "RALT", "SCRLLK", "NUMLK", "CAPSLK",
    "LWIN", "RWIN", "MENU",
};
// clang-format on
static_assert(std::size(key_names) == KEY_MENU + 1);

enum class Field { name, comment, key, cpu, address, value, type };

struct EditorRow {
    Field field;
    size_t patch;  // the cheat's own rows count as its last patch's
};

// Three rows for the cheat, then four for each patch. With two patches that makes 11 rows: 0 to 2
// belong to the cheat, 3 to 6 to patch 0 and 7 to 10 to patch 1.
std::vector<EditorRow> editor_rows(const CheatEntry& cheat) {
    std::vector<EditorRow> rows;
    // There must be at least one patch, or `count - 1` wraps round to a huge index.
    const size_t count = cheat.subcheats.size();
    for (const Field field : {Field::name, Field::comment, Field::key}) {
        rows.push_back({field, count - 1});
    }
    for (size_t patch = 0; patch < count; ++patch) {
        for (const Field field : {Field::cpu, Field::address, Field::value, Field::type}) {
            rows.push_back({field, patch});
        }
    }
    return rows;
}

std::string key_name(std::optional<InputCode> key) {
    // A code beyond the table shows as none, just like a missing key. text_or_none() may hand back
    // the temporary string made here, which is why this function returns a copy.
    return text_or_none(key && *key < std::size(key_names) ? key_names[*key] : "");
}

std::pair<UiString, std::string> describe(const CheatEntry& cheat, EditorRow row) {
    const SubCheat& patch = cheat.subcheats[row.patch];
    switch (row.field) {
    case Field::name: return {UI_STR_NAME, text_or_none(cheat.name)};
    case Field::comment: return {UI_STR_DESCRIPTION, text_or_none(cheat.comment)};
    case Field::key: return {UI_STR_ACTIVATION_KEY, key_name(cheat.activation_key)};
    case Field::cpu: return {UI_STR_CPU, std::to_string(patch.cpu)};
    case Field::address: return {UI_STR_ADDRESS, address_text(patch.cpu, patch.address)};
    case Field::value:
        // The label depends on whether the user picks the value, while the number comes from
        // stated_value(). step_field() and type_into_field() change that same value, so the row
        // always shows what it edits.
        return {patch.type.is_selectable() ? UI_STR_MAX : UI_STR_VALUE,
                value_text(patch.stated_value())};
    default: return {UI_STR_CODE, std::to_string(patch.type.number)};
    }
}

void step_field(CheatEntry& cheat, EditorRow row, int direction) {
    SubCheat& patch = cheat.subcheats[row.patch];
    switch (row.field) {
    case Field::name:
        // Steps from the preset last chosen, not from the present name, which is overwritten
        // whatever it was. From preset 0, one step up gives "Infinite Lives PL1" and one step down
        // the last of the list.
        step_choice(cheat_menus.preset, direction, std::size(cheat_presets));
        cheat.name = cheat_presets[cheat_menus.preset];
        // Returns past the end of the entry below, so a preset can be chosen and then typed on to.
        return screen_request_full_refresh();
    case Field::comment:
    // Sideways keys change nothing here and leave an entry on these rows running.
    case Field::key: return;
    case Field::cpu: step_cpu(patch.cpu, patch.address, direction); break;
    case Field::address:
        patch.address += direction * (alt_held() ? 0x100 : 1);
        // Also wraps the address round at both ends: with a mask of 0xffff, one below 0 is 0xffff.
        patch.address &= cpunum_address_mask(patch.cpu);
        break;
    // The byte wraps: 0xF8 with Alt held goes up to 0x08.
    case Field::value: patch.stated_value() += direction * (alt_held() ? 0x10 : 1); break;
    case Field::type:
        cheat_set_type(cheat, patch, cheat_type_step(patch.type.number, direction));
        break;
    }
    cheat_menus.entry.end();
}

void take_activation_key(CheatEntry& cheat) {
    // Has to come before the reading of any key, or Cancel could itself be taken as the activation
    // key instead of clearing it.
    if (ui_type_pressed_once(IPT_UI_CANCEL)) {
        cheat.activation_key.reset();
        return cheat_menus.entry.end();
    }
    const InputCode key = input_code_read_any();
    // The entry stays on after a key is taken, so the last one pressed counts. Enter is never
    // taken.
    if (key != INPUT_CODE_NONE && key != KEY_ENTER) cheat.activation_key = key;
}

// Called on each frame of an entry, and takes at most what was typed in that frame.
void type_into_field(CheatEntry& cheat, EditorRow row) {
    SubCheat& patch = cheat.subcheats[row.patch];
    switch (row.field) {
    case Field::name: return type_text(cheat.name, longest_text);
    case Field::comment: return type_text(cheat.comment, longest_text);
    case Field::key: return take_activation_key(cheat);
    case Field::address: return type_address(patch.address, patch.cpu);
    case Field::value: return type_byte(patch.stated_value());
    default: return;
    }
}

// On the rows for name, description and key, `patch` is the last one, so adding and deleting there
// work at the end of the cheat.
void check_patch_keys(CheatEntry& cheat, size_t patch) {
    check_cheat_keys(&cheat);
    if (pressed_accelerating(IPT_UI_ADD_CHEAT, ROW_SPEED)) subcheat_insert_new(cheat, patch);
    if (pressed_accelerating(IPT_UI_DELETE_CHEAT, ROW_SPEED)) subcheat_delete(cheat, patch);
}

int cheat_menu_edit(Bitmap* bitmap, int selected, CheatEntry& cheat) {
    TextEntry& entry = cheat_menus.entry;
    // Built anew each frame. A patch added or deleted further down shows up in the rows only on
    // the next frame.
    const std::vector<EditorRow> rows = editor_rows(cheat);
    ListMenu menu(selected, CHEAT_FORM);
    for (int i = 0; i < int(rows.size()); ++i) {
        const auto [label, value] = describe(cheat, rows[i]);
        menu.add(label, value, entry.is_on() && i == menu.row());
    }
    menu.show(bitmap);
    // Ends the entry before any typing is read, so that keys meant for the old row do not land in
    // the new one.
    if (menu.move()) entry.end();

    // Off the items, the last row stands in: it keeps the patch index valid for the Add and Delete
    // keys. It is a type row, which the test for Select below turns away, so no entry can start
    // from there.
    const EditorRow row = menu.on_item() ? rows[menu.row()] : rows.back();
    const int step = accelerating_sideways_step(VALUE_SPEED);
    if (step != 0 && menu.on_item()) step_field(cheat, row, step);
    if (menu.item_selected() && row.field != Field::cpu && row.field != Field::type) entry.toggle();

    // While a row takes keys, Config Menu is the only one that it must not have.
    if (entry.is_on() && ui_type_pressed_once(IPT_UI_CONFIG_MENU)) {
        // The entry is not ended here; close_screen() clears it with the rest of the state once
        // the cheat menu finds its screen closed.
        return finish_screen(SCREEN_CLOSE_ALL);
    }
    // Typing and the shortcut keys exclude each other, so a key with a shortcut on it can be typed
    // without saving, adding or deleting something.
    entry.is_on() ? type_into_field(cheat, row) : check_patch_keys(cheat, row.patch);

    const int result = menu.result();
    if (result <= SCREEN_BACK) entry.end();
    return result;
}

}  // namespace

int cheat_menu_edit_list(Bitmap* bitmap, int selected) {
    Submenu& editor = cheat_menus.inner;
    if (editor.is_open()) {
        // The editor takes the whole frame, so the list's own Add and Delete keys cannot shift the
        // cheats under the row number while it is open.
        return editor.update(cheat_menu_edit(bitmap, editor.selected(), cheat_list[selected - 1]),
                             selected);
    }

    ListMenu menu(selected, CHEAT_LIST);
    // Comment lines are ordinary items here, unlike in the list that switches cheats, so they can
    // be opened and edited too.
    for (const CheatEntry& cheat : cheat_list) menu.add(text_or_none(cheat.name));
    menu.show(bitmap);
    menu.move();
    check_cheat_keys(highlighted_cheat(menu));

    // At most one of the three happens in a frame, so the row number is never used for a second
    // change after the list has moved.
    if (menu.item_selected()) {
        editor.open();
    } else if (pressed_accelerating(IPT_UI_ADD_CHEAT, ROW_SPEED)) {
        cheat_insert_new(menu.row());
    } else if (pressed_accelerating(IPT_UI_DELETE_CHEAT, delete_speed)) {
        cheat_delete(menu.row());
        screen_request_full_refresh();
    }
    return menu.result();
}

}  // namespace vesk
