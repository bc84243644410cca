// Canyon Bomber and Destroyer against their description: each layout pixel by pixel, each layer
// and object where it lands, the fixed pens, and the switches where the handlers read them; every
// value worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rom_loader.h"
#include "drivers/atari/atari_probe.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

// --- Layouts ------------------------------------------------------------------------------------

// Four bits a group, counted down: `first`, first - 1, first - 2, first - 3.
std::vector<u32> down4(u32 first) { return {first, first - 1, first - 2, first - 3}; }

struct LayoutBoard {
    const char* game;
    std::vector<Layout> layouts;
};

const std::vector<u32> nibble_characters_x = run(4, 4) + run(12, 4);

const LayoutBoard layout_boards[] = {
    {"canyon",
     {{0, REGION_TYPE_GFX1, 0x400, 0, 64, {0}, nibble_characters_x, run(0, 8, 16), 128, 0, 2},
      {1,
       REGION_TYPE_GFX2,
       0x200,
       0,
       4,
       {0},
       down4(2055) + down4(7) + down4(2063) + down4(15) + down4(2311) + down4(263) + down4(2319) +
           down4(271),
       run(0, 16, 16),
       512,
       0,
       2},
      {2, REGION_TYPE_GFX1, 0x400, 0, 1, {0}, {4, 4}, {48, 48}, 128, 0, 2}}},
    {"destroyr",
     {{0, REGION_TYPE_GFX1, 0x400, 0, 64, {0}, nibble_characters_x, run(0, 8, 16), 128, 4, 1},
      {1,
       REGION_TYPE_GFX2,
       0x400,
       0,
       16,
       {0},
       run(4, 4) + run(12, 4) + run(20, 4) + run(28, 4),
       run(0, 16, 32),
       512,
       4,
       1},
      {2, REGION_TYPE_GFX3, 0x400, 0, 4, {1, 0}, run(0, 64, 2), run(0, 16, 128), 2048, 0, 1},
      {3,
       REGION_TYPE_GFX4,
       0x20,
       0,
       2,
       {0},
       [] {
           std::vector<u32> x;
           for (u32 group = 0; group < 16; ++group) x = x + run(group * 8, 4);
           return x;
       }(),
       {0, 128},
       4,
       4,
       1}}},
};

TEST(CanyonDestroyerProbe, EachLayoutPixelByPixel) {
    for (const LayoutBoard& b : layout_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Layout& layout : b.layouts) expect_layout(layout);
    }
}

// --- Pictures -----------------------------------------------------------------------------------

// Canyon Bomber's pens through its colour table: colour 0 is {grey 1, black 0}, colour 1 {grey 1,
// white 2}. Character 1's first row 1010 0001 (the low nibbles of bytes 16 and 17); character 0
// holds only the bomb's bit (byte 6, bit 3), so every cell of code 0 is grey but for that pixel.
// Bomber 0's first row: pixel 3 from byte 0x100 bit 3, pixel 4 from byte 0 bit 0, pixel 31 from
// byte 0x21 bit 3; its second row's pixel 4 from byte 2 bit 0.
const RomFiller canyon_graphics = graphics_with({{REGION_TYPE_GFX1, 6, {0x08}},
                                                 {REGION_TYPE_GFX1, 16, {0x0a, 0x01}},
                                                 {REGION_TYPE_GFX2, 0x000, {0x01, 0x00, 0x01}},
                                                 {REGION_TYPE_GFX2, 0x021, {0x08}},
                                                 {REGION_TYPE_GFX2, 0x100, {0x08}}});

constexpr u32 canyon_objects = 0x0bd0;

