#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// At the frame's first interrupt Yam! Yam!'s board leaves the controls (ports 4, 3 and 2, at rest)
// in RAM; Gun Dealer's leaves RAM alone.
TEST(Gundealr, OnlyYamYamCopiesItsControlsToRam) {
    for (const auto& [game, copies] : {std::pair{"yamyam", true}, {"gundealr", false}}) {
        BoardRig board(game);
        board.run_frames(2);
        EXPECT_EQ(board.read(0xe004), copies ? 0x3f : 0x00) << game;
        EXPECT_EQ(board.read(0xe005), copies ? 0x3f : 0x00) << game;
        EXPECT_EQ(board.read(0xe006), copies ? 0x0f : 0x00) << game;
    }
}

}  // namespace
}  // namespace vesk
