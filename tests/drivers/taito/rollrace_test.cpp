#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Each of the four text sets a solid pattern of its own.
void each_text_set_its_own(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(1 << ((i >> 11) & 3));
}

// The bank registers take any byte; only the bits that choose among the sets are wired.
TEST(Rollrace, BankBytesBeyondTheSetsChooseAmongThoseThatExist) {
    const auto picture = [](u8 text_low, u8 text_high, u8 sprites) {
        BoardRig board("fightrol", each_text_set_its_own);
        board.write_bytes(0xf000, {0x80, 0x40, 0x00, 0x80});  // a sprite of the banked sets
        board.write(0xfc04, text_low);
        board.write(0xfc05, text_high);
        board.write(0xfc06, sprites);
        board.draw();
        return draw_picture();
    };
    EXPECT_EQ(picture(0xff, 0xff, 0xff), picture(1, 0, 1));  // text set 2 x 255 + 255, and 1
    EXPECT_NE(picture(0, 0, 0), picture(1, 0, 1));
}

}  // namespace
}  // namespace vesk