// Destroyer, in the board's own coordinates (the monitor mirrors them). The alphanumerics and minor
// objects use pens 4 and 5, the ships 0-3 (two planes, the odd bit the top one), the waves 4 and 5,
// the cursor pen 7 on line 255 - cursor wherever x has bit 2 set. Ship 0's first row: pens 2, 1, 3,
// 0 from byte 0x6c; pixel 16 pen 2 from byte 4 (0x40).
RomFiller destroyer_graphics() {
    const RomFiller rest = graphics_with({{REGION_TYPE_GFX1, 16, {0x0a, 0x01}},
                                          {REGION_TYPE_GFX2, 0, {0x08}},
                                          {REGION_TYPE_GFX4, 0, {0x81}}});
    return [rest](const RomFile& file, std::span<u8> bytes) {
        rest(file, bytes);
        const std::string name = file.entry->name;
        if (name != "30134-01.p8" && name != "30133-01.n8") return;
        std::ranges::fill(bytes, 0);
        const bool high = name == "30134-01.p8";
        bytes[0] = high ? 0x06 : 0x0c;
        bytes[4] = high ? 0x04 : 0x00;
    };
}

std::vector<VideoBoard> video_boards() {
    return {
        {"canyon",
         canyon_graphics,
         {{"characters",
           {{0x0800 + 33, 0x81}, {0x0800 + 34, 0x01}},
           {{8, 8, 2},
            {9, 8, 1},
            {10, 8, 2},
            {11, 8, 1},
            {12, 8, 1},
            {15, 8, 2},
            {8, 9, 1},
            {16, 8, 0},
            {17, 8, 1},
            {40, 43, 0},
            {41, 43, 1}}},
          {"bombers and bombs",
           {{canyon_objects + 1, 0xd8 - 60},
            {canyon_objects + 8, 0xf0 - 100},
            {canyon_objects + 9, 0x80},
            {canyon_objects + 3, 0xd8 - 60},
            {canyon_objects + 10, 0xf0 - 140},
            {canyon_objects + 11, 0x00},
            {canyon_objects + 5, 0xf8 - 100},
            {canyon_objects + 12, 0xf8 - 180},
            {canyon_objects + 7, 0xf8 - 120},
            {canyon_objects + 14, 0xf8 - 180}},
           {{63, 100, 0},
            {64, 100, 0},
            {65, 100, 1},
            {91, 100, 0},
            {64, 101, 0},
            {88, 140, 2},
            {87, 140, 2},
            {86, 140, 1},
            {60, 140, 2},
            {87, 141, 2},
            {100, 180, 0},
            {101, 181, 0},
            {102, 180, 1},
            {120, 180, 2},
            {121, 181, 2}}}}},
        {"destroyr",
         destroyer_graphics(),
         {{"alphanumerics",
           {{0x3000 + 33, 0x01}},
           {{8, 8, 5}, {9, 8, 0}, {10, 8, 5}, {15, 8, 5}, {14, 8, 0}}},
          {"ships",
           {{0x4000, 0xff},
            {0x4001, 0x40},
            {0x4002, 0xf7},
            {0x4003, 0x40},
            {0x4004, 0xff},
            {0x4005, 0xf0}},
           {{64, 0, 2},
            {65, 0, 1},
            {66, 0, 3},
            {67, 0, 0},
            {127, 16, 2},
            {126, 16, 1},
            {125, 16, 3},
            {0, 32, 2}}},
          {"a minor object",
           {{0x5002, 0x00}, {0x5004, 256 - 100}, {0x5006, 256 - 120}},
           {{100, 120, 5}, {101, 120, 0}}},
          {"waves and the cursor",
           {{0x5000, 255 - 100}},
           {{0, 78, 5},
            {64, 78, 5},
            {3, 78, 0},
            {4, 100, 7},
            {7, 100, 7},
            {8, 100, 0},
            {3, 100, 0},
            {12, 100, 7}}},
          {"the other band of waves", {{0x1008, 0x10}}, {{3, 78, 5}, {0, 78, 0}, {67, 78, 5}}}}},
    };
}

TEST(CanyonDestroyerProbe, LayersAndObjectsWhereTheyLand) { expect_pictures(video_boards()); }

