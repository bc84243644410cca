// A running game whose menus a test works with the keys, and reads off the screen.
#pragma once

#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "support/fake_host.h"
#include "support/headless_machine.h"
#include "support/sample_ports.h"
#include "support/screen_text.h"
#include "support/scripted_cpu.h"
#include "ui/ui.h"
#include "video/bitmap.h"

namespace vesk {

// A board whose CPU leaves its memory alone: ROM, RAM, and a latch that is only a handler.
inline void construct_idle_board(MachineDescription& md) {
    static constexpr WriteFunction<u8> latch_w = [](u32, u8) {};
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
        {0x4000, 0x40ff, HANDLER_RAM, HANDLER_RAM},
        {0x5000, 0x5000, HANDLER_NOP, {}},
        {0x6000, 0x6000, HANDLER_NOP, latch_w},
    };
    make_scripted(*mdesc_add_cpu(md, "", CPU_Z80, 6000)).memory(map);
    md.frame_rate = 60;
    md.screen_width = md.screen_height = 256;
    md.initial_visible_area = {0, 255, 0, 255};
    // More than 256 colours, so that the palette viewer has a second page, and one that is only
    // partly filled.
    md.total_colors = 300;
    // Clearing the screen on each update wipes what the interface drew before, so a closed menu
    // leaves no text behind to be found.
    md.video_update_fn = [](Bitmap* bitmap, const Rectangle* clip) {
        bitmap_fill(bitmap, 0, clip);
    };
}

inline constexpr RomModule idle_roms[] = {rom_region(REGION_TYPE_CPU1, 0x10000)};
inline constexpr GameRecord idle_game{
    "idle", "", "1984", "Idle", "Nobody", construct_idle_board, sample_ports, idle_roms};

// Both go through the memory map of CPU 0, as a program's own accesses would, and need a started
// machine.
inline u8 peek(u32 address) { return cpunum_read_byte(0, address); }
inline void poke(u32 address, u8 value) { cpunum_write_byte(0, address, value); }

// The colour is part of the match: text drawn inverse is not found under the default colour.
inline bool shows(std::string_view text, UiColor color = UI_COLOR_NORMAL) {
    return find_text(Machine->screen_bitmap, text, color).has_value();
}

class MenuRig : public HeadlessMachine {
public:
    explicit MenuRig(const GameRecord& game = idle_game) : HeadlessMachine(game) {}

    void start_with_cheats(std::string_view database = "") {
        // The option and the database have to be in place before start().
        run_options.cheat = true;
        if (!database.empty()) write_file("cheat.dat", database);
        start();
    }

    // Keeps the keys down for the given frames, then releases all that are held, including keys a
    // test gave to fake_host itself. The 2 frames with nothing down let the same key count as a
    // new press next time, so press(KEY_DOWN, 3) takes 3 * (1 + 2) = 9 frames.
    void hold(std::initializer_list<InputCode> keys, int frames) {
        for (const InputCode key : keys) fake_host.hold(key);
        run_frames(frames);
        fake_host.presses.clear();
        run_frames(2);
    }

    void press(InputCode key, int times = 1) {
        for (; times > 0; --times) hold({key}, 1);
    }
    void press_with(InputCode modifier, InputCode key) { hold({modifier, key}, 1); }
    void type(std::initializer_list<InputCode> keys) {
        for (const InputCode key : keys) press(key);
    }

    // Moves down to the row that holds the text.
    void go_to(std::string_view text) {
        // Compares the height of the text with that of the selection mark after every press, so a
        // row that is still scrolled out of view is reached too. The text should be one that no
        // higher line on the screen contains. After a failure the caller carries on, with the test
        // marked as failed.
        for (int tries = 0; tries < 100; ++tries) {
            const auto place = find_text(Machine->screen_bitmap, text);
            const auto mark = find_text(Machine->screen_bitmap, "\x1a");
            if (place && mark && place->y == mark->y) return;
            press(KEY_DOWN);
        }
        FAIL() << "no row with " << text;
    }

    void choose(std::string_view text) {
        go_to(text);
        press(KEY_ENTER);
    }

    // From the game, along a path of items.
    void open(std::initializer_list<std::string_view> path) {
        // Expects the menus to be closed, since Tab would close an open one.
        press(KEY_TAB);
        for (const std::string_view text : path) choose(text);
    }

    void close_menus() {
        // Checks before every press, because an Escape that reaches the game itself ends the run.
        for (int depth = 0; depth < 5 && ui_setup_menu_active(); ++depth) press(KEY_ESCAPE);
    }
};

}  // namespace vesk
