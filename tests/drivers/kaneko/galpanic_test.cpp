// Gals Panic: the two bitmaps, the chains of sprites placed from the one before, and the sample
// bank copied into the sound chip's window.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 fg = 0x500000, bg = 0x520000, sprites = 0x700000, sample_bank = 0x900000;
constexpr u32 cube = 0x400;  // the background's colours follow the palette's

u32 pixel(int x, int y) { return 2 * (u32(y) * 256 + u32(x)); }

// Every sprite pixel is pen 1.
void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x11);
}

// Each 64 KB of each sample file is filled with a byte of its own.
void numbered_samples(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    const u8 second = file.entry == file.region + 1 ? 0 : 0x10;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(second + (i >> 16) + 1);
}

TEST(GalpanicVideo, ForegroundPensOverTheBackground) {
    BoardRig board("galpanic");
    board.write<u16>(bg + pixel(10, 20), 0x1234);
    board.write<u8>(bg + pixel(10, 20) + 1, 0x57);  // the low byte alone redraws the whole word
    board.write<u16>(bg + pixel(11, 20), 0x0042);
    board.write<u16>(bg + pixel(12, 20), 0x0042);
    board.write<u16>(fg + pixel(11, 20), 0x0001);
    board.write<u16>(fg + pixel(12, 20), 0x9000);  // names no colour: nothing is drawn
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), cube + (0x1257 >> 1));
    EXPECT_EQ(board.color_at(11, 20), 1u);
    EXPECT_EQ(board.color_at(12, 20), cube + (0x0042 >> 1));
}

// Entry 0 is absolute, entry 1 relative to it, entry 2 relative to entry 1.
TEST(GalpanicVideo, RelativeSpritesFollowTheOneBefore) {
    BoardRig board("galpanic", solid_sprites);
    const auto sprite = [&](u32 n, u16 attr, u16 x, u16 y) {
        const u32 entry = sprites + 16 * n;
        board.write<u16>(entry + 6, attr);
        board.write<u16>(entry + 8, x);
        board.write<u16>(entry + 10, y);
    };
    sprite(0, 0x20, 40, 50 + 16);
    sprite(1, 0x34, 20, 0);
    sprite(2, 0x44 | 0x01, 0xffff & (256 + 10), 30);  // x is word - 256 with attr bit 0
    board.draw();
    const auto pen_of = [](u32 color) { return 0x100 + 16 * color + 1; };
    EXPECT_EQ(board.extent_of(pen_of(2)), (Rectangle{40, 55, 50, 65}));
    EXPECT_EQ(board.extent_of(pen_of(3)), (Rectangle{60, 75, 50, 65}));
    EXPECT_EQ(board.extent_of(pen_of(4)), (Rectangle{70, 85, 80, 95}));
}

TEST(GalpanicBoard, TheHighByteCopiesASampleBankIntoTheWindow) {
    BoardRig board("galpanic", numbered_samples);
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const auto window_holds = [&](u32 bank) {
        const auto from = samples.begin() + 0x40000 + bank * 0x10000;
        return std::equal(from, from + 0x10000, samples.begin() + 0x30000);
    };
    ASSERT_FALSE(window_holds(5));
    board.write<u16>(sample_bank, 0x0500);
    EXPECT_TRUE(window_holds(5));
    board.write<u8>(sample_bank + 1, 0x05);  // the low byte alone does nothing
    EXPECT_TRUE(window_holds(5));
    board.write<u16>(sample_bank, 0xff00);  // the last bank ends with the region
    EXPECT_TRUE(window_holds(15));
}

}  // namespace
}  // namespace vesk
