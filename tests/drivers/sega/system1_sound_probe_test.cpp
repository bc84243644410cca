// The sound of System 1, the C2 board and System E against their words: each channel's mixing
// level on a board of each wiring, and System 1's command, written at each port that the main
// CPU's board writes it to, read at both addresses where its sound CPU reads the latch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    std::vector<ChannelLevel> levels;
};

const Board boards[] = {
    {"flicky", {{"SN76496 #0", 50}, {"SN76496 #1", 50}}},
    {"wbml", {{"SN76496 #0", 50}, {"SN76496 #1", 50}}},
    {"columns", {{"YM2612", 50}, {"SN76496", 50}}},
    {"borench", {{"YM2612", 50}, {"SN76496", 50}, {"uPD7759", 50}}},
    {"transfrm", {{"SN76496 #0", 50}, {"SN76496 #1", 50}}},
};

TEST(SegaEightBitSound, EachChannelHasItsBoardsLevel) {
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

// Both ports on the standard boards, 0x18 alone on Heavy Metal's and Brain's, 0x14 alone on
// Choplifter's, the paged board and the bootleg.
TEST(SegaEightBitSound, EachSystem1CommandReachesTheSoundCpu) {
    struct Command {
        const char* game;
        u8 port;
    };
    for (const Command c :
         {Command{"flicky", 0x14}, Command{"flicky", 0x18}, Command{"starjack", 0x14},
          Command{"hvymetal", 0x18}, Command{"brain", 0x18}, Command{"chplft", 0x14},
          Command{"wbml", 0x14}, Command{"noboranb", 0x14}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << int(c.port));
        BoardRig board(c.game);
        const u8 command = u8(0x40 + c.port);
        board.out(c.port, command);
        board.run_frames(1);  // the latch takes the command between two slices
        EXPECT_EQ(board.read(0xe000, 1), command);
        EXPECT_EQ(board.read(0xffff, 1), command);
    }
}

}  // namespace
}  // namespace vesk
