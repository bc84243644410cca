// The B system's video controller and board as the program sees them: each layer's tile at its
// cell through the blocks the control registers choose, with its colour base and its facing, on
// an upright and a flipped screen; the sprites between the layers by their colour's bit 0; the
// text layout plane by plane; the ports each board reads beside its I/O chip; the sound bank; the
// volume control's gain heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/fm_notes.h"
#include "support/half_turn.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/state_entries.h"
#include "video/gfx.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// The controller's place on the boards probed here.
struct Controller {
    u32 base;
    u32 videoram() const { return base; }
    u32 sprites() const { return base + 0x10000; }
    u32 scroll() const { return base + 0x13800; }
    u32 control() const { return base + 0x18000; }
};

// Codes of the fg layer from block 2, its attributes from block 3; the bg's from blocks 4 and 5;
// the text from the 2K-word block 13, with bank bytes 1 (bit 11 clear) and 2 (set).
void choose_blocks(BoardRig& b, const Controller& c) {
    b.write<u16>(c.control() + 2 * 0, 0x3200);
    b.write<u16>(c.control() + 2 * 1, 0x5400);
    b.write<u16>(c.control() + 2 * 4, 0x0100);
    b.write<u16>(c.control() + 2 * 5, 0x0200);
    b.write<u16>(c.control() + 2 * 6, 0x0d00);
}

void layer_tile(BoardRig& b, const Controller& c, u32 code_block, u32 column, u32 row, u16 code,
                u16 attr) {
    const u32 index = row * 64 + column;
    b.write<u16>(c.videoram() + 2 * (code_block * 0x1000 + index), code);
    b.write<u16>(c.videoram() + 2 * ((code_block + 1) * 0x1000 + index), attr);
}

void text_tile(BoardRig& b, const Controller& c, u32 column, u32 row, u16 word) {
    b.write<u16>(c.videoram() + 2 * (0xd * 0x800 + row * 64 + column), word);
}

// The bg tile at column 3, row 5, scrolled 8 right and 4 down by the bg's first scroll words;
// the fg tile at column 6, row 4, mirrored by its attribute's bit 6; two text tiles at columns 10
// and 12 of row 12, one of each bank byte. Upright a tile's first pixel is at 16 x column + x
// scroll; flipped the layers are mirrored across the 320 x 256 picture (the x offset of 192 in a
// 512-pixel bitmap), so it lands at 319 - that and 255 - the y.
PlacedBoard layers_of(const char* game, u32 bg_base, u32 fg_base, u32 text_base) {
    const Controller c{0x400000};
    return {game,
            [c](BoardRig& b) {
                choose_blocks(b, c);
                layer_tile(b, c, 4, 3, 5, 0x0123, 0x0005);
                layer_tile(b, c, 2, 6, 4, 0x0234, 0x0047);
                text_tile(b, c, 10, 12, 0x3045);
                text_tile(b, c, 12, 12, 0x9845);
                b.write<u16>(c.scroll() + 2 * 0x200, 8);
                b.write<u16>(c.scroll() + 2 * 0x201, 4);
            },
            [c](BoardRig& b, bool flipped) {
                b.write<u16>(c.control() + 2 * 7, flipped ? 0x3000 : 0x2000);
            },
            {{"bg", {1, 0x123, bg_base + 5}, pixel(56, 84), pixel(319 - 56, 255 - 84)},
             {"fg", {1, 0x234, fg_base + 7}, pixel(96 + 15, 64), pixel(319 - 96 - 15, 255 - 64)},
             {"text, bank byte of register 4",
              {0, 0x845, text_base + 3},
              pixel(80, 96),
              pixel(319 - 80, 255 - 96)},
             {"text, bank byte of register 5",
              {0, 0x1045, text_base + 9},
              pixel(96, 96),
              pixel(319 - 96, 255 - 96)}}};
}

