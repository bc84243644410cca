// Metro's flipped screens, whole: the video controller's registers, its three layers, its tile
// table and its sprite list in noise, drawn upright and then with bit 0 of the screen control word
// set. Whatever sizes, depths, scrolls, origins and priorities the noise chose, the flipped screen
// shows the upright picture turned half round, on each way the boards configure the controller:
// 4-bit tiles only, 8-bit tiles and 16x16 tiles. Beside them: the picture after a machine reset,
// and where each register block of the controller's map begins and ends.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/metro/metro_video.h"
#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// The screen control word: bit 0 flips, bit 1 blanks (kept clear), bits 5-7 choose each layer's
// 16x16 tiles on the boards that have them (the seed chooses them).
//
// The boards with 8-bit tiles move their 8x8 layers 2 pixels right upright and 2 left flipped:
// flipped, each such layer stands 4 pixels from its mirror, which the program meets with each
// layer's x scroll register, 4 more than upright. `scrolls` is the first of the three layers' y
// and x register pairs.
FlipSweep metro(const char* what, const char* game, u32 control, u64 seed, u32 scrolls = 0) {
    const auto flip = flip_word(control, 1, u16((seed * 0x20) & 0xe0));
    return {what, game, seed, {}, [=](BoardRig& b, bool on) {
                for (u32 layer = 0; layer < 3 && on && scrolls; ++layer) {
                    const u32 x = scrolls + 4 * layer + 2;
                    b.write<u16>(x, u16(b.read<u16>(x) + 4));
                }
                flip(b, on);
            }};
}

class MetroFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(MetroFlip, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MetroFlip,
    testing::Values(metro("Pang Poms, 4-bit tiles", "pangpoms", 0x4788ac, 1),
                    metro("Sky Alert, 4-bit tiles", "skyalert", 0x8788ac, 2),
                    metro("Last Fortress, 4-bit tiles", "lastfort", 0x8788ac, 3),
                    metro("Dharma Doujou, 4-bit tiles", "dharma", 0x8788ac, 4),
                    metro("Dai Toride, 8-bit tiles", "daitorid", 0x4788ac, 5, 0x478870),
                    metro("Bal Cube, 8-bit tiles", "balcube", 0x6788ac, 6, 0x678870),
                    metro("Mahjong Gakuensai, 16x16 tiles", "gakusai", 0x27880e, 5),
                    metro("Mahjong Gakuensai, 16x16 tiles", "gakusai", 0x27880e, 6),
                    metro("Mahjong Doukyuusei, 16x16 tiles", "dokyusei", 0x47880e, 3)));

// The controller's register blocks, each at its first and last word with a value of its own, land
// in the block's own words, and the word past each leaves the block as it stands, on each register
// layout.
struct Blocks {
    const char* game;
    u32 base, registers, window, scroll, control;
};

TEST(MetroDecodeProbe, EachRegisterBlockHoldsItsFirstAndLastWord) {
    const Blocks boards[] = {
        {"pangpoms", 0x400000, 0x78800, 0x78860, 0x78870, 0x788ac},  // registers at +0x78800
        {"daitorid", 0x400000, 0x79700, 0x78860, 0x78870, 0x788ac},  // and at +0x79700
        {"gakusai", 0x200000, 0x79700, 0x78860, 0x78850, 0x7880e},   // the newer layout
    };
    for (const Blocks& c : boards) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const struct {
            u32 offset;
            MappedRam<u16>& words;
            u32 count;
        } blocks[] = {
            {c.registers, metro_vram.registers, 10}, {c.window, metro_vram.window, 6},
            {c.scroll, metro_vram.scroll, 6},        {c.control, metro_vram.screen_control, 1},
            {0x78000, metro_vram.tiles, 0x400},      {0x74000, metro_vram.sprites, 0x800}};
        u16 value = 0x1000;
        for (const auto& b : blocks) {
            const u32 first = c.base + b.offset, last = first + 2 * (b.count - 1);
            board.write<u16>(last, u16(++value + 0x100));
            board.write<u16>(first, value);
            EXPECT_EQ(b.words[0], value) << std::hex << first;
            if (b.count > 1) {
                EXPECT_EQ(b.words[b.count - 1], u16(value + 0x100)) << std::hex << last;
            }
        }
        // The word past each block leaves the block as it stands.
        for (const auto& b : blocks) {
            const std::vector<u16> before(&b.words[0], &b.words[0] + b.count);
            board.write<u16>(c.base + b.offset + 2 * b.count, 0x5a5a);
            EXPECT_EQ(std::vector<u16>(&b.words[0], &b.words[0] + b.count), before)
                << std::hex << c.base + b.offset + 2 * b.count;
        }
    }
}

class MetroReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(MetroReset, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, MetroReset,
                         testing::Values(ResetSweep{"pangpoms", 1}, ResetSweep{"daitorid", 2},
                                         ResetSweep{"gakusai", 3}, ResetSweep{"blzntrnd", 4},
                                         ResetSweep{"karatour", 5}, ResetSweep{"balcube", 6},
                                         ResetSweep{"mouja", 7}, ResetSweep{"dokyusei", 8},
                                         ResetSweep{"skyalert", 9}, ResetSweep{"puzzli", 10}));

}  // namespace
}  // namespace vesk
