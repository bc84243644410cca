// The slow path of every access, and the opcode window.
#include "core/bus.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "core/address_space.h"
#include "core/cpu_interface.h"

namespace vesk {

LiveMemory live_memory;

namespace {

// One bus cycle: a bus-wide element, of which `mem_mask` marks the bits that take no part.
struct Cycle {
    u32 address;
    u32 mem_mask;
};

void log_cycle(const AddressSpace& space, Cycle cycle, const char* what, const char* verb,
               const u32* data) {
    const int digits = space.layout.data_bits / 4;
    const char* const size = digits == 2 ? "byte" : digits == 4 ? "word" : "dword";
    error_log_printf("cpu #%d (PC=%08X): %s%s %s %08X", active_cpu, activecpu_get_reg(REG_PC), what,
                     size, verb, cycle.address);
    if (data) error_log_printf(" = %0*X", digits, *data);
    if (digits > 2) error_log_printf(" & %0*X", digits, ~cycle.mem_mask & low_mask(4 * digits));
    error_log_printf("\n");
}

// Out of line, so that a write that only needs the log's check takes no stack frame.
[[gnu::cold, gnu::noinline]] void log_write(const AddressSpace& space, Cycle cycle,
                                            const char* what, const char* verb, u32 data) {
    log_cycle(space, cycle, what, verb, &data);
}

const char* unmapped_text(const AddressSpace& space) {
    return space.is_ports ? "unmapped port " : "unmapped memory ";
}

// On a small bus an unmapped address still has the CPU's memory behind it.
bool unmapped_reaches_ram(const AddressSpace& space) {
    return !space.is_ports && !space.layout.is_sparse();
}

// Whether a write through a cell value changes nothing, and only the log, where it is on, tells of
// it. Programs of noise write to ROM a great deal, and to where a board ignores its writes.
bool goes_nowhere(const AddressSpace& space, u8 value) {
    return value == HANDLER_ROM || value == HANDLER_NOP ||
           (value == HANDLER_UNMAPPED && !unmapped_reaches_ram(space));
}

// Each width a copy of its own, which the compiler makes one move.
template <typename T>
u32 load_as(const u8* host) {
    T element;
    std::memcpy(&element, host, sizeof element);
    return element;
}

u32 load_element(const AddressSpace& space, const u8* host) {
    switch (space.width()) {
    case 1: return *host;
    case 2: return load_as<u16>(host);
    default: return load_as<u32>(host);
    }
}

void store_element(const AddressSpace& space, std::span<u8> block, u64 offset, u32 data,
                   u32 mem_mask) {
    if (offset + space.width() > block.size()) return;
    u32 element = load_element(space, &block[offset]);
    combine_data(element, data, mem_mask);
    switch (space.width()) {
    case 1: block[offset] = u8(element); break;
    case 2: std::memcpy(&block[offset], &element, 2); break;
    default: std::memcpy(&block[offset], &element, 4);
    }
}

u32 handler_offset(const AddressSpace& space, const HandlerSlot& slot, u32 address) {
    return u32(address - slot.origin) >> space.layout.lane_shift();
}

u32 read_cycle(const AddressSpace& space, const HandlerSlot& slot, Cycle cycle) {
    if (const auto function = slot.handler.function) [[likely]] {
        const u32 offset = handler_offset(space, slot, cycle.address);
        switch (space.layout.data_bits) {
        case 8: return reinterpret_cast<ReadFunction<u8>>(function)(offset);
        case 16: return reinterpret_cast<ReadFunction<u16>>(function)(offset, u16(cycle.mem_mask));
        default: return reinterpret_cast<ReadFunction<u32>>(function)(offset, cycle.mem_mask);
        }
    }
    if (slot.handler.value != HANDLER_UNMAPPED) return 0;

    if (error_log_enabled()) log_cycle(space, cycle, unmapped_text(space), "read from", nullptr);
    return unmapped_reaches_ram(space) ? load_element(space, &live_context->ram[cycle.address]) : 0;
}

// A write that no handler takes: to memory behind the bus, or nowhere.
[[gnu::noinline]] void write_unhandled(const AddressSpace& space, const HandlerSlot& slot,
                                       Cycle cycle, u32 data) {
    switch (slot.handler.value) {
    case HANDLER_RAMROM: {
        const u32 address = u32(cycle.address - slot.origin);
        const HostBlock block = live_context->block_at(address);
        store_element(space, block.bytes, address - block.start, data, cycle.mem_mask);
        store_element(space, live_context->opcode_copy, address, data, cycle.mem_mask);
        break;
    }
    case HANDLER_UNMAPPED:
        if (error_log_enabled()) log_write(space, cycle, unmapped_text(space), "write to", data);
        if (unmapped_reaches_ram(space)) {
            store_element(space, live_context->ram, cycle.address, data, cycle.mem_mask);
        }
        break;
    default: break;
    }
}

// A program that runs wild writes to its ROM a great deal: that case is kept short.
void write_cycle(const AddressSpace& space, const HandlerSlot& slot, Cycle cycle, u32 data) {
    if (const auto function = slot.handler.function) [[likely]] {
        const u32 offset = handler_offset(space, slot, cycle.address);
        switch (space.layout.data_bits) {
        case 8: return reinterpret_cast<WriteFunction<u8>>(function)(offset, u8(data));
        case 16:
            return reinterpret_cast<WriteFunction<u16>>(function)(offset, u16(data),
                                                                  u16(cycle.mem_mask));
        default:
            return reinterpret_cast<WriteFunction<u32>>(function)(offset, data, cycle.mem_mask);
        }
    }
    if (slot.handler.value != HANDLER_ROM) return write_unhandled(space, slot, cycle, data);
    if (error_log_enabled()) {
        log_write(space, cycle, "", space.width() == 1 ? "write to ROM" : "write to", data);
    }
}

// Where a T sits in the element at an address.
template <typename T>
struct Lane {
    Lane(const AddressSpace& space, u32 address) {
        const u32 width = u32(space.layout.data_bits) / 8;
        const u32 last = width - sizeof(T);
        element = address & space.address_mask & ~(width - 1);
        byte = (address & last) ^ (space.layout.byte_order == CPU_BIG_ENDIAN ? last : 0);
    }