// The colour bases of the video starts: 1 (Nastar), 2 (Violence Fight) and 3 (Crime City).
TEST(TaitoBProbe, EachLayerLandsAndFacesInItsColours) {
    expect_places(layers_of("nastar", 0xc0, 0x80, 0));
    expect_places(layers_of("viofight", 0x30, 0x20, 0));
    expect_places(layers_of("crimec", 0, 0x40, 0xc0));
}

// A sprite of colour bit 0 clear lies over the fg layer, one of bit 0 set between the bg and the
// fg, and control bit 3 brings every sprite in front; the text lies over all. Of two sprites the
// lower entry, drawn last into the page, is on top. Nastar's sprite pens begin at 0x400.
void sprite(BoardRig& b, u32 entry, u16 code, u16 colour, u16 x, u16 y) {
    const u32 at = 0x410000 + 16 * entry;
    b.write<u16>(at, code);
    b.write<u16>(at + 2, colour);
    b.write<u16>(at + 4, x);
    b.write<u16>(at + 6, y);
}

// An element of four quarters, each in a pen of its own, so that a turned one shows which way it
// faces.
void quartered(int set, u32 code) {
    GraphicsElement& gfx = *Machine->gfx[set];
    const std::span<u8> pixels = gfx.pixels_of(code);
    const int size = gfx.width;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels[size_t(y * gfx.row_stride + x)] = u8(1 + (x >= size / 2) + 2 * (y >= size / 2));
        }
    }
    gfx_compute_pens_used(&gfx, code);
    tilemap_dirty_all(ALL_TILEMAPS);
}

// The bg, fg and text tiles of `layers_of` with a sprite of each priority among them, the sprites
// partly off the left and the right edge too; flipped by control bit 4, the picture must be the
// upright one turned half round within the 320 x 224 shown (lines 16-239), the sprite page with
// the layers: a sprite at x shows at 319 - x less its width, wherever it stands.
TEST(TaitoBProbe, AFlippedScreenTurnsTheSpritePageWithTheLayers) {
    BoardRig b("nastar", graphics_of(0x00));
    for (const u32 code : {0x123u, 0x234u, 0x11u}) quartered(1, code);
    for (const u32 code : {0x845u, 0x1045u}) quartered(0, code);
    layers_of("nastar", 0, 0, 0).write(b);
    sprite(b, 0, 0x11, 0x02, 100, 60);  // over the fg
    sprite(b, 1, 0x11, 0x05, 50, 90);   // between the bg and the fg
    sprite(b, 2, 0x11, 0x06, u16(-6 & 0x3ff), 150);
    sprite(b, 3, 0x11, 0x08, 312, 200);
    Picture pictures[2];
    for (const bool flip : {false, true}) {
        b.write<u16>(0x418000 + 2 * 7, flip ? 0x3000 : 0x2000);
        for (int i = 0; i < 2; ++i) Machine->mdesc->video_eof_fn();
        pictures[flip] = picture_of(b);
    }
    expect_half_turn(pictures[0], pictures[1], "layers and sprites");
}

