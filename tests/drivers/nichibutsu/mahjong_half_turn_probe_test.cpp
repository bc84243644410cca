// Nichibutsu's blitter boards on a flipped screen. Each board draws two or three overlapping
// rectangles of graphics, each in pens of its own (and on the boards with layers, each in a layer
// of its own), once upright and once flipped with what the program writes for a flipped screen:
// the same blitter writes, with the scrolls that take the frame's mirror onto the visible area's.
// The flipped picture must be the upright one turned half round, whether the flip comes before
// the drawing or in the middle of it (what was drawn upright turns with the frame).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/half_turn.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// A rectangle of graphics: the source address, its near corner in pixels (x even) and its size in
// bytes across and rows down, less one, as the registers take them.
struct Rect {
    u32 source;
    int x, y;
    int size_x, size_y;
};

constexpr Rect first{0x0000, 40, 60, 5, 7};
constexpr Rect second{0x0040, 48, 64, 3, 9};
constexpr Rect third{0x0100, 44, 58, 2, 3};

using Step = std::function<void(BoardRig&)>;
using Orient = std::function<void(BoardRig&, bool flipped)>;
using Element = std::function<void(BoardRig&, bool flipped)>;

struct Case {
    const char* game;
    const char* what;
    Orient orient;  // the flip, and the scrolls the program writes with it
    std::vector<Element> elements;
    // Without a scroll register, what was drawn upright turns with the frame's 256 lines, two
    // lines off the mirror of the 224 shown, until the program draws it again.
    bool old_picture_turns_whole = true;
};

void outs(BoardRig& b, u32 port, std::initializer_list<int> values) {
    for (const int value : values) b.out(port++, u8(value));
}

// --- The single-blitter boards. The destination registers hold the far corner, complemented. ---

// The colour look-up tables of 16 entries (or 32 bytes), written before each rectangle.
Step clut_at(u32 port, int stride, u8 first_value, bool complemented, int entries = 16) {
    return [=](BoardRig& b) {
        for (int n = 0; n < entries; ++n) {
            const u8 value = u8(first_value + stride * n);
            b.out(port + n, complemented ? u8(~value) : value);
        }
    };
}

Step clut_memory(u32 address, u8 first_value) {
    return [=](BoardRig& b) {
        for (int n = 0; n < 16; ++n) b.write(address + n, u8(first_value + n));
    };
}

// Two pixels a byte. The blitter steps back from the far corner by size x pairs across and by
// size y + 1 lines down, so the near corner (x, y) is written as NOT (x / 2 + size x) and
// NOT (y + size y + 1). `dest_y_more` is what the program adds to its y on a flipped screen.
Element pair_blit(u32 port, Step clut, Rect r, int dest_y_more_flipped = 0) {
    return [=](BoardRig& b, bool flipped) {
        clut(b);
        const int dest_y = ~(r.y + r.size_y + 1) + (flipped ? dest_y_more_flipped : 0);
        outs(b, port,
             {int(r.source & 0xff), int(r.source >> 8), ~(r.x / 2 + r.size_x), dest_y, r.size_x,
              r.size_y});
    };
}

// One pixel a nibble, source address in bytes; this blitter steps back by the size itself both
// ways, so the near corner is NOT (x + size x), NOT (y + size y).
Element nibble_blit(u32 port, Step clut, Rect r) {
    return [=](BoardRig& b, bool) {
        clut(b);
        outs(b, port,
             {int(r.source & 0xff), int(r.source >> 8), ~(r.x + r.size_x), ~(r.y + r.size_y),
              r.size_x, r.size_y});
    };
}

// The ninth bits of the scrolls below, which share their register with the destinations'.
u8 scroll_ninth_bits(bool flipped) { return flipped ? 0x00 : 0x04; }

