/*
 * Runs a small made-up machine frame by frame and checks what the run loop does with time,
 * interrupts, saved states, recordings, drawing, battery-backed memory and failures to start. The
 * machine is built anew at each start from one description, which a test alters beforehand through
 * a global hook, while a global script decides what its CPUs do. A fake host supplies the key
 * presses, the quit and the display. Scripts and hooks often refer to a test's local variables, so
 * the fixture clears them when the test ends. Options, too, are mostly set before the start that
 * is to obey them.
 */
#include "app/run_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/noise.h"
#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/files.h"
#include "core/input_port.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/nvram.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "core/state_image.h"
#include "devices/eeprom.h"
#include "support/fake_host.h"
#include "support/headless_machine.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "ui/ui.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

using testing::ElementsAre;

// Two scripted CPUs with 1 and 4 interrupts a frame, sharing a page of battery-backed memory.
constexpr MapRow<u8> map[] = {
    {0x0000, 0x00ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x1000, 0x1000, in_port_0_r, watchdog_kick_w},
};
// At rest the port reads 0, and the coin key sets bit 0. The CPUs read it at 0x1000, the address
// where a write kicks the watchdog.
constexpr InputPortDef ports[] = {{0, 0, PORT_START}, {0x01, 0x00, IPT_COIN1}};
constexpr RomModule roms[] = {rom_region(REGION_TYPE_CPU1, 0x100), rom_load("one.bin", 0, 0x100)};

// Applied at the end of construct, so it can override anything set there. It has to be set before
// the start that should see it.
std::function<void(MachineDescription&)> variant;
// One rectangle for each call to the drawing function, in order. Starting the machine does not
// empty it.
std::vector<Rectangle> bands;

// The order of the two CPUs gives them their numbers: main is 0 and sound is 1, which the scripts
// compare with active_cpu.
void construct(MachineDescription& md) {
    make_scripted(*mdesc_add_cpu(md, "main", CPU_Z80, 60000)).memory(map).vblank_irq(gen_irq0_hold);
    make_scripted(*mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 70000))
        .vblank_irq(gen_irq0_hold, 4);
    md.frame_rate = 60;
    // In microseconds: 2500 of the 16667 that a frame lasts at 60 a second.
    md.vblank_duration = 2500;
    md.screen_width = 400;
    md.screen_height = 320;
    md.initial_visible_area = {0, 255, 16, 239};
    md.total_colors = 16;
    md.nvram_fn = generic_nvram_handler_ff;
    md.video_update_fn = [](Bitmap*, const Rectangle* clip) { bands.push_back(*clip); };
    if (variant) variant(md);
}

class RunLoop : public testing::Test {
protected:
    RunLoop() { machine.write_noise_roms(1); }
    ~RunLoop() override {
        // The test's body has returned by now, so locals that the script captured are gone. This
        // runs before the machine member is destroyed, so nothing can call the script on the way
        // down.
        cpu_script = {};
        variant = {};
        bands.clear();
    }

    // Calls emulate_game itself, since the start is meant to fail, and returns all that was
    // printed to standard output, so that a test can see what came last or that nothing else came.
    std::string failure() {
        testing::internal::CaptureStdout();
        EXPECT_EQ(emulate_game(game), 1);
        return testing::internal::GetCapturedStdout();
    }

    // Declared before the machine that is built from it. A test may still change it, as it may the
    // options, until it starts the machine.
    GameRecord game{"test", "", "1980", "Test", "Vesk", construct, ports, roms};
    HeadlessMachine machine{game};
};

