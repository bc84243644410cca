// The Kaneko family's handlers that choose by their address, at the ends of each window: Air
// Buster's calculation device (stored bytes about its four read-only places) and the RAM the main
// and video CPUs share, Power Instinct's second window onto its text RAM, Blomby Car's lower
// palette window, the VIEW2 chips' register blocks and the sprite control words at their last
// words, Great 1000 Miles Rally's wheel in the program ROM's last word, and each board's palette at
// its first and last colour with the word past it.
// Beside them, a sprite partly off each edge of the screen shows its part there, upright and, on
// the boards whose screen flips, at the opposite edge of the flipped screen.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "core/regions.h"
#include "drivers/kaneko/kaneko16_video.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A write and what another address then reads, each row on a fresh board.
struct Reach {
    const char* game;
    bool words;
    int write_cpu;
    u32 written;
    u16 value;
    int read_cpu;
    u32 read;
    u16 expected;
};

TEST(KanekoDecodeProbe, EachWindowsEndsReachTheirOwnMemory) {
    const Reach cases[] = {
        // Air Buster's calculation device, 0xe000-0xefff of the main CPU: stored bytes, but 0
        // at 0xefe0 and the product's bytes at 0xeff2 and 0xeff3 (their stored bytes are B).
        {"airbustr", false, 0, 0xe000, 0x11, 0, 0xe000, 0x11},
        {"airbustr", false, 0, 0xefdf, 0x22, 0, 0xefdf, 0x22},
        {"airbustr", false, 0, 0xefe0, 0x33, 0, 0xefe0, 0x00},
        {"airbustr", false, 0, 0xefe1, 0x44, 0, 0xefe1, 0x44},
        {"airbustr", false, 0, 0xeff1, 0x01, 0, 0xeff1, 0x01},
        {"airbustr", false, 0, 0xeff5, 0x66, 0, 0xeff5, 0x66},
        {"airbustr", false, 0, 0xefff, 0x77, 0, 0xefff, 0x77},
        {"airbustr", false, 0, 0xdfff, 0x88, 0, 0xdfff, 0x88},  // the RAM below it
        // The shared 4 KB at 0xf000 of both game CPUs, each end written by one and read by the
        // other.
        {"airbustr", false, 0, 0xf000, 0x5a, 1, 0xf000, 0x5a},
        {"airbustr", false, 1, 0xffff, 0xa5, 0, 0xffff, 0xa5},
        // Power Instinct's text RAM, 0x170000-0x170fff, written through 0x171000-0x171fff too.
        {"powerins", true, 0, 0x171000, 0x1234, 0, 0x170000, 0x1234},
        {"powerins", true, 0, 0x171ffe, 0x4321, 0, 0x170ffe, 0x4321},
        {"powerins", true, 0, 0x170ffe, 0x5678, 0, 0x170ffe, 0x5678},
        // Blomby Car: a write to the lower window goes into the palette RAM at 0x204000; the
        // lower window's own RAM keeps what it held.
        {"blmbycar", true, 0, 0x200000, 0x0123, 0, 0x204000, 0x0123},
        {"blmbycar", true, 0, 0x2005fe, 0x0abc, 0, 0x2045fe, 0x0abc},
        {"blmbycar", true, 0, 0x2005fe, 0x0abc, 0, 0x2005fe, 0x0000},
        {"blmbycar", true, 0, 0x200600, 0x0def, 0, 0x200600, 0x0def},
        {"blmbycar", true, 0, 0x200600, 0x0def, 0, 0x204600, 0x0000},
        // The VIEW2 chips' register blocks and the sprite chip's control words read back as
        // written at their last words; Magical Crystals reads only the first 8 of each chip's 16.
        {"berlwall", true, 0, 0xd0001e, 0x1357, 0, 0xd0001e, 0x1357},
        {"berlwall", true, 0, 0x60003e, 0x2468, 0, 0x60003e, 0x2468},
        {"berlwall", true, 0, 0x580000, 0x0025, 0, 0x580000, 0x0025},  // the high-colour page
        {"berlwall", true, 0, 0x500000, 0xbeef, 0, 0x500000, 0xbeef},  // and its other word
        {"bakubrkr", true, 0, 0xb0001e, 0x1357, 0, 0xb0001e, 0x1357},
        {"bakubrkr", true, 0, 0x80001e, 0x2468, 0, 0x80001e, 0x2468},
        {"bakubrkr", true, 0, 0x90001e, 0x369c, 0, 0x90001e, 0x369c},
        {"mgcrystl", true, 0, 0x80000e, 0x1357, 0, 0x80000e, 0x1357},
        {"mgcrystl", true, 0, 0xb0000e, 0x2468, 0, 0xb0000e, 0x2468},
        {"mgcrystl", true, 0, 0x90001e, 0x369c, 0, 0x90001e, 0x369c},
        {"blazeon", true, 0, 0x80001e, 0x1357, 0, 0x80001e, 0x1357},
        {"blazeon", true, 0, 0x90001e, 0x2468, 0, 0x90001e, 0x2468},
        {"blazeon", true, 0, 0x98001e, 0x369c, 0, 0x98001e, 0x369c},
        {"gtmr", true, 0, 0x60000e, 0x1357, 0, 0x60000e, 0x1357},
        {"gtmr", true, 0, 0x68000e, 0x2468, 0, 0x68000e, 0x2468},
        {"gtmr", true, 0, 0x70001e, 0x369c, 0, 0x70001e, 0x369c},
        {"sandscrp", true, 0, 0x30000e, 0x1357, 0, 0x30000e, 0x1357},
        {"shogwarr", true, 0, 0x80000e, 0x1357, 0, 0x80000e, 0x1357},
        {"shogwarr", true, 0, 0x90001e, 0x2468, 0, 0x90001e, 0x2468},
        // The first word past each register block reaches nothing: it reads 0, and register 0
        // of its chip keeps the 0 it starts with.
        {"berlwall", true, 0, 0xd00020, 0x1111, 0, 0xd00020, 0x0000},
        {"berlwall", true, 0, 0xd00020, 0x1111, 0, 0xd00000, 0x0000},
        {"bakubrkr", true, 0, 0xb00020, 0x1111, 0, 0xb00000, 0x0000},
        {"bakubrkr", true, 0, 0x800020, 0x1111, 0, 0x800000, 0x0000},
        {"mgcrystl", true, 0, 0x800020, 0x1111, 0, 0x800000, 0x0000},
        {"mgcrystl", true, 0, 0xb00020, 0x1111, 0, 0xb00000, 0x0000},
        {"blazeon", true, 0, 0x800020, 0x1111, 0, 0x800000, 0x0000},
        {"gtmr", true, 0, 0x600010, 0x1111, 0, 0x600010, 0x0000},
        {"gtmr", true, 0, 0x600010, 0x1111, 0, 0x600000, 0x0000},
        {"gtmr", true, 0, 0x680010, 0x1111, 0, 0x680000, 0x0000},
        {"sandscrp", true, 0, 0x300010, 0x1111, 0, 0x300000, 0x0000},
        {"shogwarr", true, 0, 0x800010, 0x1111, 0, 0x800000, 0x0000},
    };
    for (const Reach& c : cases) {
        BoardRig board(c.game);
        if (c.words) {
            board.write<u16>(c.written, c.value, c.write_cpu);
            EXPECT_EQ(board.read<u16>(c.read, c.read_cpu), c.expected)
                << c.game << std::hex << ": 0x" << c.written << " then 0x" << c.read;
        } else {
            board.write(c.written, u8(c.value), c.write_cpu);
            EXPECT_EQ(board.read(c.read, c.read_cpu), c.expected)
                << c.game << std::hex << ": 0x" << c.written << " then 0x" << c.read;
        }
    }
}