// The large frame: 9-bit destinations (ninth bits at 50h) and scrolls, the blitter's own
// destination registers unused. Its far corner is the destination XOR 1ffh, and it starts size x
// pairs and size y + 1 lines back from it, so the near corner (x, y) is written as
// 511 - size x - x / 2 and 510 - size y - y.
Element nine_bit_blit(Step clut, Rect r) {
    return [=](BoardRig& b, bool flipped) {
        clut(b);
        const int dest_x = (511 - r.size_x - r.x / 2) & 0x1ff;
        const int dest_y = (510 - r.size_y - r.y) & 0x1ff;
        b.out(0x10, u8(dest_x));
        b.out(0x20, u8(dest_y));
        b.out(0x50, u8(dest_x >> 8 | (dest_y >> 8) << 1 | scroll_ninth_bits(flipped)));
        outs(b, 0x00, {int(r.source & 0xff), int(r.source >> 8)});
        outs(b, 0x04, {r.size_x, r.size_y});
    };
}

// The frame is 1,024 x 512, of which x 0-637 and y 255-494 are shown. Its scroll across is
// ((-x - 1) & 1ffh) x 2 for the nine-bit x, so x 511 (ffh, ninth bit set) shows frame column c at
// c; flipped, column c is drawn at 1023 - c and must show at 637 - c, a scroll of 638 = 2 x 319,
// which x 192 gives (191 - 511, modulo 512). Down, the scroll is y - 15 upright, so y 15 shows
// line l at l; flipped, line l lies at 511 - l and must show at 749 - l, a scroll of 238, which is
// (y - 240) ^ 1ffh for y 1 (15 - 14).
Orient nine_bit_orient(u8 upright_direction, u8 flipped_direction) {
    return [=](BoardRig& b, bool flipped) {
        b.out(0x06, flipped ? flipped_direction : upright_direction);
        const int scroll_x = flipped ? 192 : 511, scroll_y = flipped ? 1 : 15;
        b.out(0x30, u8(scroll_x));
        b.out(0x40, u8(scroll_y));
        b.out(0x50, scroll_ninth_bits(flipped));
    };
}

// --- The layered boards: a block of registers a layer. ---

struct LayerBus {
    std::function<void(BoardRig&, int reg, int value)> reg;
    std::function<void(BoardRig&, int entry, int value)> clut;
};

LayerBus byte_layer(u32 registers, u32 clut) {
    return {[=](BoardRig& b, int reg, int value) { b.out(registers + reg, u8(value)); },
            [=](BoardRig& b, int entry, int value) { b.out(clut + entry, u8(value)); }};
}

LayerBus word_layer(u32 registers) {
    return {[=](BoardRig& b, int reg, int value) { b.write<u16>(registers + 2 * reg, u16(value)); },
            [=](BoardRig& b, int entry, int value) {
                b.write<u16>(registers + 0x20 + 2 * entry, u16(value));
            }};
}

// The frame is 1,024 x 512, of which x 0-639 and y 0-239 are shown. Across, the scroll is
// -2 x (x & 1ffh) - 156, modulo 1024: x 1b2h gives 0, frame column c at c. Flipped, column c is
// drawn at 1023 - c and must show at 639 - c, a scroll of 640, which x 72h gives (36 - 1b2h,
// modulo 512). Down, the scroll is y + 1 upright, so y 1ffh gives 0; flipped, line l lies at
// 511 - l and must show at 239 - l, a scroll of 240 = y ^ 1ffh for y 10fh (1ffh + 272, modulo
// 512).
void layer_orient(BoardRig& b, const LayerBus& bus, bool flipped, u8 more_flags = 0) {
    bus.reg(b, 0, (flipped ? 0x90 : 0xd0) | more_flags);  // displayed, transparent where clear
    const int scroll_x = flipped ? 0x072 : 0x1b2, scroll_y = flipped ? 0x10f : 0x1ff;
    bus.reg(b, 1, scroll_x & 0xff);
    bus.reg(b, 2, scroll_x >> 8);
    bus.reg(b, 3, scroll_y & 0xff);
    bus.reg(b, 4, scroll_y >> 8);
}

