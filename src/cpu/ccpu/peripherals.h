// The instructions with which the Cinematronics CPU reaches its board: the vector generator, the
// output latch and the analog inputs.
#pragma once

#include <algorithm>

#include "core/cinemat_monitor.h"
#include "cpu/ccpu/state.h"

namespace vesk::ccpu {

// --- Vector generator ---------------------------------------------------------------------------

inline void start_vector() {
    cpu.vector_x = cpu.reg_a & WORD_MASK;
    cpu.vector_y = cpu.reg_b & WORD_MASK;
}

// LLT scales the line in A and B up until one of them fills its word. Zeros never do.
inline void normalize_vector() {
    const auto has_room = [](u16 value) { return bit(value, SIGN_BIT) == bit(value, 9); };
    u8 count = 0;
    for (; has_room(cpu.reg_a) && has_room(cpu.reg_b); ++count) {
        if (cpu.reg_a == 0 && cpu.reg_b == 0) return;
        cpu.reg_a <<= 1;
        cpu.reg_b <<= 1;
    }
    cpu.vector_shift = count;
    cpu.reg_a &= WORD_MASK;
    cpu.reg_b &= WORD_MASK;
}

// A coordinate keeps its extended sign, which shows when it serves as a colour.
inline int extend_in_place(u16& coordinate) {
    coordinate = signed_word(coordinate);
    return i16(coordinate);
}

// VDR draws toward A and B, for as much of the way as undoes the scaling.
inline void draw_vector() {
    const auto end = [](int start, u16 target) {
        return start + ((signed_word(target) - start) >> (cpu.vector_shift % 32));
    };
    const int x = extend_in_place(cpu.vector_x);
    const int y = extend_in_place(cpu.vector_y);
    cinemat_draw_vector(x, y, end(x, cpu.reg_a), end(y, cpu.reg_b), cpu.vector_colour);
}

// --- Outputs ------------------------------------------------------------------------------------

inline constexpr unsigned INTENSITY_OUTPUT = 6;
inline constexpr unsigned ANALOG_SELECT_OUTPUT = 7;

inline void set_two_level_intensity(u16 accumulator) {
    cpu.vector_colour = bit(accumulator, 0) ? 15 : 7;
}

inline void latch_intensity() { cpu.vector_colour = std::max(cpu.vector_x & 0xf, 1); }

// X holds red, green and blue in a nibble each, inverted. Their top two bits are told apart.
inline void ccpu_output() {
    constexpr u16 BRIGHT = 8;
    const u16 levels = ~cpu.vector_x;
    const auto guns = [&](unsigned n) {
        return bit(levels, n) << 2 | bit(levels, n + 4) << 1 | bit(levels, n + 8);
    };
    if (guns(3) != 0) {
        cpu.vector_colour = BRIGHT | guns(3);
    } else if (guns(2) != 0 || (levels & WORD_MASK) == 0) {
        cpu.vector_colour = guns(2);
    }
}

inline void output_from_a(unsigned line) {
    const int monitor = configuration.monitor_type;
    const bool level = bit(cpu.reg_a, 0);
    if (monitor == CINEMAT_64_LEVELS) return;

    if (line != INTENSITY_OUTPUT) {
        const u16 latch = port_read<u16>(CCPU_PORT_OUTPUTS);
        port_write<u16>(CCPU_PORT_OUTPUTS, with_bit(latch, line, !level));
    } else if (monitor == CINEMAT_16_LEVELS) {
        if (!level) latch_intensity();
    } else if (monitor == CINEMAT_COLOR) {
        if (level) ccpu_output();
    } else {
        set_two_level_intensity(cpu.reg_a);
    }
}

inline void output_from_b(unsigned line) {
    const int monitor = configuration.monitor_type;
    if (line != INTENSITY_OUTPUT || monitor == CINEMAT_64_LEVELS || monitor == CINEMAT_COLOR)
        return;

    if (monitor != CINEMAT_16_LEVELS) {
        set_two_level_intensity(cpu.reg_b);
    } else if (low_byte(cpu.reg_b) != 1) {
        latch_intensity();
    }
}

// --- Inputs -------------------------------------------------------------------------------------

// A comparator holds the chosen analog input against the beam's X.
inline bool analog_test_passes() {
    const int x = extend_in_place(cpu.vector_x);
    const bool select = bit(port_read<u16>(CCPU_PORT_OUTPUTS), ANALOG_SELECT_OUTPUT);
    return port_read<u16>(select ? CCPU_PORT_ANALOG_SET : CCPU_PORT_ANALOG_CLEAR) - x <= 0x7ff;
}

}  // namespace vesk::ccpu
