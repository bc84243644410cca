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

// One register puts every sprite behind both layers (5), behind layer 1 only (6), or in front;
// of two sprites the higher entry is in front.
TEST(Yunsun16, TheSpritePriorityRegisterAndTheEntriesOrder) {
    BoardRig board("shocking", graphics_of(0xff));  // every pixel clear
    fill_element(0, 7, 1);
    fill_element(1, 5, 1);
    fill_element(1, 6, 1);
    board.write<u16>(0x800114, u16(-0x34));  // both layers' tile 0 at the screen's corner
    board.write<u16>(0x800116, u16(-0x10));
    board.write<u16>(0x80010c, u16(-0x38));
    board.write<u16>(0x80010e, u16(-0x10));
    const auto sprite = [&](u32 entry, u16 code, u16 color) {
        u32 at = 0x910000 + 8 * entry;
        for (const u16 word : {u16(0x40), u16(0x0f), code, color}) {
            board.write<u16>(at, word);
            at += 2;
        }
    };
    sprite(2, 5, 3);
    const auto shown = [&] { return corner_of({.set = 1, .code = 5, .color = 3}) == pixel(0, 0); };
    const struct {
        u32 layer_ram;
        u16 priority;
        bool sprite_shown;
    } cases[] = {
        {0x90c000, 0, true}, {0x90c000, 6, true},  {0x90c000, 5, false},  // over layer 0
        {0x908000, 0, true}, {0x908000, 6, false}, {0x908000, 5, false},  // over layer 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.layer_ram << " priority " << c.priority);
        board.write<u16>(0x90c000, 0);  // both layers' tile 0 clear again
        board.write<u16>(0x908000, 0);
        board.write<u16>(c.layer_ram, 7);
        board.write<u16>(0x800154, c.priority);
        EXPECT_EQ(shown(), c.sprite_shown);
    }
    board.write<u16>(0x908000, 0);
    board.write<u16>(0x800154, 0);
    sprite(10, 6, 4);
    EXPECT_EQ(corner_of({.set = 1, .code = 6, .color = 4}), pixel(0, 0));
    EXPECT_FALSE(shown()) << "entry 10 covers entry 2";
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
