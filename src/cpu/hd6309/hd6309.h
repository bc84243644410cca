// What a driver needs of the Hitachi HD6309 beyond what it shares with the 6809.
#pragma once

#include "cpu/m6809/m6809.h"

namespace vesk {

enum Hd6309RegisterNumber : int {
    HD6309_REG_E = M6809_REG_FIRQ_STATE + 1,
    HD6309_REG_F,
    HD6309_REG_V,
    HD6309_REG_MD,
};

}  // namespace vesk
