// Centipede's flipped screen against its upright one. Its flip turns each character and sprite in
// place, moves the playfield two rows down into the lines the flipped screen shows (16-255), and
// leaves the places to the program: cell (c, r) goes to (31 - c, 29 - r), and a sprite's x byte to
// 248 - x and its y byte to 256 - y with its vertical flip bit turned. The character colours are
// the screen's quarters, each loaded by one of the four interrupts as the beam reaches it, so the
// flipped program loads the bottom quarter with the colours the upright top quarter had, and so
// on. The pens then differ, and the picture is compared colour by colour.
#include <gtest/gtest.h>

#include <vector>

#include "support/half_turn.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 video_ram = 0x0400, sprite_ram = 0x07c0, flip_latch = 0x1c07;
constexpr u32 cells = 32 * 30;

Rgb character_colour(u32 quarter, u32 pen) {
    const u32 n = quarter * 4 + pen;
    return {u8(15 * n + 10), u8(250 - 13 * n), u8((n * 97) & 0xff)};
}

// Each pixel as the colour its pen shows, packed as 0xrrggbb.
Picture colours_of(Picture picture) {
    for (u32& pen : picture.pens) {
        const Rgb rgb = palette_get_color(pen);
        pen = u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue;
    }
    return picture;
}

void write_screen(BoardRig& board, const std::vector<u8>& playfield, const std::vector<u8>& list,
                  bool flipped) {
    board.write(flip_latch, flipped);
    for (u32 i = 0; i < cells; ++i)
        board.write(video_ram + (flipped ? cells - 1 - i : i), playfield[i]);
    for (u32 n = 0; n < 16; ++n) {
        const u8 code = list[n], y = list[n + 0x10], x = list[n + 0x20];
        board.write(sprite_ram + n, flipped ? u8(code ^ 0x80) : code);
        board.write(sprite_ram + n + 0x10, flipped ? u8(256 - y) : y);
        board.write(sprite_ram + n + 0x20, flipped ? u8(248 - x) : x);
        board.write(sprite_ram + n + 0x30, list[n + 0x30]);
    }
    // The quarters' colours as the four interrupts leave them, the top quarter's at the top of
    // the screen either way up.
    for (u32 quarter = 0; quarter < 4; ++quarter) {
        for (u32 pen = 0; pen < 4; ++pen) {
            palette_set_color(quarter * 4 + pen,
                              character_colour(flipped ? 3 - quarter : quarter, pen));
        }
    }
}

TEST(CentipedeHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    BoardRig board("centiped", distinct_graphics());
    for (u32 pen = 0; pen < 4; ++pen)
        palette_set_color(16 + pen, u8(60 * pen), 7, u8(255 - 50 * pen));
    Noise noise(1);
    std::vector<u8> playfield(cells), list(0x40);
    for (u8& cell : playfield) cell = u8(noise.next());
    for (u8& byte : list) byte = u8(noise.next());
    write_screen(board, playfield, list, false);
    const Picture upright = colours_of(picture_of(board));
    write_screen(board, playfield, list, true);
    expect_half_turn(upright, colours_of(picture_of(board)),
                     "the playfield's quarters and the sprites");
}

}  // namespace
}  // namespace vesk
