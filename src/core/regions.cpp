/*
 * Keeps the machine's region table in step with `blocks`, which owns the memory: slot n of one
 * belongs to slot n of the other. Lookups take a slot number below MAX_REGIONS or a type, which is
 * searched for. Allocation and reservation get the new block first and install it with `set_block`
 * last, so a failure leaves the table as it was.
 */
#include "core/regions.h"

#include <algorithm>

#include "base/guarded_alloc.h"
#include "core/machine.h"

namespace vesk {
namespace {

// The memory of each slot of `Machine->regions`.
std::array<GuardedBlock, MAX_REGIONS> blocks;

MemoryRegion* find_region(int region) {
    if (region < 0) return nullptr;
    if (region < MAX_REGIONS) return &Machine->regions[region];
    const auto found = std::ranges::find(Machine->regions, region, &MemoryRegion::type);
    return found == Machine->regions.end() ? nullptr : &*found;
}

// `region` must be an element of `Machine->regions`, because its distance from the first one picks
// the entry of `blocks`. The address and size are read before the move takes them away.
void set_block(MemoryRegion& region, GuardedBlock block) {
    region.base = block.data();
    region.capacity = block.size();
    blocks[&region - Machine->regions.data()] = std::move(block);
}

// Gives a slot to a region that has none.
MemoryRegion* claim_slot(int region) {
    if (region < MAX_REGIONS) return find_region(region);
    for (MemoryRegion& slot : Machine->regions) {
        // A disposed region has no base either, so its slot can be claimed anew, and its type and
        // length are then lost.
        if (slot.base) continue;
        slot = {.type = region};
        return &slot;
    }
    return nullptr;
}

}  // namespace

u8* region_base(int region) { return region_backing(region).data(); }

u32 region_length(int region) {
    const MemoryRegion* const slot = find_region(region);
    return slot ? slot->length : 0;
}

std::span<u8> region_bytes(int region) {
    const MemoryRegion* const slot = find_region(region);
    // A disposed region still has its length, so the base must be tested too.
    return slot && slot->base ? std::span(slot->base, slot->length) : std::span<u8>();
}

std::span<u8> region_backing(int region) {
    const MemoryRegion* const slot = find_region(region);
    return slot ? std::span(slot->base, slot->capacity) : std::span<u8>();
}

bool region_allocate(int region, u32 length, u32 flags) {
    GuardedBlock block(length);
    MemoryRegion* const slot = block ? claim_slot(region) : nullptr;
    if (!slot) return false;
    slot->length = length;
    // A region named by slot number keeps the type and flags of that slot, and the argument is
    // ignored.
    if (region >= MAX_REGIONS) slot->flags = flags;
    set_block(*slot, std::move(block));
    return true;
}

bool region_reserve(int region, size_t capacity) {
    const std::span<u8> old = region_backing(region);
    if (old.size() >= capacity) return true;

    GuardedBlock block(capacity);
    MemoryRegion* slot = find_region(region);
    if (block && !slot) slot = claim_slot(region);
    if (!block || !slot) return false;
    // The copy comes first, because `set_block` replaces the block that `old` points into.
    std::ranges::copy(old, block.data());
    set_block(*slot, std::move(block));
    return true;
}

void region_free(int region) {
    if (MemoryRegion* const slot = find_region(region)) {
        set_block(*slot, {});
        *slot = {};
    }
}

void region_free_all() {
    for (int slot = 0; slot < MAX_REGIONS; ++slot) region_free(slot);
}

// The pages go back to the host, so a driver that kept a pointer faults at once.
void region_dispose_marked() {
    for (MemoryRegion& region : Machine->regions) {
        if (region.flags & REGIONFLAG_DISPOSE) set_block(region, {});
    }
}

}  // namespace vesk
