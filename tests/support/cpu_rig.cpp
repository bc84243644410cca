/*
 * Runs one or two CPU cores on a made-up machine and records their port accesses, interrupt
 * acknowledgements and, in watched memory, writes. The constructor picks a `Wiring` for the width
 * of each bus, starts the machine and resets the cores. Memory is plain RAM, RAM with watched
 * writes or, on a sparse bus, pages made when first touched. The handlers find their rig through
 * one global pointer, so only one rig can be in use at a time.
 */
#include "support/cpu_rig.h"

#include <algorithm>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "core/memory.h"

namespace vesk {
namespace {

constexpr u32 page_size = 256;

CpuRig* rig = nullptr;

// Memory is kept as host-order elements: this turns a byte's address into its place there.
u32 byte_swizzle(const BusLayout& bus) {
    // On a 16-bit big-endian bus this is 1, so byte 0 is kept at index 1 and byte 1 at index 0. On
    // a 32-bit one it is 3.
    return bus.byte_order == CPU_BIG_ENDIAN ? bus.data_bits / 8 - 1 : 0;
}

int plain_address_bits(const BusLayout& bus, CpuRig::Memory memory) {
    // Caps plain memory at 128 KiB or 2 MiB. A bus with fewer address lines keeps its own size.
    return std::min(bus.address_bits, memory == CpuRig::Memory::plain_small ? 17 : 21);
}

int acknowledge(int line) {
    rig->acknowledged.push_back(line);
    return rig->irq_vector;
}

}  // namespace

// The maps and handlers for a bus of T.
template <typename T>
struct CpuRig::Wiring {
    // Calls `visit(address, shift)` for each byte that an access touches, lowest address first.
    template <typename Visit>
    static void for_each_byte(u32 offset, u32 mem_mask, Visit visit) {
        for (u32 n = 0; n < sizeof(T); ++n) {
            // For a 16-bit big-endian bus, n = 0 gives shift 8: the lowest address is the high
            // half of the data.
            const u32 shift = 8 * (n ^ byte_swizzle(rig->entry().bus));
            // Set bits in the mask mark lanes the access leaves alone. A mask of 0x00ff on that
            // same bus visits the even address alone.
            if (bits(mem_mask, shift, 8) == 0) visit(u32(offset * sizeof(T) + n), shift);
        }
    }

    // The handlers of an 8-bit bus have no mask, hence the packs of one or none.
    template <bool Port, typename... Mask>
    static T read(u32 offset, Mask... mem_mask) {
        // An empty pack folds to 0, which selects every byte. Lanes that are masked out read as 0.
        u32 data = 0;
        for_each_byte(offset, (0 | ... | mem_mask), [&](u32 address, u32 shift) {
            data |= u32{Port ? read_port(address) : rig->byte(address)} << shift;
        });
        return T(data);
    }

    template <bool Port, typename... Mask>
    static void write(u32 offset, T data, Mask... mem_mask) {
        for_each_byte(offset, (0 | ... | mem_mask), [&](u32 address, u32 shift) {
            const u8 value = u8(data >> shift);
            (Port ? rig->port_writes : rig->memory_writes).push_back({address, value});
            // Port writes are only recorded; what a port reads comes from `port_values`.
            if (!Port) rig->byte(address) = value;
        });
    }

    static u8 read_port(u32 port) {
        const auto found = rig->port_values.find(port);
        // A port without a value of its own reads as the idle value, and is recorded like the
        // others.
        const u8 value = found == rig->port_values.end() ? rig->idle_port_value : found->second;
        rig->port_reads.push_back({port, value});
        return value;
    }

    static constexpr ReadFunction<T> memory_r = read<false>;
    static constexpr WriteFunction<T> memory_w = write<false>;
    static constexpr ReadFunction<T> port_r = read<true>;
    static constexpr WriteFunction<T> port_w = write<true>;

    static void describe(CpuSlot& slot, int cpu) {
        // Static, so the rows still exist when the machine starts, after this function has
        // returned. Each of the two CPUs has its own.
        static MapRow<T> memory_rows[2][1];
        static constexpr MapRow<T> port_rows[] = {{0, 0xffff, port_r, port_w}};
        slot.ports(port_rows);

        const BusLayout& bus = slot.entry().bus;
        if (rig->options_.memory != Memory::watched) {
            const int lines = plain_address_bits(bus, rig->options_.memory);
            memory_rows[cpu][0] = {0, low_mask(lines), HANDLER_RAM, HANDLER_RAM};
            slot.memory({memory_rows[cpu], lines});
        } else if (!bus.is_sparse()) {
            // Reads go straight to RAM and leave no record. Writes pass through `memory_w`, which
            // records them and then stores the byte itself.
            memory_rows[cpu][0] = {0, bus.address_mask(), HANDLER_RAM, memory_w};
            slot.memory(memory_rows[cpu]);
        } else {
            // The address space is too large to back with RAM, so the region is a single page and
            // `install_pages` supplies the handlers after the start.
            rig->machine.add_region(REGION_TYPE_CPU1, page_size);
        }
    }

