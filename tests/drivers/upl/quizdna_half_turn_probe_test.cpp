// The Quiz DNA board's flipped screen against its upright one, when the program writes what its
// flip asks of it: the background's flipped scroll offsets (x - 54 for x + 64, 256 - y for
// 255 - y) are taken up by a background scroll 118 on in x and 1 in y; the foreground's (-48 for
// 64), which no register scrolls, by its text written 7 of its 16-pixel columns along; and the
// sprites, which the flip does not mirror (x + 0x31 for x + 0x38, y + 1), are written at their
// mirrored places (x 391 - X, y 239 - Y - 16 x h) with both their flips turned. With every layer,
// the sprites and the palette full of noise, bit 4 of the screen control then shows the upright
// picture turned half round.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0x8000, background = 0xa000, sprites = 0xe000, palette = 0xf000;

// The bytes the noise left from an address on.
std::vector<u8> bytes_at(BoardRig& board, u32 address, u32 count) {
    std::vector<u8> bytes(count);
    for (u32 i = 0; i < count; ++i) bytes[i] = board.read<u8>(address + i);
    return bytes;
}

// An entry as the program writes it for a flipped screen: y and height, x, code, flips.
std::array<u8, 8> mirrored(const u8* s) {
    std::array<u8, 8> m{};
    std::copy_n(s, 8, m.begin());
    const int height = s[1] >> 6;
    const int y = (239 - (s[0] + (s[1] & 1) * 256) - 16 * height) & 0x1ff;
    const int x = (391 - (s[2] | s[3] << 8)) & 0x1ff;
    m[0] = u8(y);
    m[1] = u8((s[1] & ~1u) | u32(y >> 8));
    m[2] = u8(x);
    m[3] = u8((s[3] & ~1u) | u32(x >> 8));
    m[6] ^= 0xc0;
    return m;
}

void write_screen(BoardRig& board, const std::vector<u8>& text, const std::vector<u8>& entries,
                  bool flipped) {
    // Rows of 32 two-byte columns; flipped, column c holds what column c - 7 held.
    for (u32 at = 0; at < text.size(); ++at) {
        const u32 from = flipped ? (at & ~0x3fu) | ((at + 0x40 - 14) & 0x3f) : at;
        board.write(foreground + at, text[from]);
    }
    for (u32 at = 0; at < entries.size(); at += 8) {
        const std::array<u8, 8> entry =
            flipped ? mirrored(&entries[at])
                    : std::array<u8, 8>{entries[at],     entries[at + 1], entries[at + 2],
                                        entries[at + 3], entries[at + 4], entries[at + 5],
                                        entries[at + 6], entries[at + 7]};
        for (u32 i = 0; i < 8; ++i) board.write(sprites + at + i, entry[i]);
    }
    // The x register holds the scroll inverted, 9 bits across two ports.
    const u32 raw = ~u32(flipped ? 0x35 + 118 : 0x35) & 0x1ff;
    board.out(0x02, u8(raw));
    board.out(0x03, u8(raw >> 8));
    board.out(0x04, u8(flipped ? 0x21 : 0x20));
    board.out(0xd0, flipped ? 0x30 : 0x20);  // the picture on, and the flip
}

TEST(QuizdnaHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    BoardRig board("quizdna");
    write_noise<u8>(board, background, 0x2000, 1);
    write_noise<u8>(board, palette, 0x1000, 2);
    write_noise<u8>(board, foreground, 0x1000, 3);
    write_noise<u8>(board, sprites, 0x200, 4);
    board.out(0xc0, 0);  // bank 0, the video mirror, where the foreground reads back
    const std::vector<u8> text = bytes_at(board, foreground, 0x1000);
    const std::vector<u8> entries = bytes_at(board, sprites, 0x200);
    write_screen(board, text, entries, false);
    const Picture upright = picture_of(board);
    write_screen(board, text, entries, true);
    expect_half_turn(upright, picture_of(board), "every layer and the sprites");
}

}  // namespace
}  // namespace vesk
