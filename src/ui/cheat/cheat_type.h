// What the type number of a patch means: a target, an operation on it, and a timing.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

inline constexpr int CHEAT_TYPE_WATCH = 998;    // opens a watch on its address
inline constexpr int CHEAT_TYPE_COMMENT = 999;  // only a line in the list

enum class CheatTarget : u8 {
    none,
    cpu_space,  // through the CPU's map, handlers and all
    region,     // the CPU's region, ROM included
    map_ram,    // the memory behind a row of the CPU's map, past the row's handler
    eeprom,
};

enum class CheatOperation : u8 { write, set_bits, clear_bits };

enum class CheatTiming : u8 {
    at_once,           // and again after each pause
    after_difference,  // a pause after the byte was seen to differ from the data
    off_trend,         // when the byte has not changed by `trend` within two frames
    after_change,      // whenever the byte differs from what it was at first
};

// How the user chooses the data, if at all.
enum class CheatPicker : u8 { none, hex, bcd };

struct CheatType {
    int number = 0;
    CheatTarget target = CheatTarget::none;
    CheatOperation operation = CheatOperation::write;
    CheatTiming timing = CheatTiming::at_once;
    bool once = false;
    int pause_seconds = 0;
    int trend = 0;
    bool checks_bus_width = false;

    CheatPicker picker = CheatPicker::none;
    u8 min = 0;
    bool shows_plus_one = false;

    bool is_selectable() const { return picker != CheatPicker::none; }
    bool is_comment() const { return number == CHEAT_TYPE_COMMENT; }

    // The game never repairs these targets, so what is held there is undone at switch-off.
    bool is_undone() const {
        return !once && (target == CheatTarget::region || target == CheatTarget::map_ram);
    }

    bool is_watchable() const {
        return target != CheatTarget::none && !(once && timing == CheatTiming::after_difference);
    }
};

// Every type that means something, by ascending number.
std::span<const CheatType> cheat_type_list();

// A number that is not in the list has no target.
CheatType cheat_type(int number);

// The next number in the list, up or down and round its ends.
int cheat_type_step(int number, int direction);

}  // namespace vesk
