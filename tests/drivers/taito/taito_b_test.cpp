// The B system's video controller: sprites drawn into a framebuffer page at the end of the frame,
// the page that the 68000 reads and writes, the scroll layers in blocks of lines and the lines past
// the last block, and Hit the Ice's layer of pixels.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/element_probe.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Nastar's map: the controller at 0x400000.
constexpr u32 videoram = 0x400000;
constexpr u32 sprites = 0x410000;
constexpr u32 scrollram = 0x413800;
constexpr u32 control = 0x418000;
constexpr u32 framebuffer = 0x440000;
constexpr u32 sprite_pens = 0x400;  // where Nastar's sprite colours begin
constexpr u32 bg_colours = 0xc0;

void write_sprite(BoardRig& board, u32 entry, std::initializer_list<u16> words) {
    u32 address = sprites + entry * 16;
    for (const u16 word : words) {
        board.write<u16>(address, word);
        address += 2;
    }
}

void end_frame() { Machine->mdesc->video_eof_fn(); }

u32 framebuffer_word(u32 page, u32 y, u32 x) {
    return framebuffer + 2 * (page << 16 | y << 8 | x / 2);
}

TEST(TaitoB, ASpriteIsDrawnIntoThePageAtTheEndOfTheFrame) {
    BoardRig board("nastar", graphics_of(0x00));
    fill_element(1, 0x12, 5);
    fill_element(1, 0x34, 6);
    board.write<u16>(control + 2 * 7, 0x2000);  // display on; the pages alternate
    write_sprite(board, 5, {0x0012, 0x0003, 40, 60});
    write_sprite(board, 4, {0x0034, 0x0003, 0x3f8, 80});  // x = -8
    end_frame();
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pens + 0x35), (Rectangle{40, 55, 60, 75}));
    EXPECT_EQ(board.extent_of(sprite_pens + 0x36), (Rectangle{0, 7, 80, 95}));
    EXPECT_EQ(board.read<u16>(framebuffer_word(1, 60, 40)), 0x3535) << "in page 1";
    EXPECT_EQ(board.read<u16>(framebuffer_word(0, 60, 40)), 0) << "not in page 0";

    board.write<u16>(sprites + 5 * 16 + 2 * 2, 100);
    end_frame();  // back to page 0, cleared, and the sprite drawn at its new place
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pens + 0x35), (Rectangle{100, 115, 60, 75}));
    board.write<u16>(control + 2 * 7, 0x2100);  // the pages kept
    board.write<u16>(sprites + 5 * 16 + 2 * 2, 40);
    end_frame();
    end_frame();
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pens + 0x35), (Rectangle{40, 115, 60, 75}))
        << "the sprite of two frames ago stays";
}

// A chain of entries is one sprite: 2x2 tiles at half size, placed column after column.
TEST(TaitoB, AChainOfEntriesTilesOneZoomedSprite) {
    BoardRig board("nastar", graphics_of(0x00));
    for (u8 n = 1; n <= 4; ++n) fill_element(1, 0x10 + n, n);
    board.write<u16>(control + 2 * 7, 0x2000);
    write_sprite(board, 3, {0x0011, 0x0002, 100, 50, 0x8080, 0x0101});
    write_sprite(board, 2, {0x0012, 0x0002, 0, 0, 0, 0});
    write_sprite(board, 1, {0x0013, 0x0002, 0, 0, 0, 0});
    write_sprite(board, 0, {0x0014, 0x0002, 0, 0, 0, 0});
    end_frame();
    board.draw();
    const u32 pens = sprite_pens + 0x20;
    EXPECT_EQ(board.extent_of(pens + 1), (Rectangle{100, 107, 50, 57}));
    EXPECT_EQ(board.extent_of(pens + 2), (Rectangle{100, 107, 58, 65}));
    EXPECT_EQ(board.extent_of(pens + 3), (Rectangle{108, 115, 50, 57}));
    EXPECT_EQ(board.extent_of(pens + 4), (Rectangle{108, 115, 58, 65}));
}

