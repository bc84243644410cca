// Crystal Castles' flipped screen against its upright one. Its flip plots the bitmap turned round
// and turns each sprite in place, and leaves the rest to the program: its flipped scroll (254 - sx
// and 231 - sy for sx and sy) stands 2 and 1 from the mirror, which the program takes up in the
// scroll it writes, and the sprites' places it writes mirrored (x 248 - x, y byte 216 - y). With
// the bitmap, the sprites (those behind the bitmap's bright pixels among them) and the palette
// full of noise, and the program's writes so, 0x9f04 shows the upright picture turned half round.
// The sprites stand where their mirrors can too: y bytes 0-216 and x 0-248.
#include <gtest/gtest.h>

#include <vector>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 video = 0x0c00, video_bytes = 0x7400, sprites = 0x8e00;

std::vector<u8> bytes_at(BoardRig& board, u32 address, u32 count) {
    std::vector<u8> bytes(count);
    for (u32 i = 0; i < count; ++i) bytes[i] = board.read<u8>(address + i);
    return bytes;
}

void write_screen(BoardRig& board, const std::vector<u8>& bitmap, const std::vector<u8>& list,
                  bool flipped) {
    board.write(0x9f04, flipped ? 1 : 0);
    for (u32 i = 0; i < video_bytes; ++i) board.write(video + i, bitmap[i]);
    for (u32 n = 0; n < list.size(); n += 4) {
        const u8 y = u8(list[n + 1] % 217), x = u8(list[n + 3] % 249);
        board.write_bytes(sprites + n, {list[n], u8(flipped ? 216 - y : y), list[n + 2],
                                        u8(flipped ? 248 - x : x)});
    }
    board.write(0x9c80, u8(flipped ? 0x35 + 2 : 0x35));  // the scrolls
    board.write(0x9d00, u8(flipped ? 0x47 + 1 : 0x47));
}

TEST(CcastlesHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    BoardRig board("ccastles");
    write_noise<u8>(board, 0x9f80, 0x40, 1);  // the palette
    board.write(0x9f07, 0);                   // the sprites from 0x8e00
    write_noise<u8>(board, video, video_bytes, 2);
    write_noise<u8>(board, sprites, 0x100, 3);
    const std::vector<u8> bitmap = bytes_at(board, video, video_bytes);
    const std::vector<u8> list = bytes_at(board, sprites, 0x100);
    write_screen(board, bitmap, list, false);
    const Picture upright = picture_of(board);
    write_screen(board, bitmap, list, true);
    expect_half_turn(upright, picture_of(board), "the bitmap and the sprites");
}

}  // namespace
}  // namespace vesk
