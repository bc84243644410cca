#include <gtest/gtest.h>

#include <algorithm>

#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr u32 objects = 0x1f00;

// Object 0: all six columns of its eight rows set, at a horizontal position x and row y.
void place_object(BoardRig& board, u32 block, u8 x, u8 y) {
    for (u32 row = 0; row < 8; ++row) board.write(objects + block + row, 0xfc);
    board.write(objects + block + 10, x);
    board.write(objects + block + 12, y);
}

void hide_all(BoardRig& board) {
    for (const u32 block : {0x00u, 0x10u, 0x20u, 0x40u}) board.write(objects + block + 10, 0xf0);
}

TEST(Zac2650, ObjectsDrawWhiteAndMeetEachOther) {
    BoardRig board("tinv2650", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
    });
    hide_all(board);
    place_object(board, 0x00, 60, 100);  // x = 60 * 8 / 6 - 10 = 70, y = 103
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{70, 77, 103, 110}));
    EXPECT_EQ(board.read(objects + 0xcb), 0);

    place_object(board, 0x20, 62, 102);
    board.draw();
    EXPECT_EQ(board.read(objects + 0xcb), 0x10);

    // A hidden object meets nothing.
    board.write(objects + 0x20 + 10, 0xf0);
    board.draw();
    EXPECT_EQ(board.read(objects + 0xcb), 0);
}

TEST(Zac2650, BackgroundCollisionLowersThePortsTopBit) {
    BoardRig board("tinv2650");  // patterned characters: lit pixels everywhere
    hide_all(board);
    board.draw();
    const u8 clear = board.read(0x1e80);
    place_object(board, 0x00, 60, 100);
    board.draw();
    EXPECT_EQ(board.read(0x1e80), u8(clear - 0x80));
}

// Embargo's board reads its controls nowhere, in its memory or its ports, so its record must not
// claim that it can be played.
TEST(Zac2650, EmbargoReadsNoControlAndSaysSo) {
    BoardRig board("embargo");
    const std::function<std::vector<u8>()> reads = [&] {
        std::vector<u8> values;
        for (u32 address = 0; address < 0x8000; ++address) values.push_back(board.read(address));
        for (u32 port = 0; port <= 0x102; ++port) values.push_back(board.in(port));
        return values;
    };
    const auto controls = std::ranges::count_if(input_port_entries(), [](const InputPort& entry) {
        return entry.type != PORT_START && is_players_control(entry.type);
    });
    ASSERT_GT(controls, 0);
    EXPECT_EQ(std::ssize(controls_out_of_reach<u8>(board, reads)), controls);
    EXPECT_TRUE(Machine->game->flags & GAMEFLAG_NOT_WORKING);
}

}  // namespace
}  // namespace vesk
