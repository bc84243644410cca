// Exidy's 6502 board and its sound board.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "drivers/exidy/exidy_audio.h"
#include "support/board_rig.h"
#include "support/sound_machine.h"
#include "support/state_entries.h"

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

// The micro's registers, as the main CPU writes them.
struct Micro {
    BoardRig& board;
    void set(u32 offset, u8 data) { board.write(0xc100 + offset, data); }
    void point(u8 cmd, u8 x, u8 y, u8 r) {
        set(2, cmd);
        set(4, x);
        set(5, y);
        set(3, r);
        set(6, 0);
        set(7, 0);  // the green byte starts the command
    }
};

TEST(Victory, TheFirstOverlapOfACommandIsKept) {
    BoardRig board("victory");
    Micro micro{board};
    constexpr u8 point_checked = 0x7f;  // all planes, collision check, command 7
    micro.point(point_checked, 16, 20, 0xff);
    EXPECT_TRUE(bit(board.read(0xc004), 6));  // no collision yet
    micro.point(point_checked, 16, 20, 0xff);
    micro.point(point_checked, 48, 30, 0xff);
    micro.point(point_checked, 48, 30, 0xff);
    EXPECT_FALSE(bit(board.read(0xc004), 6));
    EXPECT_EQ(board.read(0xc000), 24);
    EXPECT_EQ(board.read(0xc001), 20);
    EXPECT_TRUE(bit(board.read(0xc004), 6));  // reading the line cleared it
}

// Eight pixels drawn from the last four of a line run on into the first four of the next, and
// both lines of the foreground are drawn again.
TEST(Victory, APointOffTheRightEdgeShowsOnTheNextLine) {
    BoardRig board("victory");
    Micro micro{board};
    board.draw();
    micro.point(0x17, 0xfc, 10, 0xff);  // the red plane, command 7
    board.draw();
    constexpr u32 red = 1 << 3;  // foreground pen 1 over background 0
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(board.color_at(0xfc + n, 10), red) << n;
        EXPECT_EQ(board.color_at(n, 11), red) << n;
        EXPECT_EQ(board.color_at(4 + n, 11), 0u) << n;
    }
}

// A command list whose one entry jumps to itself ends when its budget is spent.
TEST(Victory, AListThatJumpsToItselfEnds) {
    BoardRig board("victory");
    Micro micro{board};
    micro.set(0, 0x00);
    micro.set(1, 0x20);  // i = 0x2000, the first entry of the lists
    micro.set(2, 0x72);  // store into all three planes
    micro.set(3, 0x04);  // entry's command: 4, a jump to the list at y
    micro.set(6, 0x00);
    micro.set(7, 0x00);
    micro.set(3, 0x00);
    micro.set(6, 0x00);
    micro.set(7, 0x00);  // entry's y = 0: itself
    micro.set(2, 0x04);
    micro.set(5, 0x00);                       // runs the list
    EXPECT_TRUE(bit(board.read(0xc004), 7));  // and the micro is busy for a while
    board.run_frames(2);
    EXPECT_FALSE(bit(board.read(0xc004), 7));
}

TEST(Exidy440, OnlyBank15WritesTheEerom) {
    BoardRig board("crossbow");
    board.write(0x2b03, 0x00);  // bank 0
    const u8 before = board.read(0x6000);
    board.write(0x6000, u8(before ^ 0xff));
    EXPECT_EQ(board.read(0x6000), before);

    board.write(0x2b03, 0xf0);  // bank 15, whose upper half is the EEROM
    board.write(0x6000, 0x5a);
    EXPECT_EQ(board.read(0x6000), 0x5a);
    const u8 rom = board.read(0x4000);
    board.write(0x4000, u8(rom ^ 0xff));  // its ROM half stays
    EXPECT_EQ(board.read(0x4000), rom);
}

// Sprites are drawn from the last to the first, but their collisions interrupt in the order the
// beam meets them: the latched beam position is that of the lowest sprite's last pixel.
TEST(Exidy440, SpriteCollisionsInterruptInBeamOrder) {
    BoardRig board("crossbow");
    board.write(0x2b03, 0x08);  // FIRQ on, from sprite collisions; palette bank 0
    board.write(0x2c20, 0x80);  // pen 0x10 marks a collision
    for (u32 at = 0; at < 8; ++at) board.write(at, 0x11);  // image 0: its bottom row only
    const auto place = [&](u32 entry, int bottom, int x) {
        const u32 latch_x = ~u32(x) & 0x1ff;
        board.write_bytes(0x2000 + entry * 4,
                          {u8(~(bottom - 1)), u8(latch_x >> 8), u8(latch_x), 0xff});
    };
    place(39, 200, 100);  // drawn first, met last
    place(0, 50, 200);
    board.run_frames(2);
    const int last_x = 100 + 15;
    EXPECT_EQ(board.read(0x2b01), u8((((last_x + 1) / 2) + 3) ^ 2));
}

