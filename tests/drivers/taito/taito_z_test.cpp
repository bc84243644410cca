// The Z system: the TC0150ROD's two roads and their priorities, a sprite built from its map's
// chunks, and the second 68000's reset line.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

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

// Which area of the road RAM each road takes its line entries from, by the control word: road A
// from words 0x000 (0x400 with bit 8), road B from 0x800 (0xc00 with bit 10), shown only with bit
// 11; on Aqua Jack (type 2) road B from road A's area (0x400 with bit 10), shown always. Each area
// holds a road of a colour bank of its own: on Chase H.Q. (palette offset 0xc0, pen 4 of a colour)
// banks 0-3 are pens 0xc04, 0xc44, 0xc84 and 0xcc4; on Aqua Jack (offset 0, its 2-bit pixels
// turned, the bodies' pixel 3 taken as 2, plus 1) banks 0 and 1 are pens 0x003 and 0x043, the
// edges' pixels 0 leaving their cells empty.
TEST(TaitoZ, EachRoadTakesItsLinesFromTheAreaItsControlWordChooses) {
    const struct {
        const char* game;
        int cpu;
        u16 control;
        std::vector<u32> shown, hidden;
    } cases[] = {
        {"chasehq", 2, 0x0000, {0xc04}, {0xc44, 0xc84, 0xcc4}},
        {"chasehq", 2, 0x0100, {0xc84}, {0xc04, 0xc44, 0xcc4}},
        {"chasehq", 2, 0x0800, {0xc04, 0xc44}, {0xc84, 0xcc4}},
        {"chasehq", 2, 0x0c00, {0xc04, 0xcc4}, {0xc44, 0xc84}},
        {"chasehq", 2, 0x0d00, {0xc84, 0xcc4}, {0xc04, 0xc44}},
        {"aquajack", 0, 0x0400, {0x003, 0x043}, {}},
        {"aquajack", 0, 0x0500, {0x043}, {0x003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.control);
        BoardRig board(c.game, graphics_of(0x00));
        const bool type_2 = std::string_view(c.game) == "aquajack";
        if (type_2) {  // its road bodies are see-through at pixel 0: line 1's bodies at pixel 3
            const std::span<u8> road_lines = region_bytes(REGION_TYPE_GFX3);
            std::fill_n(road_lines.begin() + 0x300, 0x100, 0xff);
        }
        road_line(board, c.cpu, 0x000, 100, 10, 0);
        road_line(board, c.cpu, 0x400, 100, type_2 ? 5 : 10, type_2 ? 1 : 2);
        road_line(board, c.cpu, 0x800, 100, 5, 1);
        road_line(board, c.cpu, 0xc00, 100, 5, 3);
        board.write<u16>(road_ram + 2 * road_control, c.control, c.cpu);
        board.draw();
        for (const u32 pen : c.shown) EXPECT_FALSE(board.extent_of(pen).empty()) << pen;
        for (const u32 pen : c.hidden) EXPECT_TRUE(board.extent_of(pen).empty()) << pen;
    }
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

// The road's pixels from its graphics lines: pixel k of a line is bit 15 - (k & 7) of word k / 8
// (the high bit of its value) and bit 7 - (k & 7) (the low bit), the word's high byte first in
// the ROM. Continental Circus wires pens 1-4 and turns each value v to (v - 1) & 3 first; its
// entries start three early. A road of 16 pixels each side of road coordinate 160 has its body at
// road x 145-176, its graphics position x + 0x55f, and its edges from 0x1ff leftwards at x 144
// and from 0x200 rightwards at x 177; road x lands at screen x 319 - x.
TEST(TaitoZ, EveryRoadPixelTakesItsValueFromItsWord) {
    BoardRig board("contcirc", graphics_of(0x00));
    const std::span<u8> road_lines = region_bytes(REGION_TYPE_GFX3);
    for (u32 word = 0; word < 0x100; ++word) {
        road_lines[0x200 + 2 * word] = 0x81;      // high bits: pixels 0 and 7 of each word
        road_lines[0x200 + 2 * word + 1] = 0x41;  // low bits: pixels 1 and 7
    }
    constexpr u32 road = 0x300000;
    const u32 entry = 4 * u32(100 - 3);
    for (const auto& [i, word] :
         {std::pair{0u, 0x0010}, {1u, 0x0010}, {2u, 0x0348}, {3u, 0x0001}}) {
        board.write<u16>(road + 2 * (entry + i), u16(word));
    }
    board.draw();
    // Pen 1 + ((v - 1) & 3) of colour 0xc0.
    const auto pen_of = [](u32 value) { return 0xc00u + 1 + ((value - 1) & 3); };
    struct Case {
        int road_x;
        u32 value;  // -1: an edge's 0, which leaves what lies under the road
    };
    for (const auto& [road_x, value] :
         {Case{145, 2}, Case{146, 1}, Case{147, 0}, Case{151, 0}, Case{152, 3}, Case{153, 2},
          Case{176, 3}, Case{177, 2}, Case{178, 1}, Case{179, u32(-1)}, Case{184, 3}, Case{144, 3},
          Case{143, u32(-1)}, Case{138, 1}, Case{137, 2}, Case{136, 3}}) {
        const u32 drawn = board.color_at(319 - road_x, 100);
        if (value == u32(-1)) {
            EXPECT_LT(drawn, 0xc00u) << "road x " << road_x;
        } else {
            EXPECT_EQ(drawn, pen_of(value)) << "road x " << road_x;
        }
    }
}

}  // namespace
}  // namespace vesk
