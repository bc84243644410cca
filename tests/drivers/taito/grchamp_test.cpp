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

// Character 1 solid in pen 2 (colour 34), every other one blank.
RomFiller one_solid_character() {
    std::vector<u8> characters(16, 0);
    std::fill(characters.begin() + 8, characters.end(), 0xff);
    return patterned_rom_with({{"gfx1.bin", characters}});
}

// A text column's offset byte scrolls it up by one less than its value.
TEST(Grchamp, TextColumnsScrollByTheirOffsetLessOne) {
    struct Case {
        u8 offset;
        Rectangle shown;
    };
    for (const Case& test :
         {Case{0, {24, 31, 41, 48}}, Case{1, {24, 31, 40, 47}}, Case{9, {24, 31, 32, 39}}}) {
        BoardRig board("grchamp", one_solid_character());
        board.write(0x5000 + 32 * 5 + 3, 1);
        board.write(0x5800 + 2 * 3, test.offset);
        board.draw();
        EXPECT_EQ(board.extent_of(34), test.shown);
    }
}

}  // namespace
}  // namespace vesk
