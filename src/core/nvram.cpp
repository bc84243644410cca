/*
 * Moves one block of memory to or from a file, and pads a short load with the blank byte.
 */
#include "core/nvram.h"

#include <algorithm>

#include "core/files.h"

namespace vesk {

void nvram_transfer(OsdFile* file, bool write, std::span<u8> memory, u8 blank) {
    if (write) {
        if (file) osd_fwrite(*file, memory);
        return;
    }
    const size_t loaded = file ? osd_fread(*file, memory) : 0;
    std::ranges::fill(memory.subspan(loaded), blank);
}

}  // namespace vesk
