/*
 * Drives the POKEY emulation through its register handlers and checks the recorded waveform, the
 * masks given to the interrupt callback and the values read back. The fixture starts a two-chip
 * machine, and its tests write registers of chip 0 and then advance emulated time. Chip 0's
 * callback appends to one shared vector, so a test clears it when only later interrupts should
 * count.
 */
#include "audio/psg/pokey.h"

#include "audio/register_noise.h"
#include "core/state_image.h"

namespace vesk {
namespace {

enum { AUDF1, AUDC1, AUDF2, AUDC2, AUDF3, AUDC3, AUDF4, AUDC4, AUDCTL, STIMER, SKRES, POTGO };
// Reads and writes share offsets but not registers: 8 is AUDCTL when written and ALLPOT when read,
// 9 is STIMER and KBCODE, 10 is SKRES and RANDOM.
enum { ALLPOT = 8, KBCODE, RANDOM, SEROUT = 13, IRQ, SK };

constexpr int pokey_clock = 1789790;
std::vector<int> interrupts;

constexpr POKEYInterface two_chips{
    .num = 2,
    .baseclock = pokey_clock,
    .mixing_level = {100, 100},
    .pot1_r = {[](u32) -> u8 { return 250; }},
    .allpot_r = {nullptr, [](u32) -> u8 { return 0x5a; }},
    .interrupt_cb = {[](int mask) { interrupts.push_back(mask); }},
};

using Writes = std::vector<std::pair<u32, u8>>;

struct POKEY : testing::Test {
    POKEY() {
        interrupts.clear();
        machine.start();
    }
    static void send(const Writes& writes) {
        for (const auto& [reg, data] : writes) POKEY_0_w(reg, data);
    }

