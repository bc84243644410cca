// The controls of the Tecmo 8-bit and 68000 boards, Bomb Jack and Senjyo: every coin, start, stick
// direction and button reaches an input address that the program reads.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

struct ControlReads {
    const char* game;
    std::vector<u32> addresses;
    bool words = false;  // read by the 68000, sixteen bits at a time
};

const ControlReads control_reads[] = {
    {"rygar", {0xf800, 0xf801, 0xf802, 0xf803, 0xf804}},
    {"gemini", {0xf800, 0xf801, 0xf802, 0xf803, 0xf805}},
    {"silkworm", {0xf800, 0xf801, 0xf802, 0xf803, 0xf80f}},
    {"gaiden", {0x07a000, 0x07a002}, true},
    {"tknight", {0x07a000, 0x07a002}, true},
    {"bombjack", {0xb000, 0xb001, 0xb002}},
    {"senjyo", {0xd000, 0xd001, 0xd002}},
    {"starforc", {0xd000, 0xd001, 0xd002}},
};

TEST(TehkanControls, EveryControlReachesAnAddressTheProgramReads) {
    for (const ControlReads& game : control_reads) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        const auto reads = [&] {
            std::vector<u32> values;
            for (const u32 address : game.addresses) {
                values.push_back(game.words ? board.read<u16>(address) : board.read(address));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
