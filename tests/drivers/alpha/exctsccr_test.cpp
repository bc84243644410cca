// Exciting Soccer: what the microcontroller leaves in the shared RAM on request, and the second
// sprite list's colours that draw a sprite twice.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 shared = 0x6000;
constexpr u32 request = 0xa006;

std::vector<u8> shared_ram(BoardRig& board) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < 0x400; ++i) bytes.push_back(board.read(shared + i));
    return bytes;
}

TEST(ExctsccrMcu, OnlyARequestOfFfChangesTheSharedRam) {
    BoardRig board("exctsccr");
    const std::vector<u8> before = shared_ram(board);
    board.write(request, 0xfe);
    EXPECT_EQ(shared_ram(board), before);
    board.write(request, 0xff);
    EXPECT_EQ(board.read(shared + 0x380), 0xf1);
    EXPECT_EQ(board.read(shared + 0x07f), 0x0b);
}

// The round's table counts on to the last and stays there; an index past it starts again.
TEST(ExctsccrMcu, TheRoundTableCountsToItsLastAndStays) {
    BoardRig board("exctsccr");
    struct Step {
        u8 index_before, first_byte, index_after;
    };
    const Step steps[] = {{0, 0xc5, 1}, {1, 0x54, 2}, {2, 0x2b, 3}, {3, 0xfa, 3}, {7, 0xc5, 1}};
    for (const Step& step : steps) {
        board.write(shared + 0x204, step.index_before);
        board.write(shared + 0x007, 2);
        board.write(request, 0xff);
        EXPECT_EQ(board.read(shared + 0x29b), step.first_byte) << int(step.index_before);
        EXPECT_EQ(board.read(shared + 0x204), step.index_after) << int(step.index_before);
        EXPECT_EQ(board.read(shared + 0x007), 8);
    }
}

TEST(ExctsccrMcu, AnIndexPast31LeavesItsPairUnused) {
    BoardRig board("exctsccr");
    for (u32 i = 0; i < 32; ++i) board.write(shared + 0x3e0 + i, 0x20 + i);
    board.write(shared + 0x3e1, 5);  // the second pair goes to 0x30a
    board.write(shared + 0x300, 0x99);
    board.write(request, 0xff);
    EXPECT_EQ(board.read(shared + 0x30a), 0x53);
    EXPECT_EQ(board.read(shared + 0x30b), 0x0d);
    EXPECT_EQ(board.read(shared + 0x300), 0x99);
}

// The mode is what the program last wrote to 0x2f9; the answer written there does not change it.
TEST(ExctsccrMcu, TheModeComesFromTheProgramsOwnWrite) {
    BoardRig board("exctsccr");
    board.write(shared + 0x2f9, 1);
    board.write(request, 0xff);
    EXPECT_EQ(board.read(shared + 0x2f9), 0x7f);
    board.write(request, 0xff);
    EXPECT_EQ(board.read(shared + 0x2fa), 0x0d);
    board.write(shared + 0x2f9, 0);
    board.write(request, 0xff);
    EXPECT_EQ(board.read(shared + 0x2f9), 0x81);
}

void place_second_list_sprite(BoardRig& board, u8 color, u8 bank) {
    board.write(0xa002, bank);
    board.write(0x8800, 5 << 2);  // code 5
    board.write(0x8801, color);
    board.write(0xa040, 100 + 16);  // y 100
    board.write(0xa041, 256 - 80);  // x 80
}

struct SpriteCase {
    u8 color;
    u8 bank;
    ElementUse shown[2];
    ElementUse hidden;
};

TEST(ExctsccrVideo, SomeColoursOfTheSecondListDrawTwice) {
    const SpriteCase cases[] = {
        {18, 0, {{4, 5, 14}, {3, 5, 24}}, {4, 5, 18}},  // an outline, then colour 18 + 6
        {29, 0, {{3, 5, 29}, {3, 5, 29}}, {4, 5, 29}},  // once, without the bank
        {7, 0, {{4, 5, 7}, {4, 5, 7}}, {3, 5, 7}},      // a plain colour of the fourth set
    };
    for (const SpriteCase& c : cases) {
        BoardRig board("exctsccr", graphics_of(0x00));
        place_second_list_sprite(board, c.color, c.bank);
        for (const ElementUse& use : c.shown) {
            EXPECT_EQ(corner_of(use), pixel(80, 100)) << int(c.color) << " " << use.set;
        }
        EXPECT_EQ(corner_of(c.hidden), nowhere) << int(c.color);
    }
}

// Colour 29 with the second bank: the fourth set's sprite over the third's, its pen 7 clear.
TEST(ExctsccrVideo, Colour29InTheSecondBankHasTwoLayers) {
    BoardRig board("exctsccr", graphics_of(0x00));
    place_second_list_sprite(board, 29, 1);
    EXPECT_EQ(corner_of({4, 5, 29}), pixel(80, 100));
    fill_element(4, 5, 7);
    EXPECT_EQ(corner_of({3, 5, 29}), pixel(80, 100));
}

}  // namespace
}  // namespace vesk