// The near corner written as the single blitter's far one, complemented (ten bits across, nine
// down): NOT (x / 2 + size x) and NOT (y + size y + 1).
Element layer_blit(LayerBus bus, u8 first_value, Rect r) {
    return [=](BoardRig& b, bool) {
        for (int n = 0; n < 16; ++n) bus.clut(b, n, u8(first_value + n));
        const int dest_x = ~(r.x / 2 + r.size_x) & 0x3ff;
        const int dest_y = ~(r.y + r.size_y + 1) & 0x1ff;
        // The address is taken when its low byte is written, so that goes last.
        bus.reg(b, 7, int(r.source >> 16));
        bus.reg(b, 6, int(r.source >> 8 & 0xff));
        bus.reg(b, 5, int(r.source & 0xff));
        const int values[] = {r.size_x,    r.size_y,      dest_x & 0xff,
                              dest_x >> 8, dest_y & 0xff, dest_y >> 8};
        for (int n = 0; n < 6; ++n) bus.reg(b, 8 + n, values[n]);
    };
}

Orient layers_orient(std::vector<LayerBus> buses, u8 more_flags = 0) {
    return [=](BoardRig& b, bool flipped) {
        for (const LayerBus& bus : buses) layer_orient(b, bus, flipped, more_flags);
    };
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> c;
        // Direction register: bit 2 flips (set or clear by board), bit 3 blanks the screen.
        const auto direction = [](u32 port, u8 upright, u8 flipped) -> Orient {
            return [=](BoardRig& b, bool on) { b.out(port, on ? flipped : upright); };
        };
        // The scroll register, written after the flip: the board keeps the byte complemented
        // while flipped and one less upright, so one value serves both ways.
        const auto with_scroll = [](Orient orient, u32 port, u8 value) -> Orient {
            return [=](BoardRig& b, bool on) {
                orient(b, on);
                b.out(port, value);
            };
        };
        c.push_back({"mjsikaku",
                     "one frame with the scroll register",
                     with_scroll(direction(0x66, 0x00, 0x04), 0xf0, 0x23),
                     {pair_blit(0x60, clut_at(0x20, 9, 0x01, true), first),
                      pair_blit(0x60, clut_at(0x20, 5, 0x83, true), second)}});
        c.push_back({"apparel",
                     "eight-bit pens with the scroll register",
                     with_scroll(direction(0x96, 0x00, 0x04), 0xf0, 0x31),
                     {pair_blit(0x90, clut_at(0xc0, 3, 0x10, true), first),
                      pair_blit(0x90, clut_at(0xc0, 5, 0x80, true), second)}});
        // The quiz board shows its frame two lines higher while flipped, which a program that
        // writes its y two more on a flipped screen meets.
        c.push_back({"hyhoo",
                     "sixteen-bit colours, no scroll register",
                     direction(0x96, 0x00, 0x04),
                     {pair_blit(0x90, clut_at(0xc0, 3, 0x10, true), first, 2),
                      pair_blit(0x90, clut_at(0xc0, 5, 0x80, true), second, 2)}});
        c.push_back({"crystalg",
                     "eight-bit pens, no scroll register",
                     direction(0x96, 0x00, 0x04),
                     {pair_blit(0x90, clut_at(0xc0, 3, 0x10, true), first),
                      pair_blit(0x90, clut_at(0xc0, 5, 0x80, true), second)},
                     false});
        c.push_back({"gionbana",
                     "two layers, the upper one scrolled",
                     [](BoardRig& b, bool on) {
                         b.out(0x26, on ? 0x00 : 0x04);
                         // The scroll, after the flip: the same write sets the unscrolled
                         // layer's offset, -2 while flipped and 0 upright.
                         b.out(0x70, 0x2a);
                     },
                     {[](BoardRig& b, bool on) {
                          b.out(0xe0, 0x01);
                          b.out(0x40, 1);
                          pair_blit(0x20, clut_memory(0xf000, 0x10), first)(b, on);
                      },
                      [](BoardRig& b, bool on) {
                          b.out(0xe0, 0x0a);
                          b.out(0x40, 2);
                          pair_blit(0x20, clut_memory(0xf000, 0x40), second)(b, on);
                      }}});
        c.push_back({"hanamomo",
                     "one scrolled layer, flipped when bit 2 is set",
                     with_scroll(direction(0x36, 0x00, 0x04), 0x70, 0x19),
                     {[](BoardRig& b, bool on) {
                          b.out(0x40, 1);
                          pair_blit(0x30, clut_memory(0xf400, 0x10), first)(b, on);
                      },
                      [](BoardRig& b, bool on) {
                          b.out(0x40, 2);
                          pair_blit(0x30, clut_memory(0xf400, 0x40), second)(b, on);
                      }}});
        c.push_back({"pstadium",
                     "the large frame, display on key select bit 5",
                     nine_bit_orient(0x04, 0x00),
                     {nine_bit_blit(clut_memory(0xf000, 0x10), {0x0000, 40, 300, 5, 7}),
                      nine_bit_blit(clut_memory(0xf000, 0x40), {0x0040, 48, 304, 3, 9})}});
        c.push_back({"galkoku",
                     "the large frame, display on direction bit 4",
                     nine_bit_orient(0x04, 0x00),
                     {nine_bit_blit(clut_memory(0xf000, 0x10), {0x0000, 40, 300, 5, 7}),
                      nine_bit_blit(clut_memory(0xf000, 0x40), {0x0040, 48, 304, 3, 9})}});
        c.push_back({"pastelgl",
                     "one pixel a nibble",
                     direction(0x96, 0x00, 0x04),
                     {[](BoardRig& b, bool on) {
                          b.out(0xb0, 0x00);
                          nibble_blit(0x90, clut_at(0xc0, 0, 0x10, false), first)(b, on);
                      },
                      [](BoardRig& b, bool on) {
                          b.out(0xb0, 0x10);  // the second 16 colours
                          nibble_blit(0x90, clut_at(0xc0, 0, 0x10, false), second)(b, on);
                      }}});
        {
            const LayerBus l0 = byte_layer(0x60, 0x70), l1 = byte_layer(0x80, 0x90);
            c.push_back({"sailorws",
                         "two layers, scrolled by line",
                         layers_orient({l0, l1}),
                         {layer_blit(l0, 0x10, first), layer_blit(l1, 0x40, second)}});
        }
        {
            const LayerBus l0 = byte_layer(0x80, 0x90);
            c.push_back({"mjgottsu",
                         "one layer, scrolled by line",
                         layers_orient({l0}),
                         {layer_blit(l0, 0x10, first), layer_blit(l0, 0x40, second)}});
        }
        {
            const LayerBus l0 = byte_layer(0xc0, 0xd0), l1 = byte_layer(0xe0, 0xf0);
            c.push_back({"mscoutm",
                         "two layers of the two-pass board, one scroll each",
                         layers_orient({l0, l1}),
                         {layer_blit(l0, 0x10, first), layer_blit(l1, 0x40, second)}});
        }
        // Two passes over one rectangle, the flip between them in the second row: the first
        // pass's halves of each colour must turn with the frame.
        const auto with_mode = [](u32 port, u8 mode, Element blit) -> Element {
            return [=](BoardRig& b, bool on) {
                b.out(port, mode);
                blit(b, on);
            };
        };
        // Mode 1 (12-bit colours) and mode 4 (16-bit): the high byte, then the low.
        for (const auto& [game, what] :
             {std::pair{"secolove", "two passes into the work buffer, 12-bit colours"},
              std::pair{"bijokkoy", "two passes into the work buffer, 16-bit colours"}}) {
            c.push_back(
                {game,
                 what,
                 with_scroll(direction(0x96, 0x00, 0x04), 0xf0, 0x31),
                 {with_mode(0xe0, 0x00, pair_blit(0x90, clut_at(0xc0, 3, 0x10, true), first)),
                  with_mode(0xe0, 0x20, pair_blit(0x90, clut_at(0xc0, 5, 0x40, true), first))}});
        }
        // Mode 2's raw bytes: the high byte of each colour, then the low (second mode register
        // bits 6 and 7, written with the bank at port 50h).
        const Step no_table = [](BoardRig&) {};
        c.push_back({"iemoto",
                     "two passes of raw bytes, 16-bit colours",
                     with_scroll(direction(0x46, 0x00, 0x04), 0xf0, 0x31),
                     {with_mode(0x50, 0x40, pair_blit(0x40, no_table, first)),
                      with_mode(0x50, 0xc0, pair_blit(0x40, no_table, {0x0080, 40, 60, 5, 7}))}});
        // Its look-up-table path: second mode register bit 6 clear, mode bit 5 set.
        const auto wide_table = [](u8 first_value) -> Step {
            return [=](BoardRig& b) {
                clut_at(0x20, 7, first_value, true)(b);
                clut_at(0x30, 3, u8(first_value + 1), true)(b);
            };
        };
        c.push_back({"iemoto",
                     "16-bit colours from the 32-byte table",
                     with_scroll(direction(0x46, 0x00, 0x04), 0xf0, 0x31),
                     {with_mode(0xe0, 0x20, pair_blit(0x40, wide_table(0x10), first)),
                      with_mode(0xe0, 0x20, pair_blit(0x40, wide_table(0x41), second))}});
        c.push_back(
            {"hyhoo",
             "the quiz board's two passes",
             direction(0x96, 0x00, 0x04),
             {with_mode(0xe0, 0x04, pair_blit(0x90, clut_at(0xc0, 3, 0x10, true), first, 2)),
              with_mode(
                  0xe0, 0x24,
                  pair_blit(0x90, clut_at(0xc0, 5, 0x40, true), {0x0080, 40, 60, 5, 7}, 2))}});
        {
            // The sizes come from the two bytes at the address; the pass from port E's bits 6-7.
            const LayerBus l0 = byte_layer(0xc0, 0xd0);
            c.push_back({"mscoutm",
                         "the two-pass board's eight-bit pictures",
                         layers_orient({l0}, 0x04),
                         {with_mode(0x40, 0x00, layer_blit(l0, 0x10, {0x0200, 40, 60, 0, 0})),
                          with_mode(0x40, 0x40, layer_blit(l0, 0x03, {0x0200, 40, 60, 0, 0}))}});
        }
        {
            const LayerBus l0 = word_layer(0x240400), l1 = word_layer(0x240600),
                           l2 = word_layer(0x240800);
            c.push_back({"niyanpai",
                         "three layers on a 16-bit bus",
                         layers_orient({l0, l1, l2}),
                         {layer_blit(l0, 0x10, first), layer_blit(l1, 0x40, second),
                          layer_blit(l2, 0x70, third)}});
        }
        return c;
    }();
    return all;
}