    // In a map, a row over a whole wide bus would be given that much host memory.
    static void install_pages() {
        const u32 end = rig->entry().bus.address_mask();
        if constexpr (sizeof(T) == 1) {
            install_mem_read_handler(0, 0, end, memory_r);
            install_mem_write_handler(0, 0, end, memory_w);
        } else if constexpr (sizeof(T) == 2) {
            install_mem_read16_handler(0, 0, end, memory_r);
            install_mem_write16_handler(0, 0, end, memory_w);
        } else {
            install_mem_read32_handler(0, 0, end, memory_r);
            install_mem_write32_handler(0, 0, end, memory_w);
        }
        // Opcodes are fetched through a window on host memory, not through the read handler, so
        // the window has to be moved to the right page. Address 0x12345 gives the page at 0x12300.
        set_opbase_override(0, [](u32 address) {
            const std::span<u8> page = rig->page_at(address);
            set_opcode_window(address - address % page_size, page, page);
            return OPBASE_HANDLED;
        });
    }
};

CpuRig::CpuRig(u32 type) : CpuRig(type, Options()) {}

CpuRig::CpuRig(u32 type, const Options& options) : options_(options) {
    // The width is known only at run time but `Wiring` needs a type, so the action is compiled for
    // all three and run for the one that fits.
    const auto with_wiring = [](const BusLayout& bus, auto action) {
        if (bus.data_bits == 8) action(Wiring<u8>());
        if (bus.data_bits == 16) action(Wiring<u16>());
        if (bus.data_bits == 32) action(Wiring<u32>());
    };
    const auto add_cpu = [&](int cpu, u32 cpu_type) {
        CpuSlot& slot = machine.add_cpu(cpu_type | CPU_FLAG_16BIT_PORTS);
        slot.configuration(options.configuration);
        with_wiring(slot.entry().bus, [&](auto wiring) { wiring.describe(slot, cpu); });
    };

    // Has to come before `add_cpu`, as `describe` already reads the options through this pointer.
    rig = this;
    add_cpu(0, type);
    if (options.second_type != CPU_DUMMY) add_cpu(1, options.second_type);
    machine.start();
    if (options.memory == Memory::watched && entry().bus.is_sparse()) {
        with_wiring(entry().bus, [](auto wiring) { wiring.install_pages(); });
    }

    irq_vector = entry().default_irq_vector;
    // Counts down so that CPU 0 is the one left selected.
    for (int cpu = cpu_count - 1; cpu >= 0; --cpu) {
        select(cpu);
        reset();
    }
}

CpuRig::~CpuRig() { rig = nullptr; }

const CpuTypeEntry& CpuRig::entry() const { return machine.md.cpus[cpu_].entry(); }

void CpuRig::reset() {
    cpunum_reset(cpu_, options_.configuration, acknowledge);
    // What the core did on the bus while resetting is not part of a test's record.
    clear_traffic();
}

int CpuRig::run(int cycles) { return cpunum_execute(cpu_, cycles); }

void CpuRig::set_line(int line, int state) {
    // The core's own function takes no CPU number and acts on the one in context.
    const CpuContextScope context(cpu_);
    entry().set_irq_line(line, state);
}

u32 CpuRig::get(int regnum) const { return cpunum_get_reg(cpu_, regnum); }
void CpuRig::set(int regnum, u32 value) { cpunum_set_reg(cpu_, regnum, value); }

std::span<u8> CpuRig::ram() {
    const int lines = plain_address_bits(entry().bus, options_.memory);
    // These are bytes in host order; `byte` finds the one at a bus address.
    return memory_host_bytes(cpu_, 0).first(size_t{1} << lines);
}

std::span<u8> CpuRig::page_at(u32 address) {
    const BusLayout& bus = entry().bus;
    // Address lines the bus lacks are dropped first: on a 24-bit bus, 0x01012345 belongs to the
    // page at 0x012300.
    const u32 start = (address & bus.address_mask()) / page_size * page_size;
    if (options_.memory != Memory::watched || !bus.is_sparse()) {
        return ram().subspan(start % ram().size(), page_size);
    }
    // Reading is enough to make a page, and later calls with the same start find it again.
    return pages_.try_emplace(start, page_size).first->second;
}

u8& CpuRig::byte(u32 address) {
    // Pages start at multiples of 256, so the swizzle only reorders bytes inside one element and
    // never leaves the page.
    return page_at(address)[(address % page_size) ^ byte_swizzle(entry().bus)];
}

void CpuRig::load(u32 address, const std::vector<u32>& units, int unit_bytes) {
    const bool big_endian = entry().endianess == CPU_BIG_ENDIAN;
    for (const u32 unit : units) {
        for (int n = 0; n < unit_bytes; ++n) {
            // Units are split in the CPU's byte order: 0x1234 as two bytes puts 0x12 first on a
            // big-endian CPU and 0x34 first on a little-endian one. Nothing is recorded, since no
            // handler is involved.
            byte(address++) = u8(unit >> 8 * (big_endian ? unit_bytes - 1 - n : n));
        }
    }
}

u32 CpuRig::peek(u32 address, int unit_bytes) {
    const bool big_endian = entry().endianess == CPU_BIG_ENDIAN;
    u32 unit = 0;
    for (int n = 0; n < unit_bytes; ++n) {
        unit |= u32{byte(address + n)} << 8 * (big_endian ? unit_bytes - 1 - n : n);
    }
    return unit;
}

// Clears records only; the port values and the interrupt vector a test has set remain.
void CpuRig::clear_traffic() {
    acknowledged.clear();
    memory_writes.clear();
    port_reads.clear();
    port_writes.clear();
}

}  // namespace vesk
