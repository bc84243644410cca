// Atari's 3-D boards against their description: I, Robot's colours, its video generator's points,
// lines and polygons in the frame buffer the display shows, its characters over them, its ports
// and window; BeatHead's colours, its lines of video RAM through their palette banks and its
// interrupt enables; the Hard Drivin' boards' palette banks, converters, DUART, host windows and
// DSK. Every value worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "drivers/atari/atari_probe.h"
#include "drivers/atari/irobot_microcode.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
}

// --- I, Robot -----------------------------------------------------------------------------------

constexpr u32 irobot_control = 0x1140;
constexpr u32 irobot_out = 0x1180;
constexpr u32 irobot_window = 0x2000;

// The window's words are big-endian: the high byte at the even address.
void irobot_word(BoardRig& board, u32 word, u16 value) {
    board.write(irobot_window + word * 2, u8(value >> 8));
    board.write(irobot_window + word * 2 + 1, u8(value));
}

// (v + 128) in 9.7 fixed point: 0x4000 is 0.
constexpr u16 at(int v) { return u16((v + 128) << 7); }

// Colours 0-63 from the index's three low bits; 64 and 65 from PROM bytes 0xe7 (intensity 3 x 28:
// red 3, green 2, blue 1) and 0x9d (28: red 2, green 1, blue 3). A palette RAM byte d at offset o
// is colour (o >> 1) AND 63, its nine bits NOT (d << 1 | o AND 1): 0x1c at 0x22 gives intensity 7
// (x 12), red 3, green 2, blue 0; at 0xa3 the same colour, intensity 6.
const RomFiller irobot_prom = patterned_rom_with({{"ir125.bin", std::vector<u8>{0xe7, 0x9d}}});

TEST(AtariIRobotProbe, TheColoursFromTheStartAndThoseTheProgramWrites) {
    BoardRig board("irobot", irobot_prom);
    const Colour start[] = {{0, {0, 0, 0}},        {5, {255, 0, 255}}, {6, {0, 255, 255}},
                            {63, {255, 255, 255}}, {8, {0, 0, 0}},     {64, {252, 168, 84}},
                            {65, {56, 28, 84}}};
    for (const Colour& c : start) EXPECT_EQ(palette_get_color(c.pen), c.rgb) << c.pen;
    const struct {
        u32 offset;
        u8 data;
        Colour colour;
    } writes[] = {
        {0x22, 0x1c, {17, {252, 168, 0}}},   {0xa3, 0x1c, {17, {216, 144, 0}}},
        {0x20, 0x00, {16, {252, 252, 252}}}, {0x21, 0x00, {16, {216, 216, 216}}},
        {0xff, 0xff, {63, {0, 0, 0}}},
    };
    for (const auto& w : writes) {
        board.write(0x1800 + w.offset, w.data);
        EXPECT_EQ(palette_get_color(w.colour.pen), w.colour.rgb) << std::hex << w.offset;
    }
}

// One list: a point, three lines (flat, upright, and steep 2 in 1 from (100, 100) to (110, 104)),
// and a polygon whose left edge moves right a pixel a row. Character 1's first row is 1010 0001,
// its pen 1 through colour code c giving colour 64 + (4 | c) for codes 0-3.
TEST(AtariIRobotProbe, TheGeneratorsPictureInTheShownBufferUnderTheCharacters) {
    BoardRig board("irobot", graphics_with({{REGION_TYPE_GFX1, 16, {0x0a, 0x01}}}));
    board.write(irobot_out, 0x10);  // the window on the command buffer
    const std::vector<std::pair<u32, u16>> words = {
        {0x00, 0x8010},
        {0x01, 0xc020},
        {0x02, 0x4040},
        {0x03, 0xffff},
        // points
        {0x10, at(30)},
        {0x11, u16(at(40) | 9)},
        {0x12, 0xffff},
        // lines: end y, start y and colour, slope, start x
        {0x20, at(50)},
        {0x21, u16(at(50) | 12)},
        {0x22, 0x0180},
        {0x23, at(20)},
        {0x24, at(60)},
        {0x25, u16(at(55) | 13)},
        {0x26, 0x0000},
        {0x27, at(70)},
        {0x28, at(104)},
        {0x29, u16(at(100) | 14)},
        {0x2a, 0x0100},
        {0x2b, at(100)},
        {0x2c, 0xffff},
        // a polygon: right list at 0x50, edges from 10 and 20, rows from 150, colour 15
        {0x40, 0x0050},
        {0x41, at(10)},
        {0x42, at(20)},
        {0x43, u16(at(150) | 15)},
        {0x44, 0x0080},
        {0x45, at(152)},
        {0x46, 0xffff},
        {0x47, 0xffff},
        {0x50, 0x0000},
        {0x51, at(152)}};
    for (const auto& [word, value] : words) irobot_word(board, word, value);
    board.write(0x1c00 + 33, 0x41);
    board.write(0x1c00 + 34, 0xc1);

    const std::vector<PenAt> drawn = {{30, 40, 9},
                                      {31, 40, 0},
                                      {20, 50, 12},
                                      {23, 50, 12},
                                      {24, 50, 0},
                                      {19, 50, 0},
                                      {70, 55, 13},
                                      {70, 60, 13},
                                      {70, 61, 0},
                                      {70, 54, 0},
                                      {100, 100, 14},
                                      {101, 100, 14},
                                      {102, 100, 0},
                                      {102, 101, 14},
                                      {106, 102, 14},
                                      {107, 103, 14},
                                      {110, 104, 14},
                                      {111, 104, 0},
                                      {10, 150, 0},
                                      {11, 150, 15},
                                      {20, 150, 15},
                                      {21, 150, 0},
                                      {11, 151, 0},
                                      {12, 151, 15},
                                      {12, 152, 0},
                                      {13, 152, 15},
                                      {20, 152, 15},
                                      {15, 153, 0},
                                      // the characters over the picture, their pen 0 clear
                                      {8, 8, 69},
                                      {9, 8, 0},
                                      {10, 8, 69},
                                      {15, 8, 69},
                                      {14, 8, 0},
                                      {16, 8, 71}};
    const auto expect = [&](const std::vector<PenAt>& pens, const char* what) {
        board.draw();
        for (const PenAt& p : pens) {
            EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << what << " at " << p.x << ", " << p.y;
        }
    };

    board.write(irobot_control, 0x04);  // draws into buffer 1, shows buffer 2
    expect({{30, 40, 0}, {8, 8, 69}}, "drawing into the hidden buffer");
    board.write(irobot_control, 0x02);  // shows buffer 1
    expect(drawn, "shown");
    board.write(irobot_control, 0x03);  // clears buffer 2, the one now drawn into
    expect({{30, 40, 9}}, "after clearing the other buffer");
    board.write(irobot_control, 0x01);  // shows buffer 2: no second clear while bit 0 stays set
    expect({{30, 40, 0}, {11, 150, 0}}, "the cleared buffer");
    board.write(irobot_control, 0x02);
    expect({{30, 40, 9}, {13, 152, 15}}, "the first buffer again");
}

