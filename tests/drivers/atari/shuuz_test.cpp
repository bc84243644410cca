// Shuuz: the video controller's registers, replayed from work RAM at the top of every frame.
#include <gtest/gtest.h>

#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 replay_ram = 0x3f5f00;

// Registers 16 to 27 set by their low four bits what their upper nine hold: 15 the playfield's
// y scroll, 13 the objects'.
TEST(ShuuzBoard, TheReplayRamScrollsEachFrame) {
    BoardRig board("shuuz", patterned_rom_with({{"4010.23p", {}}, {"4011.13p", {}}}));
    board.write<u16>(replay_ram + 16 * 2, u16(50 << 7 | 15));
    board.write<u16>(replay_ram + 17 * 2, u16(70 << 7 | 13));
    board.run_frames(2);
    EXPECT_EQ(ataripf_get_yscroll(0), 50);
    EXPECT_EQ(atarimo_get_yscroll(0), 70);
}

}  // namespace
}  // namespace vesk
