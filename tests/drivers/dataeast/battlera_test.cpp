// Battle Rangers' video controller, programmed through its register latch and data port: the
// sprite table, read through an address that wraps round the 64 K words of video RAM, and how the
// sprites stand against the background.
#include <gtest/gtest.h>

#include <tuple>

#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 register_select = 0x1fe000;
constexpr u32 register_data = 0x1fe002;
constexpr u32 palette = 0x1e1000;

void set_register(BoardRig& board, u8 number, u16 value) {
    board.write(register_select, number);
    board.write(register_data, u8(value));
    board.write(register_data + 1, u8(value >> 8));
}

// Through the write address (register 0) and the data port (register 2).
void write_word(BoardRig& board, u16 word_address, u16 value) {
    set_register(board, 0, word_address);
    set_register(board, 2, value);
}

// A sprite at the screen's (100, 100), or (x, y), from the entry at `table`, with the given
// attributes, drawn from pattern 0x40, whose pixels are all pen 15 (or, not `solid`, only its
// first: bit 15 of the first row's word in each of the four planes, 16 words apart): white in the
// first sprite colour. The first frame ends before the interrupt reaches line 240, where the screen
// is drawn, so two are run.
Rectangle sprite_drawn(u16 table, u16 attributes, u16 pattern = 0x40 << 1, bool solid = true,
                       int x = 100, int y = 100) {
    BoardRig board("battlera");
    write_word(board, table, u16(57 + y));
    write_word(board, u16(table + 1), u16(32 + x));
    write_word(board, u16(table + 2), pattern);
    write_word(board, u16(table + 3), attributes);
    for (u16 word = 0; word < 8 * 64; ++word) {
        if (solid || (word % 16 == 0 && word < 64)) {
            write_word(board, u16(0x40 * 64 + word), solid ? 0xffff : 0x8000);
        }
    }
    board.write(palette + 2 * 271, 0xff);
    board.write(palette + 2 * 271 + 1, 0x01);
    set_register(board, 19, table);
    set_register(board, 5, 0x0040);  // sprites on
    board.run_frames(2);
    board.draw();
    const Rectangle white = board.extent_of(256 + 15);
    return white.empty() ? Rectangle{} : white;
}

// Which way a sprite faces, by its first pixel alone: flipped in x it lies 15 pixels right, in y
// 15 lower; 32 wide, its left column is the pattern and its right the next, the two exchanged
// when it is flipped in x; 32 x 32, its pattern's low two bits are cleared; a second row of
// patterns (code + 2) is blank here.
TEST(BattleRangers, ASpriteFacesAsItsFlipsAndWidthGive) {
    const struct {
        u16 attributes;
        u16 pattern;
        Rectangle drawn;
    } cases[] = {
        {0x0000, 0x40 << 1, {100, 100, 100, 100}}, {0x0800, 0x40 << 1, {115, 115, 100, 100}},
        {0x8000, 0x40 << 1, {100, 100, 115, 115}}, {0x0100, 0x40 << 1, {100, 100, 100, 100}},
        {0x0900, 0x40 << 1, {131, 131, 100, 100}}, {0x1100, 0x41 << 1, {100, 100, 100, 100}},
        {0x1000, 0x40 << 1, {100, 100, 100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sprite_drawn(0x7f00, c.attributes, c.pattern, false), c.drawn)
            << std::hex << c.attributes;
    }
}

// A sprite partly off each edge of the screen (256 wide, lines 8-239 shown): its place is the x
// word less 32 and the y word less 57. Solid, the part on the screen shows there; by its first
// pixel alone, that pixel shows where its own flips put it, or nowhere when they put it off the
// screen.
TEST(BattleRangers, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const struct {
        const char* what;
        int x, y;
        Rectangle solid;
        Rectangle first, flipped_x, flipped_y;  // the first pixel, as it stands and flipped
    } cases[] = {
        {"left edge", -4, 100, {0, 11, 100, 115}, nowhere, pixel(11, 100), pixel(-4, 115)},
        {"right edge", 250, 100, {250, 255, 100, 115}, pixel(250, 100), nowhere, pixel(250, 115)},
        {"top edge", 100, 4, {100, 115, 8, 19}, nowhere, pixel(115, 4), pixel(100, 19)},
        {"bottom edge", 100, 230, {100, 115, 230, 239}, pixel(100, 230), pixel(115, 230), nowhere},
    };
    // What the probe finds of a pixel: nothing where it lies off the screen.
    const auto seen = [](const Rectangle& r) {
        return r.min_x < 0 || r.max_x > 255 || r.min_y < 8 || r.max_y > 239 ? Rectangle{} : r;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sprite_drawn(0x7f00, 0x0000, 0x40 << 1, true, c.x, c.y), c.solid);
        EXPECT_EQ(sprite_drawn(0x7f00, 0x0000, 0x40 << 1, false, c.x, c.y), seen(c.first));
        EXPECT_EQ(sprite_drawn(0x7f00, 0x0800, 0x40 << 1, false, c.x, c.y), seen(c.flipped_x));
        EXPECT_EQ(sprite_drawn(0x7f00, 0x8000, 0x40 << 1, false, c.x, c.y), seen(c.flipped_y));
    }
}

