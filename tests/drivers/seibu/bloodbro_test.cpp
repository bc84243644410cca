// The Blood Bros. board: sprites of several tiles, hidden behind the foreground where they ask,
// and West Story's sprites with two code lines crossed.
#include <gtest/gtest.h>

#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x8b000;
constexpr u32 foreground = 0x8d000;

void put_sprite(BoardRig& board, std::array<u16, 4> words) {
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprites + 2 * i, words[i]);
}

TEST(BloodbroVideo, ASpriteOfSeveralTilesRunsDownEachColumnInTurn) {
    BoardRig board("bloodbro", graphics_of(0xff));
    put_sprite(board, {0x0110 | 5, 0x0040, 0x0050, 0x0040});  // three columns, two rows
    for (const auto& [code, x, y] :
         {std::tuple{0x40u, 0x50, 0x40}, std::tuple{0x41u, 0x50, 0x50},
          std::tuple{0x42u, 0x60, 0x40}, std::tuple{0x45u, 0x70, 0x50}}) {
        EXPECT_EQ(corner_of({.set = 3, .code = code, .color = 5}), pixel(x, y)) << code;
    }
    put_sprite(board, {0x0110 | 5, 0x0040, 0x01f0, 0x0040});  // x -16: the first column is off
    EXPECT_EQ(corner_of({.set = 3, .code = 0x40, .color = 5}), nowhere);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x42, .color = 5}), pixel(0, 0x40));
}

TEST(BloodbroVideo, ASpriteCanStandBehindTheForeground) {
    BoardRig board("bloodbro", graphics_of(0xff));
    fill_element(2, 0x001, 0);
    board.write<u16>(foreground + 2 * (4 * 32 + 5), 0x0001);  // an opaque tile at (80, 64)
    put_sprite(board, {0x0000, 0x0123, 80, 64});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 0}), pixel(80, 64));
    put_sprite(board, {0x0800, 0x0123, 80, 64});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 0}), nowhere);

    // A sprite after it, in front of the foreground, stays hidden where the first one stands.
    fill_element(3, 0x123, 0);
    for (u32 i = 0; i < 4; ++i)
        board.write<u16>(sprites + 8 + 2 * i, std::array<u16, 4>{0x0001, 0x0124, 80, 64}[i]);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x124, .color = 1}), nowhere);
    put_sprite(board, {0x8000, 0x0123, 80, 64});  // the first one gone
    EXPECT_EQ(corner_of({.set = 3, .code = 0x124, .color = 1}), pixel(80, 64));
}

TEST(WeststryVideo, CodeBitsElevenAndTwelveAreCrossed) {
    BoardRig board("weststry", graphics_of(0xff));  // the sprites, inverted, opaque
    for (const auto& [number, code] : {std::pair{0x0800, 0x1000u}, std::pair{0x1000, 0x0800u}}) {
        put_sprite(board, {240 - 0x40, u16(number), 0x0000, 0x0050});
        EXPECT_EQ(corner_of({.set = 3, .code = code, .color = 0}), pixel(0x50, 0x40)) << number;
    }
}

// West Story's ports hold no coin, and nothing reaches its sound board: it is marked as not
// working.
TEST(WeststryBoard, TakesNoCoinAndIsMarkedNotWorking) {
    const GameRecord* game = find_game_record("weststry");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(ports_take_coin_and_start(*game));
    EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING);
}

}  // namespace
}  // namespace vesk
