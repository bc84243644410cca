// The Marine Boy boards' flipped screen, whole: video and colour RAM, the column scroll and the
// sprites in noise, drawn upright and then with both flip latches (0xa001 and 0xa002) set. The
// sprites' y is mirrored by the board; their x is the program's: a sprite w wide at x upright lies
// at 256 - w - x flipped, so the program writes for the flipped screen whatever x the board's own
// placement turns into that (Marine Boy and Changes add 1 flipped; Hopper Robo takes 1 upright;
// Springer's x runs from 240, or 224 for the big ones, less 1 upright; Hoccer mirrors it itself),
// and, but on Hoccer, the sprite's own flip x turned (bit 1 of its code byte).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct SpriteX {
    u32 address;  // the x byte; the code byte, with the sprite's own flip x in bit 1, 0x20 below
    int w;
};

enum class Placed { plus_one_flipped, minus_one_upright, from_the_right, mirrored };

// The x the program writes for the flipped screen, from its upright x.
int flipped_x(Placed placed, int x, int w) {
    switch (placed) {
    case Placed::plus_one_flipped: return 255 - w - x;   // drawn at x + 1
    case Placed::minus_one_upright: return 257 - w - x;  // drawn at x - 1 upright, x flipped
    case Placed::from_the_right: {  // drawn at B - x - 1 upright, B - x flipped
        const int from = w == 32 ? 224 : 240;
        return 2 * from - 257 + w - x;
    }
    case Placed::mirrored: return x;
    }
    return x;
}

std::vector<SpriteX> fourteen(u32 first) {
    std::vector<SpriteX> xs;
    for (int s = 15; s >= 0; --s) {
        if (s == 0 || s == 2) continue;
        const u32 p = first == 0x18 && s > 7 ? u32(s) + 0x3d0 : u32(s) + first;
        xs.push_back({0x8800 + p + 0x20, s <= 3 ? 32 : 16});
    }
    return xs;
}

std::vector<SpriteX> changes_sprites() {
    std::vector<SpriteX> xs;
    for (u32 s = 0; s < 6; ++s) xs.push_back({0x8800 + s + 0x3a, 16});
    xs.push_back({0x8800 + 0x3ff, 32});
    return xs;
}

std::vector<SpriteX> hoccer_sprites() {
    std::vector<SpriteX> xs;
    for (u32 s = 0; s < 8; ++s) xs.push_back({0x8c00 + s + 0x38, 16});
    return xs;
}

// The first sprites at and across the side edges (whole at either edge, a column or a few in, half
// off, one column left), the others at x as the noise left it. A sprite partly off one edge
// upright has its mirror partly off the other edge flipped: the x byte counts round 256 columns.
std::function<void(BoardRig&)> drawn_both_ways(std::vector<SpriteX> xs) {
    constexpr u8 edges[] = {0, 3, 241, 250, 255, 236, 240, 12};
    return [=](BoardRig& b) {
        for (size_t i = 0; i < std::min(xs.size(), std::size(edges)); ++i)
            b.write(xs[i].address, edges[i]);
    };
}

// The latches (`level` sets them) and the sprites' x as the program writes them for the screen.
std::function<void(BoardRig&, bool)> marineb_flip(std::vector<SpriteX> xs, Placed placed,
                                                  u8 level) {
    auto upright = std::make_shared<std::map<u32, int>>();
    return [=](BoardRig& b, bool flipped) {
        for (const SpriteX& s : xs) {
            const u32 code = s.address - 0x20;
            if (!flipped) {
                (*upright)[s.address] = b.read(s.address);
                (*upright)[code] = b.read(code);
            }
            const int x = (*upright)[s.address];
            b.write(s.address, u8(flipped ? flipped_x(placed, x, s.w) : x));
            const bool turned = flipped && placed != Placed::mirrored;
            b.write(code, u8((*upright)[code] ^ (turned ? 2 : 0)));
        }
        b.write(0xa001, flipped ? level : u8(level ^ 1));
        b.write(0xa002, flipped ? level : u8(level ^ 1));
    };
}

class MarinebHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(MarinebHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep marineb_sweeps[] = {
    {"Marine Boy", "marineb", 1, drawn_both_ways(fourteen(0x18)),
     marineb_flip(fourteen(0x18), Placed::plus_one_flipped, 1)},
    {"Changes", "changes", 2, drawn_both_ways(changes_sprites()),
     marineb_flip(changes_sprites(), Placed::plus_one_flipped, 1)},
    {"Springer", "springer", 3, drawn_both_ways(fourteen(0x10)),
     marineb_flip(fourteen(0x10), Placed::from_the_right, 0)},
    {"Hoccer", "hoccer", 4, drawn_both_ways(hoccer_sprites()),
     marineb_flip(hoccer_sprites(), Placed::mirrored, 1)},
    {"Battle Cruiser M12", "bcruzm12", 5, drawn_both_ways(fourteen(0x10)),
     marineb_flip(fourteen(0x10), Placed::from_the_right, 0)},
    {"Hopper Robo", "hopprobo", 6, drawn_both_ways(fourteen(0x10)),
     marineb_flip(fourteen(0x10), Placed::minus_one_upright, 1)},
    {"Wanted", "wanted", 7, drawn_both_ways(fourteen(0x10)),
     marineb_flip(fourteen(0x10), Placed::from_the_right, 1)},
};

INSTANTIATE_TEST_SUITE_P(Boards, MarinebHalfTurn, testing::ValuesIn(marineb_sweeps));

}  // namespace
}  // namespace vesk
