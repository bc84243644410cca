// A CPU core whose instructions are a C++ function, on a bus of any layout.
#pragma once

#include <functional>

#include "core/machine_description.h"

namespace vesk {

struct ScriptedRegisters {
    u32 pc = 0;  // counts instructions
    u32 resets = 0;
    u32 interrupts = 0;
    i32 last_vector = 0;
    bool irq_line = false;
    IrqAckCallback acknowledge = nullptr;
};

inline constexpr int scripted_cycles_per_instruction = 10;

// Runs for every instruction of every scripted CPU, with that CPU's registers.
extern std::function<void(ScriptedRegisters&)> cpu_script;

// Has a slot run the scripted core. Interrupts on line 0 are taken between instructions.
CpuSlot& make_scripted(CpuSlot& slot, BusLayout bus = {8, CPU_LITTLE_ENDIAN, 16});

ScriptedRegisters scripted_registers(int cpu);

}  // namespace vesk