// The background and the sprites against it, from the board's description. The background is
// drawn twice: opaque into the whole plane, and its pixels other than pen 0 over a blank tile 0
// of the third set, whose colour 0 pen 0 (colour 256) is the clear one, so that only those pixels
// stand in front of sprites of priority 0; both copies take the tile's own colour. The first band
// starts at line 8, so with no scroll line 8 shows the background's row 1. Tile 0x200's pixels are
// all pen 15, tile 0x201's all pen 0, and the map's first cells name tile 0x201, which makes the
// words of tile 0 anything but blank. A sprite at (100, 100) is pattern 0x40, all pen 15, in
// sprite colour 1: pen 256 + 16 + 15.
TEST(BattleRangers, TheBackgroundAndSpritesShowAsTheBoardStacksThem) {
    constexpr u16 solid_tile = 0x2200;  // tile 0x200 in colour 2: pen 32 + 15
    constexpr u16 blank_tile = 0x2201;
    const struct {
        const char* what;
        u16 under_sprite;          // the map word of the cells under the sprites
        std::vector<u16> sprites;  // attributes of entries 0, 1, ... all at (100, 100)
        int x, y;
        u32 pen;
    } cases[] = {
        {"the background's own colour", blank_tile, {}, 24, 23, 32 + 15},
        {"priority 0 behind a solid tile", solid_tile, {0x0001}, 102, 100, 32 + 15},
        {"priority 0 through a blank tile", blank_tile, {0x0001}, 102, 100, 256 + 16 + 15},
        {"priority 1 over a solid tile", solid_tile, {0x0081}, 102, 100, 256 + 16 + 15},
        {"entry 0 over entry 1", solid_tile, {0x0082, 0x0081}, 102, 100, 256 + 32 + 15},
        {"entry 0 over entry 1, colours swapped",
         solid_tile,
         {0x0081, 0x0082},
         100,
         100,
         256 + 16 + 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("battlera");
        for (u16 cell = 0; cell < 16; ++cell) write_word(board, cell, blank_tile);
        write_word(board, 2 * 64 + 3, solid_tile);  // the cell at (24, 16) of the plane
        // The cells under the screen's (100, 100) to (115, 115): rows 93 to 108 of the plane.
        for (u16 row = 11; row <= 13; ++row) {
            for (u16 column = 12; column <= 14; ++column) {
                write_word(board, u16(64 * row + column), c.under_sprite);
            }
        }
        for (u16 word = 0; word < 16; ++word) write_word(board, u16(0x2000 + word), 0xffff);
        for (u16 word = 0; word < 8 * 64; ++word) write_word(board, u16(0x40 * 64 + word), 0xffff);
        for (u16 n = 0; n < c.sprites.size(); ++n) {
            const u16 entry = u16(0x7f00 + 4 * n);
            write_word(board, entry, 57 + 100);
            write_word(board, u16(entry + 1), 32 + 100);
            write_word(board, u16(entry + 2), 0x40 << 1);
            write_word(board, u16(entry + 3), c.sprites[n]);
        }
        set_register(board, 19, 0x7f00);
        set_register(board, 5, 0x0040);  // sprites on
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.pen);
        if (c.sprites.empty()) {
            EXPECT_EQ(board.extent_of(c.pen), (Rectangle{24, 31, 23, 30}));
        }
    }
}

