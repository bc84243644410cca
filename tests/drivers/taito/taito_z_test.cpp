// The Z system: the TC0150ROD's two roads and their priorities, a sprite built from its map's
// chunks, and the second 68000's reset line.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 road_ram = 0x800000;  // on the second 68000 of both boards
constexpr u32 road_control = 0xfff;

// A road line entry for screen line `y` of a board whose roads start one entry early: a road of
// `half` pixels each side of road coordinate 160, its body of colour bank `bank` plus `body`, from
// graphics line `line`.
void road_line(BoardRig& board, int cpu, u32 base, int y, u16 half, u16 bank, u16 line = 1,
               u16 body = 0) {
    const u32 entry = base + 4 * u32(y - 1);
    const u16 centre_160 = 0x348;  // (0xa7 - position) & 0x7ff = 0x5ff - 160
    const u16 words[4] = {half, half, u16(centre_160 | body << 11), u16(line | bank << 12)};
    for (u32 i = 0; i < 4; ++i) board.write<u16>(road_ram + 2 * (entry + i), words[i], cpu);
}

// Chase H.Q.: palette offset 0xc0, pens 4-7 of a colour; road coordinates run right to left.
TEST(TaitoZ, RoadBWinsWhereItsBodyLiesAboveRoadA) {
    BoardRig board("chasehq", graphics_of(0x00));
    road_line(board, 2, 0, 100, 10, 0);  // road A: body at road x 151-170
    board.draw();
    EXPECT_EQ(board.extent_of(0xc04), (Rectangle{319 - 170, 319 - 151, 100, 100}));

    road_line(board, 2, 0x800, 100, 5, 1);  // road B, body 156-165, not yet shown
    board.draw();
    EXPECT_TRUE(board.extent_of(0xc44).empty());
    board.write<u16>(road_ram + 2 * road_control, 0x0800, 2);
    board.draw();
    EXPECT_EQ(board.extent_of(0xc44), (Rectangle{319 - 165, 319 - 156, 100, 100}));
    EXPECT_EQ(board.color_at(319 - 170, 100), 0xc04u);

    board.write<u16>(road_ram + 2 * road_control, 0x0900, 2);  // road A from its second bank
    board.draw();
    EXPECT_TRUE(board.extent_of(0xc04).empty());
}

// Battle Shark's roads are see-through where a body has pen 0: road A's holes hide road B too.
// Its screen is mirrored, which turns the road round the right way.
TEST(TaitoZ, ASeeThroughBodyPunchesThroughTheOtherRoad) {
    BoardRig board("bshark", graphics_of(0x00));
    const std::span<u8> road_lines = region_bytes(REGION_TYPE_GFX3);
    std::fill_n(road_lines.begin() + 0x200, 0x200, 0xff);  // line 1: pen 3 throughout
    board.write<u16>(road_ram + 2 * road_control, 0x0800, 1);
    road_line(board, 1, 0x800, 100, 5, 1, 1, 1);
    board.draw();
    const u32 body_b = (0xc4 + 1) * 16 + 4 + 3;
    EXPECT_EQ(board.extent_of(body_b), (Rectangle{156, 165, 100, 100}));
    road_line(board, 1, 0, 100, 10, 0, 2);  // line 2: pen 0 throughout
    board.draw();
    EXPECT_TRUE(board.extent_of(body_b).empty());
    EXPECT_TRUE(board.extent_of(0xc04).empty());
}

constexpr u32 chasehq_sprites = 0xd00000;

// An x zoom with bit 6 set takes the 8 x 8 grid of the first chunk ROM, whatever bit 5 says; the
// flip turns the grid round as well as each chunk.
TEST(TaitoZ, ASpriteIsAGridOfChunksFromItsMap) {
    BoardRig board("chasehq", graphics_of(0x00));
    const std::span<u8> map = region_bytes(REGION_TYPE_USER1);
    const auto set_chunk = [&](u32 word, u16 code) {
        map[2 * word] = u8(code >> 8);
        map[2 * word + 1] = u8(code);
    };
    set_chunk(64 + 0, 5);             // sprite 1, column 0 row 0
    set_chunk(64 + 7, 6);             // column 7
    const u16 y = 50, zoom_y = 0x3f;  // 64 lines: y + 7 - 64 + 128
    board.write<u16>(chasehq_sprites + 0, u16(zoom_y << 9 | y));
    board.write<u16>(chasehq_sprites + 2, u16(3 << 7 | 0x7f));  // colour 3, 128 pixels wide
    board.write<u16>(chasehq_sprites + 4, 100);
    board.write<u16>(chasehq_sprites + 6, 1);
    EXPECT_EQ(corner_of({.code = 5, .color = 3}), pixel(100, 121));
    EXPECT_EQ(corner_of({.code = 6, .color = 3}), pixel(100 + 7 * 16, 121));

    board.write<u16>(chasehq_sprites + 4, 0x4000 | 100);  // flipped in x
    EXPECT_EQ(corner_of({.code = 6, .color = 3}), pixel(100 + 15, 121));

    board.write<u16>(chasehq_sprites + 6, 0);  // sprite 0 is none
    EXPECT_EQ(corner_of({.code = 6, .color = 3}), nowhere);
}

TEST(TaitoZ, TheControlWordHoldsTheSecond68000InReset) {
    BoardRig board("chasehq", graphics_of(0x00));
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(2));
    board.write<u16>(0x800000, 0);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(2));
    board.write<u8>(0x800000, 0x01);  // the high byte alone
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(2));
}

}  // namespace
}  // namespace vesk
