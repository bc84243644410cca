// The Exidy boards' sound against its description, heard at the output: each DAC's levels as
// the board writes them (unsigned: 0 silent, the swing upward from there), the Targ family's
// tone and the sound board's square waves at the pitches their counts give.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// The level a DAC holds, once the frame of its write has gone.
double level_after(BoardRig& board) {
    heard(board, 1);
    return heard(board, 2).mean();
}

void quiet_cpus(int count) {
    for (int cpu = 0; cpu < count; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

struct Listening {
    Listening() { fake_host.keep_samples = true; }
    ~Listening() { fake_host.keep_samples = false; }
};

struct DacWrite {
    int cpu;
    u32 address;
    u8 data;
    double level;  // heard: the unsigned byte twice over, halved, at the DAC's mixing level
};

// Targ's effects latch bit 0 puts 255 or 0 on its DAC (level 100); Circus's sound bits 1 or 0
// put 0x7f or 0 on its DAC (level 255: a quarter); Wai Wai Jockey's sound CPU writes the byte.
TEST(ExidySoundProbe, EachDacThroughItsUnsignedLevels) {
    struct Case {
        const char* game;
        int cpus;
        std::vector<DacWrite> writes;
    } const cases[] = {
        {"targ", 1, {{0, 0x5200, 0x01, 32767}, {0, 0x5200, 0x00, 0}, {0, 0x5200, 0x01, 32767}}},
        {"circus",
         1,
         {{0, 0x8000, 0x13, 0x7f7f / 2 * 25 / 100.0},
          {0, 0x8000, 0x20, 0x7f7f / 2 * 25 / 100.0},  // other sounds leave the DAC
          {0, 0x8000, 0x05, 0}}},
        {"wwjgtin",
         2,
         {{1, 0xb003, 0x80, 0x8080 / 2}, {1, 0xb003, 0xff, 0xffff / 2}, {1, 0xb003, 0x00, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        quiet_cpus(c.cpus);
        const Listening listening;
        EXPECT_NEAR(level_after(board), 0, 1) << "silent at the start";
        for (const DacWrite& w : c.writes) {
            board.write(w.address, w.data, w.cpu);
            EXPECT_NEAR(level_after(board), w.level, 40) << int(w.data);
        }
    }
}

// The tone's 32-step wave steps at base / (255 - f) a second: base 525,000 where the byte is the
// tone (Spectar), 125,000 on Targ, whose rising bit 0 steps through its table of tones (the
// second entry 229, then with bit 1 the second half's third, 201). It sounds once effects bit 7 has
// risen, and stops when it falls.
TEST(ExidySoundProbe, TheTargToneAtItsPitch) {
    struct Step {
        u32 address;
        u8 data;
        double hertz;  // 0: silent
    };
    struct Case {
        const char* game;
        std::vector<Step> steps;
    } const cases[] = {
        {"spectar",
         {{0x5201, 200, 0},
          {0x5200, 0x80, 0},
          {0x5201, 200, 525000.0 / 55 / 32},
          {0x5201, 155, 525000.0 / 100 / 32},
          {0x5201, 255, 0},
          {0x5201, 155, 525000.0 / 100 / 32},
          {0x5200, 0x00, 0}}},
        {"targ",
         {{0x5200, 0x80, 0},
          {0x5201, 0x01, 125000.0 / 26 / 32},
          {0x5201, 0x00, 125000.0 / 26 / 32},
          {0x5201, 0x03, 125000.0 / 54 / 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        quiet_cpus(1);
        const Listening listening;
        for (const Step& s : c.steps) {
            board.write(s.address, s.data);
            heard(board, 1);
            const Waveform played = heard(board, 8);
            if (s.hertz == 0) {
                EXPECT_LT(played.swing(), 100) << int(s.address) << " " << int(s.data);
            } else {
                EXPECT_NEAR(played.pitch(), s.hertz, s.hertz * 0.03)
                    << int(s.address) << " " << int(s.data);
            }
        }
    }
}

// The sound board's 8253: a control word with a mode enables its counter, and the counter's
// count gives a square of 1,789,772 / count Hz and 0x1555 high; mode 0 disables it again.
TEST(ExidySoundProbe, TheSoundBoardsTonesAtTheirCounts) {
    BoardRig board("venture");
    quiet_cpus(2);
    const Listening listening;
    const auto sound = [&](u32 address, u8 data) { board.write(address, data, 1); };
    struct Case {
        u8 control;
        u16 count;
        double hertz;
    } const cases[] = {{0x36, 1000, 1789.772}, {0x76, 2000, 894.886}, {0xb6, 600, 2982.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.control));
        const u32 counter = 0x1800 + (c.control >> 6);
        sound(0x1803, c.control);
        sound(counter, u8(c.count));
        sound(counter, u8(c.count >> 8));
        heard(board, 1);
        const Waveform played = heard(board, 8);
        EXPECT_NEAR(played.pitch(), c.hertz, c.hertz * 0.02);
        EXPECT_NEAR(played.swing(), 0x1555, 0x1555 * 0.02);
        EXPECT_NEAR(played.lowest(), 0, 2);
        sound(0x1803, u8(c.control & 0xc0));  // mode 0: off
        heard(board, 1);
        EXPECT_LT(heard(board, 4).swing(), 2);
    }
}

// The 8253 answers through the whole of 0x1800-0x1fff by the offset's low two bits: counter 1 at
// 0x1ffd and the control word at 0x1fff play as at 0x1801 and 0x1803; a control word naming
// counter 3 changes nothing, and counter 1's mode 0 through 0x1c03 stops it.
TEST(ExidySoundProbe, TheToneRegistersRepeatThroughTheirWindow) {
    BoardRig board("venture");
    quiet_cpus(2);
    const Listening listening;
    const auto sound = [&](u32 address, u8 data) { board.write(address, data, 1); };
    sound(0x1fff, 0x76);  // counter 1, mode 3
    sound(0x1ffd, u8(2000 & 0xff));
    sound(0x1ffd, u8(2000 >> 8));
    heard(board, 1);
    EXPECT_NEAR(heard(board, 8).pitch(), 894.886, 894.886 * 0.02);
    sound(0x1ffb, 0xf0);  // counter 3, mode 0
    heard(board, 1);
    EXPECT_NEAR(heard(board, 8).pitch(), 894.886, 894.886 * 0.02) << "counter 3 changes nothing";
    sound(0x1c03, 0x40);  // counter 1, mode 0
    heard(board, 1);
    EXPECT_LT(heard(board, 4).swing(), 2);
}

// The 6840 answers through 0x2800-0x2fff by the offset's low three bits and the effects latch
// through 0x3000-0x3700 by its low two: timer 2's control at 0x2ff9 lets 0x2ff8 reach timer 1's,
// the latch's high byte at 0x2ffa and its low byte at 0x2ffb load timer 1, volume 1 at 0x36fd;
// the effects byte at 0x3700 with bit 1 mutes timer 1.
TEST(ExidySoundProbe, TheTimersAndEffectsLatchRepeatThroughTheirWindows) {
    BoardRig board("venture");
    quiet_cpus(2);
    const Listening listening;
    const auto sound = [&](u32 address, u8 data) { board.write(address, data, 1); };
    constexpr u16 latch = 999;
    sound(0x2ff9, 0x01);
    sound(0x2ff8, 0x82);  // output on, E clock, 16 bits
    sound(0x2ffa, latch >> 8);
    sound(0x2ffb, latch & 0xff);
    sound(0x36fd, 7);
    heard(board, 1);
    const Waveform played = heard(board, 8);
    const double hertz = 894'886.0 / (2 * (latch + 1));
    EXPECT_NEAR(played.pitch(), hertz, hertz * 0.02);
    EXPECT_NEAR(played.swing(), 5461, 5461 * 0.02);
    sound(0x3700, 0x02);
    heard(board, 1);
    EXPECT_LT(heard(board, 4).swing(), 2) << "timer 1 muted";
}

// What each of the stream's sources adds, heard alone or beside another. A 6840 timer in 16-bit
// mode toggles every latch + 1 clocks; in dual 8-bit mode its low byte counts latch low + 1
// clocks for each step of the high byte, and the output is high for the last of high + 1 such
// runs; timer 3 with control bit 0 counts E clocks divided by 8. The noise flip-flop toggles on a
// 0 followed by a 1 among the random bits (one in four) and rises on every second toggle: one
// noise clock in eight bits, a bit an E clock, or a bit a rise of timer 1 with effects bit 0.
// Volumes are (byte AND 7) x 5461 / 7; an 8253 counter is a square of 1,789,772 / count Hz,
// 0x1555 high.
TEST(ExidySoundProbe, EachSourceOfTheStreamAtItsRateAndLevel) {
    struct Write {
        u32 address;
        u8 data;
    };
    struct Case {
        const char* what;
        std::vector<Write> writes;
        double hertz;  // 0: a level that holds
        double swing;
        double mean;    // below 0: not measured (noise)
        double spread;  // allowed, of the pitch
    };
    constexpr double e = 894'886;
    const Case cases[] = {
        // Timer 2, dual 8-bit: latch 0x0363, 4 runs of 100 clocks, high for the last.
        {"dual 8-bit timer",
         {{0x2801, 0x86}, {0x2804, 0x03}, {0x2805, 0x63}, {0x3002, 7}},
         e / 400,
         5461,
         5461 / 4.0,
         0.02},
        // Timer 3 through offset 0 (timer 2's control bit 0 clear), divided by 8: 2 x 100 x 8.
        {"timer 3 divided by 8",
         {{0x2800, 0x83}, {0x2806, 0}, {0x2807, 99}, {0x3003, 7}},
         e / 1600,
         5461,
         5461 / 2.0,
         0.02},
        {"timer 1 at volume byte 1 (780), the byte's bits 3-7 not counted",
         {{0x2801, 0x01}, {0x2800, 0x82}, {0x2802, 0}, {0x2803, 99}, {0x3001, 0xf9}},
         e / 200,
         780,
         390,
         0.02},
        // Timer 2 on the noise: a clock in 8 E clocks, toggling every 20.
        {"timer 2 on the noise of the E clock",
         {{0x2801, 0x80}, {0x2804, 0}, {0x2805, 19}, {0x3002, 7}},
         e / (8 * 40),
         5461,
         -1,
         0.12},
        // Timer 1 toggling every E clock rises at e / 2, a noise bit each, muted by effects bit 1.
        {"timer 2 on the noise of timer 1's rises",
         {{0x2801, 0x01},
          {0x2800, 0x82},
          {0x2802, 0},
          {0x2803, 0},
          {0x2801, 0x80},
          {0x2804, 0},
          {0x2805, 19},
          {0x3002, 7},
          {0x3000, 0x03}},
         e / 2 / (8 * 40),
         5461,
         -1,
         0.12},
        // Timer 1's control bit 0 holds all three: only counter 1 of the 8253 is heard.
        {"the timers held leave the 8253's tone",
         {{0x2801, 0x82},
          {0x2804, 0},
          {0x2805, 99},
          {0x3002, 7},
          {0x1803, 0x76},
          {0x1801, 0xd0},
          {0x1801, 0x07},
          {0x2801, 0x83},
          {0x2800, 0x01}},
         1'789'772.0 / 2000,
         0x1555,
         0x1555 / 2.0,
         0.02},
        // A count of 0 stops the accumulator: the level holds, high or low.
        {"an 8253 counter loaded with 0",
         {{0x1803, 0x36}, {0x1800, 0xe8}, {0x1800, 0x03}, {0x1800, 0}, {0x1800, 0}},
         0,
         0,
         -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("venture");
        quiet_cpus(2);
        const Listening listening;
        for (const Write& w : c.writes) board.write(w.address, w.data, 1);
        heard(board, 1);
        const Waveform played = heard(board, 8);
        if (c.hertz == 0) {
            EXPECT_LT(played.swing(), 2);
            continue;
        }
        EXPECT_NEAR(played.pitch(), c.hertz, c.hertz * c.spread);
        EXPECT_NEAR(played.swing(), c.swing, c.swing * 0.02);
        if (c.mean >= 0) {
            EXPECT_NEAR(played.mean() - played.lowest(), c.mean, c.swing * 0.03);
        }
    }
}

}  // namespace
}  // namespace vesk
