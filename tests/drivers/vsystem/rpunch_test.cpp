// Rabbit Punch and Super Volleyball: the bitmap's rows, skipped while they are blank, the board
// without a bitmap, and the sample bank copied into the uPD7759's window.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sound = 1;

// Row 5, word 3 holds pixels 8 to 11; pens start at 512.
constexpr u32 row5_word3 = 0x40000 + 2 * (5 * 128 + 3);

TEST(RpunchVideo, ABitmapRowShowsUntilItIsBlankAgain) {
    BoardRig board("rabiolep", graphics_of(0x00));
    board.draw();
    const u32 behind = board.color_at(8, 5);
    board.write<u16>(row5_word3, 0x1fff);
    board.draw();
    EXPECT_EQ(board.color_at(8, 5), 512u + 1);
    EXPECT_EQ(board.color_at(9, 5), behind);
    board.write<u16>(row5_word3, 0xffff);
    board.draw();
    EXPECT_EQ(board.color_at(8, 5), behind);
}

TEST(RpunchVideo, SuperVolleyballHasNoBitmap) {
    BoardRig board("svolley", graphics_of(0x00));
    board.draw();
    const u32 behind = board.color_at(8, 5);
    board.write<u16>(row5_word3, 0x1fff);
    board.draw();
    EXPECT_EQ(board.color_at(8, 5), behind);
}

TEST(RpunchSound, TheSampleBankIsCopiedIntoTheWindow) {
    BoardRig board("rabiolep", [](const RomFile& rom, std::span<u8> bytes) {
        patterned_rom(rom, bytes);
        if (rom.region->region == REGION_TYPE_SOUND1) {
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 17 | i);
        }
    });
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 0x20000, samples.begin() + 0x20000));
    board.write(0xf400, 0x81, sound);
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 0x20000, samples.begin() + 0x40000));
    board.write(0xf400, 0x80, sound);
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 0x20000, samples.begin() + 0x20000));
}

}  // namespace
}  // namespace vesk
