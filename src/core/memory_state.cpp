// Works out from the maps which memory a save state must hold.
#include <algorithm>
#include <utility>

#include "base/text.h"
#include "core/address_space.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/save_state.h"

namespace vesk {
namespace {

bool is_ram(u8 value) { return value == HANDLER_RAM || value == HANDLER_RAMROM; }

void register_elements(std::string_view module, int instance, std::string_view name,
                       std::span<u8> bytes, u32 width) {
    const SaveStateType type = width == 1   ? SS_TYPE_UINT8
                               : width == 2 ? SS_TYPE_UINT16
                                            : SS_TYPE_UINT32;
    state_save_add_entry(module, instance, name, type, bytes.data(), bytes.size() / width);
}

// The addresses that read or write as RAM, marked 1. On a small bus that includes what no row
// names, since unmapped accesses reach the CPU's memory.
RunMap saved_addresses(const CpuMemoryContext& context, const AddressMap& map) {
    const AddressSpace& space = context.memory;
    const bool unmapped_is_ram = !space.layout.is_sparse();
    RunMap reads(unmapped_is_ram);
    RunMap writes(unmapped_is_ram);

    for_each_row_backwards(map, [&](const auto& row) {
        const AddressRange range = space.on_bus(row.start, row.end);
        if (range.start > range.end) return;
        const auto saved = [&](u8 value) {
            return value == HANDLER_UNMAPPED ? unmapped_is_ram : is_ram(value);
        };
        if (!Handler(row.read).empty()) reads.set(range, saved(row.read.value));
        if (!Handler(row.write).empty()) {
            writes.set(range, saved(row.write.value) || (row.write.function && row.write.base_out));
        }
    });

    for (u64 address = 0; address <= space.layout.address_mask();) {
        const RunMap::Run run = writes.at(u32(address));
        if (run.value) reads.set(run.range, 1);
        address = u64{run.range.end} + 1;
    }
    return reads;
}

void register_run(const CpuMemoryContext& context, AddressRange range) {
    register_elements("memory", context.cpu, string_printf("%08x-%08x", range.start, range.end),
                      memory_host_bytes(context.cpu, range.start).first(range.size()),
                      context.memory.width());
}

// What each CPU's state holds of its memory, marked 1, while RAM that a driver installs over its
// maps can still join it: until the first state is saved or loaded, after which the registry
// keeps its shape.
struct {
    std::vector<RunMap> cpus;
    bool open = false;
} saved_memory;

void close_saved_memory() { saved_memory.open = false; }

void register_cpu_memory(const CpuMemoryContext& context, const AddressMap& map) {
    const RunMap saved = saved_addresses(context, map);
    const u32 last = context.memory.layout.address_mask();
    for (u64 address = 0; address <= last;) {
        const RunMap::Run run = saved.at(u32(address));
        const AddressRange range{run.range.start, std::min(run.range.end, last)};
        address = u64{range.end} + 1;
        if (!run.value) continue;

        // Rows that touch share one block, so a run never spans two.
        register_run(context, range);
    }
    saved_memory.cpus.at(size_t(context.cpu)) = saved;
}

// --- Bank selections ----------------------------------------------------------------------------

// Where each bank points: into which of `selectable_blocks`, and how far. A bank that is set into
// a driver's own memory has no such block, and is left to the driver.
struct {
    std::array<u32, MAX_BANKS> block;
    std::array<u32, MAX_BANKS> offset;
} selections;

constexpr u32 no_block = ~0u;

std::vector<std::span<u8>> selectable_blocks() {
    std::vector<std::span<u8>> blocks;
    for (const MemoryRegion& region : Machine->regions) {
        blocks.emplace_back(region.base, region.base ? region.capacity : 0);
    }
    for (const CpuMemoryContext& context : memory_contexts()) {
        for (const SparseBlock& sparse : context.sparse_blocks) {
            blocks.push_back(sparse.memory.bytes());
        }
    }
    return blocks;
}

void note_bank_selections() {
    const std::vector<std::span<u8>> blocks = selectable_blocks();
    for (int i = 0; i < MAX_BANKS; ++i) {
        const std::span<u8> rest = bank_bytes(i + 1);
        const auto block = std::ranges::find_if(blocks, [&](std::span<u8> bytes) {
            return !rest.empty() && !bytes.empty() && &bytes.back() == &rest.back();
        });
        const bool found = block != blocks.end();
        selections.block[i] = found ? u32(block - blocks.begin()) : no_block;
        selections.offset[i] = found ? u32(block->size() - rest.size()) : 0;
    }
}

void restore_bank_selections() {
    const std::vector<std::span<u8>> blocks = selectable_blocks();
    for (int i = 0; i < MAX_BANKS; ++i) {
        if (selections.block[i] >= blocks.size()) continue;
        const std::span<u8> block = blocks[selections.block[i]];
        if (selections.offset[i] < block.size()) bank_set_base(i + 1, &block[selections.offset[i]]);
    }
}

// --- The pages of writable banks -----------------------------------------------------------------

// What the maps make of each bank: its largest row, the width of its bus, and whether the program
// writes through it.
struct BankShape {
    u64 size = 0;
    u32 width = 1;
    bool written = false;
};
std::array<BankShape, MAX_BANKS + 1> bank_shapes;
bool bank_pages_pending = false;

// The memory that a bank pointing at `base` can be switched across: a region as far as its length
// (beyond it lies only the room that keeps a bank's rows inside the block), or a sparse block.
std::span<u8> pages_around(const u8* base) {
    for (const MemoryRegion& region : Machine->regions) {
        const std::span<u8> block(region.base, region.base ? region.capacity : 0);
        if (!block.empty() && base >= block.data() && base < block.data() + block.size()) {
            return block.first(std::min<size_t>(region.length, block.size()));
        }
    }
    for (const CpuMemoryContext& context : memory_contexts()) {
        for (const SparseBlock& sparse : context.sparse_blocks) {
            const std::span<u8> block = sparse.memory.bytes();
            if (base >= block.data() && base < block.data() + block.size()) return block;
        }
    }
    return {};
}

// A bank that the program writes through may be switched to any page of the memory it points into
// once the machine is reset, and what it wrote to the others stays there: a state holds every page
// that no entry holds yet. A CPU's own region is held as far as the CPU reaches it by its map, and
// what its ROM rows show there is no bank's page.
void register_pages_of(int bank, u32 width) {
    const std::span<u8> block = pages_around(bank_base(bank));
    if (block.empty() || block.size() > 0xffffffff) return;
    RunMap unheld(0);
    unheld.set({0, u32(block.size() - 1)}, 1);
    const auto hold = [&](const u8* start, u64 size) {
        const u8* const end = start + size;
        if (size == 0 || end <= block.data() || start >= block.data() + block.size()) return;
        const u64 from = start > block.data() ? u64(start - block.data()) : 0;
        const u64 to = std::min<u64>(block.size(), u64(end - block.data())) - 1;
        unheld.set({u32(from), u32(to)}, 0);
    };
    for (const CpuMemoryContext& context : memory_contexts()) {
        hold(context.ram.data(),
             std::min<u64>(context.ram.size(), u64{context.memory.address_mask} + 1));
    }
    for (const std::span<const u8> held : state_save_held_memory()) hold(held.data(), held.size());

    for (const RunMap::Run& run : unheld.runs()) {
        if (!run.value || run.range.start >= block.size()) continue;
        register_elements("bank", bank, string_printf("%08x-%08x", run.range.start, run.range.end),
                          block.subspan(run.range.start, run.range.size()), width);
    }
}

void register_bank_selections() {
    state_save_add("bank", 0, "block", selections.block);
    state_save_add("bank", 0, "offset", selections.offset);
    ss_register_presave_func(note_bank_selections);
    ss_register_postload_func(restore_bank_selections);
}

}  // namespace

void register_memory_state() {
    saved_memory.cpus.assign(memory_contexts().size(), RunMap());
    saved_memory.open = true;
    ss_register_presave_func(close_saved_memory);
    ss_register_postload_func(close_saved_memory);

    bank_shapes = {};

    for (const CpuMemoryContext& context : memory_contexts()) {
        const AddressMap& map = Machine->mdesc->cpus[context.cpu].memory_map;
        register_cpu_memory(context, map);
        for_each_row_backwards(map, [&](const auto& row) {
            const AddressRange range = context.memory.on_bus(row.start, row.end);
            for (const u8 value : {row.read.value, row.write.value}) {
                if (!is_bank(value) || range.start > range.end) continue;
                BankShape& shape = bank_shapes[value];
                shape = {std::max(shape.size, range.size()), context.memory.width(),
                         shape.written || value == row.write.value};
            }
        });
    }

    for (int bank = 1; bank <= MAX_BANKS; ++bank) {
        const BankShape& shape = bank_shapes[bank];
        if (shape.size == 0) continue;
        const std::span<u8> bytes = bank_bytes(bank);
        register_elements("bank", bank, "ram", bytes.first(std::min(bytes.size(), shape.size)),
                          shape.width);
    }
    bank_pages_pending = true;
    register_bank_selections();
}

void register_bank_pages() {
    if (!std::exchange(bank_pages_pending, false) || !saved_memory.open) return;
    for (int bank = 1; bank <= MAX_BANKS; ++bank) {
        if (bank_shapes[bank].written) register_pages_of(bank, bank_shapes[bank].width);
    }
}

// A stretch that the maps' host memory does not hold stays out, as it reads and writes nothing
// that a state could keep.
void register_installed_ram(const CpuMemoryContext& context, u32 start, u32 end) {
    const size_t cpu = size_t(context.cpu);
    if (!saved_memory.open || cpu >= saved_memory.cpus.size()) return;
    RunMap& saved = saved_memory.cpus[cpu];
    const AddressRange range = context.memory.on_bus(start, end);
    for (u64 address = range.start; address <= range.end;) {
        const RunMap::Run run = saved.at(u32(address));
        const AddressRange part{u32(address), std::min(run.range.end, range.end)};
        address = u64{part.end} + 1;
        if (run.value) continue;
        // One piece for each host block that the part reaches.
        for (u64 from = part.start; from <= part.end;) {
            const u64 held = memory_host_bytes(context.cpu, u32(from)).size();
            if (held == 0) break;
            const u32 to = u32(std::min<u64>(part.end, from + held - 1));
            register_run(context, {u32(from), to});
            saved.set({u32(from), to}, 1);
            from = u64{to} + 1;
        }
    }
}

}  // namespace vesk
