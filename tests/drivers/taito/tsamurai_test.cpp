#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct CommandWiring {
    const char* game;
    u32 main_address;
    int sound_cpu;
    u32 sound_address;
};

// Each sound CPU reads the command written for it; Mission 660 numbers its three the other way.
TEST(Tsamurai, EachSoundCpuTakesItsOwnCommand) {
    for (const CommandWiring& wiring : {
             CommandWiring{"tsamurai", 0xf401, 1, 0x6000},
             CommandWiring{"tsamurai", 0xf402, 2, 0x6000},
             CommandWiring{"m660", 0xf403, 1, 0xc000},
             CommandWiring{"m660", 0xf402, 2, 0xc000},
             CommandWiring{"m660", 0xf401, 3, 0xc000},
         }) {
        SCOPED_TRACE(testing::Message() << wiring.game << " " << wiring.main_address);
        BoardRig board(wiring.game);
        board.write(wiring.main_address, 0x5a);
        EXPECT_EQ(board.read(wiring.sound_address, wiring.sound_cpu), 0x5a);
    }
}

}  // namespace
}  // namespace vesk