// Magical Crystals writes all sixteen register words of each chip (0x800000-0x80001f, 0xb00000-
// 0xb0001f) but reads back only the first eight: each of words 8-15 lands in its own register of
// its own chip, reads 0 through the map, and leaves words 0-7 of both chips as they were.
TEST(KanekoDecodeProbe, MagicalCrystalsRegisters8To15AreWrittenButNotRead) {
    for (const int chip : {0, 1}) {
        SCOPED_TRACE(chip ? "chip 2 at 0xb00000" : "chip 1 at 0x800000");
        BoardRig board("mgcrystl");
        const u32 base = chip ? 0xb00000 : 0x800000;
        for (u32 reg = 8; reg < 16; ++reg)
            board.write<u16>(base + 2 * reg, u16(0x1000 + 0x111 * reg));
        for (u32 reg = 0; reg < 16; ++reg) {
            EXPECT_EQ(kaneko16_chip_regs[chip][reg], reg < 8 ? 0 : 0x1000 + 0x111 * reg) << reg;
            EXPECT_EQ(kaneko16_chip_regs[1 - chip][reg], 0) << "the other chip's " << reg;
            EXPECT_EQ(board.read<u16>(base + 2 * reg), 0) << reg;
        }
    }
}

// Great 1000 Miles Rally: the program ROM's last word, 0x0ffffe, reads the wheel (input port 5);
// the word before it reads the ROM, and a write to either changes neither.
TEST(KanekoDecodeProbe, TheLastProgramWordReadsTheWheel) {
    BoardRig board("gtmr");
    u8* const rom = region_base(REGION_TYPE_CPU1);
    rom[0xffffc] = rom[0xffffd] = 0xa5;
    rom[0xffffe] = rom[0xfffff] = 0xc3;
    set_analog(5, 0x5a);
    EXPECT_EQ(board.read<u16>(0x0ffffe), 0x5a);
    EXPECT_EQ(board.read<u16>(0x0ffffc), 0xa5a5);
    board.write<u16>(0x0ffffc, 0x1111);
    board.write<u16>(0x0ffffe, 0x2222);
    EXPECT_EQ(board.read<u16>(0x0ffffe), 0x5a);
    EXPECT_EQ(board.read<u16>(0x0ffffc), 0xa5a5);
    set_analog(5, 0xc8);
    EXPECT_EQ(board.read<u16>(0x0ffffe), 0xc8);
}

