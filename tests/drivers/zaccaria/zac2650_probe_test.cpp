// Zaccaria's S2650 board against the values its description gives: an object's place from its
// registers and its six source bits stretched to eight pixels.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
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

}  // namespace
}  // namespace vesk
