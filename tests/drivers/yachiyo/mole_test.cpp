#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Set 1's character 0x141 is solid pen 7, everything else pen 0.
void marked_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0x00);
    for (u32 plane : {0x0000u, 0x1000u, 0x2000u}) {
        std::fill_n(bytes.begin() + 0x3000 + plane + 0x141 * 8, 8, 0xff);
    }
}

TEST(Mole, AWrittenByteTakesTheLatchedBankAndTheLastAddressClears) {
    BoardRig board("mole", marked_characters);
    board.write(0x8400, 0x03);
    board.write(0x8005, 0x41);  // character 0x141 of set 1
    board.draw();
    EXPECT_EQ(board.extent_of(7), (Rectangle{40, 47, 0, 7}));

    // The same byte under another bank is another character.
    board.write(0x8400, 0x00);
    board.write(0x8005, 0x41);
    board.draw();
    EXPECT_TRUE(board.extent_of(7).empty());

    board.write(0x8400, 0x03);
    board.write(0x8005, 0x41);
    board.write(0x83e8, 0x41);  // past the cells: nothing
    board.write(0x83fe, 0x41);
    board.draw();
    EXPECT_EQ(board.extent_of(7), (Rectangle{40, 47, 0, 7}));

    board.write(0x83ff, 0x00);  // clears the screen
    board.draw();
    EXPECT_TRUE(board.extent_of(7).empty());
}

}  // namespace
}  // namespace vesk
