// The Tutankham board's bank window and Juno First's blitter.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Each 4 KB bank begins with its number plus one; the blitter's graphics are all 0x0f.
void numbered_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_CPU1 && bytes.size() == 0x10000) {
        for (u32 bank = 0; bank < 16; ++bank) bytes[bank * 0x1000] = u8(bank + 1);
    }
    if (region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x0f);
}

TEST(Tutankham, FourLinesChooseTheBank) {
    BoardRig board("tutankhm", numbered_banks);
    constexpr u32 bank_select = 0x8300;
    for (const auto& [data, bank] : {std::pair{0x03, 3}, {0x10, 0}, {0xff, 15}}) {
        board.write(bank_select, u8(data));
        EXPECT_EQ(board.read(0x9000), bank + 1) << "after " << data;
    }
}

constexpr u32 picture_row = 0x80;

void blit(BoardRig& board, u32 destination, bool copy) {
    const u32 registers = 0x8070;
    board.write(registers, u8(destination >> 7));
    board.write(registers + 1, u8(destination << 1));
    board.write(registers + 2, 0);
    board.write(registers + 3, copy ? 1 : 0);  // from the graphics' start
}

TEST(JunoFirst, TheBlitterCopiesWithThePixelsSwapped) {
    BoardRig board("junofrst", numbered_banks);
    blit(board, 0x1000, true);
    for (const u32 at : {0x1000u, 0x1007u, 0x1000 + 15 * picture_row + 7}) {
        EXPECT_EQ(board.read(at), 0xf0) << at;
    }
    EXPECT_NE(board.read(0x1008), 0xf0) << "a row is 8 bytes wide";
    EXPECT_NE(board.read(0x1000 + 16 * picture_row), 0xf0) << "a block is 16 rows high";

    board.write(0x2000, 0xff);
    blit(board, 0x2000, false);
    EXPECT_EQ(board.read(0x2000), 0x0f) << "the source's low pixels clear the high nibble";
}

// The destination has 15 lines: a block that starts in the picture's last row goes on at its top.
TEST(JunoFirst, TheBlitterStaysInThePicture) {
    BoardRig board("junofrst", numbered_banks);
    board.write(0x8100, 0x5a);  // the RAM above the picture
    blit(board, 0x7f80, true);
    EXPECT_EQ(board.read(0x7f80), 0xf0);
    EXPECT_EQ(board.read(0x0000 + 14 * picture_row), 0xf0);
    EXPECT_EQ(board.read(0x8100), 0x5a);
}

}  // namespace
}  // namespace vesk
