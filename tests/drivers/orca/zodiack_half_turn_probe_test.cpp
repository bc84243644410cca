// The Zodiack boards' flipped screen, whole: both character planes, column scrolls and colours,
// the sprites and the bullets in noise, drawn upright and then with the flip latch (0x7200, 0 to
// flip) set. The board turns the character planes only; the sprites' and bullets' places and the
// sprites' own flips are the program's, and it writes their mirrors for the flipped screen: a
// sprite drawn at 240 - byte 3 across and 240 - byte 0 down is written at 240 - each, its flips
// (bits 6 and 7 of byte 1) turned; a bullet drawn at byte 3 + 7 across and 255 - byte 1 down is
// written at 235 - byte 3 and 255 - byte 1. The Percussor's board mirrors its sprites' and
// bullets' y and turns the sprites' flip y itself, so there the program leaves them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x9040;  // eight entries of four bytes: y, code and flips, colour, x
constexpr u32 bullets = 0x9060;  // eight of four bytes: y at 1, x at 3

// Each place brought where neither way of writing it wraps.
void drawn_both_ways(BoardRig& b) {
    for (u32 i = 0; i < 8; ++i) {
        b.write(sprites + 4 * i, u8(b.read(sprites + 4 * i) % 241));
        b.write(sprites + 4 * i + 3, u8(b.read(sprites + 4 * i + 3) % 241));
        b.write(bullets + 4 * i + 3, u8(b.read(bullets + 4 * i + 3) % 236));
    }
}

std::function<void(BoardRig&, bool)> zodiack_flip(bool mirrors_y) {
    auto upright = std::make_shared<std::array<u8, 0x40>>();
    return [=](BoardRig& b, bool flipped) {
        for (u32 i = 0; i < 0x40; ++i) {
            if (!flipped) (*upright)[i] = b.read(sprites + i);
        }
        const auto was = [&](u32 at) { return (*upright)[at - sprites]; };
        for (u32 i = 0; i < 8; ++i) {
            const u32 s = sprites + 4 * i, t = bullets + 4 * i;
            b.write(s, u8(flipped && !mirrors_y ? 240 - was(s) : was(s)));
            b.write(s + 1, u8(was(s + 1) ^ (flipped ? (mirrors_y ? 0x40 : 0xc0) : 0)));
            b.write(s + 3, u8(flipped ? 240 - was(s + 3) : was(s + 3)));
            b.write(t + 1, u8(flipped && !mirrors_y ? 255 - was(t + 1) : was(t + 1)));
            b.write(t + 3, u8(flipped ? 235 - was(t + 3) : was(t + 3)));
        }
        b.write(0x7200, flipped ? 0 : 1);
    };
}

class ZodiackHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(ZodiackHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep zodiack_sweeps[] = {
    {"Zodiack", "zodiack", 1, drawn_both_ways, zodiack_flip(false)},
    {"Dogfight", "dogfight", 2, drawn_both_ways, zodiack_flip(false)},
    {"Moguchan", "moguchan", 3, drawn_both_ways, zodiack_flip(false)},
    {"The Percussor", "percuss", 4, drawn_both_ways, zodiack_flip(true)},
    {"Bounty", "bounty", 5, drawn_both_ways, zodiack_flip(true)},
};

INSTANTIATE_TEST_SUITE_P(Boards, ZodiackHalfTurn, testing::ValuesIn(zodiack_sweeps));

}  // namespace
}  // namespace vesk
