// Marvin's Maze and Mad Crasher: the sound-busy bit, Marvin's Maze's sprites split between the two
// scrolling layers, and Mad Crasher's CPU B seeing CPU A's RAM in another order.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int cpu_b = 1;
constexpr int sound = 2;

TEST(Marvins, TheBusyBitHoldsFromACommandUntilTheSoundCpuIsReady) {
    BoardRig board("marvins");
    EXPECT_EQ(board.read(0x8000) & 0x40, 0);
    board.write(0x8300, 0x21);
    EXPECT_EQ(board.read(0x8000) & 0x40, 0x40);
    EXPECT_EQ(board.read(0x4000, sound), 0x21);  // taking the command is not yet being ready
    EXPECT_EQ(board.read(0x8000) & 0x40, 0x40);
    EXPECT_EQ(board.read(0xa000, sound), 0xff);
    EXPECT_EQ(board.read(0x8000) & 0x40, 0);
}

// The split count is in bytes of sprite RAM: the sprites before it lie under the front layer.
TEST(Marvins, SpritesBeforeTheSplitLieUnderTheFrontLayer) {
    BoardRig board("marvins", graphics_of(0xff));  // every layer and sprite clear
    for (u32 i = 0; i < 0x800; ++i) board.write(0xd000 + i, 0);
    fill_element(2, 0, 3);                        // a front layer solid all over
    board.write_bytes(0xc000, {116, 9, 130, 2});  // y 100, code 9, x 156, colour 2
    const ElementUse sprite{.set = 3, .code = 9, .color = 2};
    struct Case {
        u8 split;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{4, false}, Case{200, false}}) {
        board.write(0xfe00, c.split);
        EXPECT_EQ(corner_of(sprite), c.shown ? pixel(156, 100) : nowhere) << int(c.split);
    }
}

TEST(Madcrash, CpuBSeesTheFrontLayerAtTheTop) {
    BoardRig board("madcrash");
    board.write(0xf005, 0x42, cpu_b);
    EXPECT_EQ(board.read(0xd005), 0x42);
    board.write(0xe010, 0x24, cpu_b);  // the sprites
    EXPECT_EQ(board.read(0xc010), 0x24);
}

}  // namespace
}  // namespace vesk
