// The linear-predictive chips: TMS5110, TMS5220 and VLM5030.
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <tuple>

#include "audio/register_noise.h"
#include "audio/speech/tms5110.h"
#include "audio/speech/tms5220.h"
#include "audio/speech/vlm5030.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// --- TMS5110 and TMS5220 ------------------------------------------------------------------------

// Speech data, bit by bit.
struct Phrase {
    int pitch_width = 0;
    std::vector<bool> data;

    Phrase& field(int width, u32 value) {
        for (int i = width - 1; i >= 0; --i) data.push_back(bit(value, i));
        return *this;
    }

    // Energy 81, and coefficients near 0, so that the excitation comes through. Pitch 0 is noise.
    Phrase& frame(u32 pitch, u32 energy = 10) {
        field(4, energy).field(1, 0).field(pitch_width, pitch);
        field(5, 23).field(5, 9).field(4, 8).field(4, 6);
        if (pitch != 0) field(4, 7).field(4, 6).field(4, 6).field(3, 3).field(3, 3).field(3, 3);
        return *this;
    }

    Phrase& repeat(int frames, u32 pitch) {
        for (int i = 0; i < frames; ++i) field(4, 10).field(1, 1).field(pitch_width, pitch);
        return *this;
    }

    Phrase& stop() { return field(4, 15); }

    Phrase& silent() { return field(4, 0); }

    // Every field at its largest code: energy 14 (321), the largest pitch, k1-k10 all ones.
    Phrase& largest(u32 pitch) {
        field(4, 14).field(1, 0).field(pitch_width, pitch);
        field(5, 31).field(5, 31).field(4, 15).field(4, 15);
        if (pitch != 0) field(4, 15).field(4, 15).field(4, 15).field(3, 7).field(3, 7).field(3, 7);
        return *this;
    }

    std::vector<u8> bytes() const {
        std::vector<u8> bytes((data.size() + 7) / 8);
        for (size_t i = 0; i < data.size(); ++i) bytes[i / 8] |= data[i] << i % 8;
        return bytes;
    }
};

// The shortest distance at which the wave repeats, within its rounding; 0 if it doesn't.
int period_of(const Waveform& wave) {
    const auto alike = [](int a, int b) { return std::abs(a - b) <= 64; };
    for (int period = 2; period < 200 && wave.swing() > 1000; ++period) {
        if (std::equal(wave.samples.begin() + period, wave.samples.end(), wave.samples.begin(),
                       alike))
            return period;
    }
    return 0;
}

Phrase speech_rom;
size_t bits_read = 0;

constexpr TMS5110Interface tms5110{640000, 100,
                                   [] { return int(speech_rom.data.at(bits_read++)); }};

void tms5110_command(u8 command) {
    tms5110_CTL_w(0, command);
    tms5110_PDC_w(0, 1);
    tms5110_PDC_w(0, 0);
}

// The first bit goes to the chip's dummy read.
void tms5110_say(u32 pitch, int frames) {
    speech_rom = Phrase{5}.field(1, 1).frame(pitch).repeat(frames - 1, pitch).stop();
    bits_read = 0;
    tms5110_command(0x0a);
}

TEST(TMS5110, SpeaksEachPhraseAtItsPitchAndReadsNoBitTooMany) {
    SoundMachine machine(tms5110, 8000);
    machine.start();
    for (const auto& [pitch, period] : {std::pair{16, 51}, {31, 154}, {0, 0}}) {
        tms5110_say(pitch, 10);
        const Waveform speech = machine.record(0.2).left.between(0.08, 0.2);
        EXPECT_GT(speech.swing(), 1000);
        EXPECT_EQ(period_of(speech), period);
        EXPECT_TRUE(tms5110_status_r());

        machine.skip_frames(6);
        EXPECT_FALSE(tms5110_status_r());
        EXPECT_EQ(bits_read, speech_rom.data.size());
        EXPECT_TRUE(machine.record_frames(2).left.is_silent());
    }
}