// Hit the Ice's pixel layer has no flip of its own: the program, which draws every pixel of it,
// draws the flipped picture mirrored itself, pixel (x, y) at (319 - x, 255 - y) of the 320 x 224
// shown, and with that the whole picture turns, the layer among the tiles and sprites as before.
// Each word holds a pair of pixels, and the pairs mirror onto pairs.
TEST(TaitoBProbe, HitTheIcesMirroredPixelsTurnWithTheFlippedScreen) {
    BoardRig b("hitice", graphics_of(0x00));
    for (const u32 code : {0x123u, 0x234u, 0x11u}) quartered(1, code);
    for (const u32 code : {0x845u, 0x1045u}) quartered(0, code);
    layers_of("hitice", 0, 0, 0).write(b);
    sprite(b, 0, 0x11, 0x02, 100, 60);  // over the pixels
    sprite(b, 1, 0x11, 0x05, 90, 90);   // under them
    b.write<u16>(0x418000 + 2 * 7, 0x2000);
    b.draw();  // the first picture clears the layer
    const auto put_pixels = [&](bool mirrored, bool clear) {
        for (u32 y = 60; y < 100; ++y) {
            for (u32 pair = 40; pair < 60; ++pair) {
                const u32 at_y = mirrored ? 255 - y : y, at_pair = mirrored ? 159 - pair : pair;
                const u16 pen = clear ? 0 : u16(1 + (pair + 3 * y) % 7);
                b.write<u16>(0xb00000 + 2 * (at_y << 9 | at_pair), pen);
            }
        }
    };
    Picture pictures[2];
    for (const bool flip : {false, true}) {
        if (flip) put_pixels(false, true);
        put_pixels(flip, false);
        b.write<u16>(0x418000 + 2 * 7, flip ? 0x3000 : 0x2000);
        for (int i = 0; i < 2; ++i) Machine->mdesc->video_eof_fn();
        pictures[flip] = picture_of(b);
    }
    expect_half_turn(pictures[0], pictures[1], "pixels, layers and sprites");
}

void frame_of_sprites(BoardRig& b, u16 video_control, std::initializer_list<u32> fg_text) {
    const Controller c{0x400000};
    choose_blocks(b, c);
    b.write<u16>(c.control() + 2 * 7, video_control);
    for (const u32 layer : fg_text) {
        if (layer == 0) layer_tile(b, c, 2, 6, 4, 0x0234, 0x0007);  // fg at (96, 64)
        if (layer == 1) text_tile(b, c, 12, 8, 0x3045);             // text at (96, 64)
    }
    Machine->mdesc->video_eof_fn();
}

constexpr u32 fg_pen = (0x80 + 7) * 16 + 1;
constexpr u32 text_pen = 3 * 16 + 1;

const Stack taitob_stacks[] = {
    {"colour bit 0 clear over the fg",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x02, 96, 64);
         frame_of_sprites(b, 0x2000, {0});
     },
     0x400 + 0x21},
    {"colour bit 0 set under the fg",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x03, 96, 64);
         frame_of_sprites(b, 0x2000, {0});
     },
     fg_pen},
    {"colour bit 0 set over the bg",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x03, 96, 64);
         frame_of_sprites(b, 0x2000, {});
     },
     0x400 + 0x31},
    {"control bit 3 brings bit 0 set in front",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x03, 96, 64);
         frame_of_sprites(b, 0x2800, {0});
     },
     0x400 + 0x31},
    {"the text over a sprite in front",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x02, 96, 64);
         frame_of_sprites(b, 0x2800, {0, 1});
     },
     text_pen},
    {"entry 0 over entry 1",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x04, 96, 64);
         sprite(b, 1, 0x11, 0x06, 96, 64);
         frame_of_sprites(b, 0x2000, {});
     },
     0x400 + 0x41},
    {"entry 0 over entry 1, colours swapped",
     [](BoardRig& b) {
         sprite(b, 0, 0x11, 0x06, 96, 64);
         sprite(b, 1, 0x11, 0x04, 96, 64);
         frame_of_sprites(b, 0x2000, {});
     },
     0x400 + 0x61},
};

TEST(TaitoBProbe, SpritesLieBetweenTheLayersByTheirColoursBit0) {
    expect_stacks("nastar", taitob_stacks, 100, 68, {{1, 0x11}, {1, 0x234}, {0, 0x845}});
}

