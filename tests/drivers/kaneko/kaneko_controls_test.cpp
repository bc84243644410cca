// Kaneko's boards and their neighbours: every coin, start, stick direction and button that a
// game's ports hold reaches the addresses that its program reads them from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

const WordsRead words_read[] = {
    {"berlwall", 0x680000, 0x680006}, {"bakubrkr", 0xe00000, 0xe00008},
    {"mgcrystl", 0xc00000, 0xc00006}, {"blazeon", 0xc00000, 0xc00008},
    {"gtmr", 0xb00000, 0xb00008},     {"sandscrp", 0xb00000, 0xb00008},
    {"shogwarr", 0xb80000, 0xb80008}, {"galpanic", 0x800000, 0x800006},
    {"fantasia", 0x800000, 0x800006}, {"powerins", 0x100000, 0x100004},
    {"ohmygod", 0x800000, 0x800004},  {"blmbycar", 0x700000, 0x700004},
};

TEST(KanekoControls, EveryControlReachesTheWordsTheProgramReads) {
    EXPECT_EQ(controls_out_of_words_read(words_read), std::vector<std::string>{});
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
