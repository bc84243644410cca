#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int mcu = 1;

// The two flags ride on bits 6 and 7 of the Z80's port, and on bits 0 and 1 of the 68705's port C;
// the 68705 takes and gives a byte as its port C bits 2 and 3 fall.
TEST(Arkanoid, ABytePassesBothWaysThroughThe68705Link) {
    BoardRig board("arkanoid");
    board.write(0x0006, 0x0c, mcu);  // port C drives bits 2 and 3
    board.write(0x0002, 0x0c, mcu);
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0xc0);
    EXPECT_EQ(board.read(0x0002, mcu) & 3, 2);

    board.write(0xd018, 0x5a);
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0x80);
    EXPECT_EQ(board.read(0x0002, mcu) & 3, 3);
    board.write(0x0002, 0x08, mcu);  // bit 2 falls: the byte moves to port A
    EXPECT_EQ(board.read(0x0000, mcu), 0x5a);
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0xc0);

    board.write(0x0004, 0xff, mcu);
    board.write(0x0000, 0xa5, mcu);
    board.write(0x0002, 0x00, mcu);  // bit 3 falls: port A goes to the Z80
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0x40);
    EXPECT_EQ(board.read(0x0002, mcu) & 3, 0);
    EXPECT_EQ(board.read(0xd018), 0xa5);
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0xc0);
}

TEST(Arkanoid, PortCDoesNothingWhereThe68705DoesNotDriveIt) {
    BoardRig board("arkanoid");
    board.write(0x0002, 0x0c, mcu);
    board.write(0xd018, 0x5a);
    board.write(0x0002, 0x00, mcu);
    EXPECT_EQ(board.read(0xd00c) & 0xc0, 0x80);
}

// Row 0 of character 1 with pens 4, 2, 1, 3, 6, 5, 0, 7 from left to right: the pen's top plane in
// the region's last third, its middle one in the middle third, its low one in the first, the
// leftmost pixel in each byte's top bit.
RomFiller one_patterned_row() {
    return graphics_with({{REGION_TYPE_GFX1, 0x10008, {0x8d}},
                          {REGION_TYPE_GFX1, 0x08008, {0x59}},
                          {REGION_TYPE_GFX1, 0x00008, {0x35}}});
}

// Character 1 in colour 2 at column 4, row 6 (32, 48); flipped both ways at column 27, row 25,
// turned. A sprite's second character, 1, at (s0, 248 - s1) = (100, 148); flipped at
// (248 - s0, s1) = (148, 100), turned. Pen 0 of a sprite is clear; of a character it is not.
TEST(Arkanoid, ACharacterAndASpritesPixelsPlanesAndPlaceUprightAndFlipped) {
    constexpr int pens[8] = {4, 2, 1, 3, 6, 5, 0, 7};
    struct Case {
        u8 control;
        int char_x, char_y, sprite_x, sprite_y, dx;
    };
    for (const Case c : {Case{0x08, 32, 48, 100, 148, 1}, Case{0x0b, 223, 207, 155, 107, -1}}) {
        BoardRig board("arkanoid", one_patterned_row());
        board.write(0xd008, c.control);
        board.write_bytes(0xe000 + 2 * (6 * 32 + 4), {0x10, 0x01});
        board.write_bytes(0xe800, {100, 100, 0x10, 0x00});
        board.draw();
        for (int i = 0; i < 8; ++i) {
            const int x = c.dx * i;
            EXPECT_EQ(board.color_at(c.char_x + x, c.char_y), u32(16 + pens[i]))
                << "control " << int(c.control) << " character pixel " << i;
            if (pens[i] != 0) {
                EXPECT_EQ(board.color_at(c.sprite_x + x, c.sprite_y), u32(16 + pens[i]))
                    << "control " << int(c.control) << " sprite pixel " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