// Shapes partly off each edge of the 256 x 256 buffer show their part there. A polygon row from
// a to b fills pixels a + 1 to b: from -5 to 20, pixels 0-20 (-4 to -1 lying off the left edge);
// from 250 to 300, pixels 251-255; rows from -2 to 2, rows 0-2. A line from x -10 to 10 on row 50
// shows 0-10; a point at x -1 nothing, one at 0 its pixel.
TEST(AtariIRobotProbe, ShapesPartlyOffAnEdgeShowTheirPartThere) {
    BoardRig board("irobot");
    board.write(irobot_out, 0x10);  // the window on the command buffer
    const auto polygon = [](u32 p, int left, int right, int top, int bottom, u8 colour) {
        const u32 r = p + 8;  // the right edge list
        return std::vector<std::pair<u32, u16>>{
            {p, u16(r)}, {p + 1, at(left)},   {p + 2, at(right)}, {p + 3, u16(at(top) | colour)},
            {p + 4, 0},  {p + 5, at(bottom)}, {p + 6, 0xffff},    {p + 7, 0xffff},
            {r, 0},      {r + 1, at(bottom)}};
    };
    std::vector<std::pair<u32, u16>> words = {
        {0x00, 0x4040},
        {0x01, 0x4060},
        {0x02, 0x4080},
        {0x03, 0xc020},
        {0x04, 0x8010},
        {0x05, 0xffff},
        // points at x -1 and 0, row 70
        {0x10, at(-1)},
        {0x11, u16(at(70) | 9)},
        {0x12, at(0)},
        {0x13, u16(at(70) | 9)},
        {0x14, 0xffff},
        // a line on row 50 from x -10, its slope 20 over its one row: to x 10
        {0x20, at(50)},
        {0x21, u16(at(50) | 12)},
        {0x22, 20 << 7},
        {0x23, at(-10)},
        {0x24, 0xffff}};
    for (const auto& w : polygon(0x40, -5, 20, 150, 152, 15)) words.push_back(w);
    for (const auto& w : polygon(0x60, 250, 300, 160, 160, 14)) words.push_back(w);
    for (const auto& w : polygon(0x80, 30, 40, -2, 2, 13)) words.push_back(w);
    for (const auto& [word, value] : words) irobot_word(board, word, value);
    board.write(irobot_control, 0x04);  // draws into buffer 1
    board.write(irobot_control, 0x02);  // and shows it
    board.draw();
    const PenAt pens[] = {{0, 150, 15},  {20, 150, 15},  {21, 150, 0},   {0, 152, 15},
                          {250, 160, 0}, {251, 160, 14}, {255, 160, 14}, {31, 0, 13},
                          {40, 2, 13},   {30, 0, 0},     {31, 3, 0},     {0, 50, 12},
                          {10, 50, 12},  {11, 50, 0},    {0, 70, 9},     {255, 70, 0}};
    for (const PenAt& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << p.x << ", " << p.y;
    }
}

// A ROM file whose byte i is (i >> 8) XOR (i AND 0xff) XOR `tag`: each place its own.
std::vector<u8> tagged(size_t size, u8 tag) {
    std::vector<u8> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = u8((i >> 8) ^ i ^ tag);
    return bytes;
}

u8 tagged_at(size_t i, u8 tag) { return u8((i >> 8) ^ i ^ tag); }

// The status byte, the analog channels, the NVRAM's nibbles, the window's pages of the math box
// ROM, each word high byte first (the even byte from the first file of its pair): out register
// 0x02 gives ROM words 0x1000 on, 0x0e words 0x5000 on (the second pair's 0x3000), 0x08 words
// 0x2000 on; and the DIP banks: port 3 at 0x10c0, port 4 through the first POKEY's ALLPOT.
TEST(AtariIRobotProbe, EachPortAndWindowWhereItsHandlerReadsIt) {
    BoardRig board("irobot", patterned_rom_with({{"ir104.bin", tagged(0x2000, 0x04)},
                                                 {"ir103.bin", tagged(0x2000, 0x03)},
                                                 {"ir102.bin", tagged(0x4000, 0x02)},
                                                 {"ir101.bin", tagged(0x4000, 0x01)}}));
    EXPECT_EQ(board.read(0x1080), 0x20);
    set_switches(3, 0xa5);
    EXPECT_EQ(board.read(0x10c0), 0xa5);
    board.write(0x1b00, 0x02);
    EXPECT_EQ(board.read(0x1300), 0x00);
    board.write(0x1b00, 0x03);
    EXPECT_EQ(board.read(0x13ff), 0x00);
    board.write(0x1b00, 0x00);
    EXPECT_EQ(board.read(0x1300), u8(input_port_read(5)));
    board.write(0x1b00, 0x01);
    EXPECT_EQ(board.read(0x1300), u8(input_port_read(6)));
    board.write(0x1234, 0xff);
    EXPECT_EQ(board.read(0x1234), 0x0f);

    const struct {
        u8 out;
        u32 offset;
        u8 expected;
    } window[] = {
        {0x02, 0x0000, tagged_at(0x1000, 0x04)}, {0x02, 0x0001, tagged_at(0x1000, 0x03)},
        {0x02, 0x1ffe, tagged_at(0x1fff, 0x04)}, {0x00, 0x0022, tagged_at(0x0011, 0x04)},
        {0x0e, 0x0000, tagged_at(0x3000, 0x02)}, {0x0e, 0x1fff, tagged_at(0x3fff, 0x01)},
        {0x08, 0x0010, tagged_at(0x0008, 0x02)}, {0x0a, 0x0011, tagged_at(0x1008, 0x01)},
    };
    for (const auto& w : window) {
        board.write(irobot_out, w.out);
        EXPECT_EQ(board.read(irobot_window + w.offset), w.expected)
            << std::hex << int(w.out) << " " << w.offset;
    }

    set_switches(4, 0x5a);
    hold_cpus();
    board.run_frames(2);
    EXPECT_EQ(board.read(0x1420), 0x5a);
}

