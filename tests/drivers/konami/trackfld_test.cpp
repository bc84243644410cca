// The Track & Field board's "World Records" switch, which a first run without NVRAM turns to
// "Erase on Reset" so that the game sets its records up.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int switches = 4;
constexpr u16 dont_erase = 0x10;

TEST(TrackAndField, AFirstRunErasesTheRecordsOnce) {
    HeadlessMachine machine(*find_game_record("trackfld"));
    machine.write_roms(patterned_rom);
    machine.start();
    machine.run_frames(1);
    EXPECT_EQ(input_port_read(switches) & dont_erase, 0) << "no memory yet: the records are set up";
    ASSERT_TRUE(machine.stop());

    machine.start();
    machine.run_frames(1);
    EXPECT_EQ(input_port_read(switches) & dont_erase, dont_erase)
        << "the switch came back, and the memory is kept";
    ASSERT_TRUE(machine.stop());
}

}  // namespace
}  // namespace vesk
