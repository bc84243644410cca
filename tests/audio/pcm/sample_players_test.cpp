// The GA20, C140, Sega PCM, RF5C68, QSound and BSMT2000.
#include "audio/pcm/bsmt2000.h"
#include "audio/pcm/c140.h"
#include "audio/pcm/ga20.h"
#include "audio/pcm/qsound.h"
#include "audio/pcm/rf5c68.h"
#include "audio/pcm/sample_chip.h"
#include "audio/pcm/sega_pcm.h"

namespace vesk {
namespace {

// --- GA20 ---------------------------------------------------------------------------------------

constexpr GA20Interface ga20{48000 * 64, sample_region, {left_level, right_level}};

TEST(GA20, PlaysAtItsFixedRateUntilShortOfTheEnd) {
    SampleChipMachine machine(ga20, 0x13000);
    machine.put_square(0x12340, 0x400, 0xc0, 0x40);
    // Channel 3 runs from 0x12340 to an end of 0x12740. write_from steps through each offset, so
    // the zeros fall on the odd ones.
    write_from(GA20_w, 0x30, {0x34, 0, 0x12, 0, 0x74, 0, 0x12});
    GA20_w(0x3c, 2);
    const Recording heard = machine.record(0.2);
    EXPECT_NEAR(heard.left.pitch(), 12000.0 / 32, 1);
    // The channel stops 0x20 bytes short of its end: 992 bytes, or 31 whole periods, each byte
    // held for 4 outputs and half of them high, make 1984 outputs at the peak.
    EXPECT_EQ(std::ranges::count(heard.left.samples, 64 * 127 / 4), (0x400 - 0x20) * 4 / 2);
    EXPECT_EQ(heard.left.samples, heard.right.samples);

    // The start, 0x13000, is the first address past the ROM's 0x13000 bytes.
    write_from(GA20_w, 0x30, {0, 0, 0x13, 0, 0, 0, 0x14});
    GA20_w(0x3c, 2);
    EXPECT_TRUE(machine.record(0.05).left.is_silent()) << "beyond the ROM";
}

// --- C140 ---------------------------------------------------------------------------------------

constexpr C140Interface c140{48000, sample_region, 100};

TEST(C140, InterpolatesExpandsAndLoops) {
    struct Case {
        int pitch_high, mode;
        Samples expected;
    };
    // The left gain is 32, so that a linear sample comes out times 8, and a compressed one / 4.
    const Case cases[] = {
        {0x80, 0x80, {0, 0x41 * 8, -0x41 * 8, 0, 0}},
        {0x80, 0x90, {0, 0x41 * 8, -0x41 * 8, 0x10 * 8, -0x41 * 8}},
        {0x40, 0x80, {0, 0, 0x20 * 8, 0x41 * 8, 0}},
        {0x80, 0x88, {0, 32 / 4, -3184 / 32 * 8 - 8, 0, 0}},
        {0x00, 0x80, {0, 0, 0, 0, 0}},
    };
    // Without mode bit 4 the last byte, 0x10, is not heard; with it the voice plays that byte and
    // returns to -0x41. At half the pitch the closing 0 is the midpoint between 0x41 and -0x41,
    // not silence. In the compressed row -3184 / 32 is -99.5, expected rounded down to -100; C++
    // truncates it to -99, hence the further - 8.
    for (const Case& c : cases) {
        SampleChipMachine machine(c140, 0x92000);
        machine.put(0x91000, {0x7f, 0x41, -0x41, 0x10});
        // Start, end and loop go in first, because the mode, last of the next run, keys the voice.
        // Bank 0x39 loses bits 3 and 4 and its bit 5 becomes address bit 19, so the start is
        // 0x91000.
        write_from(C140_w, 0x176, {0x10, 0x00, 0x10, 0x04, 0x10, 0x02});
        write_from(C140_w, 0x170, {0, 24, c.pitch_high, 0, 0x39, c.mode});
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(first(5, heard.left), c.expected) << c.mode;
        EXPECT_TRUE(heard.right.is_silent());
        // The repeat of 0x174: the bank reads back as written, not folded.
        EXPECT_EQ(C140_r(0x374), 0x39);
    }
}

// --- Sega PCM -----------------------------------------------------------------------------------

constexpr SegaPCMInterface sega_pcm{SEGAPCM_MODE_15K, 12, sample_region, 100};

TEST(SegaPCM, LoopsOrHoldsItsLastValueAndReportsTheEnd) {
    SampleChipMachine machine(sega_pcm, 0x30000);
    machine.put_square(0x21000, 0x800, 0xc0, 0x40);
    write_from(SEGAPCM_w, 0x1a, {0x7f, 0, 0x00, 0x10, 0x17, 0x80});
    SEGAPCM_w(0x9e, 0x20);
    // Six frames pass about 1580 of the 0x800 bytes, so the end is not reported yet; the 0.3 s
    // recorded next goes past it.
    machine.skip_frames(6);
    EXPECT_EQ(SEGAPCM_r(0x9e), 0x20);
    const Recording looping = machine.record(0.3);
    EXPECT_EQ(SEGAPCM_r(0x9e), 0x21);
    EXPECT_NEAR(looping.left.pitch(), 15800.0 / 32, 2);
    EXPECT_EQ(looping.left.highest(), 64 * 284);
    EXPECT_EQ(looping.right.highest(), 64 * 55);

    // Long enough for the position to have come round again, were it to go on counting.
    SEGAPCM_w(0x1f, 0xff);
    // Bit 1 set holds the last value instead of looping. The wave's last byte is a low one, 0x40,
    // so the level held is -64 times the gain.
    SEGAPCM_w(0x9e, 0x22);
    machine.skip_frames(6);
    const Waveform held = machine.record(35).left;
    EXPECT_EQ(held.swing(), 0);
    EXPECT_EQ(held.highest(), -64 * 284);
    SEGAPCM_w(0x9e, 0x23);
    machine.skip_frames(1);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
}

TEST(SegaPCM, ReportsTheEndAtOnceWithSoundOff) {
    SampleChipMachine machine(sega_pcm, 0x30000, SoundMachine::sound_off);
    SEGAPCM_w(0x9e, 0x20);
    EXPECT_EQ(SEGAPCM_r(0x9e), 0x21);
    SEGAPCM_w(0x9e, 0x22);
    EXPECT_EQ(SEGAPCM_r(0x9e), 0x23);
}

// --- RF5C68 -------------------------------------------------------------------------------------

constexpr RF5C68Interface rf5c68{8000000, 100};

TEST(RF5C68, PlaysFromItsRamWhileOnAndEnabled) {
    SampleChipMachine machine(rf5c68, 1);
    RF5C68_reg_w(7, 0x03);
    for (u32 i = 0; i < 0x400; ++i) RF5C68_w(0x200 + i, i % 32 < 16 ? 0x80 | 100 : 100);
    // Channel 3 loops to 0x3200 and starts there too. 0xf7 switches it on, but the select of 0x03
    // lacks bit 7, so nothing sounds yet.
    write_from(RF5C68_reg_w, 0, {32, 0x0f, 0x00, 0x08, 0x00, 0x32, 0x32, 0x03, 0xf7});
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());

