// Pushman: the latches shared with the microcontroller, and the background's map ROM.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int mcu = 1;

TEST(Pushman, TheMicrocontrollerPublishesAWordOnceWhenPortTwoBitOneRises) {
    BoardRig board("pushman");
    board.write<u16>(0x060002, 0x1234);
    EXPECT_EQ(board.read(0x002, mcu), 0x12);
    EXPECT_EQ(board.read(0x003, mcu), 0x34);
    EXPECT_EQ(board.read<u16>(0x060002), 0x3412);

    board.write(0x000, 0xcd, mcu);
    board.write(0x001, 0xab, mcu);
    board.write(0x002, 0x00, mcu);
    board.write(0x002, 0x02, mcu);
    EXPECT_EQ(board.read<u16>(0x060006), 0);
    EXPECT_EQ(board.read<u16>(0x060006), 0xff);
    EXPECT_EQ(board.read<u16>(0x060000), 0xabcd);

    board.write(0x000, 0x11, mcu);
    board.write(0x002, 0x02, mcu);  // bit 1 already set: nothing new
    EXPECT_EQ(board.read<u16>(0x060006), 0xff);
    EXPECT_EQ(board.read<u16>(0x060000), 0xabcd);
}

TEST(Pushman, TheBackgroundCountsItsRowsFromTheBottomOfEachBlock) {
    std::vector<u8> map(0x8000);
    map[2 * 0x1c38] = 0x45;      // column 0, row 0
    map[2 * 0x1c38 + 1] = 0x43;  // colour 3, code bit 8
    BoardRig board("pushman", [&](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);  // clear text
        if (file.region->region == REGION_TYPE_GFX4) std::ranges::copy(map, bytes.begin());
    });
    board.write<u16>(0xfe8002, 0xf10);  // y scroll -16: row 0 at the top of the screen
    EXPECT_EQ(corner_of({.set = 2, .code = 0x145, .color = 3}), pixel(0, 16));
}

}  // namespace
}  // namespace vesk
