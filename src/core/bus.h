// The entry points through which a CPU core reaches the active CPU's memory, ports and opcodes.
//
// RAM, ROM and banks are served inline, by a table load and a host access; everything else takes a
// call. Memory on a wide bus is kept as host-order elements, so a big-endian bus finds byte a at
// host byte a ^ 1 or a ^ 3. The low address bits of a word or dword access are ignored: a core
// that allows unaligned accesses splits them itself.
#pragma once

#include <bit>
#include <cstring>

#include "base/log.h"
#include "core/cpu_type.h"
#include "core/memory.h"

namespace vesk {

static_assert(std::endian::native == std::endian::little);

// Where a cell value finds its host memory: address a is `base[a - start]`. Null `base` sends the
// access down the slow path.
struct DirectSlot {
    u8* base = nullptr;
    i64 start = 0;
};

// A cell value from here on names a subtable: the cell is not uniform.
inline constexpr u8 FIRST_SUBTABLE = 192;

// Addresses from one on that read without side effects: from host memory laid out as the bus's
// elements, `host` pointing at the element that holds the first, or as zeros where `host` is null.
struct QuietStretch {
    u32 size = 0;  // 0 where a read may do more than that
    const u8* host = nullptr;
};

// Where an access to one address lands in host memory: a read at `read`, a write at `write`, or
// nowhere where the write is dropped, as one to ROM is. Not `quiet` where either takes a call.
struct QuietPlace {
    bool quiet = false;
    const u8* read = nullptr;
    u8* write = nullptr;
};

// The stretch of addresses around the program counter that can be fetched without a lookup.
struct OpcodeWindow {
    u32 start = 0;
    u32 size = 0;
    const u8* opcodes = nullptr;
    const u8* arguments = nullptr;  // the same, unless opcodes are decrypted apart
};

// Whether `size` bytes from `host` lie in the block of zeros that code where nothing is mapped is
// fetched from, so that they need not be read to be known.
bool in_unmapped_code(const u8* host, size_t size);

// The active CPU's tables. Only the memory system changes them.
struct LiveMemory {
    OpcodeWindow window;
    u32 address_mask = 0;
    u8* ram_base = nullptr;
    const u8* read_cells = nullptr;
    const u8* write_cells = nullptr;
    const DirectSlot* read_slots = nullptr;
    const DirectSlot* write_slots = nullptr;
    EncryptedRange encrypted_range;
};

extern LiveMemory live_memory;

// Accesses of u8, u16 or u32, at most as wide as the bus, for whatever layout the active CPU has.
template <typename T>
T mem_read(u32 address);
template <typename T>
void mem_write(u32 address, T data);
template <typename T>
T port_read(u32 port);
template <typename T>
void port_write(u32 port, T data);

// The whole address of the port access in progress, as the CPU put it out, before the board's
// decoding dropped any lines: a Z80 puts A or B on the upper eight, and some boards read them.
u32 port_address();

// Moves the opcode window over `address`. Fetches do this by themselves, so a core need not call
// it after a jump.
void mem_set_opbase(u32 address);

template <BusLayout Layout>
class Bus {
public:
    static constexpr BusLayout layout = Layout;

    // `ServesStrays` is for a core whose programs of noise write to ROM, and reach where nothing
    // is mapped, a great deal: while the log is off such an access is served here as the slow
    // path would serve it, without the call. A write to ROM, or to where the board ignores writes,
    // ends, and on a small bus an unmapped address reaches the memory behind it. Apart, so that
    // other cores' paths stay as short.
    template <typename T, bool ServesStrays = false>
    [[gnu::always_inline]] static T read(u32 address) {
        address &= live_memory.address_mask;
        const u8 value = live_memory.read_cells[address >> level1_shift];
        if (!sparse && value == HANDLER_RAM) [[likely]] {
            return load<T>(live_memory.ram_base + lane<T>(address));
        }
        if (const DirectSlot& slot = live_memory.read_slots[value]; slot.base) [[likely]] {
            return load<T>(slot.base + (lane<T>(address) - slot.start));
        }
        if (ServesStrays && !sparse && value == HANDLER_UNMAPPED && !error_log_enabled()) {
            return load<T>(live_memory.ram_base + lane<T>(address));
        }
        return mem_read<T>(address);
    }

