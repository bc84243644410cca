#include "audio/pcm/es5506.h"

#include <cstring>
#include <vector>

#include "audio/pcm/es5506_voice.h"
#include "audio/pcm/sample_chip.h"

namespace vesk {
namespace {

using Voice = ES5506Voice;
constexpr u32 one_word = 1 << Voice::fraction_bits;

// --- A voice ------------------------------------------------------------------------------------

// Gives the left output, in the scale of the samples.
int run(Voice& voice, size_t samples, SampleRom rom = {}) {
    const StereoMix mix = silent_mix(samples);
    voice.add_to(mix, rom, 0xffffffff);
    return mix.back().left / 16;
}

TEST(ES5506Voice, GoesRoundEveryKindOfLoop) {
    struct Case {
        u32 control;
        std::vector<u32> words;
    };
    const Case cases[] = {
        {0x00, {18, 21, 21, 21, 21, 21, 21}}, {0x08, {18, 11, 14, 17, 20, 13, 16}},
        {0x10, {18, 11, 14, 17, 20, 23, 26}}, {0x18, {18, 19, 16, 13, 10, 13, 16}},
        {0x48, {12, 19, 16, 13, 10, 17, 14}},
    };
    for (const Case& c : cases) {
        Voice voice{c.control, 3 * one_word, 10 * one_word, 20 * one_word, 15 * one_word};
        for (const u32 word : c.words) {
            run(voice, 1);
            EXPECT_EQ(voice.word_address(), word) << c.control;
        }
        EXPECT_TRUE(voice.control & Voice::IRQ_PENDING);
    }
}

// Three words a step, loop start 10 and loop end 20 unless a row says otherwise. A loop is taken
// only once the accumulator is past its point (above the end, below the start); backwards, mode 0
// stops, modes 1 and 2 go round to the end less what the start was overshot by (mode 2 then
// ignores the points), mode 3 reflects about the start and runs forwards again. A loop start of 0
// is never passed backwards: the accumulator wraps round under the chip's mask (32 bits on the
// ES5506, 31 on the ES5505) instead.
TEST(ES5506Voice, TakesEachLoopOnlyPastItsPoint) {
    constexpr u32 wrapped = 0xffffffff >> Voice::fraction_bits;
    const struct {
        const char* what;
        u32 control, loop_start, loop_end, accum_mask;
        std::vector<u64> words;
        bool irq, stopped;
    } cases[] = {
        {"backwards, no loop", 0x40, 10, 20, 0xffffffff, {12, 9, 9, 9}, true, true},
        {"backwards, once round",
         0x50,
         10,
         20,
         0xffffffff,
         {12, 19, 16, 13, 10, 7, 4},
         true,
         false},
        {"backwards, both ways",
         0x58,
         10,
         20,
         0xffffffff,
         {12, 11, 14, 17, 20, 17, 14},
         true,
         false},
        {"forwards, the end ignored", 0x0c, 10, 20, 0xffffffff, {18, 21, 24, 27}, false, false},
        {"backwards to a loop start of 0",
         0x48,
         0,
         20,
         0xffffffff,
         {12, 9, 6, 3, 0, wrapped - 2, wrapped - 5},
         false,
         false},
        {"the same in 31 bits",
         0x48,
         0,
         20,
         0x7fffffff,
         {12, 9, 6, 3, 0, (wrapped >> 1) - 2, (wrapped >> 1) - 5},
         false,
         false},
        {"the loop start at its end", 0x08, 20, 20, 0xffffffff, {15, 15}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Voice voice{c.control, 3 * one_word, c.loop_start * one_word, c.loop_end * one_word,
                    15 * one_word};
        for (const u64 word : c.words) {
            voice.add_to(silent_mix(1), {}, c.accum_mask);
            EXPECT_EQ(voice.word_address(), word);
        }
        EXPECT_EQ(bool(voice.control & Voice::IRQ_PENDING), c.irq);
        EXPECT_EQ(voice.is_stopped(), c.stopped);
    }
}

TEST(ES5506Voice, RampsWhileTheEnvelopeRuns) {
    Voice voice{.control = 0, .loop_end = 1, .envelope_count = 20};
    voice.left_vol = {100, -10};
    voice.right_vol = {100, 10};
    voice.k1 = {100, 1, true};
    run(voice, 30);
    EXPECT_EQ(voice.left_vol.value, 0);
    EXPECT_EQ(voice.right_vol.value, 300);
    EXPECT_EQ(voice.k1.value, 103);
}

// A constant passes four low-passes, and no high-pass.
TEST(ES5506Voice, InterpolatesExpandsAndFilters) {
    const std::array<i16, 2> words = {-0x100, 0x100};
    const SampleRom rom({reinterpret_cast<const u8*>(words.data()), sizeof words});
    const std::tuple<u32, u32, int> cases[] = {
        {0x0300, 0, -256},   {0x0200, 0x600, 128}, {0x2300, 0, 32256 * 32704 / 32768},
        {0x2300, 0x800, 24}, {0x0000, 0, 0},       {0x0100, 0, 0},
    };
    for (const auto& [control, accum, level] : cases) {
        Voice voice{.control = control, .loop_end = 2 * one_word, .accum = accum};
        voice.k1.value = 0xffff;
        voice.k2.value = control & Voice::STAGE4_IS_LOW_PASS ? 0xffff : 0x8000;
        EXPECT_NEAR(run(voice, 200, rom), level, 6) << control;
    }
}

// The four stages, chip sample by chip sample, against the chip's rules, from filter values that
// the program wrote (each stage's last output and the one before) and through every topology: the
// samples a ramp of words, one word a sample; k1 = K1 >> 2 and k2 = K2 >> 2; a low-pass y += ((x -
// y) k) / 16384, a high-pass y = (x_new - x_old) + (k2 y) / 32768 + y / 2, divisions toward 0; the
// voice's output O4(n-1) x 32704 (the gain of 0xffff) >> 11.
TEST(ES5506Voice, FiltersThroughEachTopologyFromTheValuesWritten) {
    struct Filter {
        i64 o4, o3, o3_old, o2, o2_old, o1;
    };
    const struct {
        const char* name;
        u32 topology;  // control bits 8-9
        u16 k1, k2;
        Filter written;
    } rows[] = {
        {"0: high-pass, high-pass", 0, 0x9000, 0x7ffc, {1000, -3000, 5000, 70000, -2000, 131071}},
        {"1: low-pass K1, high-pass", 1, 0x4000, 0xfffc, {-131072, 3000, -5000, 100, 200, -300}},
        {"2: low-pass K2, low-pass K2", 2, 0x1234, 0xc000, {7, -70000, 9, 11, 13, 15}},
        {"3: low-pass K1, low-pass K2", 3, 0xfffc, 0x0004, {-100000, 100000, -1, 1, 50000, -50000}},
        {"3, both cut-offs 0: the values stand", 3, 0, 0, {12345, -2, -3, -4, -5, -6}},
    };
    std::array<i16, 66> words{};
    for (size_t i = 0; i < words.size(); ++i) words[i] = i16(int(i) * 997 % 4000 - 2000);
    const SampleRom rom({reinterpret_cast<const u8*>(words.data()), sizeof words});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Voice voice{
            .control = row.topology << 8 | 0x08, .freq_count = one_word, .loop_end = 64 * one_word};
        voice.k1.value = row.k1;
        voice.k2.value = row.k2;
        const Filter& w = row.written;
        voice.filter = {i32(w.o4), i32(w.o3), i32(w.o3_old), i32(w.o2), i32(w.o2_old), i32(w.o1)};
        const StereoMix mix = silent_mix(60);
        voice.add_to(mix, rom, 0xffffffff);

        Filter f = w;
        const i64 k1 = row.k1 >> 2, k2 = row.k2 >> 2;
        const auto low_pass = [](i64& y, i64 x, i64 k) { y += (x - y) * k / 16384; };
        const auto high_pass = [k2](i64& y, i64 x_new, i64 x_old) {
            y = (x_new - x_old) + k2 * y / 32768 + y / 2;
        };
        for (size_t n = 0; n < mix.size(); ++n) {
            low_pass(f.o1, words[n], k1);
            f.o2_old = f.o2;
            low_pass(f.o2, f.o1, k1);
            f.o3_old = f.o3;
            if (row.topology == 0) high_pass(f.o3, f.o2, f.o2_old);
            if (row.topology == 1 || row.topology == 3) low_pass(f.o3, f.o2, k1);
            if (row.topology == 2) low_pass(f.o3, f.o2, k2);
            if (row.topology < 2) {
                high_pass(f.o4, f.o3, f.o3_old);
            } else {
                low_pass(f.o4, f.o3, k2);
            }
            ASSERT_EQ(mix[n].left, f.o4 * 32704 >> 11) << "chip sample " << n;
        }
    }
}

// --- The registers ------------------------------------------------------------------------------

constexpr ES5506Interface es5506{.num = 1,
                                 .baseclock = {16000000},
                                 .region2 = {sample_region},
                                 .mixing_level = {stereo_levels(100, 100)},
                                 .read_port = {[]() -> u16 { return 0xbeef; }}};

constexpr ES5505Interface es5505{.num = 1,
                                 .baseclock = {16000000},
                                 .region1 = {sample_region},
                                 .mixing_level = {stereo_levels(100, 100)}};

void write_32(u32 reg, u32 value) {
    for (u32 i = 0; i < 4; ++i) ES5506_data_0_w(4 * reg + i, u8(value >> (24 - 8 * i)));
}

u32 read_32(u32 reg) {
    u32 value = 0;
    for (u32 i = 0; i < 4; ++i) value = value << 8 | ES5506_data_0_r(4 * reg + i);
    return value;
}

void write_16(u32 reg, u16 value) { ES5505_data_0_w(reg, value, 0); }

// 0x400 words from word 0x1000 on, 32 to a period.
void put_square_words(SampleChipMachine& machine) {
    for (int i = 0; i <= 0x400; ++i) {
        const i16 word = i % 32 < 16 ? 8192 : -8192;
        std::memcpy(&machine.rom[2 * (0x1000 + i)], &word, sizeof word);
    }
}

// Voice 5 loops over words 0x1000-0x1400 of bank 2; its page is left as the second, where the
// filter values are.
void loop_voice_5() {
    write_32(15, 0x25);
    write_32(1, 0x1000 * one_word);
    write_32(2, 0x1400 * one_word);
    write_32(3, 0x1000 * one_word);
}

TEST(ES5506, PlaysOnceItKnowsHowManyVoicesAreActive) {
    SampleChipMachine machine(es5506, 0x4000);
    put_square_words(machine);
    loop_voice_5();
    write_32(15, 0x05);
    for (const auto& [reg, value] :
         {std::pair{1, 0x400}, {2, 0xf000}, {4, 0xe000}, {7, 0xffff}, {9, 0xffff}, {0, 0x8308}})
        write_32(reg, value);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());

