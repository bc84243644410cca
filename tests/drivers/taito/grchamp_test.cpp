#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The car at (128, 100) reports what it covers: drawn pixels of the road's layers, or none on a
// blank road.
TEST(Grchamp, TheCarOverTheRoadCollides) {
    const auto ports = [](const RomFiller& fill) {
        BoardRig board("grchamp", fill);
        board.out(0x02, 128);
        board.out(0x03, 100);
        board.draw();
        return std::pair{board.in(0x19), board.in(0x11)};
    };
    EXPECT_EQ(ports(patterned_rom).first, 1);
    // No rival is under the car either, which is in the upper half.
    EXPECT_EQ(ports(patterned_rom_with({{"gfx2.bin", {}}})), std::pair(u8(0), u8(4)));
}

// The lighting window hangs over the screen's edges when the car is near them; what it saves
// and puts back stays inside the picture.
TEST(Grchamp, TheWindowRoundTheCarStaysOnTheScreen) {
    for (const u8 place : {u8(0), u8(0x80), u8(0xff)}) {
        BoardRig board("grchamp");
        board.out(0x00, 0x50);
        board.out(0x02, place);
        board.out(0x03, place);
        board.draw();
    }
}

}  // namespace
}  // namespace vesk
