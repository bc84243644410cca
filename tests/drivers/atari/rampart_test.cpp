// Rampart: the bitmap of two pixels a word, redrawn a row at a time only where a write changed it,
// and the motion objects over it.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "drivers/atari/atari_mo.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 bitmap_ram = 0x200000;

u32 bitmap_word(u32 row, u32 word) { return bitmap_ram + (row * 256 + word) * 2; }

TEST(RampartBoard, AWordIsTwoPixelsTheHighByteLeft) {
    BoardRig board("rampart");
    board.write<u16>(bitmap_word(10, 5), 0x0102);
    board.draw();
    EXPECT_EQ(board.color_at(10, 10), 1u);
    EXPECT_EQ(board.color_at(11, 10), 2u);
    EXPECT_EQ(board.color_at(12, 10), 0u);
}

// RAM changed behind the board's back shows only once a write changes the row.
TEST(RampartBoard, AWriteOfTheSameValueLeavesTheRowAsDrawn) {
    BoardRig board("rampart");
    board.write<u16>(bitmap_word(20, 8), 0x0303);
    board.draw();
    u16* const word = reinterpret_cast<u16*>(memory_host_pointer(0, bitmap_word(20, 8)));
    ASSERT_NE(word, nullptr);
    *word = 0x0404;
    board.write<u16>(bitmap_word(20, 8), 0x0404);
    board.draw();
    EXPECT_EQ(board.color_at(16, 20), 3u) << "not redrawn";
    board.write<u16>(bitmap_word(20, 8), 0x0505);
    board.draw();
    EXPECT_EQ(board.color_at(16, 20), 5u);
}

// Sparkz, on the same board, has no objects; the runs after it still draw Rampart's.
TEST(RampartBoard, ObjectsAreDrawnAfterARunOfSparkz) {
    { BoardRig sparkz("sparkz"); }
    // The region is inverted: element 0 is transparent, element 1 solid pen 1.
    std::vector<u8> objects(0x40, 0xff);
    std::fill(objects.begin() + 0x20, objects.end(), 0xee);
    BoardRig board("rampart", patterned_rom_with({{"082-1009.2n", objects}}));
    constexpr u32 spriteram = 0x3e0000;
    board.write<u16>(spriteram, 0);                 // linked to itself
    board.write<u16>(spriteram + 2, 1);             // element 1
    board.write<u16>(spriteram + 4, 100 << 7 | 1);  // x, colour 1
    board.write<u16>(spriteram + 6, u16(((-100 - 8) & 0x1ff) << 7));
    atarimo_force_update(0, 0);
    board.draw();
    EXPECT_FALSE(board.extent_of(0x100 + 1 * 16 + 1).empty());
}

}  // namespace
}  // namespace vesk
