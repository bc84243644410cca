// Runs every distinct machine on ROMs of noise. A driver joins by being in `game_list`.
// VESK_SWEEP_SEED picks other noise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/hooks.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "devices/hd63484.h"
#include "devices/ygv608.h"
#include "drivers/atari/jedi.h"
#include "drivers/dynax/dynax.h"
#include "drivers/gameplan/gameplan.h"
#include "drivers/orca/vastar.h"
#include "drivers/sega/segac2_video.h"
#include "drivers/sunsoft/shangha3.h"
#include "drivers/technos/wwfwfest.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "ui/ui.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr int seconds_until_hung = 120;
constexpr int stirs_until_blank = 64;
constexpr size_t state_header_room = 32;

using StateImage = std::vector<u8>;
using Picture = std::vector<u32>;

// What is wrong with the machine; empty if nothing is.
using Complaint = std::string;

// A vector game's picture is a list of lines that lasts for one frame, and is no part of a state.
bool pictures_are_comparable() { return !(Machine->mdesc->video_flags & VIDEO_VECTOR); }

Picture draw_afresh() {
    bitmap_fill(Machine->screen_bitmap, 0);
    return draw_picture();
}

bool is_blank(const Picture& picture) {
    return std::ranges::adjacent_find(picture, std::not_equal_to()) == picture.end();
}

// Some video chips take each command in more than one access, and a stirred bus reads back after
// every write, which abandons the command half given: the display processors of Sega's C2 board
// and the HD63484 start with cleared memory that nothing but a whole command reaches, and the
// YGV608 takes a register's number and its value through two ports, and is reset by a third.
// Their boards' own tests draw their pictures. WWF WrestleFest draws a frame only while its
// priority register holds one of three values, which noise does not write; its test sets each of
// them. Shanghai III's blitter draws only commands of sizes and zooms in range, which noise is not.
// Game Plan's video generator plots a pixel only on a data write while its command register holds
// 0, and a stirred bus gives that register other values between. Return of the Jedi's screen is
// dark while its video-off latch holds anything but 0. Sports Match's blitter draws only from a
// stream at an address within its ROM, which noise seldom gives, and clears half the time; Don
// Den Lover's and Rong Rong's video draws nothing at all. Vastar draws only while its order
// register holds 0, 2 or 3, and is black at the other values, which noise most often writes.
bool noise_cannot_draw() {
    const auto start = Machine->mdesc->video_start_fn;
    return start == video_start_segac2 || start == hd63484_vram_start ||
           start == wwfwfest_video_start || start == shangha3_video_start ||
           start == video_start_ygv608 || start == gameplan_video_start ||
           start == video_start_jedi || start == sprtmtch_video_open ||
           start == ddenlovr_video_open || start == vastar_vstart;
}

// Noise may well switch the display off, so there are several tries.
bool stir_until_something_shows(HeadlessMachine& machine, Noise& noise) {
    for (int stir = 0; stir < stirs_until_blank; ++stir) {
        stir_buses(noise);
        machine.run_frames(1);
        if (!pictures_are_comparable() || !is_blank(draw_picture())) return true;
    }
    return false;
}

// Where two images of a state part first, as the entry there; empty where they are alike.
std::string first_difference(const StateImage& image, const StateImage& other) {
    if (image.size() != other.size()) return "its length";
    const auto [differs, _] = std::ranges::mismatch(image, other);
    if (differs == image.end()) return {};
    return state_save_entry_at(size_t(differs - image.begin()));
}

// Whatever happens between saving and loading must leave no trace.
Complaint check_save_state(Noise& noise) {
    const StateImage saved = state_image_save();
    if (!state_image_load(saved)) return "its own state does not load";
    const Picture before = draw_afresh();

    for (int round = 0; round < 3; ++round) {
        stir_buses(noise);
        draw_picture();
        if (!state_image_load(saved)) return "its own state does not load";
        if (const std::string entry = first_difference(state_image_save(), saved); !entry.empty()) {
            return "a loaded state saves differently, first in " + entry;
        }
        if (draw_afresh() != before && pictures_are_comparable()) {
            return "a loaded state draws another picture: some video state is not registered";
        }
    }
    return {};
}

// A loaded state goes on as the run that saved it went on: frame for frame, and to the last bit
// of every chip, CPU and timer.
constexpr int frames_run_on = 3;

struct RunOn {
    std::vector<std::vector<u8>> frames;  // as presented
    StateImage end;
};

RunOn run_on(HeadlessMachine& machine) {
    RunOn run;
    for (int frame = 0; frame < frames_run_on; ++frame) {
        machine.run_frames(1);
        run.frames.push_back(fake_host.screen.bytes);
    }
    run.end = state_image_save();
    return run;
}

// A message on the screen is the interface's, which no state holds; a user's save or load shows
// its own. Both runs begin under the same one, so that a message the game's driver raised before
// the save (a bank switch it reports, say) shows in neither.
void show_the_loads_message() { ui_popup_message("Load from position a"); }

Complaint check_run_on(HeadlessMachine& machine) {
    const StateImage saved = state_image_save();
    show_the_loads_message();
    const RunOn unbroken = run_on(machine);
    if (!state_image_load(saved)) return "its own state does not load";
    show_the_loads_message();
    const RunOn resumed = run_on(machine);
    if (const std::string entry = first_difference(resumed.end, unbroken.end); !entry.empty()) {
        return "after a load it runs on otherwise, first in " + entry;
    }
    if (resumed.frames != unbroken.frames) return "after a load it shows other frames";
    return {};
}

