// The K051733's answers. A division by 0 reads all ones; the root is found by halving steps from
// 0x8000, as the chip's own successive approximation does.
#include "drivers/konami/k051733.h"

#include "drivers/common/board.h"

namespace vesk {
namespace {

struct {
    u8 registers[32]{};
} chip;

u32 word_at(u32 high) { return u32(chip.registers[high] << 8 | chip.registers[high + 1]); }

// Fifteen steps, 0x4000 down to 1, keep the root between 1 and 0xffff, so its square fits 32 bits.
// Without an exact match the last step leaves it odd: 2 << 16 gives 363, and 0 gives 1.
u32 root_of(u32 value) {
    u32 root = 0x8000;
    for (u32 step = 0x4000; step != 0; step >>= 1) {
        const u32 square = root * root;
        if (square == value) break;
        root = square > value ? root - step : root + step;
    }
    return root;
}

}  // namespace

void K051733_start() { start_state("K051733", chip, chip.registers); }

void K051733_w(u32 offset, u8 data) { chip.registers[offset % 32] = data; }

u8 K051733_r(u32 offset) {
    offset %= 32;
    // Operands are put together afresh on each read, so the order of the writes does not matter.
    const u32 op1 = word_at(0);
    const u32 op2 = word_at(2);
    const u32 op3 = word_at(4);
    const int rad = int(word_at(6));
    const int y1 = int(word_at(8));
    const int x1 = int(word_at(10));
    const int y2 = int(word_at(12));
    const int x2 = int(word_at(14));
    switch (offset) {
    case 0: return op2 ? u8((op1 / op2) >> 8) : 0xff;
    case 1: return op2 ? u8(op1 / op2) : 0xff;
    case 2: return op2 ? u8((op1 % op2) >> 8) : 0xff;
    case 3: return op2 ? u8(op1 % op2) : 0xff;
    // The shift gives the root eight fraction bits: an operand of 4 reads 0x02, then 0x00.
    case 4: return u8(root_of(op3 << 16) >> 8);
    case 5: return u8(root_of(op3 << 16));
    case 7: {
        // Each axis is tested alone, and touching counts as meeting: with radius 4, x of 10 and 18
        // meet, 10 and 19 do not.
        const bool apart = x1 + rad < x2 - rad || x2 + rad < x1 - rad || y1 + rad < y2 - rad ||
                           y2 + rad < y1 - rad;
        return apart ? 0x80 : 0x00;
    }
    default: return chip.registers[offset];
    }
}

}  // namespace vesk
