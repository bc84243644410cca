// Yun Sung 16-bit board: the layers' pages, the sample banks that exist, and Magic Bubble's
// commands.
#include <gtest/gtest.h>

#include "audio/sound_latch.h"
#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Yunsun16, LayerPagesHoldTheirTilesColumnByColumn) {
    BoardRig board("shocking", graphics_of(0x00));
    board.write<u16>(0x80010c, 17 * 16 - 0x38);  // layer 1 scrolled to column 17, row 3
    board.write<u16>(0x80010e, 3 * 16 - 0x10);
    board.write<u16>(0x908000 + 4 * 0x113, 0x0456);
    board.write<u16>(0x908000 + 4 * 0x113 + 2, 0x0007);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x456, .color = 7}), pixel(0, 0));
}

TEST(Yunsun16, ASampleBankIsCopiedOnlyWhereTheRomHoldsIt) {
    std::vector<u8> samples(0x100000);
    samples[0xc0000] = 0x22;
    {
        BoardRig shocking("shocking", patterned_rom_with({{"sound1.bin", samples}}));
        shocking.write<u16>(0x800180, 2);
        EXPECT_EQ(region_bytes(REGION_TYPE_SOUND1)[0x20000], 0x22);
    }
    BoardRig magicbub("magicbub");
    const std::vector<u8> before(region_bytes(REGION_TYPE_SOUND1).begin(),
                                 region_bytes(REGION_TYPE_SOUND1).end());
    magicbub.write<u16>(0x800180, 3);  // its 128 KB hold none of the banks
    EXPECT_TRUE(std::ranges::equal(region_bytes(REGION_TYPE_SOUND1), before));
}

TEST(Yunsun16, MagicBubbleDropsCommand3a) {
    BoardRig board("magicbub");
    board.write<u16>(0x800188, 0x3b);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(1), 0x3b);
    board.write<u16>(0x800188, 0x3a);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(1), 0x3b);
}

}  // namespace
}  // namespace vesk
