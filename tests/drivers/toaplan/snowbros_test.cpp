// Snow Bros.: sprites placed one after another, and the sound CPU's reply.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"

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

TEST(SnowBros, WithoutSoundTheMainCpuIsToldThatTheSoundCpuIsReady) {
    BoardRig board("snowbros");
    const int rate = std::exchange(Machine->audio_sample_rate, 0);
    EXPECT_EQ(board.read<u16>(0x300000), 3);
    Machine->audio_sample_rate = rate;
}

}  // namespace
}  // namespace vesk
