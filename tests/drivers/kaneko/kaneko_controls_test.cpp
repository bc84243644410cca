// Kaneko's boards and their neighbours: every coin, start, stick direction and button that a
// game's ports hold reaches the addresses that its program reads them from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 from, to;  // the 68000's words that hold the controls
};

const Wiring wirings[] = {
    {"berlwall", 0x680000, 0x680006}, {"bakubrkr", 0xe00000, 0xe00008},
    {"mgcrystl", 0xc00000, 0xc00006}, {"blazeon", 0xc00000, 0xc00008},
    {"gtmr", 0xb00000, 0xb00008},     {"sandscrp", 0xb00000, 0xb00008},
    {"shogwarr", 0xb80000, 0xb80008}, {"galpanic", 0x800000, 0x800006},
    {"fantasia", 0x800000, 0x800006}, {"powerins", 0x100000, 0x100004},
    {"ohmygod", 0x800000, 0x800004},  {"blmbycar", 0x700000, 0x700004},
};

TEST(KanekoControls, EveryControlReachesTheWordsTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_range<u16>(board, wiring.from, wiring.to),
                  std::vector<std::string>{});
    }
}

// Air Buster's video CPU reads the players and the coins from its ports.
TEST(KanekoControls, AirBustersControlsReachTheVideoCpu) {
    BoardRig board("airbustr");
    constexpr int video_cpu = 1;
    EXPECT_EQ(controls_out_of_ports(board, {0x20, 0x22, 0x24}, video_cpu),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