    template <typename T, bool ServesStrays = false>
    [[gnu::always_inline]] static void write(u32 address, T data) {
        address &= live_memory.address_mask;
        const u8 value = live_memory.write_cells[address >> level1_shift];
        if (const DirectSlot& slot = live_memory.write_slots[value]; slot.base) [[likely]] {
            std::memcpy(slot.base + (lane<T>(address) - slot.start), &data, sizeof data);
            return;
        }
        if (ServesStrays && !error_log_enabled()) {
            if (value == HANDLER_ROM || value == HANDLER_NOP) return;
            if (!sparse && value == HANDLER_UNMAPPED) {
                std::memcpy(live_memory.ram_base + lane<T>(address), &data, sizeof data);
                return;
            }
        }
        mem_write<T>(address, data);
    }

    template <typename T>
    [[gnu::always_inline]] static T fetch_opcode(u32 address) {
        const u32 offset = window_offset(address);
        return load<T>(live_memory.window.opcodes + lane<T>(offset));
    }

    template <typename T>
    [[gnu::always_inline]] static T fetch_argument(u32 address) {
        const u32 offset = window_offset(address);
        return load<T>(live_memory.window.arguments + lane<T>(offset));
    }

    // How far reads from `address` on, to the end of its cell of the lookup table, go only to host
    // memory, or read as zeros: where nothing is mapped on a large bus, and the log is off.
    static QuietStretch quiet_stretch(u32 address) {
        address &= live_memory.address_mask;
        const u8 value = live_memory.read_cells[address >> level1_shift];
        constexpr u32 cell = u32{1} << level1_shift;
        const u32 left = cell - (address & (cell - 1));
        const u32 element = address & ~(width - 1);
        if (!sparse && value == HANDLER_RAM) return {left, live_memory.ram_base + element};
        if (value >= FIRST_SUBTABLE) return {};
        if (const DirectSlot& slot = live_memory.read_slots[value]; slot.base) {
            return {left, slot.base + (element - slot.start)};
        }
        if (sparse && value == HANDLER_UNMAPPED && !error_log_enabled()) return {left, nullptr};
        return {};
    }

    // Where `read` and `write` serve the T at `address` without a call: for a core that passes a
    // run of accesses to one place over at once.
    template <typename T, bool ServesStrays = false>
    static QuietPlace quiet_place(u32 address) {
        address &= live_memory.address_mask;
        const u32 host = lane<T>(address);
        const bool strays = ServesStrays && !error_log_enabled();
        const u8 reads = live_memory.read_cells[address >> level1_shift];
        const u8 writes = live_memory.write_cells[address >> level1_shift];

        QuietPlace place;
        if (!sparse && reads == HANDLER_RAM) {
            place.read = live_memory.ram_base + host;
        } else if (const DirectSlot& slot = live_memory.read_slots[reads]; slot.base) {
            place.read = slot.base + (host - slot.start);
        } else if (strays && !sparse && reads == HANDLER_UNMAPPED) {
            place.read = live_memory.ram_base + host;
        } else {
            return {};
        }
        if (const DirectSlot& slot = live_memory.write_slots[writes]; slot.base) {
            place.write = slot.base + (host - slot.start);
        } else if (strays && !sparse && writes == HANDLER_UNMAPPED) {
            place.write = live_memory.ram_base + host;
        } else if (!strays || (writes != HANDLER_ROM && writes != HANDLER_NOP)) {
            return {};
        }
        place.quiet = true;
        return place;
    }

