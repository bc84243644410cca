#include <gtest/gtest.h>

#include "core/run_options.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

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

// VS Gong Fight's layer takes its colour from the program, or, while debugging, one more colour
// code at each press of Q: holding the key counts once.
TEST(Tsamurai, WhileDebuggingQStepsVsGongFightsLayerColour) {
    const auto code_at_top_left = [](BoardRig& board) {
        board.draw();
        return board.color_at(0, 8) / 8;
    };
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        BoardRig board("vsgongf");
        run_options.debug = debug;
        board.write(0xf000, 0x03);
        EXPECT_EQ(code_at_top_left(board), 3u);
        for (const u32 press : {1u, 2u}) {
            fake_host.hold(KEY_Q);
            board.run_frames(3);
            EXPECT_EQ(code_at_top_left(board), debug ? press : 3u);
            fake_host.release(KEY_Q);
            board.run_frames(2);
        }
    }
    run_options.debug = false;
}

}  // namespace
}  // namespace vesk