// The math box from its description: R1 and R2 loaded from RAM words 0x10 and 0x11 (D + 0 with
// the carry chained, the carry 0), one word under test with A = R1 and B = R2, then R2 stored at
// 0x12 and Q at 0x13. `func` is the word as it acts (source, function, destination, shift mode,
// sequencing); the PROMs hold it with bits 1 and 3 turned, but for the multiply step's row, where
// the word before asks for one and bit 1 is forced.
struct MathBoxCase {
    const char* what;
    u16 r1, r2;
    u16 func;
    u8 flags;       // of the word under test
    u8 load_flags;  // added to R2's load
    u16 r2_stored, q;
    u16 at_0x14, at_0x15;
};

constexpr u16 op(u16 source, u16 function, u16 destination, u16 shift = 0, u16 sequence = 0) {
    return u16(source | function << 3 | destination << 6 | shift << 9 | sequence << 10);
}

constexpr u8 chained = no_ram | hold_latch | carry_chain;
constexpr u8 unchained = no_ram | hold_latch;

// clang-format off
const MathBoxCase mathbox_cases[] = {
    {"S minus R, the carry in 0", 0x0100, 0x0300, op(1, 1, 3), chained, 0, 0x01ff, 0, 0, 0},
    {"R minus S", 0x0100, 0x0300, op(1, 2, 3), chained, 0, 0xfdff, 0, 0, 0},
    {"unchained after a positive result: the carry in is 1", 0x0100, 0x0300, op(1, 0, 3),
     unchained, 0, 0x0401, 0, 0, 0},
    {"unchained after a negative result: the carry bit, 0", 0x0100, 0x8300, op(1, 0, 3),
     unchained, 0, 0x8400, 0, 0, 0},
    {"NOT R AND S", 0x0f0f, 0x3355, op(1, 5, 3), chained, 0, 0x3050, 0, 0, 0},
    {"NOT (R XOR S)", 0x0f0f, 0x3355, op(1, 7, 3), chained, 0, 0xc3a5, 0, 0, 0},
    {"destination 2: B takes F, the output A as it was", 0x0100, 0x0300, op(1, 0, 2),
     hold_latch | carry_chain, 0, 0x0400, 0, 0x0100, 0},
    {"destination 5 in mode 0: F >> 1 with the carry bit on top", 0x0100, 0x0300, op(3, 3, 5),
     unchained | carry_bit, 0, 0x8180, 0, 0, 0},
    {"destination 6 in mode 0: F << 1, Q << 1 with N = 0 coming in", 0x0100, 0x0300, op(3, 3, 6),
     chained, 0, 0x0600, 0x0001, 0, 0},
    {"destination 4 in mode 1: N XOR V on top, F's bit 0 into Q", 0x4001, 0x4000, op(1, 0, 4, 1),
     chained, 0, 0x4000, 0x8000, 0, 0},
    {"the multiply step with Q bit 0 clear: (A, B) becomes (0, B)", 0x0100, 0x0300,
     u16(op(1, 0, 3) ^ 0x08), chained, multiply_step, 0x0300, 0, 0, 0},
    {"a logic function clears the carry: no jump on it", 0x0100, 0x0300, op(1, 3, 3, 0, 1),
     chained, 0, 0x0300, 0, 0, 0},
};
// clang-format on

TEST(AtariIRobotProbe, TheMathBoxsFunctionsDestinationsAndCarries) {
    constexpr u16 load = stored(op(7, 0, 3));
    constexpr u16 output_a = stored(op(4, 3, 1));
    constexpr u16 output_q = stored(op(2, 3, 1));
    for (const MathBoxCase& c : mathbox_cases) {
        SCOPED_TRACE(c.what);
        const bool multiply = c.load_flags & multiply_step;
        BoardRig board(
            "irobot",
            patterned_rom_with(microcode({
                {.breg = 1,
                 .func = load,
                 .flags = read_ram | hold_latch | carry_chain,
                 .direct = 0x10},
                {.breg = 2,
                 .func = load,
                 .flags = u8(read_ram | hold_latch | carry_chain | c.load_flags),
                 .direct = 0x11},
                {.areg = 1,
                 .breg = 2,
                 .func = multiply ? c.func : stored(c.func),
                 .flags = c.flags,
                 .direct = 0x14,
                 .next = 5},
                {.areg = 2, .func = output_a, .flags = hold_latch, .direct = 0x12},
                {.func = output_q, .flags = last_word | hold_latch, .direct = 0x13},
                {.areg = 1, .func = output_a, .flags = last_word | hold_latch, .direct = 0x15},
            })));
        board.write(irobot_out, 0x18);  // the window on the math box RAM
        irobot_word(board, 0x10, c.r1);
        irobot_word(board, 0x11, c.r2);
        board.write(irobot_control, 0x10);
        const auto word = [&](u32 n) {
            return u16(board.read(irobot_window + 2 * n) << 8 |
                       board.read(irobot_window + 2 * n + 1));
        };
        EXPECT_EQ(word(0x12), c.r2_stored);
        EXPECT_EQ(word(0x13), c.q);
        EXPECT_EQ(word(0x14), c.at_0x14);
        EXPECT_EQ(word(0x15), c.at_0x15) << "the jump was taken";
    }
}

