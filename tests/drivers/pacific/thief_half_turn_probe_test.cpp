// The Pacific Novelty bitplane boards' flipped screen, whole. Bit 0 of port 0x10 redraws the shown
// page with each pixel at (255 - x, 255 - y): mirrored across all 256 lines of the page. Thief
// shows all 256 and turns half round as it stands; Shark Attack shows lines 0-191, so its program
// draws the flipped picture 64 lines lower, on lines 64-255, whose mirror is what shows.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

// Sixteen colours of their own, and each plane's bytes over `lines` lines from `first` in noise.
void fill_planes(BoardRig& board, u64 seed, u32 first, u32 lines) {
    for (u8 pen = 0; pen < 16; ++pen) board.out(0x70 + pen, u8(pen * 7 + 3));
    Noise noise(seed);
    for (u32 plane = 0; plane < 4; ++plane) {
        board.out(0x50, u8(1 << plane));
        for (u32 offset = 0; offset < 32 * lines; ++offset) {
            board.write(0xc000 + 32 * first + offset, u8(noise.next()));
        }
    }
}

TEST(ThiefHalfTurn, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    struct Case {
        const char* game;
        u32 lines;         // that show
        u32 flipped_from;  // the line the program draws the flipped picture from
    } const cases[] = {{"thief", 256, 0}, {"sharkatt", 192, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.out(0x10, 0x00);
        fill_planes(board, 7, 0, c.lines);
        const Picture upright = picture_of(board);
        fill_planes(board, 7, c.flipped_from, c.lines);
        board.out(0x10, 0x01);
        expect_half_turn(upright, picture_of(board), c.game);
    }
}

}  // namespace
}  // namespace vesk
