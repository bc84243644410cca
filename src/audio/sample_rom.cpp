/*
 * Wraps a region's bytes as a sample ROM, after finding its entry by base address to read the
 * dispose flag.
 */
#include "audio/sample_rom.h"

#include "core/machine.h"

namespace vesk {

SampleRom SampleRom::of_region(int region) {
    const std::span<const u8> bytes = region_bytes(region);
    for (const MemoryRegion& candidate : Machine->regions) {
        if (candidate.base == bytes.data() && (candidate.flags & REGIONFLAG_DISPOSE)) return {};
    }
    return SampleRom(bytes);
}

}  // namespace vesk