// A sprite's own flips (word 1 bits 14 and 15) turn its tile within its place; a zoom shrinks a
// single sprite to (256 - zoom) >> 4 pixels each way, drawn as the zoomed drawing steps through
// the tile: 16.16 steps of 16 / size, truncated, from the far end where it is flipped. One pixel
// of the tile alone is pen 3: (0, 0), or (0, 3), which 12 lines show at line 3 (3 x 87381 >> 16).
TEST(TaitoBProbe, ASpriteFacesByItsFlipsAndShrinksByItsZoom) {
    struct Case {
        const char* what;
        u16 colour_word, zoom;
        int row;  // of the tile's pixel
        Rectangle found;
    };
    for (const Case& c :
         {Case{"upright", 0x0002, 0, 0, pixel(40, 60)},
          Case{"flip x", 0x4002, 0, 0, pixel(40 + 15, 60)},
          Case{"flip y", 0x8002, 0, 0, pixel(40, 60 + 15)},
          Case{"both", 0xc002, 0, 0, pixel(40 + 15, 60 + 15)},
          Case{"zoomed to 8 x 12, flipped both ways", 0xc002, 0x8040, 0, pixel(40 + 7, 60 + 11)},
          Case{"zoomed to 12 lines, row 3", 0x0002, 0x0040, 3, pixel(40, 63)}}) {
        BoardRig board("nastar", graphics_of(0x00));
        fill_element(1, 0x11, 0);
        // The element as it is stored, upright; the sprites read it as it is.
        GraphicsElement& tiles = *Machine->gfx[1];
        tiles.pixels_of(0x11)[size_t(c.row * tiles.row_stride)] = 3;
        board.write<u16>(0x418000 + 2 * 7, 0x2000);
        const u16 entry[] = {0x0011, c.colour_word, 40, 60, c.zoom};
        for (u32 w = 0; w < 5; ++w) board.write<u16>(0x410000 + 2 * w, entry[w]);
        Machine->mdesc->video_eof_fn();
        board.draw();
        EXPECT_EQ(board.extent_of(0x400 + 0x23), c.found) << c.what;
    }
}

// A chain's word 5 gives the tiles a column less one in its low byte and the columns less one in
// its high byte; the tiles run down a column first, each (256 - zoom) >> 4 on from the last, the
// first entry's zooms for all: y from the low byte (0x40, 12 lines), x from the high (0x80, 8).
TEST(TaitoBProbe, AChainRunsDownEachColumnFirst) {
    struct Case {
        const char* what;
        u16 counts;
        Rectangle tiles[3];
    };
    for (const Case& c : {Case{"three tiles in one column",
                               0x0002,
                               {{100, 107, 50, 61}, {100, 107, 62, 73}, {100, 107, 74, 85}}},
                          Case{"three columns of one tile",
                               0x0200,
                               {{100, 107, 50, 61}, {108, 115, 50, 61}, {116, 123, 50, 61}}}}) {
        BoardRig board("nastar", graphics_of(0x00));
        for (u8 n = 1; n <= 3; ++n) fill_element(1, 0x10 + n, n);
        board.write<u16>(0x418000 + 2 * 7, 0x2000);
        // Entries 3, 2 and 1, drawn in that order; only the first holds the chain's words.
        const u16 first[] = {0x0011, 0x0002, 100, 50, 0x8040, c.counts};
        for (u32 w = 0; w < 6; ++w) board.write<u16>(0x410000 + 16 * 3 + 2 * w, first[w]);
        board.write<u16>(0x410000 + 16 * 2, 0x0012);
        board.write<u16>(0x410000 + 16 * 2 + 2, 0x0002);
        board.write<u16>(0x410000 + 16 * 1, 0x0013);
        board.write<u16>(0x410000 + 16 * 1 + 2, 0x0002);
        Machine->mdesc->video_eof_fn();
        board.draw();
        for (u32 n = 0; n < 3; ++n)
            EXPECT_EQ(board.extent_of(0x400 + 0x20 + n + 1), c.tiles[n])
                << c.what << ", tile " << n;
    }
}