Picture paint(const Case& c, bool flip_first, bool flip_after_first) {
    BoardRig board(c.game, distinct_graphics());
    c.orient(board, flip_first);
    for (size_t n = 0; n < c.elements.size(); ++n) {
        if (n == 1 && flip_after_first) c.orient(board, true);
        c.elements[n](board, flip_first || (flip_after_first && n >= 1));
    }
    return picture_of(board);
}

TEST(MahjongHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.game);
        const Picture upright = paint(c, false, false);
        expect_half_turn(upright, paint(c, true, false), c.what);
    }
}

TEST(MahjongHalfTurn, WhatWasDrawnUprightTurnsWithTheFrame) {
    for (const Case& c : cases()) {
        if (!c.old_picture_turns_whole) continue;
        SCOPED_TRACE(c.game);
        const Picture upright = paint(c, false, false);
        expect_half_turn(upright, paint(c, false, true), c.what);
    }
}

// Sailor Wars scrolls its layers line by line: a scroll written in the middle of a frame holds
// from the beam's line down. A small program writes scroll x at the frame's start and again some
// lines later, over a rectangle as tall as the screen; flipped, it writes the flipped values at
// the same times. The upright picture shows the rectangle at both offsets, and the flipped one is
// it turned half round.
Picture scroll_split(bool flipped, int number, int scroll_y) {
    BoardRig board("sailorws", distinct_graphics());
    const u8 registers = number == 0 ? 0x60 : 0x80;
    const LayerBus layer = byte_layer(registers, registers + 0x10);
    layer_orient(board, layer, flipped);
    // Scroll y moves the frame's lines, by which the table goes, against the beam's (272 more
    // when flipped).
    const int down = flipped ? (scroll_y + 272) & 0x1ff : scroll_y;
    layer.reg(board, 3, down & 0xff);
    layer.reg(board, 4, down >> 8);
    layer_blit(layer, 0x10, {0x0000, 40, 0, 5, 239})(board, flipped);
    // 1b2h shows the frame as it is and 1aeh 8 pixels to the right (-2 x 1aeh - 156 = 8, modulo
    // 1024); flipped, 36 - each, modulo 512.
    const int first = flipped ? 0x072 : 0x1b2, second = flipped ? 0x076 : 0x1ae;
    const u8 low = registers + 1, high = registers + 2;
    // clang-format off
    const u8 program[] = {
        0xf3,                                                         // di
        0x3e, u8(first), 0xd3, low, 0x3e, u8(first >> 8), 0xd3, high,  // the first scroll
        0x01, 0x00, 0x03,                       // ld bc, 300h: some 20,000 cycles
        0x0b, 0x78, 0xb1, 0x20, 0xfb,           // dec bc; ld a, b; or c; jr nz
        0x3e, u8(second), 0xd3, low, 0x3e, u8(second >> 8), 0xd3, high,  // the second
        0x18, 0xfe,                             // and wait
    };
    // clang-format on
    std::ranges::copy(program, region_base(REGION_TYPE_CPU1));
    board.run_frames(1);
    // The frame shown at the end of the run took its lines from the table and started it again;
    // drawn once more, every line would take the last value. So the table is marked full, as it
    // was when the frame was shown, before the picture is drawn.
    std::vector<u8> image = state_image_save();
    set_state_entry<u32>(image, "layer" + std::to_string(number) + " 0 9", 512);
    EXPECT_TRUE(state_image_load(image));
    return picture_of(board);
}

TEST(MahjongHalfTurn, ALineScrollWrittenInTheFrameTurnsWithTheScreen) {
    // Scroll y 1ffh shows frame line l at l; 0fh at l + 16, the split with it.
    for (const auto& [number, scroll_y, top] :
         {std::tuple{0, 0x1ff, 0}, std::tuple{1, 0x1ff, 0}, std::tuple{0, 0x00f, 16}}) {
        SCOPED_TRACE(number);
        SCOPED_TRACE(scroll_y);
        const Picture upright = scroll_split(false, number, scroll_y);
        const auto left_edge = [&](int y) {
            int x = 0;
            while (x < upright.width && upright.at(x, y) == upright.at(0, 0)) ++x;
            return x;
        };
        EXPECT_EQ(left_edge(top), 40) << "the first scroll at the top";
        EXPECT_EQ(left_edge(upright.height - 1), 48) << "the second at the bottom";
        expect_half_turn(upright, scroll_split(true, number, scroll_y),
                         "a scroll written in the frame");
    }
}

}  // namespace
}  // namespace vesk