    u32 shift() const { return 8 * byte; }
    Cycle cycle() const { return {element, ~(low_mask(8 * sizeof(T)) << shift())}; }
    u8* host(const DirectSlot& slot) const { return slot.base + (element + byte - slot.start); }

    u32 element;
    u32 byte;
};

template <typename T>
void check_width(const AddressSpace& space) {
    if (sizeof(T) > space.width()) {
        fatal_error("fatal: %zu-bit access on %d-bit cpu\n", 8 * sizeof(T), space.layout.data_bits);
    }
}

template <typename T>
T space_read(const AddressSpace& space, u32 address) {
    if constexpr (sizeof(T) > 1) check_width<T>(space);
    const Lane<T> lane(space, address);
    const u8 value = space.read.find(lane.element);
    if (const DirectSlot& direct = space.read.direct[value]; direct.base) {
        T data;
        std::memcpy(&data, lane.host(direct), sizeof data);
        return data;
    }
    // A program that runs wild reads a great deal where nothing is mapped, too.
    if (value == HANDLER_UNMAPPED && !error_log_enabled()) {
        if (!unmapped_reaches_ram(space)) return 0;
        return T(load_element(space, &live_context->ram[lane.element]) >> lane.shift());
    }
    return T(read_cycle(space, space.read.slots[value], lane.cycle()) >> lane.shift());
}

// A program that runs wild writes to its ROM a great deal, and on a large bus where nothing is
// mapped: while the log is off, that costs only the lookup.
template <typename T>
void space_write(const AddressSpace& space, u32 address, T data) {
    if constexpr (sizeof(T) > 1) check_width<T>(space);
    const Lane<T> lane(space, address);
    const u8 value = space.write.find(lane.element);
    if (goes_nowhere(space, value) && !error_log_enabled()) return;
    if (const DirectSlot& direct = space.write.direct[value]; direct.base) {
        std::memcpy(lane.host(direct), &data, sizeof data);
    } else {
        write_cycle(space, space.write.slots[value], lane.cycle(), u32{data} << lane.shift());
    }
}

// Addresses that are fetched from one stretch of host memory.
struct Stretch {
    AddressRange range;
    const u8* bytes;

