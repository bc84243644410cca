// Empire City: the sprites' ninth x bit, its bank in states, the coin that the program answers
// once, and the sound command's flag of not yet read.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 control = 0xd807, sprites = 0xf000;

TEST(Stfight, AnXOfTwoHundredAndFortyOrMoreTurnsNegativeWithItsSignBit) {
    struct Case {
        u8 attributes;
        int shown, hidden;  // columns of the screen
    };
    for (const Case& c : {Case{0x83, 4, 252}, Case{0x03, 252, 4}}) {
        BoardRig board("empcity", graphics_of(0x0f));
        fill_element(4, 0x21, 1);
        board.write(control, 0x40);  // sprites only
        board.write_bytes(sprites + 32, {0x21, c.attributes, 100, 0xf8});
        board.draw();
        const u32 background = board.color_at(128, 105);
        EXPECT_NE(board.color_at(c.shown, 105), background) << int(c.attributes);
        EXPECT_EQ(board.color_at(c.hidden, 105), background) << int(c.attributes);
    }
}

// What the program writes to its bank a state holds.
TEST(Stfight, AStateHoldsTheBank) {
    BoardRig board("empcity");
    board.write(0x8123, 0x5a);
    const std::vector<u8> image = state_image_save();
    board.write(0x8123, 0x00);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.read(0x8123), 0x5a);
}

TEST(Stfight, ACoinWrittenIsReadOnceInvertedThenThePortAgain) {
    BoardRig board("empcity");
    board.write(0xc700, 0x01);
    EXPECT_EQ(board.read(0xc205), 0x02);
    EXPECT_EQ(board.read(0xc205), 0x03);  // both coins idle
}

TEST(Stfight, TheSoundCommandsTopBitSaysItWaits) {
    BoardRig board("empcity");
    board.write(0xc500, 0x12);
    EXPECT_EQ(board.read(0xf000, 1), 0x92);
    EXPECT_EQ(board.read(0xf000, 1), 0x12);
}

}  // namespace
}  // namespace vesk
