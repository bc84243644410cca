#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "video/bitmap.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;
constexpr int sound_cpu = 2;

// The AY's port B register is the sound CPU's command, and never reaches the chip.
TEST(Shangkid, PortBOfTheAyIsTheSoundCommand) {
    BoardRig board("chinhero");
    board.out(0x00, 15, second_cpu);
    board.out(0x01, 0x5a, second_cpu);
    EXPECT_EQ(board.in(0x00, sound_cpu), 0x5a);
}

// With every tile in front of the sprites, and their clear pixels, nothing draws the back of the
// picture: it is pen 0 there, whatever the frame before left.
TEST(Shangkid, APictureDoesNotHoldWhatTheFrameBeforeLeft) {
    BoardRig board("chinhero");
    std::ranges::fill(region_bytes(REGION_TYPE_PROMS).subspan(0x800, 0x80), 2);
    tilemap_dirty_all(ALL_TILEMAPS);
    bitmap_fill(Machine->screen_bitmap, Machine->pens[1]);
    const std::vector<u32> first = draw_picture();
    bitmap_fill(Machine->screen_bitmap, Machine->pens[2]);
    EXPECT_EQ(draw_picture(), first);
    EXPECT_TRUE(std::ranges::find(first, Machine->pens[0]) != first.end());
}

}  // namespace
}  // namespace vesk
