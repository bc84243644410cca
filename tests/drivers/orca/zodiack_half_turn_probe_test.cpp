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
#include <string_view>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x9040;  // eight entries of four bytes: y, code and flips, colour, x
constexpr u32 bullets = 0x9060;  // eight of four bytes: y at 1, x at 3

// Each sprite's y brought where neither way of writing it wraps; the x bytes as the noise left
// them, across the side edges as well.
void drawn_both_ways(BoardRig& b) {
    for (u32 i = 0; i < 8; ++i) b.write(sprites + 4 * i, u8(b.read(sprites + 4 * i) % 241));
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

// The bullet's one row of seven pixels comes from bits 4 (its first pixel) and 0 (the other six)
// of the graphics' byte 81, which the rig's patterned ROMs leave clear; here that byte lights them,
// and every other byte is its own. Both character planes in noise, with the sprites and the
// bullets at and across the side edges: a sprite at 240 - byte 3 (x bytes 0, 3, 230, 241, 250 and
// 255: partly off the left edge for bytes past 240), a bullet seven wide at byte 3 + 7 (bytes 0,
// 236, 240, 245, 248 and 255: partly off the right edge from 243), upright and flipped, the
// program writing the mirrored places as above, against the upright picture turned half round.
TEST(ZodiackProbe, TheBulletsAndSpritesAtTheSideEdgesTurnWithTheScreen) {
    constexpr u8 sprite_x[] = {0, 3, 230, 241, 250, 255};
    constexpr u8 bullet_x[] = {0, 236, 240, 245, 248, 255};
    const RomFiller roms = numbered_regions({REGION_TYPE_GFX1}, [](u32 at) {
        return at == 81 ? u8(0x11) : u8(((at + 1) * 2654435761u) >> 24);
    });
    for (const char* game : {"zodiack", "percuss"}) {
        SCOPED_TRACE(game);
        const bool mirrors_y = std::string_view(game) == "percuss";
        expect_half_turns(
            {game,
             {{"characters",
               [](BoardRig& b) {
                   write_noise(b, 0xa000, 0x400, 1);
                   write_noise(b, 0xb000, 0x400, 2);
                   write_noise(b, 0x9000, 0x40, 3);
               }},
              {"sprites",
               [&](BoardRig& b) {
                   for (u32 i = 0; i < std::size(sprite_x); ++i) {
                       b.write_bytes(sprites + 4 * i, {u8(40 + 30 * i), u8(0x05 + 0x47 * i),
                                                       u8(i + 1), sprite_x[i]});
                   }
               }},
              {"bullets",
               [&](BoardRig& b) {
                   for (u32 i = 0; i < std::size(bullet_x); ++i)
                       b.write_bytes(bullets + 4 * i, {0, u8(50 + 27 * i), 0, bullet_x[i]});
               }}},
             zodiack_flip(mirrors_y),
             {},
             roms});
    }
}

}  // namespace
}  // namespace vesk
