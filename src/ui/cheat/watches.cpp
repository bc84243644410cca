/*
 * Keeps a fixed table of watches and turns the bytes they point at into text on the picture. A
 * slot is in use while its byte count is not 0; opening takes the first free one, and closing sets
 * it back to its defaults but leaves it its place. Each draw reads the CPU's memory afresh, so no
 * values are stored. A watch can also be turned into a cheat, either in the list or in the cheat
 * file.
 */
#include "ui/cheat/watches.h"

#include <algorithm>
#include <bitset>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/screen.h"
#include "ui/cheat/cheat.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

// The new value is built in full from the old place before it is assigned, so the watch may be
// read while it is being replaced.
void clear_but_for_place(CheatWatch& watch) { watch = {.x = watch.x, .y = watch.y}; }

std::string byte_text(u8 byte, WatchDisplay display) {
    // A byte of 10 reads "00001010" in binary, "010" in decimal and "0A" in hex. The fixed widths
    // keep the text from shifting as the value changes.
    if (display == WATCH_BINARY) return std::bitset<8>(byte).to_string();
    return string_printf(display == WATCH_DECIMAL ? "%.3d" : "%.2X", byte);
}

std::string cheat_name_for(const CheatWatch& watch) {
    return string_printf("%s - %s (%d)", ui_string_lookup(UI_STR_WATCH).c_str(),
                         address_text(watch.cpu, watch.address).c_str(), watch.cpu);
}

}  // namespace

std::array<CheatWatch, MAX_WATCHES> watches;
bool watches_shown = true;

void watches_reset() {
    watches_shown = true;
    for (int slot = 0; slot < MAX_WATCHES; ++slot) {
        // Gives each slot its own line down the left edge: with a font 8 high, slot 3 starts at
        // 24.
        watches[slot] = {.y = slot * Machine->ui_font_height};
    }
}

void watch_open(int cpu, u32 address, const CheatEntry* owner) {
    const auto watch = std::ranges::find(watches, 0, &CheatWatch::num_bytes);
    // With all slots taken the request is dropped without a word.
    if (watch == watches.end()) return;
    *watch = {.cpu = cpu, .address = address, .num_bytes = 1, .x = watch->x, .y = watch->y};
    if (owner) watch->owner = owner->id;
}

void watches_close_owned(const CheatEntry& owner) {
    for (CheatWatch& watch : watches) {
        // A watch that no cheat owns holds an empty optional, which equals no id, so it is left
        // open.
        if (watch.owner != owner.id) continue;
        clear_but_for_place(watch);
        screen_request_full_refresh();
    }
}

void cheat_watch_all(const CheatEntry& cheat) {
    for (const SubCheat& patch : cheat.subcheats) {
        // No owner is passed, so watches_close_owned does not close these.
        if (patch.type.is_watchable()) watch_open(patch.cpu, patch.address);
    }
}

std::string watch_text(const CheatWatch& watch) {
    std::string text;
    for (int i = 0; i < watch.num_bytes; ++i) {
        if (i > 0) text += ' ';
        text += byte_text(cpunum_read_byte(watch.cpu, watch.address + i), watch.display_type);
    }
    if (watch.label_type == WATCH_LABEL_NONE) return text;
    const bool by_address = watch.label_type == WATCH_LABEL_ADDRESS;
    return text + " (" + (by_address ? address_text(watch.cpu, watch.address) : watch.label) + ")";
}

void cheat_watches_draw(Bitmap* bitmap) {
    if (!watches_shown) return;
    for (const CheatWatch& watch : watches) {
        if (watch.num_bytes != 0) ui_draw_text(bitmap, watch_text(watch), watch.x, watch.y);
    }
}

void watch_add_as_cheat(const CheatWatch& watch) {
    // Takes the first byte only, however many the watch shows.
    cheat_append(cheat_name_for(watch),
                 {watch.cpu, watch.address, cpunum_read_byte(watch.cpu, watch.address)});
}

void watch_save_as_cheat(const CheatWatch& watch) {
    cheat_save({.name = cheat_name_for(watch),
                .subcheats = {make_subcheat(watch.cpu, watch.address, 0, CHEAT_TYPE_WATCH)}});
}

}  // namespace vesk