// A frame's fields at their widths: energy 4 bits, repeat 1, pitch 5, then k1-k4 (5, 5, 4, 4)
// when unvoiced or k1-k10 (and 4, 4, 4, 3, 3, 3) when voiced; a silent frame is its energy alone
// and a repeat frame its energy, repeat and pitch. Each phrase is read to its stop and no further.
TEST(TMS5110, ReadsEachFrameFieldAtItsWidth) {
    const auto pitch = [] { return Phrase{5}.field(1, 1); };  // the dummy read's bit first
    const struct {
        const char* what;
        Phrase phrase;
    } cases[] = {
        {"the largest codes, voiced", pitch().largest(31).repeat(3, 31).stop()},
        {"the largest codes, unvoiced", pitch().largest(0).repeat(3, 0).stop()},
        {"silent frames between", pitch().silent().frame(16).silent().silent().frame(16).stop()},
        {"a repeat first", pitch().repeat(4, 16).stop()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMachine machine(tms5110, 8000);
        machine.start();
        speech_rom = c.phrase;
        bits_read = 0;
        tms5110_command(0x0a);
        EXPECT_GT(machine.record(0.1).left.swing(), 1000);
        machine.skip_frames(30);
        EXPECT_FALSE(tms5110_status_r());
        EXPECT_EQ(bits_read, speech_rom.data.size());
    }
}

// The excitation scales with the energy: the largest code short of a stop, 14 (321), is heard
// 321 / 81 times as loud as code 10, through the same filter.
TEST(TMS5110, TheLargestEnergyIsHeardAtItsTableValue) {
    std::vector<int> loudest;
    for (const u32 energy : {10, 14}) {
        SoundMachine machine(tms5110, 8000);
        machine.start();
        speech_rom = Phrase{5}.field(1, 1);
        for (int frame = 0; frame < 10; ++frame) speech_rom.frame(16, energy);
        speech_rom.stop();
        bits_read = 0;
        tms5110_command(0x0a);
        loudest.push_back(machine.record(0.2).left.between(0.08, 0.2).highest());
    }
    EXPECT_NEAR(double(loudest[1]) / loudest[0], 321.0 / 81, 0.1);
}

TEST(TMS5110, StopsOnlyForTheResetCommand) {
    SoundMachine machine(tms5110);
    machine.start();
    tms5110_say(16, 20);
    machine.skip_frames(2);
    tms5110_command(0x02);
    EXPECT_TRUE(tms5110_status_r());
    tms5110_command(0x01);
    EXPECT_FALSE(tms5110_status_r());
}

// CTL keeps four bits, and the command is bits 1-3 of them: 0 resets, 5 speaks, the rest do
// nothing, whichever the other bits.
TEST(TMS5110, TakesItsCommandFromCtlBits1To3) {
    const std::tuple<u8, bool, bool> commands[] = {
        // command, speaking before it, speaking after it
        {0x0b, false, true},  {0x1a, false, true}, {0xfa, false, true}, {0x0e, false, false},
        {0x08, false, false}, {0x01, true, false}, {0x11, true, false}, {0xf0, true, false},
        {0x0e, true, true},   {0x0c, true, true},  {0x06, true, true},
    };
    for (const auto& [command, before, after] : commands) {
        SoundMachine machine(tms5110);
        machine.start();
        if (before) tms5110_say(16, 20);
        machine.skip_frames(2);
        speech_rom = Phrase{5}.field(1, 1).frame(16).repeat(19, 16).stop();
        bits_read = 0;
        tms5110_command(command);
        machine.skip_frames(1);  // talk status rises with the first frame read
        EXPECT_EQ(bool(tms5110_status_r()), after) << int(command);
    }
}

TEST(TMS5110, NeedsItsCallback) {
    EXPECT_FALSE(SoundMachine(TMS5110Interface{640000}).try_start());
}

std::vector<int> interrupts;
constexpr TMS5220Interface tms5220{640000, 100, [](int state) { interrupts.push_back(state); }};
constexpr u8 speak_external = 0x60;

// Gives how long it took until the chip had said it all.
double tms5220_say(SoundMachine& machine, const Phrase& phrase) {
    constexpr double pause = 0.001;
    double time = 0;
    const auto wait_while = [&](auto condition) {
        for (; condition() && time < 2; time += pause) machine.run_for(pause);
    };
    tms5220_data_w(0, speak_external);
    for (const u8 byte : phrase.bytes()) {
        wait_while([] { return !tms5220_ready_r(); });
        tms5220_data_w(0, byte);
    }
    wait_while([] { return tms5220_status_r() & TMS5220_TALK_STATUS; });
    return time;
}

TEST(TMS5220, SpeaksAtItsPitchAndPaceAlsoWithSoundOff) {
    for (const int rate : {8000, SoundMachine::sound_off}) {
        SoundMachine machine(tms5220, rate);
        machine.start();
        const Phrase phrase = Phrase{6}.frame(40).repeat(19, 40).stop();
        EXPECT_NEAR(tms5220_say(machine, phrase), 21 * 0.025, 0.005);
        EXPECT_EQ(tms5220_status_r(), TMS5220_BUFFER_LOW | TMS5220_BUFFER_EMPTY);
        EXPECT_EQ(period_of(machine.record_frames(1).left.between(0.1, 0.4)), rate ? 69 : 0);

        tms5220_set_frequency(2 * 640000);
        EXPECT_NEAR(tms5220_say(machine, phrase), 21 * 0.0125, 0.005);
    }
}

TEST(TMS5220, WaitsForNineBytesAndInterruptsAsTheyRunOut) {
    SoundMachine machine(tms5220);
    machine.start();
    interrupts.clear();
    EXPECT_EQ(tms5220_status_r(), 0x60);

    // Silent frames, two to a byte.
    tms5220_data_w(0, speak_external);
    for (int count = 1; count <= 15; ++count) {
        tms5220_data_w(0, 0);
        EXPECT_EQ(tms5220_status_r() & 0xc0, count < 9 ? 0x40 : 0x80) << count;
        EXPECT_EQ(tms5220_ready_r(), count < 15) << count;
    }
    interrupts.clear();
    machine.run_for(12.5 * 0.025);
    EXPECT_FALSE(tms5220_int_r());
    machine.run_for(0.025);
    EXPECT_TRUE(tms5220_int_r());
    EXPECT_EQ(tms5220_status_r(), TMS5220_TALK_STATUS | TMS5220_BUFFER_LOW);

    machine.run_for(0.5);
    EXPECT_EQ(interrupts, (std::vector{1, 0, 1}));
    tms5220_reset();
    EXPECT_EQ(interrupts.back(), 0);
}

// The same frames with a 6-bit pitch: a phrase of n frames before its stop talks for n + 1
// frames of 25 ms (the first is looked at before it is taken), a misread width would end it
// elsewhere. The largest pitch code, 63, repeats every 160 samples.
TEST(TMS5220, ReadsEachFrameFieldAtItsWidth) {
    const struct {
        const char* what;
        Phrase phrase;
        int frames;
        int period;  // 0: not looked at
    } cases[] = {
        {"the largest codes, voiced", Phrase{6}.largest(63).repeat(9, 63).stop(), 10, 0},
        {"the largest codes, unvoiced", Phrase{6}.largest(0).repeat(9, 0).stop(), 10, 0},
        {"silent frames between",
         Phrase{6}.silent().frame(40).silent().silent().frame(40).repeat(5, 40).stop(), 10, 0},
        {"the largest pitch", Phrase{6}.frame(63).repeat(9, 63).stop(), 10, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMachine machine(tms5220, 8000);
        machine.start();
        EXPECT_NEAR(tms5220_say(machine, c.phrase), (c.frames + 1) * 0.025, 0.005);
        EXPECT_EQ(tms5220_status_r(), TMS5220_BUFFER_LOW | TMS5220_BUFFER_EMPTY);
        const Waveform speech = machine.record_frames(1).left;
        EXPECT_GT(speech.swing(), 1000);
        if (c.period != 0) {
            EXPECT_EQ(period_of(speech.between(0.1, 0.25)), c.period);
        }
    }
}

// Speak External is any byte whose bits 4-6 are 110; once it is seen, data clears Buffer Empty.
// Every other byte is a command without effect here, and leaves the chip idle.
TEST(TMS5220, TakesSpeakExternalFromBits4To6Alone) {
    const std::pair<u8, bool> commands[] = {{0x60, true},  {0x6f, true},  {0xe0, true},
                                            {0xef, true},  {0x70, false}, {0x50, false},
                                            {0x40, false}, {0x20, false}, {0x00, false}};
    for (const auto& [command, speaks] : commands) {
        SoundMachine machine(tms5220);
        machine.start();
        tms5220_data_w(0, command);
        machine.run_for(0.001);  // the chip takes its commands as it runs
        tms5220_data_w(0, 0);
        EXPECT_EQ(tms5220_status_r() & TMS5220_BUFFER_EMPTY, speaks ? 0 : TMS5220_BUFFER_EMPTY)
            << int(command);
    }
}

// Sixteen bytes of silent frames, two to a byte, last 32 frames of 25 ms after the 10 samples'
// wait; a seventeenth byte, written to the full FIFO, is dropped and adds nothing.
TEST(TMS5220, DropsAByteWrittenToAFullFifo) {
    SoundMachine machine(tms5220, 8000);
    machine.start();
    tms5220_data_w(0, speak_external);
    machine.run_for(0.001);
    for (int i = 0; i < 17; ++i) tms5220_data_w(0, 0);
    machine.run_for(0.79);
    EXPECT_EQ(tms5220_status_r() & TMS5220_BUFFER_EMPTY, 0);
    machine.run_for(0.02);
    EXPECT_EQ(tms5220_status_r() & TMS5220_BUFFER_EMPTY, TMS5220_BUFFER_EMPTY);
}

// While sound is off the chip keeps its pace by the emulated time, which a load turns back: the
// loaded run talks on from the moment of the save, not from where the abandoned run had got to.
TEST(TMS5220, WithSoundOffALoadedStateTalksOnAsTheSavedRunDid) {
    SoundMachine machine(tms5220, SoundMachine::sound_off);
    machine.start();
    tms5220_data_w(0, speak_external);
    for (const u8 byte : Phrase{6}.frame(40).repeat(30, 40).stop().bytes()) {
        if (!tms5220_ready_r()) break;
        tms5220_data_w(0, byte);
    }
    machine.skip_frames(2);
    const std::vector<u8> saved = state_image_save();
    machine.skip_frames(3);
    const std::vector<u8> unbroken = state_image_save();

    ASSERT_TRUE(state_image_load(saved));
    machine.skip_frames(3);
    EXPECT_EQ(state_image_save(), unbroken);
}

// Every code of every field against its table: energy, pitch and the reflection coefficients
// k1-k10, as they stand after each frame is parsed. Frame n (n from 0) gives field i the code
// (n + 3i) modulo its size, so that the fields of one frame differ and every code of every field
// comes once at least; frame 0 is unvoiced (pitch 0: k1-k4 only, k5-k10 stay 0), frame n voiced
// at pitch code n. The tables are the chips' own, entry by entry.
struct DecodedFrame {
    u16 energy = 0;
    u8 pitch = 0;
    std::array<i16, 10> k{};
    bool operator==(const DecodedFrame&) const = default;
};

constexpr u16 energies[16] = {0, 3, 5, 7, 10, 14, 20, 29, 40, 57, 81, 114, 161, 227, 321, 511};
constexpr i16 k1_entries[] = {-32064, -31872, -31808, -31680, -31552, -31424, -31232, -30848,
                              -30592, -30336, -30016, -29696, -29376, -28928, -28480, -27968,
                              -26368, -24256, -21632, -18368, -14528, -10048, -5184,  0,
                              5184,   10048,  14528,  18368,  21632,  24256,  26368,  27968};
constexpr i16 k2_entries[] = {-20992, -19328, -17536, -15552, -13440, -11200, -8768, -6272,
                              -3712,  -1088,  1536,   4160,   6720,   9216,   11584, 13824,
                              15936,  17856,  19648,  21248,  22656,  24000,  25152, 26176,
                              27072,  27840,  28544,  29120,  29632,  30080,  30464, 32384};
constexpr i16 k3_entries[] = {-28160, -24832, -21248, -17920, -14336, -11008, -7424, -4096,
                              -512,   2816,   6400,   9728,   13312,  16640,  20224, 23552};
constexpr i16 k4_entries[] = {-20992, -17408, -13824, -10240, -6656, -3072, 256,   3840,
                              7424,   11008,  14592,  18176,  21760, 25344, 28928, 32256};
constexpr i16 k5_entries[] = {-20992, -17920, -15104, -12032, -8960, -6144, -3072, -256,
                              2816,   5888,   8704,   11776,  14592, 17664, 20736, 23552};
constexpr i16 k6_entries[] = {-16384, -13568, -10752, -7936, -5120, -2304, 768,   3584,
                              6400,   9216,   12032,  14848, 17664, 20480, 23296, 26112};
constexpr i16 k7_entries[] = {-19712, -16640, -13568, -10496, -7424, -4352, -1280, 1792,
                              4864,   7936,   11008,  14080,  17152, 20224, 23040, 26112};
constexpr i16 k8_entries[] = {-16384, -10240, -4096, 1792, 7936, 14080, 20224, 26112};
constexpr i16 k9_entries[] = {-16384, -11264, -6144, -1024, 4096, 9472, 14592, 19712};
constexpr i16 k10_entries[] = {-13056, -8448, -3840, 1024, 5632, 8192, 15104, 19712};
constexpr std::array<std::span<const i16>, 10> k_entries{
    k1_entries, k2_entries, k3_entries, k4_entries, k5_entries,
    k6_entries, k7_entries, k8_entries, k9_entries, k10_entries};

// The phrase of every code, and what each of its frames must decode to, the stop frame last.
std::pair<Phrase, std::vector<DecodedFrame>> every_code(Phrase phrase,
                                                        std::span<const u8> pitches) {
    std::vector<DecodedFrame> decoded;
    for (u32 n = 0; n < pitches.size(); ++n) {
        const u32 energy = 1 + n % 14;
        phrase.field(4, energy).field(1, 0).field(phrase.pitch_width, n);
        DecodedFrame& frame = decoded.emplace_back(DecodedFrame{energies[energy], pitches[n]});
        for (u32 i = 0; i < (n ? 10u : 4u); ++i) {
            const u32 code = (n + 3 * i) % k_entries[i].size();
            phrase.field(std::countr_zero(k_entries[i].size()), code);
            frame.k[i] = k_entries[i][code];
        }
    }
    decoded.push_back({511});
    return {phrase.stop(), decoded};
}

// Steps 25 samples at a time, each step after `step` (which catches the chip up), and notes each
// new frame as the chip's state holds it.
std::vector<DecodedFrame> frames_decoded(SoundMachine& machine, const std::string& chip,
                                         size_t count, const std::function<void()>& step) {
    std::vector<DecodedFrame> seen;
    for (int steps = 0; seen.size() < count && steps < int(count + 4) * 8; ++steps) {
        machine.run_for(25.0 / 8000);
        step();
        const std::vector<u8> state = state_image_save();
        DecodedFrame frame{state_entry<u16>(state, chip + " 0 new energy"),
                           state_entry<u8>(state, chip + " 0 new pitch")};
        std::memcpy(frame.k.data(), &state.at(state_entry_offset(state, chip + " 0 new K")),
                    sizeof frame.k);
        if (frame.energy != 0 && (seen.empty() || seen.back() != frame)) seen.push_back(frame);
    }
    return seen;
}

// The frame read at the start of speech is replaced by the next at once, before any sample: a
// silent frame leads, so that frame 0 stands as the new frame for a whole frame.
TEST(TMS5110, DecodesEveryCodeOfEveryFieldToItsTableEntry) {
    constexpr u8 pitches[32] = {0,  17, 19, 21, 23,  25,  27,  29,  31,  33, 35,
                                37, 39, 41, 43, 47,  51,  54,  59,  63,  69, 73,
                                79, 85, 92, 99, 106, 115, 123, 133, 143, 154};
    SoundMachine machine(tms5110, 8000);
    machine.start();
    std::vector<DecodedFrame> expected;
    std::tie(speech_rom, expected) = every_code(Phrase{5}.field(1, 1).silent(), pitches);
    bits_read = 0;
    tms5110_command(0x0a);
    const std::vector<DecodedFrame> seen =
        frames_decoded(machine, "TMS5110", expected.size(), [] { tms5110_status_r(); });
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(seen[n].energy, expected[n].energy) << "frame " << n;
        EXPECT_EQ(seen[n].pitch, expected[n].pitch) << "frame " << n;
        EXPECT_EQ(seen[n].k, expected[n].k) << "frame " << n;
    }
}

// The TMS5220 takes the same frames a byte at a time, its pitch field six bits wide.
TEST(TMS5220, DecodesEveryCodeOfEveryFieldToItsTableEntry) {
    constexpr u8 pitches[64] = {0,   16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26, 27,
                                28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39, 40,
                                41,  42,  43,  45,  47,  49,  51,  53,  54,  57,  59,  61, 63,
                                66,  69,  71,  73,  77,  79,  81,  85,  87,  92,  95,  99, 102,
                                106, 110, 115, 119, 123, 128, 133, 138, 143, 149, 154, 160};
    SoundMachine machine(tms5220, 8000);
    machine.start();
    const auto [phrase, expected] = every_code(Phrase{6}, pitches);
    const std::vector<u8> bytes = phrase.bytes();
    size_t written = 0;
    tms5220_data_w(0, speak_external);
    const std::vector<DecodedFrame> seen = frames_decoded(machine, "TMS5220", expected.size(), [&] {
        while (written < bytes.size() && tms5220_ready_r(0)) tms5220_data_w(0, bytes[written++]);
        tms5220_status_r(0);
    });
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(seen[n].energy, expected[n].energy) << "frame " << n;
        EXPECT_EQ(seen[n].pitch, expected[n].pitch) << "frame " << n;
        EXPECT_EQ(seen[n].k, expected[n].k) << "frame " << n;
    }
}