const ColourBoard colour_boards[] = {
    {"canyon", {{{}, {{0, grey(0)}, {1, grey(0x80)}, {2, grey(0xff)}}}}},
    {"destroyr",
     {{{},
       {{0, grey(0)},
        {1, grey(0x50)},
        {2, grey(0xaf)},
        {3, grey(0xff)},
        {4, grey(0)},
        {5, grey(0xff)},
        {6, grey(0)},
        {7, grey(0x78)}}}}},
};

TEST(CanyonDestroyerProbe, TheFixedPens) { expect_colours(colour_boards); }

// --- Switches -----------------------------------------------------------------------------------

// Canyon Bomber reads its DIP bank two bits at a time from the top, in bits 1-0, and its service
// switch (port 3 bit 4) in bit 7 at offset 4. Destroyer's extended play is port 0's bits 6-7 at
// 0x1000, its service switch port 1's bit 3 at 0x1001, its second bank whole at 0x2000.
const SwitchBoard switch_boards[] = {
    {"canyon",
     0,
     0xb1,
     {},
     {{0x1800, 0x03, 0x02}, {0x1801, 0x03, 0x03}, {0x1802, 0x03, 0x00}, {0x1803, 0x03, 0x01}}},
    {"canyon", 3, 0x10, {}, {{0x1004, 0x80, 0x80}, {0x1003, 0x80, 0x00}}},
    {"destroyr", 0, 0x40, {}, {{0x1000, 0xc0, 0x40}}},
    {"destroyr", 1, 0x00, {}, {{0x1001, 0x08, 0x00}}},
    {"destroyr", 2, 0x25, {}, {{0x2000, 0x3f, 0x25}, {0x2fff, 0x3f, 0x25}}},
};

TEST(CanyonDestroyerProbe, EachDipBankWhereItsHandlerReadsIt) { expect_switches(switch_boards); }

// Destroyer's zero page is seen again all through 0x0100-0x0fff, by the address's low byte.
TEST(CanyonDestroyerProbe, DestroyersZeroPageAllThroughItsFirst4K) {
    BoardRig board("destroyr");
    board.write(0x0010, 0x5a);
    EXPECT_EQ(board.read(0x0110), 0x5a);
    EXPECT_EQ(board.read(0x0f10), 0x5a);
    board.write(0x0a34, 0xa5);
    EXPECT_EQ(board.read(0x0034), 0xa5);
}

// --- Interrupts ---------------------------------------------------------------------------------

// Canyon Bomber's NMI once a frame; Destroyer's IRQ four times a frame, each held until the
// program acknowledges it at 0x5001 (its program kicks the watchdog through the cursor load).
const InterruptCount canyon_interrupts[] = {{"canyon", "9496-01.d1", 0x800, 0, 1}};

std::vector<u8> destroyer_counting_program() {
    std::vector<u8> rom(0x800, 0x01);  // NOP
    constexpr u8 program[] = {
        0x8e, 0x00, 0xff,  // f800: LDS #$00FF
        0x0e,              //       CLI
        0xb7, 0x50, 0x00,  // f804: STAA $5000 (the watchdog)
        0x20, 0xfb,        //       BRA f804
        0x7c, 0x00, 0x10,  // f809: INC $0010 (IRQ)
        0xb7, 0x50, 0x01,  //       STAA $5001
        0x3b,              // f80f: RTI
    };
    std::ranges::copy(program, rom.begin());
    constexpr u8 vectors[] = {0xf8, 0x09, 0xf8, 0x0f, 0xf8, 0x0f, 0xf8, 0x00};
    std::ranges::copy(vectors, rom.end() - 8);
    return rom;
}

TEST(CanyonDestroyerProbe, EachBoardsInterruptsAFrame) {
    expect_interrupt_counts(canyon_interrupts);
    BoardRig board("destroyr", patterned_rom_with({{"30146-01.c3", destroyer_counting_program()}}));
    const auto count_after = [&](int frames) {
        board.run_frames(frames);
        return board.read(0x10);
    };
    const u8 first = count_after(2);
    EXPECT_EQ(u8(count_after(5) - first), 20);
}

}  // namespace
}  // namespace vesk
