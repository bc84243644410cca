// The mask of open pixels that boards settling their pictures from the top down keep.
#include "drivers/common/pixel_mask.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(PixelMask, ARunAcrossTwoWordsReadsAndClearsBoth) {
    PixelMask mask;
    mask.reset(100, 3, true);
    const PixelMask::Run run = PixelMask::run(60, 10);  // pixels 60 to 69
    EXPECT_EQ(mask.window(1, run), 0x3ffu);
    mask.clear(1, run, 0b1000010001);  // pixels 60, 64 and 69
    EXPECT_EQ(mask.window(1, run), 0x3ffu & ~0b1000010001u);
    EXPECT_EQ(mask.window(1, PixelMask::run(64, 1)), 0u);
    EXPECT_EQ(mask.window(1, PixelMask::run(63, 1)), 1u);
    EXPECT_EQ(mask.window(0, run), 0x3ffu);  // other rows keep theirs
    mask.set(1, run, 0b10000);
    EXPECT_EQ(mask.window(1, PixelMask::run(64, 1)), 1u);
}

TEST(PixelMask, TheNextRowWithAnOpenPixelOfARun) {
    PixelMask mask;
    mask.reset(128, 4, true);
    const PixelMask::Run whole = PixelMask::run(0, 64), across = PixelMask::run(40, 50);
    mask.clear(0, whole, ~u64{0});
    mask.clear(1, whole, ~u64{0});
    EXPECT_EQ(mask.next_row(0, 3, whole), 2);
    EXPECT_EQ(mask.next_row(0, 3, across), 0);  // its pixels 64 to 89 are open in every row
    mask.clear(2, whole, ~u64{0});
    mask.clear(3, whole, ~u64{0});
    EXPECT_EQ(mask.next_row(0, 3, whole), 4);  // none: one past the last row asked
    EXPECT_TRUE(mask.any_in_row(3));
    mask.clear(3, PixelMask::run(64, 64), ~u64{0});
    EXPECT_FALSE(mask.any_in_row(3));
    EXPECT_EQ(mask.next_row(3, 3, PixelMask::run(127, 1)), 4);
}

}  // namespace
}  // namespace vesk