// The first entry of a table at 0xfffe has its y and x in the last two words of video RAM and its
// pattern and attributes in the first two.
TEST(BattleRangers, TheSpriteTableWrapsRoundVideoRam) {
    EXPECT_EQ(sprite_drawn(0xfffe, 0x0080), (Rectangle{100, 115, 100, 115}));
}

// Behind the background a sprite shows through its pen-0 pixels, and the height code 2 draws
// nothing. Patterns 0x40 to 0x47 are all opaque.
TEST(BattleRangers, SpriteSizesAndPriority) {
    const struct {
        u16 attributes;
        Rectangle drawn;
    } cases[] = {
        {0x0000, {100, 115, 100, 115}},  // behind a blank background
        {0x0080, {100, 115, 100, 115}},
        {0x1080, {100, 115, 100, 131}},  // 32 high
        {0x2080, {}},                    // the height code that draws nothing
        {0x3180, {100, 131, 100, 163}},  // 64 high and 32 wide
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sprite_drawn(0x7f00, c.attributes), c.drawn) << std::hex << c.attributes;
    }
}

// The interrupt routine reads the controller's status and sets the background's x scroll to 8 at
// the raster compare of line 120 and back to 0 at line 240, so the screen is split at line 120.
// The background is one column of opaque tiles at x 160. The third frame is the first whose top
// band follows a line 240.
TEST(BattleRangers, TheRasterCompareSplitsTheScreenAtItsLine) {
    BoardRig board("battlera", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_CPU1 || bytes.size() < 0x2000) return;
        constexpr u8 reset[] = {
            0xa9, 0xf8, 0x53, 0x02,  // work RAM at 0x2000, for the stack
            0xa9, 0xff, 0x53, 0x04,  // the controller at 0x4000
            0x58, 0x80, 0xfe,        // interrupts on, and wait
        };
        constexpr u8 interrupt[] = {
            0xad, 0x00, 0x40, 0x29, 0x04, 0xf0, 0x07,  // at the raster compare?
            0x03, 0x07, 0x13, 0x08, 0x23, 0x00, 0x40,  // x scroll 8
            0x03, 0x07, 0x13, 0x00, 0x23, 0x00, 0x40,  // x scroll 0
        };
        std::ranges::copy(reset, bytes.begin());
        std::ranges::copy(interrupt, bytes.begin() + 0x100);
        bytes[0x1ff9] = 0x01;  // the interrupt at 0x0100; the reset vector stays at 0x0000
    });
    for (u16 word = 0; word < 16; ++word) write_word(board, u16(0x2000 + word), 0xffff);
    for (u16 row = 0; row < 64; ++row) write_word(board, u16(64 * row + 20), 0x0200);
    board.write(palette + 2 * 15, 0xff);  // pen 15 of the first tile colour
    board.write(palette + 2 * 15 + 1, 0x01);
    set_register(board, 6, 56 + 120);
    set_register(board, 5, 0x000c);  // the raster compare and line 240 interrupts on
    board.run_frames(3);
    board.draw();
    const u32 white = board.color_at(160, 8);
    for (const auto& [line, x] : {std::pair{8, 160}, {119, 160}, {120, 152}, {239, 152}}) {
        EXPECT_EQ(board.color_at(x, line), white) << line;
        EXPECT_NE(board.color_at(x - 1, line), white) << line;
        EXPECT_NE(board.color_at(x + 8, line), white) << line;
    }
}

