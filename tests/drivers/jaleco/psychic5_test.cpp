#include <gtest/gtest.h>

#include <algorithm>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Page 1 reads the inputs where its writes reach the I/O RAM; the latches read back.
TEST(Psychic5, TheWindowShowsThePageItIsSetTo) {
    BoardRig board("psychic5");
    board.write(0xc000, 0x12);
    board.write(0xf003, 1);
    board.write(0xc000, 0x34);
    board.write(0xc005, 0x56);
    EXPECT_EQ(board.read(0xc000), 0xff);  // port 0, at rest
    EXPECT_EQ(board.read(0xc005), 0x56);
    EXPECT_EQ(board.read(0xf003), 1);
    board.write(0xf003, 0);
    EXPECT_EQ(board.read(0xc000), 0x12);

    board.write(0xf002, 2);
    EXPECT_EQ(board.read(0xf002), 2);
}

// Four elements, counted down each column first; no sprite at all away from play.
TEST(Psychic5, ALargeSpriteIsTwoByTwoAndShowsOnlyInPlay) {
    BoardRig board("psychic5", graphics_of(0xff));
    board.write(0xf003, 1);
    board.write(0xd000 + 0x7c6, 0x48);  // in play
    board.write_bytes(0xf200 + 11, {100, 60, 0x08, 0x20, 0x02});
    EXPECT_EQ(corner_of({0, 0x20, 2}), pixel(60, 100));
    EXPECT_EQ(corner_of({0, 0x21, 2}), pixel(60, 116));
    EXPECT_EQ(corner_of({0, 0x22, 2}), pixel(76, 100));
    EXPECT_EQ(corner_of({0, 0x23, 2}), pixel(76, 116));

    board.write(0xd000 + 0x7c6, 0x00);
    EXPECT_EQ(corner_of({0, 0x20, 2}), nowhere);
}

// Away from play the background shows only inside the rectangle that two sprites mark; with none
// marked, nothing of it.
TEST(Psychic5, AwayFromPlayTheBackgroundIsCutToItsRectangle) {
    BoardRig board("psychic5", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x11);
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0xff);
    });
    board.write(0xf003, 1);
    board.write(0xc30c, 0x01);  // the background on
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 0u);

    board.write(0xd000 + 0x7c6, 0x48);  // in play
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 256u + 1);
}

}  // namespace
}  // namespace vesk
