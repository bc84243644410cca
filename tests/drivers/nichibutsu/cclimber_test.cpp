// Crazy Climber, Swimmer, Yamato and Seicross.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/nichibutsu/cclimber_audio.h"
#include "support/element_probe.h"
#include "support/sound_machine.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(CrazyClimber, CharactersScrollByColumnAndShareAttributesInPairsOfRows) {
    BoardRig board("cclimber", graphics_of(0));
    board.write(0x9400 + 10 * 32 + 5, 0x12);
    // Row 11's attribute byte also serves row 10's character. Of 33h, the low four bits are colour
    // 3, and bits 4 and 5 between them pick element 1 and add 100h to the code. The corner falls
    // at x 5 x 8 = 40 and y 10 x 8 = 80, less column 5's scroll of 3: 77.
    board.write(0x9c00 + 11 * 32 + 5, 0x33);
    board.write(0x9805, 3);
    const ElementUse character{1, 0x112, 3};
    EXPECT_EQ(corner_of(character), pixel(40, 77));

    board.write(0xa001, 1);
    board.write(0xa002, 1);
    EXPECT_EQ(corner_of(character), pixel(255 - 40, 255 - 77));

    // Row 10's address reaches the same attribute, now with bit 7 set too. The character moves to
    // the other row of its pair and turns upside down: row 11 begins at 88 - 3 = 85, and its last
    // line is 85 + 7 = 92.
    board.write(0x9c00 + 10 * 32 + 5, 0xb3);
    EXPECT_EQ(corner_of(character), pixel(255 - 40, 255 - 92));
}

TEST(CrazyClimber, SpritesAndTheBigSprite) {
    BoardRig board("cclimber", graphics_of(0));
    // The last two bytes place the sprite: y is 240 - 140 = 100, x is 136 as written.
    board.write_bytes(0x9880, {0x05, 0x32, 140, 136});
    const ElementUse sprite{4, 0x45, 2};
    EXPECT_EQ(corner_of(sprite), pixel(136, 100));

    board.write(0x8800, 7);
    // Bytes 28 and 0 put the big sprite's corner on the sprite's own pixel, so the two overlap for
    // the priority checks below.
    board.write_bytes(0x98dc, {0, 0x01, 28, 0});
    EXPECT_EQ(corner_of({2, 7, 1}), pixel(136, 100));

    // Solid in pen 3, the big sprite hides the sprite while its first byte is 0; a 1 there puts it
    // behind.
    fill_element(2, 7, 3);
    EXPECT_EQ(corner_of(sprite), nowhere);
    board.write(0x98dc, 1);
    EXPECT_EQ(corner_of(sprite), pixel(136, 100));

    board.write(0xa001, 1);
    board.write(0xa002, 1);
    EXPECT_EQ(corner_of(sprite), pixel(255 - 136, 255 - 100));
}

// A square wave, eight samples a period, with an end marker 150 bytes into sample 1.
void start_with_square_samples(SoundMachine& machine) {
    // 400h bytes hold 32 starting points 32 bytes apart, so sample 31 is the last, and 255 would
    // begin past the end.
    ASSERT_TRUE(region_allocate(REGION_TYPE_SOUND1, 0x400));
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND1);
    for (size_t i = 0; i < rom.size(); ++i) rom[i] = i % 4 < 2 ? 0xff : 0x00;
    rom[32 + 150] = 0x70;
    machine.start();
}

TEST(CrazyClimber, ASamplePlaysUpToItsEndMarkerOrTheRegionsEnd) {
    SoundMachine machine(cclimber_sample_player);
    start_with_square_samples(machine);

    const auto play = [&](u8 number, u8 volume) {
        cclimber_sample_select_w(0, number);
        cclimber_sample_volume_w(0, volume);
        cclimber_sample_rate_w(0, 0);
        cclimber_sample_trigger_w(0, 1);
        return machine.record(0.3).left;
    };
    // At 3,000 four-bit steps a second, the 300 steps before the marker last 0.1 s, and the
    // windows keep clear of that moment on both sides. Sample 31 runs out after 64 / 3000 = 0.021
    // s.
    const Waveform loud = play(1, 31);
    EXPECT_NEAR(loud.between(0.01, 0.09).pitch(), 3000 / 8, 5);
    EXPECT_TRUE(loud.between(0.13, 0.3).is_silent());
    EXPECT_NEAR(play(1, 15).swing(), loud.swing() * 15 / 31, loud.swing() / 30);
    EXPECT_TRUE(play(31, 31).between(0.06, 0.3).is_silent());
    EXPECT_TRUE(play(255, 31).is_silent());
}

