// Subs: which monitor a character and a sprite show on.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// Character 5 solid, the rest blank.
void solid_character_5(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0);
        std::fill_n(bytes.begin() + 5 * 8, 8, u8{0xff});
    }
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
}

// The left monitor draws in colour 1 (pens 2-3), the right in colour 0 (pens 0-1).
TEST(Subs, TheTopBitsOfAByteChooseTheMonitors) {
    BoardRig board("subs", solid_character_5);
    board.write(0x0800, 0xc5);
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{0, 7, 0, 7}));
    EXPECT_EQ(board.extent_of(1), (Rectangle{256, 263, 0, 7}));
    board.write(0x0800, 0x85);
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{0, 7, 0, 7}));
    EXPECT_TRUE(board.extent_of(1).empty());
}

void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0xff);
}

TEST(Subs, SpriteOneWithoutItsEnableShowsOnTheLeftOnly) {
    BoardRig board("subs", solid_sprites);
    board.write_bytes(0x0092, {100, 0});  // sprite 1 at x 100, enable byte 0
    board.write_bytes(0x009a, {16 + 50, 0});
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{84, 99, 50, 65}));
    board.write(0x0093, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{84, 355, 50, 65}));
}

// Offset 4 gives bit 6 of player 1's direction, offset 5 bit 7: forward is 0xc0, back 0x80.
TEST(Subs, TheDialsDirectionHoldsUntilTheSteeringReset) {
    BoardRig board("subs");
    fake_host.hold(KEY_RIGHT);
    board.run_frames(1);
    fake_host.release(KEY_RIGHT);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0004), 0x80);
    for (int read = 0; read < 100; ++read) board.read(0x0005);  // pays out every pulse
    EXPECT_EQ(board.read(0x0004), 0x80);
    EXPECT_EQ(board.read(0x0005), 0x80);
    board.write(0x0020, 0);
    EXPECT_EQ(board.read(0x0004), 0x00);
    EXPECT_EQ(board.read(0x0005), 0x00);
}

}  // namespace
}  // namespace vesk
