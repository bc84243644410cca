// Zilog Z80 CTC: four channels that divide the system clock or count edges on a trigger input, and
// interrupt through the Z80's daisy chain. A machine may have two.
#pragma once

#include <array>

#include "audio/chip_port.h"
#include "devices/pins.h"

namespace vesk {

inline constexpr int MAX_CTCS = 2;

struct Z80CtcInterface {
    int count = 1;
    std::array<int, MAX_CTCS> clock{};
    std::array<u8, MAX_CTCS> no_timer_mask{};  // channels that only ever count edges
    std::array<OutputLine, MAX_CTCS> intr{};   // is given the chip's daisy-chain state

    // Pulsed as channels 0 to 2 reach zero.
    std::array<OutputPins, MAX_CTCS> zc0{};
    std::array<OutputPins, MAX_CTCS> zc1{};
    std::array<OutputPins, MAX_CTCS> zc2{};
};

// Once a run, where the machine starts: the chips' registers go into saved states there.
void z80ctc_config(const Z80CtcInterface& interface);

void z80ctc_write(int which, u32 offset, u8 data);
u8 z80ctc_read(int which, u32 offset);
void z80ctc_trigger(int which, int channel, bool level);

// In seconds; 0 while the channel is reset or counts edges.
double z80ctc_get_period(int which, int channel);

// The chip's entry in a daisy chain.
void z80ctc_reset(int which);
int z80ctc_interrupt(int which);
void z80ctc_reti(int which);

template <int Chip>
inline constexpr auto& z80ctc_w = chip_offset_w<z80ctc_write, Chip>;
template <int Chip>
inline constexpr auto& z80ctc_r = chip_offset_r<z80ctc_read, Chip>;

// As another channel's zero-count output, this chains the two.
template <int Chip, int Channel>
inline constexpr auto& z80ctc_trg_w = chip_port_w<z80ctc_trigger, Chip, Channel>;

inline void z80ctc_0_reset() { z80ctc_reset(0); }
inline void z80ctc_1_reset() { z80ctc_reset(1); }

inline constexpr auto& z80ctc_chip0_w = z80ctc_w<0>;
inline constexpr auto& z80ctc_chip1_w = z80ctc_w<1>;
inline constexpr auto& z80ctc_chip0_r = z80ctc_r<0>;
inline constexpr auto& z80ctc_chip1_r = z80ctc_r<1>;

inline constexpr auto& z80ctc_0_trg0_w = z80ctc_trg_w<0, 0>;
inline constexpr auto& z80ctc_0_trg1_w = z80ctc_trg_w<0, 1>;
inline constexpr auto& z80ctc_0_trg2_w = z80ctc_trg_w<0, 2>;
inline constexpr auto& z80ctc_0_trg3_w = z80ctc_trg_w<0, 3>;
inline constexpr auto& z80ctc_1_trg0_w = z80ctc_trg_w<1, 0>;
inline constexpr auto& z80ctc_1_trg1_w = z80ctc_trg_w<1, 1>;
inline constexpr auto& z80ctc_1_trg2_w = z80ctc_trg_w<1, 2>;
inline constexpr auto& z80ctc_1_trg3_w = z80ctc_trg_w<1, 3>;

}  // namespace vesk
