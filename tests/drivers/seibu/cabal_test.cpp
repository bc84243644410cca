// The Cabal board: where its sprites stand, drawn from rows stored bottom up.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x43800;
TEST(Cabal, ASpriteStandsWhereItsWordsSay) {
    BoardRig board("cabal", graphics_of(0xff));
    board.write<u16>(sprites + 0x7f8, 0x100 | 0x40);  // the last entry, drawn first
    board.write<u16>(sprites + 0x7fa, 0x123);
    board.write<u16>(sprites + 0x7fc, u16(0x50 | 3 << 11));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), pixel(0x50, 0x40));
    board.write<u16>(sprites + 0x7fc, u16(0x50 | 1 << 10 | 3 << 11));  // flipped across
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), pixel(0x5f, 0x40));
    board.write<u16>(sprites + 0x7f8, 0x40);  // not visible
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), nowhere);
}

}  // namespace
}  // namespace vesk