    // Bit 7 enables the chip, and bit 6 moves the window to the channel's start page, so offset 16
    // is RAM 0x3210, the first low byte.
    RF5C68_reg_w(7, 0xc3);
    EXPECT_EQ(RF5C68_r(16), 100);
    const Recording heard = machine.record(0.2);
    EXPECT_NEAR(heard.left.pitch(), 28456.0 / 32, 2);
    EXPECT_EQ(heard.left.highest(), 100 * 15 * 32 / 16);
    EXPECT_TRUE(heard.right.is_silent());

    // The three frames outlast the 0x400 bytes of wave, so the channel meets the marker after them
    // and jumps to 0x4000, unwritten RAM that holds markers.
    RF5C68_reg_w(5, 0x40);
    machine.skip_frames(3);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent()) << "the loop leads to a marker";
}

TEST(RF5C68, HasItsRamWithSoundOffAndWrapsItsWindow) {
    SampleChipMachine machine(rf5c68, 1, SoundMachine::sound_off);
    // The window starts at 0xff00, so offset 0x105 passes the top of the 64 KB and lands on
    // 0x0005.
    write_from(RF5C68_reg_w, 6, {0xff, 0x40});
    RF5C68_w(0x105, 0x12);
    RF5C68_reg_w(7, 0);
    EXPECT_EQ(RF5C68_r(5), 0x12);
    EXPECT_EQ(RF5C68_r(6), 0xff);
}

// --- QSound -------------------------------------------------------------------------------------

constexpr QSoundInterface qsound{4000000, sample_region, {100, 100}};

TEST(QSound, TakesItsBankFromTheChannelBeforeAndPansAtConstantPower) {
    SampleChipMachine machine(qsound, 0x30000);
    machine.put_square(0x21000, 0x400, 64, u8(-64));
    for (const auto& [command, data] :
         {std::pair{0x78, 2}, {1, 0x1000}, {2, 0x1000}, {4, 0x200}, {5, 0x1400}, {6, 0x1000}}) {
        QSOUND_data_h_w(0, high_byte(data));
        QSOUND_data_l_w(0, low_byte(data));
        QSOUND_cmd_w(0, u8(command));
    }
    // Pan 0x18 is 8 steps of 32 from the left: 256 x sqrt(24 / 32) gives 221 and 256 x sqrt(8 /
    // 32) gives 128.
    for (const auto& [pan, left, right] :
         {std::tuple{0x10, 256, 0}, {0x18, 221, 128}, {0x20, 181, 181}, {0x3f, 0, 256}}) {
        QSOUND_set_command(0x80, u16(pan));
        machine.skip_frames(1);
        const Recording heard = machine.record(0.1);
        EXPECT_EQ(heard.left.highest(), 16 * left);
        EXPECT_EQ(heard.right.highest(), 16 * right);
        EXPECT_NEAR((left ? heard.left : heard.right).pitch(), 4000000.0 / 166 / 32, 2);
    }
    // With no loop length the channel ends at 0x1400. The right side is checked because the last
    // pan, 0x3f, left the left one silent anyway.
    QSOUND_set_command(4, 0);
    machine.skip_frames(2);
    EXPECT_TRUE(machine.record_frames(1).right.is_silent());
}

