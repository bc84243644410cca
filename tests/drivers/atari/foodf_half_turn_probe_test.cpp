// Food Fight's flipped screen against its upright one. Its flip turns each playfield tile and
// leaves the places to the program, which writes them mirrored: cell (c, r), at
// ((c + 1) AND 31) x 8 and r x 8, goes to the cell whose place is the mirror across the 256 x 224
// screen, and an object to x 240 - x and a y byte 270 - b, with both its flips turned. With the
// playfield, the objects and the palette full of noise, and the program's writes so, bit 0 of the
// digital latch shows the upright picture turned half round, the objects wrapping round every
// edge alike.
#include <gtest/gtest.h>

#include <vector>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 playfield = 0x800000, objects = 0x01c000, palette = 0x950000, latch = 0x948000;

// The words the noise left from an address on.
std::vector<u16> words_at(BoardRig& board, u32 address, u32 count) {
    std::vector<u16> words(count);
    for (u32 i = 0; i < count; ++i) words[i] = board.read<u16>(address + 2 * i);
    return words;
}

void write_screen(BoardRig& board, const std::vector<u16>& cells, const std::vector<u16>& list,
                  bool flipped) {
    for (u32 i = 0; i < 0x400; ++i) {
        // Column i / 32 shows at x ((i / 32 + 1) AND 31) x 8, row i AND 31 at y (i AND 31) x 8.
        const u32 shown = ((i / 32) + 1) & 31, row = i & 31;
        const u32 mirror_column = (31 - shown + 31) & 31, mirror_row = (27 - row) & 31;
        board.write<u16>(playfield + 2 * (flipped ? mirror_column * 32 + mirror_row : i), cells[i]);
    }
    for (u32 n = 0; n < list.size(); n += 2) {
        u16 a = list[n], b = list[n + 1];
        if (flipped) {
            a ^= 0xc000;
            b = u16(((240 - (b >> 8)) & 0xff) << 8 | ((270 - (b & 0xff)) & 0xff));
        }
        board.write<u16>(objects + 2 * n, a);
        board.write<u16>(objects + 2 * n + 2, b);
    }
    board.write<u16>(latch, flipped ? 1 : 0);
}

TEST(FoodfHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    BoardRig board("foodf");
    write_noise<u16>(board, palette, 0x100, 1);
    write_noise<u16>(board, playfield, 0x400, 2);
    write_noise<u16>(board, objects, 0x400, 3);
    const std::vector<u16> cells = words_at(board, playfield, 0x400);
    const std::vector<u16> list = words_at(board, objects, 0x400);
    write_screen(board, cells, list, false);
    const Picture upright = picture_of(board);
    write_screen(board, cells, list, true);
    expect_half_turn(upright, picture_of(board), "the playfield and the objects");
}

}  // namespace
}  // namespace vesk
