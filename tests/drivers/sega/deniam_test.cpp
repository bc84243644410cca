// Deniam: sprite rows between marks of 0xf, hidden by the layers that their priority names.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A sprite row at byte 0x200: a mark, pixels 1 to 4, a mark, then pixels that are never drawn.
void sprite_rows(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX2) return patterned_rom(file, bytes);
    std::ranges::fill(bytes, 0);
    const u8 row[] = {0xf1, 0x23, 0x4f, 0x55};
    std::ranges::copy(row, bytes.begin() + 0x200);
}

constexpr u32 sprites = 0x440000;
constexpr u32 coin_control = 0xc40002;

// Rows 101 to 110 at x 300, from word 0x100, in colour 1 and the given priority bits.
void put_sprite(BoardRig& board, u16 priority) {
    const u16 words[] = {110 << 8 | 100, 300 - 127, 0, 0x100, u16(priority << 6 | 1)};
    for (u32 i = 0; i < 5; ++i) board.write<u16>(sprites + 2 * i, words[i]);
}

TEST(Deniam, ASpriteHidesBehindTheLayersItsPriorityNames) {
    BoardRig board("logicpro", sprite_rows);
    board.write<u16>(coin_control, 0x20);
    constexpr u32 first_pen = (1 + 64) * 16;
    put_sprite(board, 3);  // over every layer
    board.draw();
    for (u32 pixel = 1; pixel <= 4; ++pixel) {
        EXPECT_EQ(board.extent_of(first_pen + pixel),
                  (Rectangle{int(299 + pixel), int(299 + pixel), 101, 110}))
            << pixel;
    }
    EXPECT_TRUE(board.extent_of(first_pen + 5).empty()) << "the second mark ends the row";
    put_sprite(board, 0);  // behind all of them, and the background is opaque
    board.draw();
    EXPECT_TRUE(board.extent_of(first_pen + 1).empty());
}

}  // namespace
}  // namespace vesk