// --- BSMT2000 -----------------------------------------------------------------------------------

constexpr BSMT2000Interface bsmt2000{1, {24000000}, {11}, {sample_region}, {100}};

void bsmt2000_write(std::initializer_list<std::pair<u32, u16>> writes) {
    for (const auto& [offset, data] : writes) BSMT2000_data_0_w(offset, data, 0);
}

TEST(BSMT2000, LoopsAVoiceWhoseBankIsThere) {
    SampleChipMachine machine(bsmt2000, 0x28000);
    machine.put_square(0x11000, 0x401, 64, u8(-64));
    machine.put_square(0x21000, 0x401, 64, u8(-64));
    // Voice 7 loops over 0x200 bytes, 16 whole periods, so the pitch holds across the seam. Its
    // left volume is not written and stands at 0x7fff.
    bsmt2000_write({{7, 0x1000}, {29, 0x800}, {40, 0x1400}, {51, 0x1200}, {62, 1}, {95, 0x2000}});
    const Recording heard = machine.record(0.2);
    EXPECT_NEAR(heard.left.pitch(), 24000000.0 / 1024 / 32, 2);
    EXPECT_EQ(heard.left.highest(), 64 * 0x7fff >> 9);
    EXPECT_EQ(heard.right.highest(), 64 * 0x2000 >> 9);

    // 0x28000 bytes hold two whole banks; bank 2 is only partly there and stays silent, although
    // the wave at 0x21000 lies within the ROM.
    bsmt2000_write({{62, 2}});
    machine.skip_frames(1);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
}

TEST(BSMT2000, PlaysItsCompressedVoiceOnce) {
    SampleChipMachine machine(bsmt2000, 0x20000);
    machine.put_square(0x11000, 0x400, 0x44, 0xcc);
    bsmt2000_write({{111, 1}, {120, 0x1000}, {116, 0}, {109, 0x1200}, {117, 0x1000}});
    const Recording heard = machine.record(0.15);
    // The fundamental of a square wave is 4 / pi times its peak: 512 gives about 652, so the bound
    // may exceed the peak.
    EXPECT_GT(heard.left.amplitude_at(24000000.0 / 1024 * 0x2aa0 / 0x10000 / 32), 600);
    EXPECT_EQ(heard.left.highest(), 64 * 0x1000 >> 9);
    EXPECT_TRUE(heard.right.is_silent());
    // The 0x200 bytes take about 0.13 s, less than the 0.15 s recorded.
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
}

// --- Noise --------------------------------------------------------------------------------------

void poke_rf5c68(Noise& noise) {
    poke_bytes<RF5C68_r, RF5C68_w, 0x1000>(noise);
    poke_bytes<RF5C68_r, RF5C68_reg_w, 18>(noise);
}

void poke_qsound(Noise& noise) {
    // One draw supplies both arguments, since C++ leaves the order of evaluating two calls in an
    // argument list open.
    const u32 value = noise.next();
    QSOUND_set_command(u8(value >> 16), u16(value));
}

void poke_bsmt2000(Noise& noise) {
    const u32 offset = noise.below(0x100);
    const u16 data = u16(noise.next());
    // Even offsets get 0 to 3, so that their bank registers often name one of the ROM's two banks;
    // random words would nearly always miss them.
    BSMT2000_data_0_w(offset, offset % 2 ? data : data % 4, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SamplePlayers, RegisterNoise, testing::Values(
    NoiseRow{describe_with_rom<ga20, 0x80000>,     poke_bytes<GA20_r, GA20_w, 0x48>, true, true},
    NoiseRow{describe_with_rom<c140, 0x88000>,     poke_bytes<C140_r, C140_w, 0x400>, true, true},
    NoiseRow{describe_with_rom<sega_pcm, 0x48000>, poke_bytes<SEGAPCM_r, SEGAPCM_w, 0x1000>, true,
             true},
    NoiseRow{describe_with_rom<rf5c68, 1>,         poke_rf5c68, true, true},
    NoiseRow{describe_with_rom<qsound, 0x208000>,  poke_qsound, true, true},
    NoiseRow{describe_with_rom<bsmt2000, 0x20000>, poke_bsmt2000, true, true}));
// clang-format on

}  // namespace
}  // namespace vesk