    [[gnu::always_inline]] static u8 read_byte(u32 address) { return read<u8>(address); }
    [[gnu::always_inline]] static u16 read_word(u32 address) { return read<u16>(address); }
    [[gnu::always_inline]] static u32 read_dword(u32 address) { return read<u32>(address); }
    [[gnu::always_inline]] static void write_byte(u32 address, u8 data) { write(address, data); }
    [[gnu::always_inline]] static void write_word(u32 address, u16 data) { write(address, data); }
    [[gnu::always_inline]] static void write_dword(u32 address, u32 data) { write(address, data); }

private:
    static constexpr int level1_shift = Layout.level1_shift();
    static constexpr bool sparse = Layout.is_sparse();
    static constexpr u32 width = Layout.data_bits / 8;

    // The host offset of the T at a bus offset.
    template <typename T>
    [[gnu::always_inline]] static u32 lane(u32 offset) {
        static_assert(sizeof(T) <= width, "the access is wider than the bus");
        constexpr u32 swap = Layout.byte_order == CPU_BIG_ENDIAN ? width - sizeof(T) : 0;
        return (offset & ~u32(sizeof(T) - 1)) ^ swap;
    }

    template <typename T>
    [[gnu::always_inline]] static T load(const u8* host) {
        T data;
        std::memcpy(&data, host, sizeof data);
        return data;
    }

    [[gnu::always_inline]] static u32 window_offset(u32 address) {
        const OpcodeWindow& window = live_memory.window;
        if (address - window.start >= window.size) [[unlikely]]
            mem_set_opbase(address);
        return address - window.start;
    }
};

using Bus8A16 = Bus<BusLayout{8, CPU_LITTLE_ENDIAN, 16}>;
using Bus8A20 = Bus<BusLayout{8, CPU_LITTLE_ENDIAN, 20}>;
using Bus8A21 = Bus<BusLayout{8, CPU_LITTLE_ENDIAN, 21}>;
using Bus8A24 = Bus<BusLayout{8, CPU_LITTLE_ENDIAN, 24}>;
using Bus16beA16 = Bus<BusLayout{16, CPU_BIG_ENDIAN, 16}>;
using Bus16beA24 = Bus<BusLayout{16, CPU_BIG_ENDIAN, 24}>;
using Bus16beA32 = Bus<BusLayout{16, CPU_BIG_ENDIAN, 32}>;
using Bus16leA16 = Bus<BusLayout{16, CPU_LITTLE_ENDIAN, 16}>;
using Bus16leA17 = Bus<BusLayout{16, CPU_LITTLE_ENDIAN, 17}>;
using Bus16leA24 = Bus<BusLayout{16, CPU_LITTLE_ENDIAN, 24}>;
using Bus16leA29 = Bus<BusLayout{16, CPU_LITTLE_ENDIAN, 29}>;
using Bus16leA32 = Bus<BusLayout{16, CPU_LITTLE_ENDIAN, 32}>;
using Bus32beA18 = Bus<BusLayout{32, CPU_BIG_ENDIAN, 18}>;
using Bus32beA24 = Bus<BusLayout{32, CPU_BIG_ENDIAN, 24}>;
using Bus32beA29 = Bus<BusLayout{32, CPU_BIG_ENDIAN, 29}>;
using Bus32beA32 = Bus<BusLayout{32, CPU_BIG_ENDIAN, 32}>;
using Bus32leA26 = Bus<BusLayout{32, CPU_LITTLE_ENDIAN, 26}>;
using Bus32leA29 = Bus<BusLayout{32, CPU_LITTLE_ENDIAN, 29}>;
using Bus32leA32 = Bus<BusLayout{32, CPU_LITTLE_ENDIAN, 32}>;

// For boards and devices that act on a CPU's bus. They hold for any active CPU of that width.
inline constexpr auto& mem_read_byte_bus8_a16 = mem_read<u8>;
inline constexpr auto& mem_write_byte_bus8_a16 = mem_write<u8>;
inline constexpr auto& mem_read_byte_bus16be_a24 = mem_read<u8>;
inline constexpr auto& mem_write_byte_bus16be_a24 = mem_write<u8>;
inline constexpr auto& mem_read_word_bus16be_a24 = mem_read<u16>;
inline constexpr auto& mem_write_word_bus16be_a24 = mem_write<u16>;

}  // namespace vesk
