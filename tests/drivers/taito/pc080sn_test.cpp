// The PC080SN on each wiring: one chip in the normal arrangement (Rastan), one in the double-width
// one (Darius), and the second chip of two (Top Speed). A tile lands where the chip's offsets put
// it, faces as its flips say, takes its nine bits of colour, and the flipped screen mirrors its
// place with the flipped offsets and turns it round.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

TEST(Pc080sn, ATileLandsAndFacesWhereTheChipPutsIt) {
    struct Wiring {
        const char* game;
        u32 ram;
        u32 control;
        int layer;
        bool double_width;
        int x_offset;
        int y_offset;
    };
    struct Facing {
        u16 flips;
        bool screen_flipped;
    };
    constexpr u16 colour = 0x123;
    for (const auto& [game, ram, control, layer, double_width, x_offset, y_offset] :
         {Wiring{"rastan", 0xc00000, 0xc50000, 0, false, 0, 0},
          Wiring{"darius", 0xd00000, 0xd50000, 0, true, -16, 8},
          Wiring{"topspeed", 0xb00000, 0xb50000, 1, false, 0, 8}}) {
        for (const auto& [flips, screen_flipped] :
             {Facing{0x0000, false}, Facing{0x4000, false}, Facing{0x8000, false},
              Facing{0x0000, true}, Facing{0xc000, true}}) {
            SCOPED_TRACE(testing::Message() << game << std::hex << ", flips " << flips
                                            << (screen_flipped ? ", screen flipped" : ""));
            BoardRig board(game, graphics_of(0x00));
            // Row 4, column 4 of the layer.
            const u32 area = ram + 2 * 0x4000 * u32(layer);
            if (double_width) {
                board.write<u16>(area + 2 * (128 * 4 + 4), u16(flips | colour));
                board.write<u16>(area + 2 * (0x2000 + 128 * 4 + 4), 0x0045);
            } else {
                board.write<u16>(area + 4 * (64 * 4 + 4), u16(flips | colour));
                board.write<u16>(area + 4 * (64 * 4 + 4) + 2, 0x0045);
            }
            board.write<u16>(control, screen_flipped);
            // Upright, the layer's origin is at (-x_offset - 16, y_offset); flipped, the picture
            // is mirrored across the screen with the origin at (x_offset - 16, -y_offset).
            int left = 32 - x_offset - 16;
            int top = 32 + y_offset;
            bool mirrored = flips & 0x4000;
            bool upside_down = flips & 0x8000;
            if (screen_flipped) {
                left = Machine->screen_bitmap->width - 1 - (32 + x_offset - 16) - 7;
                top = Machine->screen_bitmap->height - 1 - (32 - y_offset) - 7;
                mirrored = !mirrored;
                upside_down = !upside_down;
            }
            EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = colour}),
                      pixel(left + (mirrored ? 7 : 0), top + (upside_down ? 7 : 0)));
        }
    }
}

// A y scroll written to a chip whose registers count the other way (Jumping) moves the layer as
// the negated value does on one that does not (Rastan): 8 pixels up for both. Jumping's upper
// layer is clear where its tiles have pen 15.
TEST(Pc080sn, AnInvertedYScrollCountsTheOtherWay) {
    struct Case {
        const char* game;
        u32 y_scroll;
        u16 value;
        u8 clear;
    };
    for (const auto& [game, y_scroll, value, clear] :
         {Case{"rastan", 0xc20000, 0xfff8, 0x00}, Case{"jumping", 0x430000, 0x0008, 0xff}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(clear));
        board.write<u16>(0xc00000 + 4 * (64 * 4 + 4) + 2, 0x0045);  // bg, row 4, column 4
        board.write<u16>(y_scroll, value);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 0}), pixel(32 - 16, 32 - 8));
    }
}

// The line scroll of the normal arrangement: word j of a layer's area moves row (j + y) of the
// layer right by its value. On Rastan the background's tile at row 4, column 4 (layer rows 32-39)
// lies at (16, 32).
TEST(Pc080sn, EachLineScrollWordMovesTheLayerRowItNames) {
    struct Case {
        u16 y_scroll;  // the register; the layer moves up by minus it
        u32 first_word;
        Rectangle corner;
    };
    for (const auto& [y_scroll, first_word, corner] :
         {Case{0x0000, 32, pixel(16 + 8, 32)}, Case{0x0000, 24, pixel(16, 32)},
          Case{0xfff8, 24, pixel(16 + 8, 32 - 8)}, Case{0xfff8, 32, pixel(16, 32 - 8)}}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << y_scroll << ", words from " << std::dec << first_word);
        BoardRig board("rastan", graphics_of(0x00));
        board.write<u16>(0xc00000 + 4 * (64 * 4 + 4) + 2, 0x0045);
        board.write<u16>(0xc20000, y_scroll);
        for (u32 j = first_word; j < first_word + 8; ++j) {
            board.write<u16>(0xc00000 + 2 * (0x2000 + j), 8);
        }
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 0}), corner);
    }
}

}  // namespace
}  // namespace vesk
