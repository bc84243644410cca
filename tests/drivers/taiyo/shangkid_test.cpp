#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;
constexpr int sound_cpu = 2;

// The AY's port B register is the sound CPU's command, and never reaches the chip.
TEST(Shangkid, PortBOfTheAyIsTheSoundCommand) {
    BoardRig board("chinhero");
    board.out(0x00, 15, second_cpu);
    board.out(0x01, 0x5a, second_cpu);
    EXPECT_EQ(board.in(0x00, sound_cpu), 0x5a);
}

}  // namespace
}  // namespace vesk