// --- VLM5030 ------------------------------------------------------------------------------------

class VLM5030 : public testing::Test {
protected:
    static constexpr int rate = 8040;
    static constexpr u8 end_frame = 0x03;

    // Phrase 5 is 30 frames of pulses of energy 254, 46 samples apart, through a filter that is
    // open. Phrase 4 is 62 frames of silence.
    explicit VLM5030(int output_rate = rate)
        : machine(VLM5030Interface{rate * 440, 100, REGION_TYPE_SOUND1}, output_rate) {
        rom = machine.add_region(REGION_TYPE_SOUND1, 0x400);
        store_be<u16>(&rom[0x104], 0x210);
        for (int i = 0; i < 30; ++i)
            store_le<u64>(&rom[0x210 + 6 * i], 17 << 1 | 31 << 6 | 48LL << 42);
        rom[0x210 + 6 * 30] = end_frame;
        store_be<u16>(&rom[4], 0x300);
        rom[0x300] = 30 << 2 | 1;
        rom[0x301] = end_frame;
        machine.start();
    }

    static void pulse(void (*pin)(bool), u8 data) {
        VLM5030_data_w(0, data);
        pin(true);
        pin(false);
    }

    double samples_until_idle() {
        int samples = 0;
        for (; VLM5030_busy_r() && samples < 3 * rate; samples += 10) machine.run_for(10.0 / rate);
        return samples;
    }

