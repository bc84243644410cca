// The Star Cruiser board against the values its description gives: the twelve graphics sets bit by
// bit (each element one bit of every byte, the projectiles' pixels and rows doubled), each object
// where its inverted position and its picture's set, element and flips put it, the collision bits
// from the pixels that meet with the ships' flips, the four recordings each bit starts and stops,
// and the ports.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/recording_cases.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Offsets doubled: 4, 4, 12, 12, ... across and 0, 0, 64, 64, ... down.
std::vector<u32> doubled(u32 first, u32 step) {
    std::vector<u32> offsets;
    for (u32 i = 0; i < 8; ++i) offsets.insert(offsets.end(), 2, first + step * i);
    return offsets;
}

// Element k of every set takes the bit of mask 0x08 >> k: bit offset 4 + k of each byte.
TEST(StarcrusProbe, EachSetTakesOneBitOfEverySourceByte) {
    BoardRig board("starcrus");
    for (int set = 0; set < 8; ++set) {
        expect_layout({set,
                       set < 4 ? REGION_TYPE_GFX1 : REGION_TYPE_GFX2,
                       0x100,
                       u32(0x40 * (set % 4)),
                       4,
                       {0},
                       doubled(4, 8),
                       doubled(0, 64),
                       1,
                       0,
                       1});
    }
    for (int set = 8; set < 12; ++set) {
        expect_layout({set,
                       REGION_TYPE_GFX3,
                       0x400,
                       u32(0x100 * (set - 8)),
                       4,
                       {0},
                       run(4, 16, 8),
                       run(0, 16, 128),
                       1,
                       0,
                       1});
    }
}

void place(BoardRig& board, int object, u8 x, u8 y) {
    board.out(u32(2 * object), u8(~x));
    board.out(u32(2 * object + 1), u8(~y));
}

// Ship 1 with picture 0x08 (set 8, element 3, mirrored), ship 2 with 0x17 (set 11, element 0,
// upside down), projectile 1 with 0x06 (set 1, element 1) and projectile 2 with 0x0d (set 7,
// element 2), unflipped.
TEST(StarcrusProbe, EachObjectShowsItsPictureWhereItStands) {
    BoardRig board("starcrus", graphics_of(0));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const u8 pictures[] = {0x08, 0x17, 0x06, 0x0d};
    for (int object = 0; object < 4; ++object) {
        place(board, object, u8(20 + 50 * object), u8(30 + 40 * object));
        board.out(u32(8 + object), pictures[object]);
    }
    EXPECT_EQ(corner_of({.set = 8, .code = 3}), pixel(20 + 15, 30));
    EXPECT_EQ(corner_of({.set = 11, .code = 0}), pixel(70, 70 + 15));
    EXPECT_EQ(corner_of({.set = 1, .code = 1}), pixel(120, 110));
    EXPECT_EQ(corner_of({.set = 7, .code = 2}), pixel(170, 150));
}

// Lights one column of an element and clears the rest.
void light_column(int set, u32 code, int column) {
    GraphicsElement& gfx = *Machine->gfx[set];
    fill_element(set, code, 0);
    for (int y = 0; y < 16; ++y) gfx.pixels_of(code)[size_t(y * gfx.row_stride + column)] = 1;
    gfx_compute_pens_used(&gfx, code);
}

// Each pair's bit, from the pixels that meet: ship 1's lit column 0 (15 when mirrored) against
// objects whose lit column is 0 (15 when mirrored), 15 pixels to its right or left.
TEST(StarcrusProbe, ThePairsThatTouchSetTheirBits) {
    struct Case {
        const char* what;
        u8 ship_1_picture;
        int other;         // the object beside ship 1
        int dx;            // where it stands from ship 1
        u8 other_picture;  // projectiles with bit 3 count
        u8 reads;          // port 2
    } const cases[] = {
        {"ship 2 to the right", 0x03, 1, 15, 0x03, 0xff},
        {"ship 2 to the right, ship 1 mirrored", 0x0b, 1, 15, 0x03, 0xff ^ 0x08},
        {"ship 2 to the left, mirrored", 0x03, 1, -15, 0x0b, 0xff ^ 0x08},
        {"projectile 1 on ship 1", 0x03, 2, 0, 0x0b, 0xff ^ 0x02},
        {"projectile 2 on ship 1", 0x03, 3, 0, 0x0b, 0xff ^ 0x02},
        {"projectile 2 on ship 1 without bit 3", 0x03, 3, 0, 0x03, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("starcrus", graphics_of(0));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        // Element 0 of sets 8 (ship 1), 10 (ship 2), 2 (projectile 1) and 6 (projectile 2).
        for (const int set : {8, 10, 2, 6}) light_column(set, 0, 0);
        for (int object = 0; object < 4; ++object) place(board, object, 200, 200);
        place(board, 0, 100, 100);
        place(board, c.other, u8(100 + c.dx), 100);
        board.out(8, c.ship_1_picture);
        board.out(u32(8 + c.other), c.other_picture);
        board.draw();
        EXPECT_EQ(board.in(2), c.reads);
    }
    // Ship 2 and the projectiles meet with their own bits.
    BoardRig board("starcrus", graphics_of(0xff));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    place(board, 0, 10, 10);
    place(board, 1, 100, 100);
    place(board, 2, 104, 100);
    place(board, 3, 200, 200);
    board.out(10, 0x0b);
    board.out(11, 0x0b);
    board.draw();
    EXPECT_EQ(board.in(2), 0xff ^ 0x01);
    place(board, 3, 108, 104);
    board.draw();
    EXPECT_EQ(board.in(2), 0xff ^ 0x01 ^ 0x04);
}

// Bytes to the ports in turn.
std::function<void(BoardRig&)> outs(std::vector<std::pair<u32, u8>> writes) {
    return [=](BoardRig& b) {
        for (const auto& [port, data] : writes) b.out(port, data);
    };
}

// Engines on ports 8 and 9 (bit 5 clear), explosions and launches on ports 10 and 11 (bits 4 and
// 5 clear): which recording plays on which channel, and whether it is still there after 0.2 s.
const RecordingCase recordings[] = {
    {"engine 1 loops", outs({{8, 0x00}}), 0, 0, true, true},
    {"engine 2 loops", outs({{9, 0x00}}), 0, 0, true, true},
    {"both engines off", outs({{8, 0x00}, {8, 0x20}, {9, 0x20}}), 0, 0, false, false},
    {"one engine off of two", outs({{8, 0x00}, {9, 0x00}, {8, 0x20}}), 0, 0, true, true},
    {"an explosion rumbles", outs({{10, 0x20}}), 1, 1, true, true},
    {"its end", outs({{10, 0x20}, {10, 0x30}}), 2, 1, true, false},
    {"the second's end", outs({{11, 0x20}, {11, 0x30}}), 2, 1, true, false},
    {"a launch", outs({{10, 0x10}}), 3, 2, true, false},
    {"the second launch", outs({{11, 0x10}}), 3, 3, true, false},
};

TEST(StarcrusProbe, EachBitStartsAndStopsItsRecording) {
    expect_recordings("starcrus", 4, recordings);
    // The engine starts once: the other engine's bit does not start it again from its beginning.
    expect_not_started_again("starcrus", 4, recordings[0], outs({{9, 0x00}}));
}

TEST(StarcrusProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("starcrus", {{0, 0, false, true}, {1, 1, false, true}, {3, 2, false, true}});
}

}  // namespace
}  // namespace vesk
