// Zaccaria's S2650 board against the values its description gives: an object's place from its
// registers and its six source bits stretched to eight pixels.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Object 0x10 at horizontal byte 120 and vertical byte 50 is at (120 x 8 / 6 - 10, 50 + 3) =
// (150, 53). Its rows' x offsets are bits 0, 1, 1, 2, 3, 4, 5, 5 of each byte from bit 7 down:
// row 0 = 0x40 lights pixels 1 and 2, row 1 = 0x04 pixels 6 and 7, row 2 = 0x80 pixel 0.
TEST(Zac2650Probe, AnObjectsSixBitsStretchToEightPixelsAtItsPlace) {
    for (const char* game : {"sia2650", "tinv2650"}) {
        BoardRig board(game, graphics_of(0x00));
        board.write_bytes(0x1f10, {0x40, 0x04, 0x80});
        board.write(0x1f10 + 10, 120);
        board.write(0x1f10 + 12, 50);
        board.draw();
        const u32 white = Machine->gfx[1]->colortable[1];
        for (const auto& [x, y, lit] : {std::tuple{150, 53, false},
                                        {151, 53, true},
                                        {152, 53, true},
                                        {153, 53, false},
                                        {155, 54, false},
                                        {156, 54, true},
                                        {157, 54, true},
                                        {150, 55, true},
                                        {151, 55, false}}) {
            EXPECT_EQ(board.color_at(x, y) == white, lit) << game << " " << x << "," << y;
        }
    }
}

// An object partly off each edge that its place reaches on the 240 x 256 screen: x = (byte 10 x
// 8) / 6 - 10 runs -10..308, so it stands partly off the left and the right, and y = byte 12 + 3
// from line 3, so partly off the bottom but never the top. Object 0x10 (element 2), single (8 x
// 8) and double (16 x 16, size register 0xc0 bit 2); the other objects hidden at 0xf0. Objects
// have no flips of their own and the screen none.
TEST(Zac2650Probe, AnObjectPartlyOffEachEdgeShowsItsPartThere) {
    // The horizontal byte that puts an object at x.
    const auto byte_for = [](int x) {
        for (int byte = 0; byte < 0xf0; ++byte) {
            if (byte * 8 / 6 - 10 == x) return u8(byte);
        }
        ADD_FAILURE() << "no byte puts an object at " << x;
        return u8(0xf0);
    };
    for (const int size : {8, 16}) {
        const int right = 240 - size + 4;  // x 236 or 228 (its column size - 5 at 239)
        const SpriteEdge edges[] = {
            {"left", -4, 100, 4, 0, 3, 0, 0, 100},
            {"right", right, 100, size - 5, 0, size - 4, 0, 239, 100},
            {"bottom", 100, 252, 0, 3, 0, 4, 100, 255},
        };
        for (const char* game : {"sia2650", "tinv2650"}) {
            SCOPED_TRACE(testing::Message() << size << " x " << size);
            expect_sprite_edges(
                game, edges, {.set = size == 8 ? 1 : 2, .code = 2, .color = 0}, no_own_flips,
                [&](BoardRig& b, const SpriteEdge& e, bool, bool) {
                    for (const u32 block : {0x00u, 0x20u, 0x40u})
                        b.write(0x1f00 + block + 10, 0xf0);
                    b.write(0x1fc0, size == 8 ? 0 : 0x04);
                    b.write(0x1f10 + 10, byte_for(e.x));
                    b.write(0x1f10 + 12, u8(e.y - 3));
                    b.draw();  // the object's element decoded from its registers
                },
                graphics_of(0x00));
        }
    }
}

// The object registers read back as written but at 0xcb, which reads the object-collision
// register in their place: its neighbours 0xca and 0xcc keep their bytes, and 0xcb reads 0 while
// no objects meet, whatever was written there.
TEST(Zac2650Probe, OnlyTheCollisionRegisterReadsOtherThanItsByte) {
    BoardRig board("tinv2650", graphics_of(0x00));
    for (const u32 block : {0x00u, 0x10u, 0x20u, 0x40u}) board.write(0x1f00 + block + 10, 0xf0);
    board.write_bytes(0x1fca, {0x5a, 0x33, 0xa5});
    board.draw();
    EXPECT_EQ(board.read(0x1fca), 0x5a);
    EXPECT_EQ(board.read(0x1fcb), 0x00);
    EXPECT_EQ(board.read(0x1fcc), 0xa5);
}

}  // namespace
}  // namespace vesk
