// A game's ROM list: its regions, each followed by the entries that fill it.
#pragma once

#include <span>

#include "core/regions.h"

namespace vesk {

enum RomKind : u8 {
    ROM_IGNORE,
    ROM_REGION,
    ROM_LOAD,      // a file
    ROM_CONTINUE,  // the next bytes of the same file
    ROM_RELOAD,    // the same file again, from its start
    ROM_FILL,
    ROM_COPY,
};

enum class Checksum : u8 {
    unrecorded,    // the file is required, and judged by its length alone
    known,         // `crc` holds it
    no_good_dump,  // the game starts without the file
};

// How a file's bytes are spread over the region.
struct RomLayout {
    u8 group = 1;          // bytes written together
    u8 skip = 0;           // bytes left out after each group
    bool reverse = false;  // each group is written last byte first
    u8 data_bits = 8;      // bits of each byte that the file supplies,
    u8 data_shift = 0;     // and where they go

    constexpr bool operator==(const RomLayout&) const = default;
};

struct RomModule {
    RomKind kind = ROM_IGNORE;
    const char* name = nullptr;
    u32 offset = 0;
    u32 length = 0;
    int region = 0;  // ROM_REGION: its type; ROM_COPY: the source
    u32 region_flags = 0;
    u32 source_offset = 0;
    u8 fill_byte = 0;
    Checksum checksum = Checksum::unrecorded;
    u32 crc = 0;
    bool is_optional = false;
    bool inherits_layout = false;  // from the last entry that has one of its own
    RomLayout layout;

    constexpr RomModule with_crc(u32 value) const {
        RomModule entry = *this;
        entry.checksum = Checksum::known;
        entry.crc = value;
        return entry;
    }
    constexpr RomModule no_good_dump() const {
        RomModule entry = *this;
        entry.checksum = Checksum::no_good_dump;
        return entry;
    }
    constexpr RomModule optional() const {
        RomModule entry = *this;
        entry.is_optional = true;
        return entry;
    }
};

using RomList = std::span<const RomModule>;

inline constexpr RomLayout every_other_byte{.skip = 1};
inline constexpr RomLayout every_fourth_byte{.skip = 3};
inline constexpr RomLayout every_other_word{.group = 2, .skip = 2};
inline constexpr RomLayout swapped_bytes{.group = 2, .reverse = true};
inline constexpr RomLayout low_nibbles{.data_bits = 4};
inline constexpr RomLayout high_nibbles{.data_bits = 4, .data_shift = 4};

constexpr RomModule rom_region(int type, u32 length, u32 flags = 0) {
    return {.kind = ROM_REGION, .length = length, .region = type, .region_flags = flags};
}

constexpr RomModule rom_load(const char* name, u32 offset, u32 length, RomLayout layout = {}) {
    return {.kind = ROM_LOAD, .name = name, .offset = offset, .length = length, .layout = layout};
}

constexpr RomModule rom_continue(u32 offset, u32 length) {
    return {.kind = ROM_CONTINUE, .offset = offset, .length = length, .inherits_layout = true};
}

constexpr RomModule rom_reload(u32 offset, u32 length) {
    return {.kind = ROM_RELOAD, .offset = offset, .length = length, .inherits_layout = true};
}

constexpr RomModule rom_fill(u32 offset, u32 length, u8 byte) {
    return {.kind = ROM_FILL, .offset = offset, .length = length, .fill_byte = byte};
}

constexpr RomModule rom_copy(int source_region, u32 source_offset, u32 offset, u32 length) {
    return {.kind = ROM_COPY,
            .offset = offset,
            .length = length,
            .region = source_region,
            .source_offset = source_offset};
}

}  // namespace vesk
