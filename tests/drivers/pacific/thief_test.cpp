// Thief's coprocessor: blits of shifted bytes, copied or exclusive-ored, and its read-back of the
// screen address under the blitter's x and y.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 registers = 0xe000;
constexpr u32 screen = 0xc000;

void set_registers(BoardRig& board, std::initializer_list<u8> values) {
    board.write_bytes(registers, values);
}

// One byte of 0xff from the coprocessor's RAM, at x 0x0f (shift 7) of row 10.
void prepare_blit(BoardRig& board) {
    board.out(0x50, 0x01);  // write and read plane 0
    set_registers(board, {0x00, 0x00});
    board.write(registers + 6, 0xff);
    set_registers(board, {0x00, 0x00, 0x0f, 10, 0, 0});
}

TEST(Thief, AnExclusiveOrBlitDoneTwiceRestoresTheScreen) {
    BoardRig board("thief");
    prepare_blit(board);
    board.write(0x0000, 1);
    EXPECT_EQ(board.read(screen + 32 * 10 + 1), 0x01);
    EXPECT_EQ(board.read(screen + 32 * 10 + 2), 0xfe);
    set_registers(board, {0x00, 0x00});
    board.write(0x0000, 1);
    EXPECT_EQ(board.read(screen + 32 * 10 + 1), 0x00);
    EXPECT_EQ(board.read(screen + 32 * 10 + 2), 0x00);
}

TEST(Thief, ACopyKeepsThePixelsLeftOfTheImage) {
    BoardRig board("thief");
    prepare_blit(board);
    board.write(screen + 32 * 10 + 1, 0xaa);
    board.write(screen + 32 * 10 + 2, 0x55);
    board.write(0x0000, 0);
    EXPECT_EQ(board.read(screen + 32 * 10 + 1), 0xab);  // 0xaa's left seven, then the image
    EXPECT_EQ(board.read(screen + 32 * 10 + 2), 0xff);  // the image's other seven, then 0x55's last
}

TEST(Thief, TheBlitterPositionReadsAsAScreenAddress) {
    BoardRig board("thief");
    set_registers(board, {0, 0, 0x45, 0x12});
    EXPECT_EQ(board.read(registers + 2), 0x48);
    EXPECT_EQ(board.read(registers + 3), 0xc2);
    set_registers(board, {0x00, 0x90});
    EXPECT_EQ(board.read(registers + 6), 0) << "nothing answers above 0x7fff";
    EXPECT_EQ(board.read(registers + 0), 0x01);
}

// The colour RAM has sixteen banks of 64 bytes, whatever bank a loaded state names.
TEST(Thief, ALoadedStateKeepsTheColourBankInItsFourBits) {
    BoardRig board("thief");
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "thief 0 4", 0xff);
    ASSERT_TRUE(state_image_load(image));
    board.write(0xe080, 0x5a);
    board.write(0xe0c0, 0x0f);
    EXPECT_EQ(board.read(0xe080), 0x5a);
}

}  // namespace
}  // namespace vesk