// Pixels the program writes show behind or in front of the upper layer by their bit 4, and a
// flipped screen shows the page turned round within the visible area.
TEST(TaitoB, TheProgramDrawsIntoTheShownPage) {
    BoardRig board("nastar", graphics_of(0x00));
    board.write<u16>(control + 2 * 7, 0xa100);  // display on, page 1 by hand, kept
    board.write<u16>(framebuffer_word(1, 100, 300), 0x3512);
    EXPECT_EQ(board.read<u16>(framebuffer_word(1, 100, 300)), 0x3512);
    board.draw();
    EXPECT_EQ(board.color_at(300, 100), sprite_pens + 0x35);
    EXPECT_EQ(board.color_at(301, 100), sprite_pens + 0x12);
    end_frame();
    board.draw();
    EXPECT_EQ(board.color_at(300, 100), sprite_pens + 0x35) << "neither cleared nor switched";

    board.write<u16>(control + 2 * 7, 0xb100);  // flipped, within the 320 x 224 shown
    board.draw();
    EXPECT_EQ(board.color_at(319 - 300, 255 - 100), sprite_pens + 0x35);
    EXPECT_EQ(board.color_at(319 - 301, 255 - 100), sprite_pens + 0x12);

    board.write<u16>(control + 2 * 7, 0x8100);  // display off
    board.draw();
    EXPECT_EQ(board.extent_of(0), (Rectangle{0, 319, 16, 239}));
}

// The framebuffer's word a is page a >> 16, line (a >> 8) & 0xff, pixels 2 (a & 0xff) (the high
// byte) and the next: the first and last word of each page and of its lines shown, each holding a
// value of its own, reads back its own and shows where its page, line and pixels say.
TEST(TaitoB, EachFramebufferWordIsItsPagesLineAndPixels) {
    BoardRig board("nastar", graphics_of(0x00));
    const struct {
        u32 page, y, x;
        bool shown;  // within lines 16-239, x 0-319
    } words[] = {{0, 0, 0, false},     {0, 16, 0, true},     {0, 239, 318, true},
                 {0, 255, 510, false}, {1, 0, 0, false},     {1, 16, 0, true},
                 {1, 239, 318, true},  {1, 255, 510, false}, {0, 100, 320, false},
                 {1, 100, 320, false}};
    for (u32 i = 0; i < std::size(words); ++i) {
        const auto& w = words[i];
        board.write<u16>(framebuffer_word(w.page, w.y, w.x),
                         u16((0x10 + 2 * i) << 8 | (0x11 + 2 * i)));
    }
    for (u32 i = 0; i < std::size(words); ++i) {
        const auto& w = words[i];
        SCOPED_TRACE(testing::Message() << "page " << w.page << ", line " << w.y << ", x " << w.x);
        EXPECT_EQ(board.read<u16>(framebuffer_word(w.page, w.y, w.x)),
                  u16((0x10 + 2 * i) << 8 | (0x11 + 2 * i)));
        if (!w.shown) continue;
        board.write<u16>(control + 2 * 7, w.page ? 0xa100 : 0xe100);  // that page, by hand
        board.draw();
        EXPECT_EQ(board.color_at(int(w.x), int(w.y)), sprite_pens + 0x10 + 2 * i);
        EXPECT_EQ(board.color_at(int(w.x) + 1, int(w.y)), sprite_pens + 0x11 + 2 * i);
    }
}

