// The V60's instructions by their first byte.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk::v60 {

// Runs the instruction at the program counter, and gives what is to be added to that.
using Handler = u32 (*)();

extern const std::array<Handler, 256> v60_optable;

}  // namespace vesk::v60
