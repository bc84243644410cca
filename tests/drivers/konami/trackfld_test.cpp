// The Track & Field board's "World Records" switch, which a first run without NVRAM turns to
// "Erase on Reset" so that the game sets its records up, its run cheat, and the sound board that
// the Hyper Olympic bootleg keeps.
#include <gtest/gtest.h>

#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "core/input_port.h"
#include "core/machine_description.h"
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

// The write that the sound CPU's bus decodes at `address`: the first row that writes it.
WriteHandler<u8> sound_write_at(const char* game, u32 address) {
    const MachineDescription md = build_machine_description(find_game_record(game)->construct_fn);
    const CpuSlot& audio = md.cpus[1];
    for (const MapRow<u8>& row : audio.memory_map.rows8) {
        const bool writes = row.write.function || row.write.value != HANDLER_NONE;
        if (row.start <= address && address <= row.end && writes) return row.write;
    }
    return {};
}

// The bootleg's ADPCM voice takes the speech chip's place, and the DAC and the SN76496 stay.
TEST(TrackAndFieldSoundBoard, TheHyperOlympicBootlegKeepsItsDacAndSn76496) {
    for (const char* game : {"trackfld", "hyprolyb"}) {
        EXPECT_EQ(sound_write_at(game, 0xe000).function, &DAC_data_0_w) << game;
        EXPECT_EQ(sound_write_at(game, 0xa000).function, &SN76496_command_0_w) << game;
    }
    EXPECT_EQ(sound_write_at("hyprolyb", 0xe003).value, HANDLER_NOP);
}

}  // namespace
}  // namespace vesk
