// What the MCS-48 and the UPI-41 have in common towards the emulator, as templates over the live
// state.
#pragma once

#include "cpu/cpu_model.h"
#include "cpu/i8039/state.h"

namespace vesk::i8039 {

template <auto& cpu, int N>
constexpr Register bank_register(int first, const char* format) {
    return reg(
        first + N, format, []() -> u32 { return cpu.r(N); },
        [](u32 value) { cpu.r(N) = u8(value); });
}

// R0-R7 for a register table, from number `first` on.
template <auto& cpu>
constexpr std::array<Register, 8> bank_registers(int first) {
    return {bank_register<cpu, 0>(first, "R0:%02X"), bank_register<cpu, 1>(first, "R1:%02X"),
            bank_register<cpu, 2>(first, "R2:%02X"), bank_register<cpu, 3>(first, "R3:%02X"),
            bank_register<cpu, 4>(first, "R4:%02X"), bank_register<cpu, 5>(first, "R5:%02X"),
            bank_register<cpu, 6>(first, "R6:%02X"), bank_register<cpu, 7>(first, "R7:%02X")};
}

inline constexpr WindowLayout window_layout = {
    {{0, 0, 80, 2}, {0, 3, 24, 19}, {25, 3, 55, 9}, {25, 13, 55, 9}, {0, 23, 80, 1}}};

// Fills in what the family's descriptions have in common.
template <auto& cpu>
constexpr CpuModel describe(CpuModel model) {
    model.window_layout = window_layout;
    model.state = live_state<cpu>();
    model.irq_callback = &cpu.irq_ack;
    model.dasm = dasm_as_number<Memory, u8>;
    model.irq_line_count = 1;
    model.bus = Memory::layout;
    model.address_bits = 16;
    model.endianess = CPU_LITTLE_ENDIAN;
    model.max_inst_len = 2;
    return model;
}

}  // namespace vesk::i8039
