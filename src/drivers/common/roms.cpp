/*
 * Points a CPU's opcode fetches at the upper half of its region.
 */
#include "drivers/common/roms.h"

#include "core/memory.h"

namespace vesk {

std::span<u8> use_opcodes_in_upper_half(int cpu) {
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU1 + cpu);
    // A region of 0x20000 bytes has its opcodes from 0x10000 on.
    const std::span<u8> opcodes = region.last(region.size() / 2);
    set_decrypted_opcode_base(cpu, opcodes);
    return opcodes;
}

}  // namespace vesk