    void keep_from(u64 address) {
        if (address <= range.start) return;
        bytes += address - range.start;
        range.start = u32(address);
    }
    void keep_below(u64 address) { range.end = u32(std::min<u64>(range.end, address - 1)); }
};

// The zeros that code where nothing is mapped runs from, whatever its address: large, so that a
// program running wild through unmapped space seldom has to move its window.
alignas(u32) constexpr u8 unmapped_code[0x10000] = {};

// Code in a handler's range runs from the memory behind it, or from zeros where there is none.
// The handler is not asked: it may have side effects.
Stretch stretch_of_run(const CpuMemoryContext& context, const RunMap::Run& run, u32 address) {
    Stretch stretch{run.range, nullptr};

    if (const DirectSlot& direct = context.memory.read.direct[run.value]; direct.base) {
        stretch.bytes = direct.base + (run.range.start - direct.start);
        return stretch;
    }
    if (error_log_enabled()) {
        error_log_printf("cpu #%d (PC=%08X): warning - op-code execute on mapped I/O\n", active_cpu,
                         activecpu_get_reg(REG_PC));
    }

    const HostBlock block = context.block_at(address);
    const bool unmapped = block.bytes.empty();
    const u32 start = unmapped ? address & ~u32(sizeof unmapped_code - 1) : block.start;
    const u8* const bytes = unmapped ? unmapped_code : block.bytes.data();
    stretch.range.start = std::max(stretch.range.start, start);
    stretch.keep_below(u64{start} + (unmapped ? sizeof unmapped_code : block.bytes.size()));
    stretch.bytes = bytes + (stretch.range.start - start);
    return stretch;
}

// On a small bus, whether a run's code comes from the CPU's own memory at its own addresses: that
// of RAM and ROM does, and that of a handler's range, and of a bank that stands where it began.
bool runs_in_place(const CpuMemoryContext& context, const RunMap::Run& run) {
    if (run.range.start >= context.ram.size()) return false;
    const DirectSlot& direct = context.memory.read.direct[run.value];
    return !direct.base ||
           direct.base + (run.range.start - direct.start) == &context.ram[run.range.start];
}

// A program running wild crosses from run to run a great deal. On a small bus the runs beside one
// whose code comes from the CPU's own memory in place, which are most of them, are fetched from the
// same stretch of that memory, so the window takes them in too. Not while the log is to tell of
// each entry into a handler's range, nor where an override is to hear of each move.
Stretch stretch_around(const CpuMemoryContext& context, u32 address) {
    const std::span<const RunMap::Run> runs = context.memory.read.runs();
    const size_t index = context.memory.read.run_of(address);
    Stretch stretch = stretch_of_run(context, runs[index], address);

    const bool widens = !context.memory.layout.is_sparse() && !context.opbase_override &&
                        !error_log_enabled() && runs_in_place(context, runs[index]);
    if (!widens) return stretch;
    size_t last = index;
    while (last + 1 < runs.size() && runs_in_place(context, runs[last + 1])) ++last;
    size_t first = index;
    while (first > 0 && runs_in_place(context, runs[first - 1])) --first;
    stretch.range = {runs[first].range.start, runs[last].range.end};
    stretch.keep_below(context.ram.size());
    stretch.bytes = &context.ram[stretch.range.start];
    return stretch;
}

// Narrows the stretch to one side of the opcode copy's end, and gives where its opcodes are.
const u8* find_opcodes(const CpuMemoryContext& context, Stretch& stretch, u32 address) {
    const std::span<u8> copy = context.opcode_copy;
    const u8* const ram = context.ram.data();
    if (copy.empty() || std::less()(stretch.bytes, ram) ||
        !std::less()(stretch.bytes, ram + std::min(copy.size(), context.ram.size()))) {
        return stretch.bytes;
    }
    const size_t offset = stretch.bytes - ram;
    const u64 copy_end = stretch.range.start + (copy.size() - offset);
    if (address >= copy_end) {
        stretch.keep_from(copy_end);
        return stretch.bytes;
    }
    stretch.keep_below(copy_end);
    return &copy[offset];
}

// A byte on a bus of bytes has no lanes to find and no masks to make: the common cases of the slow
// path, the same as above, are served without them. What is left goes the general way.
u8 byte_read(const AddressSpace& space, u32 address) {
    const u32 element = address & space.address_mask;
    const u8 value = space.read.find(element);
    if (const DirectSlot& direct = space.read.direct[value]; direct.base) {
        return direct.base[element - direct.start];
    }
    if (value == HANDLER_UNMAPPED && !error_log_enabled()) {
        return unmapped_reaches_ram(space) ? live_context->ram[element] : 0;
    }
    const HandlerSlot& slot = space.read.slots[value];
    if (const auto function = slot.handler.function) {
        return reinterpret_cast<ReadFunction<u8>>(function)(u32(element - slot.origin));
    }
    return space_read<u8>(space, address);
}

void byte_write(const AddressSpace& space, u32 address, u8 data) {
    const u32 element = address & space.address_mask;
    const u8 value = space.write.find(element);
    if (goes_nowhere(space, value) && !error_log_enabled()) return;
    if (const DirectSlot& direct = space.write.direct[value]; direct.base) {
        direct.base[element - direct.start] = data;
        return;
    }
    // Unmapped, but with memory behind it.
    if (value == HANDLER_UNMAPPED && !error_log_enabled()) {
        live_context->ram[element] = data;
        return;
    }
    const HandlerSlot& slot = space.write.slots[value];
    if (const auto function = slot.handler.function) {
        return reinterpret_cast<WriteFunction<u8>>(function)(u32(element - slot.origin), data);
    }
    space_write(space, address, data);
}

template <typename T>
T read_from(const AddressSpace& space, u32 address) {
    if constexpr (sizeof(T) == 1) {
        if (space.width() == 1) return byte_read(space, address);
    }
    return space_read<T>(space, address);
}

template <typename T>
void write_to(const AddressSpace& space, u32 address, T data) {
    if constexpr (sizeof(T) == 1) {
        if (space.width() == 1) return byte_write(space, address, data);
    }
    space_write(space, address, data);
}

}  // namespace

bool in_unmapped_code(const u8* host, size_t size) {
    const std::less<const u8*> before;
    const u8* const end = std::end(unmapped_code);
    return !before(host, unmapped_code) && before(host, end) && size <= size_t(end - host);
}

template <typename T>
T mem_read(u32 address) {
    return read_from<T>(live_context->memory, address);
}

template <typename T>
void mem_write(u32 address, T data) {
    write_to(live_context->memory, address, data);
}

namespace {
u32 port_in_progress = 0;
}  // namespace

template <typename T>
T port_read(u32 port) {
    port_in_progress = port;
    return read_from<T>(live_context->ports, port);
}

template <typename T>
void port_write(u32 port, T data) {
    port_in_progress = port;
    write_to(live_context->ports, port, data);
}

u32 port_address() { return port_in_progress; }

template u8 mem_read(u32);
template u16 mem_read(u32);
template u32 mem_read(u32);
template void mem_write(u32, u8);
template void mem_write(u32, u16);
template void mem_write(u32, u32);
template u8 port_read(u32);
template u16 port_read(u32);
template u32 port_read(u32);
template void port_write(u32, u8);
template void port_write(u32, u16);
template void port_write(u32, u32);

void mem_set_opbase(u32 address) {
    OpcodeWindow& window = live_memory.window;

    // A program that runs wild goes back and forth between two stretches, as between its ROM and a
    // bank: the window before this one still holds until the map changes, and closes with this one.
    if (!live_context->opbase_override && !error_log_enabled()) {
        OpcodeWindow& previous = live_context->previous_window;
        if (address - previous.start < previous.size) {
            std::swap(window, previous);
            return;
        }
        previous = window;
    }

    u32 target = address;
    if (const OpbaseOverride hook = live_context->opbase_override) {
        window.size = 0;
        target = hook(address);
        if (target == OPBASE_HANDLED) {
            if (address - window.start < window.size) return;
            target = address;
        }
    }

    const CpuMemoryContext& context = *live_context;
    target &= context.memory.address_mask;
    Stretch stretch = stretch_around(context, target);

    // The window's size must fit in 32 bits, and it must not run on where the address wraps.
    const u32 limit = context.memory.address_mask & 0x7fffffff;
    stretch.keep_from(target & ~limit);
    stretch.keep_below(u64{target | limit} + 1);

    window.opcodes = find_opcodes(context, stretch, target);
    window.arguments = stretch.bytes;
    window.start = address - (target - stretch.range.start);
    window.size = u32(stretch.range.size());
}

void set_opcode_window(u32 start, std::span<const u8> opcodes, std::span<const u8> arguments) {
    const size_t size = std::min(opcodes.size(), arguments.size());
    const u32 whole_elements = u32(size) & ~(live_context->memory.width() - 1);
    live_memory.window = {start, whole_elements, opcodes.data(), arguments.data()};
}

}  // namespace vesk
