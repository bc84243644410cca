// Arithmetic on sound samples that many chips have in common.
#pragma once

#include "base/types.h"

namespace vesk {

// A wider sum, held inside what 16 bits can say.
constexpr i16 clip_sample(i64 value) {
    return i16(value < -0x8000 ? -0x8000 : value > 0x7fff ? 0x7fff : value);
}

// For a value that a loaded state gave, which may even be no number at all: that gives `low`.
constexpr double loaded_within(double value, double low, double high) {
    return value >= low ? (value < high ? value : high) : low;
}

struct StereoSample {
    i32 left = 0;
    i32 right = 0;
};

}  // namespace vesk
