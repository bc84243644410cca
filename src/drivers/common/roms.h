// ROM lists, beyond the single entries of core/rom_module.h.
//
//     constexpr auto example_roms = join(
//         rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x0000, 0x2000, {"ex1.7a", "ex2.7b"}),
//         rom_image(REGION_TYPE_GFX1, "ex3.3h", 0x4000, REGIONFLAG_DISPOSE));
//
// No name is ever made up. A file whose name is not known says what goes in it: "cpu1-1.bin",
// "cpu1-2.bin" and so on in load order, or "cpu1.bin" if it is its region's only one. A set whose
// encryption is not known asks for "cpu1-plain.bin", and for "cpu1-opcodes.bin" where opcodes
// decode apart.
#pragma once

#include "core/rom_module.h"
#include "drivers/common/table.h"

namespace vesk {

template <size_t Capacity>
using RomRows = Table<RomModule, Capacity>;

// --- Files without a known name -----------------------------------------------------------------

inline constexpr int MAX_NUMBERED_FILES = 40;

// The names of one region's files. Number 0 has no number in its name.
class RegionFileNames {
public:
    constexpr RegionFileNames(const char* kind, int region_number) {
        for (int file = 0; file <= MAX_NUMBERED_FILES; ++file) {
            char* end = append(names_[file], kind);
            if (region_number != 0) end = append(end, region_number);
            if (file != 0) end = append(append(end, "-"), file);
            append(end, ".bin");
        }
    }

    constexpr const char* operator[](int file) const { return names_[file]; }

private:
    static constexpr char* append(char* end, const char* text) {
        while (*text) *end++ = *text++;
        return end;
    }
    static constexpr char* append(char* end, int number) {
        if (number >= 10) *end++ = char('0' + number / 10);
        *end++ = char('0' + number % 10);
        return end;
    }

    char names_[MAX_NUMBERED_FILES + 1][sizeof "sound1-40.bin"]{};
};

// In the order of RegionType.
// clang-format off
inline constexpr RegionFileNames region_file_names[] = {
    {"cpu", 1},   {"cpu", 2},   {"cpu", 3},   {"cpu", 4},
    {"cpu", 5},   {"cpu", 6},   {"cpu", 7},   {"cpu", 8},
    {"gfx", 1},   {"gfx", 2},   {"gfx", 3},   {"gfx", 4},
    {"gfx", 5},   {"gfx", 6},   {"gfx", 7},   {"gfx", 8},
    {"proms", 0},
    {"sound", 1}, {"sound", 2}, {"sound", 3}, {"sound", 4},
    {"sound", 5}, {"sound", 6}, {"sound", 7}, {"sound", 8},
    {"user", 1},  {"user", 2},  {"user", 3},  {"user", 4},
    {"user", 5},  {"user", 6},  {"user", 7},  {"user", 8},
};
// clang-format on

constexpr const char* unknown_file_name(int region, int number = 0) {
    return region_file_names[region - REGION_TYPE_CPU1][number];
}

// --- Runs of files ------------------------------------------------------------------------------

// A region that is one file.
constexpr auto rom_image(int region, const char* name, u32 length, u32 flags = 0) {
    return join(rom_region(region, length, flags), rom_load(name, 0, length));
}

constexpr auto unnamed_image(int region, u32 length, u32 flags = 0) {
    return rom_image(region, unknown_file_name(region), length, flags);
}

// Chips of one length, end to end from `offset` on.
template <size_t N>
constexpr RomRows<N> rom_series(u32 offset, u32 length, const char* const (&names)[N]) {
    RomRows<N> rows;
    for (size_t chip = 0; chip < N; ++chip) {
        rows.append(rom_load(names[chip], offset + u32(chip) * length, length));
    }
    return rows;
}

// A region filled by chips of one length, end to end: as many as share its length.
template <size_t N>
constexpr auto rom_region_series(int region, u32 length, const char* const (&names)[N],
                                 u32 flags = 0) {
    return join(rom_region(region, length, flags), rom_series(0, length / u32(N), names));
}

// The same without their names, numbered from `first` on.
template <int Count>
constexpr RomRows<Count> unnamed_series(int region, u32 offset, u32 length, int first = 1) {
    const char* names[Count]{};
    for (int chip = 0; chip < Count; ++chip) names[chip] = unknown_file_name(region, first + chip);
    return rom_series(offset, length, names);
}

// Chips side by side on a wide bus, each supplying `group` bytes in turn: {even, odd} for a pair.
template <size_t N>
constexpr RomRows<N> rom_interleaved(u32 offset, u32 length, const char* const (&names)[N],
                                     u8 group = 1) {
    const RomLayout layout{.group = group, .skip = u8((N - 1) * group)};
    RomRows<N> rows;
    for (size_t chip = 0; chip < N; ++chip) {
        rows.append(rom_load(names[chip], offset + u32(chip) * group, length, layout));
    }
    return rows;
}

// The same for a pair whose names are not known: the even bytes and the odd bytes of `length`
// bytes from `offset` on, as the region's files `first` and the one after it.
constexpr auto unnamed_byte_pair(int region, u32 offset, u32 length, int first = 1) {
    return rom_interleaved(
        offset, length / 2,
        {unknown_file_name(region, first), unknown_file_name(region, first + 1)});
}

// --- Variants -----------------------------------------------------------------------------------

// The layout of `list` for a set whose own file names are not known.
template <size_t N>
constexpr RomRows<N> unnamed(RomRows<N> list) {
    for (size_t header = 0, end = 1; header < list.size(); header = end++) {
        int files = 0;
        for (; end < list.size() && list[end].kind != ROM_REGION; ++end) {
            files += list[end].kind == ROM_LOAD;
        }
        int number = 0;
        for (size_t row = header; row < end; ++row) {
            if (list[row].kind != ROM_LOAD) continue;
            list[row].name = unknown_file_name(list[header].region, files == 1 ? 0 : ++number);
            list[row].checksum = Checksum::unrecorded;
        }
    }
    return list;
}

template <size_t N>
constexpr RomRows<N> without_region(const RomRows<N>& list, int region) {
    RomRows<N> rest;
    bool dropping = false;
    for (const RomModule& row : list) {
        if (row.kind == ROM_REGION) dropping = row.region == region;
        if (!dropping) rest.append(row);
    }
    return rest;
}

// The regions that `parts` describe, followed by the other regions of `list`.
template <size_t N, typename... Parts>
constexpr auto with_regions(RomRows<N> list, const Parts&... parts) {
    const auto regions = join(parts...);
    for (const RomModule& row : regions) {
        if (row.kind == ROM_REGION) list = without_region(list, row.region);
    }
    return join(regions, list);
}

// --- Programs whose opcodes decode apart --------------------------------------------------------

// The first CPU's region in two halves of `space` bytes: what it reads as data, and what it
// fetches as opcodes. The game's init function is, or calls, `init_plain_opcodes`.
constexpr auto plain_data_and_opcodes(u32 length, u32 space = 0x10000) {
    return join(rom_region(REGION_TYPE_CPU1, 2 * space), rom_load("cpu1-plain.bin", 0, length),
                rom_load("cpu1-opcodes.bin", space, length));
}

// Has that CPU fetch its opcodes from the upper half of its region, which is returned.
std::span<u8> use_opcodes_in_upper_half(int cpu);

inline void init_plain_opcodes() { use_opcodes_in_upper_half(0); }

}  // namespace vesk
