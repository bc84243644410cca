// Red Baron: its first ROM's halves, at 0x4800 and 0x5800, are ROM to the program.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(RedBaron, ItsFirstRomIsReadOnlyFrom0x4800) {
    std::vector<u8> rom(0x1000);
    rom[0x000] = 0x48;  // at 0x4800
    rom[0x800] = 0x58;  // at 0x5800
    BoardRig board("redbaron", patterned_rom_with({{"037587.01", rom}}));
    for (const u32 address : {0x4800, 0x5800}) board.write(address, 0xff);
    EXPECT_EQ(board.read(0x4800), 0x48);
    EXPECT_EQ(board.read(0x5800), 0x58);
}

}  // namespace
}  // namespace vesk
