// The ES5505's and ES5506's registers by page and offset, and the ES5505's sample address at the
// ends of its accumulator.
#include <cstring>
#include <utility>

#include "audio/pcm/es5506.h"
#include "audio/pcm/sample_chip.h"

namespace vesk {
namespace {

constexpr ES5505Interface es5505{.num = 1,
                                 .baseclock = {16000000},
                                 .region1 = {sample_region},
                                 .mixing_level = {stereo_levels(100, 100)}};

constexpr ES5506Interface es5506{.num = 1,
                                 .baseclock = {16000000},
                                 .region2 = {sample_region},
                                 .mixing_level = {stereo_levels(100, 100)}};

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

void write_32(u32 reg, u32 value) {
    for (u32 i = 0; i < 4; ++i) ES5506_data_0_w(4 * reg + i, u8(value >> (24 - 8 * i)));
}

u32 read_32(u32 reg) {
    u32 value = 0;
    for (u32 i = 0; i < 4; ++i) value = value << 8 | ES5506_data_0_r(4 * reg + i);
    return value;
}

// The page's low five bits pick the voice on both voice pages; a register is written with its
// fourth byte and read with its first.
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

}  // namespace
}  // namespace vesk
