// SunA's 68000 boards against their description: each kind of block in the sprite list with the
// screen upright and flipped, the colour bank that the flip register adds, both palette banks
// through a loaded state, every port where its handler reads it, and the registers' low bytes.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "core/cabinet.h"
#include "core/state_image.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Sprite RAM word w at byte 2w; a tile's colour word 0x8000 words on.
std::function<void(BoardRig&)> words_at(u32 word, std::vector<u16> values) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < values.size(); ++i) b.write<u16>(0x600000 + 2 * (word + i), values[i]);
    };
}

std::function<void(BoardRig&)> tile(u32 word, u16 code, u16 color) {
    return writes({words_at(word, {code}), words_at(word + 0x8000, {color})});
}

// Blocks of 2 x 2 (origin 0x100), 4 x 4 turned by column bit 1 with the bank's bit 4 from x bit 9
// and x bit 8 taking 256 off, 2 x 32 (origin 0x130) and 4 x 32 (origin 0x120); code bits 14 and
// up from the x word's top nibble.
TEST(Suna16Probe, EachKindOfBlockLandsWhereItsWordsSay) {
    expect_places({"bssoccer",
                   writes({
                       words_at(0x7e00, {0x2564, 0x1028}), words_at(0xfe00, {0x0003}),
                       tile(2 * 1024 + 11 * 32 + 6, 0x0123, 7),  // its (1, 0)
                       words_at(0x7e02, {0x1332, 0x03f0}), words_at(0xfe02, {0x0045}),
                       tile(17 * 1024 + 4 * 32 + 11, 0x4055, 3),  // its (3, 1), flipped in x twice
                       words_at(0x7e04, {0x3720, 0x2064}), words_at(0xfe04, {0x0081}),
                       tile(3 * 1024 + 14 * 32 + 6, 0x8011, 9),  // its (0, 4), flipped in y
                       words_at(0x7e06, {0x0810, 0x00c8}), words_at(0xfe06, {0x00c0}),
                       tile(18 * 32 + 3, 0x0222, 4),  // its (2, 3)
                   }),
                   [](BoardRig& b, bool flipped) { b.write<u16>(0xa00002, flipped ? 1 : 0); },
                   {{"2 x 2", {.code = 0x4123, .color = 7}, pixel(48, 140), pixel(207, 115)},
                    {"4 x 4", {.code = 0x0055, .color = 3}, pixel(8, 182), pixel(247, 73)},
                    {"2 x 32", {.code = 0x8011, .color = 9}, pixel(100, 55), pixel(155, 200)},
                    {"4 x 32", {.code = 0x0222, .color = 4}, pixel(216, 40), pixel(39, 215)}}});
}

// Two 2 x 2 blocks at one place, from columns 10 and 12: the later pair in the list lies on top,
// whichever colour each has.
TEST(Suna16Probe, TheLaterEntryLiesOnTop) {
    for (const auto& [first, second] : {std::pair<u16, u16>{1, 2}, {2, 1}}) {
        BoardRig board("bssoccer", inverted_graphics_with({REGION_TYPE_GFX1}, {}));
        words_at(0x7e00, {0x0564, 0x0028, 0x0664, 0x0028})(board);
        words_at(0xfe00, {0x0003, 0x0000, 0x0003})(board);
        tile(11 * 32 + 6, 0x0123, first)(board);
        tile(13 * 32 + 6, 0x0123, second)(board);
        board.draw();
        EXPECT_EQ(board.color_at(50, 142), 16u * second) << first;
    }
}

TEST(Suna16Probe, TheTilesAndTheSecondColourBank) {
    {
        const BoardRig rig("bssoccer");
        const std::vector<u32> row = {3, 2, 1, 0, 11, 10, 9, 8};
        expect_layout({.set = 0,
                       .region = REGION_TYPE_GFX1,
                       .region_bytes = 0x300000,
                       .count = 0x18000,
                       .planes = {0xc00000, 0xc00004, 0, 4},
                       .x = row,
                       .y = run(0, 8, 16),
                       .element_bits = 128,
                       .first_color = 0,
                       .colors = 32});
    }
    BoardRig board("bssoccer");
    words_at(0x7e00, {0x0564, 0x0028})(board);
    words_at(0xfe00, {0x0003})(board);
    tile(11 * 32 + 6, 0x0123, 7)(board);
    board.write<u16>(0xa00002, 0x0004);
    EXPECT_EQ(corner_of({.code = 0x0123, .color = 7 + 16}), pixel(48, 140));
    EXPECT_FALSE(screen_flipped_x);
}

Rgb rgb5(int r, int g, int b) {
    const auto expand = [](int v) { return u8(v * 8 + v / 4); };
    return {expand(r), expand(g), expand(b)};
}

