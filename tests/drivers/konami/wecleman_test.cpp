// WEC Le Mans 24 and Hot Chase: the zoomed sprites from their list, the picture's enable, the
// blitter's copies, the sound CPU's multiplier and the two kinds of palette word.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x130000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        board.write<u16>(address, word);
        address += 2;
    }
}

// Every sprite pixel 4 once the board has unwound its ROMs; no tiles.
BoardRig plain_board() {
    return BoardRig("wecleman", patterned_rom_with({{"gfx1.bin", std::vector<u8>(0x200000, 0x11)},
                                                    {"gfx2.bin", {}}}));
}

// A sprite of two units (16 pixels) by 16 lines at (100, 16), colour 1, with that shrink.
void one_sprite(BoardRig& board, u16 shrink) {
    write_words(board, sprites, {0x2010, 100 + 192, 0x0102, 0x0000, shrink});
    write_words(board, sprites + 16, {0xffff});
}

TEST(Wecleman, ASpriteIsShrunkByItsShareOf126) {
    BoardRig board = plain_board();
    board.write<u16>(0x140004, 0x40);  // the picture on
    one_sprite(board, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(16 + 4), (Rectangle{100, 115, 16, 31}));
    one_sprite(board, 63);
    board.draw();
    EXPECT_EQ(board.extent_of(16 + 4), (Rectangle{100, 107, 16, 31}));
}

// Three sprites of 512 x 255 pixels from the screen's top left, colours 1 to 3, then one of colour
// 5 at (100, 16): each covers those before it.
TEST(Wecleman, EveryEntryIsDrawnHoweverMuchOfTheScreenTheyCover) {
    BoardRig board = plain_board();
    board.write<u16>(0x140004, 0x40);
    for (u16 n = 0; n < 3; ++n) {
        write_words(board, sprites + 16 * n, {0xff00, 0, u16((n + 1) << 8 | 0x40), 0, 0});
    }
    write_words(board, sprites + 48, {0x2010, 100 + 192, 0x0502, 0x0000, 0});
    write_words(board, sprites + 64, {0xffff});
    board.draw();
    EXPECT_EQ(board.extent_of(5 * 16 + 4), (Rectangle{100, 115, 16, 31}));
    EXPECT_FALSE(board.extent_of(3 * 16 + 4).empty());
    EXPECT_TRUE(board.extent_of(2 * 16 + 4).empty());
    EXPECT_TRUE(board.extent_of(1 * 16 + 4).empty());
}

TEST(Wecleman, AnEndMarkerHidesItsEntryAndAllAfterIt) {
    BoardRig board = plain_board();
    board.write<u16>(0x140004, 0x40);
    one_sprite(board, 0);
    board.write<u16>(sprites, 0xffff);
    board.draw();
    EXPECT_TRUE(board.extent_of(16 + 4).empty());
}

TEST(Wecleman, WithBit6ClearOnlyTheBackgroundPenShows) {
    BoardRig board = plain_board();
    one_sprite(board, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(16 + 4).empty());
}

TEST(Wecleman, TheBlitterCopiesABlockOrAListOfLines) {
    BoardRig board("wecleman");
    write_words(board, 0x040000, {0x1111, 0x2222, 0x3333, 0x4444});
    // One block: two words from 0x040000 to 0x040100.
    write_words(board, 0x080000, {0x0001, 0, 0x0004, 0x0000, 0, 0, 0x0004, 0x0100, 0x0200});
    EXPECT_EQ(board.read<u16>(0x040100), 0x1111);
    EXPECT_EQ(board.read<u16>(0x040102), 0x2222);

    // Mode 2: two lines of one word, from the offsets at list + 2, 16 bytes apart, then 0xffff.
    write_words(board, 0x040200, {0, 0x0006, 0, 0x0002});
    write_words(board, 0x080000,
                {0x0202, 0, 0x0004, 0x0000, 0x0004, 0x0200, 0x0004, 0x0300, 0x0100});
    EXPECT_EQ(board.read<u16>(0x040300), 0x4444);
    EXPECT_EQ(board.read<u16>(0x040310), 0x2222);
    EXPECT_EQ(board.read<u16>(0x040320), 0xffff);
}

// A block copy onto the blitter's own nine registers: RAM at 0x040000 holds the very words that
// start it (mode 1, source 0x040000, destination 0x080000, nine words), so the copy writes
// register 8 last, low byte and all. That start is the blitter's own and starts nothing: the copy
// ends with the registers holding the copied words, and the program's next blit runs as any other.
TEST(Wecleman, ABlitOverItsOwnRegistersStartsNoOther) {
    BoardRig board("wecleman");
    const std::initializer_list<u16> onto_itself = {0x0001, 0,      0x0004, 0x0000, 0,
                                                    0,      0x0008, 0x0000, 0x0900};
    write_words(board, 0x040000, onto_itself);
    write_words(board, 0x080000, onto_itself);
    EXPECT_EQ(board.read<u16>(0x080010), 0x0900);

    write_words(board, 0x040020, {0x5a5a});
    write_words(board, 0x080000, {0x0001, 0, 0x0004, 0x0020, 0, 0, 0x0004, 0x0400, 0x0100});
    EXPECT_EQ(board.read<u16>(0x040400), 0x5a5a);
}

TEST(Wecleman, TheSoundCpuMultiplies) {
    BoardRig board("wecleman");
    board.write(0x9000, 7, 2);
    board.write(0x9001, 6, 2);
    EXPECT_EQ(board.read(0x9000, 2), 42);
}

TEST(Wecleman, APaletteWordHasFourBitGunsWhenBit15IsSet) {
    BoardRig board("wecleman");
    board.write<u16>(0x110000 + 2 * 5, 0x800f);  // red 15 of 31
    EXPECT_EQ(palette_get_color(5), (Rgb{123, 0, 0}));
    board.write<u16>(0x110000 + 2 * 5, 0x100f);  // red 0x1e, and its low bit from bit 12
    EXPECT_EQ(palette_get_color(5), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace vesk