// The drawing services do not stop on what a driver hands them that they cannot draw (an element
// set the game lacks, a pen beyond its colours): they say so on the screen.
bool is_a_drawing_fault(std::string_view message) {
    constexpr std::string_view faults[] = {"drawgfx",       "pdrawgfx",    "copybitmap",
                                           "copyrozbitmap", "colortable[", "palette_get_color"};
    return std::ranges::any_of(faults,
                               [&](std::string_view fault) { return message.starts_with(fault); });
}

Complaint drawing_fault(const char* when) {
    const std::string_view message = ui_last_popup();
    if (!is_a_drawing_fault(message)) return {};
    return std::string(when) + " it draws with what it lacks: " + std::string(message);
}

// Every value of a loaded state is as untrusted as one the game's program writes. The picture is
// drawn at once, before the program has written the video state anew. Noise seldom makes the
// largest values, which pick a bank or a table furthest out of range; bytes of all ones do.
Complaint run_from_damaged_state(HeadlessMachine& machine, Noise& noise) {
    const StateImage saved = state_image_save();
    for (const bool all_ones : {false, true}) {
        StateImage damaged = saved;
        const std::span body = std::span(damaged).subspan(state_header_room);
        if (all_ones)
            std::ranges::fill(body, 0xff);
        else
            noise.fill(body);
        const char* const when = all_ones ? "after a state of 0xff bytes" : "after a noisy state";
        if (!state_image_load(damaged)) return "a damaged state of the right shape does not load";
        show_the_loads_message();
        draw_picture();
        if (Complaint complaint = drawing_fault(when); !complaint.empty()) return complaint;
        for (int frame = 0; frame < 2; ++frame) {
            machine.run_frames(1);
            if (Complaint complaint = drawing_fault(when); !complaint.empty()) return complaint;
        }
    }
    return {};
}

struct Opening {
    StateImage state;
    Picture picture;

    bool operator==(const Opening&) const = default;
};

// The first frames, as a user without settings or NVRAM would see them.
std::optional<Opening> open_game(HeadlessMachine& machine) {
    fake_host = {};
    for (const char* directory : {"cfg", "nvram", "diff"}) std::filesystem::remove_all(directory);
    if (!machine.try_start()) return std::nullopt;
    machine.run_frames(3);
    return Opening{state_image_save(), draw_picture()};
}

Complaint sweep(const GameRecord& game) {
    HeadlessMachine machine(game);
    const char* const asked = std::getenv("VESK_SWEEP_SEED");
    const u64 seed = asked ? std::atoi(asked) : 1;
    machine.write_noise_roms(seed);
    Noise noise(seed + 1);

    const std::optional<Opening> first = open_game(machine);
    if (!first) return "it does not start";
    if (!stir_until_something_shows(machine, noise) && !noise_cannot_draw()) {
        return "its screen stays blank";
    }
    // Before any load: a value that every load sets anew would be alike in both runs after one.
    if (Complaint complaint = check_run_on(machine); !complaint.empty()) return complaint;
    if (Complaint complaint = check_save_state(noise); !complaint.empty()) return complaint;
    machine.run_frames(2);
    if (Complaint complaint = run_from_damaged_state(machine, noise); !complaint.empty()) {
        return complaint;
    }
    if (!machine.stop()) return "it does not save its settings";

    if (open_game(machine) != first) return "a second run differs: some state outlives a run";
    return {};
}

[[noreturn]] void sweep_and_exit(const GameRecord& game) {
    alarm(seconds_until_hung);
    const Complaint complaint = sweep(game);
    std::fputs(complaint.c_str(), stderr);
    std::exit(complaint.empty() ? 0 : 1);
}

class Sweep : public testing::TestWithParam<const GameRecord*> {};

// In a child process, so that one machine's crash is not the end of all.
TEST_P(Sweep, Runs) { EXPECT_EXIT(sweep_and_exit(*GetParam()), testing::ExitedWithCode(0), ""); }

INSTANTIATE_TEST_SUITE_P(Games, Sweep, testing::ValuesIn(one_game_per_setup()),
                         [](const auto& test) { return std::string(test.param->name); });

// A vector list of noise most often draws a dot or two on the black monitor; a line or more is
// worth looking at.
bool shows_enough(const Picture& picture) {
    if (pictures_are_comparable()) return !is_blank(picture);
    constexpr std::ptrdiff_t pixels_of_a_line = 64;
    return std::ranges::count_if(picture, [](u32 color) { return color != 0; }) >= pixels_of_a_line;
}

// For the eye: saves each named game's picture, drawn from patterned ROMs and stirred RAM.
//
//     VESK_PICTURES="pacman pengo" drivers_tests --gtest_filter='Pictures*'
//
// The files go to build/pictures/ under the working directory.
TEST(Pictures, ShowTheBoardsThatAreAskedFor) {
    const char* const asked = std::getenv("VESK_PICTURES");
    std::istringstream names(asked ? asked : "pacman");
    const std::filesystem::path directory =
        asked ? std::filesystem::absolute("build/pictures") : "pictures";

    for (std::string name; names >> name;) {
        BoardRig board(name);
        Noise noise(1);
        for (int stir = 0; stir < stirs_until_blank; ++stir) {
            // A vector generator stays busy with its list for a while before it takes another.
            if (!pictures_are_comparable()) board.run_frames(1);
            stir_buses(noise);
            if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
            if (shows_enough(draw_picture())) break;
        }
        const std::string path = directory / (name + ".png");
        save_picture(path);
        EXPECT_FALSE(read_file(path).empty()) << name;
    }
}

}  // namespace
}  // namespace vesk
