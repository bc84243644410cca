// How a driver describes the bits of its input ports.
#pragma once

#include "base/types.h"

namespace vesk {

struct InputPortDef {
    u16 mask = 0;
    u16 default_value = 0;
    u32 type = 0;
    const char* name = nullptr;  // null: the type's own name
};

}  // namespace vesk
