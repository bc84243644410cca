// The Fuuki 16-bit board's flipped screen, whole: the video registers, the four layer pages, the
// layer order and the sprite list in noise, drawn upright and then with bit 0 of register 15 set,
// in the frame that first sees it. The common offsets move by 240 lines and 335 pixels between the
// orientations (0x1f3 and 0x103 down, 0x3f6 and 0x2a7 across), which the program meets with
// registers 6 and 7; the sprites at full size turn by themselves. A zoomed sprite's flipped place
// counts its block as 16 pixels a tile whatever its zoom, which the program meets with the
// sprite's own x and y.
#include <gtest/gtest.h>

#include "base/bits.h"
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

// Zoomed sprites: each place within -128..383 so that the program's moved place stays inside
// the signed 10 bits, and each zoom field even, so that zoom / 8 is whole and the tiles' columns
// mirror exactly. Flipped, the program moves each sprite by the difference of the 16 pixels a tile
// that the flipped place counts and the block's zoomed size: (tiles - 1) x zoom / 8 plus the
// zoomed tile's size (zoom + 8) / 8 rounded, or 16 for an axis at full size whose other axis is
// unzoomed.
FlipSweep fuuki_zoomed(const char* what, const char* game, u64 seed) {
    const auto even_zooms = [](BoardRig& b) {
        Noise noise(7);
        for (u32 entry = 0; entry < 1024; ++entry) {
            const u32 at = 0x600000 + 8 * entry;
            for (u32 word = 0; word < 2; ++word) {
                const u16 v = b.read<u16>(at + 2 * word);
                const int place = int(noise.next() % 512) - 128;
                b.write<u16>(at + 2 * word, u16((v & 0xfc00) | (place & 0x3ff)));
            }
            b.write<u16>(at + 4, u16(b.read<u16>(at + 4) & 0xeeff));
        }
    };
    const auto flip = [](BoardRig& b, bool on) {
        b.write<u16>(registers + 2 * 6, u16(on ? 0x1f3 - 240 : 0x1f3));
        b.write<u16>(registers + 2 * 7, u16(on ? 0x3f6 - 335 : 0x3f6));
        for (u32 entry = 0; entry < 1024 && on; ++entry) {
            const u32 at = 0x600000 + 8 * entry;
            const u16 zooms = b.read<u16>(at + 4);
            const int zoom[2] = {128 - 4 * int(bits(zooms, 12, 4)),
                                 128 - 4 * int(bits(zooms, 8, 4))};
            const bool zoomed = zoom[0] != 128 || zoom[1] != 128;
            for (u32 axis = 0; axis < 2; ++axis) {
                const u16 v = b.read<u16>(at + 2 * axis);
                const int tiles = int(bits(v, 12, 4)) + 1;
                const int size = zoomed ? (zoom[axis] + 8 + 4) / 8 : 16;
                const int drawn = zoomed ? (tiles - 1) * zoom[axis] / 8 + size : 16 * tiles;
                const int place = sign_extend(v & 0x3ffu, 10) + drawn - 16 * tiles;
                b.write<u16>(at + 2 * axis, u16((v & 0xfc00) | (place & 0x3ff)));
            }
        }
        b.write<u16>(registers + 2 * 15, on ? 1 : 0);
    };
    return {what, game, seed, even_zooms, flip};
}

class Fuuki16HalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(Fuuki16HalfTurn, TheFirstFlippedFrameIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, Fuuki16HalfTurn,
                         testing::Values(fuuki("Go Go! Mile Smile", "gogomile", 1),
                                         fuuki("Go Go! Mile Smile", "gogomile", 2),
                                         fuuki("Puzzle Bancho", "pbancho", 3),
                                         fuuki_zoomed("Go Go! Mile Smile, zoomed", "gogomile", 4),
                                         fuuki_zoomed("Puzzle Bancho, zoomed", "pbancho", 5)));

}  // namespace
}  // namespace vesk
