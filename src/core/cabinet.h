// What a board drives in its cabinet: coin counters, coin lockouts, tickets and lamps.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

inline constexpr int COIN_SLOTS = 4;

// The counts are kept from run to run in the game's settings.
extern std::array<u32, COIN_SLOTS> coin_counts;
extern std::array<bool, COIN_SLOTS> coin_last_state;
extern std::array<bool, COIN_SLOTS> coin_lockouts;
extern u32 dispensed_tickets;
extern u32 led_state;

// Counts rising edges. Slots and lamps that do not exist are ignored.
void coin_counter_update(u32 slot, bool on);
void coin_lockout_set(u32 slot, bool on);
void coin_lockout_set_all(bool on);
void board_led_set(u32 led, bool on);

// Back to a cabinet that has never been used.
void cabinet_clear();

}  // namespace vesk
