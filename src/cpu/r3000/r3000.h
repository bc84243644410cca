// The R3000, in either byte order, as boards see it. Interrupt lines 0 to 5 are the six inputs that
// show in bits 10 to 15 of Cause.
#pragma once

#include "base/types.h"

namespace vesk {

enum R3000RegisterNumber : int {
    R3000_REG_PC = 1,
    R3000_REG_SR,
    R3000_REG_R0,  // and R1 to R31
};

// An R3000 without this record has neither floating-point unit nor caches.
struct R3000Config {
    u8 has_fpu;
    u32 icache_size;  // in bytes
    u32 dcache_size;
};

}  // namespace vesk
