/*
 * Expands a short table of families into the full list of cheat types and looks types up in it by
 * number. cheat_type_list() builds the list on its first call, and the other two functions search
 * that same list. Stepping uses binary searches, so the table's rows must stay in ascending order
 * and no family may run into the numbers of the next. A number outside the list is no error: it
 * gives a type without a target.
 */
#include "ui/cheat/cheat_type.h"

#include <algorithm>
#include <vector>

namespace vesk {
namespace {

using enum CheatTarget;
using enum CheatOperation;
using enum CheatTiming;

constexpr bool once = true;
constexpr bool held = false;

// Types with consecutive numbers that differ in one respect. The row is that of the first.
enum class Family { single, pauses, trends, pickers };

// A row that names no family stands for one type only.
struct FamilyRow {
    CheatType first;
    Family family = Family::single;
};

// Sets the flag on a copy, which spares the table from spelling out the fields between the timing
// columns and this one.
constexpr CheatType on_the_bus(CheatType type) {
    type.checks_bus_width = true;
    return type;
}

// clang-format off
constexpr FamilyRow families[] = {
    {{0,  cpu_space, write,      at_once,          held}},
    {{1,  cpu_space, write,      at_once,          once}},
    {{2,  cpu_space, write,      at_once,          held}, Family::pauses},
    {{5,  cpu_space, write,      after_difference, held}, Family::pauses},
    {{8,  cpu_space, write,      off_trend,        held}, Family::trends},
    {{15, cpu_space, write,      after_difference, once}, Family::pauses},
    {{20, cpu_space, set_bits,   at_once,          held}},
    {{21, cpu_space, set_bits,   at_once,          once}},
    {{22, cpu_space, set_bits,   at_once,          held}, Family::pauses},
    {{40, cpu_space, clear_bits, at_once,          held}},
    {{41, cpu_space, clear_bits, at_once,          once}},
    {{42, cpu_space, clear_bits, at_once,          held}, Family::pauses},
    {{60, cpu_space, write,      after_change,     once}, Family::pickers},
    {{70, cpu_space, write,      at_once,          once}, Family::pickers},
    {{80, cpu_space, write,      after_change,     held}, Family::pickers},
    {{90, cpu_space, write,      at_once,          held}, Family::pickers},

    {on_the_bus({100, region,  write,      at_once, held})},
    {on_the_bus({101, region,  write,      at_once, once})},
    {           {102, region,  write,      at_once, held}},
    {           {103, region,  write,      at_once, once}},
    {on_the_bus({110, map_ram, write,      at_once, held})},
    {on_the_bus({111, map_ram, write,      at_once, once})},
    {           {112, map_ram, write,      at_once, held}},
    {           {113, map_ram, write,      at_once, once}},
    {           {120, eeprom,  write,      at_once, once}},
    {           {121, eeprom,  set_bits,   at_once, once}},
    {           {122, eeprom,  clear_bits, at_once, once}},

    {{CHEAT_TYPE_WATCH}},
    {{CHEAT_TYPE_COMMENT}},
};
// clang-format on

void add_family(std::vector<CheatType>& types, const FamilyRow& row) {
    int number = row.first.number;
    // The reference that this returns is good only until the next push_back(), so each caller uses
    // it at once.
    const auto add = [&]() -> CheatType& {
        types.push_back(row.first);
        types.back().number = number++;
        return types.back();
    };

    switch (row.family) {
    case Family::single: add(); break;
    case Family::pauses:
        // A family starting at 22 gives 22, 23 and 24, with pauses of 1, 2 and 5 seconds.
        for (const int seconds : {1, 2, 5}) add().pause_seconds = seconds;
        break;
    case Family::trends:
        // The family at 8 gives 8 to 11, for trends of -1, 0, 1 and 2.
        for (const int trend : {-1, 0, 1, 2}) add().trend = trend;
        break;
    case Family::pickers:
        for (const CheatPicker picker : {CheatPicker::hex, CheatPicker::bcd}) {
            // Three types for each picker: the family at 80 has 80 to 82 in hexadecimal and 83 to
            // 85 in BCD.
            for (int i = 0; i < 3; ++i) add().picker = picker;
            // Of the three just added, the middle one shows its value plus one, but only in a held
            // family (81 and 84, not 61 and 64), and the last one starts its range at 1 (82 and
            // 85).
            types.end()[-2].shows_plus_one = !row.first.once;
            types.back().min = 1;
        }
        break;
    }
}

}  // namespace

std::span<const CheatType> cheat_type_list() {
    // Built once and never changed afterwards, which is what keeps the returned spans valid.
    static const std::vector<CheatType> list = [] {
        std::vector<CheatType> types;
        for (const FamilyRow& row : families) add_family(types, row);
        return types;
    }();
    return list;
}

CheatType cheat_type(int number) {
    const std::span<const CheatType> list = cheat_type_list();
    const auto found = std::ranges::find(list, number, &CheatType::number);
    // The unknown number is kept in the result, so the editor can still show it and step on from
    // it.
    return found != list.end() ? *found : CheatType{number};
}

int cheat_type_step(int number, int direction) {
    const std::span<const CheatType> list = cheat_type_list();
    // Only the sign of the direction counts, so an accelerated step still moves by one type. The
    // starting number need not be in the list: up from 12 gives 15, and up from 999 wraps to 0.
    if (direction > 0) {
        const auto above = std::ranges::upper_bound(list, number, {}, &CheatType::number);
        return above != list.end() ? above->number : list.front().number;
    }
    // The entry before the first one that is not below the number: down from 15 gives 11, and down
    // from 0 wraps to 999.
    const auto not_below = std::ranges::lower_bound(list, number, {}, &CheatType::number);
    return not_below != list.begin() ? not_below[-1].number : list.back().number;
}

}  // namespace vesk