    write_32(11, 31);
    const Recording heard = machine.record(0.2);
    EXPECT_NEAR(heard.left.pitch(), 31250.0 / 2 / 32, 1);
    EXPECT_NEAR(heard.left.highest(), 4096, 4);
    EXPECT_NEAR(heard.right.highest(), 2048, 4);
    EXPECT_EQ(read_32(0), 0x8388u);
    EXPECT_EQ(read_32(0), 0x8308u);
}

TEST(ES5506, EndsAVoiceAtOnceWithSoundOffUnlessItLoops) {
    SampleChipMachine machine(es5506, 1, SoundMachine::sound_off);
    write_32(15, 0x05);
    for (const auto& [control, ended] : {std::pair{0x00u, 0x81u}, {0x08u, 0x08u}, {0x04u, 0x04u}}) {
        write_32(0, control);
        EXPECT_EQ(read_32(0), ended);
    }
}

TEST(ES5506, KeepsTheBitsThatItsRegistersHave) {
    SampleChipMachine machine(es5506, 1);
    const std::pair<u32, std::array<u32, 15>> pages[] = {
        {0x1f,
         {0xffff, 0x1ffff, 0xffff, 0xff00, 0xffff, 0xff00, 0x1ff, 0xffff, 0xff01, 0xffff, 0xff01,
          0x1f, 0x1f, 0xbeef, 0}},
        {0x3f,
         {0xffff, 0xfffff800, 0xffffff80, 0xffffffff, 0x3ffff, 0x3ffff, 0x3ffff, 0x3ffff, 0x3ffff,
          0x3ffff, 0x7f, 0x7f, 0x7f, 0xbeef, 0}},
    };
    for (const auto& [page, kept] : pages) {
        write_32(15, 0x40);
        write_32(15, page);
        EXPECT_EQ(read_32(15), page) << "the global page can be left";
        for (u32 reg = 0; reg < kept.size(); ++reg) {
            write_32(reg, 0xffffffff);
            EXPECT_EQ(read_32(reg), kept[reg]) << page << " " << reg;
        }
    }
}

TEST(ES5505, PlaysAndReadsItsRomFromTheBoardsBank) {
    SampleChipMachine machine(es5505, 0x4000);
    put_square_words(machine);
    ES5506_voice_bank_0_w(3, 0x1000);
    write_16(15, 0x23);
    write_16(0, 0x0005);
    EXPECT_EQ(ES5505_data_0_r(6, 0), 8192);

    write_16(15, 0x03);
    for (const auto& [reg, value] : {std::pair{13, 31},
                                     {1, 0x200},
                                     {4, 0x400 >> 7},
                                     {6, 0xffff},
                                     {7, 0xffff},
                                     {8, 0xf000},
                                     {9, 0xe000},
                                     {0, 0x0c0c}})
        write_16(reg, u16(value));
    const Recording heard = machine.record(0.2);
    EXPECT_NEAR(heard.left.pitch(), 31250.0 / 2 / 32, 1);

    // The volumes keep the low byte that they start with, which adds 15 / 256.
    EXPECT_NEAR(heard.left.highest(), 4096 + 240, 8);
    EXPECT_NEAR(heard.right.highest(), 2048 + 120, 8);
    EXPECT_EQ(ES5505_data_0_r(0, 0), 0xfc8c);
}

TEST(ES5505, KeepsTheBitsThatItsRegistersHaveByteByByte) {
    SampleChipMachine machine(es5505, 1);
    constexpr u16 kept[] = {0xffff, 0xffff, 0x1fff, 0xffe0, 0x1fff, 0xffe0, 0xfff0,
                            0xfff0, 0xffff, 0xffff, 0x1fff, 0xffff, 0x0000, 0x001f};
    for (u32 reg = 0; reg < std::size(kept); ++reg) {
        write_16(reg, 0);
        ES5505_data_0_w(reg, 0xffff, 0xff00);
        EXPECT_EQ(ES5505_data_0_r(reg, 0), (kept[reg] & 0xff) | (reg == 0 ? 0xf000 : 0)) << reg;
        write_16(reg, 0xffff);
        EXPECT_EQ(ES5505_data_0_r(reg, 0), kept[reg]) << reg;
    }
}

// The ES5505's filter values are sixteen bits: the low byte alone keeps the high one, and the high
// byte makes the value signed. Voice 3 loops over bank 1 with both cut-offs 0 and topology 3, so
// that it plays its O4(n-1) (second page, register 1) as written: x 32704 >> 11, then >> 4.
TEST(ES5505, TakesAFilterValueAsSixteenSignedBitsByteByByte) {
    struct Write {
        u16 data, mem_mask;
    };
    const struct {
        const char* name;
        std::vector<Write> writes;
        int heard;
    } rows[] = {
        {"0x0100", {{0x0100, 0}}, 255},
        {"0xff00", {{0xff00, 0}}, -256},
        {"the low byte 0x00, then the high byte 0x80",
         {{0x0000, 0xff00}, {0x8000, 0x00ff}},
         -32704},
        {"the high byte 0x7f, then the low byte 0xff", {{0x7f00, 0x00ff}, {0x00ff, 0xff00}}, 32703},
        {"the low byte 0x55 alone, onto 0xff00", {{0xff00, 0}, {0x1255, 0xff00}}, -171},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SampleChipMachine machine(es5505, 0x1000);
        write_16(15, 0x03);
        write_16(1, 0x400);   // a word a chip sample
        write_16(5, 0x8000);  // the loop's end at word 64
        write_16(15, 0x23);
        for (const Write& w : row.writes) ES5505_data_0_w(1, w.data, w.mem_mask);
        write_16(0, 0x0c0c);  // topology 3, bank 1, looping
        write_16(13, 31);
        const Waveform played = machine.record_frames(2).left.between(0.001, 1);
        EXPECT_EQ(played.lowest(), row.heard);
        EXPECT_EQ(played.highest(), row.heard);
    }
}

// --- Registers by page and offset, and the sample address at the ends of the accumulator ---

void put_word(SampleChipMachine& machine, u32 word, i16 value) {
    std::memcpy(&machine.rom[2 * word], &value, sizeof value);
}

struct AccumRow {
    const char* name;
    u16 accum_high, accum_low;  // registers 10 and 11 of the first page
    u32 exbank;
    u16 control;  // register 0, as the ES5505 has it: bit 2 the bank, bits 0-1 stop
    i16 word;     // what O1(n-1) reads on the second page
};

// A stopped voice whose bank has a ROM loads O1(n-1) with the word at (accum >> 11) + exbank when
// the program reads it. Register 10 gives accum bits 18-30 from data bits 0-12, register 11 bits
// 2-17 from data bits 0-15.
TEST(Es5505Probe, AStoppedVoiceReadsTheWordItsAccumulatorAndBankPointAt) {
    const AccumRow rows[] = {
        {"register 11's bit 9 is accum bit 11: word 1", 0x0000, 0x0200, 0, 0x0005, 0x1111},
        {"register 10's bit 0 is accum bit 18: word 0x80", 0x0001, 0x0000, 0, 0x0005, 0x2222},
        {"both: word 0x81", 0x0001, 0x0200, 0, 0x0005, 0x3333},
        {"the board's bank adds its words", 0x0000, 0x0200, 0x1000, 0x0005, 0x4444},
        {"register 10's bits 13-15 are not wired", 0xe000, 0x0000, 0, 0x0005, 0x0666},
        {"the last word of the ROM, 0x7fff", 0x00ff, 0xfe00, 0, 0x0005, 0x5555},
        {"accum bit 26, past the ROM, reads nothing", 0x0100, 0x0000, 0, 0x0005, 0},
        {"bank 0 has no ROM: nothing is loaded", 0x0000, 0x0200, 0, 0x0001, 0},
        {"a running voice loads nothing", 0x0000, 0x0200, 0, 0x0004, 0},
    };
    for (const AccumRow& row : rows) {
        SampleChipMachine machine(es5505, 0x10000);
        put_word(machine, 0x0000, 0x0666);
        put_word(machine, 0x0001, 0x1111);
        put_word(machine, 0x0080, 0x2222);
        put_word(machine, 0x0081, 0x3333);
        put_word(machine, 0x1001, 0x4444);
        put_word(machine, 0x7fff, 0x5555);
        ES5506_voice_bank_0_w(9, row.exbank);
        ES5505_data_0_w(15, 0x09, 0);
        ES5505_data_0_w(0, row.control, 0);
        ES5505_data_0_w(10, row.accum_high, 0);
        ES5505_data_0_w(11, row.accum_low, 0);
        ES5505_data_0_w(15, 0x29, 0);
        EXPECT_EQ(i16(ES5505_data_0_r(6, 0)), row.word) << row.name;
    }
}

// The page's low five bits pick the voice on both voice pages; a register is written with its
// fourth byte and read with its first.
// On the ES5505's global page (0x40 and above) register 8 is the mode, 3 bits from whichever
// byte is written, 9 the port, 13 the active voices (written, read as 0), 15 the page; every other
// register reads 0 and takes nothing.
TEST(Es5505Probe, TheGlobalPagesRegisters) {
    SampleChipMachine machine(es5505, 0x100);
    ES5505_data_0_w(15, 0x00, 0);
    ES5505_data_0_w(1, 0x1234, 0);
    for (const u16 page : {0x40, 0x7f}) {
        ES5505_data_0_w(15, page, 0);
        EXPECT_EQ(ES5505_data_0_r(15, 0), page);
        ES5505_data_0_w(8, 0xfffd, 0x00ff);
        EXPECT_EQ(ES5505_data_0_r(8, 0), 5) << page;
        ES5505_data_0_w(13, 0x0033, 0);
        for (const u32 reg : {0u, 1u, 2u, 7u, 9u, 10u, 11u, 12u, 14u}) {
            ES5505_data_0_w(reg, 0xffff, 0);
            EXPECT_EQ(ES5505_data_0_r(reg, 0), 0) << page << " " << reg;
        }
        EXPECT_EQ(ES5505_data_0_r(13, 0), 0) << page;
    }
    ES5505_data_0_w(15, 0x00, 0);
    EXPECT_EQ(ES5505_data_0_r(13, 0), 0x13) << "the active voices, five bits";
    EXPECT_EQ(ES5505_data_0_r(1, 0), 0x1234) << "voice 0's frequency, untouched";
}

TEST(Es5506Probe, EachVoiceIsReachedThroughItsPagesAndARegisterThroughItsFourBytes) {
    SampleChipMachine machine(es5506, 0x100);
    for (const u32 v : {0u, 5u, 31u}) {
        write_32(15, v);
        write_32(1, 0x100 + v);  // freq count
        write_32(15, 0x20 | v);
        write_32(1, (0x1000 + v) << 11);  // loop start
    }
    for (const u32 v : {0u, 5u, 31u}) {
        write_32(15, v);
        EXPECT_EQ(read_32(1), 0x100 + v) << v;
        write_32(15, 0x20 | v);
        EXPECT_EQ(read_32(1), (0x1000 + v) << 11) << v;
    }

    write_32(15, 0x05);
    for (u32 i = 0; i < 3; ++i) ES5506_data_0_w(4 + i, 0x01);
    EXPECT_EQ(read_32(1), 0x105u) << "three bytes of four change nothing";
    ES5506_data_0_w(7, 0x23);
    EXPECT_EQ(read_32(1), 0x10123u & 0x1ffff) << "the fourth completes it";

    // On the global page no register acts, and reads give what was read before.
    EXPECT_EQ(read_32(1), 0x10123u);
    write_32(15, 0x45);
    EXPECT_EQ(read_32(15), 0x10123u);
    write_32(1, 0x1ffff);
    EXPECT_EQ(read_32(1), 0x10123u);
    write_32(15, 0x05);
    EXPECT_EQ(read_32(1), 0x10123u) << "the voice's own register kept";
}

// The envelope through the registers: voice 5, looping over the ROM (bank 2) at 31 active voices,
// its count (register 6, nine bits) run down to 0 within two frames. Each chip sample while the
// count runs adds each ramp (register 3, 5, 8 or 10: bits 8-15, signed) to its value, held to
// 0-0xffff; a ramp with the slow flag (bit 0 of registers 8 and 10) only on the steps whose count
// since the count was written has its low three bits 0, so ceil(count / 8) times. A voice stopped
// meanwhile takes the rest at once: count x ramp, a slow one only if its step count is at a
// multiple of 8 then.
TEST(Es5506Probe, EachRampRunsForItsCountAndStopsAtTheEndsOfItsValue) {
    const struct {
        const char* name;
        u32 value_reg, ramp_reg;
        u32 value, ramp, count;
        bool stopped;
        u32 ends_at;
    } rows[] = {
        {"left vol up 16, the longest count 0x1ff", 2, 3, 0x1000, 0x1000, 0x1ff, false,
         0x1000 + 0x1ff * 16},
        {"a count of 0x3ff keeps nine bits", 2, 3, 0x1000, 0x1000, 0x3ff, false,
         0x1000 + 0x1ff * 16},
        {"left vol held at 0xffff", 2, 3, 0xff00, 0x7f00, 0x1ff, false, 0xffff},
        {"right vol down 128 (0x80), held at 0", 4, 5, 0x0100, 0x8000, 100, false, 0},
        {"right vol down 1 (0xff)", 4, 5, 0x4000, 0xff00, 100, false, 0x4000 - 100},
        {"K2 down 1", 7, 8, 0x8000, 0xff00, 100, false, 0x8000 - 100},
        {"K2 up 1, slow: 13 of 100 steps", 7, 8, 0x8000, 0x0101, 100, false, 0x8000 + 13},
        {"K1 up 0x23 from bits 8-15, not slow without bit 0", 9, 10, 0x1000, 0x00012380, 10, false,
         0x1000 + 10 * 0x23},
        {"K1 up 0x7f, slow, held at 0xffff", 9, 10, 0xff00, 0x7f01, 0x1ff, false, 0xffff},
        {"K1 down 0x80, slow: 64 of 0x1ff steps, held at 0", 9, 10, 0x1000, 0x8001, 0x1ff, false,
         0},
        {"stopped: left vol up 16 in one go", 2, 3, 0x1000, 0x1000, 100, true, 0x1000 + 1600},
        {"stopped: K1 up 1, slow, taken 100 times at once", 9, 10, 0x8000, 0x0101, 100, true,
         0x8000 + 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SampleChipMachine machine(es5506, 0x4000);
        put_square_words(machine);
        loop_voice_5();
        write_32(15, 0x05);
        write_32(1, 0x400);
        write_32(row.value_reg, row.value);
        write_32(row.ramp_reg, row.ramp);
        write_32(6, row.count);
        write_32(0, row.stopped ? 0x8009 : 0x8008);
        write_32(11, 31);
        machine.skip_frames(2);
        EXPECT_EQ(read_32(6), 0u) << "the count has run out";
        EXPECT_EQ(read_32(row.value_reg), row.ends_at);
    }
}

// A filter value as the second page takes it: eighteen bits, signed. With K1 and K2 at 0 and both
// last stages low-passes (topology 3) every stage holds what was written, so the voice plays its
// O4(n-1) as it stands: x 32704 (the gain of 0xffff) >> 11, then >> 4, held to 16 bits.
TEST(Es5506Probe, AFilterValueIsEighteenBitsSigned) {
    const std::pair<u32, int> rows[] = {
        {0x00100, 255},    {0x3ff00, -256},   {0x1ffff, 32767},
        {0x20000, -32768}, {0xfffc0100, 255},  // bits past the eighteen are not kept
    };
    for (const auto& [written, heard] : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << written);
        SampleChipMachine machine(es5506, 0x4000);
        loop_voice_5();
        write_32(4, written);
        write_32(15, 0x05);
        write_32(1, 0x400);
        write_32(0, 0x8308);
        write_32(11, 31);
        const Recording played = machine.record_frames(2);
        EXPECT_EQ(played.left.between(0.001, 1).lowest(), heard);
        EXPECT_EQ(played.left.between(0.001, 1).highest(), heard);
    }
}

// --- Noise --------------------------------------------------------------------------------------

// Noise alone would seldom find an address inside the ROM.
void poke_es5506(Noise& noise) {
    const u32 reg = noise.below(18);
    const u32 value = noise.next();
    write_32(reg, value >> noise.below(2) * 10);
    read_32(noise.below(18));
}

void poke_es5505(Noise& noise) {
    const u32 reg = noise.below(18);
    const u32 value = noise.next();
    ES5505_data_0_w(reg, u16(value), bit(value, 16) ? 0 : 0xff00);
    ES5505_data_0_r(noise.below(18), 0);
    ES5506_voice_bank_0_w(noise.below(40), value >> 14);
}

INSTANTIATE_TEST_SUITE_P(ES5506, RegisterNoise,
                         testing::Values(NoiseRow{.describe = describe_with_rom<es5506, 0x100001>,
                                                  .poke = poke_es5506,
                                                  .saves_state = true},
                                         NoiseRow{.describe = describe_with_rom<es5505, 0x100001>,
                                                  .poke = poke_es5505,
                                                  .saves_state = true}));

}  // namespace
}  // namespace vesk