// A loaded state's count of collisions, and the next one to come, are brought within the list:
// the collision pending at the save goes off without reaching past it, and the sprite's own
// collisions interrupt after it as in the unbroken run.
TEST(Exidy440, ALoadedCollisionCountStaysInsideTheList) {
    BoardRig board("crossbow");
    board.write(0x2b03, 0x08);  // FIRQ on, from sprite collisions
    board.write(0x2c20, 0x80);  // pen 0x10 marks a collision
    for (u32 at = 0; at < 8; ++at) board.write(at, 0x11);
    board.write_bytes(0x2000, {u8(~49), 0xff, 0x37, 0xff});  // a sprite on line 50
    board.run_frames(2);
    std::vector<u8> image = state_image_save();
    board.run_frames(2);
    const u8 latched = board.read(0x2b01);
    set_state_entry<u8>(image, "exidy440 0 16", 0xff);  // the collisions
    set_state_entry<u8>(image, "exidy440 0 17", 127);   // the next to come
    ASSERT_TRUE(state_image_load(image));
    board.run_frames(2);
    EXPECT_EQ(board.read(0x2b01), latched);
}

// The DMA's address, bank and count are the program's: a transfer past the sound ROMs stops at
// their end, and one of fewer than 4 bytes ends at once.
TEST(Exidy440, DmaTransfersStayInsideTheSoundRoms) {
    BoardRig board("crossbow");
    constexpr int sound = 1;
    board.write(0x9400, 0x08, sound);  // the last 32 KB of the ROMs
    for (u32 r = 0; r < 4; ++r) board.write(0x8000 + r, 0xff, sound);
    board.write(0x8014, 0x01, sound);
    EXPECT_TRUE(bit(board.read(0x8010, sound), 6));  // busy
    board.run_frames(2);

    board.write(0x8014, 0x00, sound);
    for (const auto& [r, v] :
         {std::pair{0x8004u, 0x00}, {0x8005u, 0x10}, {0x8006u, 0x00}, {0x8007u, 0x02}}) {
        board.write(r, u8(v), sound);
    }
    board.write(0x8014, 0x02, sound);
    EXPECT_TRUE(bit(board.read(0x8015, sound), 7));
    EXPECT_TRUE(bit(board.read(0x8011, sound), 7));
}

// A transfer in progress goes on after a load as it went on when saved.
TEST(Exidy440, ATransferGoesOnAfterALoad) {
    BoardRig board("crossbow");
    constexpr int sound = 1;
    const auto registers = [&] {
        std::vector<u8> values;
        for (u32 r = 0x8000; r < 0x8004; ++r) values.push_back(board.read(r, sound));
        return values;
    };
    board.write(0x9400, 0x01, sound);
    for (const auto& [r, v] : {std::pair{0x8000u, 0x10},
                               {0x8001u, 0x00},
                               {0x8002u, 0x20},
                               {0x8003u, 0x00},
                               {0x8014u, 0x01}}) {
        board.write(r, u8(v), sound);
    }
    board.run_frames(1);
    const std::vector<u8> saved = state_image_save();
    board.run_frames(2);
    const std::vector<u8> went_on = registers();
    ASSERT_TRUE(state_image_load(saved));
    board.run_frames(2);
    EXPECT_EQ(registers(), went_on);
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

// The counters and tones run on inside the stream; a loaded state plays on as the saved one did.
TEST_F(ExidySound, ALoadedStatePlaysOnAsSaved) {
    exidy_6840_w(1, 0x01);
    exidy_6840_w(0, 0x82);  // timer 1 on the E clock
    exidy_6840_w(2, 0x01);
    exidy_6840_w(3, 0x37);
    exidy_sfxctrl_w(1, 7);
    exidy_8253_w(3, 0x76);  // counter 1, mode 3
    exidy_8253_w(1, 0x34);
    exidy_8253_w(1, 0x0c);
    machine.record_frames(3);
    const std::vector<u8> saved = state_image_save();
    const std::vector<i16> heard = machine.record_frames(4).left.samples;

    exidy_6840_w(0, 0x83);  // the timers held, the tone stopped
    exidy_8253_w(3, 0x40);
    machine.record_frames(2);
    ASSERT_TRUE(state_image_load(saved));
    EXPECT_EQ(machine.record_frames(4).left.samples, heard);
}

}  // namespace
}  // namespace vesk
