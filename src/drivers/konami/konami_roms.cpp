// The interleaving shuffle: swapping the second and third quarters of a run of units and doing the
// same in each half in turn leaves, for a power-of-two count, the first half's units on the even
// places and the second half's on the odd ones.
#include "drivers/konami/konami_roms.h"

#include <algorithm>
#include <bit>

#include "base/log.h"
#include "core/machine.h"
#include "core/regions.h"

namespace vesk {
namespace {

void shuffle(std::span<u8> bytes, size_t unit) {
    const size_t count = bytes.size() / unit;
    if (count == 2) return;
    const size_t quarter = count / 4 * unit;
    std::swap_ranges(bytes.begin() + quarter, bytes.begin() + 2 * quarter,
                     bytes.begin() + 2 * quarter);
    shuffle(bytes.first(bytes.size() / 2), unit);
    shuffle(bytes.subspan(bytes.size() / 2), unit);
}

// Each level asks for 2 units or a multiple of 4, and so does each half below it: only a power of
// two, from 2 on, gets all the way down.
bool shuffle_fits(size_t count) { return count >= 2 && std::has_single_bit(count); }

bool deinterleave(int region, size_t unit) {
    const std::span<u8> bytes = region_bytes(region);
    const std::span<u8> units = bytes.first(bytes.size() / unit * unit);
    if (!konami_shuffle(units, unit)) {
        error_log_printf("ROM region %02x: %zu bytes do not interleave in units of %zu\n",
                         unsigned(region), bytes.size(), unit);
        machine_fail_start("A graphics ROM region has a length that cannot be interleaved\n");
        return false;
    }
    return true;
}

}  // namespace

bool konami_shuffle(std::span<u8> bytes, size_t unit) {
    if (unit == 0 || bytes.size() % unit != 0 || !shuffle_fits(bytes.size() / unit)) return false;
    shuffle(bytes, unit);
    return true;
}

bool konami_rom_deinterleave_2(int region) { return deinterleave(region, 2); }

bool konami_rom_deinterleave_4(int region) {
    return konami_rom_deinterleave_2(region) && konami_rom_deinterleave_2(region);
}

bool konami_rom_deinterleave_bytes(int region) { return deinterleave(region, 1); }

}  // namespace vesk
