// The SSV boards: interrupt sources acknowledged one by one with a vector each, key rows picked by
// the select word, Sexy Reaction's paddle read a bit at a time, and where sprites and tile rows of
// the sprite list land.
#include <gtest/gtest.h>

#include "core/interrupts.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x100000;
constexpr u32 scroll = 0x1c0000;
constexpr u32 vectors = 0x230000;
constexpr u32 acknowledge = 0x240000;

int vector_now() { return standard_irq_ack(0)(0); }

TEST(SsvInterrupts, EachSourceIsAcknowledgedAloneAndGivesItsOwnVector) {
    BoardRig board("keithlcy");
    board.write<u16>(vectors + 0x30, 5);  // the vblank's source, 3
    EXPECT_EQ(vector_now(), 0);           // nothing pending
    board.run_frames(1);
    EXPECT_EQ(vector_now(), 5);
    board.write<u16>(acknowledge + 0x50, 0);  // source 5: not pending, nothing changes
    EXPECT_EQ(vector_now(), 5);
    board.write<u16>(acknowledge + 0x30, 0);
    EXPECT_EQ(vector_now(), 0);
}

TEST(SsvInputs, TheFirstSelectBitPicksAKeyRow) {
    BoardRig board("hypreact");
    fake_host.hold(KEY_B);  // in the second row, port 6
    board.run_frames(1);
    const auto row_read = [&](u16 select) {
        board.write<u16>(0xc00006, select);
        return board.read<u16>(0xc00000);
    };
    EXPECT_EQ(row_read(0x06) & 0x20, 0);  // bit 1 before bit 2
    EXPECT_EQ(row_read(0x01) & 0x20, 0x20);
    EXPECT_EQ(row_read(0x00), 0xffff);
}

TEST(SsvInputs, ThePaddleComesABitAtATime) {
    BoardRig paddle("sxyreact");  // the paddle at rest, 0x80
    constexpr u32 dial = 0x520000, dial_read = 0x500004;
    paddle.write<u16>(dial, 0x20);  // latch
    EXPECT_EQ(paddle.read<u16>(dial_read), 0);
    paddle.write<u16>(dial, 0x40);
    paddle.write<u16>(dial, 0x40);  // no fall yet
    EXPECT_EQ(paddle.read<u16>(dial_read), 0);
    paddle.write<u16>(dial, 0x00);
    EXPECT_EQ(paddle.read<u16>(dial_read), 0x80);
}

// The smallest rectangle round the pixels of one colour code's 64 colours.
Rectangle extent_of_code(const BoardRig& board, u32 code) {
    Rectangle all{1 << 20, -1, 1 << 20, -1};
    for (u32 colour = 64 * code; colour < 64 * code + 64; ++colour) {
        const Rectangle one = board.extent_of(colour);
        if (one.empty()) continue;
        all = {std::min(all.min_x, one.min_x), std::max(all.max_x, one.max_x),
               std::min(all.min_y, one.min_y), std::max(all.max_y, one.max_y)};
    }
    return all;
}

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

TEST(SsvVideo, SpritesAndTileRowsLandWhereTheListPutsThem) {
    BoardRig board("keithlcy");  // sprites 8 to the left, their y counted up from 241
    // One entry, the list's last: record 0x100, a sprite two columns wide, one row high.
    write_words(board, sprites, {0x0000, 0x8100, 0, 0});
    write_words(board, sprites + 8 * 0x100, {0x0123, 7, 50 | 1 << 10, 141});
    board.draw();
    EXPECT_EQ(extent_of_code(board, 7), (Rectangle{42, 73, 100, 107}));

    // Scroll set 0 shows a map 256 wide from x 0x1000: its 16th page, whose first cell on the
    // screen's top row is map row 17 after the board's offset of -240.
    write_words(board, scroll, {0x1000, 0, 0, 0x0200});
    const u32 cell = 4 * 256 * 16 + 2 * 17;
    write_words(board, sprites + 2 * cell, {0x0200, 9});
    board.draw();
    // The map repeats at x 256; the screen shows lines from 4 on.
    EXPECT_EQ(extent_of_code(board, 9), (Rectangle{0, 256 + 15, 4, 15}));
}

}  // namespace
}  // namespace vesk