TEST_F(RunLoop, EachCpuGetsItsCyclesAndItsInterrupts) {
    variant = [](MachineDescription& md) { md.cpus[1].timed_irq(gen_nmi_pulse, 1000); };
    std::vector<int> loops;
    cpu_script = [&](ScriptedRegisters& cpu) {
        // The script runs far more often than interrupts come. The comparison holds only until the
        // value is stored, so each interrupt adds one entry: the first when the list is empty, the
        // second when it holds one.
        if (active_cpu == 1 && cpu.interrupts == loops.size() + 1) loops.push_back(cpu_getiloops());
    };
    machine.start();
    machine.run_frames(121);
    // The run stops as the 121st VBLANK begins, before that slice's interrupt is taken: 121 x 1 -
    // 1 = 120 here and 121 x 4 - 1 = 483 for the sound CPU. Its timed NMIs are not in the count.
    EXPECT_EQ(scripted_registers(0).interrupts, 120u);
    EXPECT_EQ(scripted_registers(1).interrupts, 483u);
    // A scripted step takes ten cycles, so 60000 Hz gives 6000 steps a second. The 0.0025 is the
    // VBLANK still to come, which leaves about 12085 steps.
    EXPECT_NEAR(scripted_registers(0).pc, 6000 * (121 / 60.0 - 0.0025), 2);
    EXPECT_THAT(std::vector(loops.begin(), loops.begin() + 5), ElementsAre(2, 1, 0, 3, 2));
    EXPECT_TRUE(cpu_in_vblank());
    // The visible lines run from 16 to 239, which is 224 of them, and all have passed when VBLANK
    // begins.
    EXPECT_NEAR(cpu_current_scanline(), 224, 1);
}

// Its interrupts are not counted either: a state, saved part-way through a frame's slices, loads
// as it was saved.
TEST_F(RunLoop, AnAudioCpuRestsWhileSoundIsOff) {
    bool save_asked = false;
    cpu_script = [&](ScriptedRegisters& cpu) {
        // At 6000 steps a second, step 250 falls 41.7 ms in, half-way through the third frame. The
        // exchange keeps it to one request.
        if (active_cpu == 0 && cpu.pc == 250 && !std::exchange(save_asked, true)) {
            request_state_save_load(STATE_REQUEST_SAVE, 'a');
        }
    };
    run_options.samplerate = 0;
    machine.start();
    machine.run_frames(3);
    EXPECT_EQ(scripted_registers(1).pc, 0u);
    const std::vector<u8> saved = read_file("sta/test-a.sta");
    ASSERT_TRUE(state_image_load(saved));
    // Saving right after loading must give the same bytes, so a count that loads differently from
    // how it was saved shows up here.
    EXPECT_EQ(state_image_save(), saved);
}

TEST_F(RunLoop, TheWatchdogBitesThreeSecondsAfterItsLastKick) {
    machine.start();
    // Longer than three seconds without a kick, yet no reset follows: the watchdog starts to count
    // only at its first kick.
    machine.run_frames(200);
    cpunum_write_byte(0, 0x1000, 0);
    machine.run_frames(179);
    // The one reset is the start's own. At 60 frames a second three seconds are 180 frames, so 179
    // are still too few and the next one resets both CPUs.
    EXPECT_EQ(scripted_registers(0).resets, 1u);
    machine.run_frames(1);
    EXPECT_EQ(scripted_registers(0).resets, 2u);
    EXPECT_EQ(scripted_registers(1).resets, 2u);
}