// The inputs behind the select latch at 0x1ff000: 0xfe player 1, 0xfd player 2, 0xfb the coins,
// 0xf7 the second switch bank and 0xef the first; any other select reads all ones. The bits
// compared are those the board's description gives each port.
TEST(BattleRangers, EachSelectReadsItsPort) {
    BoardRig board("battlera");
    for (int port = 0; port < 5; ++port) set_port(port, own_port_value(port));
    const struct {
        u8 select;
        int port;
        u8 bits;
    } cases[] = {{0xfe, 0, 0xff}, {0xfd, 1, 0xff}, {0xfb, 2, 0x07},
                 {0xf7, 4, 0x1f}, {0xef, 3, 0x2f}, {0x7f, -1, 0xff}};
    for (const auto& c : cases) {
        board.write(0x1ff000, c.select);
        const u8 expected = c.port < 0 ? 0xff : u8(own_port_value(c.port));
        EXPECT_EQ(board.read(0x1ff000) & c.bits, expected & c.bits) << std::hex << int(c.select);
    }
}

// A colour is the little-endian word at its even offset: blue in bits 0-2, red in 3-5, green in
// 6-8, each step 32; either byte's write sets it.
TEST(BattleRangers, EachPaletteWordSetsItsGuns) {
    BoardRig board("battlera");
    board.write(palette + 2 * 5, 0xd3);
    board.write(palette + 2 * 5 + 1, 0x01);
    const Rgb color = palette_get_color(5);
    EXPECT_EQ(color.red, 2 * 32);
    EXPECT_EQ(color.green, 7 * 32);
    EXPECT_EQ(color.blue, 3 * 32);
    // The window's first and last colours, 0 and 511, each a value of its own; a write past the
    // window changes neither.
    board.write(palette, 0x07);
    board.write(palette + 1, 0x00);
    board.write(palette + 0x3fe, 0x38);
    board.write(palette + 0x3ff, 0x01);
    board.write(palette + 0x400, 0xff);
    board.write(palette + 0x401, 0x01);
    const Rgb first = palette_get_color(0), last = palette_get_color(511);
    EXPECT_EQ(std::tuple(first.red, first.green, first.blue), std::tuple(0, 0, 7 * 32));
    EXPECT_EQ(std::tuple(last.red, last.green, last.blue), std::tuple(7 * 32, 4 * 32, 0));
}

// The sound command at 0x1e0800 reaches the sound CPU's latch; 0x1e0801 is ignored.
TEST(BattleRangers, OnlyTheFirstSoundAddressTakesACommand) {
    BoardRig board("battlera");
    board.write(0x1e0800, 0x5a);
    board.write(0x1e0801, 0xa5);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x1ff000, 1), 0x5a);
}

// The controller's data port: a low byte, then a high byte that moves the write address on by
// the control register's increment (bits 3-4 of its high byte: 1, 32, 64 or 128); the read address
// is a register of its own. Video RAM is read back directly, each word high byte first.
TEST(BattleRangers, EachDataWriteMovesTheWriteAddressByItsIncrement) {
    for (const auto& [code, step] : {std::pair{0, 1}, {1, 32}, {2, 64}, {3, 128}}) {
        SCOPED_TRACE(step);
        BoardRig board("battlera");
        set_register(board, 5, u16(code << 11));
        set_register(board, 0, 0x4000);
        set_register(board, 2, 0x1234);
        set_register(board, 1, 0x7777);  // the read address
        set_register(board, 2, 0x5678);
        EXPECT_EQ(board.read(0x100000 + 2 * 0x4000), 0x12);
        EXPECT_EQ(board.read(0x100000 + 2 * 0x4000 + 1), 0x34);
        EXPECT_EQ(board.read(0x100000 + 2 * (0x4000 + step)), 0x56);
        EXPECT_EQ(board.read(0x100000 + 2 * (0x4000 + step) + 1), 0x78);
    }
}

}  // namespace
}  // namespace vesk
