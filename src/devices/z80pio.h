// Zilog Z80 PIO: two 8-bit ports with handshake lines, interrupting through the Z80's daisy chain.
// A machine has one at most, so `which` is always 0. Port 0 is A; any other number is B.
#pragma once

#include "devices/pins.h"

namespace vesk {

struct Z80PioInterface {
    OutputLine intr = nullptr;  // is given the chip's daisy-chain state
    OutputLine rdyA = nullptr;
    OutputLine rdyB = nullptr;
};

void z80pio_config(const Z80PioInterface& interface);

// The CPU's side.
void z80pio_control_write(int which, int port, u8 data);
u8 z80pio_control_read(int which, int port);
void z80pio_data_write(int which, int port, u8 data);
u8 z80pio_data_read(int which, int port);

// The peripheral's side.
void z80pio_port_write(int which, int port, u8 data);
u8 z80pio_port_read(int which, int port);
void z80pio_strobe(int which, int port, bool level);
inline void z80pio_strobe_a_w(int which, bool level) { z80pio_strobe(which, 0, level); }
inline void z80pio_strobe_b_w(int which, bool level) { z80pio_strobe(which, 1, level); }

// The chip's entry in a daisy chain.
void z80pio_reset(int which);
int z80pio_interrupt(int which);
void z80pio_reti(int which);
inline void z80pio_0_reset() { z80pio_reset(0); }

// Address bit 0 selects control rather than data, bit 1 port B.
void z80pio_0_w(u32 offset, u8 data);
u8 z80pio_0_r(u32 offset);

inline void z80pio_0_porta_w(u32, u8 data) { z80pio_port_write(0, 0, data); }
inline void z80pio_0_portb_w(u32, u8 data) { z80pio_port_write(0, 1, data); }
inline u8 z80pio_0_porta_r(u32) { return z80pio_port_read(0, 0); }
inline u8 z80pio_0_portb_r(u32) { return z80pio_port_read(0, 1); }

}  // namespace vesk
