// The memory search's screens, and the cheat options.
#include "base/text.h"
#include "core/input_defaults.h"
#include "core/screen.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/cheat/cheat_menus.h"
#include "ui/cheat/search.h"
#include "ui/cheat/watches.h"

namespace vesk {
namespace {

// search_results is asked for at most this many, so the keys that act on the whole list reach
// these and not the candidates beyond them.
constexpr size_t most_results_listed = 500;
constexpr int drop_speed = 6;

// Indexed by SearchComparison, so the texts stand in that enum's order. The size of the array is
// also the limit for stepping the setting: a comparison without a text here could not be chosen.
constexpr const char* comparison_names[] = {"E", "L", "G", "LE", "GE", "NE", "FE"};
constexpr UiString speed_names[] = {UI_STR_FAST, UI_STR_MEDIUM, UI_STR_SLOW, UI_STR_VERY_SLOW,
                                    UI_STR_ALL_MEMORY};

SearchSettings& settings = search_settings;

// --- Starting and continuing: the CPU's row, then one for each kind of search -------------------

constexpr int cpu_row = 0;

// The CPU takes row 0, so row 1 is SEARCH_LIVES (0) and row 5 is SEARCH_CHANGED (4). This holds
// only while add_search_rows adds its rows in the order of SearchKind.
SearchKind kind_in_row(int row) { return SearchKind(row - 1); }

// A new search has nothing to compare with, and so no use for most of the settings.
void add_search_rows(ListMenu& menu, bool continuing) {
    // Leaves the value out on the screen that starts a search. The lives row goes round this
    // helper, since its value is needed there too.
    const auto add = [&](UiString text, std::string value) {
        menu.add(text, continuing ? ListMenu::Value(value) : std::nullopt);
    };
    menu.add(UI_STR_CPU, std::to_string(settings.cpu));
    menu.add(UI_STR_SEARCH_LIVES, value_text(settings.value));
    add(UI_STR_SEARCH_TIMERS, string_printf("%+d", settings.delta));
    add(UI_STR_SEARCH_ENERGY, comparison_names[settings.comparison]);
    add(UI_STR_SEARCH_STATUS, settings.status_differs ? "NE" : "E");
    add(UI_STR_SEARCH_CHANGED, settings.differs_from_start ? "NE" : "E");
}

void step_setting(SearchKind kind, int direction) {
    switch (kind) {
    // The value is a byte and wraps: one step up from 255 gives 0, and one down from 0 gives 255.
    case SEARCH_LIVES: settings.value += direction; break;
    case SEARCH_TIMERS: settings.delta += direction; break;
    case SEARCH_ENERGY:
        step_choice(settings.comparison, direction, std::size(comparison_names));
        break;
    // The direction picks the side rather than toggling: right gives "NE" and left gives "E",
    // however often it is pressed.
    case SEARCH_STATUS: settings.status_differs = direction > 0; break;
    case SEARCH_CHANGED: settings.differs_from_start = direction > 0; break;
    }
}

void step_search_cpu(int direction) {
    const int before = settings.cpu;
    settings.cpu = cpu_step(before, direction);
    // The enabled areas are counted by the rows of one CPU's write map, so they mean nothing for
    // another CPU and have to be chosen again.
    if (settings.cpu != before) search_areas_default();
}

int search_menu(Bitmap* bitmap, int selected, bool continuing) {
    ListMenu menu(selected, CHEAT_FORM);
    add_search_rows(menu, continuing);
    menu.show(bitmap);
    menu.move();

    const int step = accelerating_sideways_step(VALUE_SPEED);
    if (menu.row() == cpu_row) {
        // The CPU is fixed once a search is under way, because the candidates are addresses of the
        // CPU it began with.
        if (step != 0 && !continuing) step_search_cpu(step);
    } else if (menu.on_item()) {
        const SearchKind kind = kind_in_row(menu.row());
        // Lets through the same rows that add_search_rows gives a value, so a setting that is not
        // shown cannot be changed unseen.
        if (step != 0 && (continuing || kind == SEARCH_LIVES)) step_setting(kind, step);
        if (kind == SEARCH_LIVES) type_byte(settings.value);
        // Shift held at the moment of selection becomes `exact`.
        if (menu.item_selected()) (continuing ? search_continue : search_start)(kind, shift_held());
    }
    return menu.result();
}

// --- Options ------------------------------------------------------------------------------------

enum OptionRow { OPTION_AREAS, OPTION_SPEED, OPTION_RELOAD };

std::string kind_of(const WriteRow& row) {
    // Banks are numbered from 1: HANDLER_BANK1 itself gives "BANK1", and the value two above it
    // "BANK3".
    if (row.is_bank()) return string_printf("BANK%d", row.value - HANDLER_BANK1 + 1);
    switch (row.value) {
    case HANDLER_RAM: return "RAM";
    case HANDLER_ROM: return "ROM";
    case HANDLER_RAMROM: return "RAMROM";
    case HANDLER_NOP: return "NOP";
    default: return "CUSTOM";
    }
}

int search_menu_areas(Bitmap* bitmap, int selected) {
    ListMenu menu(selected, CHEAT_LIST);
    // `i` runs alongside the map's rows, so the menu row, the map row and the flag in area_enabled
    // share one index. The flags must have been set for this same CPU.
    for (size_t i = 0; const WriteRow& row : write_map_rows(settings.cpu)) {
        menu.add(address_text(settings.cpu, row.start) + "-" + address_text(settings.cpu, row.end) +
                     " " + kind_of(row),
                 on_or_off(settings.area_enabled[i++]));
    }
    menu.show(bitmap);
    menu.move();
    // Either direction flips the flag. The row may index the flags only while it is on an item.
    if (accelerating_sideways_step(ROW_SPEED) != 0 && menu.on_item()) {
        settings.area_enabled[menu.row()].flip();
    }
    return menu.result();
}

}  // namespace

int search_menu_start(Bitmap* bitmap, int selected) { return search_menu(bitmap, selected, false); }

int search_menu_continue(Bitmap* bitmap, int selected) {
    return search_menu(bitmap, selected, true);
}

int search_menu_results(Bitmap* bitmap, int selected) {
    const std::vector<SearchResult> results = search_results(most_results_listed);
    ListMenu menu(selected, CHEAT_LIST);
    for (const SearchResult& result : results) {
        menu.add(address_text(settings.cpu, result.address) +
                 string_printf(" = %.2X %.2X", result.start_value, result.last_value));
    }
    menu.show(bitmap);
    menu.move();

    std::span<const SearchResult> chosen = results;
    // Shift takes the whole list, otherwise just the current row. Off the items the span is empty,
    // but its offset must still not exceed the number of results: with three of them, row 3 and a
    // count of 0 is allowed.
    if (!shift_held()) chosen = chosen.subspan(menu.row(), menu.on_item() ? 1 : 0);
    if (ui_type_pressed_once(IPT_UI_WATCH_VALUE)) {
        for (const SearchResult& result : chosen) watch_open(settings.cpu, result.address);
    }
    if (ui_type_pressed_once(IPT_UI_ADD_CHEAT)) std::ranges::for_each(chosen, search_add_cheat);
    // Takes one result even with shift held. The list is a copy fetched for this frame, so the
    // drop shows when the screen is next built.
    if (pressed_accelerating(IPT_UI_DELETE_CHEAT, drop_speed) && menu.on_item()) {
        search_drop_result(results[menu.row()]);
        screen_request_full_refresh();
    }
    return menu.result();
}

int cheat_menu_options(Bitmap* bitmap, int selected) {
    Submenu& areas = cheat_menus.inner;
    // While the areas are open they take over the whole frame, and this screen's own row is only
    // passed along so that it is not lost.
    if (areas.is_open()) return areas.update(search_menu_areas(bitmap, areas.selected()), selected);

    ListMenu menu(selected, CHEAT_FORM);
    // The rows have to follow OptionRow, which the code below compares them with.
    menu.add(UI_STR_SELECT_AREAS);
    menu.add(UI_STR_SEARCH_SPEED, ui_string_lookup(speed_names[settings.speed]));
    menu.add(UI_STR_RELOAD_DATABASE);
    menu.show(bitmap);
    menu.move();

    const int step = accelerating_sideways_step(ROW_SPEED);
    if (step != 0 && menu.row() == OPTION_SPEED) {
        step_choice(settings.speed, step, std::size(speed_names));
        // The speed decides the default areas, so a change of speed also replaces any that were
        // picked by hand.
        search_areas_default();
        screen_request_full_refresh();
    }
    if (menu.item_selected()) {
        if (menu.row() == OPTION_AREAS) areas.open();
        if (menu.row() == OPTION_RELOAD) cheat_load_database();
    }
    return menu.result();
}

}  // namespace vesk
