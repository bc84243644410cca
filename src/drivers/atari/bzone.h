// What the Battle Zone board lends the colour boards that followed it.
#pragma once

#include "base/types.h"

namespace vesk {

// Input port 0, with the generator's idle flag on bit 6 and the slow clock on bit 7.
u8 bzone_IN0_r(u32 offset);

}  // namespace vesk
