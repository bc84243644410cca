// MOS 6522 VIA: two 8-bit ports with two control lines each, two 16-bit timers and a shift
// register. A machine may have eight.
#pragma once

#include "audio/chip_port.h"
#include "devices/pins.h"

namespace vesk {

inline constexpr int MAX_VIAS = 8;

struct Via6522Interface {
    InputPins in_a = nullptr;
    InputPins in_b = nullptr;
    InputPins in_ca1 = nullptr;  // the four lines are never polled: the board drives them
    InputPins in_cb1 = nullptr;
    InputPins in_ca2 = nullptr;
    InputPins in_cb2 = nullptr;
    OutputPins out_a = nullptr;
    OutputPins out_b = nullptr;
    OutputPins out_ca2 = nullptr;
    OutputPins out_cb2 = nullptr;
    OutputLine irq = nullptr;

    // The shift register moves whole bytes: these tell the board that one is to go out under the
    // system clock or an external one, or that one is expected.
    void (*out_shift)(int value) = nullptr;
    void (*t2_callback)(double seconds) = nullptr;  // how long timer 2 ran, as it ends or restarts
    void (*out_shift_ext)(int value) = nullptr;
    void (*si_ready)() = nullptr;
};

// A game's init function configures its chips, then resets them once. They run on the first CPU's
// clock unless they are given another.
void via6522_configure(int which, const Via6522Interface& interface);
void via6522_reset();
void via6522_set_clock(int which, int clock);

u8 via6522_read(int which, u32 offset);
void via6522_write(int which, u32 offset, u8 data);

// A byte has been shifted in.
void via6522_set_shift_register(int which, u8 data);

// What the board puts on a port or a control line, and what it last put there.
void via6522_set_input(int which, PortInput input, u8 data);
u8 via6522_get_input(int which, PortInput input);

inline void via6522_set_input_a(int which, u8 data) {
    via6522_set_input(which, INPUT_PORT_A, data);
}
inline void via6522_set_input_b(int which, u8 data) {
    via6522_set_input(which, INPUT_PORT_B, data);
}
inline void via6522_set_ca1(int which, bool level) { via6522_set_input(which, INPUT_CA1, level); }
inline void via6522_set_ca2(int which, bool level) { via6522_set_input(which, INPUT_CA2, level); }
inline void via6522_set_cb1(int which, bool level) { via6522_set_input(which, INPUT_CB1, level); }
inline void via6522_set_cb2(int which, bool level) { via6522_set_input(which, INPUT_CB2, level); }

// Handlers for maps, and for wiring one chip's outputs to another's inputs.
template <int Chip>
inline constexpr auto& via6522_r = chip_offset_r<via6522_read, Chip>;
template <int Chip>
inline constexpr auto& via6522_w = chip_offset_w<via6522_write, Chip>;

template <int Chip, PortInput Input>
u8 via6522_input_r(u32) {
    return via6522_get_input(Chip, Input);
}

template <int Chip, PortInput Input>
void via6522_input_w(u32, u8 data) {
    via6522_set_input(Chip, Input, data);
}

}  // namespace vesk
