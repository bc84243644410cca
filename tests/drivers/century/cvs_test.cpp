#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "cpu/s2650/s2650.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The game CPU's FLAG output chooses what 0x1400-0x1fff are.
void set_flag(bool on) {
    const CpuContextScope scope(0);
    activecpu_set_reg(S2650_REG_FO, on);
}

// With FLAG set 0x14xx is the palette, each byte of which reads back what was written, past the
// sixteen colours too; with it clear it is the line of bullets.
TEST(Cvs, ThePaletteAndTheBulletsShareTheirAddresses) {
    BoardRig board("cosmos");
    set_flag(true);
    board.write(0x1405, 0x3c);
    EXPECT_EQ(board.read(0x1405), 0x3c);
    set_flag(false);
    EXPECT_EQ(board.read(0x1405), 0x00);
    board.write(0x1405, 0x77);
    EXPECT_EQ(board.read(0x1405), 0x77);
    set_flag(true);
    EXPECT_EQ(board.read(0x1405), 0x3c);
    board.write(0x14f6, 0xa5);
    EXPECT_EQ(board.read(0x14f6), 0xa5);
}

// The switches' unknown bits read high.
TEST(Cvs, TheSwitchesUnknownBitsReadHigh) {
    BoardRig board("cosmos");
    for (const u32 port : {0x06u, 0x07u}) EXPECT_EQ(board.in(port)&0xc0, 0xc0) << port;
}

}  // namespace
}  // namespace vesk