TEST_F(RunLoop, ALoadedStateAndARecordingLeadToTheSameState) {
    // The first CPU keeps a running sum of its input, and waits for its interrupt now and then.
    cpu_script = [](ScriptedRegisters& cpu) {
        if (active_cpu != 0) return;
        const u8 sum = Bus8A16::read_byte(0);
        // The sum is kept modulo 256. As 3 is odd, the multiplication never wipes out a
        // difference, so one changed input goes on to alter the later values.
        Bus8A16::write_byte(0, u8(sum * 3 + Bus8A16::read_byte(0x1000) + cpu.pc));
        if (cpu.pc % 170 == 0) cpu_spinuntil_int();
    };
    const auto outcome = [&] {
        // The load is served in the frames that follow, so all three runs go on from the same
        // saved state. The values are read before the machine stops.
        request_state_save_load(STATE_REQUEST_LOAD, 'a');
        machine.run_frames(30);
        const std::tuple result(cpunum_read_byte(0, 0), scripted_registers(0).pc,
                                scripted_registers(1).pc);
        machine.stop();
        return result;
    };
    machine.start();
    machine.run_frames(10);
    request_state_save_load(STATE_REQUEST_SAVE, 'a');
    machine.run_frames(1);
    machine.stop();

    FileHandle recording = osd_fopen("test", "", FT_INPUT_LOG, FOR_WRITING);
    run_options.record_file = recording.get();
    // The press falls within the thirty frames that outcome runs, so it is recorded after the
    // state was loaded.
    fake_host.tap(KEY_5, fake_host.frame + 20, 3);
    machine.start();
    machine.run_frames(1);
    const auto recorded = outcome();
    // The sound CPU makes 7000 steps a second. The ten frames before the save and the thirty after
    // the load give about 4667, while a run whose load failed would reach only about 3600.
    EXPECT_GT(std::get<2>(recorded), 4600u);

    // The option holds a plain pointer into the handle, so it is cleared before the file is
    // closed.
    run_options.record_file = nullptr;
    osd_fclose(std::move(recording));
    machine.start();
    machine.run_frames(1);
    // The key is not pressed again, so the result must differ. Without this, the equality below
    // could hold even if input had no effect.
    EXPECT_NE(outcome(), recorded);

    recording = osd_fopen("test", "", FT_INPUT_LOG);
    run_options.playback_file = recording.get();
    machine.start();
    machine.run_frames(1);
    EXPECT_EQ(outcome(), recorded);
}

TEST_F(RunLoop, ALoadedStateGoesOnAsTheSavedRunWentNoiseAndAll) {
    cpu_script = [](ScriptedRegisters& cpu) {
        if (active_cpu != 0) return;
        // Noise goes into the sum, so the two runs agree only if the noise generator's position is
        // saved and restored with the rest.
        Bus8A16::write_byte(0, u8(Bus8A16::read_byte(0) * 3 + machine_noise.below(256)));
        if (++cpu.pc % 170 == 0) cpu_spinuntil_int();
    };
    const auto twenty_frames_on = [&] {
        machine.run_frames(20);
        const std::pair result(cpunum_read_byte(0, 0), scripted_registers(0).pc);
        machine.stop();
        return result;
    };
    machine.start();
    machine.run_frames(10);
    request_state_save_load(STATE_REQUEST_SAVE, 'a');
    machine.run_frames(1);
    const auto went_on = twenty_frames_on();

    machine.start();
    machine.run_frames(1);
    request_state_save_load(STATE_REQUEST_LOAD, 'a');
    machine.run_frames(1);
    EXPECT_EQ(twenty_frames_on(), went_on);
}

// Paused, the user asks for a save and quits before the game runs another frame: the save that
// was announced is made before the machine stops.
TEST_F(RunLoop, ASaveAskedForWhilePausedIsMadeOnAQuit) {
    machine.start();
    machine.run_frames(5);
    const int paused = fake_host.frame + 1;
    fake_host.tap(KEY_P, paused);
    // The host's frames go on while the game is paused, so the request and the quit are both timed
    // by them.
    fake_host.on_frame = [&](int frame) {
        if (frame == paused + 3) request_state_save_load(STATE_REQUEST_SAVE, 'b');
    };
    fake_host.quit_at_frame = paused + 5;
    // False, because the quit comes before three more frames of the game have run.
    EXPECT_FALSE(machine.run_frames(3));
    machine.stop();
    EXPECT_TRUE(file_exists("sta/test-b.sta"));
}