    SoundMachine machine;
    std::span<u8> rom;
};

TEST_F(VLM5030, FollowsItsSpeechParameter) {
    struct Case {
        u8 parameter;
        int sub_frame_length, sub_frames, period;
    };
    // A phrase has a frame and a sub-frame before it, and a sub-frame after.
    // Bits 3-5 choose 40, 30, 20, 20, 40, 60, 50 or 50 samples; bits 0-1 steps of 1, 2, 4 or 4
    // quarters; bit 7 lowers the pitch by 8 whatever bit 6 says.
    const Case cases[] = {{0x00, 40, 4, 46}, {0x88, 30, 4, 38}, {0x69, 60, 2, 54},
                          {0x2a, 60, 1, 46}, {0x10, 20, 4, 46}, {0x18, 20, 4, 46},
                          {0x20, 40, 4, 46}, {0x33, 50, 1, 46}, {0x38, 50, 4, 46},
                          {0xc1, 40, 2, 38}};
    for (const Case& c : cases) {
        pulse(VLM5030_reset_w, c.parameter);
        pulse(VLM5030_start_w, 5);
        EXPECT_NEAR(samples_until_idle(), (31 * c.sub_frames + 2) * c.sub_frame_length, 15);
        const Waveform speech = machine.record_frames(1).left.between(0.08, 0.2);
        EXPECT_EQ(period_of(speech), c.period);
        EXPECT_EQ(speech.highest(), 254 * 64);
    }
}

