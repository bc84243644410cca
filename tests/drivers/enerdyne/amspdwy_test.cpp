#include <gtest/gtest.h>

#include "core/input_port_def.h"
#include "support/control_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(Amspdwy, EachWriteToTheFlipRegisterTurnsTheScreenOver) {
    BoardRig board("amspdwy");
    board.write(0xa400, 0x00);
    EXPECT_NE(screen_flipped_x, 0);
    board.write(0xa400, 0xff);
    EXPECT_EQ(screen_flipped_x, 0);
}

// The video RAM appears again 0x400 higher.
TEST(Amspdwy, TheVideoRamHasAMirror) {
    BoardRig board("amspdwy");
    board.write(0x9400 + 5, 0x5a);
    EXPECT_EQ(board.read(0x9000 + 5), 0x5a);
}

// The main CPU reads the YM2151's status and the accelerators in one byte: the accelerators give
// bits 4 and 5 alone, and the chip's flags show beside them.
TEST(Amspdwy, TheSoundStatusReadsTheChipBesideTheAccelerators) {
    BoardRig board("amspdwy");
    EXPECT_EQ(board.read(0xb400), 0x30);

    // Timer A at its shortest, its flag raised when it runs out.
    constexpr int sound_cpu = 1;
    for (const auto& [reg, value] : {std::pair{0x10, 0xff}, {0x11, 0x03}, {0x14, 0x15}}) {
        board.write(0xa000, u8(reg), sound_cpu);
        board.write(0xa001, u8(value), sound_cpu);
    }
    hold_active_low(IPT_BUTTON1, 1, true);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xb400) & 0x31, 0x21);
}

}  // namespace
}  // namespace vesk
