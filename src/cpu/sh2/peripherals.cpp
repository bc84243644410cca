// The SH-2's on-chip registers: 512 bytes that repeat over the top of the address space. Only the
// division unit and the master/slave bit do anything, and only at their proper addresses.
#include "cpu/sh2/peripherals.h"

#include <algorithm>

#include "core/cpu_interface.h"
#include "cpu/sh2/state.h"

namespace vesk::sh2 {
namespace {

constexpr u32 DVSR = 0xffffff00;    // divisor
constexpr u32 DVDNT = 0xffffff04;   // 32-bit dividend, kept through its division
constexpr u32 DVCR = 0xffffff08;    // division control
constexpr u32 DVDNTH = 0xffffff10;  // high half of a 64-bit dividend, then the remainder
constexpr u32 DVDNTL = 0xffffff14;  // its low half, then the quotient
constexpr u32 BCR1 = 0xffffffe0;    // bus control

constexpr u32 DVCR_OVF = 0x0001;
constexpr u32 BCR1_SLAVE = 0x8000;

u8& byte_at(u32 address) { return cpu.fregs[address % sizeof cpu.fregs]; }
u32 get(u32 address) { return load_be<u32>(&byte_at(address)); }
void set(u32 address, u32 value) { store_be(&byte_at(address), value); }

void divide(i64 dividend) {
    const i64 divisor = i32(get(DVSR));
    i64 quotient = 0;
    i64 remainder = 0;
    if (divisor == -1) {
        quotient = i64(0 - u64(dividend));  // dividing the least number would trap the host
    } else if (divisor != 0) {
        quotient = dividend / divisor;
        remainder = dividend % divisor;
    }
    if (divisor == 0 || quotient != i32(quotient)) set(DVCR, get(DVCR) | DVCR_OVF);
    set(DVDNTL, u32(quotient));
    set(DVDNTH, u32(remainder));
}

}  // namespace

u8 sh2_internal_r(u32 address) {
    if ((address & ~3u) == BCR1) set(BCR1, active_cpu == 0 ? 0 : BCR1_SLAVE);
    return byte_at(address);
}

u32 sh2_internal_zero_words(u32 address, u32 limit) {
    const u32 to_top = (0 - address) / 2;
    const u32 to_bcr1 = address <= BCR1 ? (BCR1 - address) / 2 : address < BCR1 + 4 ? 0 : to_top;
    const u32 most = std::min({limit, to_top, to_bcr1});
    u32 count = 0;
    while (count < most && (byte_at(address) | byte_at(address + 1)) == 0) {
        ++count;
        address += 2;
    }
    return count;
}

// The last byte of a dividend starts the division, which takes no time.
void sh2_internal_w(u32 address, u8 data) {
    byte_at(address) = data;
    if (address == DVDNT + 3) {
        divide(i32(get(DVDNT)));
    } else if (address == DVDNTL + 3) {
        divide(i64(u64{get(DVDNTH)} << 32 | get(DVDNTL)));
    }
}

}  // namespace vesk::sh2
