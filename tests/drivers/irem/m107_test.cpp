// The M107 boards' playfield bases, which count 4 KB steps, and the order of their sprites.
#include <gtest/gtest.h>

#include "support/board_rig.h"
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

// The first entry of the list lies over the later ones, and shows them through its clear pixels.
TEST(M107, EarlierSpritesLieOverLaterOnes) {
    BoardRig board("dsoccr94", graphics_of(0));
    fill_element(1, 1, 2);
    fill_element(1, 2, 2);
    // A sprite's corner is at (x - 16, 496 - y) on the screen.
    const auto sprite = [&](u32 entry, u16 code, u8 color, int screen_x) {
        const int x = screen_x + 16;
        const int y = 496 - 150;
        board.write_bytes(0xf8000 + 8 * entry, {u8(y), u8(y >> 8), u8(code), u8(code >> 8), color,
                                                0, u8(x), u8(x >> 8)});
    };
    sprite(0, 1, 3, 100);
    sprite(1, 2, 5, 100);
    sprite(2, 3, 6, 140);  // wholly clear, over the next
    sprite(3, 2, 7, 140);
    board.out(0xb0, 0);
    board.draw();
    EXPECT_EQ(corner_of({.set = 1, .code = 1, .color = 3}), pixel(100, 150));
    EXPECT_EQ(corner_of({.set = 1, .code = 2, .color = 5}), nowhere);
    EXPECT_EQ(corner_of({.set = 1, .code = 2, .color = 7}), pixel(140, 150));
}

// Playfield 4 draws only its category-0 tiles: with the other playfields off, its category-1
// tiles show pen 0, not the picture of an earlier frame.
TEST(M107, Playfield4sCategory1TilesShowPen0) {
    BoardRig board("firebarr");
    for (const u32 port : {0x90, 0x92, 0x94}) board.out(port, 0x80);
    const auto lit = [&] {
        int count = 0;
        for (int y = 136; y < 200; ++y) {
            for (int x = 80; x < 144; ++x) count += board.color_at(x, y) != 0;
        }
        return count;
    };
    board.draw();
    ASSERT_GT(lit(), 0);
    for (u32 tile = 0; tile < 0x1000; ++tile) board.write(0xd0000 + 4 * tile + 3, 0x02);
    board.draw();
    EXPECT_EQ(lit(), 0);
}

}  // namespace
}  // namespace vesk