// Hit the Ice's pixel layer lies over the fg layer and the sprites of colour bit 0 set, under
// those of bit 0 clear and the text.
TEST(TaitoBProbe, HitTheIcesPixelsLieBetweenTheSprites) {
    for (const auto& [colour, shown] : {std::pair{0x02, 0x400 + 0x21}, {0x03, 0x807}}) {
        BoardRig board("hitice", graphics_of(0x00));
        fill_element(1, 0x11, 1);
        board.write<u16>(0x418000 + 2 * 7, 0x2000);
        board.draw();  // the first picture clears the layer
        board.write<u16>(0xb00000 + 2 * (70 << 9 | 50), 0x0007);  // at (100, 70)
        const u16 entry[] = {0x0011, u16(colour), 96, 64};
        for (u32 w = 0; w < 4; ++w) board.write<u16>(0x410000 + 2 * w, entry[w]);
        Machine->mdesc->video_eof_fn();
        board.draw();
        EXPECT_EQ(board.color_at(100, 70), u32(shown)) << "colour " << colour;
    }
}

// Before the program writes control word 7 the display is off: the whole picture is pen 0,
// whatever the layers and the page hold.
TEST(TaitoBProbe, ThePictureStartsBlank) {
    BoardRig board("nastar");
    board.write<u16>(0x440000, 0x3535);  // page 0's first pixels
    const std::vector<u32> picture = draw_picture();
    EXPECT_EQ(std::ranges::count(picture, Machine->pens[0]), std::ssize(picture));
}

// The standard 8x8 layout: planes at bits 0 and 8 of each 16-bit row, and again half the region
// on, the first the pen's top bit; Rambo III's: a plane in each quarter, rows of 8 bits.
TEST(TaitoBProbe, TheTextLayoutsGiveEachPlaneAndPixel) {
    {
        BoardRig board("nastar");
        constexpr u32 half = 0x80000 * 8;
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x100000,
                       0,
                       0x8000,
                       {0, 8, half, half + 8},
                       run(0, 8),
                       run(0, 8, 16),
                       128,
                       0,
                       256});
    }
    {
        BoardRig board("rambo3");
        constexpr u32 quarter = 0x40000 * 8;
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x100000,
                       0,
                       0x8000,
                       {0, quarter, 2 * quarter, 3 * quarter},
                       run(0, 8),
                       run(0, 8, 8),
                       64,
                       0,
                       256});
    }
}

// Each board's ports beyond its I/O chip's: Rambo III's trackballs, ports 5 to 8 in the high byte
// of an even word and the low byte of the odd one; Hit the Ice's port 5; Silent Dragon's 5 to 7;
// the EEPROM boards' chip registers in the high byte (register 1's bit 0 the EEPROM's data, 7
// port 4), and ports 5 and 6 at 0x24 and 0x2e.
struct WordRead {
    u32 address;
    int port;
    int shift;
    u16 mask = 0xff;
};

void expect_word_reads(const char* game, std::initializer_list<WordRead> reads) {
    SCOPED_TRACE(game);
    BoardRig board(game);
    for (int port = 0; port < 9; ++port) set_port(port, own_port_value(port));
    for (const WordRead& read : reads) {
        const u16 expected = u16((own_port_value(read.port) & read.mask) << read.shift);
        EXPECT_EQ(board.read<u16>(read.address) & u16(read.mask << read.shift), expected)
            << "port " << read.port << " at " << std::hex << read.address;
    }
}

TEST(TaitoBProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    expect_word_reads("rambo3", {{0x600010, 5, 8},
                                 {0x600012, 5, 0},
                                 {0x600014, 6, 8},
                                 {0x600016, 6, 0},
                                 {0x600018, 7, 8},
                                 {0x60001a, 7, 0},
                                 {0x60001c, 8, 8},
                                 {0x60001e, 8, 0}});
    expect_word_reads("hitice", {{0x610000, 5, 0}});
    expect_word_reads("silentd", {{0x210000, 5, 0}, {0x220000, 6, 0}, {0x230000, 7, 0}});
    for (const auto& [game, io] : {std::pair{"pbobble", 0x500000u}, {"qzshowby", 0x200000u}}) {
        expect_word_reads(game, {{io, 0, 8},
                                 {io + 2, 1, 8, 0xfe},
                                 {io + 4, 2, 8},
                                 {io + 6, 3, 8},
                                 {io + 0x0e, 4, 8},
                                 {io + 0x24, 5, 0},
                                 {io + 0x2e, 6, 0}});
    }
}