// Lines 16-31 of the background form the second block of 16, with its own scroll.
TEST(TaitoB, EachBlockOfLinesHasItsOwnScroll) {
    BoardRig board("nastar", graphics_of(0x00));
    board.write<u16>(control + 2 * 7, 0x2000);
    board.write<u16>(control + 2 * 0, 0x2200);  // the fg layer out of the way, at block 2
    board.write<u16>(control + 2 * 1, 0x1000);  // bg codes at block 0, attributes at block 1
    board.write<u16>(control + 2 * 3, 0xf000);  // 16 lines a block
    board.write<u16>(videoram + 2 * (64 + 2), 0x0123);
    board.write<u16>(videoram + 2 * (0x1000 + 64 + 2), 0x0005);
    const ElementUse tile{.set = 1, .code = 0x123, .color = bg_colours + 5};
    EXPECT_EQ(corner_of(tile), pixel(32, 16));
    board.write<u16>(scrollram + 2 * (0x200 + 2 * 16), 8);
    EXPECT_EQ(corner_of(tile), pixel(40, 16));
    board.write<u16>(scrollram + 2 * (0x200 + 2 * 16), 0);
    board.write<u16>(scrollram + 2 * (0x200 + 2 * 16 + 1), 4);  // 4 lines down
    EXPECT_EQ(corner_of(tile), pixel(32, 20));
}

// Blocks of 100 lines: two of them leave the last 56 lines to no block of the background (the
// first 54 on a flipped screen, whose blocks overlap by two lines), and there the picture is pen
// 0, not what an earlier frame left.
TEST(TaitoB, LinesPastTheLastBlockShowNoEarlierFrame) {
    BoardRig board("nastar", graphics_of(0x00));
    board.write<u16>(control + 2 * 3, 0x9c00);
    constexpr u32 left_over = 0x1ff;
    for (const auto& [video_control, uncovered] :
         {std::pair{0x2000, Rectangle{0, 319, 200, 239}}, {0x3000, Rectangle{0, 319, 16, 53}}}) {
        board.write<u16>(control + 2 * 7, u16(video_control));
        bitmap_fill(Machine->screen_bitmap, left_over);
        board.draw();
        EXPECT_TRUE(board.extent_of(left_over).empty()) << video_control;
        EXPECT_EQ(board.extent_of(0), uncovered) << video_control;
    }
}

TEST(TaitoB, HitTheIcesPixelsScroll) {
    BoardRig board("hitice", graphics_of(0x00));
    board.write<u16>(0x418000 + 2 * 7, 0x2000);
    board.draw();  // the first picture clears the layer
    board.write<u16>(0xb00000 + 2 * (40 << 9 | 30), 0x0007);
    board.draw();
    EXPECT_EQ(board.color_at(60, 40), 0x807u);
    EXPECT_EQ(board.color_at(61, 40), 0x807u);
    board.write<u16>(0xbffff2, 4);  // 8 pixels left
    board.write<u16>(0xbffff4, 2);  // 2 lines up
    board.draw();
    EXPECT_EQ(board.color_at(52, 38), 0x807u);
    EXPECT_EQ(board.read<u16>(0xb00000 + 2 * (40 << 9 | 30)), 7) << "the RAM reads back";
}

// Rows of 16 bits, a pixel a bit from the most significant: the first two bytes are row 0 of two
// planes, the next two row 1. Both sizes of tile read the same rows.
TEST(TaitoB, TilesTakeTheirRowsSixteenBitsApart) {
    BoardRig board("nastar", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0);
        if (file.entry->offset != 0) return;
        bytes[0] = 0x80;  // (0, 0) of the plane at bit 0
        bytes[3] = 0x40;  // (1, 1) of the plane at bit 8
    });
    for (int set : {0, 1}) {
        const GraphicsElement& tiles = *Machine->gfx[size_t(set)];
        const std::span<const u8> pixels = tiles.pixels_of(0);
        const auto at = [&](int x, int y) { return pixels[size_t(y * tiles.row_stride + x)]; };
        EXPECT_EQ(at(0, 0), 8) << set;
        EXPECT_EQ(at(1, 1), 4) << set;
        EXPECT_EQ(at(1, 0) | at(0, 1) | at(7, 0) | at(0, 7), 0) << set;
    }
}

}  // namespace
}  // namespace vesk
