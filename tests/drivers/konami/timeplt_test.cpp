// Konami's 8-bit colour circuit, and the Time Pilot and Roc'n Rope boards' own logic.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Blank graphics; palette entry 0 all ones, entry 1 the three red bits; every character pen looks
// up 0x1f, every sprite pen 0.
void colour_proms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
    if (region != REGION_TYPE_PROMS) return;
    if (bytes.size() == 0x20) {
        bytes[0] = 0xff;
        bytes[1] = 0x07;
    } else {
        const bool characters = file.entry == file.region + 3;
        std::ranges::fill(bytes, characters ? 0x1f : 0x00);
    }
}

TEST(Konami8Colours, WeightsAndLookups) {
    BoardRig board("pooyan", colour_proms);
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 255, 222}));
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 0, 0}));
    board.draw();
    // The lookup byte's high bits are dropped, and characters take the upper 16 entries.
    EXPECT_EQ(board.color_at(100, 100), 31u);
}

TEST(TimePilot, TheFlipIsOnWhileBitZeroIsClear) {
    BoardRig board("timeplt");
    constexpr u32 flip = 0xc302;
    board.write(flip, 0);
    EXPECT_TRUE(screen_flipped_x && screen_flipped_y);
    board.write(flip, 1);
    EXPECT_FALSE(screen_flipped_x || screen_flipped_y);
}

// The interrupt vectors that the program writes are what a loaded state left there.
TEST(RocNRope, AStateHoldsTheInterruptVectors) {
    BoardRig board("rocnrope");
    board.write_bytes(0x8182, {0x12, 0x34});
    const std::vector<u8> image = state_image_save();
    board.write_bytes(0x8182, {0x56, 0x78});
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.read(0xfff2), 0x12);
    EXPECT_EQ(board.read(0xfff3), 0x34);
}

}  // namespace
}  // namespace vesk
