/*
 * Keeps switched-on cheats in force by applying their patches once a frame. cheat_frame_update
 * drives it: it looks at a cheat's activation key, then run_cheat lets is_due time the patches and
 * hands those that are due to apply. Where a type is to be undone, the host's byte is saved in the
 * cheat's backups before it is written, and cheat_activate puts it back at switch-off. The flags
 * in engine are shared by the frame update, the keys and the menus, and cheat_stop resets them.
 */
#include "ui/cheat/cheat_engine.h"

#include <utility>

#include "core/cpu_interface.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "ui/cheat/cheat.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/cheat/cheat_menus.h"
#include "ui/cheat/search.h"
#include "ui/cheat/watches.h"
#include "ui/list_menu.h"
#include "ui/ui.h"

namespace vesk {
namespace {

struct Engine {
    bool cheats_enabled = true;
    bool cheat_used = false;
    bool cheat_menu_active = false;
};

Engine engine;

// --- Targets and operations ---------------------------------------------------------------------

u8 read_byte(const SubCheat& patch) { return cpunum_read_byte(patch.cpu, patch.address); }

// The editor can move an active patch, so this is looked at before each write.
u8* host_byte_backed_up(CheatEntry& cheat, const SubCheat& patch) {
    u8* const byte = cheat_host_byte(patch.type, patch.cpu, patch.address);
    // A byte is saved once, so with two patches on it the second cannot record the first one's
    // value as the original.
    if (byte && patch.type.is_undone() &&
        std::ranges::find(cheat.backups, byte, &CheatEntry::Backup::byte) == cheat.backups.end()) {
        cheat.backups.push_back({byte, *byte});
    }
    return byte;
}

// With data 0x0F, setting bits turns 0x30 into 0x3F, and clearing them turns 0x3F back into 0x30.
u8 combine(const SubCheat& patch, u8 old_value) {
    switch (patch.type.operation) {
    case CheatOperation::set_bits: return old_value | patch.data;
    case CheatOperation::clear_bits: return old_value & ~patch.data;
    default: return patch.data;
    }
}

void apply(CheatEntry& cheat, const SubCheat& patch) {
    if (patch.type.target == CheatTarget::cpu_space) {
        // A read can have effects of its own, so a plain write makes none.
        const bool plain = patch.type.operation == CheatOperation::write;
        cpunum_write_byte(patch.cpu, patch.address, combine(patch, plain ? 0 : read_byte(patch)));
    } else if (u8* const byte = host_byte_backed_up(cheat, patch)) {
        *byte = combine(patch, *byte);
    }
}

// --- Timings ------------------------------------------------------------------------------------

// Moves the patch's timing on by a frame.
bool is_due(SubCheat& patch) {
    SubCheat::Progress& progress = patch.progress;
    if (progress.frames_to_wait > 0) {
        --progress.frames_to_wait;
        return false;
    }

    const CheatTiming timing = patch.type.timing;
    // At 60 frames a second, a pause of 2 seconds is 120 frames, so a repeating at_once patch is
    // due on every 121st frame.
    const int pause = int(patch.type.pause_seconds * Machine->mdesc->frame_rate);
    if (timing == CheatTiming::at_once) {
        progress.frames_to_wait = pause;
        return true;
    }
    if (timing == CheatTiming::after_difference) {
        // A reading other than the patch's data arms the patch; after the pause it is written
        // without a second look at the byte.
        if (std::exchange(progress.armed, false)) return true;
        if (read_byte(patch) != patch.data) progress = {.armed = true, .frames_to_wait = pause};
        return false;
    }

    if (!progress.armed) {
        // One frame is let pass between the snapshot and the first comparison. With a snapshot of
        // 10 and a trend of 1, a reading of 11 is not due, while 10 and 12 are.
        progress = {.armed = true, .snapshot = read_byte(patch), .frames_to_wait = 1};
        return false;
    }
    // Disarming makes a new snapshot come before the next comparison; otherwise the first one
    // stays in use.
    if (timing == CheatTiming::off_trend) progress.armed = false;
    return read_byte(patch) != progress.snapshot + patch.type.trend;
}

void run_cheat(CheatEntry& cheat) {
    bool all_done = true;
    for (SubCheat& patch : cheat.subcheats) {
        if (!patch.progress.done && patch.type.target != CheatTarget::none && is_due(patch)) {
            apply(cheat, patch);
            patch.progress.done = patch.type.once;
        }
        // A repeating patch, or one without a target, never becomes done and so keeps its cheat
        // switched on.
        all_done &= patch.progress.done;
    }
    if (all_done) cheat_activate(cheat, false);
}

// --- Keys ---------------------------------------------------------------------------------------

void check_activation_key(CheatEntry& cheat) {
    if (!cheat.activation_key || cheat.kind.is_comment() || cheat.kind.is_selectable()) return;
    const bool held = input_code_pressed(*cheat.activation_key);
    // The exchange comes first so that key_held is updated whether or not the key is down; a key
    // held for many frames switches the cheat once.
    if (!std::exchange(cheat.key_held, held) && held) {
        cheat_activate(cheat, cheat.kind.once || !cheat.active);
    }
}

void toggle_and_tell(bool& flag, UiString name) {
    flag = !flag;
    ui_popup_message_timed(1, "%s %s", ui_string_lookup(name).c_str(), on_or_off(flag).c_str());
}

void check_toggle_key() {
    if (!ui_type_pressed_once(IPT_UI_TOGGLE_CHEAT)) return;
    if (shift_held()) {
        toggle_and_tell(watches_shown, UI_STR_WATCHPOINTS);
    } else if (std::ranges::any_of(cheat_list, &CheatEntry::active)) {
        // Freezing leaves the cheats active and their bytes as patched; the frame update just
        // passes them over.
        toggle_and_tell(engine.cheats_enabled, UI_STR_CHEATS);
    }
}

}  // namespace

void cheat_start() {
    cheat_stop();
    watches_reset();
    cheat_menus_reset();
    cheat_load_database();
    search_areas_default();
}

void cheat_stop() {
    engine = {};
    cheat_list.clear();
    search_reset();
}

bool cheats_used() { return engine.cheat_used; }
void cheats_resume() { engine.cheats_enabled = true; }
void cheats_ignore_keys() { engine.cheat_menu_active = true; }

void cheat_activate(CheatEntry& cheat, bool on) {
    if (std::exchange(cheat.active, on) == on) return;
    if (!on) {
        for (const CheatEntry::Backup& backup : cheat.backups) *backup.byte = backup.value;
        cheat.backups.clear();
        return watches_close_owned(cheat);
    }

    engine.cheat_used = true;
    for (SubCheat& patch : cheat.subcheats) {
        patch.progress = {};
        if (patch.type.number == CHEAT_TYPE_WATCH) watch_open(patch.cpu, patch.address, &cheat);
        // The byte is saved here, before the cheat's first write, even if the patch is not due for
        // some time.
        host_byte_backed_up(cheat, patch);
    }
}

void cheat_frame_update(Bitmap* bitmap) {
    cheat_watches_draw(bitmap);
    if (engine.cheats_enabled) {
        for (CheatEntry& cheat : cheat_list) {
            if (!engine.cheat_menu_active) check_activation_key(cheat);
            if (cheat.active) run_cheat(cheat);
        }
    }
    check_toggle_key();
    // The flag lasts one frame, so a menu has to call cheats_ignore_keys again for each frame it
    // is open.
    engine.cheat_menu_active = false;
}

}  // namespace vesk