// A loaded state brings back both frame buffers, the one shown and the one drawn into, and the
// characters over them.
TEST(AtariIRobotProbe, ALoadedStateShowsTheSavedPicture) {
    BoardRig board("irobot", graphics_with({{REGION_TYPE_GFX1, 16, {0x0a, 0x01}}}));
    board.write(irobot_out, 0x10);
    for (const auto& [word, value] : std::vector<std::pair<u32, u16>>{{0x00, 0x8010},
                                                                      {0x01, 0xffff},
                                                                      {0x10, at(30)},
                                                                      {0x11, u16(at(40) | 9)},
                                                                      {0x12, at(31)},
                                                                      {0x13, u16(at(41) | 10)},
                                                                      {0x14, 0xffff}}) {
        irobot_word(board, word, value);
    }
    board.write(irobot_control, 0x04);  // into buffer 1
    board.write(irobot_control, 0x00);
    board.write(irobot_control, 0x06);  // and into buffer 2, buffer 1 shown
    board.write(0x1c00 + 33, 0x41);
    const std::vector<u8> image = state_image_save();
    board.write(irobot_control, 0x07);  // clears buffer 2
    board.write(irobot_control, 0x00);  // shows it, and clears nothing more
    board.write(0x1c00 + 33, 0x00);
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(board.color_at(30, 40), 9u);
    EXPECT_EQ(board.color_at(31, 41), 10u);
    EXPECT_EQ(board.color_at(8, 8), 69u);
    board.write(irobot_control, 0x04);  // shows buffer 2, as saved
    board.draw();
    EXPECT_EQ(board.color_at(30, 40), 9u);
}

// The four POKEYs, each reached through the quad decoding (chip in address bits 3-4, register
// bits 0-2 and 5), at 1,250,000 Hz and level 25: channel 1 at volume 15 on the 64 kHz clock
// (clock / 28), divider 0x1f, is a square wave of clock / (2 x 32 x 28) swinging 11160 x 25 / 100.
TEST(AtariIRobotProbe, EachPokeyAtItsAddressClockAndLevel) {
    BoardRig board("irobot");
    const std::vector<ChannelLevel> levels = {
        {"Pokey #0", 25}, {"Pokey #1", 25}, {"Pokey #2", 25}, {"Pokey #3", 25}};
    expect_channel_levels(levels);
    const Hearing hearing;
    const auto pokey = [&](u32 chip, u32 reg, u8 data) {
        board.write(0x1400 + (chip << 3) + (reg & 7) + (reg >> 3 << 5), data);
    };
    constexpr double hertz = 1'250'000.0 / (2 * 32 * 28);
    for (u32 chip = 0; chip < 4; ++chip) {
        SCOPED_TRACE(chip);
        pokey(chip, 15, 0x03);  // SKCTL: out of its reset
        pokey(chip, 8, 0x00);   // AUDCTL: the 64 kHz clock
        pokey(chip, 0, 0x1f);
        pokey(chip, 1, 0xaf);
        const Waveform played = hearing.next(board, 12);
        EXPECT_NEAR(played.swing(), 2790, 30);
        EXPECT_NEAR(played.pitch(), hertz, hertz / 100);
        pokey(chip, 1, 0x00);
        EXPECT_LT(hearing.next(board, 2).swing(), 2);
    }
}

// A reset in the middle of a run: bank 1 back at the first program page (0x10000), bank 2 at the
// first RAM page (0x1c000), the window on the math box ROM's first page, the math box idle, the
// 6809 seeing the first command buffer.
TEST(AtariIRobotProbe, AResetGivesBackTheBanksAndTheWindow) {
    BoardRig board("irobot", patterned_rom_with({{"ir104.bin", tagged(0x2000, 0x04)}}));
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    board.write(irobot_out, 0x00);
    board.write(0x0800, 0x5a);      // RAM page 0
    board.write(irobot_out, 0x20);  // RAM page 1
    board.write(0x0800, 0xa5);
    board.write(0x11c0, 0x04);  // program page 2
    EXPECT_EQ(board.read(0x4000), program[0x14000]);
    board.write(irobot_out, 0x30);  // RAM page 1, the window on the command buffer
    board.write(irobot_control, 0x80);
    board.write(irobot_window, 0x77);  // the second command buffer
    board.write(irobot_control, 0x00);
    EXPECT_NE(board.read(irobot_window), 0x77);

    board.write(0x11c0, 0x0c);  // 6 and 7 leave the bank as it was
    board.write(0x11c0, 0x0e);
    EXPECT_EQ(board.read(0x4000), program[0x14000]);
    board.write(irobot_out, 0x70);  // RAM page value 3 leaves page 1
    EXPECT_EQ(board.read(0x0800), 0xa5);

    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4000), program[0x10000]);
    EXPECT_EQ(board.read(0x0800), 0x5a);
    EXPECT_EQ(board.read(irobot_window), tagged_at(0, 0x04));
    EXPECT_EQ(board.read(0x1080) & 0x20, 0x20);
}

// The scanline timer raises the IRQ at lines 32, 96, 160 and 224: four a frame, each cleared by
// the program's write to 0x1100.
TEST(AtariIRobotProbe, FourInterruptsAFrame) {
    std::vector<u8> rom(0x4000, 0x12);  // NOP
    constexpr u8 program[] = {
        0x10, 0xce, 0x01, 0x00,  // c000: LDS #$0100
        0x1c, 0xef,              //       ANDCC #$EF
        0x20, 0xfe,              //       BRA *
        0x7c, 0x00, 0x10,        // c008: INC $0010 (IRQ)
        0xb7, 0x11, 0x00,        //       STA $1100
        0x3b,                    //       RTI
    };
    std::ranges::copy(program, rom.begin());
    constexpr u8 vectors[] = {0xc0, 0x08, 0xc0, 0x0e, 0xc0, 0x0e, 0xc0, 0x00};  // IRQ SWI NMI RESET
    std::ranges::copy(vectors, rom.end() - 8);
    BoardRig board("irobot", patterned_rom_with({{"136029.210", rom}}));
    const auto count_after = [&](int frames) {
        board.run_frames(frames);
        return board.read(0x10);
    };
    const u8 first = count_after(2);
    EXPECT_EQ(u8(count_after(5) - first), 20);
}

// --- BeatHead -----------------------------------------------------------------------------------

constexpr u32 beathead_vram = 0x8f980000;
constexpr u32 beathead_palette = 0x42000000;

