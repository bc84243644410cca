// The Aztarac board against the values its description gives: the vector list's objects where
// their origins and signed offsets put them (y growing upward) in their header's or their own
// colour and intensity, the sound CPU's timer interrupt and its status bit, the stick's word, the
// battery RAM at the start and the ports.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

struct Word {
    u32 plane, index;
    u16 value;
};

struct Beam {
    Rectangle lit;          // round every pixel that is not black
    std::set<u32> colours;  // xRRRRRGGGGGBBBBB
};

// The list runs as the program's write to 0xffb000 turns it into the beam's path.
Beam beam_of(BoardRig& board, const std::vector<Word>& words) {
    for (const Word& w : words)
        board.write<u16>(0xff8000 + w.plane * 0x1000 + 2 * w.index, w.value);
    board.write<u16>(0xffb000, 1);
    const std::vector<u32> picture = draw_picture();
    const int width = Machine->physical_visible_area.width();
    Beam beam{{0, -1, 0, -1}, {}};
    for (int i = 0; i < int(picture.size()); ++i) {
        if (picture[size_t(i)] == 0) continue;
        const int x = i % width, y = i / width;
        beam.lit = beam.colours.empty()
                       ? Rectangle{x, x, y, y}
                       : Rectangle{std::min(beam.lit.min_x, x), std::max(beam.lit.max_x, x),
                                   std::min(beam.lit.min_y, y), y};
        beam.colours.insert(picture[size_t(i)]);
    }
    return beam;
}

u32 red(u32 c) { return c >> 10 & 31; }
u32 green(u32 c) { return c >> 5 & 31; }
u32 blue(u32 c) { return c & 31; }

// Entry 0 names definition 16 (bits 1-11) at origin (x0, y0); entry 1 ends the list. The
// definition's header, its count K = 0 (one point) and the point's own word and offsets.
std::vector<Word> one_point(u16 x0, u16 y0, u16 header, u16 word, u16 dx, u16 dy) {
    return {{0, 0, 16 << 1}, {1, 0, x0},    {2, 0, y0},  {0, 1, 0x4000}, {0, 16, header},
            {2, 16, 0},      {0, 17, word}, {1, 17, dx}, {2, 17, dy}};
}

TEST(AztaracProbe, EachPointLandsWhereItsSignedOffsetsPutIt) {
    BoardRig board("aztarac");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const int cx = Machine->physical_visible_area.width() / 2;
    const int cy = Machine->physical_visible_area.height() / 2;

    const Beam right = beam_of(board, one_point(0, 0, 0x8015, 0x0100, 100, 0));
    EXPECT_EQ(right.lit.min_y, right.lit.max_y);
    EXPECT_NEAR(right.lit.min_y, cy, 1);
    EXPECT_NEAR(right.lit.min_x, cx, 1);
    EXPECT_GT(right.lit.max_x, cx + 20);

    // y grows upward; the origin's y of 0x3ce is -50, below the centre.
    const Beam up = beam_of(board, one_point(0, 0x3ce, 0x8015, 0x0100, 0, 100));
    EXPECT_EQ(up.lit.min_x, up.lit.max_x);
    EXPECT_GT(up.lit.max_y, cy + 5) << "the origin below the centre";
    EXPECT_LT(up.lit.min_y, cy - 5) << "the point 50 above it";

    // An x offset of 0x39c is -100: the line runs left from an origin at 0.
    const Beam left = beam_of(board, one_point(0, 0, 0x8015, 0x0100, 0x39c, 0));
    EXPECT_NEAR(left.lit.max_x, cx, 1);
    EXPECT_LT(left.lit.min_x, cx - 20);
}

// Header 0x8015: red, green and blue 0x55 at intensity 0x80 for a point whose word's high byte is
// not 0; a point whose high byte is 0 only moves. With a header of high byte 0 each point takes its
// own word: 0xff30 is red 0xff alone at intensity 0xff, 0xff0c green alone.
TEST(AztaracProbe, EachPointTakesItsHeadersColourOrItsOwn) {
    BoardRig board("aztarac");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const Beam grey = beam_of(board, one_point(0, 0, 0x8015, 0x0100, 100, 0));
    ASSERT_FALSE(grey.colours.empty());
    for (const u32 c : grey.colours) {
        EXPECT_EQ(red(c), green(c));
        EXPECT_EQ(green(c), blue(c));
    }
    EXPECT_TRUE(beam_of(board, one_point(0, 0, 0x8015, 0x0000, 100, 0)).colours.empty())
        << "a move";
    const Beam bright = beam_of(board, one_point(0, 0, 0xff15, 0x0100, 100, 0));
    EXPECT_GT(red(*bright.colours.rbegin()), red(*grey.colours.rbegin())) << "intensity 0xff";

    const Beam own_red = beam_of(board, one_point(0, 0, 0x0015, 0xff30, 100, 0));
    ASSERT_FALSE(own_red.colours.empty());
    for (const u32 c : own_red.colours) EXPECT_EQ(green(c) + blue(c), 0u) << std::hex << c;
    const Beam own_green = beam_of(board, one_point(0, 0, 0x0015, 0xff0c, 100, 0));
    ASSERT_FALSE(own_green.colours.empty());
    for (const u32 c : own_green.colours) EXPECT_EQ(red(c) + blue(c), 0u) << std::hex << c;
}

