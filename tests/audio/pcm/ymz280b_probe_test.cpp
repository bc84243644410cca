// The YMZ280B's registers at their numbers, and its addresses at the ends of their widths.
#include <utility>
#include <vector>

#include "audio/pcm/sample_chip.h"
#include "audio/pcm/ymz280b.h"
#include "audio/pcm/ymz280b_voice.h"

namespace vesk {
namespace {

constexpr YMZ280BInterface ymz280b{1, {16934400}, {sample_region}, {stereo_levels(100, 100)}, {}};

void write_register(u32 reg, int data) {
    YMZ280B_register_0_w(0, u8(reg));
    YMZ280B_data_0_w(0, u8(data));
}

struct Voice {
    u32 v = 0;
    u32 start = 0x1000;  // byte addresses: the registers hold them in nibbles, from bit 1
    u32 stop = 0x1100;
    int level = 0xff;
    int pan = 8;
    int key = 0xc0;      // register 1: key on, 8-bit samples
    u32 offset = 0;      // added to every register number
    u32 loop_start = 0;  // written where not 0
    u32 loop_end = 0;
};

std::vector<std::pair<u32, int>> voice_writes(const Voice& voice) {
    const u32 r = 4 * voice.v + voice.offset;
    return {{0x00 + r, 0xff},
            {0x02 + r, voice.level},
            {0x03 + r, voice.pan},
            {0x20 + r, voice.start >> 16 & 0xff},
            {0x40 + r, voice.start >> 8 & 0xff},
            {0x60 + r, voice.start & 0xff},
            {0x23 + r, voice.stop >> 16 & 0xff},
            {0x43 + r, voice.stop >> 8 & 0xff},
            {0x63 + r, voice.stop & 0xff},
            {0x01 + r, voice.key}};
}

// The loop's registers go before the key.
std::vector<std::pair<u32, int>> all_writes(const Voice& voice) {
    std::vector<std::pair<u32, int>> writes = voice_writes(voice);
    const u32 r = 4 * voice.v + voice.offset;
    for (const auto& [which, address] : {std::pair{1u, voice.loop_start}, {2u, voice.loop_end}}) {
        if (address == 0) continue;
        writes.insert(writes.end() - 1, {{0x20 + r + which, address >> 16 & 0xff},
                                         {0x40 + r + which, address >> 8 & 0xff},
                                         {0x60 + r + which, address & 0xff}});
    }
    return writes;
}

struct Row {
    const char* name;
    Voice voice;
    int enables;      // register 0xff
    int left, right;  // heard well inside the sample
    int status;       // after the voice has had time to end
};

// A run of equal samples comes out as the sample times each gain / 256, whatever the rates. Pan 8
// gives both gains the level; pan p below 8 the right level x p / 8, above 8 the left level x
// (15 - p) / 8. The bytes at 0x1000-0x10ff are 0x10 and at 0x12000-0x120ff 0x20: as 8-bit samples
// 0x1000 and 0x2000, as 16-bit ones 0x1010. Register 0xff's bit 7 enables key-on; the status has
// bit v set once voice v has ended.
TEST(Ymz280bProbe, EachVoicesRegistersAtTheirNumbersAndItsAddressesInNibbles) {
    const Row rows[] = {
        {"voice 0, start 0x1000 and stop 0x1100 in nibbles from bit 1",
         {},
         0x80,
         0x1000 * 255 / 256,
         0x1000 * 255 / 256,
         0x01},
        {"voice 7 at 0x1c-0x1f, 0x3c, 0x5c and 0x7c: bits 17-24 of the start",
         {.v = 7, .start = 0x12000, .stop = 0x12100},
         0x80,
         0x2000 * 255 / 256,
         0x2000 * 255 / 256,
         0x80},
        {"the registers 0x80 on reach no voice", {.offset = 0x80}, 0x80, 0, 0, 0x00},
        {"pan 0: nothing on the right", {.pan = 0}, 0x80, 0x1000 * 255 / 256, 0, 0x01},
        {"pan 15: nothing on the left", {.pan = 15}, 0x80, 0, 0x1000 * 255 / 256, 0x01},
        {"pan 0x1c is 12: the left 255 x 3 / 8",
         {.pan = 0x1c},
         0x80,
         0x1000 * (255 * 3 / 8) / 256,
         0x1000 * 255 / 256,
         0x01},
        {"level 0x80", {.level = 0x80}, 0x80, 0x1000 * 128 / 256, 0x1000 * 128 / 256, 0x01},
        {"mode 3 from bits 5-6: 16-bit samples, low byte first",
         {.key = 0xe0},
         0x80,
         0x1010 * 255 / 256,
         0x1010 * 255 / 256,
         0x01},
        {"mode 0 plays nothing and never ends", {.key = 0x80}, 0x80, 0, 0, 0x00},
        {"a key with key-on enable clear starts nothing", {}, 0x00, 0, 0, 0x00},
        {"a start past the ROM plays nothing",
         {.start = 0xff1000, .stop = 0xff1100},
         0x80,
         0,
         0,
         0x01},
        {"a stop at the start ends the voice at once", {.stop = 0x1000}, 0x80, 0, 0, 0x01},
        {"bit 23 of the start alone: past the ROM, nothing heard",
         {.start = 0x801000, .stop = 0x801100},
         0x80,
         0,
         0,
         0x01},
        {"bit 23 of the stop: the voice plays on past the ROM's end",
         {.stop = 0x801100},
         0x80,
         0x1000 * 255 / 256,
         0x1000 * 255 / 256,
         0x00},
        {"a held loop from 0x1000 to 0x1080 inside the stop: never ends",
         {.key = 0xd0, .loop_start = 0x1000, .loop_end = 0x1080},
         0x80,
         0x1000 * 255 / 256,
         0x1000 * 255 / 256,
         0x00},
        {"bit 23 of the loop end: past the stop, the voice ends there",
         {.key = 0xd0, .loop_start = 0x1000, .loop_end = 0x801080},
         0x80,
         0x1000 * 255 / 256,
         0x1000 * 255 / 256,
         0x01},
        {"bit 23 of the loop start: past the stop, the voice ends at the first jump",
         {.key = 0xd0, .loop_start = 0x801000, .loop_end = 0x1080},
         0x80,
         0x1000 * 255 / 256,
         0x1000 * 255 / 256,
         0x01},
    };
    for (const Row& row : rows) {
        SampleChipMachine machine(ymz280b, 0x20000);
        std::fill_n(machine.rom.begin() + 0x1000, 0x100, 0x10);
        std::fill_n(machine.rom.begin() + 0x12000, 0x100, 0x20);
        write_register(0xff, row.enables);
        for (const auto& [reg, value] : all_writes(row.voice)) write_register(reg, value);
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(100), row.left) << row.name;
        EXPECT_EQ(heard.right.samples.at(100), row.right) << row.name;
        EXPECT_EQ(YMZ280B_status_0_r(0), row.status) << row.name;
    }
}

// The ADPCM accumulator and step at their limits, and positions at the top of the 25 bits that the
// registers' 24-bit byte addresses give in nibbles. From the key-on state (signal 0, step 127),
// code 7 adds 15 / 8 of the step and multiplies the step by 614 / 256: 238, 808, 2174, 5451, 13311,
// 32162, then held at 32767 with the step held at 24576; code 15 the same below zero; code 0 adds
// 127 / 8 = 15 and its 230 / 256 would take the step below 127, where it stays.
TEST(Ymz280bProbe, TheAdpcmSignalAndStepStopAtTheirLimits) {
    const struct {
        const char* name;
        u8 byte;  // every byte of the memory
        u32 start, stop;
        Samples expected;
        i32 step;
    } rows[] = {
        {"code 7: up to 32767",
         0x77,
         0,
         8,
         {238, 808, 2174, 5451, 13311, 32162, 32767, 32767},
         24576},
        {"code 15: down to -32768",
         0xff,
         0,
         8,
         {-238, -808, -2174, -5451, -13311, -32162, -32768, -32768},
         24576},
        {"codes 0 and 8: the step held at 127", 0x08, 0, 5, {15, 0, 15, 0, 15}, 127},
        {"the last nibbles of the address space, past the memory, read as code 0",
         0x77,
         0x1fffff8,
         0x1fffffe,
         {15, 30, 45, 60, 75, 90},
         127},
    };
    for (const auto& row : rows) {
        const std::vector<u8> memory(16, row.byte);
        YMZ280BVoice voice{.mode = YMZ280BVoice::Mode::adpcm, .start = row.start, .stop = row.stop};
        voice.restart();
        Samples out(row.expected.size() + 4);
        out.resize(out.size() - YMZ280B_decode(voice, SampleRom(memory), out));
        EXPECT_EQ(out, row.expected) << row.name;
        EXPECT_EQ(voice.step, row.step) << row.name;
        EXPECT_EQ(voice.position, row.stop) << row.name;
    }
}

}  // namespace
}  // namespace vesk
