// The TMPZ84C011, a Z80 with a CTC and five parallel ports on the chip, and the sound board that
// Nichibutsu built round one.
#pragma once

#include "cpu/z80/daisy_chain.h"
#include "devices/z80ctc.h"
#include "drivers/driver.h"

namespace vesk {

enum PioPort { PIO_A, PIO_B, PIO_C, PIO_D, PIO_E, PIO_COUNT };

// The board's side of the parallel ports. The handlers' offset is the port.
struct ParallelWiring {
    ReadFunction<u8> input;
    WriteFunction<u8> output;
};

// The five parallel ports: a data latch each, and a direction register whose set bits drive the
// latch's bits out. The other bits read what the board puts on them.
struct TMPZ84C011_PIO {
    u8 latch[PIO_COUNT];
    u8 direction[PIO_COUNT];
};

template <const ParallelWiring& Wiring, int Ctc>
class Tmpz84c011 {
    static inline TMPZ84C011_PIO pio;

    template <PioPort First>
    static u8 data_r(u32 offset) {
        const u32 port = First + offset;
        return (Wiring.input(port) & ~pio.direction[port]) |
               (pio.latch[port] & pio.direction[port]);
    }

    template <PioPort First>
    static void data_w(u32 offset, u8 data) {
        pio.latch[First + offset] = data;
        Wiring.output(First + offset, data);
    }

    template <PioPort First>
    static u8 direction_r(u32 offset) {
        return pio.direction[First + offset];
    }

    template <PioPort First>
    static void direction_w(u32 offset, u8 data) {
        pio.direction[First + offset] = data;
    }

public:
    static constexpr Z80DaisyList daisy_chain = {
        {{z80ctc_reset, z80ctc_interrupt, z80ctc_reti, Ctc}}};

    // clang-format off
    static constexpr MapRow<u8> ports[] = {
        {0x10, 0x13, z80ctc_r<Ctc>,      z80ctc_w<Ctc>},
        {0x30, 0x30, data_r<PIO_D>,      data_w<PIO_D>},
        {0x34, 0x34, direction_r<PIO_D>, direction_w<PIO_D>},
        {0x40, 0x40, data_r<PIO_E>,      data_w<PIO_E>},
        {0x44, 0x44, direction_r<PIO_E>, direction_w<PIO_E>},
        {0x50, 0x52, data_r<PIO_A>,      data_w<PIO_A>},
        {0x54, 0x56, direction_r<PIO_A>, direction_w<PIO_A>},
    };
    // clang-format on

    // Every port starts out driving zeros.
    static void start() {
        start_state("tmpz84c011_" + std::to_string(Ctc), pio, pio.latch, pio.direction);
        for (u32 port = 0; port < PIO_COUNT; ++port) Wiring.output(port, 0);
    }
};

// For a CTC's interrupt output.
template <int Cpu>
void ctc_interrupt(int state) {
    cpu_set_irq_line_with_vector(Cpu, 0, LINE_HOLD, z80_daisy_vector(0, state));
}

// The second CPU, with a YM3812 and two DACs. It has the machine's last CTC, number `Ctc`, which
// the machine configures itself.
template <int Ctc>
void mdesc_add_sound_board(MachineDescription& md);

template <int Ctc>
void sound_board_start();

// The sound CPUs see their ROM beyond the first 32 KB through a bank.
inline void sound_rom_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU2, 0x8000 + (data & 3) * 0x8000);
}

constexpr u8 reverse_bits(u8 value) {
    u8 reversed = 0;
    for (unsigned n = 0; n < 8; ++n) reversed = reversed << 1 | bit(value, n);
    return reversed;
}

// These boards wire a bank of switches to the bus the other way round.
template <int Port>
u8 reversed_port_r(u32) {
    return reverse_bits(input_port_read(Port));
}

}  // namespace vesk