// Air Buster's tile RAM: each layer's code bytes at 0x000-0x3ff of its 2 KB and attribute bytes at
// 0x400-0x7ff, tile i at i and 0x400 + i. Its last tile's two bytes, written after the layers were
// drawn (scrolled so that tile 1023 shows), are redrawn at once: the writer marks tile
// (offset & 0x3ff).
TEST(KanekoDecodeProbe, AirBustersLastTileOfEachHalfIsRedrawnWhenWritten) {
    constexpr int video_cpu = 1;
    const auto scrolled = [](BoardRig& b) {
        const u8 ports[5] = {100, 0, 100, 0, 0xff};
        for (u32 n = 0; n < 5; ++n) b.out(0x04 + 2 * n, ports[n], video_cpu);
    };
    const auto byte = [](u32 address, u8 data) {
        return [=](BoardRig& b) { b.write(address, data, video_cpu); };
    };
    const AfterWrite cases[] = {
        {"the foreground's last code byte", "airbustr", scrolled, byte(0xc3ff, 0x42),
         numbered_graphics()},
        {"the foreground's last attribute byte", "airbustr", scrolled, byte(0xc7ff, 0x35),
         numbered_graphics()},
        {"the background's last code byte", "airbustr", scrolled, byte(0xcbff, 0x42),
         numbered_graphics()},
        {"the background's last attribute byte", "airbustr", scrolled, byte(0xcfff, 0x35),
         numbered_graphics()},
    };
    expect_drawn_as_once(cases);
}

u8 expand5(u32 v) { return u8(v << 3 | v >> 2); }
u8 scale5(u32 v) { return u8(v * 255 / 31); }

