// Metro's flipped screens, whole: the video controller's registers, its three layers, its tile
// table and its sprite list in noise, drawn upright and then with bit 0 of the screen control word
// set. Whatever sizes, depths, scrolls, origins and priorities the noise chose, the flipped screen
// shows the upright picture turned half round, on each way the boards configure the controller:
// 4-bit tiles only, 8-bit tiles, 16x16 tiles, a visible area off the raster's middle and the
// rotate/zoom layer; the flip is written in the frame drawn. Beside them: the picture after a
// machine reset, and where each register block of the controller's map begins and ends.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "drivers/metro/metro_video.h"
#include "support/drawn_once.h"
#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// The screen control word: bit 0 flips, bit 1 blanks (kept clear), bits 5-7 choose each layer's
// 16x16 tiles on the boards that have them (the seed chooses them).
//
// The boards with 8-bit tiles move their 8x8 layers 2 pixels right upright and 2 left flipped:
// flipped, each such layer stands 4 pixels from its mirror, which the program meets with each
// layer's x scroll register, 4 more than upright (`shift` 4). Blazing Tornado moves them 8 pixels
// the other way each (`shift` -16). `scrolls` is the first of the three layers' y and x register
// pairs.
FlipSweep metro(const char* what, const char* game, u32 control, u64 seed, u32 scrolls = 0,
                int shift = 4, std::function<void(BoardRig&, bool)> rotzoom = {}) {
    const auto flip = flip_word(control, 1, u16((seed * 0x20) & 0xe0));
    return {what, game, seed, {}, [=](BoardRig& b, bool on) {
                for (u32 layer = 0; layer < 3 && on && scrolls; ++layer) {
                    const u32 x = scrolls + 4 * layer + 2;
                    b.write<u16>(x, u16(b.read<u16>(x) + shift));
                }
                if (rotzoom) rotzoom(b, on);
                flip(b, on);
            }};
}

// Blazing Tornado's rotate/zoom layer, 2048 x 4096 pixels, is drawn from control words c0-c5 at
// 0x600000: it starts at ((c0 x 256 + c2 x 21 + c3 x 69) x 32, (c1 x 256 + c4 x 21 + c5 x 69) x
// 32) in 1/65536 pixels and steps (c3, c5) x 32 along a line and (c2, c4) x 32 down. The flip
// turns the layer itself; the program keeps the steps and starts from the far corner's mirror:
// the start S becomes the layer's size less S and less 319 steps along and 223 down, that is c0'
// = 16384 - c0 - (265 c2 + 457 c3) / 256, c1' = 32768 - c1 - (265 c4 + 457 c5) / 256. The steps
// here are whole pixels or half pixels and the start's fraction is an eighth, so that no sample
// falls on a pixel's edge, where the mirror's edge would round the other way.
std::function<void(BoardRig&, bool)> rotzoom(int c1, int c2, int c3, int c4, int c5) {
    return [=](BoardRig& b, bool on) {
        const int c0 = 101;
        const int words[6] = {on ? 16384 - c0 - (265 * c2 + 457 * c3) / 256 : c0,
                              on ? 32768 - c1 - (265 * c4 + 457 * c5) / 256 : c1,
                              c2,
                              c3,
                              c4,
                              c5};
        for (u32 i = 0; i < 6; ++i) b.write<u16>(0x600000 + 2 * i, u16(words[i]));
    };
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
                    metro("Mahjong Doukyuusei, 16x16 tiles", "dokyusei", 0x47880e, 3),
                    metro("Mouja, 320 x 224 of a 512 x 256 raster", "mouja", 0x47880e, 7),
                    metro("Mouja, 320 x 224 of a 512 x 256 raster", "mouja", 0x47880e, 8),
                    metro("Blazing Tornado, rotate/zoom layer at full size", "blzntrnd", 0x2788ac,
                          1, 0x278870, -16, rotzoom(37, 0, 2048, 2048, 0)),
                    metro("Blazing Tornado, rotate/zoom layer turned and doubled", "blzntrnd",
                          0x2788ac, 2, 0x278870, -16, rotzoom(2001, 1024, 0, 0, -1024))));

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

// A layer word written where the 64 x 32 window wraps round the 256 x 256 map shows at once: the
// window starts at map column 250 (origin x 2000) or row 230 (origin y 1840) of Pang Poms' layer 0,
// so map column 5 is its column 11 and column 57 its column 63, map row 5 its row 31. The scrolls
// take the origin and move the written cell onto the screen; the word is a solid-colour tile.
TEST(MetroDecodeProbe, ALayerWordWhereTheWindowWrapsShowsAtOnce) {
    const auto window = [](u16 origin_x, u16 origin_y, u16 scroll_x, u16 scroll_y) {
        return [=](BoardRig& b) {
            b.write<u16>(0x478860, origin_y);
            b.write<u16>(0x478862, origin_x);
            b.write<u16>(0x478870, scroll_y);
            b.write<u16>(0x478872, scroll_x);
        };
    };
    const auto solid_at = [](u32 row, u32 column) {
        return [=](BoardRig& b) { b.write<u16>(0x400000 + 2 * (row * 256 + column), 0x8ab3); };
    };
    const AfterWrite cases[] = {
        {"map column 5 past column 255", "pangpoms", window(2000, 0, 2000, 0), solid_at(2, 5)},
        {"map column 57, the window's last", "pangpoms", window(2000, 0, 2000 + 320, 0),
         solid_at(2, 57)},
        {"map row 5, the window's last", "pangpoms", window(0, 1840, 0, 1840 + 160),
         solid_at(5, 3)},
    };
    expect_drawn_as_once(cases);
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
