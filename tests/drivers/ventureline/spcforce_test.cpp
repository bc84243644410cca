// Space Force: each character's own offset byte, and the colour codes that turn the pens round.
#include <gtest/gtest.h>

#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The three RAMs run in step: a character's code, attribute and offset bytes lie at the same index
// in each.
constexpr u32 codes = 0x8000, attributes = 0x9000, offsets = 0xa000;

// Character 4 * 32 + 5 lies in row 4 and column 5.
constexpr u32 character = 4 * 32 + 5;

TEST(Spcforce, AnOffsetByteMovesItsCharacterRightAndUp) {
    BoardRig board("spcforce", graphics_of(0x00));
    board.write(codes + character, 0x21);
    board.write(attributes + character, 0x71);  // code 0x121, colour code 0
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121}), pixel(40, 32));
    // The high nibble moves right and the low one up: 40 + 3 = 43 and 32 - 10 = 22.
    board.write(offsets + character, 0x3a);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121}), pixel(43, 22));
}

TEST(Spcforce, AColourCodeTurnsThePensRoundAndLeavesPenZeroBlack) {
    struct Case {
        u8 attribute;
        u8 pen;
        u32 color;
    };
    // Bits 4-6 inverted give the colour code c, and pen p shows (p - c) & 7. 0x60 gives c = 1, so
    // pen 2 shows 1; 0x00 gives c = 7, so pen 3 shows 4. Pen 0 is exempt: the formula would give
    // 1.
    for (const Case& c : {Case{0x70, 1, 1}, Case{0x70, 7, 7}, Case{0x60, 1, 0}, Case{0x60, 2, 1},
                          Case{0x00, 3, 4}, Case{0x00, 0, 0}}) {
        BoardRig board("spcforce", graphics_of(0x00));
        // Attribute bit 0 is clear in each case, so the code stays 0x21, the element filled here.
        fill_element(0, 0x21, c.pen);
        board.write(codes + character, 0x21);
        board.write(attributes + character, c.attribute);
        board.draw();
        EXPECT_EQ(board.color_at(40, 32), c.color) << int(c.attribute) << " pen " << int(c.pen);
    }
}

TEST(Spcforce, EveryControlReachesTheProgram) {
    for (const char* game : {"spcforce", "spcforc2", "meteor"}) {
        BoardRig board(game);
        const auto missed = controls_out_of_range<u8>(board, 0x7000, 0x7003);
        EXPECT_TRUE(missed.empty()) << game << ": " << testing::PrintToString(missed);
    }
}

}  // namespace
}  // namespace vesk