// A palette window's first and last colour, each from a word of its own, and a word past the
// window that changes neither.
struct PaletteEnds {
    const char* game;
    int cpu;
    bool bytes;  // written low byte first, two bytes a colour
    u32 window, last_colour, past;
    u16 first_word, last_word;
    Rgb first, last;
};

TEST(KanekoDecodeProbe, EachPalettesFirstAndLastColourComeFromTheirOwnWords) {
    // xGGGGGRRRRRBBBBB: green 3, red 17, blue 29 and green 30, red 1, blue 9.
    const u16 x5a = 3 << 10 | 17 << 5 | 29, x5b = 30 << 10 | 1 << 5 | 9;
    const Rgb expanded_a{expand5(17), expand5(3), expand5(29)};
    const Rgb expanded_b{expand5(1), expand5(30), expand5(9)};
    // GGGGGRRRRRBBBBBx: the same guns one bit up.
    const u16 g5a = u16(x5a << 1), g5b = u16(x5b << 1);
    const PaletteEnds cases[] = {
        {"airbustr", 1, true, 0xd000, 0x2ff, 0xd600, x5a, x5b,
         Rgb{scale5(17), scale5(3), scale5(29)}, Rgb{scale5(1), scale5(30), scale5(9)}},
        // RRRRGGGGBBBBRGBx: red 0xa, green 5, blue 0xc with red's and blue's extra bits, and red
        // 3, green 0xe, blue 6 with green's.
        {"powerins", 0, false, 0x120000, 0x7ff, 0x121000, 0xa5ca, 0x3e64, Rgb{0xa8, 0x50, 0xc8},
         Rgb{0x30, 0xe8, 0x60}},
        // xxxxBBBBRRRRGGGG, each gun v x 17, through both windows.
        {"blmbycar", 0, false, 0x204000, 0x2ff, 0x204600, 0x0abc, 0x0123,
         Rgb{0xb * 17, 0xc * 17, 0xa * 17}, Rgb{0x2 * 17, 0x3 * 17, 0x1 * 17}},
        {"blmbycar", 0, false, 0x200000, 0x2ff, 0x200600, 0x0abc, 0x0123,
         Rgb{0xb * 17, 0xc * 17, 0xa * 17}, Rgb{0x2 * 17, 0x3 * 17, 0x1 * 17}},
        {"ohmygod", 0, false, 0x600000, 0x3ff, 0x600800, x5a, x5b, expanded_a, expanded_b},
        {"galpanic", 0, false, 0x600000, 0x3ff, 0x600800, g5a, g5b, expanded_a, expanded_b},
        {"berlwall", 0, false, 0x400000, 0x7ff, 0x401000, x5a, x5b, expanded_a, expanded_b},
        {"gtmr", 0, false, 0x300000, 0x7fff, 0x310000, x5a, x5b, expanded_a, expanded_b},
    };
    for (const PaletteEnds& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const u32 last = c.window + 2 * c.last_colour;
        for (const auto& [at, word] : {std::pair{c.window, c.first_word}, {last, c.last_word}}) {
            if (c.bytes) {
                board.write(at, u8(word), c.cpu);
                board.write(at + 1, u8(word >> 8), c.cpu);
            } else {
                board.write<u16>(at, word, c.cpu);
            }
        }
        EXPECT_EQ(palette_get_color(0), c.first);
        EXPECT_EQ(palette_get_color(c.last_colour), c.last);
        if (c.bytes) {
            board.write(c.past, 0xff, c.cpu);
            board.write(c.past + 1, 0x7f, c.cpu);
        } else {
            board.write<u16>(c.past, 0xffff, c.cpu);
        }
        EXPECT_EQ(palette_get_color(0), c.first) << "after the word past the window";
        EXPECT_EQ(palette_get_color(c.last_colour), c.last) << "after the word past the window";
    }
}