// A voice frame's fields, low bit first: pitch bits 1-5, energy 6-10, then k10 down to k5 three
// bits each from bit 11, k4 and k3 four bits, k2 five and k1 six. The second frame's parse makes
// the first the old one and the second the target.
TEST_F(VLM5030, DecodesEachVoiceFrameFieldAtItsWidth) {
    struct Frame {
        u64 pitch, energy;
        u64 k[10];  // codes of k1-k10
        u8 pitch_value;
        u16 energy_value;
        i16 k_value[10];
        u64 bits() const {
            u64 word = pitch << 1 | energy << 6;
            const int at[10] = {42, 37, 33, 29, 26, 23, 20, 17, 14, 11};
            for (int i = 0; i < 10; ++i) word |= k[i] << at[i];
            return word;
        }
    };
    const Frame largest{
        31,  31,  {63, 31, 8, 15, 2, 3, 4, 5, 6, 7},
        126, 254, {-23995, 3096, 32638, 3999, -16384, -24511, 32638, 24511, 16254, 8127}};
    const Frame small{
        1,  1, {32, 17, 7, 1, 5, 4, 3, 2, 7, 1},
        22, 2, {24898, 32638, -28639, -3999, 24511, 32638, -24511, -16384, 8127, -8127}};
    // Energy code 0 is left out: a frame of energy 0 makes the next frame's target silent too.
    const Frame smallest{0, 1, {}, 1, 2, {-24898}};
    const struct {
        const char* what;
        u8 parameter;
        const Frame& first;
        const Frame& second;
        int pitch_offset;
    } cases[] = {
        {"the largest codes first", 0x00, largest, small, 0},
        {"the largest codes second", 0x00, small, largest, 0},
        {"the smallest codes first", 0x00, smallest, largest, 0},
        {"pitch 8 lower", 0x80, largest, small, -8},
        {"pitch 8 higher", 0x40, largest, small, 8},
    };
    store_be<u16>(&rom[6], 0x380);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_le<u64>(&rom[0x380], c.first.bits());
        store_le<u64>(&rom[0x386], c.second.bits());
        rom[0x38c] = end_frame;
        pulse(VLM5030_reset_w, c.parameter);
        pulse(VLM5030_start_w, 6);
        std::vector<u8> state;
        for (int samples = 0; samples < rate / 10; samples += 10) {
            machine.run_for(10.0 / rate);
            state = state_image_save();
            // The first parse targets energy 0 (nothing sounds yet); the second targets the
            // second frame's.
            if (state_entry<u16>(state, "VLM5030 0 tartget energy") != 0) break;
        }
        EXPECT_EQ(state_entry<u16>(state, "VLM5030 0 old energy"), c.first.energy_value);
        EXPECT_EQ(state_entry<u8>(state, "VLM5030 0 old pitch"),
                  c.first.pitch_value + c.pitch_offset);
        EXPECT_EQ(state_entry<u16>(state, "VLM5030 0 tartget energy"), c.second.energy_value);
        EXPECT_EQ(state_entry<u8>(state, "VLM5030 0 tartget pitch"),
                  c.second.pitch_value + c.pitch_offset);
        for (const auto& [entry, frame] : {std::pair{"VLM5030 0 old K", &c.first},
                                           std::pair{"VLM5030 0 tartget K", &c.second}}) {
            i16 k[10];
            std::memcpy(k, &state.at(state_entry_offset(state, entry)), sizeof k);
            EXPECT_TRUE(std::equal(k, k + 10, frame->k_value)) << entry;
        }
        // The end frame follows the two: the second frame's four sub-frames and the end's one.
        EXPECT_LE(samples_until_idle(), 6 * 40);
    }
}

