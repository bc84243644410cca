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

// A text word's code takes bit 8 from bit 14, and bit 9 from either bit 15 or bit 13.
TEST(Pushman, TextCodesTakeTheirHighBitsFromTheTopOfTheWord) {
    BoardRig board("pushman", graphics_of(0xff));  // every pixel clear
    const std::pair<u16, u32> words[] = {
        {0x8001, 0x201}, {0x2001, 0x201}, {0x4001, 0x101}, {0x0c01, 0x001}};
    for (const auto& [word, code] : words) {
        SCOPED_TRACE(testing::Message() << std::hex << word);
        fill_element(0, code, 1);
        board.write<u16>(0xfec000 + 2 * (2 * 32), word);  // column 0, row 2
        EXPECT_EQ(corner_of({.set = 0, .code = code, .color = u32(word >> 8 & 0x0f)}),
                  pixel(0, 16));
        fill_element(0, code, 3);
    }
}

}  // namespace
}  // namespace vesk