// Power Instinct (lines 16-239 shown of 320 x 256): a sprite lies at its signed 10-bit x plus 32
// and its y; x -40 (0x3d8) puts column 8 at the left edge, 280 column 7 at the right, y 8 row 8 on
// line 16, y 232 row 7 on line 239. Word 1 bit 12 is its one flip. With the flip latch set the
// same pixel lands at the opposite edge, the mirror across the 320 x 256 raster.
TEST(KanekoEdgeProbe, APowerInstinctSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -40, 100, 8, 0, 7, 0, 0, 100},
        {"right", 280, 100, 7, 0, 8, 0, 319, 100},
        {"top", 100, 8, 0, 8, 0, 7, 132, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 132, 239},
    };
    expect_sprite_edges(
        "powerins", edges, {.set = 2, .code = 0x123, .color = 5}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            const u16 entry[8] = {1, u16(flip_x ? 0x1000 : 0), 0, 0x123, u16(e.x & 0x3ff),
                                  0, u16(e.y & 0x3ff),         5};
            for (u32 i = 0; i < 8; ++i) b.write<u16>(0x188000 + 2 * i, entry[i]);
        },
        graphics_of(0xff),  // the text layer over the sprites all clear
        [](BoardRig& b) { b.write<u16>(0x100014, 1); });
}

// Oh My God! (x 96-415 and lines 0-239 shown of 512 x 256): a sprite lies at word 0 less 29 and
// at its signed y; word 0 117 puts column 8 at x 96, 437 column 7 at x 415. Word 3 bit 15 is its
// one flip; every other entry stays at x -29, off the screen.
TEST(KanekoEdgeProbe, AnOhMyGodSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 117, 100, 8, 0, 7, 0, 96, 100},
        {"right", 437, 100, 7, 0, 8, 0, 415, 100},
        {"top", 200, -8, 0, 8, 0, 7, 171, 0},
        {"bottom", 200, 232, 0, 7, 0, 8, 171, 239},
    };
    expect_sprite_edges(
        "ohmygod", edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            const u16 entry[4] = {u16(e.x), u16(e.y), 5, u16((flip_x ? 0x8000 : 0) | 0x123)};
            for (u32 i = 0; i < 4; ++i) b.write<u16>(0x700000 + 2 * i, entry[i]);
        });
}

// Blomby Car (384 x 256, all shown): a record lies at (word 3 & 0x1ff) - 16 across and 240 less
// its signed 9-bit word 0 down; word 3 8 puts column 8 at the left edge, 392 column 7 at the
// right, word 0 248 row 8 at the top, 0x1f8 (-8) row 7 at the bottom. Word 2 bits 14 and 15 flip
// it; the record after it ends the list.
TEST(KanekoEdgeProbe, ABlombyCarSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 8, 140, 8, 0, 7, 0, 0, 100},
        {"right", 392, 140, 7, 0, 8, 0, 383, 100},
        {"top", 116, 248, 0, 8, 0, 7, 100, 0},
        {"bottom", 116, 0x1f8, 0, 7, 0, 8, 100, 255},
    };
    expect_sprite_edges(
        "blmbycar", edges, {.set = 0, .code = 0x123, .color = 32 + 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u16 record[4] = {
                u16(e.y), 0x123, u16((flip_x ? 0x4000 : 0) | (flip_y ? 0x8000 : 0) | 5), u16(e.x)};
            for (u32 i = 0; i < 4; ++i) b.write<u16>(0x444000 + 2 * (3 + i), record[i]);
            b.write<u16>(0x444000 + 2 * 7, 0x8000);
        });
}

// The sprite chip's flipped screen: control word 0's flip bits, and the program moving the offset
// words 8 and 9 by 64 x (W - visible width) - 63 and 64 x (W - visible height) - 63, W the 256 or
// 512 pixels round which a flipped place is taken (W - place - 16 pixels, rounded the other way).
std::function<void(BoardRig&)> sprite_chip_flipped(u32 control, int side, int width, int height) {
    return [=](BoardRig& b) {
        b.write<u16>(control + 16, u16(64 * (side - width) - 63));
        b.write<u16>(control + 18, u16(64 * (side - height) - 63));
        b.write<u16>(control, 0x0003);
    };
}

