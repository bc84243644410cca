// Xain'd Sleena: the RAM the two CPUs share, their banks, the layers' scrolls and the sprites.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sub = 1;

TEST(XainBoard, TheTwoCpusShareTheirLowEightKilobytes) {
    BoardRig board("xsleena");
    board.write(0x1234, 0x5a, sub);
    EXPECT_EQ(board.read(0x1234), 0x5a);
    board.write(0x003d, 0xa5);
    EXPECT_EQ(board.read(0x003d, sub), 0xa5);
}

TEST(XainBoard, EachCpuSwitchesItsOwnBank) {
    BoardRig board("xsleena");
    region_base(REGION_TYPE_CPU1)[0x10010] = 0x11;
    region_base(REGION_TYPE_CPU2)[0x10010] = 0x22;
    region_base(REGION_TYPE_CPU2)[0x4010] = 0x33;
    board.write(0x3a0f, 0x08);
    board.write(0x3000, 0x00, sub);
    EXPECT_EQ(board.read(0x4010), 0x11);
    EXPECT_EQ(board.read(0x4010, sub), 0x33);
    board.write(0x3000, 0x01, sub);
    EXPECT_EQ(board.read(0x4010, sub), 0x22);
}

// Programs for the three CPUs' top 32 KB, the file that holds 0x8000-0xffff: the main CPU counts
// its FIRQs at 0x0100 and its NMIs at 0x0101 and clears each FIRQ; the others wait.
void counting_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const std::string_view name = file.entry->name;
    if (name != "s-10.7d" && name != "s-2.3b" && name != "s-3.4s") return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + (address - 0x8000));
    };
    put(0xfff6, {0x80, 0x10});            // FIRQ
    put(0xfffc, {0x80, 0x20});            // NMI
    put(0xfffe, {0x80, 0x00});            // reset
    put(0x8000, {0x10, 0xce, 0x08, 0x00,  // LDS #$0800
                 0x1c, 0xbf,              // ANDCC #$BF: FIRQ on
                 0x20, 0xfe});            // BRA *
    if (name != "s-10.7d") return;
    put(0x8010, {0x7c, 0x01, 0x00,          // INC $0100
                 0xb7, 0x3a, 0x0a,          // STA $3A0A: FIRQ off
                 0x3b});                    // RTI
    put(0x8020, {0x7c, 0x01, 0x01, 0x3b});  // INC $0101, RTI
}

// Of the four vblank calls a frame, the third pulses NMI and the others raise FIRQ.
TEST(XainBoard, EachFrameGivesThreeFirqsAndOneNmi) {
    BoardRig board("xsleena", counting_programs);
    board.run_frames(2);
    const int firqs = board.read(0x0100), nmis = board.read(0x0101);
    board.run_frames(5);
    EXPECT_EQ(board.read(0x0101) - nmis, 5);
    EXPECT_EQ(board.read(0x0100) - firqs, 15);
}

constexpr u32 sprites = 0x3800;

// x = 239 - the x byte, y = 240 - the y byte; a two-tile sprite stands one pixel to the left,
// with its first tile above.
TEST(XainVideo, ATwoTileSpriteStandsOnePixelLeftOfASingleOne) {
    BoardRig board("xsleena", graphics_of(0x00));
    board.write_bytes(sprites, {0x80, 0x08 | 0x01, 0x23, 0x40});
    board.write_bytes(sprites + 4, {0x40, 0x80 | 0x10 | 0x02, 0x46, 0x40});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 1}), pixel(175, 112));
    EXPECT_EQ(corner_of({.set = 3, .code = 0x246, .color = 2}), pixel(174, 160));
    EXPECT_EQ(corner_of({.set = 3, .code = 0x247, .color = 2}), pixel(174, 176));
}

// A layer's scroll is its two bytes; background 0 lies under background 1.
TEST(XainVideo, TheBackgroundsScrollByTheirWordsInQuadrants) {
    BoardRig board("xsleena", graphics_of(0x00));
    board.write(0x3000 + 0x11, 0x77);          // background 0, column 1, row 1
    board.write(0x3000 + 0x411, 0x80 | 0x30);  // x flipped, colour 3
    board.write(0x2800 + 0x100, 0x66);         // background 1, column 16, row 0: the next quadrant
    board.write(0x3a04, 0x08);
    board.write(0x3a06, 0xf0);
    board.write(0x3a07, 0x01);  // y 0x1f0
    board.write(0x3a00, 0x00);
    board.write(0x3a01, 0x01);  // x 0x100
    board.write(0x3a02, 0xf0);
    board.write(0x3a03, 0x01);  // y 0x1f0
    EXPECT_EQ(corner_of({.set = 2, .code = 0x77, .color = 3}), pixel(16 - 8 + 15, 16 + 16));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x66, .color = 0}), pixel(0, 16));
}

}  // namespace
}  // namespace vesk
