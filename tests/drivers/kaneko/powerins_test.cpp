// Power Instinct (bootleg): the sample bank copied into the sound chip's window once for each
// change, and the sprites of several tiles running down each column.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 sample_bank = 0x100030, sprites = 0x188000;

// Each 64 KB of the samples holds a byte of its own.
void numbered_samples(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((i >> 16) + 1);
}

u8 window() { return region_bytes(REGION_TYPE_SOUND1)[0x30000]; }

TEST(PowerinsBoard, ASampleBankIsCopiedOncePerChange) {
    BoardRig board("powerins", numbered_samples);
    board.write<u16>(sample_bank, 2);
    EXPECT_EQ(window(), region_bytes(REGION_TYPE_SOUND1)[0x60000]);
    region_bytes(REGION_TYPE_SOUND1)[0x30000] = 0x77;
    board.write<u16>(sample_bank, 2);
    EXPECT_EQ(window(), 0x77) << "the same bank again copies nothing";
    board.write<u16>(sample_bank, 7);  // past the sample ROM: nothing is copied
    EXPECT_EQ(window(), 0x77);
    board.write<u16>(sample_bank, 4);  // the last bank ends with the region
    EXPECT_EQ(window(), region_bytes(REGION_TYPE_SOUND1)[0x80000]);
}

// Every sprite pixel is pen 1.
void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0x11);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0xff);  // text clear
}

TEST(PowerinsVideo, ASpriteOfSeveralTilesCoversItsSize) {
    BoardRig board("powerins", solid_sprites);
    board.write<u16>(sprites, 1);
    board.write<u16>(sprites + 2, 0x21);   // 2 tiles wide, 3 high
    board.write<u16>(sprites + 8, 0x3f0);  // x = -16
    board.write<u16>(sprites + 12, 40);
    board.write<u16>(sprites + 14, 5);
    board.draw();
    EXPECT_EQ(board.extent_of(0x400 + 16 * 5 + 1), (Rectangle{16, 47, 40, 87}));
}

}  // namespace
}  // namespace vesk