// The edges on one board, which takes every case in turn: `place` writes the whole entry with its
// own flips (those of `own_flips`), `flip` sets the screen upright or flipped as the program would,
// and `element` names the element an entry with those flips draws. Upright, the element's own
// pixel that the drawn tile shows at (column, row) lands at the edge's place; flipped, the same
// pixel lands at its mirror across the `width` x `height` area from the raster's corner; the pixel
// before it nowhere.
void expect_edges_on_one_board(
    BoardRig& board, std::span<const SpriteEdge> edges, u32 own_flips, int width, int height,
    const std::function<void(BoardRig&, const SpriteEdge&, bool, bool)>& place,
    const std::function<void(BoardRig&, bool)>& flip,
    const std::function<ElementUse(bool, bool)>& element) {
    for (const bool flipped : {false, true}) {
        for (const SpriteEdge& e : edges) {
            for (u32 flips = 0; flips < 4; ++flips) {
                if ((flips & ~own_flips) != 0) continue;
                const bool flip_x = flips & own_flip_x, flip_y = flips & own_flip_y;
                SCOPED_TRACE(testing::Message()
                             << e.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : "")
                             << (flipped ? ", screen flipped" : ""));
                place(board, e, flip_x, flip_y);
                flip(board, flipped);
                const ElementUse use = element(flip_x, flip_y);
                const auto seen = [&](int column, int row) {
                    return own_pixel_of(use, flip_x ? 15 - column : column,
                                        flip_y ? 15 - row : row);
                };
                EXPECT_EQ(seen(e.column, e.row),
                          flipped ? pixel(width - 1 - e.screen_x, height - 1 - e.screen_y)
                                  : pixel(e.screen_x, e.screen_y));
                EXPECT_EQ(seen(e.past_column, e.past_row), nowhere);
            }
        }
    }
}

// The sprite chip's control words upright, or flipped with the program's offsets.
std::function<void(BoardRig&, bool)> sprite_chip_screen(u32 control, int side, int width,
                                                        int height) {
    return [=](BoardRig& b, bool flipped) {
        if (flipped) {
            sprite_chip_flipped(control, side, width, height)(b);
        } else {
            for (const u32 word : {0u, 8u, 9u}) b.write<u16>(control + 2 * word, 0);
        }
    };
}

ElementUse element_0x123(bool, bool) { return {.set = 0, .code = 0x123, .color = 5}; }

// The Kaneko sprite chip on the 320 x 240 boards (offset words 0, no shift): a sprite's place is
// bits 6-15 of its 16-bit position in 1/64 pixels, a signed 10-bit pixel, so -8 is 0xfe00 (the
// places here lie 17/64 pixel on).
// Format 0 (Shogun Warriors) keeps the flips in attribute bits 0 and 1, the colour in bits 2-7 and
// the priority in bits 8-9; format 1 (Great 1000 Miles Rally) the colour in bits 0-5, the priority
// in bits 6-7 and the flips in bits 8 and 9. Priority 3 lies in front of the layers. On the screen
// flipped by the sprite chip, with the program's offset words, the same pixel lands at the
// opposite edge.
TEST(KanekoEdgeProbe, AKanekoSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 312, 100, 7, 0, 8, 0, 319, 100},
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    struct Chip {
        const char* game;
        u32 sprites;
        u16 (*attribute)(bool flip_x, bool flip_y);
        u32 control;
    } const chips[] = {
        {"shogwarr", 0x580000,
         [](bool fx, bool fy) { return u16(0x300 | 5 << 2 | fx << 1 | u16(fy)); }, 0x900000},
        {"gtmr", 0x400000, [](bool fx, bool fy) { return u16(fx << 9 | fy << 8 | 0xc0 | 5); },
         0x700000},
    };
    for (const Chip& chip : chips) {
        SCOPED_TRACE(chip.game);
        BoardRig board(chip.game);
        expect_edges_on_one_board(
            board, edges, own_flip_x | own_flip_y, 320, 240,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u16 entry[4] = {chip.attribute(flip_x, flip_y), 0x123, u16(e.x * 64 + 17),
                                      u16(e.y * 64 + 17)};
                for (u32 i = 0; i < 4; ++i) b.write<u16>(chip.sprites + 2 * i, entry[i]);
            },
            sprite_chip_screen(chip.control, 512, 320, 240), element_0x123);
    }
}