// The flip register's bit 2 chooses which bank of 256 words the CPU reads and writes; each word
// is xBBBBBGGGGGRRRRR. Both banks come back with a loaded state.
TEST(Suna16Probe, BothPaletteBanksAndALoadedState) {
    for (const auto& [game, palette, flip] :
         {std::tuple{"bssoccer", 0x400000u, 0xa00002u}, {"uballoon", 0x200000u, 0x600004u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u16>(palette + 2 * 5, 1 | 2 << 5 | 31 << 10);
        board.write<u16>(flip, 0x0004);
        board.write<u16>(palette + 2 * 5, 31 | 3 << 10);
        board.write<u8>(palette + 2 * 6 + 1, 0x1f);  // the low byte alone
        EXPECT_EQ(palette_get_color(5), rgb5(1, 2, 31));
        EXPECT_EQ(palette_get_color(256 + 5), rgb5(31, 0, 3));
        EXPECT_EQ(palette_get_color(256 + 6), rgb5(31, 0, 0));
        EXPECT_EQ(board.read<u16>(palette + 2 * 5), 31 | 3 << 10);
        const std::vector<u8> state = state_image_save();

        board.write<u16>(palette + 2 * 5, 0);
        board.write<u16>(flip, 0x0000);
        EXPECT_EQ(board.read<u16>(palette + 2 * 5), 1 | 2 << 5 | 31 << 10);
        board.write<u16>(palette + 2 * 5, 0);
        ASSERT_TRUE(state_image_load(state));
        EXPECT_EQ(palette_get_color(5), rgb5(1, 2, 31));
        EXPECT_EQ(palette_get_color(256 + 5), rgb5(31, 0, 3));
        EXPECT_EQ(board.read<u16>(palette + 2 * 5), 31 | 3 << 10);
    }
}

// The palette window's first and last words in each bank, each a colour of its own (0, 255, 256 +
// 0, 256 + 255), and the word past it plain RAM that colours nothing; Ultra Balloon's second
// sprite window reaches the sprite RAM's first and last words, and its 0xa00000 reads 0.
TEST(Suna16Probe, ThePaletteAndSpriteWindowsEdges) {
    for (const auto& [game, palette, flip] :
         {std::tuple{"bssoccer", 0x400000u, 0xa00002u}, {"uballoon", 0x200000u, 0x600004u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (const u16 bank : {0, 4}) {
            board.write<u16>(flip, bank);
            board.write<u16>(palette, bank ? 3u : 1u);
            board.write<u16>(palette + 0x1fe, u16(bank ? 4u << 5 : 2u << 5));
        }
        board.write<u16>(palette + 0x200, 0x7fff);
        EXPECT_EQ(palette_get_color(0), rgb5(1, 0, 0));
        EXPECT_EQ(palette_get_color(255), rgb5(0, 2, 0));
        EXPECT_EQ(palette_get_color(256), rgb5(3, 0, 0));
        EXPECT_EQ(palette_get_color(511), rgb5(0, 4, 0));
        EXPECT_EQ(board.read<u16>(palette + 0x200), 0x7fff);
        EXPECT_EQ(board.read<u16>(palette), 3);  // the bank chosen last
        EXPECT_EQ(board.read<u16>(palette + 0x1fe), 4 << 5);
    }
    BoardRig board("uballoon");
    board.write<u16>(0x5c0000, 0x1234);
    board.write<u16>(0x5dfffe, 0x5678);
    EXPECT_EQ(board.read<u16>(0x400000), 0x1234);
    EXPECT_EQ(board.read<u16>(0x41fffe), 0x5678);
    EXPECT_EQ(board.read<u16>(0xa00000), 0);
}

TEST(Suna16Probe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads(
        "bssoccer",
        {{0xa00000, 0}, {0xa00002, 1}, {0xa00004, 2}, {0xa00006, 3}, {0xa00008, 4}, {0xa0000a, 5}},
        16);
    expect_port_reads("uballoon", {{0x600000, 0}, {0x600002, 1}, {0x600004, 2}, {0x600006, 3}}, 16);
    BoardRig board("uballoon");
    EXPECT_EQ(board.read<u16>(0xa00000), 0);
}

// The registers take their low byte only: the sound latch (read at 0xfc00), the flip, the lamps
// and the coin counter; Ultra Balloon's mirror writes the sprite RAM again.
TEST(Suna16Probe, TheRegistersTakeTheirLowByte) {
    {
        BoardRig board("bssoccer");
        board.write<u8>(0xa00000, 0x12);  // the high byte alone
        board.run_frames(1);
        EXPECT_EQ(board.read(0xfc00, 1), 0);
        board.write<u16>(0xa00000, 0x0034);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xfc00, 1), 0x34);
        board.write<u8>(0xa00002, 0x01);
        EXPECT_FALSE(screen_flipped_x);
        const u32 counted = coin_counts[0];
        board.write<u16>(0xa00004, 0x001a);
        EXPECT_EQ(led_state & 0x0f, 0x0au);
        EXPECT_EQ(coin_counts[0], counted + 1);
    }
    BoardRig board("uballoon");
    const u32 counted = coin_counts[0];
    board.write<u16>(0x600008, 0x0005);
    EXPECT_EQ(led_state & 3, 2u);
    EXPECT_EQ(coin_counts[0], counted + 1);
    board.write<u16>(0x5c0000 + 2 * 0x123, 0xabcd);
    EXPECT_EQ(board.read<u16>(0x400000 + 2 * 0x123), 0xabcd);
}

// Back Street Soccer's frame: IRQ 1, then IRQ 2 on the vertical blank; Ultra Balloon's IRQ 1
// alone.
TEST(Suna16Probe, EachBoardsInterruptsInAFrame) {
    for (const auto& [game, ram, levels] :
         {std::tuple{"bssoccer", 0x200000u, std::vector<u16>{1, 2, 1, 2}},
          {"uballoon", 0x800000u, std::vector<u16>{1, 1, 1, 1}}}) {
        const InterruptLog log{.stack = ram + 0x4000, .log = ram};
        BoardRig board(game, log.program());
        board.run_frames(6);
        EXPECT_EQ(log.taken(board, 4), levels) << game;
    }
}

}  // namespace
}  // namespace vesk
