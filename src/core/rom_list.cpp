// Walks through ROM lists.
#include <cstdio>

#include "core/rom_loader.h"

namespace vesk {

// Entries ahead of the first ROM_REGION belong to no region and are left out. The result points
// into `list`, which must outlive it.
std::vector<RomRegion> romlist_regions(RomList list) {
    std::vector<RomRegion> regions;
    for (size_t header = 0; header < list.size(); ++header) {
        if (list[header].kind != ROM_REGION) continue;
        size_t end = header + 1;
        while (end < list.size() && list[end].kind != ROM_REGION) ++end;
        // Headers at 0 and 4 give the first region the entries 1 to 3, which is subspan(1, 3). A
        // header followed by another gets no entries.
        regions.push_back({&list[header], list.subspan(header + 1, end - header - 1)});
    }
    return regions;
}

// A ROM_RELOAD ends the count, as it reads bytes of the same file again. ROM_LOAD and ROM_CONTINUE
// of 0x8000 each, then a ROM_RELOAD, make one file of 0x10000 bytes with two entries.
std::vector<RomFile> romlist_files(const RomRegion& region) {
    std::vector<RomFile> files;
    const RomList entries = region.entries;
    for (size_t first = 0; first < entries.size(); ++first) {
        if (entries[first].kind != ROM_LOAD) continue;
        size_t end = first + 1;
        u32 length = entries[first].length;
        while (end < entries.size() && entries[end].kind == ROM_CONTINUE) {
            length += entries[end++].length;
        }
        files.push_back(
            {&entries[first], region.header, entries.subspan(first, end - first), length});
    }
    return files;
}

std::vector<RomFile> romlist_files(RomList list) {
    std::vector<RomFile> files;
    for (const RomRegion& region : romlist_regions(list)) {
        // The files point into `list` and not into the temporary vector of regions, so they stay
        // valid after the loop.
        for (const RomFile& file : romlist_files(region)) files.push_back(file);
    }
    return files;
}

int rom_count_files(RomList list) { return int(romlist_files(list).size()); }

void print_rom_list(RomList list, const char* game_name) {
    if (list.empty()) return;

    std::printf(
        "This is the list of the ROMs required for driver \"%s\".\n"
        "Name              Size       Checksum\n",
        game_name);
    for (const RomFile& file : romlist_files(list)) {
        std::printf("%-12s  %7u bytes", file.entry->name, file.length);
        if (file.entry->checksum == Checksum::known) std::printf("  %08x", file.entry->crc);
        if (file.entry->checksum == Checksum::no_good_dump) std::printf("  NO GOOD DUMP KNOWN");
        std::printf("\n");
    }
}

}  // namespace vesk