// Paused, the user asks for two saves: only one request waits for the game to go on, so the
// second takes the place of the first, and its message says the first is not made. The same
// request twice drops nothing.
TEST_F(RunLoop, ASecondRequestInOnePauseSaysTheFirstIsDropped) {
    const struct {
        InputCode first, second;
        const char* message;
        const char* made;
        const char* not_made;
    } cases[] = {
        {KEY_A, KEY_B, "Save to position b (save to a dropped)", "sta/test-b.sta",
         "sta/test-a.sta"},
        {KEY_C, KEY_C, "Save to position c", "sta/test-c.sta", nullptr},
    };
    for (const auto& [first, second, message, made, not_made] : cases) {
        machine.start();
        machine.run_frames(5);
        const int paused = fake_host.frame + 1;
        fake_host.tap(KEY_P, paused);
        // Each request is shift and F7 followed by the slot's key three frames later. The last of
        // these comes at paused + 12, before the pause ends at paused + 15, so both requests are
        // made while the game stands still.
        for (const auto& [at, slot] : {std::pair{paused + 3, first}, {paused + 9, second}}) {
            fake_host.tap(KEY_LEFT_SHIFT, at, 2);
            fake_host.tap(KEY_F7, at);
            fake_host.tap(slot, at + 3);
        }
        fake_host.tap(KEY_P, paused + 15);
        machine.run_frames(3);
        EXPECT_EQ(ui_last_popup(), std::string_view(message));
        machine.stop();
        EXPECT_TRUE(file_exists(made)) << message;
        if (not_made) {
            EXPECT_FALSE(file_exists(not_made)) << message;
        }
    }
}

// A frame of four VBLANK slices, saved between two of them, and loaded straight after a start,
// whose VBLANK (longer than a slice) leaves the count of slices part-way through a frame.
TEST_F(RunLoop, ALoadedStateEndsItsFrameOnTheSliceTheSavedRunDid) {
    // A slice lasts 16667 / 4, about 4167 microseconds, so this VBLANK is longer than one.
    variant = [](MachineDescription& md) { md.vblank_duration = 6000; };
    bool save_asked = false;
    std::map<u32, int> loops;  // what the sound CPU reads after each of its interrupts
    cpu_script = [&](ScriptedRegisters& cpu) {
        if (active_cpu != 1) return;
        // Later steps overwrite the entry, so it keeps the last value read before the next
        // interrupt.
        loops[cpu.interrupts] = cpu_getiloops();
        // Ten frames bring 40 interrupts, so the 42nd falls between slices of the eleventh frame,
        // inside the eleven frames run below.
        if (cpu.interrupts == 42 && !std::exchange(save_asked, true)) {
            request_state_save_load(STATE_REQUEST_SAVE, 'a');
        }
    };
    const auto five_frames_on = [&] {
        // Entries from before this point differ between the two runs and would spoil the
        // comparison.
        loops.clear();
        machine.run_frames(5);
        const std::pair result(state_image_save(), loops);
        machine.stop();
        return result;
    };
    machine.start();
    machine.run_frames(11);
    ASSERT_TRUE(save_asked);
    const auto went_on = five_frames_on();

    machine.start();
    request_state_save_load(STATE_REQUEST_LOAD, 'a');
    machine.run_frames(1);
    EXPECT_EQ(five_frames_on(), went_on);
}

TEST_F(RunLoop, AFrameIsDrawnInBandsAndNoLineTwice) {
    cpu_script = [](ScriptedRegisters& cpu) {
        if (active_cpu == 0 && cpu.pc == 10) {
            for (const int line : {5, 99, 99, 50}) screen_update_partial(line);
        }
    };
    machine.start();
    machine.run_frames(2);
    EXPECT_THAT(bands, ElementsAre(Rectangle{0, 255, 16, 99}, Rectangle{0, 255, 100, 239},
                                   Rectangle{0, 255, 16, 239}));
}

TEST_F(RunLoop, TheOptionsTurnAndSizeTheScreen) {
    game.flags = ORIENT_ROT90;
    machine.start();
    // Turned by a quarter, the 224 lines become the width, counted from the other edge of the 320:
    // 319 - 239 = 80 and 319 - 16 = 303.
    EXPECT_EQ(Machine->physical_visible_area, (Rectangle{80, 303, 0, 255}));
    machine.stop();

    run_options.ror = true;
    run_options.vector_width = 800;
    run_options.vector_height = 600;
    variant = [](MachineDescription& md) { md.video_flags = VIDEO_VECTOR | VIDEO_RGB_DIRECT; };
    machine.start();
    // The game's quarter turn and the option's add up to a half turn, while the user interface
    // follows the option alone.
    EXPECT_EQ(Machine->orientation, ORIENT_ROT180);
    EXPECT_EQ(Machine->ui_orientation, ORIENT_ROT90);
    EXPECT_EQ(Machine->screen_depth, 15);
    // At a height of 600 the 400 by 320 shape asks for a width of 750. The expected 748 is the
    // multiple of four next below it.
    EXPECT_EQ(Machine->physical_visible_area, (Rectangle{0, 747, 0, 599}));
}

