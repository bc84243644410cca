// The M107 boards' playfield bases, which count 4 KB steps.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// A base that is no multiple of 16 KB still sees its tiles' writes, and one near the top runs on
// round to the start of the video RAM, rather than past its end.
TEST(M107, APlayfieldSeesItsTilesWhereverItsBaseLies) {
    struct Case {
        u8 base;      // in 4 KB steps
        u32 written;  // where in the video RAM
        int layer_y;  // of the tile's row
    };
    for (const Case c : {Case{0x01, 0x1000, 0}, Case{0x0f, 0x0000, 128}}) {
        BoardRig board("firebarr", graphics_of(0));
        board.out(0x91, c.base);
        // Playfield 1's x is its register + 3: bring the tile to the picture's top left.
        const u16 x = u16(-80 - 3);
        const u16 y = u16(c.layer_y - 136);
        for (const auto& [port, value] :
             {std::pair{0x80, y & 0xff}, {0x81, y >> 8}, {0x82, x & 0xff}, {0x83, x >> 8}}) {
            board.out(u32(port), u8(value));
        }
        board.draw();
        board.write_bytes(0xd0000 + c.written, {0x77, 0x07, 0x02, 0x00});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x777, .color = 2}), pixel(80, 136)) << int(c.base);
    }
}

}  // namespace
}  // namespace vesk
