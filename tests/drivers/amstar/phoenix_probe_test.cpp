// The Phoenix board and its relatives: the flipped screen of a cocktail cabinet against the
// upright one over noise, and the video RAM and registers at the edges of their windows.
//
// The screen flips with the second page, when the "Cabinet" switch says cocktail: both pages
// hold the same noise here, so that the second page's picture is the first one's turned half
// round, both layers and the background's scroll together.
#include <gtest/gtest.h>

#include "base/noise.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/half_turn.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x4000;
constexpr u32 videoreg = 0x5000;
constexpr u32 scroll = 0x5800;

void fill_both_pages(BoardRig& b, u64 seed) {
    for (const u8 page : {0, 1}) {
        b.write(videoreg, page);
        write_noise(b, videoram, 0x1000, seed);
    }
}

TEST(PhoenixHalfTurnProbe, ACocktailCabinetsSecondPageIsTheFirstTurnedHalfRound) {
    for (const char* game : {"phoenix", "pleiads", "survival"}) {
        for (const u64 seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << game << ", seed " << seed);
            BoardRig b(game);
            set_switches(3, 0x01);  // "Cabinet": cocktail
            fill_both_pages(b, seed);
            b.write(scroll, u8(37 * seed));
            b.write(videoreg, 0x00);
            const Picture upright = picture_of(b);
            b.write(videoreg, 0x01);
            expect_half_turn(upright, picture_of(b), game);
        }
    }
}

// A machine reset in the middle of a run, both pages and the registers in noise: the tiles drawn
// after it come from the page, palette bank and flip the reset leaves. The other boards of this
// era that draw from a cache of their own: Naughty Boy's and Pop Flamer's character bitmap,
// Safari Rally's banked RAM, the Epos bitmap plotted by each write.
TEST(PhoenixResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"phoenix", "pleiads", "survival", "naughtyb", "popflame", "safarir",
                             "suprglob", "igmo"}) {
        expect_reset_keeps_caches({game, 1});
    }
}

}  // namespace
}  // namespace vesk
