#include <gtest/gtest.h>

#include "audio/psg/ay8910.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The two chips share their ports; a write reaches each chip whose enable byte is set.
TEST(Mermaid, TheSharedSoundPortsReachOnlyTheEnabledChips) {
    BoardRig board("mermaid");
    board.write_bytes(0xe000, {0x00, 0x01});
    board.write(0xf807, 0x07);
    board.write(0xf806, 0x2a);
    EXPECT_EQ(AY8910_data_1_r(0), 0x2a);
    AY8910_select_0_w(0, 0x07);
    EXPECT_EQ(AY8910_data_0_r(0), 0x00);

    board.write_bytes(0xe000, {0x00, 0x00});
    board.write(0xf806, 0x15);
    EXPECT_EQ(AY8910_data_1_r(0), 0x2a);
}

}  // namespace
}  // namespace vesk
