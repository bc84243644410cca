// The interrupts that the main CPUs of Data East's 8-bit boards and of Bomb Jack take, counted by
// programs of our own that add one to a byte of RAM for each: Karate Champ's and Bomb Jack's
// gated vertical blank NMI, Fire Trap's that a write of 1 turns off, Break Thru's and Darwin's
// enables of their own, Break Thru's coin interrupt in every frame of a coin, and Shoot Out's and
// Express Raider's one NMI for each coin.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// Z80: interrupts off and a loop; the NMI adds one to `count`.
RomFiller z80_nmi_count(u16 stack, u16 count, int region = REGION_TYPE_CPU1) {
    const u8 lo = u8(count), hi = u8(count >> 8);
    return region_with(region,
                       {{0x0000, {0x31, u8(stack), u8(stack >> 8), 0xf3, 0x18, 0xfe}},
                        {0x0066, {0xf5, 0x3a, lo, hi, 0x3c, 0x32, lo, hi, 0xf1, 0xed, 0x45}}});
}

// 6502 at 8000: a loop; the NMI adds one to zero-page 10.
const RomFiller m6502_nmi_count =
    region_with(REGION_TYPE_CPU1, {{0x8000, {0x4c, 0x00, 0x80}},
                                   {0x8010, {0xe6, 0x10, 0x40}},
                                   {0xfffa, {0x10, 0x80, 0x00, 0x80, 0x10, 0x80}}});

// A sound 6502 at 8000: interrupts opened and a loop; the IRQ adds one to zero-page 10, the NMI
// returns at once.
RomFiller m6502_irq_count(u32 folded_from = 0) {
    return region_with(REGION_TYPE_CPU2,
                       {{0x8000, {0x58, 0x4c, 0x01, 0x80}},
                        {0x8010, {0xe6, 0x10, 0x40}},
                        {0x8020, {0x40}},
                        {0xfffa, {0x20, 0x80, 0x00, 0x80, 0x10, 0x80}}},
                       folded_from);
}

// 6809 at 8000: the stack set (which arms the NMI), interrupts opened and a loop; the NMI adds
// one to 1400, the IRQ to 1401.
const RomFiller m6809_counts =
    region_with(REGION_TYPE_CPU1, {{0x8000, {0x10, 0xce, 0x18, 0x00, 0x1c, 0xef, 0x20, 0xfe}},
                                   {0x8010, {0x7c, 0x14, 0x00, 0x3b}},
                                   {0x8020, {0x7c, 0x14, 0x01, 0x3b}},
                                   {0xfff8, {0x80, 0x20, 0x80, 0x00, 0x80, 0x10, 0x80, 0x00}}});

// A step's writes, then a number of frames that raise that many interrupts. The vertical blank's
// come at a frame's end, so the last may wait for the next frame to be taken.
struct Step {
    std::function<void(BoardRig&)> write;
    int frames;
    u8 count;
    bool last_frame_raises = false;
};

void expect_counts(const char* game, const RomFiller& roms, u32 count_at,
                   std::initializer_list<Step> steps) {
    BoardRig board(game, roms);
    u8 total = 0;
    int step = 0;
    for (const Step& s : steps) {
        if (s.write) s.write(board);
        board.run_frames(s.frames);
        total = u8(total + s.count);
        const u8 taken = board.read(count_at);
        if (!s.last_frame_raises || taken != total - 1) {
            EXPECT_EQ(taken, total) << game << " after step " << step;
        }
        ++step;
    }
}

TEST(DecoEarlyInterrupts, EachBoardTakesItsVerticalBlankAndCoinInterrupts) {
    const auto io = [](u32 port, u8 value) { return [=](BoardRig& b) { b.out(port, value); }; };
    const auto poke = [](u32 address, u8 value) {
        return [=](BoardRig& b) { b.write(address, value); };
    };
    const auto ports = [](int port, u16 value) {
        return [=](BoardRig&) { set_port(port, value); };
    };

    // Karate Champ: off at the start, on with port 0x81's bit 0.
    expect_counts("kchamp", z80_nmi_count(0xe000, 0xc000), 0xc000,
                  {{{}, 3, 0}, {io(0x81, 0x01), 3, 3, true}, {io(0x81, 0x00), 3, 0}});
    // Fire Trap: a 1 at f004 turns it off, a 0 on.
    expect_counts(
        "firetrap", z80_nmi_count(0xd000, 0xc000), 0xc000,
        {{poke(0xf004, 0x01), 3, 0}, {poke(0xf004, 0x00), 3, 3, true}, {poke(0xf004, 0x01), 3, 0}});
    // Bomb Jack: b000's enable.
    expect_counts(
        "bombjack", z80_nmi_count(0x9000, 0x8000), 0x8000,
        {{poke(0xb000, 0x00), 3, 0}, {poke(0xb000, 0x01), 3, 3, true}, {poke(0xb000, 0x00), 3, 0}});

    // Break Thru: off at the start; 1803's bit 0 clear turns it on, 0x01 off again; a coin or the
    // service switch (port 2 bits 5-7, low) interrupts every frame it is in.
    expect_counts("brkthru", m6809_counts, 0x1400,
                  {{{}, 3, 0}, {poke(0x1803, 0x02), 3, 3, true}, {poke(0x1803, 0x01), 3, 0}});
    expect_counts("brkthru", m6809_counts, 0x1401,
                  {{ports(2, 0xff), 2, 0},
                   {ports(2, 0xdf), 3, 3, true},
                   {ports(2, 0x7f), 2, 2, true},
                   {ports(2, 0xff), 2, 0}});
    // Darwin: any value at 0803 but 0 turns it on.
    expect_counts("darwin", m6809_counts, 0x1400,
                  {{{}, 3, 0}, {poke(0x0803, 0x02), 3, 3, true}, {poke(0x0803, 0x00), 3, 0}});

    // Shoot Out: one NMI for each coin, held or not; another after both coin bits read 0 for a
    // frame. Express Raider the same with its coin bits low.
    expect_counts("shootout", m6502_nmi_count, 0x10,
                  {{ports(2, 0x40), 4, 1}, {ports(2, 0x00), 2, 0}, {ports(2, 0x80), 3, 1}});
    expect_counts("wexpress", m6502_nmi_count, 0x10,
                  {{ports(3, 0x80), 4, 1}, {ports(3, 0xc0), 2, 0}, {ports(3, 0x40), 3, 1}});
}

