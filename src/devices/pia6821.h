// Motorola 6821 PIA: two 8-bit ports, each with two control lines and an interrupt output. A
// machine may have eight.
#pragma once

#include "audio/chip_port.h"
#include "core/byte_lanes.h"
#include "devices/pins.h"

namespace vesk {

inline constexpr int MAX_PIAS = 8;

// The usual order of the registers is port A, control A, port B, control B. With the two address
// lines exchanged it is port A, port B, control A, control B.
enum PiaOrdering { PIA_STANDARD_ORDERING, PIA_ALTERNATE_ORDERING };

struct Pia6821Interface {
    InputPins in_a = nullptr;
    InputPins in_b = nullptr;
    InputPins in_ca1 = nullptr;  // the four lines are polled as their control register is read
    InputPins in_cb1 = nullptr;
    InputPins in_ca2 = nullptr;
    InputPins in_cb2 = nullptr;
    OutputPins out_a = nullptr;
    OutputPins out_b = nullptr;
    OutputPins out_ca2 = nullptr;
    OutputPins out_cb2 = nullptr;

    // Outputs that name the same function, of any PIAs, are wired together.
    OutputLine irq_a = nullptr;
    OutputLine irq_b = nullptr;
};

// A game's init function clears all and configures its chips; a machine reset resets them.
void pia6821_clear_all();
void pia6821_configure(int which, PiaOrdering ordering, const Pia6821Interface& interface);
void pia6821_reset_all();

u8 pia6821_read(int which, u32 offset);
void pia6821_write(int which, u32 offset, u8 data);

// What the board puts on a port or a control line, and what it last put there.
void pia6821_set_input(int which, PortInput input, u8 data);
u8 pia6821_get_input(int which, PortInput input);

inline void pia6821_set_input_a(int which, u8 data) {
    pia6821_set_input(which, INPUT_PORT_A, data);
}
inline void pia6821_set_input_b(int which, u8 data) {
    pia6821_set_input(which, INPUT_PORT_B, data);
}
inline void pia6821_set_ca1(int which, bool level) { pia6821_set_input(which, INPUT_CA1, level); }
inline void pia6821_set_ca2(int which, bool level) { pia6821_set_input(which, INPUT_CA2, level); }
inline void pia6821_set_cb1(int which, bool level) { pia6821_set_input(which, INPUT_CB1, level); }
inline void pia6821_set_cb2(int which, bool level) { pia6821_set_input(which, INPUT_CB2, level); }

// Handlers for maps, and for wiring one chip's outputs to another's inputs.
template <int Chip>
inline constexpr auto& pia6821_r = chip_offset_r<pia6821_read, Chip>;
template <int Chip>
inline constexpr auto& pia6821_w = chip_offset_w<pia6821_write, Chip>;

template <int Chip, PortInput Input>
u8 pia6821_input_r(u32) {
    return pia6821_get_input(Chip, Input);
}

template <int Chip, PortInput Input>
void pia6821_input_w(u32, u8 data) {
    pia6821_set_input(Chip, Input, data);
}

// On the low or the high byte of a 16-bit bus.
template <int Chip>
inline constexpr auto& pia6821_lsb_r = lsb_r<pia6821_r<Chip>>;
template <int Chip>
inline constexpr auto& pia6821_lsb_w = lsb_w<pia6821_w<Chip>>;
template <int Chip>
inline constexpr auto& pia6821_msb_r = msb_r<pia6821_r<Chip>>;
template <int Chip>
inline constexpr auto& pia6821_msb_w = msb_w<pia6821_w<Chip>>;

}  // namespace vesk
