// The K054000. Box A's centre is 24-bit x at registers 1-3 and y at 9-11, its half-sizes at 6 and
// 7; box B's centre is x at 0x15-0x17 and y at 0x11-0x13, its half-sizes at 0x0e and 0x0f. A
// value of 0xff in register 4 or 0x0c moves box A's centre three pixels on.
#include "drivers/konami/k054000.h"

#include <array>

#include "core/save_state.h"

namespace vesk {
namespace {

std::array<u8, 0x20> regs;

int triple(int first) {
    return regs[size_t(first)] << 16 | regs[size_t(first) + 1] << 8 | regs[size_t(first) + 2];
}

bool boxes_apart() {
    const int acx = triple(1) + (regs[4] == 0xff ? 3 : 0);
    const int acy = triple(9) + (regs[0x0c] == 0xff ? 3 : 0);
    const int aax = regs[6] + 1;
    const int aay = regs[7] + 1;
    const int bcx = triple(0x15);
    const int bcy = triple(0x11);
    const int bax = regs[0x0e] + 1;
    const int bay = regs[0x0f] + 1;
    return acx + aax < bcx - bax || bcx + bax < acx - aax || acy + aay < bcy - bay ||
           bcy + bay < acy - aay;
}

}  // namespace

void K054000_start() {
    regs = {};
    state_save_add("K054000", 0, "registers", regs);
}

void K054000_w(u32 offset, u8 data) { regs[offset % regs.size()] = data; }

u8 K054000_r(u32 offset) { return offset % regs.size() == 0x18 ? boxes_apart() : 0; }

}  // namespace vesk