// Formats 0 and 2 on the 256 x 256 boards with lines 16-239 shown: the visible area's top, 16
// lines, is added to y upright, so line 8 of the place is word (8 - 16) x 64. The Berlin Wall's
// entries are of 8 words, words 4-7 the attribute, code, x and y, its attribute word format 0's;
// Bakuretsu Breaker's and Magical Crystals' of 4. Flipped, a place is taken round 256 pixels
// both ways, so the program moves the y offset by the 32 lines the visible area lacks.
TEST(KanekoEdgeProbe, TheSpritesOfThe256PixelBoardsPartlyOffEachEdgeShowTheirPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    struct Chip {
        const char* game;
        u32 entry;  // of the first sprite's attribute word
        u32 control;
    } const chips[] = {
        {"berlwall", 0x30e000 + 2 * 4, 0x600000},
        {"bakubrkr", 0x600000, 0x900000},
        {"mgcrystl", 0x700000, 0x900000},
    };
    for (const Chip& chip : chips) {
        SCOPED_TRACE(chip.game);
        BoardRig board(chip.game);
        expect_edges_on_one_board(
            board, edges, own_flip_x | own_flip_y, 256, 256,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u16 entry[4] = {u16(0x300 | 5 << 2 | flip_x << 1 | u16(flip_y)), 0x123,
                                      u16(e.x * 64 + 17), u16((e.y - 16) * 64 + 17)};
                for (u32 i = 0; i < 4; ++i) b.write<u16>(chip.entry + 2 * i, entry[i]);
            },
            sprite_chip_screen(chip.control, 256, 256, 224), element_0x123);
    }
}

// Blaze On (320 x 240, lines 0-231 shown): format 0 with the sprites shifted 26 pixels left, so
// x word 18 x 64 puts column 8 at the left edge. The visible area lacks the raster's last 8 lines,
// so the flipped screen is the upright one turned across those 232 lines, and the program moves
// the y offset word by 64 x (512 - 232) - 63: a pixel at (x, y) upright lands at (319 - x,
// 231 - y), and the rows past the edge show nowhere.
TEST(KanekoEdgeProbe, ABlazeOnSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8 + 26, 100, 8, 0, 7, 0, 0, 100},
        {"right", 312 + 26, 100, 7, 0, 8, 0, 319, 100},
        {"top", 100, -8, 0, 8, 0, 7, 74, 0},
        {"bottom", 100, 224, 0, 7, 0, 8, 74, 231},
    };
    BoardRig board("blazeon");
    expect_edges_on_one_board(
        board, edges, no_own_flips, 320, 232,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            const u16 entry[4] = {u16(0x300 | 5 << 2), 0x123, u16(e.x * 64 + 17),
                                  u16(e.y * 64 + 17)};
            for (u32 i = 0; i < 4; ++i) b.write<u16>(0x700000 + 2 * i, entry[i]);
        },
        sprite_chip_screen(0x900000, 512, 320, 232), element_0x123);
}

// Air Buster (256 x 256, lines 16-239 shown): sprite n of bank 0 takes its attribute, x, y, code
// and high bits from bytes 0x300, 0x400, 0x500, 0x600 and 0x700 + n of the sprite RAM at 0xc000;
// attribute bit 0 makes x byte - 256 (0xf8 is -8), the colour is its high nibble, and bits 7 and
// 6 of the high bits flip it. With bit 4 of the video CPU's bank port set the same pixel lands at
// the opposite edge, the mirror across the 256 x 256 raster (240 - x, 240 - y).
TEST(KanekoEdgeProbe, AnAirBusterSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "airbustr", edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u8 attr = u8(5 << 4 | (e.x < 0 ? 1 : 0));
            const u8 high = u8(flip_x << 7 | flip_y << 6 | 0x01);
            const u8 column[5] = {attr, u8(e.x), u8(e.y), 0x23, high};
            for (u32 i = 0; i < 5; ++i) b.write(0xc300 + 0x100 * i, column[i]);
        },
        patterned_rom, [](BoardRig& b) { b.out(0x00, 0x12, 1); });
}

