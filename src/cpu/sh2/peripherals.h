// The SH-2's on-chip registers, as its memory access reaches them.
#pragma once

#include "base/types.h"

namespace vesk::sh2 {

// A byte of the on-chip registers.
u8 sh2_internal_r(u32 address);
void sh2_internal_w(u32 address, u8 data);

}  // namespace vesk::sh2