    SoundMachine machine{two_chips};
};

// Each case pairs its writes with the clocks in one full wave, two passes of the divider. AUDF1 at
// 0x1f makes 32 steps of 28 clocks, so 1792 clocks or about 999 Hz; the pair joined by 0x50 takes
// 0x134 + 7 = 315 clocks a pass.
TEST_F(POKEY, DividesItsClockAsTheControlRegisterSays) {
    const std::pair<Writes, double> cases[] = {
        {{{AUDF1, 0x1f}, {AUDC1, 0xaf}}, 2 * 32 * 28},
        {{{AUDCTL, 0x01}, {AUDF4, 9}, {AUDC4, 0xaf}}, 2 * 10 * 114},
        {{{AUDCTL, 0x20}, {AUDF3, 250}, {AUDC3, 0xaf}}, 2 * 254},
        {{{AUDCTL, 0x50}, {AUDC2, 0xaf}, {AUDF2, 0x01}, {AUDF1, 0x34}}, 2 * (0x134 + 7)},
        {{{AUDCTL, 0x08}, {AUDC4, 0xaf}, {AUDF4, 0x01}, {AUDF3, 0x10}}, 2 * 0x111 * 28},
    };
    for (const auto& [writes, clocks] : cases) {
        // Clears the previous case, whose AUDCTL bits and volumes would otherwise alter this tone.
        for (u32 reg = AUDF1; reg <= AUDCTL; ++reg) POKEY_0_w(reg, 0);
        send(writes);
        const Waveform tone = machine.record(0.3).left;
        EXPECT_NEAR(tone.pitch() * clocks / pokey_clock, 1, 0.005) << clocks;
        EXPECT_EQ(tone.swing(), 11160);
    }
}

TEST_F(POKEY, HoldsAtHalfLevelWhatItCannotPlay) {
    // The first write asks for a bare volume, the second for a tone only a few clocks long; both
    // settle at 5580, half of the full 11160 swing.
    for (const Writes& writes : {Writes{{AUDC1, 0x1f}}, Writes{{AUDCTL, 0x40}, {AUDC1, 0xaf}}}) {
        machine.skip_frames(1);
        send(writes);
        const Waveform level = machine.record(0.05).left.between(0.001, 1);
        EXPECT_EQ(level.lowest(), 5580);
        EXPECT_EQ(level.highest(), 5580);
    }
}

TEST_F(POKEY, ShapesAChannelByPolynomialOrHighPass) {
    send({{AUDF1, 15}, {AUDC1, 0xcf}});
    const Waveform buzz = machine.record(0.5).left;
    // The polynomial is high in 8 of its 15 steps, giving a mean of 5952, and repeats every 15 *
    // 16 * 28 clocks, about 266 Hz.
    EXPECT_NEAR(buzz.mean(), 11160 * 8 / 15.0, 30);
    EXPECT_GT(buzz.amplitude_at(pokey_clock / (16 * 28 * 15.0)), 2000);

    // Channel 3 clears the output eight times in each half wave.
    send({{AUDF1, 127}, {AUDC1, 0xaf}, {AUDF3, 15}, {AUDCTL, 0x04}});
    EXPECT_LT(machine.record(0.5).left.mean(), 11160 / 7);
}

TEST_F(POKEY, RaisesTimerInterruptsWhileTheyAreEnabled) {
    send({{AUDF1, 0x1f}, {IRQ, POKEY_IRQ_TIMER1}, {STIMER, 0}});
    machine.run_for(10.5 * 896 / pokey_clock);
    EXPECT_EQ(interrupts, std::vector<int>(10, POKEY_IRQ_TIMER1));
    EXPECT_EQ(POKEY_0_r(IRQ), 0xfe);

    send({{IRQ, 0}, {IRQ, POKEY_IRQ_TIMER1}, {IRQ, 0}});
    machine.run_for(100.0 * 896 / pokey_clock);
    EXPECT_EQ(POKEY_0_r(IRQ), 0xff);

    interrupts.clear();
    send({{IRQ, POKEY_IRQ_TIMER1}});
    machine.run_for(2.0 * 896 / pokey_clock);
    EXPECT_EQ(interrupts.size(), 3u);  // all the missed ones, and two more

    interrupts.clear();
    // AUDF1 still holds 0x1f, so the joined timers count 0x121f + 7 = 4646 clocks; both expire
    // together and arrive as one call with mask 0x03.
    send({{AUDCTL, 0x50}, {AUDF2, 0x12}, {IRQ, 0x03}, {STIMER, 0}});
    machine.run_for(2.5 * (0x121f + 7) / pokey_clock);
    EXPECT_EQ(interrupts, std::vector<int>(2, 0x03));
}

TEST_F(POKEY, TakesUpItsTimersFromALoadedState) {
    constexpr double period = 896.0 / pokey_clock;
    send({{AUDF1, 0x1f}, {IRQ, POKEY_IRQ_TIMER1}, {STIMER, 0}});
    machine.run_for(10.5 * period);
    const std::vector<u8> image = state_image_save();
    // Upsets the timer after saving, so that only a full restore brings back its phase. The image
    // stands at 10.5 periods: 0.4 more reaches 10.9 with no expiry, and another 1.2 reaches 12.1,
    // past two.
    send({{IRQ, 0}, {AUDF1, 0x40}, {STIMER, 0}});
    machine.run_for(3.3 * period);

    ASSERT_TRUE(state_image_load(image));
    interrupts.clear();
    machine.run_for(0.4 * period);
    EXPECT_TRUE(interrupts.empty());
    machine.run_for(1.2 * period);
    EXPECT_EQ(interrupts, std::vector<int>(2, POKEY_IRQ_TIMER1));
}

// Two records of one chip each: their chips are numbered on, and interrupt their own boards.
TEST(POKEYs, OfASecondRecordRaiseTheirOwnInterruptsAndSaveTheirOwnState) {
    static std::vector<int> second_board;
    second_board.clear();
    SoundMachine machine;
    machine.add_sound(POKEYInterface{.num = 1, .baseclock = pokey_clock, .mixing_level = {100}});
    machine.add_sound(POKEYInterface{
        .num = 1, .baseclock = pokey_clock, .mixing_level = {100}, .interrupt_cb = {[](int mask) {
                                                                       second_board.push_back(mask);
                                                                   }}});
    machine.start();
    for (const auto& [reg, data] : Writes{{AUDF1, 0x1f}, {IRQ, POKEY_IRQ_TIMER1}, {STIMER, 0}})
        POKEY_1_w(reg, data);
    machine.run_for(2.5 * 896 / pokey_clock);
    EXPECT_EQ(second_board, std::vector<int>(2, POKEY_IRQ_TIMER1));
    EXPECT_TRUE(state_image_load(state_image_save()));
}

TEST_F(POKEY, ReportsKeysAndSerialTraffic) {
    send({{IRQ, 0xf8}, {SEROUT, 0}});
    POKEY_serin_ready_0(pokey_clock / 1000);
    machine.run_for(0.003);
    POKEY_kbcode_0_w(0x45, true);
    POKEY_kbcode_0_w(0x46, true);
    EXPECT_EQ(POKEY_0_r(KBCODE), 0x46);
    // Status bits read inverted. Bit 5 marks the second key arriving while the first one's
    // interrupt was still pending; the reset below lifts bits 5 and 3 but leaves 2 and 1 low.
    EXPECT_EQ(POKEY_0_r(SK), 0xff ^ 0x2e);
    POKEY_break_0_w(false);
    EXPECT_EQ(interrupts, (std::vector{0x10, 0x20, 0x08, 0x40, 0x40, 0x80}));

    send({{SK, 0}});
    EXPECT_EQ(POKEY_0_r(IRQ), 0xff);
    EXPECT_EQ(POKEY_0_r(SK), 0xff ^ 0x06);
}

TEST_F(POKEY, KeepsTheSerialInterruptsOnTheirWayInASavedState) {
    send({{IRQ, 0xf8}, {SEROUT, 0}});
    POKEY_serin_ready_0(pokey_clock / 1000);
    machine.run_for(0.0001);
    // No serial interrupt has come after 0.1 ms, so the image must carry all three for the replay
    // to match.
    const std::vector<u8> state = state_image_save();
    machine.run_for(0.003);
    const std::vector<int> after_saving = interrupts;
    EXPECT_EQ(after_saving, (std::vector{0x10, 0x20, 0x08}));

    interrupts.clear();
    ASSERT_TRUE(state_image_load(state));
    machine.run_for(0.003);
    EXPECT_EQ(interrupts, after_saving);
}

TEST_F(POKEY, CountsUpToAPaddlesPosition) {
    send({{POTGO, 0}});
    machine.run_for(100.5 * 64e-6);
    EXPECT_EQ(POKEY_0_r(1), 100);
    EXPECT_EQ(POKEY_0_r(ALLPOT), 0xff);
    // The count stops at 228 though the paddle reports 250, and bit 1 of ALLPOT falls to mark it
    // done. Chip 1 answers from its own reader.
    machine.run_for(128 * 64e-6);
    EXPECT_EQ(POKEY_0_r(1), 228);
    EXPECT_EQ(POKEY_quad_r(0x20), 0xfd);
    EXPECT_EQ(POKEY_quad_r(0x28), 0x5a);
}

TEST_F(POKEY, MovesItsRandomNumberWithTheClockUnlessInReset) {
    send({{AUDCTL, 0x80}});
    EXPECT_EQ(POKEY_0_r(RANDOM), 0xff);
    // Two clocks take the polynomial to 0x040, read inverted as 0xbf; reading again with no time
    // passed does not step it.
    machine.run_for(2.0 / pokey_clock);
    EXPECT_EQ(POKEY_0_r(RANDOM), 0xff ^ 0x40);  // 0, 0x180, 0x040
    EXPECT_EQ(POKEY_0_r(RANDOM), 0xff ^ 0x40);
    send({{SK, 0}});
    machine.run_for(0.001);
    EXPECT_EQ(POKEY_0_r(RANDOM), 0xff);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(two_chips); },
    .poke =
        [](Noise& noise) {
            // Drawn in its own statement because C++ leaves the order of argument evaluation open,
            // which could swap offset and data.
            const u32 offset = noise.next();
            POKEY_quad_w(offset, u8(noise.next()));
            POKEY_quad_r(noise.next());
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Pokey, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