// 1-5-5-5, the intensity each gun's lowest of six bits, then (g6 << 2) | (g6 >> 4): 0xa8c5 is
// red 10, green 6, blue 5 with the intensity: 21, 13, 11 of 63. Only the low 16 bits count.
TEST(AtariBeatHeadProbe, EachColourFromItsSixteenBits) {
    BoardRig board("beathead");
    const struct {
        u32 index, data;
        Rgb rgb;
    } writes[] = {
        {0, 0x0000a8c5, {85, 52, 44}},
        {0x7fff, 0x12347fff, {251, 251, 251}},
        {0x100, 0x0000ffff, {255, 255, 255}},
        {0x101, 0x00008000, {4, 4, 4}},
    };
    for (const auto& w : writes) {
        board.write<u32>(beathead_palette + w.index * 4, w.data);
        EXPECT_EQ(palette_get_color(w.index), w.rgb) << std::hex << w.index;
    }
}

// Each line shows the video RAM from the latch plus the fine scroll's two low bits, its bytes in
// address order, through the bank of 256 colours the select register held as the line began.
TEST(AtariBeatHeadProbe, EachLineFromTheLatchThroughItsPaletteBank) {
    BoardRig board("beathead");
    hold_cpus();
    board.write<u32>(beathead_vram + 0x1000, 0x44332211);
    board.write<u32>(beathead_vram + 0x1004, 0x88776655);
    board.write<u32>(0x8f380000 + 0x1000, 0);  // the latch
    board.write<u32>(0x41000400, 0x105);       // palette bank 5: the low byte, 7 bits
    board.write<u32>(0x41000600, 0);
    board.run_frames(2);
    board.draw();
    for (const PenAt& p : std::vector<PenAt>{
             {0, 0, 0x511}, {1, 0, 0x522}, {3, 100, 0x544}, {4, 239, 0x555}, {7, 17, 0x588}}) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << p.x << ", " << p.y;
    }
    board.write<u32>(0x41000600, 2);
    board.write<u32>(0x41000400, 0x83);
    board.run_frames(1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 50), 0x333u);
    EXPECT_EQ(board.color_at(5, 50), 0x388u);
}

// Offsets 1-3 of each four disable (bit 2 of the dword offset clear) or enable one source; the
// read gives the enables in bits 0-2. Port 2 at 0x41000300: the service switch in bit 6.
TEST(AtariBeatHeadProbe, TheInterruptEnablesAndTheServiceSwitch) {
    BoardRig board("beathead");
    board.write<u32>(0x41000114, 0);
    board.write<u32>(0x4100011c, 0);
    EXPECT_EQ(board.read<u32>(0x41000100) & 7, 5u);
    board.write<u32>(0x41000104, 0);
    board.write<u32>(0x41000118, 0);
    EXPECT_EQ(board.read<u32>(0x41000100) & 7, 6u);
    board.write<u32>(0x4100010c, 0);
    EXPECT_EQ(board.read<u32>(0x41000100) & 7, 2u);
    // Bit 5 turns over while a command waits for the sound board's 6502 (held here).
    hold_cpus();
    const u32 idle = board.read<u32>(0x41000300) & 0x30;
    board.write<u32>(0x41000000, 0x12);
    board.run_frames(1);  // the latch is posted to the other CPU's side
    EXPECT_EQ(board.read<u32>(0x41000300) & 0x30, idle ^ 0x20);
    set_switches(2, 0x00);
    EXPECT_EQ(board.read<u32>(0x41000300) & 0x40, 0u);
    set_switches(2, 0x40);
    EXPECT_EQ(board.read<u32>(0x41000300) & 0x40, 0x40u);
}

// The EEPROM (0xff where no file was kept) takes one write after each unlock at 0x41000500, and
// only its low byte.
TEST(AtariBeatHeadProbe, TheEepromTakesOneByteAfterEachUnlock) {
    BoardRig board("beathead");
    constexpr u32 cell = 0x40000010;
    EXPECT_EQ(board.read<u32>(cell), 0xffffffffu);
    board.write<u32>(cell, 0x12345600);
    EXPECT_EQ(board.read<u32>(cell), 0xffffffffu) << "locked";
    board.write<u32>(0x41000500, 0);
    board.write<u32>(cell, 0x12345678);
    EXPECT_EQ(board.read<u32>(cell), 0xffffff78u);
    board.write<u32>(cell, 0x00000011);
    EXPECT_EQ(board.read<u32>(cell), 0xffffff78u) << "locked again";
}

// --- Hard Drivin' -------------------------------------------------------------------------------

constexpr int gsp = 1;

// The GSP's palette: red in the low word's high byte, green in its low byte, blue in the high
// word's low byte, each entry in the bank of 256 that control-high latches 2 and 3 chose at the
// time of the write (latch number the word offset's bits 0-2, its value bit 3).
TEST(AtariHardDrivinProbe, EachColourInTheBankOfItsWrite) {
    BoardRig board("harddriv");
    board.write<u16>(0x1ea00000 + 2 * 5, 0x1234, gsp);
    board.write<u16>(0x1eb00000 + 2 * 5, 0xff56, gsp);
    EXPECT_EQ(palette_get_color(5), (Rgb{0x12, 0x34, 0x56}));
    board.write<u16>(0x1e900000 + 2 * (2 | 8), 0, gsp);  // latch 2 = 1: bank 1
    board.write<u16>(0x1ea00000 + 2 * 0x105, 0xabcd, gsp);
    board.write<u16>(0x1eb00000 + 2 * 5, 0x00ef, gsp);
    EXPECT_EQ(palette_get_color(0x105), (Rgb{0xab, 0xcd, 0xef}));
    EXPECT_EQ(palette_get_color(5), (Rgb{0x12, 0x34, 0x56}));
    EXPECT_EQ(board.read<u16>(0x1ea00000 + 2 * 5, gsp), 0xabcd);
    board.write<u16>(0x1e900000 + 2 * (3 | 8), 0, gsp);  // latch 3 = 1: bank 3
    board.write<u16>(0x1e900000 + 2 * 2, 0, gsp);        // latch 2 = 0: bank 2
    board.write<u16>(0x1ea00000 + 2 * 7, 0x0102, gsp);
    board.write<u16>(0x1eb00000 + 2 * 7, 0x0003, gsp);
    EXPECT_EQ(palette_get_color(0x207), (Rgb{1, 2, 3}));
    board.draw();  // the display still blanked, as the GSP left its reset: the bank's pen 0
    EXPECT_EQ(board.color_at(0, 0), 0x200u);
    EXPECT_EQ(board.color_at(511, 383), 0x200u);
}

