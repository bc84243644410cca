// The Technos 68000 boards (Double Dragon 3, The Combatribes, WWF Superstars, Block Out and WWF
// WrestleFest) against their descriptions: each layer where its words put it, its scroll
// registers at their addresses, and the layouts pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

void fill_words(BoardRig& board, u32 from, u32 bytes, u16 value) {
    for (u32 at = from; at < from + bytes; at += 2) board.write<u16>(at, value);
}

// WWF Superstars: background tile (col 2, row 2) is quadrant index 0x22, two words at 0x0c0088;
// code 0x123 in colour 5 at (32, 32). The scroll words at 0x180004 (x) and 0x180006 (y) move it
// to (32 - x, 32 - y).
TEST(WwfsstarProbe, TheScrollWordsMoveTheBackgroundEachItsOwnWay) {
    struct Case {
        u16 x, y;
        Rectangle corner;
    } const cases[] = {
        {0, 0, pixel(32, 32)},
        {5, 0, pixel(27, 32)},
        {0, 9, pixel(32, 23)},
        {5, 9, pixel(27, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        BoardRig board("wwfsstar");
        fill_element(0, 0, 0);
        fill_words(board, 0x080000, 0x1000, 0);
        fill_words(board, 0x100000, 0x400, 0);
        fill_words(board, 0x0c0000, 0x1000, 0);
        board.write<u16>(0x0c0088, 0x51);  // colour 5, code bits 8-11 = 1
        board.write<u16>(0x0c008a, 0x23);
        board.write<u16>(0x180004, c.x);
        board.write<u16>(0x180006, c.y);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 5}), c.corner);
    }
}

}  // namespace
}  // namespace vesk
