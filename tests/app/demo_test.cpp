// Vesk's own game, played from end to end.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/files.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "support/fake_host.h"
#include "support/headless_machine.h"
#include "support/zip_builder.h"
#include "video/png.h"

namespace vesk {
namespace {

constexpr u32 SCORE = 0x4c00;

class Demo : public testing::Test {
protected:
    Demo() { HeadlessMachine::use_demo_roms(); }

    // A coin, the start button, and a flight to the left and up.
    static void press_keys() {
        // Frames count from the host's present one, so the presses can be laid out before the
        // machine starts: left from now + 60 to now + 100, then up until now + 140. Runs of 150 or
        // 160 frames therefore outlast the last press.
        const int now = fake_host.frame;
        fake_host.tap(KEY_5, now + 20, 5);
        fake_host.tap(KEY_1, now + 40, 5);
        fake_host.tap(KEY_LEFT, now + 60, 40);
        fake_host.tap(KEY_UP, now + 100, 40);
    }

    struct Outcome {
        int score;
        std::vector<std::vector<u8>> frames;
        std::vector<i16> samples;
    };

    // The picture is kept after each step of ten frames, so play(160) gives 16 pictures and
    // play(50) gives 5. A count that is no multiple of ten is rounded up, 45 to 50.
    Outcome play(int frames) {
        Outcome outcome;
        // Without this, a second play() in one test would begin with the sound of the first.
        fake_host.samples.clear();
        fake_host.keep_samples = true;
        for (int n = 0; n < frames; n += 10) {
            machine.run_frames(10);
            outcome.frames.push_back(fake_host.screen.bytes);
        }
        outcome.score = cpunum_read_byte(0, SCORE);
        outcome.samples = fake_host.samples;
        return outcome;
    }

    Outcome run() {
        // Puts the clock back to where a new host has it, so that two runs in one test begin at
        // the same time and can be compared.
        fake_host.now = FakeHost{}.now;
        machine.start();
        Outcome outcome = play(160);
        machine.stop();
        return outcome;
    }

    // Packs the set's files, but for one.
    static void zip_roms_without(std::string_view missing) {
        std::vector<ZipMember> members;
        for (const auto& file :
             std::filesystem::directory_iterator(run_options.rompath + "/pacman")) {
            const std::string name = file.path().filename();
            // No file has an empty name, so "" packs the whole set.
            if (name != missing) members.push_back({name, read_text_file(file.path())});
        }
        write_file("roms/pacman.zip", build_zip(members));
        // Changed last, because the loop above still reads from the old path.
        run_options.rompath = "roms";
    }

    // Must stay ahead of `machine`, which is built from it: members are initialised in the order
    // they are declared.
    const GameRecord& game = *find_game_record("pacman");
    HeadlessMachine machine{game};
};

TEST_F(Demo, ARecordingPlaysBackToTheSameFramesAndSamplesFromAZip) {
    FileHandle recording = osd_fopen("demo", "", FT_INPUT_LOG, FOR_WRITING);
    run_options.record_file = recording.get();
    press_keys();
    const Outcome recorded = run();
    // The option is only a borrowed pointer. It is cleared before the handle closes the file, and
    // so that the second run does not record.
    run_options.record_file = nullptr;
    ASSERT_TRUE(osd_fclose(std::move(recording)));
    // Two dead and silent runs would compare equal as well, so the recorded one must first have
    // scored and been heard.
    EXPECT_GT(recorded.score, 0);
    EXPECT_GT(std::ranges::max(recorded.samples), 500);

    zip_roms_without("");
    recording = osd_fopen("demo", "", FT_INPUT_LOG);
    run_options.playback_file = recording.get();
    const Outcome played = run();
    EXPECT_EQ(played.score, recorded.score);
    EXPECT_TRUE(played.frames == recorded.frames);
    EXPECT_TRUE(played.samples == recorded.samples);
}

TEST_F(Demo, ASavedStateResumesInANewRun) {
    press_keys();
    machine.start();
    machine.run_frames(150);
    // Asked for after 150 frames, when the last key press is over. The frames that follow then
    // depend on the saved state alone, and the second run, only 5 frames old when it loads, must
    // show the same 5 pictures.
    request_state_save_load(STATE_REQUEST_SAVE, 'a');
    const Outcome uninterrupted = play(50);
    machine.stop();

    machine.start();
    machine.run_frames(5);
    request_state_save_load(STATE_REQUEST_LOAD, 'a');
    const Outcome resumed = play(50);
    EXPECT_GT(resumed.score, 0);
    EXPECT_TRUE(resumed.frames == uninterrupted.frames);
}

TEST_F(Demo, AMissingRomIsNamed) {
    zip_roms_without("pacman.6h");
    testing::internal::CaptureStdout();
    EXPECT_EQ(emulate_game(game), 1);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("pacman.6h    NOT FOUND"));
}

TEST_F(Demo, IsPlayedInARealWindow) {
    // The desktop's own libraries do not free what they allocate.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f xauthority '" VESK_TOOLS
                                "/play-unattended' '" VESK_PROGRAM "' '" +
                                run_options.rompath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::vector<u8> snapshot = read_file("snap/pacman.png");
    PngInfo picture;
    ASSERT_TRUE(png_read(*osd_fopen_memory(snapshot), picture));
    ASSERT_EQ(picture.width, 224u);
    ASSERT_EQ(picture.height, 288u);
    png_expand_pixels(picture);

    // The firefly, the one yellow thing in the field, has left the middle for the left.
    int glowing = 0;
    for (u32 n = 0; n < picture.image.size(); ++n) {
        // Pixels lie row by row, one palette index each: with a width of 224, pixel 6820 is at x
        // 100, y 30, the first in its row to fall outside the area counted.
        const u32 x = n % picture.width, y = n / picture.width;
        const Rgb color = picture.palette[picture.image[n]];
        glowing +=
            x < 100 && y > 24 && y < 264 && color.red > 240 && color.green > 240 && color.blue == 0;
    }
    EXPECT_GT(glowing, 10);

    // No frame is run after this start, so the count can only have been read back.
    machine.start();
    EXPECT_EQ(coin_counts[0], 1u) << "the coin is counted in the saved settings";
}

}  // namespace
}  // namespace vesk