// Each row of the picture starts (fine scroll + 1) AND 15 bytes past the display offset (0 at the
// start, every row from the same place while the display address does not step): fine scroll 15
// starts at the offset itself, 0 one byte on, 6 seven on; the pens from the palette bank.
TEST(AtariHardDrivinProbe, EachRowFromTheFineScroll) {
    BoardRig board("harddriv");
    for (u32 i = 0; i < 64; ++i) board.write<u8>(0x1ff00000 + i, u8(0x40 + i), gsp);
    board.write<u16>(0x18000000 + 2 * 8, 0x8000, gsp);  // DPYCTL: the video on, no row step
    for (const auto& [scroll, first] : {std::pair{15u, 0u}, {0u, 1u}, {6u, 7u}}) {
        SCOPED_TRACE(scroll);
        board.write<u16>(0x1e900000 + 2 * 1, u16(scroll), gsp);
        board.draw();
        for (const int x : {0, 1, 20, 40}) {
            EXPECT_EQ(board.color_at(x, 100), 0x40 + first + u32(x)) << x;
            EXPECT_EQ(board.color_at(x, 383), 0x40 + first + u32(x)) << x;
        }
    }
    board.write<u16>(0x1e900000 + 2 * (2 | 8), 0, gsp);  // bank 1
    board.draw();
    EXPECT_EQ(board.color_at(3, 10), 0x100 + 0x40 + 7 + 3u);
}

// A row of the picture that starts near the video RAM's end comes round to its start: each byte
// is VRAM[(start + i) AND VRAM mask]. The display address the GSP hands over (its row times 256
// plus its tap times 16) set 32 bytes before the end of Hard Drivin's 1 MB, and, on the
// multisync board, where the offset is that address halved, 32 bytes before the end of its
// 512 KB; fine scroll 15 adds nothing and no row step keeps every row the same.
TEST(AtariHardDrivinProbe, ARowPastTheVideoRamsEndComesRoundToItsStart) {
    const struct {
        const char* game;
        u32 vram_size;
        u16 tap;
    } boards[] = {{"harddriv", 0x100000, 0x3e}, {"stunrun", 0x80000, 0x3c}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const u32 end = b.vram_size - 32;
        for (u32 i = 0; i < 32; ++i) {
            board.write<u8>(0x1ff00000 + end + i, u8(0x80 + i), gsp);
            board.write<u8>(0x1ff00000 + i, u8(0x20 + i), gsp);
        }
        board.write<u16>(0x1e900000 + 2 * 1, 15, gsp);      // fine scroll 15
        board.write<u16>(0x18000000 + 2 * 8, 0x8000, gsp);  // DPYCTL: the video on, no row step
        board.write<u16>(0x18000000 + 2 * 27, b.tap, gsp);  // DPYTAP
        // DPYADR: its row is counted down from 0xfffc, so 0xf000 names row 0xffc, 0xffc00.
        board.write<u16>(0x18000000 + 2 * 30, 0xf000, gsp);
        board.draw();
        for (const int y : {10, 200}) {
            for (const u32 x : {0u, 1u, 31u}) {
                EXPECT_EQ(board.color_at(int(x), y), 0x80 + x) << x << ", " << y;
            }
            for (const u32 x : {32u, 33u, 63u}) {
                EXPECT_EQ(board.color_at(int(x), y), 0x20 + x - 32) << x << ", " << y;
            }
        }
    }
}

// The 68010's side: the service switch (port 0 bit 5) where each set reads port 0, the 8-bit
// converter's channel (port channel + 2), the MSP window of a board without one, the DUART's mode
// registers and its counter's interrupt status, the ADSP's status at rest.
TEST(AtariHardDrivinProbe, EachPortWhereTheHandlersReadIt) {
    const struct {
        const char* game;
        u32 port0;
        u8 adc8_channel2;
    } boards[] = {{"harddriv", 0x600000, 0x80},
                  {"racedriv", 0x600000, 0xff},
                  {"stunrun", 0x60c000, 0x80},
                  {"steeltal", 0x60c000, 0x80}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_switches(0, 0x00);
        EXPECT_EQ(board.read<u16>(b.port0) & 0x20, 0);
        set_switches(0, 0x20);
        EXPECT_EQ(board.read<u16>(b.port0) & 0x20, 0x20);
        board.write<u16>(0xb80000, 0x000a);  // converter 8: channel 2
        EXPECT_EQ(board.read<u16>(0xb00000) & 0xff, b.adc8_channel2);
        if (b.port0 == 0x60c000 && std::string(b.game) == "steeltal") {
            EXPECT_EQ(board.read<u16>(0x820800), 0x1fff);  // the DS III at rest
        }
    }

    BoardRig board("stunrun");
    EXPECT_EQ(board.read<u16>(0xc04000), 0xffff);
    EXPECT_EQ(board.read<u16>(0x838000), 0xfffd);
    const auto duart = [&](u32 reg) { return board.read<u16>(0xff0000 + 2 * reg); };
    const auto set_duart = [&](u32 reg, u8 value) {
        board.write<u16>(0xff0000 + 2 * reg, u16(value << 8));
    };
    set_duart(0, 0x13);
    set_duart(8, 0x27);
    EXPECT_EQ(duart(0), 0x13ff);
    EXPECT_EQ(duart(8), 0x27ff);
    set_duart(4, 0x30);
    set_duart(5, 0x08);  // the counter's interrupt
    set_duart(6, 0x00);
    set_duart(7, 0x10);
    hold_cpus();
    EXPECT_EQ(duart(14), 0x00ff);  // starts the counter: 16 counts
    board.run_frames(1);
    EXPECT_EQ(duart(5), 0x08ff);
    EXPECT_EQ(duart(15), 0x00ff);  // stops it
    EXPECT_EQ(duart(5), 0x00ff);
}

