// How everything outside a CPU core raises and lowers its interrupt lines. A change takes effect
// when the current slice has ended; one for a CPU that is not running is dropped.
#pragma once

#include "core/cpu_type.h"

namespace vesk {

void interrupt_system_init();
void interrupt_reset_cpu(int cpu);

// `line` is 0 to 15 or NMI_LINE, `state` a LineState. A vector is a signed 16-bit number.
void cpu_set_irq_line(int cpu, int line, int state);
void cpu_set_irq_line_with_vector(int cpu, int line, int state, int vector);

// The vector that `cpu_set_irq_line` and the generators send.
void cpu_set_irq_vector(int cpu, int line, int vector);

// Lets the board supply the vector at acknowledge time. A machine reset removes the callback.
void cpu_set_irq_ack_callback(int cpu, IrqAckCallback callback);

// What a core calls on taking an interrupt: releases a held line and gives the vector.
IrqAckCallback standard_irq_ack(int cpu);

// The latch that gates the generators. Disabling also clears every line.
void cpu_set_interrupt_enable(int cpu, bool enabled);

// The active CPU's enable latch and its vector of line 0, for memory maps.
u8 interrupt_enable_r(u32 offset);
void interrupt_enable_w(u32 offset, u8 data);
void interrupt_vector_w(u32 offset, u8 data);

// Drives a line of the active CPU, if its enable latch is set.
void generate_interrupt(int line, LineState state);

// Generators for a CPU slot's VBLANK and timed interrupts.
template <int Line, LineState State>
void gen_irq() {
    generate_interrupt(Line, State);
}

inline constexpr auto& gen_nmi_pulse = gen_irq<NMI_LINE, LINE_PULSE>;
inline constexpr auto& gen_nmi_assert = gen_irq<NMI_LINE, LINE_ASSERT>;

inline constexpr auto& gen_irq0_hold = gen_irq<0, LINE_HOLD>;
inline constexpr auto& gen_irq1_hold = gen_irq<1, LINE_HOLD>;
inline constexpr auto& gen_irq2_hold = gen_irq<2, LINE_HOLD>;
inline constexpr auto& gen_irq3_hold = gen_irq<3, LINE_HOLD>;
inline constexpr auto& gen_irq4_hold = gen_irq<4, LINE_HOLD>;
inline constexpr auto& gen_irq5_hold = gen_irq<5, LINE_HOLD>;
inline constexpr auto& gen_irq6_hold = gen_irq<6, LINE_HOLD>;
inline constexpr auto& gen_irq7_hold = gen_irq<7, LINE_HOLD>;

inline constexpr auto& gen_irq0_pulse = gen_irq<0, LINE_PULSE>;
inline constexpr auto& gen_irq1_pulse = gen_irq<1, LINE_PULSE>;
inline constexpr auto& gen_irq2_pulse = gen_irq<2, LINE_PULSE>;
inline constexpr auto& gen_irq3_pulse = gen_irq<3, LINE_PULSE>;
inline constexpr auto& gen_irq4_pulse = gen_irq<4, LINE_PULSE>;
inline constexpr auto& gen_irq5_pulse = gen_irq<5, LINE_PULSE>;
inline constexpr auto& gen_irq6_pulse = gen_irq<6, LINE_PULSE>;
inline constexpr auto& gen_irq7_pulse = gen_irq<7, LINE_PULSE>;

inline constexpr auto& gen_irq0_assert = gen_irq<0, LINE_ASSERT>;
inline constexpr auto& gen_irq1_assert = gen_irq<1, LINE_ASSERT>;
inline constexpr auto& gen_irq2_assert = gen_irq<2, LINE_ASSERT>;
inline constexpr auto& gen_irq3_assert = gen_irq<3, LINE_ASSERT>;
inline constexpr auto& gen_irq4_assert = gen_irq<4, LINE_ASSERT>;
inline constexpr auto& gen_irq5_assert = gen_irq<5, LINE_ASSERT>;
inline constexpr auto& gen_irq6_assert = gen_irq<6, LINE_ASSERT>;
inline constexpr auto& gen_irq7_assert = gen_irq<7, LINE_ASSERT>;

}  // namespace vesk
