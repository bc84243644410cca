// Wiping, Clash Road, and the sound that they share.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/nichibutsu/wiping_audio.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

TEST(Wiping, CharactersAndSpritesUprightAndFlipped) {
    BoardRig board("wiping", graphics_of(0));
    board.write(0x8000 + 4 * 32 + 3, 9);
    board.write(0x8400 + 4 * 32 + 3, 2);
    board.write_bytes(0x8802, {0x05, 0x03});
    board.write_bytes(0x8882, {0x01, 0x01});
    // Sprite x is 4 + 256 - 40 = 220 and y 224 - 124 = 100. The first 0x01 here adds 0x40 to code
    // 5, the second adds the 256.
    board.write_bytes(0x8902, {124, 4});
    const ElementUse character{0, 9, 2};
    const ElementUse sprite{1, 0x45, 3};
    EXPECT_EQ(corner_of(character), pixel(40, 16));
    EXPECT_EQ(corner_of(sprite), pixel(220, 100));

    board.write(0xa002, 1);
    EXPECT_EQ(corner_of(character), pixel(287 - 40, 223 - 16));
    // The flip turns a sprite but does not mirror its x: it still starts at 220, so its corner is
    // at 235. Its y does change, to 208 - 100 = 108, with the corner 15 lines on.
    EXPECT_EQ(corner_of(sprite), pixel(235, 123));

    board.write(0xa002, 0);
    // This cell covers 216-223 by 96-103, where the sprite's corner lies; bit 7 of its colour byte
    // puts it in front.
    board.write(0x8400 + 14 * 32 + 25, 0x80);
    EXPECT_EQ(corner_of(sprite), nowhere);
}

TEST(Wiping, AnAddressReadsOneBitOfEveryPort) {
    BoardRig board("wiping");
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa803), 0x80);
    fake_host.hold(KEY_1);
    board.run_frames(2);
    EXPECT_EQ(board.read(0xa803), 0xc0);
}

TEST(ClashRoad, LayersSpritesAndInputs) {
    BoardRig board("clshroad", graphics_of(0));
    // A row is 128 bytes, 64 for each layer's pairs of code and colour. The one scroll byte moves
    // both layers.
    board.write_bytes(0xc000 + 3 * 128 + 2 * 6, {7, 2});
    board.write_bytes(0xc000 + 4 * 128 + 64 + 2 * 6, {8, 3});
    board.write(0xb000, 8);
    board.write(0xa800 + 30 * 32 + 5, 0x21);
    board.write(0xac00 + 30 * 32 + 5, 0x14);
    board.write_bytes(0x9e08, {0, 140, 1, 5, 0, 0x05, 0x01, 6});
    EXPECT_EQ(corner_of({1, 7, 2}), pixel(40, 48));
    EXPECT_EQ(corner_of({1, 8, 3}), pixel(40, 64));
    EXPECT_EQ(corner_of({2, 0x121, 4}), pixel(0, 40));
    EXPECT_EQ(corner_of({0, 0x45, 6}), pixel(224, 100));

    board.write(0xa004, 1);
    EXPECT_EQ(corner_of({2, 0x121, 4}), pixel(287, 255 - 40));
    EXPECT_EQ(corner_of({0, 0x45, 6}), pixel(239, 155));

    fake_host.hold(KEY_1);
    board.run_frames(2);
    EXPECT_EQ(board.read(0xa106), 0x02);
}

class WipingSound : public testing::Test {
protected:
    WipingSound() {
        EXPECT_TRUE(region_allocate(REGION_TYPE_SOUND1, 0x1000));
        rom = region_bytes(REGION_TYPE_SOUND1);
        // Sixteen nibbles of 14, then sixteen of 2: a square wave 32 nibbles long that swings 6
        // either side of 8.
        for (size_t i = 0; i < rom.size(); ++i) rom[i] = i % 16 < 8 ? 0xee : 0x22;
        // This points into the vector, which must keep its size while the machine runs; declared
        // ahead of the machine, it also outlives it.
        wiping_soundregs = {registers.data(), u32(registers.size())};
        machine.start();
    }

    // Voice 1 at full volume and 3000 nibbles a second; sample 0 is the looped wave.
    Waveform play(u8 sample) {
        wiping_sound_w(0x200d, sample & 0x0f);
        wiping_sound_w(0x09, 8);
        wiping_sound_w(0x0d, sample >> 4);
        wiping_sound_w(0x0f, 15);
        // A write here starts the voice, so it is repeated once both digits of the sample number
        // and the volume are in place.
        wiping_sound_w(0x200d, sample & 0x0f);
        return machine.record(0.3).left;
    }

    std::vector<u8> registers = std::vector<u8>(0x4000);
    SoundMachine machine{wiping_sound};
    std::span<u8> rom;
};

TEST_F(WipingSound, AWaveLoops) {
    const Waveform wave = play(0).between(0.1, 0.3);
    EXPECT_NEAR(wave.pitch(), 3000.0 / 32, 1);
    EXPECT_NEAR(wave.rms(), 6 * 15 * 96, 400);
}

TEST_F(WipingSound, ASampleEndsAtItsMarkerOrWithTheRom) {
    // The marker after 150 bytes, or 300 nibbles, ends sample 0x10 at 0.1 s. Sample 0x1f starts
    // 128 bytes before the end of the ROM and stops there, after about 0.085 s.
    rom[0x10 * 128 + 150] = 0xff;
    for (const u8 sample : {0x10, 0x1f}) {
        const Waveform wave = play(sample);
        EXPECT_GT(wave.between(0.02, 0.08).rms(), 5000);
        EXPECT_TRUE(wave.between(0.12, 0.3).is_silent());
    }
    // 0xff * 128 lies beyond the 0x1000 bytes of ROM, so there is nothing to play.
    EXPECT_TRUE(play(0xff).is_silent());
}

// A write that names only another sample starts the voice again in the sample it had; so does a
// loaded state, though the register holds the other sample's number by then.
TEST_F(WipingSound, ALoadedStateGoesOnInTheSampleThatPlayed) {
    rom[0x10 * 128 + 150] = 0xff;
    play(0x10);
    wiping_sound_w(0x200d, 0x05);
    machine.record(0.02);
    const std::vector<u8> state = state_image_save();
    const Waveform expected = machine.record(0.2).left;
    // Sample 0x15 would meet no marker and still be sounding, so this silence shows that 0x10 was
    // played.
    EXPECT_TRUE(expected.between(0.1, 0.2).is_silent());

    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(machine.record(0.2).left.samples, expected.samples);
}

}  // namespace
}  // namespace vesk
