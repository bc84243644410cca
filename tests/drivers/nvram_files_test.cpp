// What each machine keeps between runs, through the NVRAM functions of every board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/machine_description.h"
#include "support/board_rig.h"
#include "support/headless_machine.h"
#include "support/log_capture.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

// A file that a machine's NVRAM function does not read back whole is left as it is at the end of
// the run, and the machine's settings would never be kept: each must take just what it wrote.
TEST(NvramFiles, EachMachineReadsBackWhatItWrote) {
    std::set<decltype(MachineDescription::nvram_fn)> seen;
    for (const GameRecord* game : one_game_per_setup()) {
        const auto nvram_fn = build_machine_description(game->construct_fn).nvram_fn;
        if (!nvram_fn || !seen.insert(nvram_fn).second) continue;

        HeadlessMachine machine(*game);
        machine.write_noise_roms(1);
        if (!machine.try_start()) continue;
        machine.run_frames(2);
        machine.stop();
        const std::string path = std::string("nvram/") + game->name + ".nv";
        const std::vector<u8> written = read_file(path);

        LogCapture log;
        machine.start();
        machine.stop();
        EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr("NVRAM file"))) << game->name;
        EXPECT_EQ(read_file(path).size(), written.size()) << game->name;
    }
}

}  // namespace
}  // namespace vesk
