// The memory system's own records. Everything else uses core/memory.h or core/bus.h.
#pragma once

#include <array>
#include <map>
#include <span>
#include <vector>

#include "base/guarded_alloc.h"
#include "core/bus.h"

namespace vesk {

inline constexpr u8 FIRST_DYNAMIC_SLOT = 32;

constexpr bool is_bank(u8 value) { return value >= HANDLER_BANK1 && value <= HANDLER_BANK24; }

// One column of a row, without its width: the space knows that, and casts the function back.
struct Handler {
    Handler() = default;
    Handler(HandlerValue special) : value(special) {}

    template <typename Column>
    explicit Handler(const Column& column)
        : value(column.value), function(reinterpret_cast<void (*)()>(column.function)) {}

    bool empty() const { return value == HANDLER_NONE && !function; }
    bool operator==(const Handler&) const = default;

    HandlerValue value = HANDLER_NONE;
    void (*function)() = nullptr;
};

struct AddressRange {
    u32 start = 0;
    u32 end = 0;

    u64 size() const { return u64{end} - start + 1; }
};

struct HandlerSlot {
    Handler handler;
    i64 origin = 0;  // the address that has offset 0

    // Of a bank: the start of its last row, and the addresses that all its rows span.
    u32 row_start = 0;
    AddressRange reach{0xffffffff, 0};

    bool has_rows() const { return reach.start <= reach.end; }
};

// A value for every address, kept as runs of equal values.
class RunMap {
public:
    struct Run {
        AddressRange range;
        u8 value;
    };

    explicit RunMap(u8 value = 0) : starts_{{0, value}} {}

    void set(AddressRange range, u8 value);
    Run at(u32 address) const;

    // Every run, in address order.
    std::vector<Run> runs() const;

private:
    using Starts = std::map<u32, u8>;
    Run run_from(Starts::const_iterator start) const;

    Starts starts_;
};

// Finds the slot of an address in one direction. A level-1 cell holds the slot of its whole block,
// or from FIRST_SUBTABLE on the number of a subtable with a cell for each bus-wide element.
class LookupTable {
public:
    void create(const BusLayout& layout);

    // False when that takes a subtable and none is left.
    [[nodiscard]] bool set_range(AddressRange range, u8 value);

    // The slot that already has this function and origin, else a new one; 0 when none is left.
    u8 claim_slot(const Handler& handler, u32 origin);

    u8 find(u32 address) const {
        const u8 value = cells_[address >> level1_shift_];
        return value < FIRST_SUBTABLE ? value : subtables_[subtable_index(value, address)];
    }

    const u8* cells() const { return cells_.data(); }

    // The runs in address order, and the index among them of the one that holds an address. A CPU
    // asks this whenever its opcodes cross into another run, which a program running wild does a
    // great deal: the index is a load from a table of the first run that each cell reaches, and,
    // where a cell holds more than one, a search among those few.
    std::span<const RunMap::Run> runs() const;
    size_t run_of(u32 address) const;

    std::array<HandlerSlot, FIRST_SUBTABLE> slots;
    std::array<DirectSlot, 256> direct;

private:
    size_t subtable_index(u8 value, u32 address) const {
        const u32 element = (address >> lane_shift_) & ((1u << level2_bits_) - 1);
        return (size_t(value - FIRST_SUBTABLE) << level2_bits_) + element;
    }
    bool set_within_block(AddressRange range, u8 value);
    void index_runs() const;

    int lane_shift_ = 0;
    int level1_shift_ = 0;
    int level2_bits_ = 0;
    std::vector<u8> cells_;
    std::vector<u8> subtables_;
    RunMap runs_;

    // Built from `runs_` when first asked after a change: its runs, and for each cell, and one past
    // the last, the first of them that reaches into it, marked where that run holds the whole cell.
    // Only the building of the map, and handlers installed over it, change them.
    static constexpr u32 whole_cell = 0x80000000;
    mutable std::vector<RunMap::Run> run_list_;
    mutable std::vector<u32> first_run_;
};

enum class Direction { read, write };

struct AddressSpace {
    BusLayout layout{};
    bool is_ports = false;
    u32 address_mask = 0;
    LookupTable read;
    LookupTable write;

    u32 width() const { return layout.data_bits / 8; }
    LookupTable& table(Direction direction) { return direction == Direction::read ? read : write; }

    // The part of a row that lies on the bus, widened to whole elements; start > end if none does.
    AddressRange on_bus(u32 start, u32 end) const;
};

// Host memory for the addresses from `start` on.
struct HostBlock {
    u32 start = 0;
    std::span<u8> bytes;

    bool contains(u32 address) const { return address >= start && address - start < bytes.size(); }
};

// Memory for rows of a large space that lie beyond the CPU's region.
struct SparseBlock {
    u32 start;
    GuardedBlock memory;
};

struct CpuMemoryContext {
    int cpu = 0;
    std::span<u8> ram;  // the region's block, as far as addresses reach into it
    std::vector<SparseBlock> sparse_blocks;
    std::span<u8> opcode_copy;
    EncryptedRange encrypted_range;
    OpbaseOverride opbase_override = nullptr;
    OpcodeWindow window;  // kept while another CPU runs; live in `live_memory` while this one does
    OpcodeWindow previous_window;  // the one before, which closes with it
    AddressSpace memory;
    AddressSpace ports;

    // Empty where nothing is behind the address.
    HostBlock block_at(u32 address) const;
};

std::span<CpuMemoryContext> memory_contexts();
extern CpuMemoryContext* live_context;

// Calls `visit` with each row of a map, last to first, so that the first row has the last word.
template <typename Visitor>
void for_each_row_backwards(const AddressMap& map, Visitor visit) {
    const auto walk = [&](auto rows) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) visit(*row);
    };
    walk(map.rows8);
    walk(map.rows16);
    walk(map.rows32);
}

// Registers every CPU's RAM and the banks for save states.
void register_memory_state();

// Registers what of a stretch that a driver has made RAM, or given a write handler that publishes
// its memory, the state does not hold yet. Ignored once a state has been saved or loaded.
void register_installed_ram(const CpuMemoryContext& context, u32 start, u32 end);

// The host memory that a bank's rows reach from its current base on.
std::span<u8> bank_bytes(int bank);

}  // namespace vesk
