// The memory system as drivers see it: banks, handlers installed at run time, decrypted opcodes.
// CPU cores reach memory through core/bus.h.
#pragma once

#include <span>

#include "core/memory_map.h"

namespace vesk {

// Builds every CPU's lookup tables from its maps. On failure it has printed why.
[[nodiscard]] bool memory_init();
void memory_release();

// Registers with save states, once the machine has been reset for the first time, the pages that
// each bank the program writes through can be switched to, in the memory it then points into.
void register_bank_pages();

// False once a table has run out of room, which a game's init function can also bring about.
bool memory_tables_complete();

// Makes `cpu` the one whose address spaces the entry points serve.
void memory_switch_cpu(int cpu);

// The host memory behind an address and up to the end of its block; empty where there is none.
std::span<u8> memory_host_bytes(int cpu, u32 address);
inline u8* memory_host_pointer(int cpu, u32 address) {
    return memory_host_bytes(cpu, address).data();
}

// --- Banks, numbered 1 to 24. One starts out as the CPU's own memory at its row's address. ------

u8* bank_base(int bank);

// Takes effect from the next access, opcode fetches included. A bank that is set into a region
// stays inside it; other memory must cover the bank's rows.
void bank_set_base(int bank, void* base);

// An offset past the region's end wraps, as the missing address lines would make it.
void bank_select(int bank, int region, u32 offset);

// On 8-bit buses, gives a bank's range to another handler. A function sees its usual offset plus
// `offset`; RAM and ROM are reached at the accessed address plus `offset`.
void set_bank_read_handler(int bank, u32 offset, ReadHandler<u8> handler);
void set_bank_write_handler(int bank, u32 offset, WriteHandler<u8> handler);

// --- Handlers installed over the map. The memory forms return the memory behind `start`. --------

u8* install_mem_read_handler(int cpu, u32 start, u32 end, ReadHandler<u8> handler);
u16* install_mem_read16_handler(int cpu, u32 start, u32 end, ReadHandler<u16> handler);
u32* install_mem_read32_handler(int cpu, u32 start, u32 end, ReadHandler<u32> handler);
u8* install_mem_write_handler(int cpu, u32 start, u32 end, WriteHandler<u8> handler);
u16* install_mem_write16_handler(int cpu, u32 start, u32 end, WriteHandler<u16> handler);
u32* install_mem_write32_handler(int cpu, u32 start, u32 end, WriteHandler<u32> handler);

void install_port_read_handler(int cpu, u32 start, u32 end, ReadHandler<u8> handler);
void install_port_read16_handler(int cpu, u32 start, u32 end, ReadHandler<u16> handler);
void install_port_read32_handler(int cpu, u32 start, u32 end, ReadHandler<u32> handler);
void install_port_write_handler(int cpu, u32 start, u32 end, WriteHandler<u8> handler);
void install_port_write16_handler(int cpu, u32 start, u32 end, WriteHandler<u16> handler);
void install_port_write32_handler(int cpu, u32 start, u32 end, WriteHandler<u32> handler);

// --- Opcodes ------------------------------------------------------------------------------------

// `opcodes` is a decrypted copy of the CPU's region from its start, banks included. Opcodes come
// from the copy as far as it reaches; operands and data still come from the region.
void set_decrypted_opcode_base(int cpu, std::span<u8> opcodes);

// The 68000 family reads PC-relative operands from `low` up to `high` out of the opcode copy.
struct EncryptedRange {
    u32 low = 0;
    u32 high = 0;

    bool contains(u32 address) const { return address >= low && address < high; }
};
void set_encrypted_opcode_range(int cpu, u32 low, u32 high);

// Called whenever the CPU's opcodes move to another range of its map, and at the start of each
// slice. Returns the address to look up in place of the given one, or OPBASE_HANDLED after it has
// called `set_opcode_window` itself.
using OpbaseOverride = u32 (*)(u32 address);
inline constexpr u32 OPBASE_HANDLED = 0xffffffff;
OpbaseOverride set_opbase_override(int cpu, OpbaseOverride hook);

// For an override: the addresses from `start` on fetch from these equally long blocks.
void set_opcode_window(u32 start, std::span<const u8> opcodes, std::span<const u8> arguments);

// Whether the active CPU's opcodes are looked up afresh at the start of each slice: where an
// override chooses them, or the log is to tell of code run from a handler's range. Otherwise the
// window that the CPU kept from its last slice still holds, as whatever changes its map closes it.
bool opcodes_sought_each_slice();

}  // namespace vesk
