// Builds the lookup tables from the drivers' maps, finds host memory for every row that needs
// some, and keeps the banks.
#include "core/memory.h"

#include <algorithm>
#include <cstdio>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "core/address_space.h"
#include "core/cpu_interface.h"
#include "core/machine.h"

namespace vesk {

// The CPU whose tables `live_memory` carries; null until the first switch and after a release.
CpuMemoryContext* live_context = nullptr;

namespace {

// A limit for all CPUs together, not for each one.
constexpr size_t max_sparse_blocks = 64;

// A slot whose memory is some bank's.
struct BankUser {
    // Points into `state.contexts`, so that vector must not be resized once slots are connected;
    // `memory_init` sizes it before it builds anything.
    CpuMemoryContext* context;
    LookupTable* table;
    // The slot's index in the table. After a redirection it can differ from the number of the bank
    // that supplies the memory.
    u8 value;

    bool operator==(const BankUser&) const = default;
};

struct BankInfo {
    u8* base = nullptr;
    bool used = false;
    int sparse_cpu = -1;  // set when the bank stands in for RAM beyond that CPU's region
    u32 sparse_start = 0;
    // The slots to recompute when the base changes. Entries are not taken out when a slot is
    // redirected; a refresh goes by the slot's present handler, so an old entry does no more than
    // repeat the work.
    std::vector<BankUser> users;
};

struct MemorySystem {
    std::vector<CpuMemoryContext> contexts;
    std::array<BankInfo, MAX_BANKS + 1> banks;
    size_t sparse_block_count = 0;
    // Once false it stays so until `memory_release`. Installing rows at run time can clear it too.
    bool complete = true;
} state;

// Reports and records the failure but returns, so each caller has to stop or carry on by itself.
void fail(const std::string& message) {
    std::fputs(message.c_str(), stdout);
    state.complete = false;
}

CpuMemoryContext& context_of(int cpu) {
    // The cast turns a negative number into a huge one, so one comparison covers both ends.
    if (size_t(cpu) >= state.contexts.size()) fatal_error("fatal: there is no cpu #%d\n", cpu);
    return state.contexts[cpu];
}

BankInfo& bank_info(int bank) {
    // Bank 0 does not exist. The array has one entry more than there are banks, so that a bank's
    // number is its index.
    if (bank < 1 || bank > MAX_BANKS) fatal_error("fatal: there is no bank %d\n", bank);
    return state.banks[bank];
}

// A CPU's window is only a shortcut to what its map gives: whatever changes that map, whichever CPU
// runs at the time, closes it, and the next fetch looks again.
void close_opcode_window(CpuMemoryContext& context) {
    context.window.size = 0;
    context.previous_window.size = 0;
    // `memory_switch_cpu` copies the live window back into the context, which would reopen the old
    // one if it were not closed here as well.
    if (&context == live_context) live_memory.window.size = 0;
}

// --- Direct slots -------------------------------------------------------------------------------

bool holds(std::span<const u8> block, const u8* pointer) {
    // `std::less` orders pointers into different blocks, for which the plain operator gives no
    // dependable result. An empty block holds nothing.
    return !std::less()(pointer, block.data()) && std::less()(pointer, block.data() + block.size());
}

// The region or sparse block that a pointer leads into; empty for a driver's own memory.
std::span<u8> block_holding(const u8* pointer) {
    // Goes by capacity, not length, so that a pointer into the slack behind a region still counts
    // as inside it.
    for (const MemoryRegion& region : Machine->regions) {
        if (holds({region.base, region.capacity}, pointer)) return {region.base, region.capacity};
    }
    for (const CpuMemoryContext& context : state.contexts) {
        for (const SparseBlock& sparse : context.sparse_blocks) {
            if (holds(sparse.memory.bytes(), pointer)) return sparse.memory.bytes();
        }
    }
    return {};
}

// This is where a guest's bank number is bounded: rows that would reach past the end of the block
// are moved back inside it, and get no memory at all if the block is too small for them.
DirectSlot direct_slot(const HandlerSlot& slot, u8* base) {
    const std::span<u8> block = block_holding(base);
    // The length of a driver's own memory is not known here, so such a base is passed on with its
    // origin and is not moved.
    if (!base || block.empty()) return {base, slot.origin};
    if (slot.reach.size() > block.size()) return {};

    // `base` belongs to address `origin`, while the result belongs to the start of the reach. With
    // a block of 0x20000 bytes, a reach of 0x8000 to 0xbfff, an origin of 0x8000 and a base at
    // 0x1e000, `wanted` is 0x1e000 but the last place with room for 0x4000 bytes is 0x1c000, so
    // the bank is moved there.
    const i64 wanted = (base - block.data()) + (slot.reach.start - slot.origin);
    const i64 first = std::clamp<i64>(wanted, 0, i64(block.size() - slot.reach.size()));
    return {block.data() + first, slot.reach.start};
}

// Works out the slot's memory anew from its present handler: the CPU's RAM, the base of a bank, or
// null for anything else.
void refresh_bank_slot(const BankUser& user) {
    const HandlerSlot& slot = user.table->slots[user.value];
    u8* base = nullptr;
    if (slot.handler.value == HANDLER_RAM) base = user.context->ram.data();
    if (is_bank(slot.handler.value)) base = state.banks[slot.handler.value].base;
    user.table->direct[user.value] = direct_slot(slot, base);

    // Switching a data bank leaves the opcodes where they are.
    if (user.table == &user.context->memory.read) close_opcode_window(*user.context);
}

void connect_bank_slot(const BankUser& user) {
    const u8 source = user.table->slots[user.value].handler.value;
    if (is_bank(source)) {
        // Listed under the bank that supplies the memory, which for a redirected slot is not the
        // slot's own number. The same row can be installed more than once, hence the search for a
        // duplicate.
        std::vector<BankUser>& users = state.banks[source].users;
        if (std::ranges::find(users, user) == users.end()) users.push_back(user);
    }
    refresh_bank_slot(user);
}

void redirect_bank(int bank, Direction direction, u32 offset, Handler handler) {
    // Called for its range check; the result is not needed.
    bank_info(bank);
    for (CpuMemoryContext& context : state.contexts) {
        LookupTable& table = context.memory.table(direction);
        HandlerSlot& slot = table.slots[bank];
        // Takes in just the CPUs with an 8-bit bus whose maps have rows for this bank.
        if (context.memory.width() != 1 || !slot.has_rows()) continue;

        const bool is_memory = handler.value >= HANDLER_RAM && handler.value <= HANDLER_RAMROM;
        // RAM counts from address 0, a bank from its own first row, and a function from the first
        // row of the redirected bank. With RAM and an offset of 0x2000 the origin is -0x2000, so
        // address 0x8000 reaches RAM at 0xa000. The offset is taken as signed, so 0xffffe000 moves
        // back by 0x2000.
        const u32 start = is_memory                ? 0
                          : is_bank(handler.value) ? table.slots[handler.value].row_start
                                                   : slot.row_start;
        // Reads of ROM and RAMROM become plain RAM, the one value for which `refresh_bank_slot`
        // supplies the CPU's memory.
        slot.handler = is_memory && direction == Direction::read ? HANDLER_RAM : handler;
        slot.origin = i64{start} - i32(offset);
        connect_bank_slot({&context, &table, u8(bank)});
    }
}

// --- Host memory --------------------------------------------------------------------------------

bool add_sparse_block(CpuMemoryContext& context, AddressRange range) {
    if (state.sparse_block_count == max_sparse_blocks) {
        fail(string_printf("cpu #%d: ran out of sparse memory blocks!\n", context.cpu));
        return false;
    }
    GuardedBlock memory(range.size());
    if (!memory) {
        fail(string_printf("malloc(%d) failed (lowest: %x - end: %x)\n", int(range.size()),
                           range.start, range.end));
        return false;
    }
    context.sparse_blocks.push_back({range.start, std::move(memory)});
    ++state.sparse_block_count;
    return true;
}

// The block at the start of a range. Rows installed at run time may be the first to need one.
HostBlock provide_block(CpuMemoryContext& context, AddressRange range) {
    // The block may end before the range does: a new one stops just below the next sparse block,
    // so that blocks do not overlap. With one at 0x480000, a request for 0x400000 to 0x4fffff gets
    // 0x400000 to 0x47ffff. The result is empty if no memory could be had.
    if (context.block_at(range.start).bytes.empty()) {
        for (const SparseBlock& other : context.sparse_blocks) {
            if (other.start > range.start) range.end = std::min(range.end, other.start - 1);
        }
        add_sparse_block(context, range);
    }
    return context.block_at(range.start);
}

// The rows that want memory behind them, with those that touch or overlap joined.
std::vector<AddressRange> ranges_needing_memory(const AddressSpace& space, const AddressMap& map) {
    const auto wants_memory = [](const Handler& handler) {
        return !handler.empty() && handler.value != HANDLER_NOP &&
               handler.value != HANDLER_UNMAPPED;
    };
    std::vector<AddressRange> rows;
    for_each_row_backwards(map, [&](const auto& row) {
        const AddressRange range = space.on_bus(row.start, row.end);
        if (range.start > range.end) return;
        // A row whose base the driver asks for needs memory even if its handlers do not.
        if (wants_memory(Handler(row.read)) || wants_memory(Handler(row.write)) ||
            row.write.base_out) {
            rows.push_back(range);
        }
    });
    std::ranges::sort(rows, {}, &AddressRange::start);

    std::vector<AddressRange> joined;
    for (const AddressRange& row : rows) {
        // Rows from 0x1000 to 0x1fff and from 0x2000 to 0x2fff become one range; one at 0x3001
        // starts another. The sum is 64 bits wide because an end of 0xffffffff would wrap to 0.
        if (joined.empty() || row.start > u64{joined.back().end} + 1) joined.push_back(row);
        // The maximum matters for a row that lies wholly inside the one before it, which must not
        // shorten the range.
        joined.back().end = std::max(joined.back().end, row.end);
    }
    return joined;
}

// Marks the banks that maps name, so that none is taken for sparse RAM. Gives the largest row.
u64 reserve_named_banks() {
    u64 largest = 0;
    const auto visit = [&](const auto& row) {
        for (const u8 value : {row.read.value, row.write.value}) {
            if (!is_bank(value) || row.end < row.start) continue;
            state.banks[value].used = true;
            largest = std::max(largest, AddressRange{row.start, row.end}.size());
        }
    };
    for (const CpuSlot& slot : Machine->mdesc->used_cpus()) {
        for_each_row_backwards(slot.memory_map, visit);
        for_each_row_backwards(slot.port_map, visit);
    }
    return largest;
}

bool reserve_region(int region, u64 size) {
    // Rounds up to a multiple of 16: 0x10001 bytes become 0x10010.
    if (region_reserve(region, (size + 15) & ~u64{15})) return true;
    fail(string_printf("Error: unable to allocate memory for region %d\n", region));
    return false;
}

// The region's block grows over the whole of a small space, and over the rows of a large one that
// begin inside it. `slack` leaves room for a bank that is set close to the region's end.
void allocate_cpu_memory(CpuMemoryContext& context, const AddressMap& map, u64 slack) {
    const int region = REGION_TYPE_CPU1 + context.cpu;
    const BusLayout& layout = context.memory.layout;
    u64 size = (u64{region_length(region)} + 3) & ~u64{3};

    if (!layout.is_sparse()) size = std::max(size, u64{layout.address_mask()} + 1);
    for (const AddressRange& range : ranges_needing_memory(context.memory, map)) {
        // The ranges come sorted, so each is compared with a size that its predecessors have
        // already raised. From a size of 0x80000, a range of 0x80000 to 0x8ffff grows it to
        // 0x90000, and one at 0x100000 then gets a sparse block.
        if (range.start <= size) {
            size = std::max(size, u64{range.end} + 1);
        } else if (!add_sparse_block(context, range)) {
            return;
        }
    }
    // The 1 keeps the request above zero bytes for a CPU with neither a region nor rows.
    if (reserve_region(region, std::max({size, region_length(region) + slack, u64{1}}))) {
        // The slack stays out of `ram`; it is there for bank pointers alone.
        context.ram = region_backing(region).first(size);
    }
}

// --- Installing rows ----------------------------------------------------------------------------

void set_cells(LookupTable& table, AddressRange range, u8 value) {
    if (!table.set_range(range, value)) fail("error: ran out of memory subtables\n");
}

void install_bank(CpuMemoryContext& context, LookupTable& table, AddressRange range, u8 bank) {
    HandlerSlot& slot = table.slots[bank];
    // The last row installed sets the origin, while the reach spans every row of the bank. After
    // 0xc000 to 0xdfff and then 0x8000 to 0x9fff, the origin is 0x8000 and address 0xc000 lies
    // 0x4000 past the base.
    slot.origin = slot.row_start = range.start;
    slot.reach = {std::min(slot.reach.start, range.start), std::max(slot.reach.end, range.end)};
    set_cells(table, range, bank);

    state.banks[bank].used = true;
    // Must come before `bank_set_base`, which refreshes just the slots already connected.
    connect_bank_slot({&context, &table, bank});
    const HostBlock block = provide_block(context, range);
    // Until a driver chooses a base, the bank shows the memory at its own address. Installing it
    // again at run time returns it to that.
    if (!block.bytes.empty()) bank_set_base(bank, &block.bytes[range.start - block.start]);
}

// The bank that stands in for the RAM at `start`; 0 when none is left.
u8 claim_sparse_bank(int cpu, u32 start) {
    for (u8 bank = 1; bank <= MAX_BANKS; ++bank) {
        BankInfo& info = state.banks[bank];
        // Banks are taken from the lowest up and not given back, so a bank already claimed for
        // this start is met before any free one. The read and write tables thereby share one bank
        // for the same RAM.
        if (!info.used) info = {.used = true, .sparse_cpu = cpu, .sparse_start = start};
        if (info.sparse_cpu == cpu && info.sparse_start == start) return bank;
    }
    fail(string_printf("cpu #%d: ran out of banks for sparse memory regions!\n", cpu));
    return 0;
}

void install_ram(CpuMemoryContext& context, LookupTable& table, AddressRange range) {
    // One pass for each block the range runs through, since a row can begin in the CPU's region
    // and end in sparse memory.
    while (true) {
        const HostBlock block = provide_block(context, range);
        if (block.bytes.empty()) return;
        const u64 block_end = block.start + block.bytes.size() - 1;
        const AddressRange part{range.start, u32(std::min<u64>(range.end, block_end))};

        // The shared RAM slot leads to the CPU's region from address 0, so memory elsewhere needs
        // a bank with a base of its own.
        if (block.bytes.data() == context.ram.data()) {
            set_cells(table, part, HANDLER_RAM);
        } else if (const u8 bank = claim_sparse_bank(context.cpu, part.start)) {
            install_bank(context, table, part, bank);
        }
        if (part.end == range.end) return;
        // Cannot wrap, because the part ended below the range's end.
        range.start = part.end + 1;
    }
}

void install_handler_range(CpuMemoryContext& context, AddressSpace& space, Direction direction,
                           u32 start, u32 end, const Handler& handler) {
    const AddressRange range = space.on_bus(start, end);
    // An empty handler leaves the cells as they are, so a row can give one direction and not
    // disturb the other.
    if (handler.empty() || range.start > range.end) return;
    LookupTable& table = space.table(direction);

    // For reads these two are memory like RAM. For writes they keep their own values, which go
    // into the cells directly.
    const bool reads_as_ram = handler.value == HANDLER_ROM || handler.value == HANDLER_RAMROM;
    if (handler.value == HANDLER_RAM || (direction == Direction::read && reads_as_ram)) {
        install_ram(context, table, range);
    } else if (is_bank(handler.value)) {
        install_bank(context, table, range, handler.value);
    } else if (!handler.function) {
        set_cells(table, range, handler.value);
    } else if (const u8 slot = table.claim_slot(handler, range.start)) {
        set_cells(table, range, slot);
    } else {
        fail(string_printf("cpu #%d: ran out of memory handler slots!\n", context.cpu));
    }
    close_opcode_window(context);
}

// The host address of `start`, allocating a block if there is none. Null for an empty range or
// when allocation fails.
template <typename T>
T* memory_behind(CpuMemoryContext& context, const AddressSpace& space, u32 start, u32 end) {
    const AddressRange range = space.on_bus(start, end);
    if (range.start > range.end) return nullptr;
    const HostBlock block = provide_block(context, range);
    if (block.bytes.empty()) return nullptr;
    return reinterpret_cast<T*>(&block.bytes[range.start - block.start]);
}

template <typename T>
void install_write(CpuMemoryContext& context, AddressSpace& space, u32 start, u32 end,
                   const WriteHandler<T>& column) {
    install_handler_range(context, space, Direction::write, start, end, Handler(column));
    if (column.base_out) *column.base_out = memory_behind<T>(context, space, start, end);
    // In bytes, from the addresses as the map gives them: 0x8000 to 0x83ff gives 0x400.
    if (column.size_out) *column.size_out = end - start + 1;
}

void populate(CpuMemoryContext& context, AddressSpace& space, const AddressMap& map) {
    // A map that states no width fits any bus.
    if (map.data_bits != 0 && map.data_bits != space.layout.data_bits) {
        // The map is named by its direction, kind and width code.
        const u32 marker = (space.is_ports ? 0x60000000 : 0x50000000) | (map.data_bits / 16 + 1);
        fail(string_printf(
            "cpu #%d uses wrong data width %s handlers! (width = %d, memory = %08x)\n", context.cpu,
            space.is_ports ? "port" : "memory", space.layout.data_bits, marker));
        return;
    }
    if (map.address_bits != 0) {
        // A map can narrow the bus but not widen it: 10 bits give a mask of 0x3ff.
        space.address_mask = low_mask(std::min(map.address_bits, space.layout.address_bits));
    }
    for (LookupTable* table : {&space.read, &space.write}) {
        // Needs `context.ram`, so the CPU's memory has to be allocated first. The port space gets
        // the same RAM.
        table->direct[HANDLER_RAM] = {context.ram.data(), 0};
    }
    for_each_row_backwards(map, [&](const auto& row) {
        install_handler_range(context, space, Direction::read, row.start, row.end,
                              Handler(row.read));
    });
    for_each_row_backwards(map, [&](const auto& row) {
        install_write(context, space, row.start, row.end, row.write);
    });
}

void create_space(AddressSpace& space, const BusLayout& layout) {
    space.layout = layout;
    space.address_mask = layout.address_mask();
    space.read.create(layout);
    space.write.create(layout);
}

void create_context(CpuMemoryContext& context, const CpuSlot& slot) {
    const BusLayout& bus = slot.entry().bus;
    const int port_address_bits = slot.type() == CPU_V60 ? 24 : 16;
    create_space(context.memory, bus);
    create_space(context.ports, {bus.data_bits, bus.byte_order, port_address_bits});
    context.ports.is_ports = true;

    const bool is_zilog = slot.type() == CPU_Z80 || slot.type() == CPU_Z180;
    // Without the flag the upper half of a port address is ignored: 0x1234 reaches port 0x34. A
    // port map that states its address bits replaces this mask in `populate`.
    if (is_zilog && !(slot.cpu_type & CPU_FLAG_16BIT_PORTS)) context.ports.address_mask = 0xff;
}

// --- Installing at run time ---------------------------------------------------------------------

template <typename T>
void install(const char* caller, int cpu, AddressSpace CpuMemoryContext::*member, u32 start,
             u32 end, const ReadHandler<T>* read, const WriteHandler<T>* write) {
    CpuMemoryContext& context = context_of(cpu);
    AddressSpace& space = context.*member;
    // The handler's type must match the bus width exactly; a 16-bit handler on an 8-bit CPU ends
    // the program with the name of the public function that was called.
    if (space.width() != sizeof(T)) {
        fatal_error("fatal: %s called on %d-bit cpu\n", caller, space.layout.data_bits);
    }
    if (read) install_handler_range(context, space, Direction::read, start, end, Handler(*read));
    if (write) install_write(context, space, start, end, *write);
}

bool is_ram(HandlerValue value) { return value == HANDLER_RAM || value == HANDLER_RAMROM; }

// RAM installed over the maps is saved with states as the maps' own RAM is.
template <typename T>
T* install_mem(const char* caller, int cpu, u32 start, u32 end, const ReadHandler<T>* read,
               const WriteHandler<T>* write) {
    install(caller, cpu, &CpuMemoryContext::memory, start, end, read, write);
    // A write function with a base pointer counts as RAM, as the driver then keeps the written
    // data in that memory itself.
    const bool holds_ram =
        (read && is_ram(read->value)) ||
        (write && (is_ram(write->value) || (write->function && write->base_out)));
    if (holds_ram) register_installed_ram(context_of(cpu), start, end);
    // Gives memory even where the row is a plain function, and allocates it if need be.
    return memory_behind<T>(context_of(cpu), context_of(cpu).memory, start, end);
}

}  // namespace

std::span<CpuMemoryContext> memory_contexts() { return state.contexts; }

// The order matters: contexts get their final number before anything points at them, banks named
// by maps are reserved before sparse RAM claims any, and each CPU's memory exists before its
// tables take pointers to it. On failure the tables stay partly built until the next call or
// `memory_release`.
bool memory_init() {
    memory_release();
    const std::span<const CpuSlot> slots = Machine->mdesc->used_cpus();
    state.contexts.resize(slots.size());

    const u64 slack = reserve_named_banks();
    for (int region = REGION_TYPE_USER1; region <= REGION_TYPE_USER8; ++region) {
        // Leaves room behind each user region that exists for the largest banked row, so that a
        // bank set near the end still has memory for all of it.
        if (slack != 0 && region_base(region))
            reserve_region(region, region_length(region) + slack);
    }
    for (size_t cpu = 0; cpu < slots.size() && state.complete; ++cpu) {
        CpuMemoryContext& context = state.contexts[cpu];
        context.cpu = int(cpu);
        create_context(context, slots[cpu]);
        allocate_cpu_memory(context, slots[cpu].memory_map, slack);
        if (state.complete) populate(context, context.memory, slots[cpu].memory_map);
        if (state.complete) populate(context, context.ports, slots[cpu].port_map);
    }
    if (!state.complete) return false;

    register_memory_state();
    if (!slots.empty()) memory_switch_cpu(0);
    return true;
}

void memory_release() {
    state = {};
    // Both live variables refer to what `state` held, so they have to be reset with it.
    live_context = nullptr;
    live_memory = {};
}

bool memory_tables_complete() { return state.complete; }

bool opcodes_sought_each_slice() {
    return live_context && (live_context->opbase_override || error_log_enabled());
}

void memory_switch_cpu(int cpu) {
    // A core's init function runs before there are any tables.
    if (size_t(cpu) >= state.contexts.size() || live_context == &state.contexts[cpu]) return;
    // Keeps the outgoing CPU's window, so that it resumes with it when its turn comes again.
    if (live_context) live_context->window = live_memory.window;
    live_context = &state.contexts[cpu];
    const AddressSpace& space = live_context->memory;
    // The tables go in by pointer, so a bank switched while the CPU runs shows at once. The window
    // and the encrypted range are copies and must be updated in both places.
    live_memory = {.window = live_context->window,
                   .address_mask = space.address_mask,
                   .ram_base = live_context->ram.data(),
                   .read_cells = space.read.cells(),
                   .write_cells = space.write.cells(),
                   .read_slots = space.read.direct.data(),
                   .write_slots = space.write.direct.data(),
                   .encrypted_range = live_context->encrypted_range};
}

// Runs from the address to the end of its block. Empty for an unknown CPU or an address without
// memory; nothing is allocated here.
std::span<u8> memory_host_bytes(int cpu, u32 address) {
    if (size_t(cpu) >= state.contexts.size()) return {};
    const HostBlock block = state.contexts[cpu].block_at(address);
    return block.bytes.empty() ? block.bytes : block.bytes.subspan(address - block.start);
}

u8* bank_base(int bank) { return bank_info(bank).base; }

std::span<u8> bank_bytes(int bank) {
    u8* const base = bank_base(bank);
    // A driver's own memory has no known end, so a bank set to it gives an empty span, as does a
    // null base.
    const std::span<u8> block = block_holding(base);
    return block.empty() ? block : block.subspan(base - block.data());
}

void bank_set_base(int bank, void* base) {
    BankInfo& info = bank_info(bank);
    info.base = static_cast<u8*>(base);
    // Also reaches slots of other banks that were redirected to this one.
    for (const BankUser& user : info.users) refresh_bank_slot(user);
}

void bank_select(int bank, int region, u32 offset) {
    const std::span<u8> bytes = region_bytes(region);
    // The offset wraps at the region's length: in 0x20000 bytes, 0x24000 selects 0x4000. A missing
    // or empty region leaves the bank without memory.
    bank_set_base(bank, bytes.empty() ? nullptr : &bytes[offset % bytes.size()]);
}

void set_bank_read_handler(int bank, u32 offset, ReadHandler<u8> handler) {
    redirect_bank(bank, Direction::read, offset, Handler(handler));
}

void set_bank_write_handler(int bank, u32 offset, WriteHandler<u8> handler) {
    redirect_bank(bank, Direction::write, offset, Handler(handler));
}

u8* install_mem_read_handler(int cpu, u32 start, u32 end, ReadHandler<u8> handler) {
    return install_mem<u8>(__func__, cpu, start, end, &handler, nullptr);
}

// Unlike the memory versions, the port versions give no pointer and register no RAM for saved
// states.
void install_port_read_handler(int cpu, u32 start, u32 end, ReadHandler<u8> handler) {
    install<u8>(__func__, cpu, &CpuMemoryContext::ports, start, end, &handler, nullptr);
}

u8* install_mem_write_handler(int cpu, u32 start, u32 end, WriteHandler<u8> handler) {
    return install_mem<u8>(__func__, cpu, start, end, nullptr, &handler);
}

void install_port_write_handler(int cpu, u32 start, u32 end, WriteHandler<u8> handler) {
    install<u8>(__func__, cpu, &CpuMemoryContext::ports, start, end, nullptr, &handler);
}

u16* install_mem_read16_handler(int cpu, u32 start, u32 end, ReadHandler<u16> handler) {
    return install_mem<u16>(__func__, cpu, start, end, &handler, nullptr);
}

void install_port_read16_handler(int cpu, u32 start, u32 end, ReadHandler<u16> handler) {
    install<u16>(__func__, cpu, &CpuMemoryContext::ports, start, end, &handler, nullptr);
}

u16* install_mem_write16_handler(int cpu, u32 start, u32 end, WriteHandler<u16> handler) {
    return install_mem<u16>(__func__, cpu, start, end, nullptr, &handler);
}

void install_port_write16_handler(int cpu, u32 start, u32 end, WriteHandler<u16> handler) {
    install<u16>(__func__, cpu, &CpuMemoryContext::ports, start, end, nullptr, &handler);
}

u32* install_mem_read32_handler(int cpu, u32 start, u32 end, ReadHandler<u32> handler) {
    return install_mem<u32>(__func__, cpu, start, end, &handler, nullptr);
}

void install_port_read32_handler(int cpu, u32 start, u32 end, ReadHandler<u32> handler) {
    install<u32>(__func__, cpu, &CpuMemoryContext::ports, start, end, &handler, nullptr);
}

u32* install_mem_write32_handler(int cpu, u32 start, u32 end, WriteHandler<u32> handler) {
    return install_mem<u32>(__func__, cpu, start, end, nullptr, &handler);
}

void install_port_write32_handler(int cpu, u32 start, u32 end, WriteHandler<u32> handler) {
    install<u32>(__func__, cpu, &CpuMemoryContext::ports, start, end, nullptr, &handler);
}

void set_decrypted_opcode_base(int cpu, std::span<u8> opcodes) {
    CpuMemoryContext& context = context_of(cpu);
    // Drops a trailing part of a bus unit: on a 16-bit bus 0x1001 bytes count as 0x1000.
    context.opcode_copy = opcodes.first(opcodes.size() & ~size_t{context.memory.width() - 1});
    close_opcode_window(context);
}

void set_encrypted_opcode_range(int cpu, u32 low, u32 high) {
    CpuMemoryContext& context = context_of(cpu);
    context.encrypted_range = {low, high};
    // The live copy is otherwise renewed at a CPU switch, so the running CPU would keep the old
    // range.
    if (&context == live_context) live_memory.encrypted_range = context.encrypted_range;
}

OpbaseOverride set_opbase_override(int cpu, OpbaseOverride hook) {
    CpuMemoryContext& context = context_of(cpu);
    // An open window would let fetches go on without asking the new hook. The previous hook is
    // returned, so that the caller can put it back.
    close_opcode_window(context);
    return std::exchange(context.opbase_override, hook);
}

}  // namespace vesk