// The DUART's counter: a read at offset 14 starts it on the period of registers 6 and 7 (0xffff
// counts of 1 / 2,304,000 s, with its interrupt unmasked); a read at offset 15, a frame later,
// stops it and leaves the counts still to go, to the nearest whole count, in read registers 6 and
// 7, each on the upper byte over 0xff. Stopped, it raises no interrupt when its period has passed.
TEST(AtariHardDrivinProbe, TheDuartCounterStoppedLeavesItsCountsToGo) {
    BoardRig board("harddriv");
    hold_cpus();
    const auto duart = [&](u32 reg) { return board.read<u16>(0xff0000 + 2 * reg); };
    for (const auto& [reg, value] : {std::pair{4u, 0x30}, {5u, 0x08}, {6u, 0xff}, {7u, 0xff}}) {
        board.write<u16>(0xff0000 + 2 * reg, u16(value << 8));
    }
    constexpr double count = 1 / 2'304'000.0;
    EXPECT_EQ(duart(14), 0x00ff);
    const double started = timer_current_time();
    board.run_frames(1);
    const double elapsed = timer_current_time() - started;
    ASSERT_LT(elapsed, 0xffff * count);
    EXPECT_EQ(duart(15), 0x00ff);
    const int left = int(std::lround((0xffff * count - elapsed) / count));
    const int read_back = (duart(6) & 0xff00) | duart(7) >> 8;
    EXPECT_NEAR(read_back, left, 1);
    EXPECT_EQ(duart(6) & 0xff, 0xff);
    EXPECT_EQ(duart(5), 0x00ff);
    board.run_frames(3);  // past the period twice over
    EXPECT_EQ(duart(5), 0x00ff) << "a stopped counter raises nothing";
}

// A 68010 program in place of Hard Drivin's: it opens every level and waits; level 5 logs itself
// and acknowledges the 244 Hz timer at 0x60c000, level 6 logs itself and stops the DUART's counter
// (read 15), any other level logs 9. Its words split over the even file and the odd.
RomFiller hard_drivin_levels() {
    std::vector<u8> image(0x800, 0);
    const auto put = [&](u32 at, std::initializer_list<u16> words) {
        for (const u16 word : words) {
            image[at++] = u8(word >> 8);
            image[at++] = u8(word);
        }
    };
    put(0x000, {0x00ff, 0xfff0, 0x0000, 0x0400});
    for (u32 level = 1; level < 8; ++level) {
        put(0x60 + 4 * level, {0x0000, u16(level == 5 ? 0x500 : level == 6 ? 0x600 : 0x700)});
    }
    put(0x400, {0x41f9, 0x00ff, 0x9000, 0x46fc, 0x2000, 0x60fe});  // lea log,a0; sr 0x2000; bra *
    put(0x500, {0x30fc, 0x0005, 0x33c0, 0x0060, 0xc000, 0x4e73});  // move.w d0,$60c000
    put(0x600, {0x30fc, 0x0006, 0x4a79, 0x00ff, 0x001e, 0x4e73});  // tst.w $ff001e
    put(0x700, {0x30fc, 0x0009, 0x4e73});
    std::vector<u8> even, odd;
    for (size_t i = 0; i < image.size(); i += 2) {
        even.push_back(image[i]);
        odd.push_back(image[i + 1]);
    }
    return patterned_rom_with({{"hd_200.r", even}, {"hd_210.r", odd}});
}

// The DUART's counter (16 counts, its interrupt unmasked) comes at level 6 before the 244 Hz
// timer's first at level 5, and the timer then comes 244 times a second: 122 in 30 frames.
TEST(AtariHardDrivinProbe, TheTimerAtLevel5AndTheDuartAt6) {
    BoardRig board("harddriv", hard_drivin_levels());
    for (const auto& [reg, value] : {std::pair{4u, 0x30}, {5u, 0x08}, {6u, 0x00}, {7u, 0x10}}) {
        board.write<u16>(0xff0000 + 2 * reg, u16(value << 8));
    }
    board.read<u16>(0xff0000 + 2 * 14);
    board.run_frames(30);
    std::vector<u16> levels;
    for (u32 n = 0; n < 200; ++n) levels.push_back(board.read<u16>(0xff9000 + 2 * n));
    EXPECT_EQ(levels[0], 6);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 6), 1);
    EXPECT_NEAR(double(std::count(levels.begin(), levels.end(), 5)), 244 / 2.0, 1.5);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 9), 0);
}

// The signal processors' side of their boards (the ADSP CPU 3 on both). The ADSP-2100's
// register 0 reads the data ROM word at the ROM address (register 1) plus the bank (register 7,
// << 16 words) and counts on: word w high byte first from the even file of its pair. The DS III
// reads word (register 4 | register 5 << 16) at register 6; its status (0x820800) shows host flag
// G (register 0's write, 0x4000), the mask (NOT bit 9 of register 3, 0x2000) and no interrupt
// (0x1000, set by bit 9 of register 1); its program window gives bits 16-31 of a cell where the
// word offset's bit 13 is clear, bits 0-15 where it is set.
TEST(AtariHardDrivinProbe, TheSignalProcessorsDataRomAndHostFlags) {
    constexpr int adsp = 3;
    const auto special = [](u32 reg) { return 0x4000 + 2 * reg; };
    {
        BoardRig board("harddriv", patterned_rom_with({{"hd_dsp.10j", tagged(0x10000, 0x0a)},
                                                       {"hd_dsp.10l", tagged(0x10000, 0x0b)}}));
        board.write<u16>(special(1), 0x0123, adsp);
        board.write<u16>(special(7), 0x0001, adsp);
        for (const u32 w : {0x123u, 0x124u}) {
            EXPECT_EQ(board.read<u16>(special(0), adsp),
                      u16(tagged_at(w, 0x0a) << 8 | tagged_at(w, 0x0b)));
        }
    }
    BoardRig board("steeltal", patterned_rom_with({{"stds3.2lm", tagged(0x20000, 0x21)},
                                                   {"stds3.2t", tagged(0x20000, 0x22)}}));
    board.write<u16>(special(4), 0x4321, adsp);
    board.write<u16>(special(5), 0x0001, adsp);
    EXPECT_EQ(board.read<u16>(special(6), adsp),
              u16(tagged_at(0x14321, 0x21) << 8 | tagged_at(0x14321, 0x22)));
    constexpr u32 status = 0x820800;
    EXPECT_EQ(board.read<u16>(status), 0x1fff);
    board.write<u16>(special(0), 0, adsp);
    EXPECT_EQ(board.read<u16>(status), 0x5fff);
    EXPECT_EQ(board.read<u16>(special(1), adsp), 0x2fff);
    board.write<u16>(special(3), 0x0000, adsp);
    EXPECT_EQ(board.read<u16>(status), 0x7fff);
    board.write<u16>(special(1), 0x0200, adsp);
    EXPECT_EQ(board.read<u16>(status), 0x6fff);
    board.write<u16>(0x800000 + 2 * 5, 0x12ab);
    board.write<u16>(0x800000 + 2 * 0x2005, 0x3456);
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 5), 0x00ab);
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 0x2005), 0x3456);
}

