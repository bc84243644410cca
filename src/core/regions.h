// Memory regions: the blocks that ROM loading fills and that CPUs, chips and drivers work from.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// A region is named by its type or, below MAX_REGIONS, by its slot.
inline constexpr int MAX_REGIONS = 32;

// clang-format off
enum RegionType : int {
    REGION_TYPE_CPU1 = 0x81, REGION_TYPE_CPU2, REGION_TYPE_CPU3, REGION_TYPE_CPU4,
    REGION_TYPE_CPU5, REGION_TYPE_CPU6, REGION_TYPE_CPU7, REGION_TYPE_CPU8,
    REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3, REGION_TYPE_GFX4,
    REGION_TYPE_GFX5, REGION_TYPE_GFX6, REGION_TYPE_GFX7, REGION_TYPE_GFX8,
    REGION_TYPE_PROMS,
    REGION_TYPE_SOUND1, REGION_TYPE_SOUND2, REGION_TYPE_SOUND3, REGION_TYPE_SOUND4,
    REGION_TYPE_SOUND5, REGION_TYPE_SOUND6, REGION_TYPE_SOUND7, REGION_TYPE_SOUND8,
    REGION_TYPE_USER1, REGION_TYPE_USER2, REGION_TYPE_USER3, REGION_TYPE_USER4,
    REGION_TYPE_USER5, REGION_TYPE_USER6, REGION_TYPE_USER7, REGION_TYPE_USER8,
};
// clang-format on

inline constexpr u32 REGIONFLAG_WIDTH = 0x03;  // the data is 8 << n bits wide
inline constexpr u32 REGIONFLAG_16BIT = 0x01;
inline constexpr u32 REGIONFLAG_32BIT = 0x02;
inline constexpr u32 REGIONFLAG_64BIT = 0x03;
inline constexpr u32 REGIONFLAG_BIG_ENDIAN = 0x04;
inline constexpr u32 REGIONFLAG_INVERT = 0x08;      // every byte is inverted after loading
inline constexpr u32 REGIONFLAG_DISPOSE = 0x10;     // freed once video and sound have started
inline constexpr u32 REGIONFLAG_SOUND_ONLY = 0x20;  // not loaded while sound is off
inline constexpr u32 REGIONFLAG_ERASE = 0x80;       // starts out as the byte in bits 8 to 15

constexpr u32 region_erased_to(u8 byte) { return REGIONFLAG_ERASE | byte << 8; }

struct MemoryRegion {
    u8* base = nullptr;
    u32 length = 0;
    int type = 0;
    u32 flags = 0;
    size_t capacity = 0;  // what may be touched from `base` on; see `region_reserve`
};

// Null, 0 and empty where there is no such region. A disposed region keeps only its length.
u8* region_base(int region);
u32 region_length(int region);
std::span<u8> region_bytes(int region);

// A new, zeroed region.
[[nodiscard]] bool region_allocate(int region, u32 length, u32 flags = 0);
void region_free(int region);
void region_free_all();

// Puts at least `capacity` bytes behind a region, creating it empty if need be, and leaves its
// length as declared. The region may move, so this is only for the memory system's start.
[[nodiscard]] bool region_reserve(int region, size_t capacity);

// The whole block behind a region, `capacity` bytes long.
std::span<u8> region_backing(int region);

// Frees the regions marked REGIONFLAG_DISPOSE.
void region_dispose_marked();

}  // namespace vesk
