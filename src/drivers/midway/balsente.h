// What the Bally/Sente board shares with Gridlee's: a 17-bit polynomial counter read as random
// numbers, and an interrupt on every 64th scanline; and the board's sound, a Z80 that drives six
// CEM3394 synthesizers and reaches the main board over a pair of serial ports.
#pragma once

#include <optional>
#include <vector>

#include "drivers/driver.h"

namespace vesk {

// The counter's output bit and its bits 3 to 10 at each of its 0x20000 steps.
struct Poly17 {
    std::vector<u8> bit;
    std::vector<u8> value;
};
Poly17 make_poly17();

// The byte of the counter that a read at this moment of the CPU's run sees.
u8 poly17_random(const Poly17& tables);

// IRQ at scanlines 64, 128, 192 and 256, each held for 0.9 of a scanline: the timer made once a
// run, and armed at reset for scanline 0. The callback gets each scanline as it comes.
Timer* scanline_irq_timer(std::string_view module, void (*on_scanline)(int scanline));
void scanline_irq_arm(Timer* timer);

// Bytes that arrive a fixed time after they are sent, each at its own moment and in the order
// sent, as the ADC's conversions and the serial link's bytes do. The owner saves the fields with
// its state and gives the line a board timer of its own, whose callback takes the arrival.
struct DelayedBytes {
    static constexpr u16 capacity = 64;
    u8 bytes[capacity] = {};
    double gaps[capacity] = {};  // from the arrival of the byte before
    u8 head = 0;
    u16 count = 0;
};

// A byte sent when the line is full is lost.
void delayed_send(DelayedBytes& line, Timer* timer, double delay, u8 byte);

// The byte that has arrived, with the timer armed for the next; none where a loaded state left
// nothing on its way.
std::optional<u8> delayed_arrival(DelayedBytes& line, Timer* timer, double delay);

// --- The sound board
// ------------------------------------------------------------------------------

void balsente_sound_add(MachineDescription& md);
void balsente_sound_start();
void balsente_sound_reset();

// The main board's side of the serial link.
u8 balsente_acia_r(u32 offset);
void balsente_acia_w(u32 offset, u8 data);

}  // namespace vesk
