// The Fuuki 16-bit board's flipped screen, whole: the video registers, the four layer pages, the
// layer order and the sprite list in noise, drawn upright and then with bit 0 of register 15 set,
// in the frame that first sees it. The common offsets move by 240 lines and 335 pixels between the
// orientations (0x1f3 and 0x103 down, 0x3f6 and 0x2a7 across), which the program meets with
// registers 6 and 7; the sprites turn by themselves. A zoomed sprite's flipped place counts its
// block as 16 pixels a tile whatever its zoom, which the program meets with the sprite's own x and
// y, so the sprites here are drawn at full size.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

constexpr u32 registers = 0x8c0000;

FlipSweep fuuki(const char* what, const char* game, u64 seed) {
    const auto full_size = [](BoardRig& b) {
        for (u32 entry = 0; entry < 1024; ++entry) {
            const u32 zooms = 0x600004 + 8 * entry;
            b.write<u16>(zooms, u16(b.read<u16>(zooms) & 0x00ff));
        }
    };
    const auto flip = [](BoardRig& b, bool on) {
        b.write<u16>(registers + 2 * 6, u16(on ? 0x1f3 - 240 : 0x1f3));
        b.write<u16>(registers + 2 * 7, u16(on ? 0x3f6 - 335 : 0x3f6));
        b.write<u16>(registers + 2 * 15, on ? 1 : 0);
    };
    return {what, game, seed, full_size, flip};
}

class Fuuki16HalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(Fuuki16HalfTurn, TheFirstFlippedFrameIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, Fuuki16HalfTurn,
                         testing::Values(fuuki("Go Go! Mile Smile", "gogomile", 1),
                                         fuuki("Go Go! Mile Smile", "gogomile", 2),
                                         fuuki("Puzzle Bancho", "pbancho", 3)));

}  // namespace
}  // namespace vesk
