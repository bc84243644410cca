// Leprechaun: the graphics port's steps, pending pixel and fill where they land, its read-back,
// the fixed colours, the input select, the fixed status reads, the level and the picture after a
// state load, worked out from the board's own description.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 command = 0x2000;
constexpr u32 data = 0x2001;

// Command 0 steps the pen by bits 4 (x) and 5 (y), backwards with bits 6 and 7, and leaves the
// pixel of pen data & 0x0f there to be drawn by the next write; 8 sets x, 0x10 y, 0x18 fills.
TEST(LeprechnProbe, TheGraphicsPortsStepsAndPixels) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"a step down right, drawn by the next write",
         {{command, 0x08}, {data, 10}, {command, 0x10}, {data, 20}, {command, 0x00}, {data, 0x35}},
         {{11, 21, 0}}},
        {"the next write draws it",
         {{command, 0x08},
          {data, 10},
          {command, 0x10},
          {data, 20},
          {command, 0x00},
          {data, 0x35},
          {data, 0xf7}},
         {{11, 21, 5}, {10, 20, 0}}},
        {"a step up left, then none",
         {{command, 0x08},
          {data, 10},
          {command, 0x10},
          {data, 20},
          {command, 0x00},
          {data, 0xf7},
          {data, 0x47},
          {data, 0x00}},
         {{9, 19, 7}, {10, 20, 0}}},
        {"x wraps from 255 to 0",
         {{command, 0x08},
          {data, 255},
          {command, 0x10},
          {data, 4},
          {command, 0x00},
          {data, 0x1a},
          {data, 0x00}},
         {{0, 4, 10}, {255, 4, 0}}},
        {"y up from 0 wraps to 255",
         {{command, 0x08},
          {data, 3},
          {command, 0x10},
          {data, 0},
          {command, 0x00},
          {data, 0xa2},
          {data, 0x00}},
         {{3, 255, 2}}},
        {"a fill", {{command, 0x18}, {data, 3}}, {{0, 0, 3}, {255, 255, 3}, {128, 77, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("leprechn");
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// The read-back is the pixel under the pen; the pending one is not there yet.
TEST(LeprechnProbe, TheReadBackAndTheFixedReads) {
    BoardRig board("leprechn");
    board.write(command, 0x18);
    board.write(data, 0x06);
    board.write(command, 0x00);
    board.write(data, 0x3c);
    EXPECT_EQ(board.read(command), 0x06) << "before the pixel is drawn";
    board.write(command, 0x08);
    board.write(data, 0x01);
    board.write(command, 0x10);
    board.write(data, 0x01);
    EXPECT_EQ(board.read(command), 0x0c);
    EXPECT_EQ(board.read(0x200d), 2);
    EXPECT_EQ(board.read(0x0805, 1), 0xc0);
    expect_channel_levels({{{"AY-8910 #0", 50}}});
}

TEST(LeprechnProbe, TheFixedColours) {
    BoardRig board("leprechn");
    const std::pair<u32, Rgb> colours[] = {
        {0, {0, 0, 0}},       {1, {255, 0, 0}},     {6, {0, 255, 255}},
        {7, {255, 255, 255}}, {8, {64, 64, 64}},    {9, {255, 64, 64}},
        {12, {64, 64, 255}},  {14, {64, 255, 255}}, {15, {255, 255, 255}}};
    for (const auto& [pen, rgb] : colours) EXPECT_EQ(palette_get_color(pen), rgb) << pen;
}

// Selects 1, 2, 4, 8, 0x40 and 0x80 read ports 0, 2, 3, 1, 5 and 4; any other all ones.
TEST(LeprechnProbe, EachPortReadsBehindTheInputSelect) {
    BoardRig board("leprechn");
    constexpr u8 values[] = {0x3c, 0x5a, 0xa6, 0x69, 0x96, 0xc5};
    for (int port = 0; port < 6; ++port) set_port(port, values[port]);
    const std::pair<u8, u8> reads[] = {{0x01, values[0]}, {0x02, values[2]}, {0x04, values[3]},
                                       {0x08, values[1]}, {0x40, values[5]}, {0x80, values[4]},
                                       {0x10, 0xff},      {0x03, 0xff}};
    for (const auto& [select, expected] : reads) {
        board.write(0x2800, select);
        EXPECT_EQ(board.read(0x2801), expected) << "select " << int(select);
    }
}

TEST(LeprechnProbe, ALoadedStateShowsTheSavedPixels) {
    BoardRig board("leprechn");
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(command, 0x18);
            board.write(data, 0x05);
        },
        [&] { board.write(data, 0x09); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(0, 0), board.color_at(200, 100)};
        });
}

}  // namespace
}  // namespace vesk
