// The machine's CPUs and their memory, as cheats, watches and searches see them.
#pragma once

#include <string>
#include <vector>

#include "core/memory_map.h"
#include "ui/cheat/cheat_type.h"

namespace vesk {

// A row of a CPU's map that says something about writes, whatever the width of the bus.
struct WriteRow {
    u32 start = 0;
    u32 end = 0;
    HandlerValue value = HANDLER_NONE;  // HANDLER_NONE for a function
    bool has_base = false;              // the driver keeps a pointer to the memory behind it

    bool is_bank() const { return value >= HANDLER_BANK1 && value <= HANDLER_BANK24; }
};

std::vector<WriteRow> write_map_rows(int cpu);

bool cpu_exists(int cpu);

// The next CPU up or down, round the ends, that is not switched off with the sound.
int cpu_step(int cpu, int direction);

// In hexadecimal, with as many digits as the CPU's addresses have.
std::string address_text(int cpu, u32 address);

// The host's byte behind an address of the type's target. Null where there is none, and for the
// CPU's address space, which is reached through its handlers.
u8* cheat_host_byte(const CheatType& type, int cpu, u32 address);

}  // namespace vesk