// The 68010 starts and stops the others: write-0 latch 6 (bit 3 of the word offset its value) is
// the GSP's /RESET, latch 7 the MSP's; ADSP control latches 5 and 6 (halt latches A and B, each
// NOT the value) let the ADSP run only while both are 0, and the reset leaves B at 1.
TEST(AtariHardDrivinProbe, TheLatchesThatStartAndStopTheOtherProcessors) {
    BoardRig board("harddriv");
    constexpr int msp = 2, adsp = 3;
    const auto latch = [&](u32 base, u32 n, bool value) {
        board.write<u16>(base + 2 * (n | (value ? 8 : 0)), 0);
        board.run_frames(1);
    };
    const auto reset = [](int cpu) { return cpu_is_suspended(cpu, SUSPEND_REASON_RESET); };
    const auto halted = [](int cpu) { return cpu_is_suspended(cpu, SUSPEND_REASON_HALT); };
    board.run_frames(1);
    EXPECT_TRUE(halted(adsp)) << "held from the reset";
    latch(0x604000, 6, false);
    EXPECT_TRUE(reset(gsp));
    latch(0x604000, 6, true);
    EXPECT_FALSE(reset(gsp));
    latch(0x604000, 7, false);
    EXPECT_TRUE(reset(msp));
    latch(0x604000, 7, true);
    EXPECT_FALSE(reset(msp));
    latch(0x818000, 6, true);  // B = 0, A = 0: the ADSP runs
    EXPECT_FALSE(halted(adsp));
    latch(0x818000, 5, false);  // A = 1
    EXPECT_TRUE(halted(adsp));
    latch(0x818000, 5, true);
    EXPECT_FALSE(halted(adsp));
}

// Race Drivin's DSK: the ROM's words high byte first (the even byte from "rd1030.bin"), the RAMs
// read back what was written, the ASIC65 status always 0x4000.
TEST(AtariHardDrivinProbe, TheDskWindows) {
    BoardRig board("racedriv", patterned_rom_with({{"rd1030.bin", tagged(0x10000, 0x30)},
                                                   {"rd1031.bin", tagged(0x10000, 0x31)}}));
    EXPECT_EQ(board.read<u16>(0x940000), u16(tagged_at(0, 0x30) << 8 | tagged_at(0, 0x31)));
    EXPECT_EQ(board.read<u16>(0x95fffe),
              u16(tagged_at(0xffff, 0x30) << 8 | tagged_at(0xffff, 0x31)));
    board.write<u16>(0x900010, 0x1234);
    EXPECT_EQ(board.read<u16>(0x900010), 0x1234);
    board.write<u16>(0x910ffe, 0x5678);
    EXPECT_EQ(board.read<u16>(0x910ffe), 0x5678);
    EXPECT_EQ(board.read<u16>(0x918000), 0x4000);
}

// The DSK board's windows at their edges: the RAM's and the ZRAM's first and last words, each
// with a value of its own, and the unmapped word past the ZRAM reaching neither; the ASIC65's
// window, where word 0 takes a parameter and every other word, its last too, a command; its status
// over its whole window; and the ASIC61's three areas from their first word to their last, with
// the words just outside each reading 0 and storing nothing.
TEST(AtariHardDrivinProbe, TheDskWindowsAtTheirEdges) {
    BoardRig board("racedriv");
    const struct {
        u32 at;
        u16 data;
    } words[] = {{0x900000, 0x1001}, {0x90fffe, 0x2002}, {0x910000, 0x3003}, {0x910ffe, 0x4004}};
    for (const auto& w : words) board.write<u16>(w.at, w.data);
    board.write<u16>(0x911000, 0x5005);  // past the ZRAM
    for (const auto& w : words) EXPECT_EQ(board.read<u16>(w.at), w.data) << std::hex << w.at;

    constexpr u32 asic65 = 0x914000;
    board.write<u16>(0x917ffe, 2);  // the window's last word: a command
    EXPECT_EQ(board.read<u16>(asic65), 0x27);
    board.write<u16>(0x917ffe, 1);
    board.write<u16>(asic65, 0x0abc);  // word 0: a parameter, echoed
    EXPECT_EQ(board.read<u16>(0x917ffe), 0x0abc) << "results read at any word";
    EXPECT_EQ(board.read<u16>(0x918000), 0x4000);
    EXPECT_EQ(board.read<u16>(0x91bffe), 0x4000);

    constexpr u32 asic61 = 0x85c000;
    const auto at = [&](u32 address) {
        board.write<u16>(asic61 + 2 * 11, u16(address >> 16));
        board.write<u16>(asic61, u16(address));
    };
    // Two words written and read from an even address: its own and the next.
    const struct {
        u32 from;
        bool first_stored, second_stored;
    } runs[] = {{0x000ffe, true, true},   {0x001000, false, false}, {0x5ffffe, false, false},
                {0x600000, true, true},   {0x61fffe, true, true},   {0x620000, false, false},
                {0xfff7fe, false, false}, {0xfff800, true, true},   {0xfffffe, true, true}};
    u16 value = 0x0101;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.from);
        at(run.from);
        board.write<u16>(asic61 + 2 * 2, u16(value));
        board.write<u16>(asic61 + 2 * 2, u16(value + 1));
        at(run.from);
        EXPECT_EQ(board.read<u16>(asic61 + 2 * 2), run.first_stored ? value : 0);
        EXPECT_EQ(board.read<u16>(asic61 + 2 * 2), run.second_stored ? value + 1 : 0);
        value = u16(value + 0x0202);
    }
}

}  // namespace
}  // namespace vesk
