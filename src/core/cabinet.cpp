/*
 * Keeps a cabinet's outputs in globals that small setters update and cabinet_clear zeroes
 * together.
 */
#include "core/cabinet.h"

#include "base/bits.h"

namespace vesk {

std::array<u32, COIN_SLOTS> coin_counts;
std::array<bool, COIN_SLOTS> coin_last_state;
std::array<bool, COIN_SLOTS> coin_lockouts;
u32 dispensed_tickets;
u32 led_state;

void coin_counter_update(u32 slot, bool on) {
    if (slot >= COIN_SLOTS) return;
    // The last level is stored after this test, so a line held on counts once: on, on, off, on
    // adds 2.
    if (on && !coin_last_state[slot]) ++coin_counts[slot];
    coin_last_state[slot] = on;
}

void coin_lockout_set(u32 slot, bool on) {
    if (slot < COIN_SLOTS) coin_lockouts[slot] = on;
}

void coin_lockout_set_all(bool on) { coin_lockouts.fill(on); }

void board_led_set(u32 led, bool on) {
    if (led < 32) led_state = with_bit(led_state, led, on);
}

void cabinet_clear() {
    coin_counts = {};
    coin_last_state = {};
    coin_lockouts = {};
    dispensed_tickets = 0;
    led_state = 0;
}

}  // namespace vesk
