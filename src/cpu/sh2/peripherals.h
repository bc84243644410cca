// The SH-2's on-chip registers, as its memory access reaches them.
#pragma once

#include "base/types.h"

namespace vesk::sh2 {

// A byte of the on-chip registers.
u8 sh2_internal_r(u32 address);
void sh2_internal_w(u32 address, u8 data);

// How many words of zeros, up to `limit`, the registers read as from the even `address` on, before
// the top of the address space or the bus control register, whose read sets it.
u32 sh2_internal_zero_words(u32 address, u32 limit);

}  // namespace vesk::sh2
