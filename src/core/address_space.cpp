/*
 * Records which slot handles each address, in two forms that set_range() updates together: cells
 * with subtables for a quick lookup, and a RunMap that tells how far a value extends. The run list
 * and its index are a cache of the RunMap, emptied by a change and rebuilt by the next question. A
 * table needs create() first, which sets the shifts and cells that the lookups rely on.
 */
#include "core/address_space.h"

#include <algorithm>

namespace vesk {

void RunMap::set(AddressRange range, u8 value) {
    if (range.end != 0xffffffff) {
        // An old run may reach past the range, so its value is given a start of its own behind the
        // range before the starts inside are erased. Setting 0x100 to 0x1ff to 5 in a map of zeros
        // leaves starts at 0, 0x100 and 0x200. A neighbour with the same value is merged instead.
        const u8 following = at(range.end + 1).value;
        starts_[range.end + 1] = following;
        if (following == value) starts_.erase(range.end + 1);
    }
    starts_.erase(starts_.lower_bound(range.start), starts_.upper_bound(range.end));
    if (range.start == 0 || at(range.start - 1).value != value) starts_[range.start] = value;
}

RunMap::Run RunMap::run_from(Starts::const_iterator start) const {
    const auto next = std::next(start);
    return {{start->first, next == starts_.end() ? 0xffffffff : next->first - 1}, start->second};
}

RunMap::Run RunMap::at(u32 address) const {
    // Address 0 always has a start, so there is one to step back to.
    return run_from(std::prev(starts_.upper_bound(address)));
}

std::vector<RunMap::Run> RunMap::runs() const {
    std::vector<Run> list;
    for (auto start = starts_.begin(); start != starts_.end(); ++start) {
        list.push_back(run_from(start));
    }
    return list;
}

void LookupTable::create(const BusLayout& layout) {
    lane_shift_ = layout.lane_shift();
    level1_shift_ = layout.level1_shift();
    level2_bits_ = layout.level2_bits();
    cells_.assign(size_t{1} << layout.level1_bits(), HANDLER_UNMAPPED);
    runs_ = RunMap(HANDLER_UNMAPPED);
    run_list_.clear();
    for (u8 value = 0; value < FIRST_DYNAMIC_SLOT; ++value) {
        slots[value].handler = HandlerValue(value);
    }
}

bool LookupTable::set_range(AddressRange range, u8 value) {
    const u32 block_mask = (1u << level1_shift_) - 1;
    for (u32 block = range.start >> level1_shift_; block <= range.end >> level1_shift_; ++block) {
        const u32 first = block << level1_shift_;
        const AddressRange part{std::max(range.start, first),
                                std::min(range.end, first + block_mask)};
        // `block_mask` is one less than the size of a block, so only a whole block passes.
        if (part.size() > block_mask) {
            cells_[block] = value;
        } else if (!set_within_block(part, value)) {
            return false;
        }
    }
    runs_.set(range, value);
    run_list_.clear();
    return true;
}

bool LookupTable::set_within_block(AddressRange range, u8 value) {
    u8& cell = cells_[range.start >> level1_shift_];
    if (cell < FIRST_SUBTABLE) {
        const size_t count = subtables_.size() >> level2_bits_;
        if (FIRST_SUBTABLE + count > 0xff) return false;
        // The new subtable is filled with the cell's old value, so that addresses outside the
        // range keep their slot.
        subtables_.insert(subtables_.end(), size_t{1} << level2_bits_, cell);
        cell = u8(FIRST_SUBTABLE + count);
    }
    std::fill_n(&subtables_[subtable_index(cell, range.start)], range.size() >> lane_shift_, value);
    return true;
}

u8 LookupTable::claim_slot(const Handler& handler, u32 origin) {
    for (u8 value = FIRST_DYNAMIC_SLOT; value < FIRST_SUBTABLE; ++value) {
        HandlerSlot& slot = slots[value];
        // Slots are taken from the bottom up, so a match is met before a free one. A free one is
        // filled and then matches at once.
        if (slot.handler.empty()) slot = {handler, origin};
        if (slot.handler == handler && slot.origin == origin) return value;
    }
    return 0;
}

void LookupTable::index_runs() const {
    run_list_ = runs_.runs();
    first_run_.resize(cells_.size() + 1);
    u32 run = 0;
    for (size_t cell = 0; cell < cells_.size(); ++cell) {
        const u32 start = u32(cell << level1_shift_);
        while (run_list_[run].range.end < start) ++run;
        const u32 last = start | ((1u << level1_shift_) - 1);
        first_run_[cell] = run | (run_list_[run].range.end >= last ? whole_cell : 0);
    }
    first_run_.back() = u32(run_list_.size() - 1);
}

std::span<const RunMap::Run> LookupTable::runs() const {
    if (run_list_.empty()) index_runs();
    return run_list_;
}

size_t LookupTable::run_of(u32 address) const {
    if (run_list_.empty()) index_runs();
    const size_t cell = address >> level1_shift_;
    const u32 first = first_run_[cell];
    if (first & whole_cell) return first & ~whole_cell;

    const auto runs = run_list_.begin();
    // The run that reaches into the next cell may start in this one, so the search includes it.
    const auto last = runs + (first_run_[cell + 1] & ~whole_cell) + 1;
    const auto starts_after = [](u32 at, const RunMap::Run& run) { return at < run.range.start; };
    return size_t(std::upper_bound(runs + first + 1, last, address, starts_after) - runs) - 1;
}

AddressRange AddressSpace::on_bus(u32 start, u32 end) const {
    if (end < start) return {1, 0};
    // On a 16-bit bus 0x101 to 0x104 becomes 0x100 to 0x105. For a row wholly beyond the address
    // mask, the capped end falls below the start.
    return {start & ~(width() - 1), std::min(end | (width() - 1), layout.address_mask())};
}

HostBlock CpuMemoryContext::block_at(u32 address) const {
    if (address < ram.size()) return {0, ram};
    for (const SparseBlock& sparse : sparse_blocks) {
        const HostBlock block{sparse.start, sparse.memory.bytes()};
        if (block.contains(address)) return block;
    }
    return {};
}

}  // namespace vesk
