// The idle loops of the Y-, T- and Wolf-unit games, done natively. While a game waits for its next
// frame it polls a word of scratch RAM and, as long as that word reads 0, sorts its object lists
// with bubble passes. A read handler over the polled word does the same sorting when the CPU reads
// it from the loop, charges the CPU what the loop would have cost, and lets it sleep until its next
// interrupt once the lists are in order. The game sees memory as its own loop would have left it.
#pragma once

#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

enum class AccelKind : u8 {
    sort16,      // one list, both keys signed 16-bit
    sort16_32,   // one list, key 1 signed 16-bit, key 2 signed 32-bit
    sort32,      // one list, both keys signed 32-bit
    sort3lists,  // three lists, both keys signed 32-bit at fixed offsets
    term2,       // Terminator 2's walk over its bins of objects
    wwfmania,    // only sleeps
};

// Addresses in the lists are the CPU's bit addresses; `range` is the byte address of the two words
// that the handler covers.
struct AccelSettings {
    AccelKind kind = AccelKind::sort16;
    u32 range = 0;
    u32 word = 0;  // which of the two words the loop polls
    u32 pc = 0;    // the loop's read, as a bit address
    u32 p1 = 0;    // one list: its head, key 1's and key 2's offsets; three lists: their heads
    u32 p2 = 0;
    u32 p3 = 0;
};

// A loop over one list: its head, and where a node keeps its two keys.
constexpr AccelSettings one_list_loop(AccelKind kind, u32 range, u32 word, u32 pc, u32 head,
                                      u32 key1, u32 key2) {
    return {kind, range, word, pc, head, key1, key2};
}

// A loop over three lists, by their heads.
constexpr AccelSettings three_lists_loop(u32 range, u32 word, u32 pc, u32 first, u32 second,
                                         u32 third) {
    return {AccelKind::sort3lists, range, word, pc, first, second, third};
}

// Scratch RAM starts at byte address 0x200000 on all three boards.
inline constexpr u32 UNIT_SCRATCH_START = 0x200000;

// The game's init installs its loop's handler over the scratch RAM that its map row publishes.
void unit_accel_install(const AccelSettings& settings, const MappedRam<u16>& scratch);

u16 unit_accel_sort16_r(u32 offset, u16 mem_mask);
u16 unit_accel_sort16_32_r(u32 offset, u16 mem_mask);
u16 unit_accel_sort32_r(u32 offset, u16 mem_mask);
u16 unit_accel_sort3lists_r(u32 offset, u16 mem_mask);
u16 term2_accel_r(u32 offset, u16 mem_mask);
u16 wwfmania_accel_r(u32 offset, u16 mem_mask);

}  // namespace vesk
