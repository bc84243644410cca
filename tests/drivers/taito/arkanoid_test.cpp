#include <gtest/gtest.h>

#include "support/board_rig.h"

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

}  // namespace
}  // namespace vesk
