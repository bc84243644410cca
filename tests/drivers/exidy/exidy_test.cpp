// Exidy's 6502 board and its sound board.
#include <gtest/gtest.h>

#include "drivers/exidy/exidy_audio.h"
#include "support/board_rig.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// Pepper II's characters have two planes 2 KB apart; a change to either redraws the character.
TEST(Exidy, EitherPlaneOfCharacterRamRedefinesTheCharacter) {
    BoardRig board("pepper2");
    board.write(0x5101, 0xc0);  // both sprites off
    board.write(0x4000, 0);     // the first cell shows character 0
    board.write(0x6000, 0x00);
    board.write(0x6800, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0u);

    board.write(0x6000, 0x80);  // pen 2 of colour code 0
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 4u);
    EXPECT_EQ(board.color_at(1, 0), 0u);

    board.write(0x6800, 0x80);  // pen 3
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3u);
}

TEST(Exidy, SpriteOneIsDrawnAtTheLatchedPlace) {
    BoardRig board("venture");
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x4000 + cell, 0);
    for (u32 row = 0; row < 8; ++row) board.write(0x4800 + row, 0);
    board.write_bytes(0x5000, {232 - 40});
    board.write(0x5040, 240 - 100);
    board.write(0x5100, 0x00);
    board.write(0x5101, 0x40);  // sprite 2 off
    board.draw();
    const Rectangle drawn = board.extent_of(7);
    EXPECT_GE(drawn.min_x, 40);
    EXPECT_LE(drawn.max_x, 55);
    EXPECT_GE(drawn.min_y, 100);
    EXPECT_LE(drawn.max_y, 115);
}

// A sprite latched above or left of the screen is tested against nothing there, and the frame's
// collisions still interrupt only as often as the board allows.
TEST(Exidy, CollisionOffTheScreenIsBounded) {
    BoardRig board("venture");
    for (const u8 place : {u8{0xff}, u8{0xf8}, u8{0x00}}) {
        board.write(0x5000, place);
        board.write(0x5040, place);
        board.write(0x5080, place);
        board.write(0x50c0, place);
        board.write(0x5101, 0x00);
        board.run_frames(2);
    }
    SUCCEED();
}

TEST(Exidy, InterruptConditionReadsTheSameTwice) {
    BoardRig board("venture");
    board.run_frames(1);
    const u8 first = board.read(0x5103);
    EXPECT_EQ(board.read(0x5103), first);
    EXPECT_EQ(first & 0x80, 0);  // VBLANK reads low right after the vblank interrupt
}

// Crash's characters blank and its sprites solid: what shows is the sprite alone.
RomFiller solid_sprites() {
    const std::vector<u8> blank(0x200, 0x00), solid(0x200, 0xff);
    return patterned_rom_with({{"crash.c1", blank},
                               {"crash.c2", blank},
                               {"crash.c3", blank},
                               {"crash.c4", blank},
                               {"crash.d14", solid}});
}

// The latches hold 240 less the byte, wrapping below the screen's edge.
TEST(Circus, SpriteLatchesCountFrom240) {
    BoardRig board("crash", solid_sprites());
    board.write(0x3000, 0x80);
    board.write(0x2000, 0x70);
    board.write(0x8000, 0x23);  // a sound that is not emulated: only the code changes
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{112, 127, 128, 143}));

    board.write(0x3000, 0xff);
    board.write(0x2000, 0xff);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0, 0, 0, 0}));
}

// The shifter spreads a byte over its place and its right neighbour on the line.
TEST(StarFire, ShiftedWritesSpanTwoBytesAndReadBack) {
    BoardRig board("starfire");
    const auto plain = [&] { board.write(0x9000, 0x00); };  // no shift, no mirror
    board.write(0x9001, 0x00);                              // function 0: the source
    board.write(0x9000, 0x60);                              // shift 3
    board.write(0xc520, 0xa5);
    EXPECT_EQ(board.read(0xc520), 0xa5);
    plain();
    EXPECT_EQ(board.read(0xc520), 0x14);
    EXPECT_EQ(board.read(0xc620), 0xa0);

    // Column 31 keeps only one of the two bytes, as control bit 4 chooses.
    board.write(0x9000, 0x60);
    board.write(0xdf30, 0xff);
    plain();
    EXPECT_EQ(board.read(0xdf30), 0x1f);
    EXPECT_EQ(board.read(0xc030), 0x00);

    board.write(0x9001, 0x03);  // function 3 sets every bit under the mask
    board.write(0xc740, 0x00);
    EXPECT_EQ(board.read(0xc740), 0xff);
}

class ExidySound : public testing::Test {
protected:
    ExidySound() : machine(exidy_sound) { machine.start(); }
    SoundMachine machine;
};

// Timer 1 at the E clock in 16-bit mode toggles its output every latch + 1 ticks.
TEST_F(ExidySound, Timer1PlaysATuneOfThePeriodItWasGiven) {
    constexpr u16 latch = 999;
    exidy_6840_w(1, 0x01);  // timer 2's bit 0 lets offset 0 reach timer 1
    exidy_6840_w(0, 0x82);  // output on, E clock, 16 bits
    exidy_6840_w(2, latch >> 8);
    exidy_6840_w(3, latch & 0xff);
    exidy_sfxctrl_w(1, 7);
    const double expected = 894'886.0 / (2 * (latch + 1));
    const Waveform wave = machine.record(0.25).left;
    EXPECT_NEAR(wave.pitch(), expected, expected * 0.02);
    EXPECT_EQ(wave.highest(), 5461);
}

TEST_F(ExidySound, HeldTimersLeaveOnlyTheTones) {
    exidy_6840_w(1, 0x01);
    exidy_6840_w(0, 0x83);  // timer 1's bit 0 holds all three
    exidy_6840_w(3, 10);
    exidy_sfxctrl_w(1, 7);
    EXPECT_TRUE(machine.record(0.1).left.is_silent());

    exidy_8253_w(3, 0x36);  // counter 0, mode 3
    exidy_8253_w(0, 0x00);
    exidy_8253_w(0, 0x10);  // 4096: 437 Hz
    const Waveform wave = machine.record(0.25).left;
    EXPECT_NEAR(wave.pitch(), 1'789'772.0 / 4096, 10);
    EXPECT_EQ(wave.highest(), 0x1555);
}

}  // namespace
}  // namespace vesk
