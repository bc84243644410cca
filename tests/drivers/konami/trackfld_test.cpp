// The Track & Field board's "World Records" switch, which a first run without NVRAM turns to
// "Erase on Reset" so that the game sets its records up, and its run cheat.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/run_options.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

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

// Held, the cheat's button has the run buttons of players 1 and 2 press themselves in turn.
TEST(TrackAndField, TheRunCheatPressesTheRunButtonsInTurn) {
    HeadlessMachine machine(*find_game_record("trackfld"));
    machine.write_roms(patterned_rom);
    run_options.cheat = true;
    machine.start();
    fake_host.hold(KEY_LEFT_SHIFT);
    machine.run_frames(2);
    std::vector<u8> reads;
    const CpuContextScope scope(0);
    for (int read = 0; read < 5; ++read) reads.push_back(mem_read<u8>(0x1281));
    EXPECT_EQ(reads, (std::vector<u8>{0x6e, 0x7f, 0x3b, 0x2a, 0x6e}));
    ASSERT_TRUE(machine.stop());
}

}  // namespace
}  // namespace vesk