TEST_F(RunLoop, NvramOutlastsTheRunAndAFailedSaveIsNoSuccess) {
    machine.start();
    EXPECT_EQ(generic_nvram_base[7], 0xff);
    generic_nvram_base[7] = 0x42;
    EXPECT_TRUE(machine.stop());

    machine.start();
    EXPECT_EQ(generic_nvram_base[7], 0x42);
    // A plain file stands where the directory should be, so the memory cannot be written and the
    // stop must report that.
    write_file("blocked", "a file where the directory should be");
    run_options.nvram_directory = "blocked";
    EXPECT_FALSE(machine.stop());
}

// Whatever the machine made of it, a file of a length that it did not expect is the user's: an
// EEPROM's that is too short, a battery's that is too long.
TEST_F(RunLoop, AnNvramFileOfAnotherLengthIsLeftAsItIs) {
    struct Case {
        void (*nvram_fn)(OsdFile*, bool);
        size_t length;
    };
    // The generic memory is 0x100 bytes long, so its two lengths miss by one byte on either side.
    for (const Case test :
         {Case{eeprom_standard_nvram_handler, 3}, Case{eeprom_standard_nvram_handler, 1 << 20},
          Case{generic_nvram_handler_ff, 0xff}, Case{generic_nvram_handler_ff, 0x101}}) {
        variant = [&](MachineDescription& md) { md.nvram_fn = test.nvram_fn; };
        const std::vector<u8> kept(test.length, 0x42);
        write_file("nvram/test.nv", kept);
        LogCapture log;
        testing::internal::CaptureStderr();
        machine.start();
        const std::string said = testing::internal::GetCapturedStderr();
        // Makes the memory differ from the file's 0x42 bytes, so that a save would show in the
        // comparison.
        if (generic_nvram_base) generic_nvram_base[7] = 0x17;
        EXPECT_TRUE(machine.stop());
        EXPECT_EQ(read_file("nvram/test.nv"), kept) << test.length;
        EXPECT_THAT(log.text(), testing::HasSubstr("is left as it is")) << test.length;
        // The expression has to match all that was captured, so the warning is given once and
        // nothing else is printed.
        EXPECT_THAT(said, testing::MatchesRegex("warning: nvram/test.nv holds " +
                                                std::to_string(test.length) +
                                                " bytes, where test keeps [0-9]+: it is left as "
                                                "it is\n"))
            << test.length;
    }
}

TEST_F(RunLoop, DecliningTheDisclaimerSavesNothing) {
    fake_host.tap(KEY_ESCAPE, 3);
    // Declining is the user's choice and no failure, hence 0.
    EXPECT_EQ(emulate_game(game), 0);
    EXPECT_FALSE(file_exists("cfg"));
    EXPECT_FALSE(file_exists("nvram"));
}

TEST_F(RunLoop, AGameThatCannotSetItsBoardUpEndsTheStartWithItsLine) {
    variant = [](MachineDescription& md) {
        md.machine_start_fn = [] { machine_fail_start("The board cannot be set up\n"); };
    };
    // The board's own line must be the last one, with no general message after it.
    EXPECT_THAT(failure(), testing::EndsWith("The board cannot be set up\n"));
}

TEST_F(RunLoop, EachFailureToStartIsToldOnce) {
    variant = [](MachineDescription& md) { md.video_start_fn = [] { return false; }; };
    EXPECT_THAT(failure(), testing::EndsWith("Unable to start video emulation\n"));

    // The failing video start stays in place, but the missing files are found first and end the
    // attempt. The missing display below comes earlier still, so its line is the whole output.
    run_options.rompath = "elsewhere";
    EXPECT_THAT(failure(), testing::EndsWith("the game cannot be run.\n"));

    fake_host.has_display = false;
    EXPECT_EQ(failure(), "Unable to initialize system\n");
}

}  // namespace
}  // namespace vesk
