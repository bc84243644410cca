#include "core/address_space.h"

#include <algorithm>

namespace vesk {

void RunMap::set(AddressRange range, u8 value) {
    if (range.end != 0xffffffff) {
        const u8 following = at(range.end + 1).value;
        starts_[range.end + 1] = following;
        if (following == value) starts_.erase(range.end + 1);
    }
    starts_.erase(starts_.lower_bound(range.start), starts_.upper_bound(range.end));
    if (range.start == 0 || at(range.start - 1).value != value) starts_[range.start] = value;
}

RunMap::Run RunMap::at(u32 address) const {
    const auto next = starts_.upper_bound(address);
    const auto run = std::prev(next);
    return {{run->first, next == starts_.end() ? 0xffffffff : next->first - 1}, run->second};
}

void LookupTable::create(const BusLayout& layout) {
    lane_shift_ = layout.lane_shift();
    level1_shift_ = layout.level1_shift();
    level2_bits_ = layout.level2_bits();
    cells_.assign(size_t{1} << layout.level1_bits(), HANDLER_UNMAPPED);
    runs_ = RunMap(HANDLER_UNMAPPED);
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
        if (part.size() > block_mask) {
            cells_[block] = value;
        } else if (!set_within_block(part, value)) {
            return false;
        }
    }
    runs_.set(range, value);
    return true;
}

bool LookupTable::set_within_block(AddressRange range, u8 value) {
    u8& cell = cells_[range.start >> level1_shift_];
    if (cell < FIRST_SUBTABLE) {
        const size_t count = subtables_.size() >> level2_bits_;
        if (FIRST_SUBTABLE + count > 0xff) return false;
        subtables_.insert(subtables_.end(), size_t{1} << level2_bits_, cell);
        cell = u8(FIRST_SUBTABLE + count);
    }
    std::fill_n(&subtables_[subtable_index(cell, range.start)], range.size() >> lane_shift_, value);
    return true;
}

u8 LookupTable::claim_slot(const Handler& handler, u32 origin) {
    for (u8 value = FIRST_DYNAMIC_SLOT; value < FIRST_SUBTABLE; ++value) {
        HandlerSlot& slot = slots[value];
        if (slot.handler.empty()) slot = {handler, origin};
        if (slot.handler == handler && slot.origin == origin) return value;
    }
    return 0;
}

AddressRange AddressSpace::on_bus(u32 start, u32 end) const {
    if (end < start) return {1, 0};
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