// The sound CPUs fed by an MSM5205 are asked for a byte every second sample: Fire Trap's IRQ only
// while 2400's bit 1 is set, Pocket Gal's always, at 8,000 samples a second (384 kHz / 48): 200 in
// three frames. Karate Champ VS's NMI while port 5's bit 1 is set, at 375 kHz / 96 a second: some
// 97 in three frames; the standard board's 125 a second while port 5's bit 7 is set, some 6 in
// three frames. Counted by the sound CPU's own program; the count may lag the frames by one.
TEST(DecoEarlyInterrupts, EachSoundCpuIsAskedForItsSamplesAtItsRate) {
    constexpr int sound_cpu = 1;
    struct Case {
        const char* game;
        RomFiller program;
        u32 count_at;
        std::function<void(BoardRig&, bool on)> enable;
        int in_three_frames;
    };
    const Case cases[] = {
        {"firetrap", m6502_irq_count(), 0x10,
         [](BoardRig& b, bool on) { b.write(0x2400, on ? 0x03 : 0x01, sound_cpu); }, 200},
        {"pcktgal", m6502_irq_count(0x10000), 0x10, [](BoardRig&, bool) {}, 200},
        {"kchampvs", z80_nmi_count(0xffff, 0x6000, REGION_TYPE_CPU2), 0x6000,
         [](BoardRig& b, bool on) { b.out(0x05, on ? 0x03 : 0x01, sound_cpu); }, 97},
        {"kchamp", z80_nmi_count(0xe300, 0xe000, REGION_TYPE_CPU2), 0xe000,
         [](BoardRig& b, bool on) { b.out(0x05, on ? 0x80 : 0x00, sound_cpu); }, 6},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, c.program);
        const bool gated = std::string_view(c.game) != "pcktgal";
        if (gated) {
            c.enable(board, false);
            board.run_frames(3);
            EXPECT_EQ(board.read(c.count_at, sound_cpu), 0) << c.game << " off";
        }
        c.enable(board, true);
        board.write(c.count_at, 0, sound_cpu);
        board.run_frames(3);
        const int taken = board.read(c.count_at, sound_cpu);
        EXPECT_GE(taken, c.in_three_frames - 2) << c.game;
        EXPECT_LE(taken, c.in_three_frames + 2) << c.game;
    }
}

// Karate Champ's main CPU resets the sound CPU by reading port 0xa8, the VS board's by writing a
// value with bit 0 clear to port 0x02. The sound CPU's program adds one to a byte at each start.
TEST(DecoEarlyInterrupts, KarateChampsMainCpuResetsTheSoundCpu) {
    constexpr int sound_cpu = 1;
    const auto starts = [](u16 count) {
        const u8 lo = u8(count), hi = u8(count >> 8);
        return region_with(REGION_TYPE_CPU2,
                           {{0x0000, {0x3a, lo, hi, 0x3c, 0x32, lo, hi, 0x18, 0xfe}}});
    };
    {
        BoardRig board("kchamp", starts(0xe000));
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe000, sound_cpu), 1);
        EXPECT_EQ(board.in(0xa8), 0);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe000, sound_cpu), 2) << "after the read at 0xa8";
    }
    BoardRig board("kchampvs", starts(0x6000));
    board.run_frames(1);
    board.out(0x02, 0x01);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x6000, sound_cpu), 1) << "bit 0 set";
    board.out(0x02, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x6000, sound_cpu), 2) << "bit 0 clear";
}

// Karate Champ's sound control at the sound CPU's port 5 enables its NMI by bit 7; the VS board's
// by bit 1, and holds its MSM5205 in reset while bit 0 is clear. Each is written with the other
// bits set and clear, and the enable and the reset read from the state.
TEST(DecoEarlyInterrupts, KarateChampsSoundNmiEnableIsItsControlsBit) {
    for (const auto& [game, enable] :
         {std::pair<const char*, u8>{"kchamp", 0x80}, {"kchampvs", 0x02}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (const u8 data : {enable, u8(~enable), u8(0xff), u8(0x00), u8(enable | 1), u8(0x04)}) {
            board.out(0x05, data, 1);
            const std::vector<u8> image = state_image_save();
            EXPECT_EQ(state_entry<bool>(image, "kchamp 0 1"), (data & enable) != 0)
                << std::hex << int(data);
            if (enable == 0x02) {
                EXPECT_EQ(state_entry<bool>(image, "MSM5205 0 reset"), !(data & 1))
                    << std::hex << int(data);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
