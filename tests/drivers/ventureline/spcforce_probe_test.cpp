// Space Force: a character's pens pixel by pixel from the three thirds of its ROM, where its offset
// byte and the flip put it, the colour codes that turn the pens round, the ports, the byte the
// sound CPU reads back from port 2 and the levels, worked out from the board's own description.
#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "core/scheduler.h"
#include "cpu/i8039/i8039.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 third = 0x3000 / 3;

// A byte a row, the leftmost pixel in bit 7; pen bit 2 from the last third, bit 1 from the second,
// bit 0 from the first. Character 0x105: row 0 pens 3, 4, 1 at pixels 0-2 and 6 at pixel 7, row
// 1's pixel 0 pen 5.
RomFiller marked_character() {
    return graphics_with({
        {REGION_TYPE_GFX1, 0x105 * 8, {0xa0, 0x80}},
        {REGION_TYPE_GFX1, third + 0x105 * 8, {0x81}},
        {REGION_TYPE_GFX1, 2 * third + 0x105 * 8, {0x41, 0x80}},
    });
}

// Character 163 (row 5, column 3) is at (24, 40), moved right by the offset's high nibble and up
// by its low one; colour code c = ~attribute bits 4-6 takes pen p to colour (p - c) & 7, pen 0
// to 0. Flipped (0x700b's bit 0 clear), at (248 - x, 248 - y) turned round.
TEST(SpcforceProbe, ACharacterLandsWithItsPens) {
    struct Case {
        const char* name;
        u8 attribute;
        u8 offset;
        bool flipped;
        std::vector<Dot> dots;
    } const cases[] = {
        {"colour code 0",
         0x71,
         0x00,
         false,
         {{24, 40, 3}, {25, 40, 4}, {26, 40, 1}, {31, 40, 6}, {24, 41, 5}, {27, 40, 0}}},
        {"colour code 1", 0x61, 0x00, false, {{24, 40, 2}, {25, 40, 3}, {26, 40, 0}, {31, 40, 5}}},
        {"colour code 7", 0x01, 0x00, false, {{24, 40, 4}, {26, 40, 2}, {24, 41, 6}}},
        {"offset 0x3a: 3 right and 10 up",
         0x71,
         0x3a,
         false,
         {{27, 30, 3}, {28, 30, 4}, {24, 40, 0}}},
        {"flipped", 0x71, 0x00, true, {{231, 215, 3}, {230, 215, 4}, {231, 214, 5}, {24, 40, 0}}},
        {"offset 0x31 (at 27, 39), flipped to (221, 209)",
         0x71,
         0x31,
         true,
         {{228, 216, 3}, {227, 216, 4}, {228, 215, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("spcforce", marked_character());
        board.write(0x8000 + 163, 0x05);
        board.write(0x9000 + 163, c.attribute);
        board.write(0xa000 + 163, c.offset);
        board.write(0x700b, c.flipped ? 0 : 1);
        board.draw();
        expect_dots(board, c.dots);
    }
}

TEST(SpcforceProbe, TheColoursPortsAndLevels) {
    BoardRig board("spcforce");
    const std::pair<u32, Rgb> colours[] = {
        {0, {0, 0, 0}},   {1, {255, 0, 0}},   {2, {0, 255, 0}},   {3, {255, 255, 0}},
        {4, {0, 0, 255}}, {5, {255, 0, 255}}, {6, {0, 255, 255}}, {7, {255, 255, 255}}};
    for (const auto& [color, rgb] : colours) EXPECT_EQ(palette_get_color(color), rgb) << color;

    board.out(MCS48_PORT_P2, 0x5f, sound_cpu);
    EXPECT_EQ(board.in(MCS48_PORT_P2, sound_cpu), 0x5f);
    expect_channel_levels({{{"SN76496 #0", 100}, {"SN76496 #1", 100}, {"SN76496 #2", 100}}});
}

TEST(SpcforceProbe, EachPortReadsWhereTheProgramLooks) {
    for (const char* game : {"spcforce", "meteor"}) {
        expect_port_reads(game, {{0x7000, 0}, {0x7001, 1}, {0x7002, 2}});
    }
}

// Port 2 writes port 1's byte into SN76496 0, 1 or 2 for each of its bits 6, 5 and 4 that is low.
// A tone at full volume is strobed in; each chip is then heard alone.
TEST(SpcforceProbe, Port2StrobesTheChipsOfItsLowBits) {
    struct Case {
        u8 select;
        bool chips[3];
    } const cases[] = {
        {0x5f, {false, true, false}}, {0x8f, {true, true, true}},    {0x3f, {true, false, false}},
        {0x6f, {false, false, true}}, {0x7f, {false, false, false}}, {0x0f, {true, true, true}},
    };
    for (const Case& c : cases) {
        for (int chip = 0; chip < 3; ++chip) {
            BoardRig board("spcforce");
            for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            fake_host.keep_samples = true;
            for (const u8 command : {0x80, 0x10, 0x90}) {
                board.out(MCS48_PORT_P1, command, sound_cpu);
                board.out(MCS48_PORT_P2, c.select, sound_cpu);
                board.out(MCS48_PORT_P2, 0xff, sound_cpu);
            }
            for (int other = 0; other < 3; ++other) {
                if (other != chip) mixer_set_channel_level(other, 0);
            }
            heard(board, 1);
            EXPECT_EQ(heard(board, 2).is_silent(), !c.chips[chip])
                << std::hex << int(c.select) << " chip " << chip;
            fake_host.keep_samples = false;
        }
    }
}

// The 8035's interrupt is held while bit 3 of 0x7001 is low. Its program here opens the interrupt
// and, in its handler at 3, counts in A and writes the count to port 2, read back from there.
TEST(SpcforceProbe, Bit3Of7001HoldsTheSoundCpusInterrupt) {
    BoardRig board("spcforce", program_of(REGION_TYPE_CPU2, {{0x000, {0x04, 0x10}},
                                                             {0x003, {0x17, 0x3a, 0x93}},
                                                             {0x010, {0x27, 0x05, 0x04, 0x12}}}));
    board.write(0x7001, 0x08);
    board.run_frames(2);
    const u8 released = board.in(MCS48_PORT_P2, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_P2, sound_cpu), released) << "bit 3 high";
    board.write(0x7001, 0x00);
    board.run_frames(1);
    const u8 held = board.in(MCS48_PORT_P2, sound_cpu);
    EXPECT_NE(held, released) << "bit 3 low";
    board.write(0x7001, 0x08);
    board.run_frames(1);
    const u8 again = board.in(MCS48_PORT_P2, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_P2, sound_cpu), again) << "released again";
}

// The main CPU's vblank interrupt is RST 7.5, held once a frame. The 8085A acknowledges only INTR,
// so the hold is never released by an acknowledge: each frame must still bring exactly one entry,
// counted at 0x4000 by a program that unmasks RST 7.5.
TEST(SpcforceProbe, EachFrameBringsOneRst75) {
    BoardRig board(
        "spcforce",
        program_of(REGION_TYPE_CPU1,
                   {// lxi sp,4400h; mvi a,08h; sim; ei; jmp *
                    {0x0000, {0x31, 0x00, 0x44, 0x3e, 0x08, 0x30, 0xfb, 0xc3, 0x07, 0x00}},
                    // push psw; lda 4000h; inr a; sta 4000h; pop psw; ei; ret
                    {0x003c, {0xf5, 0x3a, 0x00, 0x40, 0x3c, 0x32, 0x00, 0x40, 0xf1, 0xfb, 0xc9}}}));
    board.run_frames(1);
    for (int frame = 1; frame <= 3; ++frame) {
        const u8 before = board.read(0x4000);
        board.run_frames(1);
        EXPECT_EQ(u8(board.read(0x4000) - before), 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace vesk