// Each board's palette where its map puts it, in its own format: word 0x123e is (0x11, 0x22,
// 0x33) as RRRRGGGGBBBBxxxx, four bits a gun times 17, and (0x18, 0x29, 0x39) as
// RRRRGGGGBBBBRGBx, five bits a gun (bits 3, 2 and 1 the lowest) as (v << 3) | (v >> 2).
TEST(TaitoBProbe, EachBoardsPaletteTakesItsFormat) {
    const Rgb four_bits{0x11, 0x22, 0x33}, five_bits{0x18, 0x29, 0x39};
    const struct {
        const char* game;
        u32 palette;
        Rgb colour;
    } cases[] = {
        {"masterw", 0x600000, four_bits},  {"nastar", 0x200000, four_bits},
        {"rambo3", 0xa00000, four_bits},   {"crimec", 0x800000, four_bits},
        {"tetrist", 0xa00000, five_bits},  {"viofight", 0x600000, four_bits},
        {"hitice", 0xa00000, four_bits},   {"selfeena", 0x300000, five_bits},
        {"ryujin", 0x300000, five_bits},   {"silentd", 0x300000, five_bits},
        {"spacedxo", 0x300000, five_bits}, {"qzshowby", 0x800000, five_bits},
        {"pbobble", 0x800000, five_bits},  {"spacedx", 0x800000, five_bits},
        {"ashura", 0x200000, four_bits},   {"sbm", 0x200000, four_bits},
    };
    for (const auto& c : cases) {
        BoardRig board(c.game);
        board.write<u16>(c.palette + 2 * 0x21, 0x123e);
        EXPECT_EQ(palette_get_color(0x21), c.colour) << c.game;
    }
}

// The bank byte less one, in its low two bits: 0 selects the last bank, 1 the first. Each byte of
// the program file holds its 16 KB page's number; the banks are pages 1 to 4.
TEST(TaitoBProbe, TheSoundBankIsTheByteLessOne) {
    BoardRig board("nastar", numbered_regions({REGION_TYPE_CPU2},
                                              [](u32 offset) { return u8(offset >> 14); }));
    constexpr int z80 = 1;
    for (const auto& [written, bank] : {std::pair{0, 3}, {1, 0}, {2, 1}, {4, 3}, {0x45, 0}}) {
        board.write(0xf200, u8(written), z80);
        EXPECT_EQ(board.read(0x4000, z80), u8(1 + bank)) << written;
    }
}

// The YM2203 boards take the same bank from the chip's port A (register 14 with port A an output).
TEST(TaitoBProbe, TheYm2203BoardsTakeTheBankFromPortA) {
    BoardRig board("hitice", numbered_regions({REGION_TYPE_CPU2},
                                              [](u32 offset) { return u8(offset >> 14); }));
    constexpr int z80 = 1;
    board.write(0x9000, 7, z80);
    board.write(0x9001, 0x40, z80);  // port A out
    for (const auto& [written, bank] : {std::pair{0, 3}, {1, 0}, {3, 2}}) {
        board.write(0x9000, 14, z80);
        board.write(0x9001, u8(written), z80);
        EXPECT_EQ(board.read(0x4000, z80), u8(1 + bank)) << written;
    }
}

// The EEPROM boards' MB87078: its channel 1 sets the volume of every channel of the YM2610, heard
// on the board's one output; channels 0, 2 and 3 are heard nowhere. A control byte (word 1, high
// byte) names the channel and gives enable, 0 dB and -32 dB; an attenuation byte (word 0) of a, in
// 0.5 dB steps down from a = 0x3f, is heard at the integer part of 100 x 10^(dB / 20) percent.
// Levels are of an FM tone on both of the chip's outputs, against the volume control as reset (0
// dB).
struct GainCase {
    const char* what;
    const char* game;
    u32 chip;  // where the volume control is
    u8 control;
    u8 attenuation;
    double heard;
};