// A voice frame that begins four bytes before the ROM's end takes its last two bytes from the
// ROM's start, and the frame after it is read at the start too: every address is masked.
TEST_F(VLM5030, ReadsAFrameOverTheRomsEndFromItsStart) {
    // Every field at its largest code: pitch 31, energy 31, k1 63, k2 31, k3 8, k4 15, k5-k10
    // 2-7, low bit first from bit 1.
    u64 frame = 31 << 1 | 31 << 6;
    const u64 codes[10] = {63, 31, 8, 15, 2, 3, 4, 5, 6, 7};
    const int at[10] = {42, 37, 33, 29, 26, 23, 20, 17, 14, 11};
    for (int i = 0; i < 10; ++i) frame |= codes[i] << at[i];
    for (u32 i = 0; i < 6; ++i) rom[(0x3fc + i) & 0x3ff] = u8(frame >> 8 * i);
    store_be<u16>(&rom[2], 0x3fc);  // phrase 2; 0x402 is 0x002 again, an end frame (0x03)
    pulse(VLM5030_start_w, 2);
    EXPECT_LE(samples_until_idle(), (4 + 4 + 2) * 40 + 15);
    const std::vector<u8> state = state_image_save();
    EXPECT_EQ(state_entry<u16>(state, "VLM5030 0 old energy"), 254);
    EXPECT_EQ(state_entry<u8>(state, "VLM5030 0 old pitch"), 126);
    i16 k[10];
    std::memcpy(k, &state.at(state_entry_offset(state, "VLM5030 0 old K")), sizeof k);
    const i16 expected[10] = {-23995, 3096, 32638, 3999, -16384, -24511, 32638, 24511, 16254, 8127};
    EXPECT_TRUE(std::equal(k, k + 10, expected));
}

