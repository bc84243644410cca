// The DIP switches of the Incredible Technologies boards, each bank set to a value of its own and
// read back where the board's handler returns it: port 0's bits 1-6 on the 8-bit boards, the
// cabinet switch under the bowling boards' trackball, the service port's switches on the 32-bit
// boards.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(ItechSwitches, EachBankReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        int port;
        u16 value;
        u32 address;
        u8 mask;
        int width = 8;  // 8, 16, or 32 for the upper half of a long word
    };
    const Case cases[] = {
        {"wfortune", 0, 0x2a, 0x0140, 0x7e},       {"wfortune", 0, 0x54, 0x0140, 0x7e},
        {"gtg2j", 0, 0x54, 0x1140, 0x7e},          {"gtg2", 0, 0x2a, 0x0100, 0x7e},
        {"ninclown", 0, 0x54, 0x100100, 0x7e, 16}, {"capbowl", 0, 0x00, 0x7000, 0x40},
        {"capbowl", 0, 0x40, 0x7000, 0x40},        {"timekill", 3, 0x50, 0x058000, 0xf0, 16},
        {"timekill", 3, 0xa0, 0x058000, 0xf0, 16}, {"bloodstm", 4, 0x90, 0x280000, 0xf0, 16},
        {"sftm", 4, 0x60, 0x280000, 0xf0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.value);
        BoardRig board(c.game);
        set_switches(c.port, c.value);
        u32 read = 0;
        if (c.width == 8) read = board.read(c.address);
        if (c.width == 16) read = board.read<u16>(c.address);
        if (c.width == 32) read = board.read<u32>(c.address) >> 16;
        if (std::string_view(c.game) == "ninclown") read >>= 8;
        EXPECT_EQ(read & c.mask, c.value & c.mask);
    }
}

}  // namespace
}  // namespace vesk
