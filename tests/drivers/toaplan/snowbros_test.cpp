// Snow Bros.: sprites placed one after another, and the sound CPU's reply.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Words 3 to 7 of a sprite: flags and colour, X, Y, and the tile number's two bytes.
void write_sprite(BoardRig& board, int entry, u16 flags, u16 x, u16 y, u16 code) {
    const u32 base = 0x700000 + 16 * entry;
    for (const auto& [word, value] :
         {std::pair{3, flags}, {4, x}, {5, y}, {6, code & 0xff}, {7, code >> 8}}) {
        board.write<u16>(base + 2 * word, value);
    }
}

TEST(SnowBros, ARelativeSpriteMovesFromThePreviousOne) {
    BoardRig board("snowbros", graphics_of(0x00));
    write_sprite(board, 0, 0x20, 100, 60, 0x123);
    write_sprite(board, 1, 0x36, 16, 0xf0, 0x124);    // 16 right and 16 up of it
    write_sprite(board, 2, 0x35, 0xff, 0x20, 0x125);  // 1 left and 32 down of that
    EXPECT_EQ(corner_of({.code = 0x123, .color = 2}), pixel(100, 60));
    EXPECT_EQ(corner_of({.code = 0x124, .color = 3}), pixel(116, 44));
    EXPECT_EQ(corner_of({.code = 0x125, .color = 3}), pixel(115, 76));
}

// Flipped (bit 15 of 0x400000 clear), a sprite moves to (240 - x, 240 - y) and turns, so that
// its first pixel lies 15 further on. Bits 0 and 1 of word 3 take 256 off x and y. Of two sprites
// the later one lies on top, whatever their colours.
TEST(SnowBros, ASpriteLandsWhereItsWordsAndTheFlipPutIt) {
    struct Case {
        bool flipped;
        u16 flags;
        u16 x, y;
        u16 flips;  // word 7's bits 7 (x) and 6 (y)
        Rectangle corner;
    };
    for (const auto& [flipped, flags, x, y, flips, corner] :
         {Case{false, 0x20, 100, 60, 0x00, pixel(100, 60)},
          Case{true, 0x20, 100, 60, 0x00, pixel(140 + 15, 180 + 15)},
          Case{false, 0x20, 100, 60, 0x80, pixel(100 + 15, 60)},
          Case{false, 0x20, 100, 60, 0x40, pixel(100, 60 + 15)},
          Case{true, 0x20, 100, 60, 0xc0, pixel(140, 180)},
          Case{false, 0x21, 0xfc, 60, 0x80, pixel(-4 + 15, 60)},
          // Its first pixel at y 11, above the visible area.
          Case{false, 0x22, 100, 0xfc, 0x40, nowhere}}) {
        SCOPED_TRACE(testing::Message() << (flipped ? "flipped" : "upright") << std::hex
                                        << ", flags " << flags << ", flips " << flips);
        BoardRig board("snowbros", graphics_of(0x00));
        board.write<u16>(0x400000, flipped ? 0x0000 : 0x8000);
        write_sprite(board, 0, flags, x, y, 0x123);
        board.write<u16>(0x700000 + 2 * 7, u16(0x01 | flips));
        EXPECT_EQ(corner_of({.code = 0x123, .color = 2}), corner);
    }

    for (const bool swapped : {false, true}) {
        BoardRig board("snowbros", graphics_of(0x00));
        fill_element(0, 0x10, 1);
        fill_element(0, 0x11, 2);
        write_sprite(board, 0, swapped ? 0x30 : 0x20, 100, 60, 0x10);
        write_sprite(board, 1, swapped ? 0x20 : 0x30, 104, 64, 0x11);
        board.draw();
        EXPECT_EQ(board.color_at(106, 66), Machine->gfx[0]->colortable[(swapped ? 2 : 3) * 16 + 2]);
    }
}

// The Winter Bobble: x in word 0 (256 off with word 1's bit 3), y in word 4, colour in word 1's
// bits 4-7, the code from words 2 and 3, word 2's bits 7 and 6 the flips, word 1's bit 1 hiding it.
TEST(SnowBros, AWinterBobbleSpriteLandsWhereItsWordsPutIt) {
    struct Case {
        bool flipped;
        u16 word0, word1, word2, word4;
        Rectangle corner;
    };
    for (const auto& [flipped, word0, word1, word2, word4, corner] :
         {Case{false, 100, 0x20, 0x01, 60, pixel(100, 60)},
          Case{false, 100, 0x20, 0x81, 60, pixel(100 + 15, 60)},
          Case{false, 100, 0x20, 0x41, 60, pixel(100, 60 + 15)},
          Case{true, 100, 0x20, 0x01, 60, pixel(140 + 15, 180 + 15)},
          Case{false, 0xfc, 0x28, 0x81, 60, pixel(-4 + 15, 60)},
          Case{false, 100, 0x22, 0x01, 60, nowhere}}) {
        SCOPED_TRACE(testing::Message() << (flipped ? "flipped" : "upright") << std::hex
                                        << ", words " << word0 << " " << word1 << " " << word2);
        BoardRig board("wintbob", graphics_of(0x00));
        board.write<u16>(0x400000, flipped ? 0x0000 : 0x8000);
        const u16 words[] = {word0, word1, word2, 0x23, word4};
        for (u32 i = 0; i < 5; ++i) board.write<u16>(0x700000 + 2 * i, words[i]);
        EXPECT_EQ(corner_of({.code = 0x123, .color = 2}), corner);
    }
}

TEST(SnowBros, WithoutSoundTheMainCpuIsToldThatTheSoundCpuIsReady) {
    BoardRig board("snowbros");
    const int rate = std::exchange(Machine->audio_sample_rate, 0);
    EXPECT_EQ(board.read<u16>(0x300000), 3);
    Machine->audio_sample_rate = rate;
}

}  // namespace
}  // namespace vesk
