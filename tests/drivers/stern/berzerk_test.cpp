#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 video = 0x4000, alu = 0x6000, colors = 0x8000;
constexpr u32 alu_control = 0x4b, collision = 0x4e, speech = 0x44;

// The shift draws its high bits from the byte written before; a control write forgets that byte.
TEST(Berzerk, AluShiftsMirrorsAndCombines) {
    BoardRig board("berzerk");
    board.out(alu_control, 0x03);
    board.write(alu + 0x400, 0xff);
    board.write(alu + 0x401, 0x00);
    EXPECT_EQ(board.read(video + 0x400), 0x1f);
    EXPECT_EQ(board.read(video + 0x401), 0xe0);
    EXPECT_EQ(board.read(alu + 0x401), 0xe0);

    board.out(alu_control, 0x08);  // mirrored
    board.write(alu + 0x402, 0x01);
    EXPECT_EQ(board.read(video + 0x402), 0x80);

    board.out(alu_control, 0x90);  // exclusive or with the screen
    board.write(alu + 0x402, 0xff);
    EXPECT_EQ(board.read(video + 0x402), 0x7f);
}

TEST(Berzerk, CollisionHoldsUntilTheNextControlWrite) {
    BoardRig board("berzerk");
    board.write(video + 0x500, 0x10);
    board.out(alu_control, 0x10);
    board.write(alu + 0x501, 0x10);  // over a blank byte
    EXPECT_EQ(board.in(collision)&0x80, 0);
    board.write(alu + 0x500, 0x10);
    EXPECT_EQ(board.in(collision)&0x80, 0x80);
    board.write(alu + 0x502, 0x01);
    EXPECT_EQ(board.in(collision)&0x80, 0x80);
    board.out(alu_control, 0x10);
    EXPECT_EQ(board.in(collision)&0x80, 0);
}

// Lines above 32 are not drawn; a cell's left four pixels take the high nibble's colour.
TEST(Berzerk, ByteDrawsInItsCellsColours) {
    BoardRig board("berzerk");
    board.write(colors + 0x100, 0x21);  // the cell of line 32, x 0-7
    board.write(video + 0x3ff, 0xff);
    board.write(video + 0x400, 0x81);
    board.draw();
    EXPECT_EQ(board.extent_of(2), (Rectangle{0, 0, 32, 32}));
    EXPECT_EQ(board.extent_of(1), (Rectangle{7, 7, 32, 32}));
}

// A phrase makes the voice busy until the frame's end finds it silent (no recordings here).
TEST(Berzerk, SpeechChipTakesAPhrase) {
    BoardRig board("berzerk");
    board.run_frames(1);
    EXPECT_EQ(board.in(speech), 0x40);
    board.out(speech, 0x40 | 0x07);  // volume and pitch only
    EXPECT_EQ(board.in(speech), 0x40);
    board.out(speech, 5);
    EXPECT_EQ(board.in(speech), 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.in(speech), 0x40);
}

}  // namespace
}  // namespace vesk
