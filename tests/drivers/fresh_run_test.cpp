// A state loaded in a new run of the program carries on as the run that saved it did. Each run is
// a process of its own, started afresh, as a user's restart would be: nothing the first run left
// in memory can reach the second.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "base/noise.h"
#include "core/hooks.h"
#include "core/run_options.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/headless_machine.h"
#include "support/scratch_directory.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int frames_run_on = 3;

// Where the two runs leave their images for the test, which outlives both.
constexpr const char* handover_variable = "VESK_FRESH_RUN_DIRECTORY";

std::string handover(const char* file) {
    return std::string(std::getenv(handover_variable)) + "/" + file;
}

struct Run {
    std::vector<u8> state;
    std::vector<u8> frames;  // as presented, one after another
};

// A message on the screen is the interface's, which no state holds: both runs go on under the
// one a user's load shows.
Run run_on(HeadlessMachine& machine) {
    ui_popup_message("Load from position a");
    Run run;
    for (int frame = 0; frame < frames_run_on; ++frame) {
        machine.run_frames(1);
        run.frames.insert(run.frames.end(), fake_host.screen.bytes.begin(),
                          fake_host.screen.bytes.end());
    }
    run.state = state_image_save();
    return run;
}

struct Setup {
    const char* name;
    // The program of noise alone leaves much of the machine as it started (the colours it never
    // sets, say); noise on every bus besides sets what a program sets once and leaves (a video
    // controller's registers, a speech chip's memory).
    bool stirred = false;
    // Of the ROMs; the buses' noise follows from it.
    u64 rom_seed = 1;
    // Off as the -nosound option has it: the sound CPUs stand still, and the chips that games wait
    // for keep their pace by the emulated time alone.
    bool sound = true;
    // The new run loads at the end of its first frame, so the state was saved at another moment
    // of the frame's cycle of timers: one that the state leaves out then stands elsewhere. Other
    // moments show other faults: a picture that an earlier frame left, or a load straight after
    // the start, where the reset has just counted the frame's slices afresh.
    int frames_before_the_save = 5;
    int frames_before_the_load = 1;
};

void start_afresh(HeadlessMachine& machine, const Setup& setup) {
    if (!setup.sound) run_options.samplerate = 0;
    machine.write_noise_roms(setup.rom_seed);
    machine.start();
}

void PrintTo(const Setup& setup, std::ostream* out) {
    *out << setup.name << (setup.stirred ? ", stirred" : "") << ", seed " << setup.rom_seed
         << (setup.sound ? "" : ", sound off") << ", saved after " << setup.frames_before_the_save
         << " frames, loaded after " << setup.frames_before_the_load;
}

// The first run: a few frames, then a save, then a few frames more.
void save_and_run_on(const GameRecord& game, const Setup& setup) {
    HeadlessMachine machine(game);
    start_afresh(machine, setup);
    Noise noise(setup.rom_seed + 1);
    for (int frame = 0; frame < setup.frames_before_the_save; ++frame) {
        if (setup.stirred) stir_buses(noise);
        machine.run_frames(1);
    }
    write_file(handover("saved"), state_image_save());
    const Run run = run_on(machine);
    write_file(handover("run on"), run.state);
    write_file(handover("frames"), run.frames);
}

// The second: the same game started anew, which loads the state a few frames on.
std::string load_and_compare(const GameRecord& game, const Setup& setup) {
    HeadlessMachine machine(game);
    start_afresh(machine, setup);
    machine.run_frames(setup.frames_before_the_load);
    if (!state_image_load(read_file(handover("saved")))) return "the state does not load";
    const Run run = run_on(machine);
    if (run.state != read_file(handover("run on"))) {
        return "it runs on otherwise, in " +
               differing_state_entries(run.state, read_file(handover("run on")));
    }
    if (run.frames != read_file(handover("frames"))) return "it shows other frames";
    return {};
}

// Each run ends its process only once its machine is gone, and with it the scratch directory
// that holds the machine's ROMs and files.
[[noreturn]] void first_run(const GameRecord& game, const Setup& setup) {
    save_and_run_on(game, setup);
    std::exit(0);
}

[[noreturn]] void second_run(const GameRecord& game, const Setup& setup) {
    const std::string complaint = load_and_compare(game, setup);
    std::fputs(complaint.c_str(), stderr);
    std::exit(complaint.empty() ? 0 : 1);
}

class FreshRun : public testing::TestWithParam<Setup> {};

TEST_P(FreshRun, LoadsAStateAndCarriesOn) {
    const GameRecord* const game = find_game_record(GetParam().name);
    ASSERT_NE(game, nullptr);

    // Each child process starts the test binary anew, and finds the directory that the test made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!std::getenv(handover_variable)) {
        std::string directory = (std::filesystem::temp_directory_path() / "vesk-fresh-XXXXXX");
        ASSERT_NE(mkdtemp(directory.data()), nullptr);
        setenv(handover_variable, directory.c_str(), 0);
    }
    const std::string directory = std::getenv(handover_variable);

    EXPECT_EXIT(first_run(*game, GetParam()), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(second_run(*game, GetParam()), testing::ExitedWithCode(0), "");

    std::filesystem::remove_all(directory);
    unsetenv(handover_variable);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, FreshRun,
    testing::Values(Setup{"pacman"}, Setup{"gijoe"}, Setup{"prmrsocr"}, Setup{"qix"},
                    Setup{"reactor"}, Setup{"crossbow"}, Setup{"cyberbal"}, Setup{"gauntlet"},
                    Setup{"pacman", true}, Setup{"batman", true}, Setup{"gradius", true},
                    Setup{"galaxian", true}, Setup{"atarifb", true}, Setup{"frogger", true},
                    Setup{"tp84", true}, Setup{"kingball", true}, Setup{"firebarr", true},
                    Setup{"polyplay", true}, Setup{"crimec", true}, Setup{"ultraman", true},
                    Setup{"vastar", true}, Setup{"astorm", true}, Setup{"rbibb", true, 3},
                    Setup{"robby", true}, Setup{"victory", true}, Setup{"asteroid", true},
                    Setup{"tempest", true}, Setup{"amidar", true}, Setup{"pzlbowl", true},
                    Setup{"ncv1", false, 3}, Setup{"frontlin", false, 3}, Setup{"ikki", true, 3},
                    Setup{"twinbee", true, 3}, Setup{"gauntlet", true, 1, false},
                    Setup{"btime", true, 1, true, 5, 0}, Setup{"route16", true, 61},
                    Setup{"scontra", false, 43}, Setup{"endurob2", true, 17},
                    Setup{"jackal", true, 11}, Setup{"combascb", false, 11},
                    Setup{"yard", true, 23}),
    [](const auto& test) {
        const Setup& setup = test.param;
        return std::string(setup.name) + (setup.stirred ? "_stirred" : "") +
               (setup.rom_seed != 1 ? "_seed" + std::to_string(setup.rom_seed) : "") +
               (setup.sound ? "" : "_sound_off") +
               (setup.frames_before_the_save != 5
                    ? "_saved_after_" + std::to_string(setup.frames_before_the_save)
                    : "") +
               (setup.frames_before_the_load != 1
                    ? "_loaded_after_" + std::to_string(setup.frames_before_the_load)
                    : "");
    });

}  // namespace
}  // namespace vesk