// The buffer is shared by every sample, so a loaded state must decode its own again.
TEST(CrazyClimber, ALoadedStatePlaysOnTheSampleThatWasSounding) {
    SoundMachine machine(cclimber_sample_player);
    start_with_square_samples(machine);

    cclimber_sample_select_w(0, 1);
    cclimber_sample_volume_w(0, 31);
    cclimber_sample_rate_w(0, 0);
    cclimber_sample_trigger_w(0, 1);
    machine.record(0.02);
    // The volume changes after the trigger and before the save, so the state must bring back a
    // sound whose register was rewritten while it played.
    cclimber_sample_volume_w(0, 3);
    const std::vector<u8> state = state_image_save();
    const Waveform after_saving = machine.record(0.05).left;

    cclimber_sample_select_w(0, 2);
    cclimber_sample_trigger_w(0, 1);
    machine.record(0.01);
    ASSERT_TRUE(state_image_load(state));
    // Two silent recordings would also compare equal. The sound is still going here, since 0.02 +
    // 0.05 s ends before the marker at 0.1 s.
    EXPECT_FALSE(after_saving.is_silent());
    EXPECT_EQ(machine.record(0.05).left.samples, after_saving.samples);
}

TEST(Swimmer, ColoursPanelAndSoundCommand) {
    BoardRig board("swimmer", graphics_of(0));
    board.write(0xa003, 1);
    // The fields 3, 2 and 1 count in steps of 40h, 20h and 20h: c0h, 40h, 20h.
    board.write(0xb800, 0b11'010'001);
    board.draw();
    EXPECT_EQ(board.extent_of(289), (Rectangle{192, 255, 16, 239}));
    EXPECT_EQ(palette_get_color(288), (Rgb{0xc0, 0x40, 0x20}));

    board.write(0xa004, 1);
    board.write(0x9000 + 10 * 32 + 5, 0x12);
    board.write(0x9c00 + 10 * 32 + 5, 0x13);
    board.write_bytes(0x9880, {0x05, 0x12, 140, 136});
    EXPECT_EQ(corner_of({0, 0x112, 0x13}), pixel(40, 80));
    EXPECT_EQ(corner_of({1, 0x45, 0x12}), pixel(136, 100));

    board.write(0xa800, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x3000, 1), 0x5a);
}

TEST(Yamato, BothLatchesReachTheSoundCpu) {
    BoardRig board("yamato");
    board.out(0, 0x11);
    board.out(1, 0x22);
    EXPECT_EQ(board.in(4, 1), 0x11);
    EXPECT_EQ(board.in(8, 1), 0x22);
}

TEST(Seicross, CharactersAndBothListsOfSprites) {
    BoardRig board("seicross", graphics_of(0));
    board.write(0x9000 + 10 * 32 + 5, 0x12);
    board.write(0x9c00 + 11 * 32 + 5, 0x53);
    board.write(0x9805, 3);
    board.write_bytes(0x8820, {0x05, 0x12, 140, 136});
    // Bit 6 of 46h mirrors the sprite, so its corner is on the right: 250 + 15 = 265, which wraps
    // round to 9.
    board.write_bytes(0x9880, {0x46, 0x01, 40, 250});
    EXPECT_EQ(corner_of({0, 0x112, 3}), pixel(47, 77));
    EXPECT_EQ(corner_of({1, 0xc5, 2}), pixel(136, 100));
    EXPECT_EQ(corner_of({1, 0x06, 1}), pixel(9, 200));
}

TEST(Seicross, PortBStartsTheMicrocontroller) {
    BoardRig board("seicross", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_CPU1) std::ranges::fill(bytes, 0x76);  // HALT
    });
    board.write(0x7fff, 0x42);
    EXPECT_EQ(board.read(0xffff, 1), 0x42);
    EXPECT_EQ(board.read(0x8000, 1), 0x76);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(1));

    // Bit 7 of sound chip register 7 makes port B an output; register 15 then sets its bit 2,
    // which starts CPU 1.
    board.out(0x08, 7);
    board.out(0x09, 0x80);
    board.out(0x00, 15);
    board.out(0x01, 0x04);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(1));
}

TEST(FriskyTom, NvramIsKeptAndAShortFileGivesTheDefaults) {
    HeadlessMachine machine(*find_game_record("friskyt"));
    machine.write_roms(patterned_rom);
    machine.start();
    EXPECT_EQ(cpunum_read_byte(1, 0x1017), 3);
    cpunum_write_byte(1, 0x1017, 5);
    ASSERT_TRUE(machine.stop());

    machine.start();
    EXPECT_EQ(cpunum_read_byte(1, 0x1017), 5);
    ASSERT_TRUE(machine.stop());

    // The file is replaced while the machine is stopped, because stopping saves the memory. Its
    // 20h bytes cover all three addresses read below, so a partial load would show as 78h.
    write_file("nvram/friskyt.nv", std::string(0x20, 'x'));
    machine.start();
    EXPECT_EQ(cpunum_read_byte(1, 0x1000), 0);
    EXPECT_EQ(cpunum_read_byte(1, 0x100d), 1);
    EXPECT_EQ(cpunum_read_byte(1, 0x1017), 3);
}

}  // namespace
}  // namespace vesk