TEST_F(VLM5030, KeepsALongSilence) {
    pulse(VLM5030_start_w, 4);
    EXPECT_NEAR(samples_until_idle(), (63 * 4 + 2) * 40, 15);
}

// A silent frame nnnnnn01 lasts (n + 1) x 8 sub-frames of 40 samples, a count of eight bits: from
// n = 31 it wraps, and where it wraps to 0 the frame ends the phrase as an end frame does.
TEST_F(VLM5030, KeepsEachSilentFrameItsLength) {
    const struct {
        u8 n;
        int sub_frames;
    } cases[] = {{0, 8}, {1, 16}, {30, 248}, {31, 0}, {32, 8}, {62, 248}, {63, 0}};
    for (const auto& c : cases) {
        rom[0x300] = u8(c.n << 2 | 1);
        pulse(VLM5030_start_w, 4);
        EXPECT_NEAR(samples_until_idle(), (c.sub_frames + 4 + 2) * 40, 15) << int(c.n);
    }
}

TEST_F(VLM5030, TakesADirectAddressAndResumesFromASavedState) {
    VLM5030_vcu_w(true);
    pulse(VLM5030_start_w, 0x02);
    VLM5030_vcu_w(false);
    pulse(VLM5030_start_w, 0x10);
    machine.skip_frames(6);
    const std::vector<u8> state = state_image_save();
    const Waveform expected = machine.record_frames(6).left;
    EXPECT_EQ(period_of(expected), 46);

    pulse(VLM5030_reset_w, 0xff);
    EXPECT_FALSE(VLM5030_busy_r());
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(machine.record_frames(6).left.samples, expected.samples);
}

