#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Character 0x540 is solid pen 7, character 0xd40 solid pen 1, all others pen 0; the window's
// two halves start with 0x11 and 0x22.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0x00);
        for (u32 third : {0x0000u, 0x8000u, 0x10000u}) {
            std::fill_n(bytes.begin() + third + 0x540 * 8, 8, 0xff);
        }
        std::fill_n(bytes.begin() + 0xd40 * 8, 8, 0xff);  // the plane of pen bit 0
    }
    if (file.region->region == REGION_TYPE_CPU1) {
        bytes[0x8000] = 0x11;
        bytes[0xc000] = 0x22;
    }
}

TEST(Hexa, ACellDrawsItsCodeAndColourThroughTheBankAndFlips) {
    BoardRig board("hexa", marked_roms);
    board.write_bytes(0xe000 + 2 * 64, {0x2d, 0x40});  // row 2, column 0: code 0x540, colour 5
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 5u * 8 + 7);

    board.write(0xd008, 0x20);  // the characters' second bank: code 0xd40
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 5u * 8 + 1);

    board.write(0xd008, 0x23);  // both flips: the cell goes to column 31, row 29
    board.draw();
    EXPECT_EQ(board.color_at(248, 29 * 8), 5u * 8 + 1);
    EXPECT_EQ(board.color_at(0, 16), 0u);
}

TEST(Hexa, BitFourSwitchesTheProgramWindow) {
    BoardRig board("hexa", marked_roms);
    EXPECT_EQ(board.read(0x8000), 0x11);
    board.write(0xd008, 0x10);
    EXPECT_EQ(board.read(0x8000), 0x22);
    board.write(0xd008, 0x00);
    EXPECT_EQ(board.read(0x8000), 0x11);
}

}  // namespace
}  // namespace vesk