// Gals Panic (256 x 256, lines 0-223 shown): entry words 3-7 are the attribute, x, y, code and
// high bits; a sprite lies at (x, y - 16), attribute bit 0 making x word 4 - 256; word 7 bits 7
// and 6 flip it. Every other entry lies 16 lines above the screen.
TEST(KanekoEdgeProbe, AGalsPanicSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 84},
        {"right", 248, 100, 7, 0, 8, 0, 255, 84},
        {"top", 100, 8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges(
        "galpanic", edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u16 entry[5] = {u16(5 << 4 | (e.x < 0 ? 1 : 0)), u16(e.x & 0xff), u16(e.y), 0x23,
                                  u16(flip_x << 7 | flip_y << 6 | 0x01)};
            for (u32 i = 0; i < 5; ++i) b.write<u16>(0x700006 + 2 * i, entry[i]);
        });
}

// The Comad boards (Miss World '96: 256 x 256, lines 0-223 shown): entry words 2 and 3 are the
// place in 1/64 pixels, a 16-bit word that counts round 1024 pixels, so 0xfe00 is -8, and a
// sprite there stands partly off the left or top edge; word 0 bits 1 and 0 flip it, bits 2-5 its
// colour. The other entries lie at (0, 0), away from the edges probed.
TEST(KanekoEdgeProbe, AComadSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges("missw96", edges, {.set = 0, .code = 0x123, .color = 5},
                        own_flip_x | own_flip_y,
                        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                            const u16 entry[4] = {u16(5 << 2 | flip_x << 1 | u16(flip_y)), 0x123,
                                                  u16(e.x * 64), u16(e.y * 64)};
                            for (u32 i = 0; i < 4; ++i) b.write<u16>(0x700000 + 2 * i, entry[i]);
                        });
}

// Format 3 (Sand Scorpion, 256 x 256 with lines 16-239 shown, the screen turned a quarter): an
// entry's low bytes of words 3-7 are the attribute (bit 0 x - 256, bit 1 y - 256, colour in bits
// 4-7), x, y and the code's two bytes. The code's bits 15 and 14 flip it in x and y and stay in the
// code: the element drawn is the whole code's (of 0x10000), mirrored. Bit 0 of the interrupt
// acknowledge flips the screen: with no offset words a flipped place is 256 - place - 16 pixels,
// the mirror itself, across the 256 x 256 raster.
TEST(KanekoEdgeProbe, ASandScorpionSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    const auto code = [](bool flip_x, bool flip_y) {
        return u16(0x0123 | flip_x << 15 | flip_y << 14);
    };
    BoardRig board("sandscrp");
    expect_edges_on_one_board(
        board, edges, own_flip_x | own_flip_y, 256, 256,
        [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u16 c = code(flip_x, flip_y);
            const u16 words[5] = {u16(5 << 4 | (e.x < 0 ? 1 : 0) | (e.y < 0 ? 2 : 0)),
                                  u16(e.x & 0xff), u16(e.y & 0xff), u16(c & 0xff), u16(c >> 8)};
            for (u32 i = 0; i < 5; ++i) b.write<u16>(0x500000 + 2 * (3 + i), words[i]);
        },
        [](BoardRig& b, bool flipped) { b.write<u16>(0x100000, flipped ? 0x0001 : 0x0000); },
        [&](bool flip_x, bool flip_y) {
            return ElementUse{.set = 0, .code = code(flip_x, flip_y), .color = 5};
        });
}

}  // namespace
}  // namespace vesk