struct VLM5030WithSoundOff : VLM5030 {
    VLM5030WithSoundOff() : VLM5030(SoundMachine::sound_off) {}
};

TEST_F(VLM5030WithSoundOff, IsDoneAtOnce) {
    pulse(VLM5030_start_w, 5);
    EXPECT_FALSE(VLM5030_busy_r());
}

// --- Noise --------------------------------------------------------------------------------------

// The speech memory, read a bit at a time as the chip speaks; where it stands is the board's state.
Noise tms5110_bits;

constexpr NoiseRow tms5110_noise{
    .describe =
        [](SoundMachine& machine) {
            tms5110_bits = Noise(4);
            state_save_add("speech memory", 0, "bits", tms5110_bits.state());
            machine.add_sound(
                TMS5110Interface{640000, 100, [] { return int(tms5110_bits.next()); }});
        },
    .poke =
        [](Noise& noise) {
            tms5110_command(noise.below(500) ? u8(noise.next() | 2) : 0);
            tms5110_set_frequency(int(noise.below(4000000)));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(TMS5110, RegisterNoise, testing::Values(tms5110_noise));

// The interrupt is answered from inside the call.
constexpr NoiseRow tms5220_noise{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(TMS5220Interface{640000, 100, [](int) { tms5220_status_r(); }});
        },
    .poke =
        [](Noise& noise) {
            tms5220_data_w(0, u8(noise.next()));
            if (noise.below(50) == 0) tms5220_set_frequency(int(noise.below(4000000)));
            if (noise.below(1000) == 0) tms5220_reset();
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(TMS5220, RegisterNoise, testing::Values(tms5220_noise));

constexpr NoiseRow vlm5030_noise{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(VLM5030Interface{35795450, 100, REGION_TYPE_SOUND1, 0x4000});
            machine.add_region(REGION_TYPE_SOUND1, 0x3000);
        },
    .poke =
        [](Noise& noise) {
            constexpr void (*pins[])(bool) = {VLM5030_start_w, VLM5030_vcu_w, VLM5030_reset_w};
            VLM5030_data_w(0, u8(noise.next()));
            if (const u32 pin = noise.below(30); pin < 3) pins[pin](noise.below(3) == 0);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(VLM5030, RegisterNoise, testing::Values(vlm5030_noise));

}  // namespace
}  // namespace vesk
