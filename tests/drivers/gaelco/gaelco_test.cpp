#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every 8x8 element k is drawn in pen k mod 16: the four files are the four planes, the first the
// pens' top bit.
void pen_by_element(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    const int plane = int(file.entry->offset / bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = bit(i / 8 % 16, 3 - plane) ? 0xff : 0x00;
    }
}

constexpr u32 sprite_ram = 0x440000;

// Entry 0, at word 3: a 16x16 sprite of colour 2 in group 0 whose first code is 4.
void put_sprite(BoardRig& board, u16 flags) {
    board.write<u16>(sprite_ram + 2 * 3, u16(flags | (240 - 100)));
    board.write<u16>(sprite_ram + 2 * 5, u16(2 << 9 | (40 + 15)));
    board.write<u16>(sprite_ram + 2 * 6, 4);
}

// The right column is two codes on, the lower row one: flipped in x, code 6 stands top left.
TEST(Gaelco, A16x16SpriteIsFourTilesThatTheFlipExchanges) {
    BoardRig board("maniacsq", pen_by_element);
    put_sprite(board, 0);
    board.draw();
    EXPECT_EQ(board.color_at(40, 100), 2 * 16 + 4u);
    EXPECT_EQ(board.color_at(48, 100), 2 * 16 + 6u);
    EXPECT_EQ(board.color_at(40, 108), 2 * 16 + 5u);
    EXPECT_EQ(board.color_at(48, 108), 2 * 16 + 7u);

    put_sprite(board, 1 << 14);
    board.draw();
    EXPECT_EQ(board.color_at(40, 100), 2 * 16 + 6u);
    EXPECT_EQ(board.color_at(48, 108), 2 * 16 + 5u);
}

// Writing bank 15 copies the samples' last 64 KB bank over the top quarter of the chip's space.
TEST(Gaelco, TheSampleBankIsCopiedIntoTheChipsTopQuarter) {
    BoardRig board("maniacsq");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_GE(samples.size(), 0x140000u);
    for (u32 i = 0; i < 0x10000; ++i) samples[0x130000 + i] = u8(i * 7 + 1);
    board.write<u16>(0x70000c, 15);
    EXPECT_TRUE(std::equal(samples.begin() + 0x30000, samples.begin() + 0x40000,
                           samples.begin() + 0x130000));
    board.write<u16>(0x70000c, 0xff);  // the bank number's low nibble
    EXPECT_TRUE(std::equal(samples.begin() + 0x30000, samples.begin() + 0x40000,
                           samples.begin() + 0x130000));
}

}  // namespace
}  // namespace vesk
