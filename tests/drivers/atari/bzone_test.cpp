// Red Baron: its first ROM's halves, at 0x4800 and 0x5800, are ROM to the program. Battle Zone:
// the math box's registers are kept in a state.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// A loaded state whose engine level climbs by a step below zero: the level's counter would climb
// without end, never passing zero.
TEST(BattleZone, ALoadedStateCountsTheEnginesLevelDown) {
    BoardRig board("bzone");
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "bzone_sound 0 0", 0x80);          // the motor on
    set_state_entry<int>(image, "bzone_sound 0 13", 1 << 24);     // no engine step for a while
    set_state_entry<int>(image, "bzone_sound 0 16", 0);           // the level
    set_state_entry<int>(image, "bzone_sound 0 17", 0x7fff);      // its target
    set_state_entry<int>(image, "bzone_sound 0 18", -(1 << 24));  // its step
    set_state_entry<int>(image, "bzone_sound 0 19", 0);           // its counter
    ASSERT_TRUE(state_image_load(image));
    board.run_frames(2);
    const int counter = state_entry<int>(state_image_save(), "bzone_sound 0 19");
    EXPECT_LE(counter, 1 << 24);
}

TEST(RedBaron, ItsFirstRomIsReadOnlyFrom0x4800) {
    std::vector<u8> rom(0x1000);
    rom[0x000] = 0x48;  // at 0x4800
    rom[0x800] = 0x58;  // at 0x5800
    BoardRig board("redbaron", patterned_rom_with({{"037587.01", rom}}));
    for (const u32 address : {0x4800, 0x5800}) board.write(address, 0xff);
    EXPECT_EQ(board.read(0x4800), 0x48);
    EXPECT_EQ(board.read(0x5800), 0x58);
}

// A state saved between the program's loads of the registers and its reading of a result gives
// that result when it is loaded.
TEST(BattleZone, TheMathBoxRegistersAreKeptInAState) {
    BoardRig board("bzone");
    const auto load_divisor = [&](u8 low, u8 high) {
        board.write(0x1860 + 0x15, low);
        board.write(0x1860 + 0x16, high);
    };
    load_divisor(0x34, 0x12);
    const std::vector<u8> saved = state_image_save();
    load_divisor(0x78, 0x56);
    ASSERT_TRUE(state_image_load(saved));
    board.write(0x1860 + 0x17, 0);  // the result is the divisor
    EXPECT_EQ(board.read(0x1818), 0x12);
    EXPECT_EQ(board.read(0x1810), 0x34);
}

}  // namespace
}  // namespace vesk
