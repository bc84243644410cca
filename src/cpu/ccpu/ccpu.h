// The processor of the Cinematronics vector games, as boards see it: register numbers, ports and
// the options in which the boards differ.
#pragma once

#include "base/types.h"

namespace vesk {

enum CcpuRegisterNumber : int {
    CCPU_REG_PC = 1,
    CCPU_REG_ACC,
    CCPU_REG_CMP,
    CCPU_REG_PA0,
    CCPU_REG_C,
    CCPU_REG_A,
    CCPU_REG_B,
    CCPU_REG_I,
    CCPU_REG_J,
    CCPU_REG_P,
    CCPU_REG_STATE,
};

inline constexpr u32 CCPU_PROGRAM_BASE = 0x8000;

// All are words. The output latch must read back; its bit 7 chooses between the analog inputs.
inline constexpr u32 CCPU_PORT_SWITCHES = 0;
inline constexpr u32 CCPU_PORT_INPUTS = 2;
inline constexpr u32 CCPU_PORT_OUTPUTS = 4;
inline constexpr u32 CCPU_PORT_ANALOG_SET = 6;
inline constexpr u32 CCPU_PORT_ANALOG_CLEAR = 8;

// What the JMI instruction tests.
enum CcpuJmiMode : int { CCPU_JMI_ANALOG, CCPU_JMI_SIGN };

enum CcpuMemorySize : int { CCPU_MEMORY_4K, CCPU_MEMORY_8K, CCPU_MEMORY_16K, CCPU_MEMORY_32K };

// For a game's init function. The monitor is one of those in video/cinemat_vector.h.
void ccpu_configure(int jmi_mode, int memory_size, int monitor_type);

}  // namespace vesk
