// A board whose every register, list and video RAM holds noise, drawn with the screen upright and
// then flipped: whatever scroll modes, shapes, sprite sizes and places the noise chose, the
// flipped screen shows the upright picture turned half round.
//
//     expect_flip_sweep({"hbarrel, seed 1", "hbarrel", 1, copy_sprites, flip_latch(0x240000)});
#pragma once

#include <functional>
#include <ostream>

#include "base/noise.h"
#include "support/board_rig.h"
#include "support/half_turn.h"

namespace vesk {

struct FlipSweep {
    const char* what;
    const char* game;
    u64 seed;
    // After the noise: what a frame would copy (a sprite list's buffer), or a register the picture
    // must not take from the noise.
    std::function<void(BoardRig&)> settle;
    // Sets the screen upright (false) or flipped (true), as the program would.
    std::function<void(BoardRig&, bool)> flip;
};

inline void PrintTo(const FlipSweep& sweep, std::ostream* os) {
    *os << sweep.what << ", seed " << sweep.seed;
}

inline void expect_flip_sweep(const FlipSweep& sweep) {
    SCOPED_TRACE(sweep.what);
    BoardRig board(sweep.game);
    Noise noise(sweep.seed);
    stir_buses(noise);
    if (sweep.settle) sweep.settle(board);
    sweep.flip(board, false);
    const Picture upright = picture_of(board);
    sweep.flip(board, true);
    expect_half_turn(upright, picture_of(board), sweep.what);
}

// A flip register written as a word: `flipped` sets or clears the bits of `mask` over `rest`.
inline std::function<void(BoardRig&, bool)> flip_word(u32 address, u16 mask, u16 rest = 0,
                                                      bool set_flips = true) {
    return [=](BoardRig& b, bool flipped) {
        b.write<u16>(address, u16(rest | (flipped == set_flips ? mask : 0)));
    };
}

// The same for a byte-wide register.
inline std::function<void(BoardRig&, bool)> flip_byte(u32 address, u8 mask, u8 rest = 0,
                                                      bool set_flips = true, int cpu = 0) {
    return [=](BoardRig& b, bool flipped) {
        b.write(address, u8(rest | (flipped == set_flips ? mask : 0)), cpu);
    };
}

}  // namespace vesk
