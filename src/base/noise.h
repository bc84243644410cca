// Seeded noise. Everything random in a machine comes from here, so that a run repeats exactly.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// A 64-bit linear congruential generator, of which only the well-mixed upper half is handed out.
class Noise {
public:
    // Not explicit, so that a board's state that holds one can be cleared with {}.
    constexpr Noise() : Noise(0) {}
    constexpr explicit Noise(u64 seed) : state_(seed) { next(); }

    constexpr u32 next() {
        state_ = state_ * 6364136223846793005 + 1442695040888963407;
        return u32(state_ >> 32 ^ state_ >> 48);
    }

    // A number from 0 to limit - 1.
    constexpr u32 below(u32 limit) { return u32(u64{next()} * limit >> 32); }

    constexpr void fill(std::span<u8> bytes) {
        for (u8& byte : bytes) byte = u8(next());
    }

    // Where it stands, for a saved state: any value will do.
    constexpr u64& state() { return state_; }

private:
    u64 state_;
};

// The running machine's generator; every run starts it afresh.
inline Noise machine_noise;

}  // namespace vesk
