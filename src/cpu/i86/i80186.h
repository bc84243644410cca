// The 80186's on-chip peripherals: the interrupt controller, three timers counting at a quarter of
// the 8 MHz clock, two DMA channels, the chip selects and the relocation register, in the 256-byte
// control block. The CPU core knows nothing of them: the board puts the block's doors in its maps,
// and the controller raises the core's INTR and answers its acknowledge.
//
// What the timers and the DMA channels drive lies on the board, which says how through
// `I80186Wiring`. The DMA channels move nothing by themselves: the board's sound stream plays
// each started channel's bytes and moves its source and count.
#pragma once

#include "base/types.h"

namespace vesk {

struct I80186Wiring {
    int cpu = 0;
    int resume_trigger = 0;  // fired when an interrupt is raised
    // A changed max count of a timer: the board may take a rate from it.
    void (*max_count_written)(int timer, bool max_b, u16 count) = nullptr;
    // Timer 1's max counts set a rate and nothing else.
    bool timer1_only_sets_rate = false;
    // What a started channel's destination feeds, or -1; the channel then plays at its rate.
    int (*dma_target)(u32 destination) = nullptr;
    double (*target_frequency)(int target) = nullptr;
    void (*catch_up_dma)() = nullptr;
    // The 768 bytes that the peripheral chip select decodes.
    u8 (*peripheral_r)(u32 offset) = nullptr;
    void (*peripheral_w)(u32 offset, u8 data) = nullptr;
};

struct I80186Dma {
    u32 source = 0;  // 20 bits
    u32 destination = 0;
    u16 count = 0;
    u16 control = 0;
    bool finished = false;
    int target = -1;  // what the destination named when the channel started

    bool started() const { return control & 0x0002; }
};

// Once a run, at sound start: makes the timers and puts the state into saved states.
void i80186_start(const I80186Wiring& wiring);
void i80186_reset();

// The I/O space and the memory rows that the board leaves to the control block and the peripheral
// area, wherever the program has placed them. A memory row passes its first address.
u8 i80186_port_r(u32 port);
void i80186_port_w(u32 port, u8 data);
u8 i80186_memory_read(u32 address);
void i80186_memory_write(u32 address, u8 data);

template <u32 Start>
u8 i80186_memory_r(u32 offset) {
    return i80186_memory_read(Start + offset);
}

template <u32 Start>
void i80186_memory_w(u32 offset, u8 data) {
    i80186_memory_write(Start + offset, data);
}

// The external lines INT0-INT3 (bits 4-7 of the request register), as the board drives them.
void i80186_request(u16 bits, bool on);
bool i80186_level_triggered(int line);
void i80186_update_interrupts();

I80186Dma& i80186_dma(int channel);

}  // namespace vesk
