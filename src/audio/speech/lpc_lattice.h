// The vocal tract of a linear-predictive speech chip: a lattice filter of ten stages.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

inline constexpr int LPC_STAGES = 10;

// What a stretch of speech sounds like.
struct LpcFrame {
    u16 energy = 0;
    u8 pitch = 0;                     // samples to a period
    std::array<i16, LPC_STAGES> k{};  // reflection coefficients, in 32768ths
};

struct LpcLattice {
    std::array<i32, LPC_STAGES> x{};  // the wave that travels back

    i32 filter(i32 excitation, const std::array<i16, LPC_STAGES>& k) {
        constexpr i64 unity = 32768;
        i32 u = excitation;
        for (int i = LPC_STAGES - 1; i >= 0; --i) {
            u = i32(u - i64{k[i]} * x[i] / unity);
            if (i + 1 < LPC_STAGES) x[i + 1] = i32(x[i] + i64{k[i]} * u / unity);
        }
        return x[0] = u;
    }
};

}  // namespace vesk
