// Video System's boards against the values their descriptions give: which byte of a colour pair
// is the high one on each board, which page the Pipe Dream bank register opens, where a layer's
// tile lands, which of two overlapping chip sprites is in front, and how the Tail to Nose road's
// character RAM words become pixels.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/orientation.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 gun5(u32 v) { return u8(v << 3 | v >> 2); }

// xRRRRRGGGGGBBBBB with red 1, green 2, blue 3 is the word 0x0443, put at colour 5's pair.
TEST(VsystemProbe, EachBoardsColourPairPutsItsHighByteWhereItsMapSays) {
    struct Case {
        const char* game;
        int cpu;
        u8 control;  // written to the video CPU's control port first, 0xff for none
        u32 address;
        std::array<u8, 2> pair;  // at the even address, then the odd
        u32 color;
    };
    const Case cases[] = {
        // The 8x4-tile video: the low byte at the even address, a page of 0x400 colours.
        {"fromance", 1, 0xff, 0xc800 + 10, {0x43, 0x04}, 5},
        {"fromance", 1, 0x40, 0xc800 + 10, {0x43, 0x04}, 0x400 + 5},
        {"nekkyoku", 1, 0xff, 0xf800 + 10, {0x43, 0x04}, 5},
        // Pipe Dream's palette RAM: low byte first.
        {"pipedrm", 0, 0xff, 0xc000 + 10, {0x43, 0x04}, 5},
        // Ojanko: the even byte is the high one.
        {"ojankohs", 0, 0xff, 0xb800 + 10, {0x04, 0x43}, 5},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        if (c.control != 0xff) board.out(0x21, c.control, c.cpu);
        board.write(c.address, c.pair[0], c.cpu);
        board.write(c.address + 1, c.pair[1], c.cpu);
        EXPECT_EQ(palette_get_color(c.color), (Rgb{gun5(1), gun5(2), gun5(3)}))
            << c.game << " " << std::hex << c.address;
    }
}

// Pipe Dream's bank register: data bit 3 set opens layer B's page at 0xd000, clear layer A's.
// A tile's three planes lie 0x1000 apart: colour, code high byte, code low byte. Cell (20, 10) of
// 8x4 tiles is at (160, 40) with the scrolls at 0.
TEST(VsystemProbe, PipeDreamsBankBit3OpensLayerBsPage) {
    struct Case {
        u8 bank;
        int set;
    };
    for (const Case c : {Case{0x08, 1}, Case{0x00, 0}}) {
        BoardRig board("pipedrm", graphics_of(0xff));
        board.out(0x21, c.bank);
        constexpr u32 cell = 10 * 64 + 20;
        board.write(0xd000 + cell, u8(3));
        board.write(0xe000 + cell, u8(0));
        board.write(0xf000 + cell, u8(5));
        EXPECT_EQ(corner_of({.set = c.set, .code = 5, .color = 3}), pixel(160, 40))
            << "bank " << int(c.bank);
        EXPECT_EQ(corner_of({.set = 1 - c.set, .code = 5, .color = 3}), nowhere)
            << "bank " << int(c.bank);
    }
}

// Power Spikes' chip: entries 126 and 125 at one place. Entry 126 is drawn first and stays in
// front, whichever colour each has.
TEST(VsystemProbe, AHigherNumberedChipSpriteIsInFront) {
    struct Case {
        u16 color_126, color_125;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}}) {
        BoardRig board("pspikes", graphics_of(0xff));
        constexpr u32 table = 0xffc000, lookup = 0x200000;
        board.write<u16>(lookup, 0x100);
        board.write<u16>(table + 2 * 0x1fe, 125);
        for (const auto& [entry, color] : {std::pair{126u, c.color_126}, {125u, c.color_125}}) {
            const u32 at = table + 2 * 4 * entry;
            board.write<u16>(at, 16);
            board.write<u16>(at + 2, 32);
            board.write<u16>(at + 4, u16(0x80 | color));
            board.write<u16>(at + 6, 0);
        }
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = c.color_126}), pixel(32, 16))
            << c.color_126;
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = c.color_125}), nowhere)
            << c.color_125;
    }
}

// The road's characters: 16 x 16, four bits a pixel, a row 64 bits, the bit offsets 8, 12, 0, 4,
// 24, 28, 16, 20 ... as they stand over the words held low byte first. So the first row's words
// 0x1234 and 0x5678 give pens 1, 2, 3, 4, 5, 6, 7, 8; the row's third and fourth words the
// pixels 8-15.
TEST(VsystemProbe, TailToNosesCharacterWordsGiveTheirPixelsInOrder) {
    BoardRig board("tail2nos");
    const std::array<u16, 4> row{0x1234, 0x5678, 0x9abc, 0xdef0};
    for (u32 i = 0; i < row.size(); ++i) board.write<u16>(0x400000 + 2 * i, row[i]);
    board.draw();
    const GraphicsElement* const gfx = Machine->gfx[2];
    ASSERT_NE(gfx, nullptr);
    const std::span<u8> pixels = gfx->pixels_of(0);
    ASSERT_GE(pixels.size(), 16u);
    std::vector<int> drawn, expected;
    for (int x = 0; x < 16; ++x) {
        // The screen is turned a quarter: each element is kept with its rows and columns swapped.
        const bool swapped = Machine->orientation & ORIENT_SWAP_XY;
        drawn.push_back(pixels[swapped ? size_t(x) * size_t(gfx->row_stride) : size_t(x)]);
        expected.push_back((x + 1) & 15);
    }
    EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace vesk
