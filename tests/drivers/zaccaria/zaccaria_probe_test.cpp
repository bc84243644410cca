// Zaccaria's Z80 board against the values its description gives: the speech CPU's DAC heard at
// the output through the unsigned table, the palette's weighted resistors from the two PROM
// halves, and the DIP bank behind each select value of the PPI.
#include <gtest/gtest.h>

#include <cmath>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/sound_machine.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

double mean_heard(BoardRig& board, int frames) { return heard(board, frames).mean(); }

// DAC 1 at 0x1000 of the speech CPU: unsigned, (257 x data) / 2, at its mixing level of 80.
TEST(ZaccariaProbe, TheSpeechCpusDacIsUnsigned) {
    BoardRig board("monymony");
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    for (const u8 data : {u8(0x00), u8(0x80), u8(0xff), u8(0x40), u8(0x00)}) {
        board.write(0x1000, data, 2);
        mean_heard(board, 1);
        const double expected = (257 * data / 2) * 80 / 100.0;
        EXPECT_NEAR(mean_heard(board, 2), expected, 60 + 0.005 * expected) << int(data);
    }
    fake_host.keep_samples = false;
}

// Colours 0-7 of every 64 are black; the rest take red from a's bits 2, 3, 1 (83, 70, 102),
// green from b's bit 3, a's bit 0 and b's bit 2, blue from b's bits 1 and 0 (102, 150).
TEST(ZaccariaProbe, EachColourWeighsItsTwoPromBytes) {
    BoardRig board("jackrabt");
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    ASSERT_GE(prom.size(), 1024u);
    for (const u32 i : {0u, 7u, 8u, 9u, 21u, 63u, 64u, 71u, 72u, 150u, 333u, 511u}) {
        const u8 a = prom[i], b = prom[i + 512];
        const auto on = [](u8 byte, int n) { return (byte >> n) & 1; };
        const Rgb rgb = i % 64 < 8 ? Rgb{0, 0, 0}
                                   : Rgb{u8(83 * on(a, 2) + 70 * on(a, 3) + 102 * on(a, 1)),
                                         u8(83 * on(b, 3) + 70 * on(a, 0) + 102 * on(b, 2)),
                                         u8(102 * on(b, 1) + 150 * on(b, 0))};
        EXPECT_EQ(palette_get_color(i), rgb) << i;
    }
}

// Tile (3, 5) is at (24, 40), its colour from column 3's odd attribute byte: 2 x 4. A sprite of
// either list at X byte 99 and Y byte 0xf2 - 60 is at (100, 60); flip X takes it to 240 - 100
// and turns it, flip Y to 240 - 60; the tile layer turns round the 256 x 256 screen.
TEST(ZaccariaProbe, TilesAndBothSpriteListsFollowEachFlip) {
    struct Case {
        u8 flip_x, flip_y;
        Rectangle tile, sprite;
    };
    const Case cases[] = {
        {0, 0, pixel(24, 40), pixel(100, 60)},
        {1, 0, pixel(231, 40), pixel(140 + 15, 60)},
        {0, 1, pixel(24, 215), pixel(100, 180 + 15)},
    };
    for (const Case& c : cases) {
        for (const bool second_list : {false, true}) {
            SCOPED_TRACE(testing::Message() << "flip " << int(c.flip_x) << int(c.flip_y) << " list "
                                            << (second_list ? 2 : 1));
            BoardRig board("jackrabt");
            board.write(0x6c00, c.flip_x);
            board.write(0x6c01, c.flip_y);
            board.write(0x6000 + 5 * 32 + 3, 9);
            board.write(0x6800 + 2 * 3 + 1, 2);
            if (second_list) {
                board.write_bytes(0x6881, {0xf2 - 60, 0x01, 9, 99});
            } else {
                board.write_bytes(0x6840, {0xf2 - 60, 9, 0x01, 99});  // bytes 1 and 2 swap roles
            }
            EXPECT_EQ(corner_of({.set = 0, .code = 9, .color = 8}), c.tile);
            EXPECT_EQ(corner_of({.set = 1, .code = 9, .color = 4}), c.sprite);
        }
    }
}

// A sprite of either list partly off each edge of the sprites' window (x 17-231, lines 16-239),
// in each of its own flips, upright and with the screen flipped in x and y (0x6c00, 0x6c01), on
// both games: sx = byte 3 + 1, sy = 0xf2 - byte 0. The first list (0x6840) takes its code's low
// six bits and its flips (bits 6 and 7) from byte 1 and its colour 4 x (byte 2 & 7) from byte 2;
// the second (0x6881, drawn first) the other way round.
TEST(ZaccariaProbe, ASpritePartlyOffEachEdgeOfItsWindowShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 13, 100, 4, 0, 3, 0, 17, 100},
        {"right", 228, 100, 3, 0, 4, 0, 231, 100},
        {"top", 100, 10, 0, 6, 0, 5, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    for (const char* game : {"jackrabt", "monymony"}) {
        for (const bool second : {false, true}) {
            SCOPED_TRACE(second ? "the second list" : "the first list");
            expect_sprite_edges(
                game, edges, {.set = 1, .code = 0x23, .color = 4}, own_flip_x | own_flip_y,
                [second](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                    const u8 code = u8(0x23 | flip_x << 6 | flip_y << 7);
                    b.write_bytes(second ? 0x6881 : 0x6840,
                                  {u8(0xf2 - e.y), second ? u8(0x01) : code,
                                   second ? code : u8(0x01), u8(e.x - 1)});
                },
                graphics_with({}),
                [](BoardRig& b) {
                    b.write(0x6c00, 1);
                    b.write(0x6c01, 1);
                });
        }
    }
}

}  // namespace
}  // namespace vesk
