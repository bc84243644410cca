// WWF Superstars: where its sprites land, one tile or a strip of two.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x100000;
constexpr u16 visible = 0x01, two_high = 0x02;

void put_sprite(BoardRig& board, u32 entry, std::array<u16, 5> words) {
    for (u32 i = 0; i < 5; ++i) board.write<u16>(sprites + 10 * entry + 2 * i, words[i]);
}

TEST(WwfsstarVideo, SpritesLandWhereTheirBytesSay) {
    BoardRig board("wwfsstar", graphics_of(0x00));
    // y byte 0xf0 is line 0; x byte 0x80 is column 112.
    put_sprite(board, 0, {0xf0, visible | 3 << 4, 0x01, 0x23, 0x80});
    // A strip of two, unflipped: the code 16 lines above the given y, code + 1 at it.
    put_sprite(board, 1, {0xd0, visible | two_high | 5 << 4, 0x02, 0x40, 0x40});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), pixel(112, 0));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x240, .color = 5}), pixel(176, 16));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x241, .color = 5}), pixel(176, 32));
}

// Of the 1 KB, 102 whole entries; the six bytes after them begin no sprite of their own.
TEST(WwfsstarVideo, TheLastWholeEntryIsDrawnAndTheSixBytesAfterItBeginNone) {
    BoardRig board("wwfsstar", graphics_of(0x00));
    board.write<u16>(sprites + 1020, 0xd0);
    board.write<u16>(sprites + 1022, visible);
    put_sprite(board, 101, {0xd0, visible | 2 << 4, 0x00, 0x77, 0x40});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x077, .color = 2}), pixel(176, 32));
}

}  // namespace
}  // namespace vesk
