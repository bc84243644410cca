// Tail to Nose: the K051316's origin and read-back, the characters that the program writes for it,
// and the picture switch.
#include <gtest/gtest.h>

#include "drivers/konami/k051316.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 char_ram = 0x400000, zoom_ram = 0x500000, zoom_regs = 0x510000, control = 0xfff000;

// Everything but the road clear, the picture on, and the K051316 set to show its map unscaled
// from the map's top left corner at the screen's. A step of 0x800 is one pixel; with this board's
// offsets of -89 and -14, start y 16 lands on line 0.
void show_road_only(BoardRig& board) {
    board.write<u16>(control, 0x10);
    const u8 registers[12] = {0, 0, 8, 0, 0, 0, 0, 16, 0, 0, 8, 0};
    for (u32 r = 0; r < 12; ++r) board.write<u16>(zoom_regs + 2 * r, registers[r]);
}

// Character 1, row 8: the word at byte 128 + 8 x 8 of the character RAM.
constexpr u32 char1_row8 = char_ram + 128 + 64;

TEST(Tail2nosRoad, ACharacterWrittenByTheProgramShowsThroughTheK051316) {
    BoardRig board("tail2nos", graphics_of(0xff));
    show_road_only(board);
    board.write<u16>(zoom_ram + 0, 1);             // tile 0 is character 1,
    board.write<u16>(zoom_ram + 2 * 0x400, 0x08);  // in colour 32 + 1
    board.write<u16>(char1_row8, 0xf300);          // its leftmost pixels 15 and 3
    board.run_frames(1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 33u * 16 + 15);
    EXPECT_EQ(board.color_at(1, 8), 33u * 16 + 3);
    EXPECT_EQ(board.color_at(2, 8), 33u * 16);
    EXPECT_EQ(board.read<u16>(char1_row8), 0xf300);

    // Only the character that holds the word changes; character 0 stays blank.
    board.write<u16>(zoom_ram + 2 * 1, 0);  // tile 1 is character 0
    board.run_frames(1);
    board.draw();
    EXPECT_EQ(board.color_at(16, 8), 32u * 16);
}

TEST(Tail2nosRoad, TheProgramReadsTheFourBitRomAtHalfItsOffset) {
    BoardRig board("tail2nos", graphics_of(0xff));
    show_road_only(board);
    board.write<u16>(char_ram, 0x12ab);  // kept low byte first: byte 0 0xab, byte 1 0x12
    EXPECT_EQ(K051316_rom_r(0, 3), 0x12);
    EXPECT_EQ(K051316_rom_r(0, 1), 0xab);
    K051316_reg_w(0, 0x0e, 1);  // read-back off
    EXPECT_EQ(K051316_rom_r(0, 3), 0);
}

TEST(Tail2nosVideo, WithThePictureOffOnlyPenZeroShows) {
    BoardRig board("tail2nos", graphics_of(0xff));
    show_road_only(board);
    board.write<u16>(zoom_ram + 2 * 0x400, 0x08);
    board.draw();
    EXPECT_EQ(board.color_at(5, 10), 33u * 16);
    board.write<u16>(control, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(5, 10), 0u);
}

}  // namespace
}  // namespace vesk