// A sound program that counts its interrupts at 0x8000, and with `clear` writes 0x9000 in each.
RomFiller counting_program(bool clear) {
    std::vector<u8> handler = {0x34};                              // inc (hl)
    if (clear) handler.insert(handler.end(), {0x32, 0x00, 0x90});  // ld (0x9000),a
    handler.insert(handler.end(), {0xfb, 0xed, 0x4d});             // ei; reti
    return region_with(
        REGION_TYPE_CPU2,
        {{0x0000, {0x31, 0x00, 0x88, 0x21, 0x00, 0x80, 0xed, 0x56, 0xfb, 0x76, 0x18, 0xfd}},
         {0x0038, handler}});
}

// The 100 Hz timer turns status bit 4 over at each tick and interrupts when it becomes set: every
// second tick while the sound CPU leaves it, every tick while it clears it.
TEST(AztaracProbe, TheTimerInterruptsAsOftenAsTheSoundCpuClearsBit4) {
    for (const bool clear : {false, true}) {
        BoardRig board("aztarac", counting_program(clear));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write(0x8000, 0, 1);
        board.run_frames(40);  // a second
        EXPECT_NEAR(board.read(0x8000, 1), clear ? 100 : 50, 2) << "clear " << clear;
    }
}

// Every interrupt the 68000 takes goes through vector 12 (address 0x30), not the level's own: a
// program that counts at 0xffe000 there and at 0xffe002 through level 4's autovector.
TEST(AztaracProbe, TheFrameInterruptTakesVector12) {
    const auto words = [](std::initializer_list<u16> list) {
        std::vector<u8> bytes;
        for (const u16 w : list) bytes.insert(bytes.end(), {u8(w >> 8), u8(w)});
        return bytes;
    };
    BoardRig board("aztarac", region_with(REGION_TYPE_CPU1,
                                          {{0x000, words({0x0000, 0xf000, 0x0000, 0x0400})},
                                           {0x030, words({0x0000, 0x0500})},
                                           {0x070, words({0x0000, 0x0600})},
                                           {0x400, words({0x46fc, 0x2000, 0x60fe})},
                                           {0x500, words({0x5279, 0x00ff, 0xe000, 0x4e73})},
                                           {0x600, words({0x5279, 0x00ff, 0xe002, 0x4e73})}}));
    board.run_frames(10);
    EXPECT_GE(board.read<u16>(0xffe000), 9);
    EXPECT_EQ(board.read<u16>(0xffe002), 0);
}

// ((port 0 - 15) << 8) | ((port 1 - 15) & 0xff): the stick's x of 5 reads -10 in the high byte.
TEST(AztaracProbe, TheStickReadsFromItsCentre) {
    BoardRig board("aztarac");
    set_port(0, 0x05);
    set_port(1, 0x1e);
    EXPECT_EQ(board.read<u16>(0x027000), 0xf60f);
    set_port(0, 0x0f);
    set_port(1, 0x00);
    EXPECT_EQ(board.read<u16>(0x027000), 0x00f1);
}

// The battery RAM starts filled with 0xff; port 3 and the dial each at their word.
TEST(AztaracProbe, TheBatteryRamStartsErasedAndEachPortReadsAtItsWord) {
    {
        BoardRig board("aztarac");
        EXPECT_EQ(board.read<u16>(0x022000), 0xffff);
        EXPECT_EQ(board.read<u16>(0x0220fe), 0xffff);
    }
    expect_port_reads("aztarac", {{0x027004, 3}, {0x02700c, 2}}, 16);
}

// The battery RAM's 128 words at 0x022000-0x0220fe keep four bits each; reads past them, to
// 0x022fff, see them again round the 128 words, and writes there store nothing.
TEST(AztaracProbe, TheBatteryRamAndItsReadsPastIt) {
    BoardRig board("aztarac");
    for (const auto& [address, word] : {std::pair<u32, u16>{0x022000, 0x1235},
                                        {0x0220fe, 0x000a},
                                        {0x022100, 0x0000},
                                        {0x022ffe, 0x0000}}) {
        board.write<u16>(address, word);
    }
    const struct {
        u32 address;
        u16 word;
    } reads[] = {{0x022000, 0xfff5}, {0x0220fe, 0xfffa}, {0x022100, 0xfff5},
                 {0x0221fe, 0xfffa}, {0x022f00, 0xfff5}, {0x022ffe, 0xfffa}};
    for (const auto& r : reads)
        EXPECT_EQ(board.read<u16>(r.address), r.word) << std::hex << r.address;
}

// What the program keeps in the battery RAM is there in the next run.
TEST(AztaracProbe, TheBatteryRamKeepsItsSettingsBetweenRuns) {
    BoardRig board("aztarac");
    board.write<u16>(0x022000, 0x0003);
    board.write<u16>(0x0220fe, 0x000c);
    board.restart();
    EXPECT_EQ(board.read<u16>(0x022000), 0xfff3);
    EXPECT_EQ(board.read<u16>(0x0220fe), 0xfffc);
}

}  // namespace
}  // namespace vesk
