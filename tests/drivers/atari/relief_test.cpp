// Relief Pitcher: the eight sample banks that the init lays out of the ROMs' 1 MB.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

TEST(ReliefPitcherBoard, EachBankHoldsItsOwnBlockBelowAndTheSecondBlockAbove) {
    // Each 128 KB block of the ROMs begins with its own number.
    std::vector<u8> low(0x80000), high(0x80000);
    for (u8 block = 0; block < 4; ++block) {
        low[block * 0x20000u] = block;
        high[block * 0x20000u] = u8(block + 4);
    }
    BoardRig board("relief", patterned_rom_with({{"093-0030.9b", low}, {"093-0031.10b", high}}));
    const std::span<u8> sound = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(sound.size(), 0x200000u);
    constexpr u8 lower[8] = {0, 0, 2, 3, 4, 5, 6, 7};
    for (u32 bank = 0; bank < 8; ++bank) {
        EXPECT_EQ(sound[bank * 0x40000], lower[bank]) << "bank " << bank;
        EXPECT_EQ(sound[bank * 0x40000 + 0x20000], 1) << "bank " << bank;
    }
}

// The objects' fifth bit comes from the second playfield's set, so the merged set holds values
// up to 31, and drawing must know each of them.
TEST(ReliefPitcherBoard, TheMergedObjectSetCountsItsFifthBit) {
    BoardRig board("relief");
    const GraphicsElement* const objects = Machine->gfx[1];
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(Machine->gfx[2], nullptr);
    EXPECT_GE(objects->pen_limit, 32);
    const std::span<const u8> pixels = objects->element_pixels;
    EXPECT_LT(*std::max_element(pixels.begin(), pixels.end()), objects->pen_limit);
}

}  // namespace
}  // namespace vesk
