// Pinball Action: the shake register moves the picture, and the foreground wraps round.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(PinballAction, TheShakeMovesTheForegroundAndWrapsIt) {
    BoardRig board("pbaction", graphics_of(0));
    board.write(0xd000 + 5 * 32, 0x21);  // character 0x21 in the first column of row 5
    board.write(0xd400 + 5 * 32, 0x02);
    const ElementUse character{.set = 0, .code = 0x21, .color = 2};
    board.write(0xe606, 3);
    EXPECT_EQ(corner_of(character), pixel(0, 40));
    board.write(0xe606, 0);
    EXPECT_EQ(corner_of(character), pixel(3, 40));
    board.write(0xe606, 4);
    EXPECT_EQ(corner_of(character), pixel(255, 40));
}

// The entry after a large sprite is its second half, and is not drawn.
TEST(PinballAction, ALargeSpriteTakesTheNextEntryWithIt) {
    BoardRig board("pbaction", graphics_of(0));
    board.write(0xe606, 3);
    board.write_bytes(0xe000, {0x81, 0x00, 241 - 0x40, 0x50, 0x05, 0x00, 241 - 0x40, 0x20});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x81 % 32}), pixel(0x50, 0x40 - 16));  // 32 of them
    EXPECT_EQ(corner_of({.set = 2, .code = 0x05}), nowhere);
    board.write(0xe000, 0x01);
    EXPECT_EQ(corner_of({.set = 2, .code = 0x05}), pixel(0x20, 0x40));
}

}  // namespace
}  // namespace vesk
