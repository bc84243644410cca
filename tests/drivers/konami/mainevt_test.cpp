// The Main Event and Devastators: layer B drawn in two passes by its tiles' colour bit 5, and
// Devastators' NMI enable laid over the K051733's registers.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

TEST(Mainevt, LayerBsTilesWithColourBitFiveAreDrawnInTheirOwnPass) {
    BoardRig board("mainevt", graphics_of(0x00));
    fill_element(0, 5, 1);
    const u32 tile = 4 * 64 + 16;  // layer B, at x 128 + 6 and y 32
    board.write(0x3000 + tile, 0x05);
    for (const auto& [color, pass] : {std::pair{0x20, 2u}, {0x00, 4u}}) {
        board.write(0x1000 + tile, u8(color));
        board.draw();
        // Layer A, drawn opaque, leaves priority 1 everywhere.
        EXPECT_EQ(priority_map->get_pixel(136, 34), 1 | pass) << color;
        EXPECT_EQ(priority_map->get_pixel(150, 34), 1u) << color;
    }
}

TEST(Devstors, TheNmiEnableTakesItsAddressFromTheK051733) {
    BoardRig board("devstors");
    board.write(0x1fb3, 0x5a);  // a K051733 register
    board.write(0x1fb2, 0x01);
    EXPECT_EQ(board.read(0x1fb3), 0x5a);
    EXPECT_EQ(board.read(0x1fb2), 0x00);
}

}  // namespace
}  // namespace vesk
