// Out Run: the road generator draws a line of either road, or of both with the larger pixel in
// front, and a scaled sprite with no zoom stays on the screen. The driving and flying boards: each
// coin, start, button and gear reaches the program where it reads them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/regions.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 2;
constexpr u32 sub_ram = 0x080000;
constexpr u32 xtable = sub_ram + 0x400;
constexpr u32 road_control = sub_ram + 0x10000;
constexpr u32 road_colors = 0x400;  // road 0's pixels take offset 4, road 1's offset 2

TEST(OutRun, TheRoadGeneratorDrawsEitherRoadOrTheFrontOfBoth) {
    BoardRig board("outrun", graphics_of(0x00));
    // Road line 0 of the expanded ROM: road 0 from byte 0x308 is all 1, road 1 from 0x408 all 2.
    const std::span<u8> road = region_bytes(REGION_TYPE_GFX3);
    std::fill_n(road.begin() + 0x308, 0x100, 1);
    std::fill_n(road.begin() + 0x408, 0x200, 2);
    board.write<u16>(xtable, 0x600, sub_cpu);             // road 0 of line 0 starts at 0x308
    board.write<u16>(xtable + 2 * 512, 0x700, sub_cpu);   // and road 1 at 0x408
    board.write<u16>(sub_ram + 2 * 11, 0x0800, sub_cpu);  // line 11 is solid, in colour 0

    struct Case {
        u16 control;
        u32 pen;
    };
    for (const Case c :
         {Case{0, road_colors + 4}, Case{3, road_colors + 2}, Case{2, road_colors + 2}}) {
        board.write<u16>(road_control, c.control, sub_cpu);
        board.draw();
        EXPECT_EQ(board.color_at(100, 10), c.pen) << c.control;
        EXPECT_EQ(board.color_at(100, 11), 0x780u) << c.control;
    }
}

TEST(OutRun, ASpriteWithoutHorizontalZoomStopsAtTheScreensEdge) {
    BoardRig board("outrun", graphics_of(0x00));
    std::ranges::fill(region_bytes(REGION_TYPE_GFX2), 0x11);
    constexpr u32 spriteram = 0x130000;
    const u16 entry[] = {20, 0, 8 << 8 | (100 + 192), 0, 0xe000 | 0x200, 7 << 8 | 1, 0, 0};
    for (u32 i = 0; i < 8; ++i) board.write<u16>(spriteram + 2 * i, entry[i]);
    board.write<u16>(spriteram + 16, 0x8000);
    board.draw();
    EXPECT_EQ(board.extent_of((0x80 + 1) * 16 + 1), (Rectangle{100, 319, 20, 27}));
}

// Where each board's program reads its digital controls; Enduro Racer's buttons come through
// the converter's first three selects.
struct InputReads {
    const char* game;
    std::vector<u32> addresses;
    u32 select = 0;  // the converter's select register, written with 0, 4 and 8 before a read
    std::vector<std::string> unseen{};
};

const InputReads input_reads[] = {
    // The lever's low position leaves the gear where it starts; the gear's own test pushes it.
    {"outrun", {0x140010, 0x140014, 0x140016}, 0, {"type 15 player 1 mask 4"}},
    {"shangon", {0xe01000, 0xe0100a, 0xe0100c}},
    {"hangon", {0xe01000, 0xe0100a, 0xe0100c}},
    {"sharrier", {0x140010, 0x140014, 0x140016}},
    {"enduror", {0x140010, 0x140014, 0x140016, 0x140030}, 0x140030},
    {"aburner2", {0x150000, 0x150004, 0x150006}},
    {"thndrbld", {0x150000, 0x150004, 0x150006}},
};

TEST(RoadBoards, EveryControlReachesTheProgram) {
    for (const auto& [game, addresses, select, unseen] : input_reads) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const std::function<std::vector<u16>()> reads = [&] {
            std::vector<u16> values;
            for (const u32 s : {0u, 4u, 8u}) {
                if (select) board.write<u16>(select, u16(s));
                for (const u32 address : addresses) values.push_back(board.read<u16>(address));
                if (!select) break;
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), unseen);

        const std::vector<u16> idle = reads();
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) != IPT_DIP_NAME) continue;
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            EXPECT_NE(reads(), idle) << entry.name << " " << entry.mask;
            entry.default_value ^= entry.mask;
        }
    }
}

// Out Run's gear lever holds the last position it was pushed to.
TEST(OutRun, TheGearHoldsTheLastPositionOfTheLever) {
    BoardRig board("outrun");
    constexpr u32 system = 0x140010;
    const auto push = [&](u32 button) {
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) != button) continue;
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            board.read<u16>(system);
            entry.default_value ^= entry.mask;
            board.run_frames(1);
        }
    };
    EXPECT_EQ(board.read<u16>(system) & 0x10, 0);  // it starts in low gear
    push(IPT_BUTTON2);
    EXPECT_EQ(board.read<u16>(system) & 0x10, 0x10);
    EXPECT_EQ(board.read<u16>(system) & 0x10, 0x10);
    push(IPT_BUTTON1);
    EXPECT_EQ(board.read<u16>(system) & 0x10, 0);
}

}  // namespace
}  // namespace vesk