const GainCase gain_cases[] = {
    {"channel 1 at -1 dB: 89 percent", "pbobble", 0x600000, 0x05, 0x3d, 0.89},
    {"channel 1 at -6 dB: 50 percent", "spacedx", 0x600000, 0x05, 0x33, 0.50},
    {"channel 1 disabled: muted", "pbobble", 0x600000, 0x01, 0x3f, 0},
    {"channel 1 at -32 dB: 2 percent", "pbobble", 0x600000, 0x15, 0x3f, 0.02},
    {"channel 1's 0 dB bit over its attenuation", "pbobble", 0x600000, 0x0d, 0x00, 1},
    {"channel 0 at -31.5 dB is not heard", "pbobble", 0x600000, 0x04, 0x00, 1},
    {"qzshowby's chip at 0x700000, -1 dB", "qzshowby", 0x700000, 0x05, 0x3d, 0.89},
};

BoardRig* gain_board = nullptr;

void taitob_ym2610_w(int, int port, u8 data) { gain_board->write(0xe000 + u32(port), data, 1); }

TEST(TaitoBProbe, TheVolumeControlsSecondChannelSetsTheChipsVolume) {
    for (const GainCase& c : gain_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        gain_board = &board;
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        opn_note(taitob_ym2610_w, 1, 3);
        ASSERT_EQ(fake_host.channels, 1);
        const double full = side_levels_heard(board).left;
        ASSERT_GT(full, 100);
        board.write<u16>(c.chip + 2, u16(c.control << 8));
        board.write<u16>(c.chip, u16(c.attenuation << 8));
        EXPECT_NEAR(side_levels_heard(board).left / full, c.heard, 0.02);
        gain_board = nullptr;
    }
}

// The MB87078's second channel sets the volume of every channel of the sound chip. What the
// program last set is what the mixer plays at, after a state load and after a machine reset, and
// a write of the same setting again keeps it.
TEST(TaitoBProbe, TheVolumeControlsLevelReachesTheMixer) {
    const auto volume = [] { return state_entry<int>(state_image_save(), "mixer 0 volume"); };
    const auto set = [](BoardRig& board, u8 control) {
        board.write<u16>(0x600002, u16(control << 8));
    };
    constexpr u8 minus_32_db = 0x15, zero_db = 0x0d;  // channel 1, enabled
    struct Row {
        const char* what;
        std::vector<u8> saved_run,
            this_run;  // the control bytes each writes before the save or load
        int after_load;
        u8 then;
        int after_then;
    };
    const Row rows[] = {
        {"saved at 0 dB, into a fresh run", {minus_32_db, zero_db}, {}, 100, minus_32_db, 2},
        {"saved at -32 dB, into a fresh run", {minus_32_db}, {}, 2, zero_db, 100},
        {"saved at 0 dB, into a run at -32 dB", {}, {minus_32_db}, 100, minus_32_db, 2},
        {"saved at -32 dB, written again", {minus_32_db}, {}, 2, minus_32_db, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<u8> image;
        {
            BoardRig saved("pbobble");
            for (const u8 control : r.saved_run) set(saved, control);
            image = state_image_save();
        }
        BoardRig board("pbobble");
        for (const u8 control : r.this_run) set(board, control);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(volume(), r.after_load);
        set(board, r.then);
        EXPECT_EQ(volume(), r.after_then);
    }
    BoardRig board("pbobble");
    set(board, minus_32_db);
    ASSERT_EQ(volume(), 2);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(volume(), 100) << "after a machine reset, at 0 dB";
}

}  // namespace
}  // namespace vesk
